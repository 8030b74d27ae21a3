#pragma once

#include "console/enginelink/AggiornamentoDifferito.h"
#include "console/enginelink/BlocchiGestore.h"
#include "console/enginelink/StatoCollegamento.h"
#include "console/enginelink/testsupport/FacciaDiProva.h"
#include "console/enginelink/testsupport/LogConsoleDiProva.h"
#include "console/startup/Settaggi.h"
#include "engine/server/cycle/testsupport/MotoreDiProva.h"

// The handlers' surroundings: an engine with documents filed into it, the main window's face, the console
// log and the settings, with the monitor on or off.
struct ProvaGestori {
    MotoreDiProva motore;
    FacciaDiProva faccia;
    LogConsoleDiProva console;
    Settaggi settaggi;
    StatoCollegamento stato;
    AggiornamentoDifferito aggiornamento{faccia};
    BlocchiGestore blocchi{faccia, console.log, aggiornamento};

    explicit ProvaGestori(bool monitor = true) { faccia.spuntati[QStringLiteral("tMonitor")] = monitor; }

    // The writes into the monitor window, in order.
    QStringList Monitor() const
    {
        QStringList righe;
        for (const QString& s : faccia.scritture)
            if (s.startsWith(QStringLiteral("lbl")) || s.startsWith(QStringLiteral("prgbar")))
                righe << s;
        return righe;
    }
};
