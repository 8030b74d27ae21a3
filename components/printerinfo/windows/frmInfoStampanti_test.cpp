/*
 * Checks the printer list window through the ObjInfoStampanti that owns its life cycle: creation
 * on request, filling, updates by events, deletion and a second creation. The fixture makes one
 * queue and then the printer information, so that the queue is in the list. Events are injected
 * with ProvaInfoStampanti, which makes the status independent of the real printers. The helpers
 * read the rows back as names, so that order and mark can be compared with the list.
 */
#include "components/printerinfo/windows/frmInfoStampanti.h"

#include "components/printerinfo/testsupport/ProvaInfoStampanti.h"
#include "platform/print/testsupport/CodaDiProva.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The window of a printer information over the test server, with one queue of the test's own.
class FinestraStampanti : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (StampanteDiProva::Coda().isEmpty())
            GTEST_SKIP() << "VELMORA_TEST_PRINTER not set (scripts/start-test-printer starts one)";
        // The info text holds markup on purpose: the comment column must show the tags as
        // characters.
        coda = std::make_unique<CodaDiProva>(CodaDiProva::NomeUnico(QStringLiteral("Finestra")),
                                             QStringLiteral("file:///dev/null"), QStringLiteral("<b>Reparto</b>"));
        ASSERT_TRUE(coda->Pronta()) << coda->Errore().toStdString();
        // Created after the queue, because the list takes in the printers present at its creation.
        info = std::make_unique<ObjInfoStampanti>(ProvaStatusStampante::Contesto());
    }

    // The cast is unchecked: pass only a window obtained with FinestraSplitter true, never null.
    QTreeWidget& Lista(QWidget* finestra) { return *static_cast<frmInfoStampanti*>(finestra)->lstvwStampanti(); }

    // The rows' texts in order, and the row that carries picture 2.
    static QStringList Righe(const QTreeWidget& lista)
    {
        QStringList righe;
        for (int i = 0; i < lista.topLevelItemCount(); ++i)
            righe << lista.topLevelItem(i)->text(0);
        return righe;
    }
    // Returns all marked rows, not the first one, so that a mark left behind on an old row fails
    // the comparison.
    static QStringList Segnate(const QTreeWidget& lista)
    {
        QStringList segnate;
        for (int i = 0; i < lista.topLevelItemCount(); ++i)
            if (frmInfoStampanti::Immagine(*lista.topLevelItem(i)) == 2)
                segnate << lista.topLevelItem(i)->text(0);
        return segnate;
    }
    // Exact match on the name column; null if there is no such row.
    static QTreeWidgetItem* Riga(const QTreeWidget& lista, const QString& nome)
    {
        const auto righe = lista.findItems(nome, Qt::MatchExactly, 0);
        return righe.isEmpty() ? nullptr : righe.first();
    }

    QStringList NomiDellaLista() const
    {
        QStringList nomi;
        for (const auto& s : info->ListaStampanti())
            nomi << s->PrinterName();
        return nomi;
    }

    // Declared before info and so destroyed after it: the queue outlasts the object that listed
    // it.
    std::unique_ptr<CodaDiProva> coda;
    std::unique_ptr<ObjInfoStampanti> info;
};

} // namespace

// Follows the first request, the contents it produces and a second request on the same window.
TEST_F(FinestraStampanti, CaricataUnaVoltaRigheNellOrdineDellaListaEColonne)
{
    // Without FinestraSplitter no window is created, even when showing it is asked.
    EXPECT_EQ(info->VisualizzaFinestraStampanti(true, false), nullptr);
    EXPECT_EQ(ProvaInfoStampanti::Finestra(*info), nullptr);

    QWidget* finestra = info->VisualizzaFinestraStampanti(false, true);
    ASSERT_NE(finestra, nullptr);
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_EQ(finestra->windowTitle(), QStringLiteral("Informazioni stampanti"));
    QTreeWidget& lista = Lista(finestra);
    const QStringList nomi = NomiDellaLista();
    EXPECT_EQ(Righe(lista), nomi);
    // The filling adds the printers one by one and each takes the mark over, so it rests on the
    // last.
    EXPECT_EQ(Segnate(lista), QStringList{nomi.last()});

    const QStringList didascalie{"Stampante", "Percorso di rete o porta locale", "Stato", "Coda", "IP Host",
                                 "Condivisa come", "Commento"};
    // The twips of the column table divided by 15 and cut to whole pixels, such as 1235 / 15 = 82.
    const int larghezze[] = {286, 286, 169, 82, 169, 169, 169};
    // Fatal, because the loop below reads seven header cells.
    ASSERT_EQ(lista.columnCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(lista.headerItem()->text(i), didascalie.at(i));
        EXPECT_EQ(lista.columnWidth(i), larghezze[i]);
    }

    const QTreeWidgetItem* riga = Riga(lista, coda->Nome());
    ASSERT_NE(riga, nullptr);
    EXPECT_EQ(riga->text(1), QStringLiteral("file:///dev/null"));
    EXPECT_EQ(riga->text(2), QStringLiteral("0 Pronto"));
    EXPECT_EQ(riga->text(3), QStringLiteral("0"));
    EXPECT_EQ(riga->textAlignment(3), int(Qt::AlignCenter));
    // A file URI names no host, so the cell stays empty.
    EXPECT_EQ(riga->text(4), QString());
    EXPECT_EQ(riga->text(6), QStringLiteral("<b>Reparto</b>"));   // shown as it is written

    // given again as it is: no refill, and showing it is no longer asked
    delete ProvaInfoStampanti::Finestra(*info)->lstvwStampanti()->takeTopLevelItem(0);
    EXPECT_EQ(info->VisualizzaFinestraStampanti(true, true), finestra);
    // The row taken out above is still missing, which proves that the second request did not fill
    // the list again.
    EXPECT_EQ(lista.topLevelItemCount(), nomi.size() - 1);
    EXPECT_FALSE(finestra->isVisible());

    // the list fills the window
    finestra->resize(500, 200);
    // The layout has to be applied before the geometry is compared; showing the window brings that
    // about.
    finestra->show();
    EXPECT_EQ(lista.geometry(), finestra->rect());
}

// Sends events for two printers in turn and checks that the mark moves with them while the rows
// stay where they are.
TEST_F(FinestraStampanti, OgniEventoSegnaLaStampanteAppenaLetta)
{
    QTreeWidget& lista = Lista(info->VisualizzaFinestraStampanti(true, true));
    EXPECT_TRUE(ProvaInfoStampanti::Finestra(*info)->isVisible());

    // Fields not set here stay at their defaults, so the event also has to empty cells that held
    // text before.
    CampiStampante muta;
    muta.PrinterName = coda->Nome();
    muta.status = 4096;
    muta.Jobs = 0;
    muta.PortName = QStringLiteral("socket://127.0.0.1:9100");
    muta.Description = QStringLiteral("Laser <i>al piano</i>");
    ProvaInfoStampanti::StampanteControllata(*info, muta);
    EXPECT_EQ(Segnate(lista), QStringList{coda->Nome()});
    QTreeWidgetItem* riga = Riga(lista, coda->Nome());
    EXPECT_EQ(riga->text(2), QStringLiteral("4096 Non diponibile"));
    EXPECT_EQ(riga->text(4), QString());
    EXPECT_EQ(riga->text(3), QStringLiteral("0"));
    EXPECT_EQ(riga->text(1), muta.PortName);
    // The queue was created with a comment; the event's empty one has replaced it.
    EXPECT_EQ(riga->text(6), QString());
    // the tool tip shows the description as plain text
    EXPECT_TRUE(riga->toolTip(0).contains(QStringLiteral("&lt;i&gt;al piano&lt;/i&gt;")));

    CampiStampante noCheck;
    // A second printer, so that the mark has to leave the row of the first event.
    noCheck.PrinterName = StampanteDiProva::Coda();
    noCheck.IPHost = QStringLiteral("NoCheck");
    noCheck.Comment = QStringLiteral("NoCheck");
    noCheck.Jobs = 2;
    ProvaInfoStampanti::StampanteControllata(*info, noCheck);
    EXPECT_EQ(Segnate(lista), QStringList{StampanteDiProva::Coda()});
    EXPECT_EQ(Riga(lista, StampanteDiProva::Coda())->text(4), QStringLiteral("NoCheck"));
    EXPECT_EQ(Riga(lista, StampanteDiProva::Coda())->text(3), QStringLiteral("2"));
    // Events for listed printers change rows in place: none is added and none moves.
    EXPECT_EQ(Righe(lista), NomiDellaLista());
}

// An event that arrives while there is no window must still reach the list, from which the next
// window takes its data.
TEST_F(FinestraStampanti, ScaricataNonSiAggiornaERicaricataMostraIDatiCorrenti)
{
    info->VisualizzaFinestraStampanti(false, true);
    // A QPointer turns null when its object is deleted, which tells a deleted window from a hidden
    // one.
    QPointer<frmInfoStampanti> prima = ProvaInfoStampanti::Finestra(*info);
    // Without FinestraSplitter the call leaves the window alone.
    info->NascondiFinestraStampanti(false);
    EXPECT_FALSE(prima.isNull());
    info->NascondiFinestraStampanti(true);
    EXPECT_TRUE(prima.isNull());

    CampiStampante lettura;
    lettura.PrinterName = coda->Nome();
    lettura.status = 131072;
    ProvaInfoStampanti::StampanteControllata(*info, lettura);
    EXPECT_EQ(info->ListaStampanti().ItemStampante(coda->Nome())->status(), 131072);

    QTreeWidget& lista = Lista(info->VisualizzaFinestraStampanti(false, true));
    EXPECT_EQ(Riga(lista, coda->Nome())->text(2), QStringLiteral("131072 A fine toner"));
    // The mark follows the order of the new filling, not the event received in between.
    EXPECT_EQ(Segnate(lista), QStringList{NomiDellaLista().last()});
}
