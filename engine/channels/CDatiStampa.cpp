/*
 * Passes the printing of one document to a job object. Both print methods find the owner and its
 * print engine, report an error and return false when either is missing, and otherwise run the job
 * with this object as its print data.
 */
#include "engine/channels/CDatiStampa.h"

#include "common/ErrorReport.h"
#include "engine/channels/LavoroStampa.h"
#include "engine/channels/LavoroStampaDiretta.h"
#include "engine/channels/MotoreStampa.h"
#include "engine/document/ObjDocumento.h"

ObjDocumento* CDatiStampa::Container_ObjDocumento() const
{
    return CContainer::Proprietario<ObjDocumento>(m_container);
}

void CDatiStampa::setContainer_ObjDocumento(ObjDocumento* documento)
{
    // A null document detaches the object, and both print methods then fail with the reported
    // error.
    m_container = documento ? documento->GetContainerSubObject() : nullptr;
}

bool CDatiStampa::StampaDocumento(const QString& Stampante_DeviceName)
{
    ObjDocumento* documento = Container_ObjDocumento();
    // The local shared_ptr keeps the engine alive while the job works through a reference to it.
    const std::shared_ptr<MotoreStampa> motore = documento ? MotoreStampaDi(*documento) : nullptr;
    if (!motore) {
        ErrorReport::Segnala(QStringLiteral("CDatiStampa"), QStringLiteral("StampaDocumento"),
                             QStringLiteral("Documento non collegato al server"));
        return false;
    }
    return LavoroStampa(*motore, *documento, *this).StampaDocumento(Stampante_DeviceName);
}

bool CDatiStampa::StampaDocumentoDiretto(const QString& Stampante_DeviceName)
{
    ObjDocumento* documento = Container_ObjDocumento();
    const std::shared_ptr<MotoreStampa> motore = documento ? MotoreStampaDi(*documento) : nullptr;
    if (!motore) {
        ErrorReport::Segnala(QStringLiteral("CDatiStampa"), QStringLiteral("StampaDocumentoDiretto"),
                             QStringLiteral("Documento non collegato al server"));
        return false;
    }
    return LavoroStampaDiretta(*motore, *documento, *this).StampaDocumentoDiretto(Stampante_DeviceName);
}
