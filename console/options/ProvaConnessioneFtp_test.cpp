/*
 * Runs the connection test against local FTP servers and follows the result into the tree. One
 * server offers two "*.prt" files and a text file, the other only a text file. The same lista is
 * filled, sorted by header clicks, refilled and at last emptied, so the steps depend on their
 * order. Wrong passwords and a closed port then have to fail in both Prova and Connetti.
 */
#include "console/options/ProvaConnessioneFtp.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "platform/ftp/testsupport/PeerPyftpdlib.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTcpServer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

int PortaChiusa()
{
    // Without a port number listen() takes a free one from the system. Once the socket is closed
    // nothing listens there, so a log-in is refused at once instead of waiting for the timeout.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();   // closed again when s goes
}

} // namespace

// The test against a real server: the "*.prt" files (any case) with sizes of any length and their dates;
// the refusals all come back as "not connected".
TEST(ProvaConnessioneFtp, ControlloSuServerReale)
{
    CartellaTemporanea host;
    {
        // ten gigabytes, sparse: eleven digits
        QFile grande(host.file(QStringLiteral("grande.prt")));
        ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
        ASSERT_TRUE(grande.resize(10'000'000'000LL));
    }
    // The upper-case extension checks that the filter ignores case, and the six digits check the
    // padding to eight.
    host.scrivi(QStringLiteral("PICCOLO.PRT"), QByteArray(123456, 'p'));
    host.scrivi(QStringLiteral("altro.txt"), "t");
    // The expected date is read from the file itself, so the test depends on no fixed time.
    const QDateTime data = QFileInfo(host.file(QStringLiteral("PICCOLO.PRT"))).lastModified();
    CartellaTemporanea vuota;
    vuota.scrivi(QStringLiteral("solo.txt"), "t");
    PeerPyftpdlib peer(host.path(), QStringLiteral("utente"), QStringLiteral("segreta"));
    PeerPyftpdlib senzaPrt(vuota.path(), QStringLiteral("utente"), QStringLiteral("segreta"));
    ASSERT_NE(peer.Porta(), 0);

    const auto esito = ProvaConnessioneFtp::Prova(peer.Host(), QStringLiteral("utente"), QStringLiteral("segreta"), 5000);
    ASSERT_TRUE(esito.connesso);
    // The folder holds three files; altro.txt must have been left out.
    ASSERT_EQ(esito.file.size(), 2u);
    QTreeWidget lista;
    lista.setColumnCount(3);
    // It is a child of lista but lives on the stack, so it has to be declared after it: destroyed
    // first, it leaves the parent's children before the parent would delete them.
    ProvaConnessioneFtp::OrdinamentoElencoFile ordinamento(&lista);
    ProvaConnessioneFtp::RiempiElencoFile(&lista, esito.file, Qt::CaseSensitive);
    ASSERT_EQ(lista.topLevelItemCount(), 2);
    const QTreeWidgetItem* piccolo = lista.findItems(QStringLiteral("PICCOLO.PRT"), Qt::MatchExactly).value(0);
    const QTreeWidgetItem* grande = lista.findItems(QStringLiteral("grande.prt"), Qt::MatchExactly).value(0);
    // findItems(...).value(0) is null when the name is missing, so the test stops before using the
    // pointers. They are good only until the next fill, which deletes the items.
    ASSERT_TRUE(piccolo && grande);
    EXPECT_EQ(piccolo->text(1), QStringLiteral("  123456 bytes"));
    EXPECT_EQ(grande->text(1), QStringLiteral("10000000000 bytes"));   // no digit lost
    EXPECT_EQ(piccolo->text(2), data.toString(QStringLiteral("dd/MM/yyyy HH.mm")));
    // the size column sorts by the number ("  123456" before "10000000000" as text too, so reverse it)
    lista.header()->sectionClicked(1);
    EXPECT_EQ(lista.topLevelItem(0)->text(0), QStringLiteral("PICCOLO.PRT"));
    // The same column again turns the order to descending, with the ten gigabytes first.
    lista.header()->sectionClicked(1);
    EXPECT_EQ(lista.topLevelItem(0)->text(0), QStringLiteral("grande.prt"));
    // a new test keeps the list's sort; a list never clicked is in name order
    ProvaConnessioneFtp::RiempiElencoFile(&lista, esito.file, Qt::CaseSensitive);
    EXPECT_EQ(lista.topLevelItem(0)->text(0), QStringLiteral("grande.prt"));
    QTreeWidget inOrdine;
    inOrdine.setColumnCount(3);
    ProvaConnessioneFtp::RiempiElencoFile(&inOrdine, esito.file, Qt::CaseSensitive);
    // This list has no sort properties, so it is sorted by name ascending. The comparison is
    // case-sensitive and "P" comes before "g".
    EXPECT_EQ(inOrdine.topLevelItem(0)->text(0), QStringLiteral("PICCOLO.PRT"));

    // no "*.prt": connected, nothing to show
    const auto nessuno = ProvaConnessioneFtp::Prova(senzaPrt.Host(), QStringLiteral("utente"), QStringLiteral("segreta"), 5000);
    EXPECT_TRUE(nessuno.connesso);
    // An empty result still clears the two rows left by the earlier fill.
    ProvaConnessioneFtp::RiempiElencoFile(&lista, nessuno.file, Qt::CaseSensitive);
    EXPECT_EQ(lista.topLevelItemCount(), 0);

    struct Rifiuto {
        const char* nome;
        QString host;
        const char* password;
    };
    const Rifiuto rifiuti[] = {
        {"password errata", peer.Host(), "sbagliata"},
        {"porta chiusa", QStringLiteral("127.0.0.1:%1").arg(PortaChiusa()), "segreta"},
    };
    // Each refusal goes through both functions, and the trace names the case that failed.
    for (const Rifiuto& r : rifiuti) {
        SCOPED_TRACE(r.nome);
        const auto fallita = ProvaConnessioneFtp::Prova(r.host, QStringLiteral("utente"), QString::fromLatin1(r.password), 5000);
        EXPECT_FALSE(fallita.connesso);
        EXPECT_TRUE(fallita.file.empty());
        EXPECT_FALSE(ProvaConnessioneFtp::Connetti(r.host, QStringLiteral("utente"), QString::fromLatin1(r.password), 5000));
    }
    // Without this success a Connetti that always returned false would pass the loop above.
    EXPECT_TRUE(ProvaConnessioneFtp::Connetti(peer.Host(), QStringLiteral("utente"), QStringLiteral("segreta"), 5000));
}
