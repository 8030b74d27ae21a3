#pragma once

#include "common/LogTipiEventi.h"
#include "engine/document/EnumVelmora.h"
#include "engine/document/EnumerazioniDocumento.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class CComandiCaratteri;
class ColFormatiPagine;
class ColPagineDocumento;
class ColPercorsiImmagini;
class ObjDocumento;
class ObjLogs;
class ObjPaginaDocumento;
class ObjVelmora;
struct OpzioniImmaginePagina;

// What the document model, and every part of the engine that works on documents, needs of the engine: its
// log, working folder and busy flags (OccupatoGuard, ServerLibero), the events of documents, pages and formats,
// the channel list a document is filed in, the few settings documents read, and the page work that the page
// formats do. The engine object answers it (engine/server); its children hold it from the start to the stop
// (std::weak_ptr: a child that outlives the stop finds no engine).
class MotoreDocumenti {
public:
    virtual ~MotoreDocumenti() = default;

    // The engine object, for the link properties that clients read (Container_ObjVelmora).
    virtual ObjVelmora* Container_ObjVelmora() const = 0;

    // The engine log and the working folder; the folder of the formats database and the image lists (until
    // set, the working folder).
    virtual ObjLogs* LogMotore() const = 0;
    virtual void EventoLog(const QString& testo, LogTipiEventi tipo) const = 0;
    virtual QString PercorsoApplicazione() const = 0;
    virtual QString CartellaFormati() const = 0;

    // Engine state and busy flags.
    virtual bool ServerInizializzato() const = 0;
    virtual bool ServerOccupato() const = 0;
    virtual void setServerOccupato(bool valore) = 0;
    virtual bool ServerOccupatoInterno() const = 0;
    virtual void setServerOccupatoInterno(bool valore) = 0;
    virtual bool RichiestoShutdown() const = 0;
    virtual bool ModoAsincrono() const = 0;
    // ObjDocumentStatoServer with the flags as they are now.
    virtual void GeneraObjVelmoraStatoServer() = 0;
    // ErroreVelmora set and ObjVelmoraError raised (not for 0); GeneraObjVelmoraError only raises.
    virtual void setErroreVelmora(enmObjVelmoraError valore) = 0;
    virtual void GeneraObjVelmoraError(enmObjVelmoraError CodiceErrore) = 0;

    // Events of documents, pages and formats.
    virtual void GeneraObjDocumentoError(enmObjDocumentoError CodiceErrore, ObjDocumento* objectDocumento) = 0;
    virtual void GeneraObjDocumentoAccodato(ObjDocumento* objectDocumento) = 0;
    virtual void GeneraObjDocumentoCaricato(ObjDocumento* objectDocumento) = 0;
    virtual void GeneraObjDocumentoEliminazione(ObjDocumento* objectDocumento, bool& AnnullaElimina) = 0;
    virtual void GeneraObjDocumentoEliminato(const QString& IdDocumento) = 0;
    virtual void GeneraObjDocumentoNuovoStato(ObjDocumento* objectDocumento,
                                              enmStatoDocumento VecchioStatoDocumento) = 0;
    virtual void GeneraObjDocumentoAvanzamentoStampa(qint32 PaginaCorrente, ObjDocumento* objectDocumento,
                                                     bool& AnnullaStampa) = 0;
    virtual void GeneraObjPaginaDocumentoError(enmObjPaginaDocumentoError CodiceErrore) = 0;
    virtual void GeneraObjFormatoDocumentoError(enmObjFormatoPaginaError CodiceErrore) = 0;
    virtual void GeneraObjVelmoraInizializzazione(const QString& Messaggio, quint8 PercentualeAvanzamento) = 0;

    // The channel list of the document's type. Filing is false only when the list has no queue for the
    // document's state; a move is false when nothing moved; types without a channel list do nothing.
    virtual bool AggiungiAlCanale(const std::shared_ptr<ObjDocumento>& documento) = 0;
    virtual bool SpostaNelCanale(const std::shared_ptr<ObjDocumento>& documento, enmStatoDocumento coda) = 0;
    virtual void RimuoviDalCanale(const std::shared_ptr<ObjDocumento>& documento) = 0;

    // Settings that documents read: the fax settings' own country and area codes (false without fax settings;
    // 440 before the start, as ProprietaFax), the e-mail PDF folder ("" without e-mail settings).
    virtual bool IndicativiFax(QString& paese, QString& localita) const = 0;
    virtual QString PercorsoFilePdf() const = 0;

    // A printer just used is read again at the status poller's next tick when the print settings ask for
    // printer checks (440 before the start, as ProprietaStampa).
    virtual void VerificaStampanteUsata(const QString& nomeStampante) = 0;

    // The page formats, the character commands and the image folders (440 before the start, as the engine's
    // own accessors).
    virtual ColFormatiPagine* FormatiPagine() const = 0;
    virtual CComandiCaratteri* ComandiCaratteri() const = 0;
    virtual ColPercorsiImmagini* PercorsiImmagini() const = 0;

    // The page work of the page formats (engine/formats), once the busy checks of the document model passed:
    // cutting a document's image body into its pages (their number), drawing a page's image, printing a page
    // on a job of its own on the named printer.
    virtual qint32 TagliaPagine(ColPagineDocumento& pagine, ObjDocumento& documento) = 0;
    virtual bool CreaImmaginePagina(ObjPaginaDocumento& pagina, const OpzioniImmaginePagina& opzioni) = 0;
    virtual void StampaPagina(ObjPaginaDocumento& pagina, ObjDocumento& documento, const QString& nomeStampante) = 0;
};

// The engine behind a document or a page, for the engine's own parts; nullptr when it is not linked or after
// the stop.
std::shared_ptr<MotoreDocumenti> MotoreDi(const ObjDocumento& documento);
std::shared_ptr<MotoreDocumenti> MotoreDi(const ObjPaginaDocumento& pagina);
