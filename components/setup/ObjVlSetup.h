#pragma once

#include <QString>

class Installazione;

// The set-up component: its version, and the installation window of optional content from the archive
// "Immagini Documenti.zip". Every object works on the library's one window.
class ObjVlSetup {
public:
    QString Versione() const;

    // Shows the installation window modally for the program folder (76 "Impossibile trovare il percorso"
    // when it does not exist, the window not shown) and returns when it has closed.
    void ShowSetup(QString PercorsoApplicazione, QString NomeApplicazione);

    // The values of the library's one window, kept from one ShowSetup to the next.
    static Installazione& frmSetupDati();
};
