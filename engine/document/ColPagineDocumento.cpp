#include "engine/document/ColPagineDocumento.h"

#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/server/ObjVelmora.h"

#include <QFileInfo>

void ColPagineDocumento::setContainer_ObjDocumento(ObjDocumento* documento)
{
    m_container = documento ? documento->GetContainerSubObject() : nullptr;
}

ObjDocumento* ColPagineDocumento::Container_ObjDocumento() const
{
    return CContainer::Proprietario<ObjDocumento>(m_container);
}

ObjPaginaDocumento* ColPagineDocumento::ItemPagina(qint32 KeyNumeroPagina) const
{
    if (KeyNumeroPagina < 0 || KeyNumeroPagina >= CountPagine())
        return nullptr;
    return m_pagine[static_cast<size_t>(KeyNumeroPagina)].get();
}

bool ColPagineDocumento::ExistsPagina(qint32 KeyNumeroPagina) const
{
    return KeyNumeroPagina >= 1 && KeyNumeroPagina <= CountPagine();
}

void ColPagineDocumento::AddPagina(const std::shared_ptr<ObjPaginaDocumento>& pagina)
{
    ObjDocumento* documento = Container_ObjDocumento();
    ObjVelmora* engine = documento ? documento->Container_ObjVelmora() : nullptr;
    if (engine)
        engine->EventoLog(QStringLiteral("AddPagina> Entra"), lgmInformazione);
    if (ExistsPagina(pagina->NumeroPagina())) {
        if (engine)
            engine->EventoLog(QStringLiteral("AddPagina> Il numero della pagina è già stato inserito nell'insieme: %1; "
                                             "IDDocumento = %2")
                                  .arg(pagina->NumeroPagina())
                                  .arg(documento->IdDocumento()),
                              lgmErrore);
        GeneraErrore(457, NomeMotore(), QStringLiteral("Il numero della pagina è già stato inserito nell'insieme"));
    }
    pagina->setContainer_ObjDocumento(documento);
    m_pagine.push_back(pagina);
    if (engine)
        engine->EventoLog(QStringLiteral("AddPagina> Esce"), lgmInformazione);
}

void ColPagineDocumento::RemoveAllPagine()
{
    const ObjDocumento* documento = Container_ObjDocumento();
    const QString cartella = documento ? documento->PercorsoFileIfp() : QString();
    if (!cartella.isEmpty() && QFileInfo(cartella).isDir())
        Percorsi::RimuoviCartella(cartella);
    while (!m_pagine.empty())
        m_pagine.erase(m_pagine.begin());
}
