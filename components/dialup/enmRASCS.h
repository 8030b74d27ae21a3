/*
 * Numbers the steps of a dial, from opening the port to the end of the connection. ObjRas reports
 * these values as plain qint32 codes, so a changed number changes what its listeners receive.
 */
#pragma once

#include <QString>
#include <QtGlobal>

// The connection states of the dial-up component.
enum enmRASCS : qint32 {
    RASCS_OpenPort = 0,
    RASCS_PortOpened = 1,
    RASCS_ConnectDevice = 2,
    RASCS_DeviceConnected = 3,
    RASCS_AllDevicesConnected = 4,
    RASCS_Authenticate = 5,
    RASCS_AuthNotify = 6,
    RASCS_AuthRetry = 7,
    RASCS_AuthCallback = 8,
    RASCS_AuthChangePassword = 9,
    RASCS_AuthProject = 10,
    RASCS_AuthLinkSpeed = 11,
    RASCS_AuthAck = 12,
    RASCS_ReAuthenticate = 13,
    RASCS_Authenticated = 14,
    RASCS_PrepareForCallback = 15,
    RASCS_WaitForModemReset = 16,
    RASCS_WaitForCallback = 17,
    RASCS_Projected = 18,
    RASCS_StartAuthentication = 19,
    RASCS_CallbackComplete = 20,
    RASCS_LogonNetwork = 21,
    // A second run starts here at 0x1000, leaving a gap after 21.
    RASCS_Interactive = 4096,
    RASCS_RetryAuthentication = 4097,
    RASCS_CallbackSetByCaller = 4098,
    RASCS_PasswordExpired = 4099,
    // The third run, from 0x2000, holds the two outcomes; Disconnected also makes ObjRas stop
    // polling.
    RASCS_Connected = 8192,
    RASCS_Disconnected = 8193,
};

// The state's text, "Unknown State" for a value outside the enumeration.
QString DescrizioneStatoRas(qint32 stato);
