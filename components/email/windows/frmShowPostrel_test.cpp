/*
 * Checks the monitor against a real server working in a temporary folder. The first test opens it
 * on a queue of mixed states and follows it through a removal, a close and the server's end. The
 * second lets the server work before the monitor exists, then compares lines and animation.
 * ProvaEmailServer reaches the server operations the tests drive directly.
 */
#include "components/email/windows/frmShowPostrel.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "components/email/ObjEmailServer.h"
#include "components/email/testsupport/ProvaEmailServer.h"

#include <QListWidget>
#include <QPointer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class MonitorEmail : public ::testing::Test {
protected:
    void SetUp() override { server.InizializzaServer(cartella.path()); }
    colListaEmail& lista() { return server.ListaEmail(); }
    static std::shared_ptr<ObjEmail> Email(const QString& id)
    {
        auto e = std::make_shared<ObjEmail>();
        e->setIdEmail(id);
        e->setMailServer(QStringLiteral("127.0.0.1:2525"));
        e->setFrom(QStringLiteral("Ufficio"));
        e->setFromAddr(QStringLiteral("ufficio@velmora.localhost"));
        e->setSendToAddr(QStringLiteral("mario@example.it"));
        return e;
    }
    static QStringList Righe(const frmShowPostrel& monitor)
    {
        QStringList righe;
        for (int i = 0; i < monitor.lstMonitor()->count(); ++i)
            righe << monitor.lstMonitor()->item(i)->text();
        return righe;
    }

    // Declared before the server, so destroyed after it: the folder outlives the server that uses
    // it.
    CartellaTemporanea cartella;
    ObjEmailServer server;
};

} // namespace

TEST_F(MonitorEmail, MonitorSegueLaCodaEContaPerStato)
{
    for (const char* id : {"M1", "M2", "M3"})
        ASSERT_TRUE(lista().AddEmail(Email(QString::fromLatin1(id))));
    // Turns the three queued e-mails into refused ones with error 20. M4 comes later and stays in
    // the queue; without M2 the rows are M1, M3 and M4, that is 1 queued and 2 refused.
    server.AnnullaInvioEmail();
    ASSERT_TRUE(lista().AddEmail(Email(QStringLiteral("M4"))));
    lista().RemoveEmail(QStringLiteral("M2"));
    frmShowPostrel* monitor = server.Monitor();
    QTreeWidget* righe = monitor->lstvwCoda();
    // An assertion, not an expectation: with fewer rows topLevelItem(2) would be null and the
    // lines below would crash.
    ASSERT_EQ(righe->topLevelItemCount(), 3);
    EXPECT_EQ(righe->topLevelItem(0)->text(0), QStringLiteral("M1"));
    EXPECT_EQ(righe->topLevelItem(0)->text(1), QStringLiteral("5 - Respinto"));
    EXPECT_EQ(righe->topLevelItem(0)->text(5), QStringLiteral("20 - Cancelled as a result of calling the Cancel() method"));
    EXPECT_EQ(righe->topLevelItem(2)->text(1), QStringLiteral("0 - In coda"));
    EXPECT_EQ(monitor->TestoPannello(QStringLiteral("InLista")), QStringLiteral("3 In lista"));
    EXPECT_EQ(monitor->TestoPannello(QStringLiteral("InCoda")), QStringLiteral("1 In coda"));
    EXPECT_EQ(monitor->TestoPannello(QStringLiteral("Respinte")), QStringLiteral("2 Respinte"));
    EXPECT_EQ(monitor->TestoPannello(QStringLiteral("InTrasmissione")), QStringLiteral("0 in trasmissione"));
    monitor->close();   // the close box only hides it
    // The same pointer proves that closing did not destroy the window and that no second one was
    // built.
    EXPECT_EQ(server.Monitor(), monitor);
    // a queue change after the monitor opened
    lista().RemoveEmail(QStringLiteral("M1"));
    EXPECT_EQ(righe->topLevelItemCount(), 2);
    EXPECT_EQ(monitor->TestoPannello(QStringLiteral("InLista")), QStringLiteral("2 In lista"));
    // the server's end takes its monitor with it
    const QPointer<frmShowPostrel> chiuso = monitor;
    // The QPointer turns null when its object is destroyed, which a raw pointer could not tell.
    server.TerminaServer();
    EXPECT_TRUE(chiuso.isNull());
    EXPECT_EQ(server.Monitor(), nullptr);
}

// What the server did before any monitor existed shows in the one opened afterwards, which then follows it.
TEST_F(MonitorEmail, IlMonitorApertoDopoMostraLeRigheELAnimazioneDelServer)
{
    // Added before the send starts, this line must be missing below: InviaListaEmail begins a new
    // cycle with an empty list.
    ProvaEmailServer::AggiungiRigaMonitor(server, QStringLiteral("ciclo precedente"));
    server.ProprietaConnessione().setConnessioneLAN(true);
    server.InviaListaEmail();
    ProvaEmailServer::AggiungiRigaMonitor(server, QStringLiteral("uno"));
    QPointer<frmShowPostrel> monitor = server.Monitor();
    EXPECT_EQ(Righe(*monitor), QStringList {QStringLiteral("uno")});
    EXPECT_TRUE(monitor->Animata());
    ProvaEmailServer::AggiungiRigaMonitor(server, QStringLiteral("due"));
    // The outer parentheses are needed: the macro would otherwise split its arguments at the comma
    // inside the braces.
    EXPECT_EQ(Righe(*monitor), (QStringList {QStringLiteral("uno"), QStringLiteral("due")}));
    EXPECT_EQ(server.RigheMonitor(), Righe(*monitor));
    ProvaEmailServer::SospendiServer(server, true);
    EXPECT_FALSE(monitor->Animata());
}
