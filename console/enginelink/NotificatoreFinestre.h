#pragma once

#include "console/enginelink/Notificatore.h"

// The message boxes, put to the operator as every question of the console is.
class NotificatoreFinestre : public Notificatore {
public:
    void Messaggio(const QString& testo, Stile stile, const QString& titolo) override;
};
