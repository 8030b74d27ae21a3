#include "components/email/EmailServerNonDisponibile.h"

#include "common/VelmoraError.h"

#include <QFileInfo>

namespace {

const QString sorgente = QStringLiteral("ObjEmailServer");

} // namespace

void EmailServerNonDisponibile::InizializzaServer(const QString& PercorsoDiLavoroApplizazione)
{
    if (m_inizializzato)
        GeneraErrore(440, sorgente, QStringLiteral("Server già inizializzato"));
    if (PercorsoDiLavoroApplizazione.isEmpty() || !QFileInfo(PercorsoDiLavoroApplizazione).isDir())
        GeneraErrore(76, sorgente, QStringLiteral("Impossibile trovare il percorso"));
    m_inizializzato = true;
}

void EmailServerNonDisponibile::TerminaServer()
{
    m_inizializzato = false;
}

QString EmailServerNonDisponibile::MotivoNonDisponibile() const
{
    return QStringLiteral("Componente server email non disponibile");
}
