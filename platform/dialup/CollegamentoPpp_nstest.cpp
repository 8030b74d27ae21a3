/*
 * Drives CollegamentoPpp through dials and checks what its readings, its log and the system show.
 * A dial starts with Avvia; the tests then poll Stato through StatiFino, which gathers the states
 * passed, or Fine, which waits for an end. After Riaggancia they expect the error
 * CollegamentoPerso. Expected link errors go through CodiceDaUscita, so they read as pppd's exit
 * statuses. The kernel decides what runs: without /dev/ppp the real pppd is followed to its kernel
 * check, with a usable one a real link is made.
 */
#include "platform/dialup/CollegamentoPpp.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "platform/dialup/InterfacciaRete.h"
#include "platform/dialup/TabellePpp.h"
#include "platform/dialup/testsupport/ProvePpp.h"
#include "platform/dialup/testsupport/SpazioDiRete.h"

#include <QDirIterator>
#include <QProcess>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace ProvePpp;

namespace {

const QString password = QStringLiteral("Segreto-Di-Prova-42");

// The states a dial shows until it reaches the one asked, or ends.
QList<qint32> StatiFino(CollegamentoPpp& collegamento, qint32 atteso)
{
    // A state is added when it differs from the last one, so repeated readings of 2, 2, 3 give the
    // list 2, 3. An error of either kind ends the wait too, so a failed dial does not use up the
    // ten seconds.
    QList<qint32> stati;
    const bool finito = QTest::qWaitFor([&] {
        const LetturaStato lettura = collegamento.Stato();
        if (stati.isEmpty() || stati.last() != lettura.Stato)
            stati << lettura.Stato;
        return lettura.Stato == atteso || lettura.ErroreCollegamento != 0 || lettura.Errore != 0;
    }, 10000);
    // qWaitFor runs the check at least once, so the list has a last element even after a timeout.
    // EXPECT is used because gtest's ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(finito) << "the dial stopped at " << stati.last();
    return stati;
}

LetturaStato Fine(CollegamentoPpp& collegamento)
{
    // Captured by reference, so the caller gets the very reading that ended the wait, with the
    // state and the error taken together.
    LetturaStato lettura;
    const bool finito = QTest::qWaitFor([&] {
        lettura = collegamento.Stato();
        return lettura.ErroreCollegamento != 0 || lettura.Errore != 0 || lettura.Stato == StatoPpp::Disconnected;
    }, 10000);
    EXPECT_TRUE(finito) << "pppd did not end";
    return lettura;
}

// A script that runs the real pppd as nobody in group dip, as the console's user would.
QString PppdComeUtenteDip(const CartellaTemporanea& cartella)
{
    // exec makes the shell and then setpriv give way to pppd in the same process, so exit status
    // and signals are pppd's own. The quoted "$@" passes arguments on unsplit. Changing the user
    // needs a caller that is root.
    const QString percorso = cartella.scrivi(QStringLiteral("pppd-dip"),
        "#!/bin/sh\nexec /usr/bin/setpriv --reuid=65534 --regid=65534 --groups=30 /usr/sbin/pppd \"$@\"\n");
    QFile::setPermissions(percorso, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    return percorso;
}

bool FileContiene(const QString& cartella, const QByteArray& testo)
{
    // Hidden files and subfolders are searched as well, since a secret could be left in either. A
    // missing folder has nothing to visit and gives false.
    QDirIterator voci(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (voci.hasNext()) {
        QFile file(voci.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(testo))
            return true;
    }
    return false;
}

} // namespace

TEST(CollegamentoPpp, IlVeroPppdPortaUnaVoceBuonaFinoAlControlloDelKernel)
{
    RICHIEDE_SPAZIO_DI_RETE();
    // With the device node present the dial would get past the kernel check, and the exit status 4
    // expected below would not come.
    if (::access("/dev/ppp", F_OK) == 0)
        GTEST_SKIP() << "this kernel has PPP: the real link test covers the dial";
    CartellaTemporanea cartella;
    CreaVoce(QStringLiteral("ufficio"));
    // The same dial runs as the test's own user and as the dip user: both must get through the
    // entry's options and stop at the same place.
    for (const QString& comando : {QStringLiteral("/usr/sbin/pppd"), PppdComeUtenteDip(cartella)}) {
        SCOPED_TRACE(comando.toStdString());
        ImpostazioniPpp impostazioni;
        impostazioni.ComandoPppd = comando;
        CollegamentoPpp collegamento(impostazioni);
        ASSERT_EQ(collegamento.Avvia(QStringLiteral("ufficio"), QStringLiteral("mario"), password), 0);
        const LetturaStato lettura = Fine(collegamento);
        // Exit status 4 becomes 704. The log is printed on failure because it holds pppd's own
        // reason.
        EXPECT_EQ(lettura.ErroreCollegamento, CodiceDaUscita(4)) << collegamento.RigheLog().join('\n').toStdString();
        // The failure keeps the step reached: no log line moved the dial past its first state.
        EXPECT_EQ(lettura.Stato, StatoPpp::ConnectDevice);
        collegamento.Riaggancia();
        // The link error belongs to the dial, but once hung up the handle itself is gone and
        // answers 6.
        EXPECT_EQ(collegamento.Stato().Errore, ErrorePpp::CollegamentoPerso);
    }
}

TEST(CollegamentoPpp, VociMancantiOMalformateEOpzioniPrivilegiateFinisconoConLErroreDelleOpzioni)
{
    RICHIEDE_SPAZIO_DI_RETE();
    CartellaTemporanea cartella;
    QFile rotta(ImpostazioniPpp().CartellaVoci + QStringLiteral("/rotta"));
    ASSERT_TRUE(rotta.open(QIODevice::WriteOnly));
    rotta.write("opzione-sconosciuta\n");
    // Closing flushes the text to disk before pppd reads the entry.
    rotta.close();
    for (const QString& voce : {QStringLiteral("manca"), QStringLiteral("rotta")}) {
        SCOPED_TRACE(voce.toStdString());
        ImpostazioniPpp impostazioni;
        impostazioni.ComandoPppd = PppdComeUtenteDip(cartella);
        CollegamentoPpp collegamento(impostazioni);
        // Avvia succeeds even for a missing entry, because pppd itself starts; the fault shows
        // later as its exit status 2, code 702.
        ASSERT_EQ(collegamento.Avvia(voce, QString(), QString()), 0);
        EXPECT_EQ(Fine(collegamento).ErroreCollegamento, CodiceDaUscita(2));
    }
    // linkname and plugin are privileged: given as arguments by a user of group dip they are refused.
    CreaVoce(QStringLiteral("ufficio"));
    // These options are accepted inside an entry file, which is why the template puts them there
    // and they are not passed on the command line. pppd is run directly here to read its standard
    // error.
    for (const char* opzione : {"linkname", "plugin"}) {
        QProcess pppd;
        pppd.start(PppdComeUtenteDip(cartella),
                   {QStringLiteral("call"), QStringLiteral("ufficio"), QLatin1String(opzione), QStringLiteral("x")});
        ASSERT_TRUE(pppd.waitForFinished(10000));
        EXPECT_EQ(pppd.exitCode(), 2) << opzione;
        EXPECT_TRUE(pppd.readAllStandardError().contains("requires root privilege")) << opzione;
    }
}

TEST(CollegamentoPpp, UnPppdCheNonSiAvviaEIlCodice120)
{
    ImpostazioniPpp impostazioni;
    impostazioni.ComandoPppd = QStringLiteral("/nonesiste/pppd");
    CollegamentoPpp collegamento(impostazioni);
    // The failure to start is reported at once by Avvia as 120, and no link is left for Stato to
    // read, hence 6.
    EXPECT_EQ(collegamento.Avvia(QStringLiteral("ufficio"), QString(), password), ErrorePpp::NonSupportato);
    EXPECT_EQ(collegamento.Stato().Errore, ErrorePpp::CollegamentoPerso);
}

TEST(CollegamentoPpp, IlSostitutoPortaSuPpp0ERiagganciaSenzaMaiMostrareLaPassword)
{
    RICHIEDE_SPAZIO_DI_RETE();
    CreaVoce(QStringLiteral("ufficio"));
    SegretoDelPari(QStringLiteral("mario"), password);
    CollegamentoPpp collegamento(ConSostituto());
    ASSERT_EQ(collegamento.Avvia(QStringLiteral("ufficio"), QStringLiteral("mario"), password), 0);

    const QList<qint32> stati = StatiFino(collegamento, StatoPpp::Connected);
    // The whole list is compared, so a skipped, repeated or swapped step fails the test as much as
    // a missing end.
    EXPECT_EQ(stati, (QList<qint32>{StatoPpp::ConnectDevice, StatoPpp::DeviceConnected, StatoPpp::AllDevicesConnected,
                                    StatoPpp::Authenticated, StatoPpp::Connected}))
        << collegamento.RigheLog().join('\n').toStdString();
    EXPECT_EQ(collegamento.NomeInterfaccia(), QStringLiteral("ppp0"));
    EXPECT_EQ(collegamento.IndirizzoIPv4(), QStringLiteral("192.0.2.1"));
    EXPECT_EQ(InterfacciaRete::Leggi(QStringLiteral("ppp0")).IndirizzoRemoto, QStringLiteral("192.0.2.2"));

    // Kept before the hang-up, because the checks afterwards need the number of a process that has
    // ended.
    const qint64 pid = collegamento.Pid();
    const QByteArray segreto = password.toUtf8();
    const QByteArray riga = LeggiProc(pid, "cmdline");
    // This guards the checks below: an unreadable or empty cmdline would also lack the password,
    // and they would pass without proving anything.
    EXPECT_TRUE(riga.contains("call")) << "the stand-in's /proc is readable";
    EXPECT_FALSE(riga.contains(segreto));
    EXPECT_FALSE(LeggiProc(pid, "environ").contains(segreto));
    EXPECT_FALSE(collegamento.RigheLog().join('\n').toUtf8().contains(segreto));
    // Searched while the link is still up, when a file written for the dial would still be there.
    EXPECT_FALSE(FileContiene(ImpostazioniPpp().CartellaVoci, segreto));
    EXPECT_FALSE(FileContiene(ImpostazioniPpp().CartellaRun, segreto));

    collegamento.Riaggancia();
    // The end is polled for up to five seconds, so the checks on the process, the log and the pid
    // file come after pppd is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return collegamento.Stato().Errore == ErrorePpp::CollegamentoPerso; }, 5000));
    EXPECT_FALSE(Vivo(pid));
    // The list must hold this exact line. Signal 15 is SIGTERM, so pppd had the chance to close
    // the link in order.
    EXPECT_TRUE(collegamento.RigheLog().contains(QStringLiteral("Terminating on signal 15")));
    // pppd names this file after the entry's linkname and removes it in an orderly exit.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/run/ppp-ufficio.pid")));
}

TEST(CollegamentoPpp, UnaPasswordSbagliataFinisceCon719AlPassoRaggiunto)
{
    RICHIEDE_SPAZIO_DI_RETE();
    CreaVoce(QStringLiteral("ufficio"));
    SegretoDelPari(QStringLiteral("mario"), password);
    CollegamentoPpp collegamento(ConSostituto());
    ASSERT_EQ(collegamento.Avvia(QStringLiteral("ufficio"), QStringLiteral("mario"), QStringLiteral("sbagliata")), 0);
    const LetturaStato lettura = Fine(collegamento);
    // Status 19 gives 719. The state stays at AllDevicesConnected, since the channel was up but
    // the authentication never succeeded.
    EXPECT_EQ(lettura.ErroreCollegamento, CodiceDaUscita(19));
    EXPECT_EQ(lettura.Stato, StatoPpp::AllDevicesConnected);
}

TEST(CollegamentoPpp, IlRiaggancioNonToccaUnAltroProcessoDiNomePppd)
{
    RICHIEDE_SPAZIO_DI_RETE();
    CartellaTemporanea cartella;
    // A copy of sleep under the name pppd: a hang-up that looked processes up by name would hit
    // it.
    const QString estraneo = cartella.file(QStringLiteral("pppd"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), estraneo));
    QProcess altro;
    altro.start(estraneo, {QStringLiteral("60")});
    ASSERT_TRUE(altro.waitForStarted());
    CreaVoce(QStringLiteral("ufficio"));
    {
        // The block ends the object's life before the checks, so they cover its destructor as well
        // as Riaggancia.
        CollegamentoPpp collegamento(ConSostituto());
        ASSERT_EQ(collegamento.Avvia(QStringLiteral("ufficio"), QString(), QString()), 0);
        StatiFino(collegamento, StatoPpp::Connected);
        collegamento.Riaggancia();
    }
    EXPECT_EQ(altro.state(), QProcess::Running);
    EXPECT_TRUE(Vivo(altro.processId()));
    altro.kill();
    altro.waitForFinished();
}

TEST(CollegamentoPpp, DuePppdSuUnaCoppiaDiPtyConIlPariCheChiedePap)
{
    RICHIEDE_SPAZIO_DI_RETE();
    // Opening tells more than access does: the node may exist while the kernel has no driver
    // behind it.
    const int dispositivo = ::open("/dev/ppp", O_RDWR);
    if (dispositivo < 0)
        GTEST_SKIP() << "this kernel has no PPP: /dev/ppp cannot be opened (" << std::strerror(errno) << ")";
    ::close(dispositivo);
    CartellaTemporanea cartella;
    const QString lato = cartella.file(QStringLiteral("lato"));
    const QString pari = cartella.file(QStringLiteral("pari"));
    QProcess socat;
    // socat joins two pseudo-terminals like a null-modem cable, one end for each pppd.
    socat.start(QStringLiteral("/usr/bin/socat"),
                {QStringLiteral("pty,raw,echo=0,link=") + lato, QStringLiteral("pty,raw,echo=0,link=") + pari});
    ASSERT_TRUE(socat.waitForStarted());
    // A started socat may not have made its links yet, and a pppd given a missing path would fail.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lato) && QFile::exists(pari); }, 5000));
    // The fields are client, server, secret and allowed addresses; the stars accept any server
    // name and any address.
    cartella.scrivi(QStringLiteral("pap-pari"), "mario * \"" + password.toUtf8() + "\" *\n");
    QProcess pppdPari;
    pppdPari.start(QStringLiteral("/usr/sbin/pppd"),
                   {pari, QStringLiteral("115200"), QStringLiteral("nodetach"), QStringLiteral("local"),
                    QStringLiteral("require-pap"), QStringLiteral("pap-secrets-file"), cartella.file(QStringLiteral("pap-pari")),
                    QStringLiteral("192.0.2.2:192.0.2.1"), QStringLiteral("linkname"), QStringLiteral("pari")});
    ASSERT_TRUE(pppdPari.waitForStarted());
    QFile voce(ImpostazioniPpp().CartellaVoci + QStringLiteral("/ufficio"));
    ASSERT_TRUE(voce.open(QIODevice::WriteOnly));
    // There is no connect script, as a pseudo-terminal has no modem to dial, and local makes pppd
    // ignore the modem control lines.
    voce.write("linkname ufficio\nplugin passwordfd.so\nnoauth\nlocal\n" + lato.toUtf8() + "\n115200\n");
    voce.close();

    CollegamentoPpp collegamento(ImpostazioniPpp{});
    ASSERT_EQ(collegamento.Avvia(QStringLiteral("ufficio"), QStringLiteral("mario"), password), 0);
    StatiFino(collegamento, StatoPpp::Connected);
    EXPECT_EQ(collegamento.Stato().Stato, StatoPpp::Connected) << collegamento.RigheLog().join('\n').toStdString();
    EXPECT_EQ(collegamento.IndirizzoIPv4(), QStringLiteral("192.0.2.1"));
    collegamento.Riaggancia();
    EXPECT_TRUE(QTest::qWaitFor([&] { return collegamento.Stato().Errore == ErrorePpp::CollegamentoPerso; }, 10000));
    // The peer stops before socat, which carries the line between the two.
    pppdPari.terminate();
    pppdPari.waitForFinished();
    socat.terminate();
    socat.waitForFinished();
}
