// The queue list windows in the main window's panel, on the console's own engine link.
#include "components/jet/CJet351.h"
#include "console/enginelink/testsupport/EventiDocumenti.h"
#include "console/lists/ModelloListaDocumenti.h"
#include "console/lists/frmListaDocumenti.h"
#include "console/lists/testsupport/MotoreListe.h"
#include "console/mainwindow/testsupport/ConsolePrincipale.h"
#include "console/startup/Comuni.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"

#include <QMenu>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <optional>

namespace {

frmListaDocumenti* Mostrata(const ConsolePrincipale& console)
{
    return qobject_cast<frmListaDocumenti*>(console.principale->frmFinestraCorrente.data());
}

// A right click on the current row, then the tool of the pop-up menu.
void DalMenu(frmListaDocumenti& f, const char* strumento)
{
    const QPoint riga = f.Lista()->visualRect(f.Lista()->currentIndex()).center();
    QTest::mousePress(f.Lista()->viewport(), Qt::RightButton, {}, riga);
    QMenu* popup = f.Banda(QString::fromLatin1(f.Lista()->objectName() == QStringLiteral("lstvwFax") ? "tbPopUpListaFax"
                                                                                                     : "tbPopUpListaStampe"));
    ASSERT_TRUE(popup->isVisible());
    QAction* azione = f.Strumento(QString::fromLatin1(strumento));
    ASSERT_TRUE(azione->isEnabled());
    popup->close();
    QTest::mouseRelease(f.Lista()->viewport(), Qt::RightButton, {}, riga);
    azione->trigger();
}

// Counts the repaints of a widget.
class ContaRidisegni : public QObject {
public:
    explicit ContaRidisegni(QWidget* w) { w->installEventFilter(this); }
    int ridisegni = 0;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint)
            ++ridisegni;
        return false;
    }
};

} // namespace

// Three faxes arrive and show in "Lista fax in coda"; two moved to "Fax respinti" leave it; one of them deleted
// in "Lista fax respinti" is archived with its log and its row goes; the engine's events in order.
TEST(ListePrincipale, FaxDallArrivoAllArchivio)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    EventiDocumenti registro(*mobjVelmora);
    console.Clic("tFaxInCoda");
    frmListaDocumenti* inCoda = Mostrata(console);
    ASSERT_NE(inCoda, nullptr);
    ASSERT_EQ(inCoda->objectName(), QStringLiteral("frmListaFaxInCoda"));

    mobjVelmora->ImportaFileEvl(console.dati.scrivi(QStringLiteral("arrivo.evl"), MotoreListe::Fax(QStringLiteral("A1")) +
                                                                                 MotoreListe::Fax(QStringLiteral("A2")) +
                                                                                 MotoreListe::Fax(QStringLiteral("A3"))));
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] { return inCoda->Modello().rowCount() == 3; }));
    EXPECT_EQ(Testo(*inCoda, "tNumeroDocumentiInCoda"), QStringLiteral("3 in coda"));
    EXPECT_EQ(Righe(*inCoda), (QStringList{"0A1", "0A2", "0A3"}));
    ConsolePrincipale::Schermata(console.principale, "ListaFaxInCoda");

    Seleziona(*inCoda, {QStringLiteral("0A1"), QStringLiteral("0A3")});
    DalMenu(*inCoda, "tFaxRespinti");
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] { return inCoda->Modello().rowCount() == 1; }));
    EXPECT_EQ(Righe(*inCoda), QStringList{"0A2"});
    EXPECT_EQ(Testo(*inCoda, "tNumeroDocumentiRespinti"), QStringLiteral("2 respinti"));
    EXPECT_EQ(Testo(*inCoda, "tNumeroDocumentiInCoda"), QStringLiteral("1 in coda"));

    console.Clic("tFaxRespinti");
    frmListaDocumenti* respinti = Mostrata(console);
    ASSERT_NE(respinti, nullptr);
    ASSERT_EQ(respinti->objectName(), QStringLiteral("frmListaFaxRespinti"));
    EXPECT_EQ(Righe(*respinti), (QStringList{"0A1", "0A3"}));
    Seleziona(*respinti, {QStringLiteral("0A3")});
    console.risposte[qsizetype(console.domande.size())] = QMessageBox::Yes;
    DalMenu(*respinti, "tElimina");
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] { return respinti->Modello().rowCount() == 1; }));
    EXPECT_EQ(Righe(*respinti), QStringList{"0A1"});
    EXPECT_EQ(console.domande.last(), QStringLiteral("Eliminare i documenti correntemente selezionati ?"));
    EXPECT_EQ(Testo(*respinti, "tNumeroDocumentiRespinti"), QStringLiteral("1 respinti"));
    ConsolePrincipale::Schermata(console.principale, "ListaFaxRespinti");

    const auto aperto = console.principale->mobjctDb97->ApriDatabase();
    ASSERT_TRUE(aperto);
    QSqlQuery archiviato(aperto->Database());
    ASSERT_TRUE(archiviato.exec(QStringLiteral("SELECT IDDocumento, FileLog FROM DocumentiFax")) && archiviato.next());
    EXPECT_EQ(archiviato.value(0).toString(), QStringLiteral("0A3"));
    EXPECT_FALSE(registro.logEliminati.value(QStringLiteral("0A3")).isEmpty());
    EXPECT_EQ(archiviato.value(1).toByteArray(), registro.logEliminati.value(QStringLiteral("0A3")));
    EXPECT_FALSE(archiviato.next());

    EXPECT_EQ(registro.Testo(), QStringLiteral("accodato 0A1\naccodato 0A2\naccodato 0A3\nstato 0A3 4\nstato 0A1 4\n"
                                               "eliminazione 0A3"));
}

// An idle console with a list window shown, or a placeholder of the e-mail lists, repaints next to nothing:
// the window's refresh asks no repaint that would repaint the main window and refresh it again.
TEST(ListePrincipale, ConsoleFermaNonRidisegna)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    console.principale->show();
    mobjVelmora->ImportaFileEvl(console.dati.scrivi(QStringLiteral("arrivo.evl"), MotoreListe::Fax(QStringLiteral("A1"))));
    for (const char* strumento : {"tListaFaxCompleta", "tEmailInCoda"}) {
        SCOPED_TRACE(strumento);
        console.Clic(strumento);
        ConsolePrincipale::Scorri(300);
        ContaRidisegni principale(console.principale);
        ConsolePrincipale::Scorri(1000);
        EXPECT_LE(principale.ridisegni, 3);
    }
}
