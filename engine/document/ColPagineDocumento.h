#pragma once

#include "engine/document/CContainer.h"

#include <QString>
#include <memory>
#include <vector>

class ObjDocumento;
class ObjPaginaDocumento;

// The pages of one document in page order, and the owner of the document's page folder and its fax cover page.
// The cutting of the image body into page text files is the page formats' (engine/formats/TaglioPagine).
class ColPagineDocumento {
public:
    using Pagine = std::vector<std::shared_ptr<ObjPaginaDocumento>>;

    ColPagineDocumento() = default;

    void RemoveAllPagine();
    void setContainer_ObjDocumento(ObjDocumento* documento);
    ObjDocumento* Container_ObjDocumento() const;
    // Zero-based: index 0 is page 1; nullptr when there is no such page.
    ObjPaginaDocumento* ItemPagina(qint32 KeyNumeroPagina) const;
    qint32 CountPagine() const { return static_cast<qint32>(m_pagine.size()); }
    Pagine::const_iterator begin() const { return m_pagine.begin(); }
    Pagine::const_iterator end() const { return m_pagine.end(); }
    // Rebuilds the pages from the image body; refused while the engine is busy.
    void CreaPagine();

private:
    friend class ProvaPagine;
    friend class ObjDocumento;
    friend class ColListaDocumenti;
    friend class ObjPaginaDocumento;
    friend class TaglioPagine;

    // One-based: true when the list holds at least that many pages.
    bool ExistsPagina(qint32 KeyNumeroPagina) const;
    void AddPagina(const std::shared_ptr<ObjPaginaDocumento>& pagina);
    // Writes the cover page files into the page folder and answers "Pag_001.rtf", or "" without a cover.
    QString CreaPaginaFrontespizio();

    std::shared_ptr<CContainer> m_container;
    Pagine m_pagine;
};
