/*
 * Keeps the start and stop rules of an e-mail server that cannot send. InizializzaServer creates
 * the dial-up object and lends it to the connection settings; TerminaServer takes it back, after
 * which a new start is possible.
 */
#include "components/email/EmailServerNonDisponibile.h"

#include "common/VelmoraError.h"
#include "components/dialup/ObjRas.h"

#include <QFileInfo>

namespace {

const QString sorgente = QStringLiteral("ObjEmailServer");

} // namespace

EmailServerNonDisponibile::EmailServerNonDisponibile() = default;

EmailServerNonDisponibile::~EmailServerNonDisponibile()
{
    TerminaServer();
}

void EmailServerNonDisponibile::InizializzaServer(const QString& PercorsoDiLavoroApplizazione)
{
    if (m_inizializzato)
        GeneraErrore(440, sorgente, QStringLiteral("Server già inizializzato"));
    if (PercorsoDiLavoroApplizazione.isEmpty() || !QFileInfo(PercorsoDiLavoroApplizazione).isDir())
        GeneraErrore(76, sorgente, QStringLiteral("Impossibile trovare il percorso"));
    m_objRas = std::make_unique<ObjRas>();
    m_proprietaConnessione.setObjRas(m_objRas.get());
    // Set last, so a start refused above leaves the server stopped and can be tried again.
    m_inizializzato = true;
}

void EmailServerNonDisponibile::TerminaServer()
{
    // The settings hold a borrowed pointer, so it is cleared before the object is destroyed.
    m_proprietaConnessione.setObjRas(nullptr);
    m_objRas.reset();
    m_inizializzato = false;
}

QString EmailServerNonDisponibile::VersioneRas() const
{
    return m_objRas ? m_objRas->Versione() : QString();
}

QString EmailServerNonDisponibile::MotivoNonDisponibile() const
{
    return QStringLiteral("Componente server email non disponibile");
}
