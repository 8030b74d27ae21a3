/*
 * Runs the built console program as separate processes and judges it from outside, by its logs,
 * exit codes, standard error and the files it leaves. Console gives a test its own data and
 * settings folders and starts processes on them; DisplayConTray adds an X server with a tray. The
 * tests cover the single instance for a data folder, the installation of a signed update, a web
 * check that fetches one, and a print from drop to printer. As the processes run on their own,
 * results are awaited by polling with a deadline.
 */
#include "common/Cp1252.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "components/webupdate/testsupport/AggiornamentoDiProva.h"
#include "components/webupdate/testsupport/ServerAggiornamenti.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "platform/settings/AreaImpostazioni.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <algorithm>
#include <csignal>
#include <functional>

namespace {

// Real `velmora` processes on one data folder of the test, each question answered Ok and written to stderr.
class Console {
public:
    // The environment is copied here, when the object is built. A test may add variables to it
    // afterwards, but they reach only the processes started after that.
    Console()
    {
        ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("VELMORA_HOME"), dati.path());
        ambiente.insert(QStringLiteral("VELMORA_IMPOSTAZIONI"), impostazioni.path());
        ambiente.insert(QStringLiteral("VELMORA_REGISTRO_SISTEMA"), impostazioni.path() + QStringLiteral("/sistema"));
        ambiente.insert(QStringLiteral("VELMORA_RISPOSTE"), QString());
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    ~Console()
    {
        // The processes are ended and waited for here, before the members are destroyed, so none
        // is still writing when the temporary folders go.
        for (auto& p : processi) {
            p->kill();
            p->waitForFinished();
        }
    }

    // The returned pointer belongs to this object and stays valid until it is destroyed: the
    // vector holds unique_ptr, so its growth does not move the QProcess itself.
    QProcess* Avvia(const QStringList& argomenti = {})
    {
        auto processo = std::make_unique<QProcess>();
        processo->setProcessEnvironment(ambiente);
        processo->start(QStringLiteral(VELMORA_BUILDDIR "/console/velmora"), argomenti);
        processo->waitForStarted();
        processi.push_back(std::move(processo));
        return processi.back().get();
    }

    // The texts of the records of a log ("Velmora" the console's, "Velcore" the engine's), oldest file first.
    QStringList Log(const QString& nome) const
    {
        QStringList testi;
        const QDir cartella(dati.file(QStringLiteral("Logs")));
        // QDir::Time lists the newest file first, and Reversed turns that round. A folder that
        // does not exist yet gives an empty list, so a console that has not logged anything counts
        // as having no records.
        for (const QString& file : cartella.entryList({nome + QStringLiteral("*.txt")}, QDir::Files,
                                                      QDir::Time | QDir::Reversed)) {
            QFile log(cartella.filePath(file));
            if (!log.open(QIODevice::ReadOnly))
                continue;
            // 1,"17/12/26 11:28:57","text"
            for (const QByteArray& riga : log.readAll().split('\n')) {
                // In the sample line the separator is found at index 20, so the text starts at 23,
                // and chopped(2) takes off the closing quote and the carriage return. The first
                // separator is the one used, so a text that contains the same three characters
                // stays whole.
                const qsizetype inizio = riga.indexOf("\",\"");
                // A record still being written lacks the closing quote and carriage return and is
                // passed over; a later poll picks it up.
                if (inizio > 0 && riga.endsWith("\"\r"))
                    testi << Cp1252::decode(riga.mid(inizio + 3).chopped(2));
            }
        }
        return testi;
    }
    // How many loads of the main window ended in the console log.
    int Caricamenti() const { return int(Log(QStringLiteral("Velmora")).count(QStringLiteral("Form_Load> Esce"))); }
    // The number n is the total for the data folder, not for one process, because the logs of
    // earlier starts are counted too. A second successful start is therefore awaited with 2.
    bool AttendiCaricamenti(int n, int millisecondi = 30000) const
    {
        for (QDeadlineTimer scadenza(millisecondi); !scadenza.hasExpired(); QThread::msleep(50))
            if (Caricamenti() >= n)
                return true;
        return false;
    }

    // The two folders are declared before the processes, and members are destroyed in reverse
    // order, so the folders outlive the QProcess objects.
    CartellaTemporanea dati;
    CartellaTemporanea impostazioni;
    QProcessEnvironment ambiente;
    std::vector<std::unique_ptr<QProcess>> processi;
};

} // namespace

TEST(ConsoleReale, UnaConsolePerCartellaDati)
{
    Console console;
    QProcess* prima = console.Avvia();
    ASSERT_TRUE(console.AttendiCaricamenti(1)) << prima->readAllStandardError().toStdString();

    QProcess* seconda = console.Avvia();
    ASSERT_TRUE(seconda->waitForFinished(30000));
    // Being refused is an ordinary end for the second console, not an error code.
    EXPECT_EQ(seconda->exitCode(), 0);
    EXPECT_TRUE(seconda->readAllStandardError().contains("Impossibile avviare più istanze dell'applicazione. -> Ok"));
    // Still the one load of the first console: the second ended before its main window had loaded.
    EXPECT_EQ(console.Caricamenti(), 1);

    // past the single-instance test its engine is refused: the first console's engine holds the working folder
    QProcess* terza = console.Avvia({QStringLiteral("/NOPREVIINSTANCE")});
    // This is expected to time out, so it takes the full 30 seconds of the default bound.
    EXPECT_FALSE(console.AttendiCaricamenti(2));
    // Ended here so that it cannot add a load of its own to the count awaited below.
    terza->kill();
    terza->waitForFinished();

    // a console that died leaves its lock behind: the next start takes it over
    ::kill(pid_t(prima->processId()), SIGKILL);
    // Waits for the killed process to be gone. SIGKILL gives it no chance to clean up, which is
    // why the lock file is expected to be there still.
    prima->waitForFinished();
    ASSERT_TRUE(QFile::exists(console.dati.file(QStringLiteral("velmora.lock"))));
    QProcess* dopo = console.Avvia();
    // Two loads in all: that of the killed console and this one, as the second and third consoles
    // added none.
    EXPECT_TRUE(console.AttendiCaricamenti(2)) << dopo->readAllStandardError().toStdString();
    EXPECT_EQ(dopo->state(), QProcess::Running);
}

TEST(ConsoleReale, AggiornamentoFirmatoAlProssimoAvvio)
{
    Console console;
    const AggiornamentoDiProva chiave(console.impostazioni.path());
    // The environment of the console was copied before the key object was built, so the variable
    // has to be carried over by hand, and before the first start.
    console.ambiente.insert(QStringLiteral("VELMORA_CHIAVE_AGGIORNAMENTO"), qEnvironmentVariable("VELMORA_CHIAVE_AGGIORNAMENTO"));
    ASSERT_TRUE(AreaImpostazioni(console.impostazioni.path(), QStringLiteral("velmora"))
                    .Scrivi({{QStringLiteral("WebUpdateSiglaCliente"), QStringLiteral("C01")}}));
    chiave.Scrivi(console.dati.file(QStringLiteral("Novarel/Nuovo")),
                  {{QStringLiteral("Novarel.exe"), AggiornamentoDiProva::Aggiornatore("nuovo")},
                   {QStringLiteral("Formati.zip"), "PK"}});

    QProcess* aggiorna = console.Avvia();
    // The console ends by itself when it finds an update ready: exit code 0 and no load of the
    // main window in its log.
    ASSERT_TRUE(aggiorna->waitForFinished(30000));
    EXPECT_EQ(aggiorna->exitCode(), 0);
    EXPECT_EQ(console.Caricamenti(), 0);
    const QString argomenti = console.dati.file(QStringLiteral("Novarel/nuovo.args"));
    // The updater can outlive the console that started it, so its file may appear only after the
    // console has ended.
    for (QDeadlineTimer scadenza(10000); !scadenza.hasExpired() && !QFile::exists(argomenti);)
        QThread::msleep(20);
    // The recorded text has the switch on its first line, then the data folder as InstallPath in
    // brackets, then the data folder alone.
    EXPECT_EQ(console.dati.leggi(QStringLiteral("Novarel/nuovo.args")),
              "\\Novendo\nInstallPath=[" + console.dati.path().toUtf8() + "]\n" + console.dati.path().toUtf8() + "\n");

    // With the update handed over, the next start is an ordinary one. The count is 1 because the
    // updating start logged no load.
    console.Avvia();
    EXPECT_TRUE(console.AttendiCaricamenti(1));
}

TEST(ConsoleReale, UnControlloWebRiempieNuovoEIlProssimoAvvioLoInstallaSeProvato)
{
    Console console;
    const AggiornamentoDiProva chiave(console.impostazioni.path());
    console.ambiente.insert(QStringLiteral("VELMORA_CHIAVE_AGGIORNAMENTO"), qEnvironmentVariable("VELMORA_CHIAVE_AGGIORNAMENTO"));
    ServerAggiornamenti server;
    ASSERT_TRUE(server.Pronto());
    AggiornamentoDiProva::Offerta offerta;
    offerta.aggiornatore = AggiornamentoDiProva::Aggiornatore("nuovo");
    // The two packages have the same date and differ in content, so a package taken for the wrong
    // customer would show in the final comparison.
    offerta.pacchetti = {{QStringLiteral("C01"), {QStringLiteral("15/03/2026"), "PK del cliente C01"}},
                         {QStringLiteral("C02"), {QStringLiteral("15/03/2026"), "PK del cliente C02"}}};
    chiave.ScriviServer(server.file, offerta);
    // The server's address goes into the settings area named "Novendo", apart from the console's
    // own area, which is filled next.
    ASSERT_TRUE(AreaImpostazioni(console.impostazioni.path(), QStringLiteral("Novendo"))
                    .Scrivi({{QStringLiteral("IndirizzoAggiornamenti"), server.Indirizzo()}}));
    AreaImpostazioni velmora(console.impostazioni.path(), QStringLiteral("velmora"));
    // a check due every day from midnight
    ASSERT_TRUE(velmora.Scrivi({{QStringLiteral("WebUpdateSiglaCliente"), QStringLiteral("C01")},
                                {QStringLiteral("WebUpdateGiorni"), QStringLiteral("127")},
                                {QStringLiteral("WebUpdateOra"), QStringLiteral("00.00")}}));

    // the engine runs, and with it the console's timed duties, when started reduced
    QProcess* controllo = console.Avvia({QStringLiteral("/TRAY")});
    ASSERT_TRUE(console.AttendiCaricamenti(1)) << controllo->readAllStandardError().toStdString();
    const QString nuovo = console.dati.file(QStringLiteral("Novarel/Nuovo"));
    // The end of the check is read from the log named Novendo, not from the files, which could be
    // seen while only some of them are there.
    for (QDeadlineTimer scadenza(90000);
         !scadenza.hasExpired() && !console.Log(QStringLiteral("Novendo")).contains(QStringLiteral("Termina> Server terminato"));)
        QThread::msleep(100);
    // The list is sorted by name and compared as a whole, so a file left over in the folder fails
    // the test as much as a missing one.
    EXPECT_EQ(QDir(nuovo).entryList(QDir::Files, QDir::Name),
              (QStringList{"Formati.zip", "Novarel.exe", "Novarel.ini", "Novarel.ini.sig"}))
        << console.Log(QStringLiteral("Novendo")).join(u'\n').toStdString();
    controllo->terminate();
    // The console has to be gone before the next start, since a second one on the same data folder
    // would be refused.
    ASSERT_TRUE(controllo->waitForFinished(60000));
    // With no day chosen, the starts below deal with the files already in the folder and are not
    // mixed up with a new check.
    ASSERT_TRUE(velmora.Scrivi({{QStringLiteral("WebUpdateGiorni"), QStringLiteral("0")}}));

    // what the check left is refused when it is not the customer's or was changed after signing
    const QByteArray pacchetto = console.dati.leggi(QStringLiteral("Novarel/Nuovo/Formati.zip"));
    // A case gives the customer code to set and the package bytes to put in place. The first keeps
    // the fetched package but changes the customer; the second keeps the customer but changes the
    // bytes.
    struct Caso {
        const char* nome;
        QString sigla;
        QByteArray pacchetto;
    };
    const Caso casi[] = {{"un altro cliente", QStringLiteral("C02"), pacchetto},
                         {"pacchetto cambiato", QStringLiteral("C01"), "PK del cliente C01, cambiato"}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(velmora.Scrivi({{QStringLiteral("WebUpdateSiglaCliente"), caso.sigla}}));
        console.dati.scrivi(QStringLiteral("Novarel/Nuovo/Formati.zip"), caso.pacchetto);
        // Taken before the start because the log already holds the loads of earlier consoles; a
        // refused update must still let the console load, which adds one.
        const int prima = console.Caricamenti();
        QProcess* rifiuta = console.Avvia();
        EXPECT_TRUE(console.AttendiCaricamenti(prima + 1));
        const QStringList log = console.Log(QStringLiteral("Velmora"));
        // The log keeps the refusals of earlier cases, so the expected count is the position of
        // the case plus one: 1 for the first, 2 for the second. The subtraction of addresses works
        // because caso is a reference to the array element; a copy would break it.
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const QString& riga) {
                                    return riga.startsWith(QStringLiteral("Comuni.EseguiAggiornamento: Aggiornamento non installato"));
                                }),
                  &caso - &casi[0] + 1)
            << log.join(u'\n').toStdString();
        rifiuta->terminate();
        ASSERT_TRUE(rifiuta->waitForFinished(60000));
        // The updater did not run, as it left no arguments file, and nothing was installed in the
        // current folder.
        EXPECT_FALSE(QFile::exists(console.dati.file(QStringLiteral("Novarel/nuovo.args"))));
        EXPECT_FALSE(QFile::exists(console.dati.file(QStringLiteral("Novarel/Corrente/Novarel.ini"))));
    }

    ASSERT_TRUE(velmora.Scrivi({{QStringLiteral("WebUpdateSiglaCliente"), QStringLiteral("C01")}}));
    // Puts back the customer code and the bytes saved earlier. The other files in the folder are
    // those the check left, so this also shows that the refusals did not spoil them.
    console.dati.scrivi(QStringLiteral("Novarel/Nuovo/Formati.zip"), pacchetto);
    QProcess* installa = console.Avvia();
    ASSERT_TRUE(installa->waitForFinished(30000));
    EXPECT_EQ(installa->exitCode(), 0);
    const QString argomenti = console.dati.file(QStringLiteral("Novarel/nuovo.args"));
    for (QDeadlineTimer scadenza(10000); !scadenza.hasExpired() && !QFile::exists(argomenti);)
        QThread::msleep(20);
    EXPECT_EQ(console.dati.leggi(QStringLiteral("Novarel/nuovo.args")),
              "\\Novendo\nInstallPath=[" + console.dati.path().toUtf8() + "]\n" + console.dati.path().toUtf8() + "\n");
    // The content tells the two customers apart: it must be the package of C01, the code in the
    // settings.
    EXPECT_EQ(console.dati.leggi(QStringLiteral("Novarel/Corrente/Formati.zip")), "PK del cliente C01");
}

namespace {

// Each of the beginnings starts a record of the log, after the record of the one before.
bool InOrdine(const QStringList& righe, const QStringList& inizi)
{
    // The index only moves forward. With the records "a1", "b1" the beginnings "a", "b" succeed,
    // while "b", "a" fail, because after "b1" no record is left.
    qsizetype i = 0;
    for (const QString& inizio : inizi) {
        while (i < righe.size() && !righe[i].startsWith(inizio))
            ++i;
        // The increment steps past the record just matched, so two equal beginnings need two
        // records. No beginnings at all give true.
        if (i++ == righe.size())
            return false;
    }
    return true;
}

// An X server of the test's own (Xvfb) with a tray on it (trayer); other tests' tray icons never move its own.
class DisplayConTray {
public:
    // Starts the server, reads its display number, starts the tray on that display and waits for
    // the tray's window. A failure does not throw; it leaves display empty and the reason in
    // errore, for the test to look at.
    DisplayConTray()
    {
        // the server writes its display number on the descriptor named; what else the two say is not read
        m_xvfb.setStandardErrorFile(QProcess::nullDevice());
        m_trayer.setStandardOutputFile(QProcess::nullDevice());
        m_trayer.setStandardErrorFile(QProcess::nullDevice());
        // With -displayfd the server picks a free display number itself, so runs side by side do
        // not clash. The number comes on standard output, which is why that channel is not
        // redirected.
        m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                              QStringLiteral("0"), QStringLiteral("1024x768x24"),
                                              QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // Waits for a whole line, so that a number is not read in part. When the server has ended
        // without writing one, the loop stops early instead of using up the 30 seconds.
        for (QDeadlineTimer scadenza(30000); !scadenza.hasExpired() && !m_xvfb.canReadLine();)
            if (!m_xvfb.waitForReadyRead(100) && m_xvfb.state() == QProcess::NotRunning)
                break;
        const QByteArray numero = m_xvfb.readLine().trimmed();
        if (numero.isEmpty()) {
            errore = QStringLiteral("Xvfb did not start: ") + m_xvfb.errorString();
            return;
        }
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // A number such as 99 becomes the display ":99".
        ambiente.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(numero));
        m_trayer.setProcessEnvironment(ambiente);
        m_trayer.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                                                  QStringLiteral("right"), QStringLiteral("--widthtype"),
                                                  QStringLiteral("request"), QStringLiteral("--height"), QStringLiteral("24")});
        // the tray is up once its window is
        QProcess cerca;
        cerca.setProcessEnvironment(ambiente);
        // With --sync the search itself waits until a matching window exists, so the bound comes
        // from waitForFinished below.
        cerca.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--class"),
                                                QStringLiteral("trayer")});
        if (cerca.waitForFinished(30000) && cerca.exitCode() == 0)
            display = ambiente.value(QStringLiteral("DISPLAY"));
        else
            errore = QStringLiteral("no trayer window on the test's X server");
        // Ends a search that ran into the bound; for one that has finished it does nothing.
        cerca.kill();
        cerca.waitForFinished();
    }
    ~DisplayConTray()
    {
        // The tray goes before the server it is connected to. Each is asked to end first and is
        // killed only after ten seconds.
        for (QProcess* processo : {&m_trayer, &m_xvfb}) {
            processo->terminate();
            if (!processo->waitForFinished(10000)) {
                processo->kill();
                processo->waitForFinished();
            }
        }
    }
    // A window of that title is there, and not shown (in the tray), within a bound.
    bool Nascosta(const QString& titolo) const
    {
        // One search on the test's display; exit code 0 means that a window matched. With the flag
        // set, only windows that are shown count.
        const auto trovata = [&](bool visibile) {
            QProcess xdotool;
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(QStringLiteral("DISPLAY"), display);
            xdotool.setProcessEnvironment(ambiente);
            xdotool.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("search")}
                                                         + (visibile ? QStringList{QStringLiteral("--onlyvisible")} : QStringList{})
                                                         + QStringList{QStringLiteral("--name"), titolo});
            return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
        };
        // Both searches are needed: a window not created yet is not visible either, so its absence
        // among the visible ones proves nothing alone. The repetition allows for a window that is
        // shown briefly before it is hidden.
        for (QDeadlineTimer scadenza(20000); !scadenza.hasExpired(); QThread::msleep(100))
            if (trovata(false) && !trovata(true))
                return true;
        return false;
    }

    DisplayConTray(const DisplayConTray&) = delete;
    DisplayConTray& operator=(const DisplayConTray&) = delete;

    QString display;   // empty when the server or its tray did not come up, told in errore
    QString errore;

private:
    QProcess m_xvfb;
    QProcess m_trayer;
};

// The README's road: `velmora /TRAY` on the data folder of the test, a print dropped into "Root/Pubblica" as a
// client drops it; the print reaches the test printer, the file goes, and SIGTERM closes the console in order.
void StradaDelReadme(Console& console, const std::function<bool()>& ridotta = {})
{
    // The assertions that stop here leave this function, not the test that called it, so a test
    // should not put steps after the call that depend on its success.
    QProcess* velmora = console.Avvia({QStringLiteral("/TRAY")});
    ASSERT_TRUE(console.AttendiCaricamenti(1, 60000)) << velmora->readAllStandardError().toStdString();
    // Checked once the window has loaded and before the print is dropped; a caller that gives no
    // function skips it.
    if (ridotta) {
        EXPECT_TRUE(ridotta());
    }

    // A name of its own lets the arrival be told from the prints of other tests on the same
    // printer.
    const QString descrizione = StampanteDiProva::NomeUnico(QStringLiteral("Bolla"));
    const QString scritto = console.dati.scrivi(
        QStringLiteral("Root/Pubblica/bolla.tmp"),
        EvlStampa::Documento(QStringLiteral("README"), descrizione, StampanteDiProva::Coda(), false, "Riga della bolla\r\n"));
    const QString evl = console.dati.file(QStringLiteral("Root/Pubblica/bolla.evl"));
    // The document is written under another extension and then renamed, so the name ending in .evl
    // appears with the complete content and the engine cannot pick up half a file.
    ASSERT_TRUE(QFile::rename(scritto, evl));

    // the engine holds a print while its queue has more than three jobs, and the other tests share this one
    const auto arrivato = StampanteDiProva::AttendiArrivo("mario " + descrizione, 150);
    ASSERT_TRUE(arrivato) << console.Log(QStringLiteral("Velcore")).join('\n').toStdString();
    EXPECT_EQ(StampanteDiProva::PaginePdf(arrivato->documento), 1);
    // The file may be removed a little after the printer has the document, so its absence is
    // awaited and not tested at once.
    for (QDeadlineTimer scadenza(60000); !scadenza.hasExpired() && QFile::exists(evl);)
        QThread::msleep(50);
    EXPECT_FALSE(QFile::exists(evl));
    EXPECT_FALSE(QDir(console.dati.file(QStringLiteral("Root/Pubblica/Quarantena"))).exists());
    ASSERT_EQ(velmora->state(), QProcess::Running) << velmora->readAllStandardError().toStdString();

    ASSERT_EQ(::kill(pid_t(velmora->processId()), SIGTERM), 0);
    ASSERT_TRUE(velmora->waitForFinished(60000));
    // Reading empties the buffer of the process, so the output is read once and kept for the
    // checks that follow.
    const std::string uscita = velmora->readAllStandardError().toStdString();
    EXPECT_EQ(velmora->exitStatus(), QProcess::NormalExit) << uscita;
    EXPECT_EQ(velmora->exitCode(), 0) << uscita;
    // nothing asked ("<title>: <question> -> <answer>"), the lock of the data folder released
    EXPECT_EQ(uscita.find(" -> "), std::string::npos) << uscita;
    EXPECT_FALSE(QFile::exists(console.dati.file(QStringLiteral("velmora.lock"))));

    // the engine printed, then stopped; the console followed it and its log ends with the end of the application
    const QStringList motore = console.Log(QStringLiteral("Velcore"));
    ASSERT_TRUE(InOrdine(motore, {QStringLiteral("Il documento è stato stampato correttamente il "),
                                  QStringLiteral("ObjVelmora_TerminaServer> Arresto server in corso..."),
                                  QStringLiteral("ObjVelmora_TerminaServer> Server terminato")}))
        << motore.join('\n').toStdString();
    // InOrdine allows other records before, between and after those named, so the end of the log
    // is tested separately.
    EXPECT_EQ(motore.last(), QStringLiteral("ObjVelmora_TerminaServer> Server terminato"));
    const QStringList principale = console.Log(QStringLiteral("Velmora"));
    ASSERT_TRUE(InOrdine(principale, {QStringLiteral("Form_Load> Esce"),
                                      QStringLiteral("mobjctVelmora_ObjDocumentoAccodato> Documento accodato '0README'"),
                                      QStringLiteral("mobjctVelmora_ObjDocumentoSelezionato> Documento selezionato '0README'"),
                                      QStringLiteral("Documento ID '0README' stampato su '") + StampanteDiProva::Coda(),
                                      QStringLiteral("Applicazione terminata 'Velmora 5'")}))
        << principale.join('\n').toStdString();
    EXPECT_EQ(principale.last(), QStringLiteral("Applicazione terminata 'Velmora 5'"));
    // Together with the check on the last record this rules out an end that is logged twice.
    EXPECT_EQ(principale.count(QStringLiteral("Applicazione terminata 'Velmora 5'")), 1);
}

} // namespace

// Without a tray (offscreen) the window is minimised in its place.
TEST(ConsoleReale, StradaDelReadmeSenzaTray)
{
    // An empty queue name stands for no printer, and the test is then skipped instead of failed.
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "no test printer (scripts/start-test-printer)";
    Console console;
    StradaDelReadme(console);
}

// On an X server with a tray the window goes into the tray, as on a desktop.
TEST(ConsoleReale, StradaDelReadmeNelTray)
{
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "no test printer (scripts/start-test-printer)";
    // The three programs are looked for one by one, so the message names the first that is
    // missing.
    for (const char* programma : {"Xvfb", "trayer", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programma)).isEmpty())
            GTEST_SKIP() << programma << " missing (scripts/install-deps)";
    // Declared before the console, so it is destroyed after it and the console does not lose its X
    // server while it is still running.
    const DisplayConTray schermo;
    ASSERT_FALSE(schermo.display.isEmpty()) << schermo.errore.toStdString();
    Console console;
    // Replaces the offscreen platform set by the constructor of Console; it has to happen before
    // the helper starts the process.
    console.ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    console.ambiente.insert(QStringLiteral("DISPLAY"), schermo.display);
    // The search takes the name as a regular expression, and the anchors keep out windows whose
    // title merely contains these words.
    StradaDelReadme(console, [&] { return schermo.Nascosta(QStringLiteral("^Velmora 5$")); });
}
