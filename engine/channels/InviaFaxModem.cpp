#include "engine/channels/CDatiFaxModem.h"
#include "engine/document/ObjDocumento.h"
#include "engine/server/ObjVelmora.h"

bool CDatiFaxModem::InviaFaxModem(const QString&)
{
    // This build has no fax line yet: the send is refused and said so.
    if (const ObjVelmora* engine = Container_ObjVelmora())
        engine->EventoLog(QStringLiteral("InviaFaxModem> Invio tramite fax modem non disponibile"), lgmErrore);
    return false;
}
