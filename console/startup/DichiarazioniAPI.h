#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// The console's window and process helpers.

// False greys the window's close button and refuses the close requests of the window system (the close box,
// Alt+F4), as a greyed Close item of its system menu does; the window's own code still closes it. True gives
// both back. 0 when done or nothing was to do, -1 when there is no window.
qint16 EnableCloseButton(QWidget* hWnd, bool Enable);

// The window above all others (or no longer), shown without taking the focus; position and size stay.
void FinestraInPrimoPiano(QWidget* objectForm, bool blnPrimoPiano);

// Waits for a child process of the console to end and gives its exit code: with WaitDead without handling
// events, else handling them between polls. 0 when the wait fails (the failure is reported).
qint32 AttendiApplicazione(qint64 idProg, bool WaitDead);

// The local computer's name as the system reports it.
QString GetLocalComputerName();
