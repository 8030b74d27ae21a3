#pragma once

#include "engine/queues/PostaNotifica.h"

// Notices through the mail layer: the greeting is an SMTP session without message, each notice a session of
// its own, the text as plain UTF-8.
class PostaSmtp final : public PostaNotifica {
public:
    QString MotivoNonDisponibile() const override { return {}; }
    QString Versione() const override;
    EsitoPosta Saluta(const QString& server, const QString& dominio, const QString& fileCa) override;
    EsitoPosta Invia(const MessaggioNotifica& messaggio) override;
};
