#pragma once

#include "console/enginelink/Notificatore.h"

// The message boxes shown on the screen.
class NotificatoreFinestre : public Notificatore {
public:
    void Messaggio(const QString& testo, Stile stile, const QString& titolo) override;
};
