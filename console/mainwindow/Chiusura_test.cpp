/*
 * Drives the console's orderly close from end to end: by the tool, by the close box, by SIGTERM,
 * and by the periodic restart. A ConsolePrincipale stands behind each test, giving the prepared
 * answers and keeping the questions asked, the log and the commands run. The close advances by
 * timers, so the tests let events run and take a null frmPrincipale::Istanza() as its end. The
 * engine and the FTP servers are globals shared with the console, and the engine's pointer is null
 * once the close is over.
 */
#include "console/mainwindow/frmPrincipale.h"

#include "components/ftpclient/ObjFTPClientServer.h"
#include "components/ftpserver/objFTPServer.h"
#include "console/mainwindow/frmShutDown.h"
#include "console/mainwindow/testsupport/ConsolePrincipale.h"
#include "console/startup/Comuni.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

#include <csignal>
#include <gtest/gtest.h>

namespace {

// Searched anew at each tick, because the close makes this window itself; null as long as there is
// none.
frmShutDown* FinestraChiusura()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmShutDown*>(w))
            return f;
    return nullptr;
}

} // namespace

TEST(Chiusura, AnnullaNonCambiaNullaPoiLaChiusuraAttendeInOrdine)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    frmPrincipale* p = console.principale;
    mobjVelmora->setServerInPausa(false);

    // inside the cycle the close waits; out of it the question comes; Cancel leaves all as it was
    ProvaObjVelmora::setServerOccupatoPerCicloInterno(*mobjVelmora, true);
    // Answers are indexed by question: [0] serves the tool's close, [1] the close box further
    // down.
    console.risposte[0] = QMessageBox::Cancel;
    console.Clic("tChiudiApplicazione");
    EXPECT_EQ(p->TagTimerShutdown(), QStringLiteral("Chiedi Conferma"));
    ConsolePrincipale::Scorri(600);
    EXPECT_TRUE(console.domande.isEmpty());
    EXPECT_TRUE(p->TimerShutdownAttivo());
    ProvaObjVelmora::setServerOccupatoPerCicloInterno(*mobjVelmora, false);
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] { return !console.domande.isEmpty(); }));
    EXPECT_EQ(console.domande, QStringList{QStringLiteral("Terminare l'applicazione 'Velmora 5'?")});
    EXPECT_FALSE(p->TimerShutdownAttivo());
    EXPECT_FALSE(p->InChiusura());
    EXPECT_FALSE(mobjVelmora->ServerInPausa());
    EXPECT_TRUE(p->Tag().isEmpty());

    // the close box asks again; OK closes
    QStringList testi;
    bool richiestaIgnorata = false;
    // the FTP client and the FTP server are stopped before the engine
    bool ftpFermiPrimaDelMotore = false;
    // The order can be seen only while the engine stops, so it is recorded inside the signal and
    // checked after the wait.
    QObject::connect(mobjVelmora, &ObjVelmora::ObjVelmoraArresto, [&] {
        ftpFermiPrimaDelMotore = !mobjFTPClientServer->ServerInizializzato() && !mobjFTPServer->ServerInizializzato();
    });
    std::vector<enmFtpServerStatus> stati;
    auto* regia = new QTimer;
    regia->setInterval(10);
    int passo = 0;
    QObject::connect(regia, &QTimer::timeout, [&] {
        // Ticks without a visible window return before passo advances, so case 0 meets the
        // window's first visible tick.
        frmShutDown* f = FinestraChiusura();
        if (!f || !f->isVisible())
            return;
        // Incremented before the body runs, so a tick arriving from within a case cannot repeat
        // case 0.
        switch (passo++) {
        case 0:
            ConsolePrincipale::Schermata(f, "chiusura");
            // a request while closing is ignored
            richiestaIgnorata = p->Form_QueryUnload(0) && !p->TimerShutdownAttivo();
            ProvaObjVelmora::setServerOccupatoPerCicloInterno(*mobjVelmora, true);
            f->TimerShutdown_Timer();
            testi << f->lblInformazioni->text();
            ProvaObjVelmora::setServerOccupatoPerCicloInterno(*mobjVelmora, false);
            // Nothing here ever takes this connection away: the wait has to end by its own count
            // of ticks.
            mobjFTPServer->setConnessioniAttive(1);
            break;
        default:
            f->TimerShutdown_Timer();
            testi << f->lblInformazioni->text();
            stati.push_back(mobjFTPServer->Status());
            break;
        }
    });
    regia->start();
    console.risposte[1] = QMessageBox::Ok;
    p->close();
    EXPECT_EQ(p->TagTimerShutdown(), QStringLiteral("Chiedi Conferma"));
    ASSERT_TRUE(ConsolePrincipale::Attendi([] { return frmPrincipale::Istanza() == nullptr; }));
    // The timer has to tick throughout the wait, and its lambda uses p and locals of this test, so
    // it goes only now.
    delete regia;
    EXPECT_EQ(console.domande.size(), 2);
    EXPECT_TRUE(richiestaIgnorata);
    // the window stays until the stop is over: the ticks meanwhile show the last text again
    ASSERT_GE(testi.size(), 22) << testi.join('|').toStdString();
    EXPECT_EQ(testi[0], QStringLiteral("Server occupato. Attendere"));
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(testi[i], QStringLiteral("Transazione FTP server in corso. 1 connessioni ancora attive. Attendere")) << i;
    for (qsizetype i = 21; i < testi.size(); ++i)
        EXPECT_EQ(testi[i], QStringLiteral("Chiusura 'Velmora 5' in corso...")) << i;
    // the connection held 20 ticks; the 21st stopped the FTP server and ended the wait
    ASSERT_GE(stati.size(), 21u);
    EXPECT_EQ(stati[19], fssPause);
    for (std::size_t i = 20; i < stati.size(); ++i)
        EXPECT_EQ(stati[i], fssStop) << i;
    EXPECT_TRUE(ftpFermiPrimaDelMotore);
    EXPECT_EQ(mobjVelmora, nullptr);
    EXPECT_TRUE(console.Log().contains("Applicazione terminata 'Velmora 5'"));
    EXPECT_TRUE(console.Eseguiti().isEmpty());
}

TEST(Chiusura, SigtermChiudeInOrdineSenzaComandiDiSpegnimento)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    // Without a handler installed by the console, SIGTERM would by default end the test process
    // itself.
    std::raise(SIGTERM);
    ASSERT_TRUE(ConsolePrincipale::Attendi([] { return frmPrincipale::Istanza() == nullptr; }));
    EXPECT_TRUE(console.domande.isEmpty());
    EXPECT_TRUE(console.Log().contains("Applicazione terminata 'Velmora 5'"));
    EXPECT_TRUE(console.Eseguiti().isEmpty());
    EXPECT_EQ(blnChiudiWindows, 0);
}

TEST(Chiusura, IlRiavvioPeriodicoChiedeEPoiRiavvia)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    frmPrincipale* p = console.principale;
    udtSettaggi.IntervalloRivvioWindows = 512;
    QDateTime adesso(QDate(2026, 12, 17), QTime(9, 59, 30));
    // The lambda captures adesso by reference, so assigning to it moves the window's clock without
    // setting it again.
    p->setOrologio([&] { return adesso; });
    EXPECT_FALSE(p->RiavvioPeriodicoWindows());
    adesso = QDateTime(QDate(2026, 12, 17), QTime(10, 0, 5));
    // cancelled: nothing else happens, and the same hour is not offered again
    ConsolePrincipale::QuandoDomanda([](frmMessaggioATempo& d) {
        // The captions are swapped against the names: cmdOk carries "Annulla", so clicking it
        // cancels the restart.
        EXPECT_EQ(d.cmdOk->text(), QStringLiteral("&Annulla"));
        EXPECT_EQ(d.cmdAnnulla->text(), QStringLiteral("&Riavvia"));
        d.cmdOk->click();
    });
    EXPECT_TRUE(p->RiavvioPeriodicoWindows());
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] { return console.Log().contains("annullato dall'utente"); }));
    EXPECT_TRUE(console.Log().contains("RiavvioPeriodicoWindows> Ora riavvio calcolata: 17/12/2026 10.00"));
    EXPECT_FALSE(p->TimerShutdownAttivo());
    // The clock still reads 10:00:05, so only the offer already made turns the result from true to
    // false.
    EXPECT_FALSE(p->RiavvioPeriodicoWindows());

    // the next day, left alone: the restart goes ahead through the orderly close, without a question
    adesso = QDateTime(QDate(2026, 12, 18), QTime(10, 0, 1));
    // No button is clicked this time; only the console's ms moves on.
    ConsolePrincipale::QuandoDomanda([&](frmMessaggioATempo&) { console.ms = 15010; });
    EXPECT_TRUE(p->RiavvioPeriodicoWindows());
    ASSERT_TRUE(ConsolePrincipale::Attendi([] { return frmPrincipale::Istanza() == nullptr; }));
    EXPECT_TRUE(console.Log().contains("Riavvio di Windows in corso... "));
    EXPECT_TRUE(console.domande.isEmpty());
    // Compared whole: the restart cancelled the day before must have left no command either.
    EXPECT_EQ(console.Eseguiti(), "riavvia\n");
}

TEST(Chiusura, UnaFinestraModaleApertaSiChiudePrima)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    // Set before the click, because the click does not return while the modal dialog is open; the
    // signal then arrives inside the dialog's own event loop.
    QTimer::singleShot(100, [] { std::raise(SIGTERM); });
    // the options dialog is closed by the close, which then goes on
    console.Clic("tOpzioni");
    // The click returns with the dialog closed but the main window still there; the wait below
    // lets the close finish.
    EXPECT_NE(frmPrincipale::Istanza(), nullptr);
    ASSERT_TRUE(ConsolePrincipale::Attendi([] { return frmPrincipale::Istanza() == nullptr; }));
    EXPECT_TRUE(console.domande.isEmpty());
    EXPECT_TRUE(console.Log().contains("Applicazione terminata 'Velmora 5'"));
}
