/*
 * Supplies the transport returned by PostaNotifica::Crea, which answers greetings and messages
 * alike with code -1 and one fixed text, ignoring its arguments and contacting no server.
 */
#include "engine/server/PostaNonDisponibile.h"

namespace {

EsitoPosta NonDisponibile()
{
    return {-1, QStringLiteral("Livello posta non disponibile")};
}

} // namespace

std::unique_ptr<PostaNotifica> PostaNotifica::Crea()
{
    return std::make_unique<PostaNonDisponibile>();
}

QString PostaNonDisponibile::MotivoNonDisponibile() const
{
    return NonDisponibile().Testo;
}

EsitoPosta PostaNonDisponibile::Saluta(const QString&, const QString&)
{
    return NonDisponibile();
}

EsitoPosta PostaNonDisponibile::Invia(const MessaggioNotifica&)
{
    return NonDisponibile();
}
