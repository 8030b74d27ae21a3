// The queue list windows in the main window's panel, on the console's own engine link.
#include "common/Cp1252.h"
#include "common/ListaTesto.h"
#include "components/email/ObjEmailServer.h"
#include "components/jet/CJet351.h"
#include "components/log/RecordLog.h"
#include "console/enginelink/testsupport/EventiDocumenti.h"
#include "console/lists/ModelloListaDocumenti.h"
#include "console/lists/frmListaDocumenti.h"
#include "console/lists/testsupport/MotoreListe.h"
#include "console/mainwindow/testsupport/ConsolePrincipale.h"
#include "console/startup/Comuni.h"
#include "console/viewers/VistaPaginaDocumento.h"
#include "console/viewers/frmDocumento.h"
#include "console/viewers/frmRapportoTrasmissione.h"
#include "console/viewers/frmStoricoDocumenti.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaRAS.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/mail/testsupport/SinkSmtp.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The cast gives nullptr when the panel is empty or holds a window of another class, so callers
// check the result before using it.
frmListaDocumenti* Mostrata(const ConsolePrincipale& console)
{
    return qobject_cast<frmListaDocumenti*>(console.principale->frmFinestraCorrente.data());
}

// A right click on the current row, then the tool of the pop-up menu.
void DalMenu(frmListaDocumenti& f, const char* strumento)
{
    // The position is in the viewport's coordinates, where the press is sent. It needs a valid
    // current row, so a selection must come first.
    const QPoint riga = f.Lista()->visualRect(f.Lista()->currentIndex()).center();
    QTest::mousePress(f.Lista()->viewport(), Qt::RightButton, {}, riga);
    // The list's object name decides the menu: "lstvwFax" opens the fax one, any other name the
    // one for prints.
    QMenu* popup = f.Banda(QString::fromLatin1(f.Lista()->objectName() == QStringLiteral("lstvwFax") ? "tbPopUpListaFax"
                                                                                                     : "tbPopUpListaStampe"));
    // A fatal assertion returns from this helper alone; the calling test goes on to its next
    // check.
    ASSERT_TRUE(popup->isVisible());
    QAction* azione = f.Strumento(QString::fromLatin1(strumento));
    ASSERT_TRUE(azione->isEnabled());
    popup->close();
    QTest::mouseRelease(f.Lista()->viewport(), Qt::RightButton, {}, riga);
    // Triggered directly, with the menu closed and the button up again, so the outcome does not
    // depend on where the menu drew the item.
    azione->trigger();
}

// The visible window of that class; nullptr when none shows.
template <typename Finestra>
Finestra* Aperta()
{
    // Qt also lists hidden windows here, among them those closed but not yet deleted, hence the
    // visibility test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Finestra*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// Counts the repaints of a widget.
class ContaRidisegni : public QObject {
public:
    // Counting starts at construction, so earlier repaints are left out. The filter sees the
    // events of this widget, not those of its children.
    explicit ContaRidisegni(QWidget* w) { w->installEventFilter(this); }
    int ridisegni = 0;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint)
            ++ridisegni;
        // False lets the event go on to the widget, which paints as usual.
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
    // Created before the import so that the "accodato" events are recorded too.
    EventiDocumenti registro(*mobjVelmora);
    // The list is opened while still empty: the rows checked below must reach a window already on
    // show, not be read when it opens.
    console.Clic("tFaxInCoda");
    frmListaDocumenti* inCoda = Mostrata(console);
    ASSERT_NE(inCoda, nullptr);
    ASSERT_EQ(inCoda->objectName(), QStringLiteral("frmListaFaxInCoda"));

    mobjVelmora->ImportaFileEvl(console.dati.scrivi(QStringLiteral("arrivo.evl"), MotoreListe::Fax(QStringLiteral("A1")) +
                                                                                 MotoreListe::Fax(QStringLiteral("A2")) +
                                                                                 MotoreListe::Fax(QStringLiteral("A3"))));
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] { return inCoda->Modello().rowCount() == 3; }));
    EXPECT_EQ(Testo(*inCoda, "tNumeroDocumentiInCoda"), QStringLiteral("3 in coda"));
    // The engine's identifiers carry a "0" before the number written in the file: A1 becomes 0A1.
    EXPECT_EQ(Righe(*inCoda), (QStringList{"0A1", "0A2", "0A3"}));
    ConsolePrincipale::Schermata(console.principale, "ListaFaxInCoda");

    // The first and the last are taken and the middle one left, so of three rows one stays queued
    // and two are rejected.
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
    // Shown as 0A1, 0A3 although 0A3 was moved first, as the events at the end of the test tell.
    EXPECT_EQ(Righe(*respinti), (QStringList{"0A1", "0A3"}));
    Seleziona(*respinti, {QStringLiteral("0A3")});
    // Answers are keyed by the question's position. The number of questions asked so far is the
    // position of the next one, so this must be set before the tool that asks it.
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
    // No filter on the identifier: the first row must be the deleted fax, and the failed next()
    // further down proves that the other two were not archived.
    ASSERT_TRUE(archiviato.exec(QStringLiteral("SELECT IDDocumento, FileLog FROM DocumentiFax")) && archiviato.next());
    EXPECT_EQ(archiviato.value(0).toString(), QStringLiteral("0A3"));
    // A missing key would give an empty log, and two empty logs would compare equal; this check
    // rules that out.
    EXPECT_FALSE(registro.logEliminati.value(QStringLiteral("0A3")).isEmpty());
    EXPECT_EQ(archiviato.value(1).toByteArray(), registro.logEliminati.value(QStringLiteral("0A3")));
    EXPECT_FALSE(archiviato.next());

    // The whole record is compared, so an extra or repeated event fails too. The selection was
    // handled from the last row to the first, hence 0A3 before 0A1, while 0A2 has nothing after
    // its queueing.
    EXPECT_EQ(registro.Testo(), QStringLiteral("accodato 0A1\naccodato 0A2\naccodato 0A3\nstato 0A3 4\nstato 0A1 4\n"
                                               "eliminazione 0A3"));
}

// An idle console with a fax or an e-mail list window shown repaints next to nothing:
// the window's refresh asks no repaint that would repaint the main window and refresh it again.
TEST(ListePrincipale, ConsoleFermaNonRidisegna)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    // A window that is not shown gets no paint events, and the count would be 0 whatever the
    // refresh did.
    console.principale->show();
    // Gives the fax list a document to show; no e-mail is imported in this test.
    mobjVelmora->ImportaFileEvl(console.dati.scrivi(QStringLiteral("arrivo.evl"), MotoreListe::Fax(QStringLiteral("A1"))));
    for (const char* strumento : {"tListaFaxCompleta", "tEmailInCoda"}) {
        SCOPED_TRACE(strumento);
        console.Clic(strumento);
        // Lets the repaints caused by opening the list go by before the counter is attached.
        ConsolePrincipale::Scorri(300);
        ContaRidisegni principale(console.principale);
        ConsolePrincipale::Scorri(1000);
        // the clock's ticks and a late timer or two; a refresh loop repaints thousands of times a second
        EXPECT_LE(principale.ridisegni, 10);
    }
}

// An e-mail arrives, reaches the SMTP sink and shows in "Lista email inviate", its preview drawing its page and
// its report in its window; deleted there, it is archived and its row goes; the e-mail history shows its log and
// its report; the engine's events in order.
TEST(ListePrincipale, EmailDallArrivoAlloStorico)
{
    // Declared before the console and so destroyed after it: the engine never outlives the server
    // it sends to.
    SinkSmtp sink;
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    EventiDocumenti registro(*mobjVelmora);
    QDir(console.dati.path()).mkpath(QStringLiteral("pdf"));
    ProvaObjVelmora::EmailServer(*mobjVelmora)->setIntervalloServer(1);
    mobjVelmora->ProprietaRAS()->setConnessioneLAN(true);
    CProprietaEmail& email = *mobjVelmora->ProprietaEmail();
    email.setServizioEmailAbilitato(true);
    email.setMailDomain(QStringLiteral("velmora.localhost"));
    email.setNomeStampanteAcrobat(QStringLiteral("Velmora PDF"));
    email.setPercorsoFilePdf(console.dati.file(QStringLiteral("pdf")));
    email.setStampaCedolinoEmail(false);

    mobjVelmora->ImportaFileEvl(
        console.dati.scrivi(QStringLiteral("arrivo.evl"), EvlEmail::Documento(QStringLiteral("M1"), sink.Server())));
    const QString id = QStringLiteral("0M1");
    mobjVelmora->setServerInPausa(false);
    // The tick is called by hand, so the first passes do not wait for the timer.
    ProvaObjVelmora::TimerServer_TimerEvent(*mobjVelmora);
    ProvaObjVelmora::TimerServer_TimerEvent(*mobjVelmora);
    // past the 30 s the cycle sends it on its own
    VbDate::setScostamentoOrologio(40);
    // The outcome is kept and asserted only after the engine is paused and the clock is back at 0.
    // Asserting here would leave the test at once on a failure, with the shifted clock still in
    // force for the tests that follow.
    const bool inviata = ConsolePrincipale::Attendi([&] { return registro.Stato(id, vlsdElaborato); }, 60000);
    mobjVelmora->setServerInPausa(true);
    // The pause does not end a pass already under way, so the test waits for it before reading
    // what the engine has written.
    ASSERT_TRUE(ConsolePrincipale::Attendi([] { return !mobjVelmora->ServerOccupatoPerCicloInterno(); }));
    VbDate::setScostamentoOrologio(0);
    ASSERT_TRUE(inviata) << registro.Testo().toStdString();
    ASSERT_EQ(sink.Attendi(1).size(), 1);

    console.Clic("tEmailInviate");
    frmListaDocumenti* inviate = Mostrata(console);
    ASSERT_NE(inviate, nullptr);
    ASSERT_EQ(inviate->objectName(), QStringLiteral("frmListaEmailInviate"));
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] { return Righe(*inviate) == QStringList{id}; }));
    EXPECT_EQ(Testo(*inviate, "tNumeroDocumentiInviati"), QStringLiteral("1 inviati"));
    ConsolePrincipale::Schermata(console.principale, "ListaEmailInviate");

    Seleziona(*inviate, {id});
    // The tool's handler is called directly, without the pop-up menu used for the faxes.
    inviate->actbarForm_ToolClick(inviate->Strumento(QStringLiteral("tAnteprimaDocumento")));
    frmDocumento* anteprima = Aperta<frmDocumento>();
    ASSERT_NE(anteprima, nullptr);
    EXPECT_EQ(anteprima->tNumeroPagina()->text(), QStringLiteral("Pagina 1 di 1"));
    EXPECT_FALSE(anteprima->LeadPagina()->Immagine().isNull());
    anteprima->resize(900, 700);
    // These two are triggered for the screenshot; no check depends on them.
    anteprima->Strumento(QStringLiteral("tProprietaDocumento"))->trigger();
    anteprima->Strumento(QStringLiteral("tLogDocumento"))->trigger();
    ConsolePrincipale::Schermata(anteprima, "frmDocumento");
    anteprima->close();

    // Taken while the e-mail is still in the engine's list, because it is deleted further down.
    // The text read from this path is then compared twice: with the report window now and with the
    // history after the deletion.
    const QString ert = mobjVelmora->ListaEmail()->ItemDocumento(id)->DatiEmail()->FileRapportoTrasmissione();
    ASSERT_FALSE(ert.isEmpty());
    // the box keeps paragraphs, not their CR LF
    const QString rapporto =
        Cp1252::decode(console.dati.leggi(QDir(console.dati.path()).relativeFilePath(ert))).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // An empty report would match an empty box and prove nothing.
    ASSERT_FALSE(rapporto.isEmpty());
    inviate->actbarForm_ToolClick(inviate->Strumento(QStringLiteral("tRapportoTrasmissione")));
    frmRapportoTrasmissioneEmail* finestraRapporto = Aperta<frmRapportoTrasmissioneEmail>();
    ASSERT_NE(finestraRapporto, nullptr);
    EXPECT_EQ(finestraRapporto->rtbRapportoTrasmissione()->toPlainText(), rapporto);
    ConsolePrincipale::Schermata(finestraRapporto, "frmRapportoTrasmissioneEmail");
    finestraRapporto->close();
    // Carries out any pending deleteLater at once, for all objects, without waiting for the event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    console.risposte[qsizetype(console.domande.size())] = QMessageBox::Yes;
    inviate->actbarForm_ToolClick(inviate->Strumento(QStringLiteral("tElimina")));
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] { return inviate->Modello().rowCount() == 0; }));
    EXPECT_EQ(Testo(*inviate, "tNumeroDocumentiInviati"), QStringLiteral("0 inviati"));

    console.Clic("tStoricoDocumentiEmail");
    // The search names the e-mail class, while the pointer is of the base class, whose members are
    // enough for the checks.
    frmStoricoDocumenti* storico = Aperta<frmStoricoDocumentiEmail>();
    ASSERT_NE(storico, nullptr);
    ASSERT_EQ(storico->TDBGrid()->model()->rowCount(), 1);
    EXPECT_EQ(storico->TDBGrid()->model()->index(0, 0).data().toString(), id);
    EXPECT_EQ(storico->TDBGrid()->model()->index(0, 1).data().toString(), QStringLiteral("Elaborato"));
    // The e-mail has left the sent list by now, and its report must still read the same as before
    // the deletion.
    EXPECT_EQ(storico->rtbRapportoTrasmissione()->toPlainText(), rapporto);
    // the log as it was archived, its events one to a row
    QStringList eventi;
    // Lines that do not parse as a log record are skipped, so the expected number counts records
    // and not lines.
    for (const QString& riga : ListaTesto::Righe(registro.logEliminati.value(id)))
        if (const auto evento = LeggiRecordLog(riga))
            eventi << evento->testo;
    const QAbstractItemModel* log = storico->LstVwLog()->model();
    // Must come before front() and back(), which are undefined on an empty list.
    ASSERT_GT(eventi.size(), 0);
    // With the number of rows equal, the first and the last text show that the log is complete at
    // both ends and not reversed.
    ASSERT_EQ(log->rowCount(), eventi.size());
    EXPECT_EQ(log->index(0, 1).data().toString(), eventi.front());
    EXPECT_EQ(log->index(log->rowCount() - 1, 1).data().toString(), eventi.back());
    storico->resize(1000, 700);
    ConsolePrincipale::Schermata(storico, "frmStoricoDocumentiEmail");
    storico->close();
    // Closing the window by itself must also release its tool in the main window.
    EXPECT_FALSE(console.Strumento("tStoricoDocumentiEmail")->isChecked());

    EXPECT_EQ(registro.Testo(), QStringLiteral("accodato 0M1\nstato 0M1 1\nstato 0M1 3\neliminazione 0M1"));
}
