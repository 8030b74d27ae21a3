/*
 * Drives the document window through its toolbar and reads the outcome back from its widgets, the
 * page files on disk and the engine's state. Apri builds and loads a window directly, while the
 * last test goes through ApriDocumento, so that a second opening and the deletion on close are
 * covered too. Clic triggers a tool by name, and LeggiBarra condenses the bar into a Barra that
 * the navigation steps compare in one go. Each test declares its Documenti first, so the windows
 * held by Apri are destroyed before the engine they read.
 */
#include "console/viewers/frmDocumento.h"

#include "components/log/windows/FinestraLog.h"
#include "console/startup/FinestreComuni.h"
#include "console/viewers/ProprietaDocumento.h"
#include "console/viewers/VistaPaginaDocumento.h"
#include "console/viewers/testsupport/Documenti.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSplitter>
#include <gtest/gtest.h>

namespace {

// The window on the document, loaded as its opener loads it.
std::unique_ptr<frmDocumento> Apri(ObjDocumento* documento)
{
    auto finestra = std::make_unique<frmDocumento>();
    // The unique_ptr owns the window, so close() must not delete it as well. The log pane test
    // relies on this: it closes the window and then still reads its mobjDocumento.
    finestra->setAttribute(Qt::WA_DeleteOnClose, false);
    finestra->mobjDocumento = documento;
    finestra->Form_Load();
    return finestra;
}

// What the bar shows: the page text, then which of first, previous, next, last can be used.
struct Barra {
    QString pagina;
    bool prima, precedente, successiva, ultima;
    bool operator==(const Barra&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages. The
// flags come out as four digits, so the first of three pages prints as "Pagina 1 di 3 0011".
void PrintTo(const Barra& b, std::ostream* os)
{
    *os << b.pagina.toStdString() << ' ' << b.prima << b.precedente << b.successiva << b.ultima;
}

Barra LeggiBarra(const frmDocumento& f)
{
    // The name must be one the bar has: Strumento returns nullptr for an unknown name, and the
    // result is dereferenced at once.
    const auto attivo = [&f](const char* nome) { return f.Strumento(QString::fromLatin1(nome))->isEnabled(); };
    return {f.tNumeroPagina()->text(), attivo("tPrimaPagina"), attivo("tPaginaPrecedente"),
            attivo("tPaginaSuccessiva"), attivo("tUltimaPagina")};
}

void Clic(frmDocumento& f, const char* strumento)
{
    // trigger() does nothing on a disabled action, so a click on a greyed tool checks that the
    // window stays where it was.
    f.Strumento(QString::fromLatin1(strumento))->trigger();
}

} // namespace

TEST(frmDocumento, NavigazioneConTreUnaEZeroPagine)
{
    Documenti d;
    {
        SCOPED_TRACE("tre pagine");
        auto f = Apri(d.Stampa(QStringLiteral("S3"), 3));
        EXPECT_EQ(LeggiBarra(*f), (Barra{"Pagina 1 di 3", false, false, true, true}));
        EXPECT_FALSE(f->LeadPagina()->Immagine().isNull());
        struct Passo {
            const char* strumento;
            Barra barra;
        };
        // The steps build on each other, each starting from the page the previous one left. The
        // third asks for the next page while on the last, and the sixth for the previous while on
        // the first; both tools are disabled there, so the bar must not change.
        const Passo passi[] = {
            {"tPaginaSuccessiva", {"Pagina 2 di 3", true, true, true, true}},
            {"tUltimaPagina", {"Pagina 3 di 3", true, true, false, false}},
            {"tPaginaSuccessiva", {"Pagina 3 di 3", true, true, false, false}},
            {"tPaginaPrecedente", {"Pagina 2 di 3", true, true, true, true}},
            {"tPrimaPagina", {"Pagina 1 di 3", false, false, true, true}},
            {"tPaginaPrecedente", {"Pagina 1 di 3", false, false, true, true}},
        };
        for (const Passo& p : passi) {
            Clic(*f, p.strumento);
            EXPECT_EQ(LeggiBarra(*f), p.barra) << p.strumento;
        }
        // the operator's typing in the page box gives way to the page shown
        f->tNumeroPagina()->setFocus();
        QTest::keyClicks(f->tNumeroPagina(), QStringLiteral("7"));
        EXPECT_EQ(f->tNumeroPagina()->text(), QStringLiteral("Pagina 1 di 3"));
    }
    {
        SCOPED_TRACE("una pagina");
        auto f = Apri(d.Stampa(QStringLiteral("S1"), 1));
        EXPECT_EQ(LeggiBarra(*f), (Barra{"Pagina 1 di 1", false, false, false, false}));
        EXPECT_FALSE(f->LeadPagina()->Immagine().isNull());
    }
    {
        SCOPED_TRACE("nessuna pagina: il motore occupato rifiuta il taglio");
        ObjDocumento* documento = d.Stampa(QStringLiteral("S0"), 2);
        // Busy just around the load. The document is made with two pages, but the refused split
        // leaves none to count, hence "Pagina 0 di 0". The flag is taken back before the clicks,
        // so they test an empty window and not a busy engine.
        ProvaObjVelmora::setServerOccupato(d.m.engine, true);
        auto f = Apri(documento);
        ProvaObjVelmora::setServerOccupato(d.m.engine, false);
        EXPECT_EQ(LeggiBarra(*f), (Barra{"Pagina 0 di 0", false, false, false, false}));
        EXPECT_TRUE(f->LeadPagina()->Immagine().isNull());
        for (const char* strumento : {"tPrimaPagina", "tPaginaSuccessiva", "tUltimaPagina"})
            Clic(*f, strumento);
        EXPECT_EQ(LeggiBarra(*f).pagina, QStringLiteral("Pagina 0 di 0"));
    }
}

TEST(frmDocumento, PaginaDisegnataUnaVoltaEDiNuovoSeIlFileManca)
{
    Documenti d;
    auto f = Apri(d.Stampa(QStringLiteral("S2"), 2));
    ObjPaginaDocumento* prima = f->mobjDocumento->Pagine()->ItemPagina(0);
    const QString file = prima->FileImmagine();
    ASSERT_TRUE(QFileInfo(file).isFile());
    // The size of the drawn page is the yardstick for the rest of the test: each later step puts a
    // picture of another size in play, and the size shown tells which one was loaded.
    const QSize disegnata = f->LeadPagina()->Immagine().size();
    // Wider than 100, so the drawing cannot be mistaken for the 30 by 40 and 20 by 20 pictures
    // used below.
    EXPECT_GT(disegnata.width(), 100);

    // a file that is there is shown as it is, not drawn again
    d.Immagine(file, 30, 40);
    // The window has to leave page one and come back for the file to be read again, because
    // tPrimaPagina is disabled while the first page is shown.
    Clic(*f, "tUltimaPagina");
    Clic(*f, "tPrimaPagina");
    EXPECT_EQ(f->LeadPagina()->Immagine().size(), QSize(30, 40));

    // gone, it is drawn again
    QFile::remove(file);
    Clic(*f, "tUltimaPagina");
    Clic(*f, "tPrimaPagina");
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(f->LeadPagina()->Immagine().size(), disegnata);

    // unreadable, the placeholder stands in and the failure is logged
    d.Immagine(d.Segnaposto(), 20, 20);
    {
        // The block closes the file, and so flushes the text, before the window reads it. The file
        // exists, so it is not drawn again; what fails is loading it as a picture.
        QFile guasto(file);
        ASSERT_TRUE(guasto.open(QIODevice::WriteOnly));
        guasto.write("non un'immagine");
    }
    // Drops what was logged so far. The trip to page two and back must then add exactly one line,
    // the one for the damaged first page.
    d.m.console.righe.clear();
    Clic(*f, "tUltimaPagina");
    Clic(*f, "tPrimaPagina");
    EXPECT_EQ(f->LeadPagina()->Immagine().size(), QSize(20, 20));
    ASSERT_EQ(d.m.console.righe.size(), 1);
    EXPECT_TRUE(d.m.console.righe[0].startsWith(QStringLiteral("3 VisualizzaPagina> Impossibile caricare il file "
                                                                "immagine '") + file))
        << d.m.console.righe[0].toStdString();
}

TEST(frmDocumento, ZoomAlCentoPerCentoAlCaricamento)
{
    Documenti d;
    auto f = Apri(d.Stampa(QStringLiteral("Z"), 1));
    EXPECT_EQ(f->tZoom()->currentText(), QStringLiteral("100 %"));
    EXPECT_EQ(f->tZoom()->count(), 19);
    const QSize piena = f->LeadPagina()->sizeHint();
    // At 100 % one pixel of the image takes one pixel of the view, so the full size serves as the
    // base for the halved one.
    EXPECT_EQ(piena, f->LeadPagina()->Immagine().size());
    // In a combo box that is not editable, setCurrentText selects an entry only by its exact text,
    // so the leading space matters.
    f->tZoom()->setCurrentText(QStringLiteral(" 50 %"));
    EXPECT_EQ(f->LeadPagina()->Zoom(), 50);
    // The tolerance absorbs rounding: half of an odd width such as 827 is 413 or 414.
    EXPECT_NEAR(f->LeadPagina()->sizeHint().width(), piena.width() / 2, 1);
}

TEST(frmDocumento, ProprietaDiFaxEmailEStampa)
{
    Documenti d;
    d.m.Importa(EvlFax::Documento(QStringLiteral("F1"), {{QStringLiteral("[OggettoFax]=Fattura"), QStringLiteral("Ordine")}}));
    d.m.Importa(MotoreListe::Email(QStringLiteral("E1")));
    d.Stampa(QStringLiteral("S1"), 1);
    struct Caso {
        const char* id;
        const char* tipo;
        const char* oggetto;
        const char* stampante;
    };
    // The fax and the email expect different subjects and the print alone names a printer, so a
    // pane filled from another channel's data shows up in at least one field.
    const Caso casi[] = {
        {"F1", "Fax", "Ordine", ""},
        {"E1", "Email", "Fattura", ""},
        {"S1", "Stampa", "", "Ufficio"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.id);
        ObjDocumento* documento = d.m.Documento(QString::fromLatin1(c.id));
        ASSERT_NE(documento, nullptr);
        auto f = Apri(documento);
        const auto campo = [&f](const char* nome) { return f->Proprieta()->Campo(QString::fromLatin1(nome))->text(); };
        // Compared with the document's own id and not with c.id, because the engine's form can
        // differ: the document imported as E1 is 0E1 in its caption.
        EXPECT_EQ(campo("txtIdDocumento"), documento->IdDocumento());
        EXPECT_EQ(campo("txtTipoDocumento"), QString::fromLatin1(c.tipo));
        EXPECT_EQ(campo("txtOggetto"), QString::fromLatin1(c.oggetto));
        EXPECT_EQ(campo("txtStampante"), QString::fromLatin1(c.stampante));
        // the document's own state, not one text for all
        EXPECT_EQ(campo("txtStatoDocumento"), documento->StatoDocumentoDesc());
        EXPECT_NE(campo("txtStatoDocumento"), QStringLiteral("In attesa di responso"));
        EXPECT_EQ(f->windowTitle(), documento->IdDocumento() + QStringLiteral(" - ") + documento->DescrizioneDocumento());
        // the pane shows only when asked
        EXPECT_EQ(f->Pannello(QStringLiteral("PannelloProprieta")), nullptr);
        // The same tool shows and hides the pane: the first click brings it up, the second takes
        // it away, and Pannello answers nullptr again.
        Clic(*f, "tProprietaDocumento");
        EXPECT_NE(f->Pannello(QStringLiteral("PannelloProprieta")), nullptr);
        Clic(*f, "tProprietaDocumento");
        EXPECT_EQ(f->Pannello(QStringLiteral("PannelloProprieta")), nullptr);
    }
}

TEST(frmDocumento, PannelloDelLogStaccatoPrimaDelRilascio)
{
    Documenti d;
    auto f = Apri(d.Stampa(QStringLiteral("L"), 1));
    // The second round shows that a new log window can be put in the pane after the first one was
    // given back and destroyed.
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        Clic(*f, "tLogDocumento");
        QWidget* pannello = f->Pannello(QStringLiteral("LogDocumento"));
        ASSERT_NE(pannello, nullptr);
        // the document's own log window, in the pane
        QPointer<FinestraLog> log = pannello->findChild<FinestraLog*>();
        // log is a QPointer, which turns null by itself when the window is destroyed; the check at
        // the end of the round depends on it. pannello is a plain pointer and is not touched after
        // the second click.
        ASSERT_TRUE(log);
        EXPECT_TRUE(log->isVisibleTo(f.get()));
        // The log must sit inside the document window as a child, not stand as a top-level window
        // of its own.
        EXPECT_EQ(log->window(), f.get());
        Clic(*f, "tLogDocumento");
        EXPECT_EQ(f->Pannello(QStringLiteral("LogDocumento")), nullptr);
        // the log let its window go once the pane gave it back
        EXPECT_TRUE(log.isNull());
    }
    // closed with the pane shown
    Clic(*f, "tLogDocumento");
    f->close();
    EXPECT_EQ(f->mobjDocumento, nullptr);
}

TEST(frmDocumento, UnaFinestraPerDocumentoELaChiusuraLasciaLaPausa)
{
    Documenti d;
    ObjDocumento* documento = d.Stampa(QStringLiteral("A"), 2);
    // Starts without the pause, so that the pause found after ApriDocumento is known to come from
    // the opening.
    d.m.engine.setServerInPausa(false);
    const auto finestre = [] { return Documenti::Aperte<frmDocumento>(); };

    ApriDocumento(documento->IdDocumento());
    ASSERT_EQ(finestre().size(), 1);
    QPointer<frmDocumento> f = finestre().front();
    EXPECT_TRUE(d.m.engine.ServerInPausa());
    // Both paths are taken while the window is open, since closing it drops the pages and
    // ItemPagina(0) would have nothing to return.
    const QString pagina = documento->Pagine()->ItemPagina(0)->FileImmagine();
    const QString cartella = documento->PercorsoFileIfp();
    ASSERT_TRUE(QFileInfo(pagina).isFile());
    // Leaves page two showing: a second opening that loaded the window afresh would fall back to
    // page one.
    Clic(*f, "tUltimaPagina");

    // opened again: the same window, its pages untouched
    ApriDocumento(documento->IdDocumento());
    EXPECT_EQ(finestre(), QList<frmDocumento*>{f.data()});
    EXPECT_TRUE(QFileInfo(pagina).isFile());
    EXPECT_EQ(f->tNumeroPagina()->text(), QStringLiteral("Pagina 2 di 2"));

    f->close();
    // Deletion on close is posted as a deferred delete. No event loop runs in the test, so it has
    // to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_FALSE(QFileInfo::exists(cartella));
    EXPECT_EQ(documento->Pagine()->CountPagine(), 0);
    EXPECT_TRUE(d.m.engine.ServerInPausa());
    EXPECT_EQ(d.m.Documento(QStringLiteral("A")), documento);
}
