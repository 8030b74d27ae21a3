#pragma once

#include "engine/document/CContainer.h"
#include "engine/document/EnumerazioniPagina.h"

#include <QString>
#include <QStringList>
#include <memory>

class MotoreDocumenti;
class ObjDocumento;
class ObjFormatoPagina;

// The choices of a page image (ObjPaginaDocumento::CreaImmaginePagina): the Auto values let the document type
// choose.
struct OpzioniImmaginePagina {
    enmImageFormat ImageFormat = vlifAutoImageFormat;
    enmBitsPixel BitsPixel = vlbpAutoBit;
    enmPalette Palette = vlplAutoPalette;
    enmDither Dither = vldhAutoDither;
    bool AdattaFaxPerFileFMF = false;
    bool RuotaFaxOrizzontale = true;
    bool CreareFileImmagine = true;
    bool PulisciMemoriaVideo = true;
    bool TracciaImmagine = true;
    // Where the page's command array is built for the drawing and left for the caller (emptied first); left
    // empty when it was not built whole. None: a list of the drawing's own.
    QStringList* Comandi = nullptr;
};

// One page of a document: its number, text file, format, image file and copy instructions. Its image and its
// printing are drawn by the page formats (engine/formats: ImmaginePagina, StampaPagine), reached through the
// engine once the busy checks here have passed.
class ObjPaginaDocumento {
public:
    ObjPaginaDocumento() = default;

    qint16 NumeroCopie() const { return m_numeroCopie; }
    // Draws the page image on the format's background with the document type's rules, on a job of its own
    // on the named printer (empty: the printer of the document's print data). Error 482 without a printer name.
    void StampaPagina(const QString& Stampante_DeviceName = QString());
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
    // Draws the page into LeadMain of frmNeed and (by default) writes it as "Pag_NNN" beside the text file.
    // -1 arguments let the document type choose. True when the image was produced.
    bool CreaImmaginePagina(enmImageFormat ImageFormat = vlifAutoImageFormat, enmBitsPixel BitsPixel = vlbpAutoBit,
                            enmPalette Palette = vlplAutoPalette, enmDither Dither = vldhAutoDither,
                            bool AdattaFaxPerFileFMF = false, bool RuotaFaxOrizzontale = true,
                            bool CreareFileImmagine = true, bool PulisciMemoriaVideo = true,
                            bool TracciaImmagine = true);
    bool CreaImmaginePagina(const OpzioniImmaginePagina& opzioni);

private:
    friend class ProvaPagine;
    friend class ColPagineDocumento;
    friend class ObjDocumento;
    friend class ColListaDocumenti;
    friend class ProvaStampaPagine;   // tests
    friend class LavoroStampa;
    friend class TaglioPagine;
    friend class ImmaginePagina;
    friend class DisegnoPagina;
    friend std::shared_ptr<MotoreDocumenti> MotoreDi(const ObjPaginaDocumento& pagina);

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

    // The extension of the format (empty for a code without one); sets FormatoImmagine when it has one.
    QString EstensioneImmagine(enmImageFormat ImageFormat);
    QString NumeroTreCifre() const;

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
