#pragma once

#include "engine/document/CContainer.h"
#include "engine/document/EnumerazioniPagina.h"

#include <QString>
#include <memory>

class ObjDocumento;
class ObjFormatoPagina;

// One page of a document: its number, text file, format, image file and copy instructions. Drawing and printing
// come with the page image and page printing routines.
class ObjPaginaDocumento {
public:
    ObjPaginaDocumento() = default;

    qint16 NumeroCopie() const { return m_numeroCopie; }
    QString FileImmagine() const;
    QString FileTesto() const;
    QString PercorsoFileImmagine() const { return m_percorsoFileImmagine; }
    QString PercorsoFileTesto() const { return m_percorsoFileTesto; }
    QString NomeFileImmagine() const { return m_nomeFileImmagine; }
    enmBitsPixel ColoriPrevisti() const { return m_coloriPrevisti; }
    bool Copertina() const { return m_copertina; }
    qint16 CopiaDiInizioStampa() const { return m_copiaDiInizioStampa; }
    enmTipoFascicolazione TipoFascicolazione() const { return m_tipoFascicolazione; }
    QString NomeFileTesto() const { return m_nomeFileTesto; }
    enmImageFormat FormatoImmagine() const { return m_formatoImmagine; }
    ObjDocumento* Container_ObjDocumento() const;
    qint32 NumeroPagina() const { return m_numeroPagina; }
    ObjFormatoPagina* FormatoPagina() const { return m_formatoPagina.get(); }

private:
    friend class ProvaPagine;
    friend class ColPagineDocumento;
    friend class ObjDocumento;
    friend class ColListaDocumenti;

    void setContainer_ObjDocumento(ObjDocumento* documento);
    void setNumeroPagina(qint32 valore);   // error 6 outside 16 bits
    void setNomeFileImmagine(const QString& valore) { m_nomeFileImmagine = valore; }
    void setPercorsoFileImmagine(const QString& valore) { m_percorsoFileImmagine = valore; }
    void setNomeFileTesto(const QString& valore) { m_nomeFileTesto = valore; }
    void setPercorsoFileTesto(const QString& valore) { m_percorsoFileTesto = valore; }
    void setFormatoImmagine(enmImageFormat valore) { m_formatoImmagine = valore; }
    void setFormatoPagina(std::shared_ptr<ObjFormatoPagina> valore) { m_formatoPagina = std::move(valore); }
    void setCopertina(bool valore) { m_copertina = valore; }
    void setColoriPrevisti(enmBitsPixel valore);
    void setNumeroCopie(qint16 valore) { m_numeroCopie = valore; }
    void setCopiaDiInizioStampa(qint16 valore) { m_copiaDiInizioStampa = valore; }
    void setTipoFascicolazione(qint32 valore);
    qint16 NumeroCopieStampate() const { return m_numeroCopieStampate; }
    void setNumeroCopieStampate(qint16 valore) { m_numeroCopieStampate = valore; }

    std::shared_ptr<CContainer> m_container;
    qint16 m_numeroPagina = 0;
    QString m_nomeFileImmagine;
    QString m_percorsoFileImmagine;
    QString m_nomeFileTesto;
    QString m_percorsoFileTesto;
    enmImageFormat m_formatoImmagine = static_cast<enmImageFormat>(0);
    std::shared_ptr<ObjFormatoPagina> m_formatoPagina;
    bool m_copertina = false;
    enmBitsPixel m_coloriPrevisti = vlbpBit1;
    qint16 m_numeroCopie = 0;
    qint16 m_copiaDiInizioStampa = -1;
    enmTipoFascicolazione m_tipoFascicolazione = vltfAutomatico;
    qint16 m_numeroCopieStampate = 0;
};
