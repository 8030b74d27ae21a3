/*
 * Checks the console's start from its pure helpers up to whole runs of Main with injected answers.
 * The two small tables cover the switches and the display limits; the large one runs Main once per
 * row and compares its result, the questions asked, the stored wizard flag and the main window.
 * The remaining tests each prepare one special state, such as an unusable folder, a held lock, a
 * bad setting or development mode, and look at what the start leaves behind. Environment variables
 * and console globals are shared by the whole process, so each test must set up the state it
 * relies on.
 */
#include "console/startup/Main.h"

#include "console/mainwindow/frmPrincipale.h"
#include "console/startup/Comuni.h"
#include "platform/system/IstanzaUnica.h"
#include "console/startup/Risoluzione.h"
#include "console/startup/testsupport/AmbienteConsole.h"
#include "engine/server/ObjVelmora.h"
#include "platform/settings/AreaImpostazioni.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// These texts are compared whole with what Main.cpp shows, so a change of wording there must be
// repeated here.
const QString piuIstanze = QStringLiteral("Impossibile avviare più istanze dell'applicazione.");
const QString wizardNonFinito =
    QStringLiteral("Impossibile avviare 'Velmora 5' se non si temina la configurazione guidata");
const QString domandaRisoluzione = QStringLiteral(
    "La risoluzione video corrente potrebbe creare dei problemi a causa dell 'elevato uso di memoria di Velmora "
    "nella generazione delle immagini. Consigliamo una risoluzione di 800x600 in 256 colori. Applicare questa "
    "risoluzione adesso?");

} // namespace

TEST(Main, InterruttoriComeSottostringheInOgniMaiuscola)
{
    struct Caso {
        QStringList argomenti;
        bool tray, noPrev, checkColor;
    };
    // The last row joins to "/TR AY": the space between arguments breaks the switch, so nothing is
    // on.
    const Caso casi[] = {
        {{}, false, false, false},
        {{"/tray"}, true, false, false},
        {{"/trayx"}, true, false, false},
        {{"x/TrAyY", "/checkcolor"}, true, false, true},
        {{"/NoPreviInstance"}, false, true, false},
        {{"/TR", "AY"}, false, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.argomenti.join(' ').toStdString());
        const Interruttori i = LeggiInterruttori(c.argomenti);
        EXPECT_EQ(i.blnTray, c.tray);
        EXPECT_EQ(i.blnNoPrevInstance, c.noPrev);
        EXPECT_EQ(i.blnCheckColor, c.checkColor);
    }
}

TEST(Main, RisoluzioneDaAbbassare)
{
    struct Caso {
        int w, h, bpp;
        bool supera;
    };
    // Limits are 800x600 at 8 bits and a value equal to its limit does not exceed it. One value
    // above is enough: 16 bits alone, or a height of 601 alone.
    const Caso casi[] = {{800, 600, 8, false}, {800, 600, 16, true}, {1024, 768, 8, true}, {800, 601, 8, true},
                         {640, 480, 4, false}};
    for (const Caso& c : casi)
        EXPECT_EQ(SuperaRisoluzione(QSize(c.w, c.h), c.bpp, 800, 600, 8), c.supera) << c.w << "x" << c.h << "@" << c.bpp;
}

TEST(Main, EsitiDellAvvio)
{
    struct Caso {
        const char* nome;
        // Passed as they stand; one element may hold several switches, as "/checkcolor /tray"
        // does.
        QStringList argomenti;
        // Another IstanzaUnica holds the data folder's lock while Main runs.
        bool altraIstanza;
        const char* flag;       // the wizard flag before the start; nullptr: not stored
        bool ctrl;
        const char* tag;        // the wizard's answer; nullptr: the wizard must not run
        QMessageBox::StandardButton risposta;   // to the display question
        bool aggiornamento;
        // The exact texts expected, in order; an empty list means that the start asked and said
        // nothing.
        QStringList domande;
        bool finestra;
        // Tells how far the start came: a "1" that is still there means it ended before Main
        // cleared the flag.
        const char* flagDopo;
    };
    const auto no = QMessageBox::NoButton;
    // "/noprevIInstance" upper-cases to the switch that skips the lock, so that row starts
    // although the lock is held. The rows that end at the display question still leave "0",
    // because the flag is cleared before the question. Those rows need a screen beyond 800x600 at
    // 8 bits and a build with development mode off, or no question comes.
    const Caso casi[] = {
        {"avvio normale", {}, false, nullptr, false, nullptr, no, false, {}, true, "0"},
        {"altra istanza", {}, true, "1", false, nullptr, no, false, {piuIstanze}, false, "1"},
        {"altra istanza senza controllo", {"/noprevIInstance"}, true, nullptr, false, nullptr, no, false, {}, true, "0"},
        {"wizard chiuso da Windows", {}, false, "1", false, "Cancel by windows", no, false, {}, false, "1"},
        {"wizard richiesto e abbandonato", {}, false, "1", false, "Cancel", no, false, {wizardNonFinito}, false, "1"},
        {"wizard richiesto e finito", {}, false, "1", false, "Ok", no, false, {}, true, "0"},
        {"wizard col Ctrl abbandonato", {}, false, "0", true, "Cancel", no, false, {}, true, "0"},
        {"flag non numerico", {}, false, "sì", false, nullptr, no, false, {}, true, "0"},
        {"risoluzione: annulla", {"/CHECKCOLOR"}, false, nullptr, false, nullptr, QMessageBox::Cancel, false,
         {domandaRisoluzione}, false, "0"},
        {"risoluzione: no", {"/checkcolor"}, false, nullptr, false, nullptr, QMessageBox::No, false,
         {domandaRisoluzione}, true, "0"},
        {"risoluzione con tray: nessuna domanda", {"/checkcolor /tray"}, false, nullptr, false, nullptr, no, false, {},
         true, "0"},
        {"aggiornamento in attesa", {}, false, nullptr, false, nullptr, no, true, {}, false, "0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        AmbienteConsole ambiente;
        // NoButton suits the rows without a display question: Messaggio ignores the answer it
        // gets.
        ambiente.risposte[0] = c.risposta;
        // Declared after ambiente, so it is destroyed first and gives up the lock while the data
        // folder still exists.
        std::unique_ptr<IstanzaUnica> altra;
        if (c.altraIstanza) {
            altra = std::make_unique<IstanzaUnica>(ambiente.dati.path(), QStringLiteral("velmora"));
            ASSERT_EQ(altra->Acquisisci(), IstanzaUnica::Esito::Acquisita);
        }
        if (c.flag)
            SetConfigurationWizardFromRegistry(QString::fromUtf8(c.flag));
        bool wizard = false;
        // The development mode member is left out, so the build's setting applies.
        const bool finestra =
            Main({c.argomenti, [&] { return c.ctrl; },
                  [&] {
                      // Recorded so that a wizard run in a row with a null tag is caught below,
                      // even though its "Ok" lets the start go on.
                      wizard = true;
                      return QString::fromUtf8(c.tag ? c.tag : "Ok");
                  },
                  [&] { return c.aggiornamento; }});
        EXPECT_EQ(finestra, c.finestra);
        EXPECT_EQ(ambiente.domande, c.domande) << ambiente.domande.join("|").toStdString();
        EXPECT_EQ(wizard, c.tag != nullptr);
        EXPECT_EQ(GetConfigurationWizardFromRegistry(), QString::fromUtf8(c.flagDopo));
        EXPECT_EQ(frmPrincipale::Istanza() != nullptr, c.finestra);
        // The tray test below is case-sensitive, so a row that starts in the tray must write
        // "/tray" in lower case.
        if (frmPrincipale* principale = frmPrincipale::Istanza()) {
            EXPECT_TRUE(mobjVelmora->ServerInizializzato());
            // the engine starts paused; the tray start resumes it
            EXPECT_EQ(mobjVelmora->ServerInPausa(), !c.argomenti.join(' ').contains("/tray"));
            EXPECT_TRUE(principale->actbar->Strumento("tMonitor")->isChecked());
            EXPECT_EQ(principale->frmFinestraCorrente->objectName(), QStringLiteral("frmSplash"));
        }
    }
}

TEST(Main, CartellaDatiNonScrivibileFermaLAvvio)
{
    AmbienteConsole ambiente;
    // A plain file stands where a parent folder would be, so mkpath fails whatever rights the user
    // has; removing permissions would not stop an administrator.
    const QString file = ambiente.dati.scrivi(QStringLiteral("un file"), "x");
    qputenv("VELMORA_HOME", (file + QStringLiteral("/dati")).toUtf8());
    // The wizard member can stay empty because the start ends at the data folder, long before it.
    EXPECT_FALSE(Main({{}, [] { return false; }, {}, [] { return false; }}));
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(ambiente.domande.size(), 1);
    EXPECT_TRUE(ambiente.domande[0].contains(file + QStringLiteral("/dati"))) << ambiente.domande[0].toStdString();
}

TEST(Main, FlagDelWizardNonScrivibileValeZero)
{
    AmbienteConsole ambiente;
    EXPECT_EQ(GetConfigurationWizardFromRegistry(), QStringLiteral("0"));
    SetConfigurationWizardFromRegistry(QStringLiteral("1"));
    EXPECT_EQ(GetConfigurationWizardFromRegistry(), QStringLiteral("1"));

    // a system place that cannot be made: the flag reads "0", nothing is written, no wizard runs
    const QString file = ambiente.sistema.scrivi(QStringLiteral("non una cartella"), "x");
    qputenv("VELMORA_REGISTRO_SISTEMA", (file + QStringLiteral("/registro")).toUtf8());
    SetConfigurationWizardFromRegistry(QStringLiteral("1"));
    EXPECT_EQ(GetConfigurationWizardFromRegistry(), QStringLiteral("0"));
    // With the flag read as "0" and Ctrl up, the wizard has no reason to run; its "Cancel" is
    // there only to be noticed. Main's own attempt to store the flag fails too and must not stop
    // the start.
    bool wizard = false;
    EXPECT_TRUE(Main({{}, [] { return false; }, [&] { wizard = true; return QStringLiteral("Cancel"); },
                      [] { return false; }}));
    EXPECT_FALSE(wizard);
    // The file that blocks the path must keep its content.
    EXPECT_EQ(ambiente.sistema.leggi(QStringLiteral("non una cartella")), QByteArray("x"));
}

TEST(Main, UnaConsoleVivaRispondeAOgniProva)
{
    CartellaTemporanea dati;
    IstanzaUnica viva(dati.path(), QStringLiteral("velmora"));
    ASSERT_EQ(viva.Acquisisci(), IstanzaUnica::Esito::Acquisita);
    // more probes than a local server keeps pending: each must still find the console alive
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        // Each probe is destroyed at the end of its round, so what is tested is one live console
        // against a long series of short-lived ones.
        IstanzaUnica seconda(dati.path(), QStringLiteral("velmora"));
        ASSERT_EQ(seconda.Acquisisci(), IstanzaUnica::Esito::AltraIstanza);
        // The live console's server shares this thread and needs a turn of the event loop to deal
        // with its connections.
        QCoreApplication::processEvents();
    }
}

TEST(Main, UnValoreErratoFinisceNelLogDellaConsole)
{
    AmbienteConsole ambiente;
    // A word where the port needs a number. The start must still succeed, with 21 in the field and
    // no question to the operator.
    ASSERT_TRUE(AreaImpostazioni().Scrivi({{QStringLiteral("FTPServerPort"), QStringLiteral("ventuno")}}));
    ASSERT_TRUE(Main({{}, [] { return false; }, {}, [] { return false; }}));
    EXPECT_EQ(udtSettaggi.FTPServerPort, 21);
    // The bad value is met while the settings load, before the main window is built, yet the line
    // must end up in the log file. The files are found by prefix and joined, so the check does not
    // depend on the rest of their names.
    QByteArray log;
    for (const QString& file : QDir(ambiente.dati.file(QStringLiteral("Logs"))).entryList({QStringLiteral("Velmora*")}))
        log += ambiente.dati.leggi(QStringLiteral("Logs/") + file);
    EXPECT_TRUE(log.contains("Comuni.CaricaSettaggi: Valore non valido per la chiave 'FTPServerPort': 'ventuno'")) << log.toStdString();
    EXPECT_TRUE(ambiente.domande.isEmpty());
}

TEST(Main, ModoSviluppoNellaCartellaDiLavoro)
{
    // A failed ASSERT returns from the test at once; the destructor still resets the globals, so
    // later tests do not inherit development mode.
    struct FineSviluppo {
        ~FineSviluppo()
        {
            blnModoSviluppo = false;
            strPercorsoTempSviluppo.clear();
        }
    } fine;
    const QString chiave = QStringLiteral("PercorsoTempSviluppo");
    {
        // a stored working folder: no display test, no updater tree, the settings file written there
        CartellaTemporanea lavoro;
        AmbienteConsole ambiente;
        ASSERT_TRUE(AreaImpostazioni().Scrivi({{chiave, lavoro.path()}}));
        // The updater member is empty here, so the real EseguiAggiornamento runs, and the check on
        // "Novarel" shows that it made no such folder. "/checkcolor" is given to prove that
        // development mode suppresses the display question.
        ASSERT_TRUE(Main({{"/checkcolor"}, [] { return false; }, {}, {}, [] { return true; }}));
        EXPECT_TRUE(blnModoSviluppo);
        EXPECT_EQ(strPercorsoTempSviluppo, lavoro.path());
        EXPECT_TRUE(ambiente.domande.isEmpty()) << ambiente.domande.join("|").toStdString();
        EXPECT_FALSE(QFileInfo::exists(ambiente.dati.file(QStringLiteral("Novarel"))));
        EXPECT_TRUE(SalvaSettaggi());
        EXPECT_TRUE(QFileInfo::exists(lavoro.path() + QStringLiteral("/Velmora.ini")));
        EXPECT_FALSE(QFileInfo::exists(ambiente.dati.file(QStringLiteral("Velmora.ini"))));
    }
    {
        // none stored: written as the default and read again (the start ends at the other instance)
        AmbienteConsole ambiente;
        // Holding the lock makes Main return false early, but only after the development folder
        // has been read and its default stored.
        IstanzaUnica altra(ambiente.dati.path(), QStringLiteral("velmora"));
        ASSERT_EQ(altra.Acquisisci(), IstanzaUnica::Esito::Acquisita);
        EXPECT_FALSE(Main({{}, [] { return false; }, {}, [] { return false; }, [] { return true; }}));
        EXPECT_EQ(AreaImpostazioni().Leggi(chiave), QStringLiteral("D:\\TMPFAX"));
        EXPECT_EQ(strPercorsoTempSviluppo, QStringLiteral("D:\\TMPFAX"));
    }
}
