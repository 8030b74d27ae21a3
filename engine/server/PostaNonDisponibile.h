#pragma once

#include "engine/server/PostaNotifica.h"

// The notice transport while the mail layer is not in this build: it sends nothing and says so.
class PostaNonDisponibile final : public PostaNotifica {
public:
    QString MotivoNonDisponibile() const override;
    QString Versione() const override { return {}; }
    EsitoPosta Saluta(const QString& server, const QString& dominio) override;
    EsitoPosta Invia(const MessaggioNotifica& messaggio) override;
};
