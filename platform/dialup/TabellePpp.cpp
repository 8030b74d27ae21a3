/*
 * Translates what pppd says and how it exits into the layer's numbers and texts. Log lines are
 * matched by their beginnings against a short table. Exit statuses are shifted by 700 on the way
 * in, and TestoErrore shifts them back to index the list of texts, so that list must stay in
 * exit-status order.
 */
#include "platform/dialup/TabellePpp.h"

#include <QStringView>
#include <array>

namespace {

struct Passo {
    const char* inizio;  // the line starts with this
    qint32 stato;
};

// pppd's own messages, in the order of a dial.
constexpr std::array passi{
    Passo{"Serial connection established", StatoPpp::DeviceConnected},
    Passo{"Connect: ", StatoPpp::AllDevicesConnected},
    Passo{"PAP authentication succeeded", StatoPpp::Authenticated},
    Passo{"CHAP authentication succeeded", StatoPpp::Authenticated},
    Passo{"EAP authentication succeeded", StatoPpp::Authenticated},
};

// pppd's exit statuses.
constexpr std::array testiUscita{
    "PPP Link Terminated By The Peer",
    "PPP Daemon Fatal Error",
    "PPP Options Error: Entry Missing Or Not Valid",
    "PPP Daemon Not Setuid-Root",
    "The Kernel Does Not Support PPP",
    "PPP Daemon Terminated By A Signal",
    "The Serial Port Could Not Be Locked",
    "The Serial Port Could Not Be Opened",
    "The Connect Script Failed",
    "The Pty Command Could Not Be Run",
    "PPP Negotiation Failed",
    "The Peer Failed To Authenticate Itself",
    "Link Terminated: Idle",
    "Link Terminated: Connect Time Limit Reached",
    "Callback Negotiated: Incoming Call Expected",
    "The Peer Is Not Responding To Echo Requests",
    "Link Terminated By The Modem Hanging Up",
    "PPP Negotiation Failed: Serial Loopback Detected",
    "The Init Script Failed",
    "Authentication To The Peer Failed",
};

} // namespace

qint32 StatoDaRigaLog(const QString& riga)
{
    const QStringView testo = QStringView(riga).trimmed();
    for (const Passo& passo : passi) {
        // The prefixes include their punctuation: "Connect: ppp0 <--> /dev/ttyS0" gives 4, while
        // "Connect script failed" gives 0.
        if (testo.startsWith(QLatin1String(passo.inizio)))
            return passo.stato;
    }
    return 0;
}

qint32 CodiceDaUscita(int stato)
{
    return ErrorePpp::BaseUscita + stato;
}

QString TestoErrore(qint32 codice)
{
    // Below 600 just two codes have a text of their own.
    if (codice < 600) {
        if (codice == ErrorePpp::NonSupportato)
            return QStringLiteral("Function Is Not Supported On This Version of Windows.");
        if (codice == ErrorePpp::CollegamentoPerso)
            return QStringLiteral("Invalid RAS Handle. Connection Lost");
        return QStringLiteral("Unexpected Error");
    }
    const qint32 uscita = codice - ErrorePpp::BaseUscita;
    // Codes 700 to 719 have a text: 719 gives index 19, the last one. 650 gives -50 and 720 gives
    // 20, so both fall through; the test for negatives must come before the cast to size_t.
    if (uscita >= 0 && uscita < static_cast<qint32>(testiUscita.size()))
        return QString::fromLatin1(testiUscita[static_cast<size_t>(uscita)]);
    return QStringLiteral("Call To RasGetErrorString Failed. Error Retrieving The Error String!!!");
}
