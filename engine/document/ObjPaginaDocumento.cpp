#include "engine/document/ObjPaginaDocumento.h"

#include "common/VelmoraError.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/ObjDocumento.h"
#include "engine/formats/ObjFormatoPagina.h"

#include <limits>

QString ObjPaginaDocumento::FileImmagine() const
{
    if (m_nomeFileImmagine.isEmpty())
        return QString();
    return m_percorsoFileImmagine + QLatin1Char('/') + m_nomeFileImmagine;
}

QString ObjPaginaDocumento::FileTesto() const
{
    return m_percorsoFileTesto + QLatin1Char('/') + m_nomeFileTesto;
}

ObjDocumento* ObjPaginaDocumento::Container_ObjDocumento() const
{
    return CContainer::Proprietario<ObjDocumento>(m_container);
}

void ObjPaginaDocumento::setContainer_ObjDocumento(ObjDocumento* documento)
{
    m_container = documento ? documento->GetContainerSubObject() : nullptr;
}

void ObjPaginaDocumento::setNumeroPagina(qint32 valore)
{
    if (valore < std::numeric_limits<qint16>::min() || valore > std::numeric_limits<qint16>::max())
        GeneraErrore(6, NomeMotore(), QStringLiteral("Overflow"));
    m_numeroPagina = static_cast<qint16>(valore);
}

void ObjPaginaDocumento::setColoriPrevisti(enmBitsPixel valore)
{
    if (valore >= vlbpBit1)
        m_coloriPrevisti = valore;
}

void ObjPaginaDocumento::setTipoFascicolazione(qint32 valore)
{
    m_tipoFascicolazione = valore >= vltfAutomatico && valore <= vltfNonFascicolateInPosizione
        ? static_cast<enmTipoFascicolazione>(valore)
        : vltfNonFascicolateInPosizione;
}
