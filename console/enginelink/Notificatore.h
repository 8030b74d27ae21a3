#pragma once

#include <QString>

// The console's message boxes, in one place so that tests can stand in for the operator.
class Notificatore {
public:
    // The box styles the console uses (the icon and buttons of a message box).
    enum Stile { Critico = 16, Esclamativo = 48, Informativo = 64 };

    virtual ~Notificatore() = default;
    // A modal box with the OK button; returns when the operator closed it.
    virtual void Messaggio(const QString& testo, Stile stile, const QString& titolo) = 0;
};
