#pragma once

#include "console/enginelink/Notificatore.h"

#include <QStringList>

// Message boxes answered at once, their titles and texts kept in order.
class NotificatoreDiProva : public Notificatore {
public:
    void Messaggio(const QString& testo, Stile stile, const QString& titolo) override
    {
        messaggi << titolo + QStringLiteral(" | ") + testo;
        stili << stile;
    }
    QStringList messaggi;
    QList<Stile> stili;
};
