#include "engine/queues/ColEmailInUscita.h"

#include "engine/document/ObjDocumento.h"
#include "engine/server/ObjVelmora.h"

bool ColEmailInUscita::AddDocumento(const std::shared_ptr<ObjDocumento>& OggettoDocumento)
{
    m_col.Aggiungi(OggettoDocumento);
    // No e-mail component yet: the hand-over is refused, and said so.
    const QString errore = QStringLiteral("Servizio email non disponibile");
    OggettoDocumento->setErroreDocumento(errore);
    if (ObjVelmora* engine = Container_ObjVelmora())
        engine->EventoLog(QStringLiteral("AddDocumento> %1. Documento '%2'").arg(errore, OggettoDocumento->IdDocumento()),
                          lgmErrore);
    return false;
}
