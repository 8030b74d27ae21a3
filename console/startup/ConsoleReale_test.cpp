#include "common/testsupport/CartellaTemporanea.h"
#include "console/startup/testsupport/AggiornamentoDiProva.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>

namespace {

// Real `velmora` processes on one data folder of the test, each question answered Ok and written to stderr.
class Console {
public:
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
        for (auto& p : processi) {
            p->kill();
            p->waitForFinished();
        }
    }

    QProcess* Avvia(const QStringList& argomenti = {})
    {
        auto processo = std::make_unique<QProcess>();
        processo->setProcessEnvironment(ambiente);
        processo->start(QStringLiteral(VELMORA_BUILDDIR "/console/velmora"), argomenti);
        processo->waitForStarted();
        processi.push_back(std::move(processo));
        return processi.back().get();
    }

    // How many loads of the main window ended in the console log.
    int Caricamenti() const
    {
        int n = 0;
        for (const QString& file : QDir(dati.path() + QStringLiteral("/Logs")).entryList({"Velmora*.txt"}, QDir::Files))
            n += int(dati.leggi(QStringLiteral("Logs/") + file).count("Form_Load> Esce"));
        return n;
    }
    bool AttendiCaricamenti(int n) const
    {
        for (QDeadlineTimer scadenza(30000); !scadenza.hasExpired(); QThread::msleep(50))
            if (Caricamenti() >= n)
                return true;
        return false;
    }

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
    EXPECT_EQ(seconda->exitCode(), 0);
    EXPECT_TRUE(seconda->readAllStandardError().contains("Impossibile avviare più istanze dell'applicazione. -> Ok"));
    EXPECT_EQ(console.Caricamenti(), 1);

    // past the single-instance test its engine is refused: the first console's engine holds the working folder
    QProcess* terza = console.Avvia({QStringLiteral("/NOPREVIINSTANCE")});
    EXPECT_FALSE(console.AttendiCaricamenti(2));
    terza->kill();
    terza->waitForFinished();

    // a console that died leaves its lock behind: the next start takes it over
    ::kill(pid_t(prima->processId()), SIGKILL);
    prima->waitForFinished();
    ASSERT_TRUE(QFile::exists(console.dati.file(QStringLiteral("velmora.lock"))));
    QProcess* dopo = console.Avvia();
    EXPECT_TRUE(console.AttendiCaricamenti(2)) << dopo->readAllStandardError().toStdString();
    EXPECT_EQ(dopo->state(), QProcess::Running);
}

TEST(ConsoleReale, AggiornamentoFirmatoAlProssimoAvvio)
{
    Console console;
    const AggiornamentoDiProva chiave(console.impostazioni.path());
    console.ambiente.insert(QStringLiteral("VELMORA_CHIAVE_AGGIORNAMENTO"), qEnvironmentVariable("VELMORA_CHIAVE_AGGIORNAMENTO"));
    chiave.Scrivi(console.dati.file(QStringLiteral("Novarel/Nuovo")),
                  {{QStringLiteral("Novarel.exe"), AggiornamentoDiProva::Aggiornatore("nuovo")},
                   {QStringLiteral("Formati.zip"), "PK"}});

    QProcess* aggiorna = console.Avvia();
    ASSERT_TRUE(aggiorna->waitForFinished(30000));
    EXPECT_EQ(aggiorna->exitCode(), 0);
    EXPECT_EQ(console.Caricamenti(), 0);
    const QString argomenti = console.dati.file(QStringLiteral("Novarel/nuovo.args"));
    for (QDeadlineTimer scadenza(10000); !scadenza.hasExpired() && !QFile::exists(argomenti);)
        QThread::msleep(20);
    EXPECT_EQ(console.dati.leggi(QStringLiteral("Novarel/nuovo.args")),
              "\\Novendo\nInstallPath=[" + console.dati.path().toUtf8() + "]\n" + console.dati.path().toUtf8() + "\n");

    console.Avvia();
    EXPECT_TRUE(console.AttendiCaricamenti(1));
}
