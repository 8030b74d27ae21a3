/*
 * Finds the text for a state code by going through a constant table that pairs each state with its
 * text. A code that is not in the table gets a fixed answer instead of an error.
 */
#include "components/dialup/enmRASCS.h"

#include <array>

namespace {

struct Voce {
    qint32 stato;
    const char* testo;
};

// The array takes its size from the entries. A state added to the enumeration needs a line here
// too, or it reads as "Unknown State".
constexpr std::array testi{
    Voce{RASCS_OpenPort, "Attempting To Open Port..."},
    Voce{RASCS_PortOpened, "Port Successfully Opened"},
    Voce{RASCS_ConnectDevice, "Attempting to Connect Device..."},
    Voce{RASCS_DeviceConnected, "Device Opened"},
    Voce{RASCS_AllDevicesConnected, "All Devices Connected"},
    Voce{RASCS_Authenticate, "Authenticating..."},
    Voce{RASCS_AuthNotify, "Athentication Notification"},
    Voce{RASCS_AuthRetry, "Retrying Authentication..."},
    Voce{RASCS_AuthCallback, "Authentication Callback"},
    Voce{RASCS_AuthChangePassword, "Change Password"},
    Voce{RASCS_AuthProject, "Authenticating Project.."},
    Voce{RASCS_AuthLinkSpeed, "Authenticating Link Speed.."},
    Voce{RASCS_AuthAck, "Athentication Acknowlegement"},
    Voce{RASCS_ReAuthenticate, "ReAuthentication..."},
    Voce{RASCS_Authenticated, "Authenticated"},
    Voce{RASCS_PrepareForCallback, "Prepare For Callback"},
    Voce{RASCS_WaitForModemReset, "Waiting For Modem Rest..."},
    Voce{RASCS_WaitForCallback, "Waiting For Callback..."},
    Voce{RASCS_Projected, "Network Completely Configured"},
    Voce{RASCS_StartAuthentication, "Attempting to Open Port"},
    Voce{RASCS_CallbackComplete, "Callback Completed"},
    Voce{RASCS_LogonNetwork, "Logging On To Network"},
    Voce{RASCS_Interactive, "Interactive"},
    Voce{RASCS_RetryAuthentication, "Retry Authentication"},
    Voce{RASCS_CallbackSetByCaller, "CallBack Set By Caller"},
    Voce{RASCS_PasswordExpired, "Password Expired"},
    Voce{RASCS_Connected, "Connected"},
    Voce{RASCS_Disconnected, "Disconnected"},
};

} // namespace

QString DescrizioneStatoRas(qint32 stato)
{
    // The codes cannot serve as an index, since they jump from 21 to 4096 and from 4099 to 8192;
    // 8193 is found by comparison at the last entry.
    for (const Voce& voce : testi) {
        if (voce.stato == stato)
            return QString::fromLatin1(voce.testo);
    }
    return QStringLiteral("Unknown State");
}
