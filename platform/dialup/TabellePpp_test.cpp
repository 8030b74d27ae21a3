/*
 * Pins down the lookups that turn pppd's output into states and error texts: log lines become
 * connection states, exit statuses become numeric codes, and codes become messages. Each test
 * walks a table of inputs and expected results, and the trace names the row that failed.
 */
#include "platform/dialup/TabellePpp.h"

#include <gtest/gtest.h>

TEST(TabellePpp, LeRigheDiPppdSegnanoIPassiDellaChiamata)
{
    struct Caso {
        const char* riga;
        qint32 stato;
    };
    // A row expecting 0 is a line that marks no step. "Connect time 0.1 minutes." is there because
    // it begins like the "Connect: ppp0" line yet must not count as one, and the PAP row with
    // leading spaces must still match.
    const Caso casi[] = {
        {"Serial connection established.", StatoPpp::DeviceConnected},
        {"Connect: ppp0 <--> /dev/ttyS0", StatoPpp::AllDevicesConnected},
        {"  PAP authentication succeeded", StatoPpp::Authenticated},
        {"CHAP authentication succeeded", StatoPpp::Authenticated},
        {"PAP authentication failed", 0},
        {"Using interface ppp0", 0},
        {"local  IP address 192.0.2.1", 0},
        {"Script /etc/ppp/ip-up started (pid 7)", 0},
        {"Connect time 0.1 minutes.", 0},
        {"", 0},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.riga);
        EXPECT_EQ(StatoDaRigaLog(QString::fromLatin1(caso.riga)), caso.stato);
    }
}

TEST(TabellePpp, LUscitaDiPppdDiventaUnCodiceConIlSuoTesto)
{
    struct Caso {
        int uscita;
        qint32 codice;
        const char* testo;
    };
    // The code is 700 plus the exit status, so 19 gives 719. Status 20 still gives 720, but that
    // code has no message of its own and gets the fallback text.
    const Caso casi[] = {
        {0, 700, "PPP Link Terminated By The Peer"},
        {2, 702, "PPP Options Error: Entry Missing Or Not Valid"},
        {4, 704, "The Kernel Does Not Support PPP"},
        {5, 705, "PPP Daemon Terminated By A Signal"},
        {8, 708, "The Connect Script Failed"},
        {19, 719, "Authentication To The Peer Failed"},
        {20, 720, "Call To RasGetErrorString Failed. Error Retrieving The Error String!!!"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.uscita);
        EXPECT_EQ(CodiceDaUscita(caso.uscita), caso.codice);
        EXPECT_EQ(TestoErrore(caso.codice), QString::fromLatin1(caso.testo));
    }
}

TEST(TabellePpp, ICodiciSotto600TengonoITestiDelComponente)
{
    EXPECT_EQ(TestoErrore(6), QStringLiteral("Invalid RAS Handle. Connection Lost"));
    EXPECT_EQ(TestoErrore(120), QStringLiteral("Function Is Not Supported On This Version of Windows."));
    EXPECT_EQ(TestoErrore(0), QStringLiteral("Unexpected Error"));
    // 599 and 600 sit on either side of the boundary between the two fallback texts.
    EXPECT_EQ(TestoErrore(599), QStringLiteral("Unexpected Error"));
    EXPECT_EQ(TestoErrore(600), QStringLiteral("Call To RasGetErrorString Failed. Error Retrieving The Error String!!!"));
}
