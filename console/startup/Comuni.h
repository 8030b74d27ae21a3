#pragma once

#include "console/startup/Settaggi.h"

#include <QObject>
#include <QPointer>
#include <QString>

class ObjVelmora;
class ObjLogs;
class objFTPServer;
class ObjFTPClientServer;
class CJet351;

// The console's shared state. The component objects belong to the main window, which fills these references
// at its initialisation and clears them at its termination; outside that time they are empty.
extern ObjVelmora* mobjVelmora;
extern ObjLogs* mobjLog;
extern objFTPServer* mobjFTPServer;
extern CJet351* mobjDb97;
extern ObjFTPClientServer* mobjFTPClientServer;
extern QPointer<QObject> mobjNovendo;     // the web update, only while one runs
extern bool blnModoSviluppo;
extern QString strPercorsoTempSviluppo;
extern qint16 blnChiudiWindows;           // 0 nothing, 1 WinExitDefault, 2 forced restart, when the console ends
extern Settaggi udtSettaggi;

// The folder of the program's data (the program folder of the settings' defaults).
QString CartellaProgramma();
// The development folder in development mode, else the program folder.
QString CartellaConsole();

// Development mode's working folder: the setting "PercorsoTempSviluppo", written as "D:\TMPFAX" when empty.
QString LeggiPercorsoTempSviluppo();

// Fills udtSettaggi from the settings area; a bad stored value is reported and its field takes its default.
void CaricaSettaggi();
// Makes the folders of the folder settings that still hold their default (the arrival, summary, FTP root and
// PDF folders below the program folder), so that a fresh installation starts with working defaults.
void CreaCartellePredefinite();
// Writes udtSettaggi to the settings area and "Velmora.ini"; false when that failed (the failure went to the
// common error handling).
bool SalvaSettaggi();

// The machine-wide flag that asks for the configuration wizard: "0" when it cannot be read.
QString GetConfigurationWizardFromRegistry();
// Not written when the key can be neither opened nor created.
void SetConfigurationWizardFromRegistry(const QString& strValue);
