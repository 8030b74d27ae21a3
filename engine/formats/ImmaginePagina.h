#pragma once

class ControlloImmagine;
class MotoreDocumenti;
class ObjPaginaDocumento;
struct OpzioniImmaginePagina;

// The image of one page: drawn into LeadMain of frmNeed on its format's background by its document type's
// rules and (by choice) written as "Pag_NNN" beside the page's text file; the fax cover page from its rich
// text. The page's CreaImmaginePagina hands it over once the engine's busy checks have passed.
class ImmaginePagina {
public:
    ImmaginePagina(MotoreDocumenti& motore, ObjPaginaDocumento& pagina);

    // True when the image was produced; a failure is reported and answers false.
    bool Crea(const OpzioniImmaginePagina& opzioni);

private:
    bool Disegna(ControlloImmagine& lead, OpzioniImmaginePagina opzioni);
    void Frontespizio(const OpzioniImmaginePagina& opzioni);
    // Saves LeadMain as a bitmap, fits it to the fax sheet and deletes the bitmap.
    void AdattaPaginaFax(ControlloImmagine& lead, int bitsPerPixel) const;
    void Pausa() const;

    MotoreDocumenti& m_motore;
    ObjPaginaDocumento& m_pagina;
    bool m_comandiInteri = false;   // the command array was built whole
};
