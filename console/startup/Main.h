#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// What Main asks of the world; empty members take the real thing. Tests put their own answers here.
struct AvvioMain {
    QStringList argomenti;                    // the command line after the program's name
    std::function<bool()> ctrlPremuto;        // the Ctrl key is held down now
    std::function<QString()> wizard;          // runs the configuration wizard; its Tag
    std::function<bool()> aggiornamento;      // EseguiAggiornamento
    std::function<bool()> sviluppo = {};      // development mode; empty: as the build says
};

// The console's start. True when the main window is up (the process then lives in its event loop); false
// when the start ended (the reason was shown or logged).
bool Main(const AvvioMain& avvio);

// The command line's switches: the whole line upper-cased, each switch on when its text occurs in it.
struct Interruttori {
    bool blnTray = false;
    bool blnNoPrevInstance = false;
    bool blnCheckColor = false;
};
Interruttori LeggiInterruttori(const QStringList& argomenti);
