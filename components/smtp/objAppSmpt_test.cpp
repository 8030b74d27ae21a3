/*
 * Checks the scaling of progress by itself, then sends real messages to a SinkSmtp server and
 * records the signals that come back. Both sending tests fill the message through Prepara and wait
 * on a QSignalSpy, since the result arrives through the event loop.
 */
#include "components/smtp/objAppSmpt.h"
#include "platform/mail/testsupport/SinkSmtp.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void Prepara(objAppSmpt& smtp, const QString& server)
{
    smtp.objSMTP->Pulisci();
    MessaggioEmail& m = smtp.objSMTP->Messaggio();
    m.server = server;
    m.indirizzoMittente = QStringLiteral("ufficio@velmora.localhost");
    // Large enough for the progress maximum to pass 32767, so the cancel test sees the scaled
    // maximum.
    m.corpo = QString(200000, u'x');
    smtp.objSMTP->AggiungiDestinatario(QStringLiteral("Mario"), QStringLiteral("mario@example.it"), 1);
}

} // namespace

TEST(objAppSmpt, ProgressoScalatoSuSediciBit)
{
    struct Caso { qint64 valore, massimo; qint16 v, m; };
    // 1 of 65534 scales to 0.5 and 3 to 1.5; they become 0 and 2, halves going to even.
    const Caso casi[] = {{75000, 150000, 16384, 32767}, {100, 200, 100, 200}, {32767, 32767, 32767, 32767},
                         {150000, 150000, 32767, 32767}, {0, 40000, 0, 32767}, {1, 65534, 0, 32767}, {3, 65534, 2, 32767}};
    for (const Caso& c : casi) {
        qint16 v = -1, m = -1;
        objAppSmpt::ScalaProgresso(c.valore, c.massimo, v, m);
        EXPECT_EQ(v, c.v) << c.valore << "/" << c.massimo;
        EXPECT_EQ(m, c.m) << c.valore << "/" << c.massimo;
    }
}

TEST(objAppSmpt, EventiInOrdineEUnSoloInvioPerDueRichieste)
{
    SinkSmtp sink;
    objAppSmpt smtp;
    QStringList eventi;
    // Connected after construction, so the ready state set by the constructor is not recorded.
    QObject::connect(&smtp, &objAppSmpt::SmptChangeStatus, [&](enmSmptStatus s) { eventi << (s == SmtpBusy ? "busy" : "ready"); });
    QObject::connect(&smtp, &objAppSmpt::SmptConnectLog, [&](const QString&, qint32) {
        // A run of log lines counts as one entry. last() needs a non-empty list, which the earlier
        // "busy" provides.
        if (eventi.last() != "log")
            eventi << "log";
    });
    QObject::connect(&smtp, &objAppSmpt::SmptEmailSended, [&](qint32 codice) { eventi << QStringLiteral("sended %1").arg(codice); });
    Prepara(smtp, sink.Server());
    smtp.setIdEmail(QStringLiteral("E1"));
    smtp.SendAsincronous();
    EXPECT_EQ(eventi, QStringList{"busy"});
    EXPECT_EQ(smtp.Status(), SmtpBusy);
    smtp.SendAsincronous();
    QSignalSpy fine(&smtp, &objAppSmpt::SmptEmailSended);
    ASSERT_TRUE(fine.wait(15000));
    // Longer than the 500 ms start delay, so a second send would have shown up in the list.
    QTest::qWait(700);
    EXPECT_EQ(eventi, (QStringList{"busy", "busy", "log", "sended 0", "ready"}));
    EXPECT_EQ(smtp.ErrorCode(), 0);
    EXPECT_EQ(smtp.Status(), SmtpReady);
    EXPECT_EQ(sink.Attendi(1).size(), 1);
}

TEST(objAppSmpt, AnnulloDalProgressoDa20)
{
    SinkSmtp sink({"--stall", "DATA"});
    objAppSmpt smtp;
    qint16 ultimoMax = 0;
    QObject::connect(&smtp, &objAppSmpt::SmptProgress, [&](qint16 valore, qint16 massimo, bool& annulla) {
        ultimoMax = massimo;
        // Cancels at the first progress above zero, while the server stalls on DATA.
        annulla = valore > 0;
    });
    Prepara(smtp, sink.Server());
    QSignalSpy fine(&smtp, &objAppSmpt::SmptEmailSended);
    smtp.SendAsincronous();
    ASSERT_TRUE(fine.wait(15000));
    EXPECT_EQ(fine.at(0).at(0).toInt(), 20);
    EXPECT_EQ(ultimoMax, 32767);
    EXPECT_TRUE(sink.Messaggi().isEmpty());
}
