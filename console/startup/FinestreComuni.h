#pragma once

#include "common/VbDate.h"

#include <QString>
#include <QVariant>
#include <functional>

class QAbstractItemView;
class QObject;
class QWidget;

// The console's shared window routines.

// Runs a routine of a window; an unexpected error ends it and is logged with the window's and routine's names.
void Protetto(const QObject& finestra, const char* routine, const std::function<void()>& corpo);

// The status band's message.
void AggiornaBarra(const QString& strMessaggio);
// The service monitor's FTP line, written only while the monitor shows (tMonitor checked).
void TestoMonitorFTP(const QString& testo);

// The engine paused, with the FTP client, as the operator's pause tool shows it (marked, "In pausa", the log
// line); nothing when it was paused already; false when the engine would not pause.
bool PausaServer();

// Pause the engine (and the FTP client), then open a viewer window for the document with that id (a document
// already shown in a document window has that window brought forward). An id the engine does not know is
// refused with a message: no window opens.
void ApriDocumento(const QString& strIdDocumento);
void ApriRapportoTrasmissioneFaxModem(const QString& strIdDocumento);
void ApriRapportoTrasmissioneEmail(const QString& strIdDocumento);

bool DocumentiAperti();
bool RapportiTrasmissioniFaxAperti();
bool RapportiTrasmissioniEmailAperti();

void ChiudiDocumentiAperti();
void ChiudiRapportiTrasmissioniFaxAperti();
void ChiudiRapportiTrasmissioniEmailAperti();

// The number of selected rows of a list.
qint32 NumeroElementiListaSelezionati(const QAbstractItemView* lstvw);

// True when the value is not a date, or is the empty date (30/12/1899 00:00).
bool IsNullDate(const QVariant& Expression);
VbDate NullDate();
