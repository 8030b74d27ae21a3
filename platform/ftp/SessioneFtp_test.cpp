/*
 * Runs the FTP session, directly and through ClientFtp, against live servers that serve a
 * temporary folder, so a result can be checked on disk as well as in the returned EsitoFtp. The
 * first four tests build an Ambiente and talk to its peer; the last one puts two servers on one
 * folder and expects the same listing from both. Steps inside a test depend on their order, since
 * later ones use files that earlier ones renamed, uploaded or deleted.
 */
#include "platform/ftp/SessioneFtp.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "platform/ftp/ClientFtp.h"
#include "platform/ftp/ServerFtp.h"
#include "platform/ftp/testsupport/PeerPyftpdlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The order of the members matters: peer is built from host.path(), so host must come before it,
// and on destruction the server goes before the folder it serves.
struct Ambiente {
    CartellaTemporanea host;
    CartellaTemporanea locale;
    PeerPyftpdlib peer{host.path(), QStringLiteral("utente"), QStringLiteral("segreta")};
};

} // namespace

TEST(SessioneFtp, ScambioCompletoSuUnaConnessioneTenuta)
{
    Ambiente a;
    ASSERT_NE(a.peer.Porta(), 0);
    QDir(a.host.path()).mkdir(QStringLiteral("in"));
    // The CR LF is compared byte for byte after the download, so a transfer that altered line ends
    // would fail the test.
    a.host.scrivi(QStringLiteral("in/uno.evl"), "riga\r\n");
    a.host.scrivi(QStringLiteral("in/due.evl"), "x");

    SessioneFtp s;
    s.setTimeout(5000);
    QStringList traccia;
    s.setTraccia([&](const QString& riga) { traccia << riga; });
    ASSERT_TRUE(s.Login(a.peer.Host(), QStringLiteral("utente"), QStringLiteral("segreta")));
    EXPECT_EQ(s.Stato(), 1);

    EsitoFtp elenco = s.Elenca(QStringLiteral("in"));
    ASSERT_TRUE(elenco) << elenco.descrizione.toStdString();
    // The server's order of names is not part of what is tested.
    elenco.nomi.sort();
    EXPECT_EQ(elenco.nomi, (QStringList{QStringLiteral("due.evl"), QStringLiteral("uno.evl")}));

    EXPECT_TRUE(s.Rinomina(QStringLiteral("in/uno.evl"), QStringLiteral("in/_uno.evl")));
    ASSERT_TRUE(s.Scarica(QStringLiteral("in/_uno.evl"), a.locale.file(QStringLiteral("uno.evl_"))));
    EXPECT_EQ(a.locale.leggi(QStringLiteral("uno.evl_")), QByteArray("riga\r\n"));
    EXPECT_TRUE(s.Elimina(QStringLiteral("in/_uno.evl")));
    EXPECT_FALSE(QFile::exists(a.host.file(QStringLiteral("in/_uno.evl"))));

    // 3145735 bytes: the odd 7 leaves a short last piece for a transfer that works in power-of-two
    // blocks.
    const QByteArray grande(3 * 1024 * 1024 + 7, 'g');
    const QString file = a.locale.scrivi(QStringLiteral("grande.bin"), grande);
    ASSERT_TRUE(s.Carica(file, QStringLiteral("/in/grande.bin")));
    EXPECT_EQ(a.host.leggi(QStringLiteral("in/grande.bin")), grande);

    // a failed command drops libcurl's control connection; the next operation logs in again
    EXPECT_FALSE(s.Elimina(QStringLiteral("in/manca.evl")));
    // Stato tells of the login, not of the control connection, so a failed command leaves it at 1.
    EXPECT_EQ(s.Stato(), 1);
    EXPECT_TRUE(s.Elimina(QStringLiteral("in/due.evl")));
    // A missing folder counts as an empty listing, not as an error.
    EXPECT_TRUE(s.Elenca(QStringLiteral("non/esiste")));
    EXPECT_TRUE(s.Elenca(QStringLiteral("non/esiste")).nomi.isEmpty());

    EXPECT_TRUE(traccia.contains(QStringLiteral("> PASS ****")));
    EXPECT_FALSE(traccia.join(u'\n').contains(QStringLiteral("segreta")));
    s.Logout();
    EXPECT_EQ(s.Stato(), 0);
    // After Logout the session must not reconnect by itself, as it did after the failed command
    // above.
    EXPECT_FALSE(s.Elenca(QStringLiteral("in")));
}

TEST(SessioneFtp, AccessiRifiutati)
{
    Ambiente a;
    SessioneFtp s;
    s.setTimeout(5000);
    struct Caso { QString host; QString utente; QString password; };
    // One session tries all the cases in turn, so a refusal must also leave it fit for the next
    // attempt. They cover a wrong password, a user name in the wrong case, a command hidden in the
    // password, port 1, and a user or a path slipped into the host.
    const Caso casi[] = {
        {a.peer.Host(), QStringLiteral("utente"), QStringLiteral("sbagliata")},
        {a.peer.Host(), QStringLiteral("UTENTE"), QStringLiteral("segreta")},
        {a.peer.Host(), QStringLiteral("utente"), QStringLiteral("segreta\r\nDELE x")},
        {QStringLiteral("127.0.0.1:1"), QStringLiteral("utente"), QStringLiteral("segreta")},
        {QStringLiteral("u@127.0.0.1:") + QString::number(a.peer.Porta()), QStringLiteral("utente"), QStringLiteral("segreta")},
        {QStringLiteral("127.0.0.1:") + QString::number(a.peer.Porta()) + QStringLiteral("/x"), QStringLiteral("utente"),
         QStringLiteral("segreta")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.host.toStdString() + " " + c.utente.toStdString());
        const EsitoFtp esito = s.Login(c.host, c.utente, c.password);
        EXPECT_FALSE(esito);
        EXPECT_FALSE(esito.descrizione.isEmpty());
        EXPECT_EQ(s.Stato(), 0);
    }
}

TEST(SessioneFtp, NomiConCaratteriDiControlloNonDiventanoComandi)
{
    Ambiente a;
    a.host.scrivi(QStringLiteral("a.txt"), "a");
    SessioneFtp s;
    s.setTimeout(5000);
    ASSERT_TRUE(s.Login(a.peer.Host(), QStringLiteral("utente"), QStringLiteral("segreta")));
    // Sent as it stands, this name would reach the server as RNTO b.txt followed by DELE a.txt.
    // The file still being there at the end rules out both the rename and the deletion.
    EXPECT_FALSE(s.Rinomina(QStringLiteral("a.txt"), QStringLiteral("b.txt\r\nDELE a.txt")));
    EXPECT_FALSE(s.Elimina(QStringLiteral("x\nDELE a.txt")));
    EXPECT_TRUE(QFile::exists(a.host.file(QStringLiteral("a.txt"))));
}

TEST(ClientFtp, LeOperazioniGiranoSulThreadDiLavoro)
{
    Ambiente a;
    a.host.scrivi(QStringLiteral("a.txt"), "contenuto");
    ClientFtp c;
    c.setTimeout(5000);
    ASSERT_TRUE(c.Login(a.peer.Host(), QStringLiteral("utente"), QStringLiteral("segreta")));
    EXPECT_EQ(c.Stato(), 1);
    ASSERT_TRUE(c.Scarica(QStringLiteral("a.txt"), a.locale.file(QStringLiteral("a.txt"))));
    EXPECT_EQ(a.locale.leggi(QStringLiteral("a.txt")), QByteArray("contenuto"));
    c.Abort();
    EXPECT_EQ(c.Stato(), 0);
}

// One listing with the facts: pyftpdlib answers MLSD; our server has only LIST, which the session falls back to.
TEST(SessioneFtp, ElencoConDimensioniEDate)
{
    CartellaTemporanea host;
    host.scrivi(QStringLiteral("a.prt"), QByteArray(123456, 'a'));
    host.scrivi(QStringLiteral("b c.prt"), "b");
    QDir(host.path()).mkdir(QStringLiteral("sotto"));
    const QDateTime data = QFileInfo(host.file(QStringLiteral("a.prt"))).lastModified();

    PeerPyftpdlib peer(host.path(), QStringLiteral("utente"), QStringLiteral("segreta"));
    ServerFtp nostro;
    nostro.setCredenziali(QStringLiteral("utente"), QStringLiteral("segreta"));
    nostro.setRitardoLogin(0);
    // Port 0 lets the system pick a free one, which PortaInAscolto then gives.
    ASSERT_TRUE(nostro.Avvia(host.path(), 0, QStringLiteral("127.0.0.1"), 60000, nullptr));
    for (const QString& indirizzo : {peer.Host(), QStringLiteral("127.0.0.1:%1").arg(nostro.PortaInAscolto())}) {
        SCOPED_TRACE(indirizzo.toStdString());
        ClientFtp c;
        c.setTimeout(5000);
        ASSERT_TRUE(c.Login(indirizzo, QStringLiteral("utente"), QStringLiteral("segreta")));
        // The second round shows that a listing, fallback included, leaves the connection usable.
        for (int volta = 0; volta < 2; ++volta) {
            EsitoFtp elenco = c.ElencaDettagli(QString());
            ASSERT_TRUE(elenco) << elenco.descrizione.toStdString();
            std::sort(elenco.voci.begin(), elenco.voci.end(), [](const VoceFtp& x, const VoceFtp& y) { return x.nome < y.nome; });
            // The folder sotto is left out, so two of the three entries remain.
            ASSERT_EQ(elenco.voci.size(), 2u);
            EXPECT_EQ(elenco.voci[0].nome, QStringLiteral("a.prt"));
            EXPECT_EQ(elenco.voci[0].dimensione, 123456);
            // A listing may give times only to the minute: 10:15:42 read as 10:15:00 is 42 seconds
            // off.
            EXPECT_LE(qAbs(elenco.voci[0].data.secsTo(data)), 60);
            EXPECT_EQ(elenco.voci[1].nome, QStringLiteral("b c.prt"));
        }
    }
}
