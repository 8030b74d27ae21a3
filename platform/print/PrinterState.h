#pragma once

#include <QString>
#include <QStringList>

// A printer's state as the print server reports it.
struct PrinterState {
    enum Stato { Pronta = 3, InStampa = 4, Ferma = 5 };   // IPP printer-state

    QString Nome;
    QString Modello;              // printer-make-and-model
    int Stato = Pronta;
    QStringList Motivi;           // printer-state-reasons, "none" when there is nothing to say
    bool AccettaLavori = true;
    int LavoriInCoda = 0;
    QString Info;                 // printer-info, the queue's description
    QString Posizione;            // printer-location
    QString Uri;                  // device-uri, without the credentials (the server leaves them out)
    bool Condivisa = false;       // printer-is-shared
};
