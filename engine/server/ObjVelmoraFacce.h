/*
 * Adapts the engine object to the MotoreCiclo interface, covering documents, queues, printing,
 * fax, e-mail and the work cycle. A call arrives through the interface and goes on to the one
 * engine held by reference: as a plain forward, as a Qt signal emitted on the engine, or as work
 * on one of its fields. The adapter keeps no state besides that reference, so a flag set through
 * one face is the engine's flag for the others too. Where a cancel or suspend flag is a bool
 * reference, the caller's own variable is passed along and carries the answer back.
 */
#pragma once

// The engine object's faces (engine-internal: only engine/server/ObjVelmora*.cpp include this header). One object
// answers every face for the engine object; the members that read the engine's fields are defined beside the
// face they serve: the document face in ObjVelmoraDocumenti.cpp, the queues face in ObjVelmoraCode.cpp, the road
// and cycle faces in ObjVelmoraStrade.cpp; the others only forward.

#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/MotoreCiclo.h"

// A forward declaration is enough here because the class appears only as a pointer return type; a
// source file that calls its methods must see the full definition.
class ColListaCanale;

// Being nested in ObjVelmora gives this class access to the engine's private members, which is how
// the field getters reach the smart pointers without public accessors. Deriving from MotoreCiclo
// lets the same object be passed wherever one of its base interfaces is expected, as TagliaPagine
// does with *this.
class ObjVelmora::Facce final : public MotoreCiclo {
public:
    // Only the reference is stored, so the engine must outlive this object. Nothing is read from
    // the engine here, which means its fields may still be empty at this point.
    explicit Facce(ObjVelmora& engine) : m_engine(engine) {}

    // ---- the document face (engine/document/MotoreDocumenti.h) ----
    ObjVelmora* Container_ObjVelmora() const override { return &m_engine; }

    // Const covers the adapter, not the engine: m_engine is a reference, so a const method may
    // still hand out a mutable ObjLogs pointer or write a log entry, as EventoLog does.
    ObjLogs* LogMotore() const override { return m_engine.objLog(); }
    void EventoLog(const QString& testo, LogTipiEventi tipo) const override { m_engine.EventoLog(testo, tipo); }
    QString PercorsoApplicazione() const override { return m_engine.PercorsoApplicazione(); }
    QString CartellaFormati() const override { return m_engine.CartellaFormati(); }

    bool ServerInizializzato() const override { return m_engine.ServerInizializzato(); }
    bool ServerOccupato() const override { return m_engine.ServerOccupato(); }
    // The write goes straight to the engine, and no copy is kept here that could go stale. This
    // flag, the internal one below and the one for the internal cycle have separate accessors;
    // setting one here does not touch the others, so code that raises a flag must lower that same
    // one.
    void setServerOccupato(bool valore) override { m_engine.setServerOccupato(valore); }
    bool ServerOccupatoInterno() const override { return m_engine.ServerOccupatoInterno(); }
    void setServerOccupatoInterno(bool valore) override { m_engine.setServerOccupatoInterno(valore); }
    bool RichiestoShutdown() const override { return m_engine.RichiestoShutdown(); }
    bool ModoAsincrono() const override { return m_engine.ModoAsincrono(); }
    void GeneraObjVelmoraStatoServer() override { m_engine.GeneraObjVelmoraStatoServer(); }
    void setErroreVelmora(enmObjVelmoraError valore) override { m_engine.setErroreVelmora(valore); }
    void GeneraObjVelmoraError(enmObjVelmoraError CodiceErrore) override
    {
        m_engine.GeneraObjVelmoraError(CodiceErrore);
    }

    void GeneraObjDocumentoError(enmObjDocumentoError CodiceErrore, ObjDocumento* objectDocumento) override
    {
        m_engine.GeneraObjDocumentoError(CodiceErrore, objectDocumento);
    }
    void GeneraObjDocumentoAccodato(ObjDocumento* objectDocumento) override
    {
        m_engine.GeneraObjDocumentoAccodato(objectDocumento);
    }
    void GeneraObjDocumentoCaricato(ObjDocumento* objectDocumento) override
    {
        m_engine.GeneraObjDocumentoCaricato(objectDocumento);
    }
    // AnnullaElimina is both input and output. This forward never assigns it, so the caller must
    // initialise it, normally to false, and read it after the call and before deleting. If it
    // comes back true, the deletion has been refused.
    void GeneraObjDocumentoEliminazione(ObjDocumento* objectDocumento, bool& AnnullaElimina) override
    {
        m_engine.GeneraObjDocumentoEliminazione(objectDocumento, AnnullaElimina);
    }
    // Takes the identifier instead of a pointer, so the notice can still be sent once the document
    // object is gone.
    void GeneraObjDocumentoEliminato(const QString& IdDocumento) override
    {
        m_engine.GeneraObjDocumentoEliminato(IdDocumento);
    }
    // Only the old state travels as an argument. A caller has to save it before changing the
    // document, because it can't be recovered from the object afterwards.
    void GeneraObjDocumentoNuovoStato(ObjDocumento* objectDocumento, enmStatoDocumento VecchioStatoDocumento) override
    {
        m_engine.GeneraObjDocumentoNuovoStato(objectDocumento, VecchioStatoDocumento);
    }
    // The flag works as in the deletion event: initialise it before the call and test it after
    // each progress report, or a request to stop the print goes unnoticed.
    void GeneraObjDocumentoAvanzamentoStampa(qint32 PaginaCorrente, ObjDocumento* objectDocumento,
                                             bool& AnnullaStampa) override
    {
        m_engine.GeneraObjDocumentoAvanzamentoStampa(PaginaCorrente, objectDocumento, AnnullaStampa);
    }
    void GeneraObjPaginaDocumentoError(enmObjPaginaDocumentoError CodiceErrore) override
    {
        m_engine.GeneraObjPaginaDocumentoError(CodiceErrore);
    }
    void GeneraObjFormatoDocumentoError(enmObjFormatoPaginaError CodiceErrore) override
    {
        m_engine.GeneraObjFormatoDocumentoError(CodiceErrore);
    }
    // The percentage is a quint8 and is passed on unclamped, so keeping it between 0 and 100 is up
    // to the caller.
    void GeneraObjVelmoraInizializzazione(const QString& Messaggio, quint8 PercentualeAvanzamento) override
    {
        m_engine.GeneraObjVelmoraInizializzazione(Messaggio, PercentualeAvanzamento);
    }

    // The three channel calls take the shared pointer by const reference, so passing it through
    // adds no owner; the caller's pointer keeps the document alive during the call. They are
    // defined in the source file because they need the full list classes.
    bool AggiungiAlCanale(const std::shared_ptr<ObjDocumento>& documento) override;
    bool SpostaNelCanale(const std::shared_ptr<ObjDocumento>& documento, enmStatoDocumento coda) override;
    void RimuoviDalCanale(const std::shared_ptr<ObjDocumento>& documento) override;

    bool IndicativiFax(QString& paese, QString& localita) const override;
    QString PercorsoFilePdf() const override;

    void VerificaStampanteUsata(const QString& nomeStampante) override;

    // This getter and the next two pass on whatever pointer the engine returns, without a check,
    // so a null result reaches the caller as null.
    ColFormatiPagine* FormatiPagine() const override { return m_engine.FormatiPagine(); }
    CComandiCaratteri* ComandiCaratteri() const override { return m_engine.ComandiCaratteri(); }
    ColPercorsiImmagini* PercorsiImmagini() const override { return m_engine.PercorsiImmagini(); }

    // Page cutting, page images and page printing are done by helper classes that receive this
    // object as their way back to the engine. Their headers are included by the source file alone,
    // which spares users of this header the dependency.
    qint32 TagliaPagine(ColPagineDocumento& pagine, ObjDocumento& documento) override;
    bool CreaImmaginePagina(ObjPaginaDocumento& pagina, const OpzioniImmaginePagina& opzioni) override;
    void StampaPagina(ObjPaginaDocumento& pagina, ObjDocumento& documento, const QString& nomeStampante) override;

    // ---- the queues face (engine/queues/MotoreCode.h) ----
    ColListaDocumenti* ListaDocumenti() const override;
    // The queue getters sit out of line and read the engine's fields directly, so they return the
    // current object at the moment of the call. Don't hold a result across a point where the
    // engine may replace or release that object.
    ColListaFax* ListaFax() const override;
    ColListaEmail* ListaEmail() const override;
    ColListaStampe* ListaStampe() const override;
    CProprietaFax* ProprietaFax() const override;
    CProprietaEmail* ProprietaEmail() const override;
    CProprietaStampa* ProprietaStampa() const override;
    CProprietaNotifica* ProprietaNotifica() const override;
    CProprietaRAS* ProprietaRAS() const override;
    ObjAppFaxModem* AppFaxModem() const override;
    ObjEmailServer* EmailServer() const override;
    ObjInfoStampanti* InfoStampanti() const override;
    void ImpostaStampantePdf() override { m_engine.ImpostaStampantePdf(); }
    void GeneraObjVelmoraRiepilogoFaxPubblicato(const QString& PercorsoFileRiepilogo,
                                                const QString& NomeFileRiepilogo) override
    {
        m_engine.GeneraObjVelmoraRiepilogoFaxPubblicato(PercorsoFileRiepilogo, NomeFileRiepilogo);
    }
    void GeneraObjDocumentoNotificato(ObjDocumento* objectDocumento) override
    {
        m_engine.GeneraObjDocumentoNotificato(objectDocumento);
    }
    // SospendiServizio is the caller's variable, handed on by reference. Read it after the call,
    // before going on with the selected document.
    void GeneraObjDocumentoSelezionato(ObjDocumento* objectDocumento, bool& SospendiServizio) override
    {
        m_engine.GeneraObjDocumentoSelezionato(objectDocumento, SospendiServizio);
    }
    void GeneraObjVelmoraImmaginiDocumentoCreate(ObjDocumento* objectDocumento) override
    {
        m_engine.GeneraObjVelmoraImmaginiDocumentoCreate(objectDocumento);
    }
    // Emits the engine's signal directly, where the neighbouring events go through an engine
    // method of the same name. Anything added to such an engine method would therefore not run for
    // this event.
    void GeneraObjVelmoraDocumentiPubblicati(enmTipoDocumento TipoDocumento) override
    {
        emit m_engine.ObjVelmoraDocumentiPubblicati(TipoDocumento);
    }

    // ---- the print face (engine/channels/MotoreStampa.h) ----
    RawPrintJob* PrintDirect() const override;
    // The start event of a print carries a cancel flag, while the matching end event,
    // GeneraObjVelmoraTerminaPrintServer, has none: by then only the outcome is reported.
    void GeneraObjVelmoraInizializzaPrintServer(ObjDocumento* objectDocumento, bool& AnnullaStampa) override
    {
        m_engine.GeneraObjVelmoraInizializzaPrintServer(objectDocumento, AnnullaStampa);
    }
    void GeneraObjDocumentoAperturaJobDiStampa() override { m_engine.GeneraObjDocumentoAperturaJobDiStampa(); }
    // The outcome is spread over three values, the error text, the error code and Stampato. They
    // are forwarded as given and not checked against each other, so the caller must keep them
    // consistent.
    void GeneraObjVelmoraTerminaPrintServer(ObjDocumento* objectDocumento, const QString& ErroreStampa,
                                            qint32 CodiceErroreStampa, bool Stampato) override
    {
        m_engine.GeneraObjVelmoraTerminaPrintServer(objectDocumento, ErroreStampa, CodiceErroreStampa, Stampato);
    }
    // PDF creation has its own start, progress and end events beside those for printing, so a
    // listener interested in both has to handle both sets.
    void GeneraObjVelmoraInizializzaPDFServer(ObjDocumento* objectDocumento, bool& AnnullaCreazionePDF) override
    {
        m_engine.GeneraObjVelmoraInizializzaPDFServer(objectDocumento, AnnullaCreazionePDF);
    }
    void GeneraObjDocumentoAvanzamentoStampaAcrobat(qint32 PaginaCorrente, ObjDocumento* objectDocumento,
                                                    bool& AnnullaStampa) override
    {
        m_engine.GeneraObjDocumentoAvanzamentoStampaAcrobat(PaginaCorrente, objectDocumento, AnnullaStampa);
    }
    void GeneraObjVelmoraTerminaPDFServer(ObjDocumento* objectDocumento, const QString& ErrorePDF,
                                          qint32 CodiceErrorePDF, bool FilePdfCreato) override
    {
        m_engine.GeneraObjVelmoraTerminaPDFServer(objectDocumento, ErrorePDF, CodiceErrorePDF, FilePdfCreato);
    }
    // Progress is given as two amounts, not a percentage: 300 of 1200 arrives as those two
    // numbers, and a receiver that wants 25% works it out itself, guarding against a total of 0.
    void GeneraObjDocumentoAvanzamentoStampaDiretta(qint32 KbStampati, qint32 KbTotali, ObjDocumento* objectDocumento,
                                                    bool& AnnullaStampa) override
    {
        m_engine.GeneraObjDocumentoAvanzamentoStampaDiretta(KbStampati, KbTotali, objectDocumento, AnnullaStampa);
    }
    void GeneraObjDocumentoStampaCedolino(ObjDocumento* objectDocumento) override
    {
        m_engine.GeneraObjDocumentoStampaCedolino(objectDocumento);
    }
    void GeneraObjDocumentoStampaCopiaCartacea(ObjDocumento* objectDocumento) override
    {
        m_engine.GeneraObjDocumentoStampaCopiaCartacea(objectDocumento);
    }

    // ---- the fax face (engine/channels/MotoreFax.h) ----
    StradaFax& Strada() override;
    // The result comes back through trovato and not as a return value; initialise it before the
    // call, since nothing is assigned here.
    void InizializzaAppFaxModem(bool& trovato) override { m_engine.InizializzaAppFaxModem(trovato); }
    // With a directly connected slot, emit returns after the slot has run, so AnnullaFaxModem
    // already holds the answer when the caller resumes. With no slot connected it keeps the
    // caller's value. If several slots write it, the last write wins.
    void GeneraObjVelmoraInizializzaFaxModem(qint32 FaxManJrStatoCorrente, const QString& DescrizioneStatoCorrente,
                                             bool& AnnullaFaxModem) override
    {
        emit m_engine.ObjVelmoraInizializzaFaxModem(FaxManJrStatoCorrente, DescrizioneStatoCorrente, AnnullaFaxModem);
    }
    // Unlike the fax start and end events, progress goes through an engine method instead of a
    // direct emit. The absolute page and the page within the document are separate arguments of
    // the same type, so keep their order: a swap would compile without a warning.
    void GeneraObjVelmoraAvanzamentoFaxModem(qint32 FaxManJrStatoCorrente, const QString& DescrizioneStatoCorrente,
                                             qint32 TotalePagine, qint32 PaginaCorrenteAssoluta,
                                             qint32 PaginaCorrenteDocumento, quint8 PercentualePaginaCorrenteDocumento,
                                             ObjDocumento* objectDocumentoCorrente, bool& AnnullaFaxModem) override
    {
        m_engine.GeneraObjVelmoraAvanzamentoFaxModem(FaxManJrStatoCorrente, DescrizioneStatoCorrente, TotalePagine,
                                                     PaginaCorrenteAssoluta, PaginaCorrenteDocumento,
                                                     PercentualePaginaCorrenteDocumento, objectDocumentoCorrente,
                                                     AnnullaFaxModem);
    }
    // FaxModemAnnullato is passed by value: it tells listeners that the session was cancelled and
    // can't be used to answer back.
    void GeneraObjVelmoraTerminaFaxModem(qint32 FaxManJrStatoCorrente, const QString& DescrizioneStatoCorrente,
                                         qint32 CodiceErrore, const QString& DescrizioneErrore,
                                         bool FaxModemAnnullato) override
    {
        emit m_engine.ObjVelmoraTerminaFaxModem(FaxManJrStatoCorrente, DescrizioneStatoCorrente, CodiceErrore,
                                                DescrizioneErrore, FaxModemAnnullato);
    }

    // ---- the e-mail face (engine/channels/MotoreEmail.h) ----
    void InizializzaAppEmailServer() override { m_engine.InizializzaAppEmailServer(); }
    // The cancel flag lets a listener end the wait for the PDF. Code that waits in a loop has to
    // test it after each call.
    void GeneraObjVelmoraInAttesaPDF(ObjDocumento* objectDocumento, bool& AnnullaCreazionePDF) override
    {
        emit m_engine.ObjVelmoraInAttesaPDF(objectDocumento, AnnullaCreazionePDF);
    }
    void GeneraObjDocumentoFilePdfCreato(ObjDocumento* objectDocumento) override
    {
        m_engine.GeneraObjDocumentoFilePdfCreato(objectDocumento);
    }
    void GeneraObjVelmoraInizializzaEmailServer(bool& AnnullaInvioEmail) override
    {
        emit m_engine.ObjVelmoraInizializzaEmailServer(AnnullaInvioEmail);
    }
    // The five leading counters share one type, so only their order tells them apart: list, queue,
    // in transmission, sent, rejected. The byte figures are qint16, which holds at most 32767.
    void GeneraObjVelmoraAvanzamentoEmail(qint32 EmailInLista, qint32 EmailInCoda, qint32 EmailInTrasmissione,
                                          qint32 EmailInviate, qint32 EmailRespinte,
                                          ObjDocumento* objectDocumentoInTrasmissione, qint16 ByteDaInviare,
                                          qint16 ByteInviati, bool& AnnullaInvioEmail) override
    {
        emit m_engine.ObjVelmoraAvanzamentoEmail(EmailInLista, EmailInCoda, EmailInTrasmissione, EmailInviate,
                                                 EmailRespinte, objectDocumentoInTrasmissione, ByteDaInviare,
                                                 ByteInviati, AnnullaInvioEmail);
    }
    // Closes the e-mail events with the error text, the connection code and its description; there
    // is no cancel flag, as nothing is left to stop.
    void GeneraObjVelmoraTerminaEmailServer(const QString& ErroreEmailServer, qint32 CodiceErroreConnessione,
                                            const QString& DescrizioneErroreConnessione) override
    {
        emit m_engine.ObjVelmoraTerminaEmailServer(ErroreEmailServer, CodiceErroreConnessione,
                                                   DescrizioneErroreConnessione);
    }
    // The connection state and the connection error travel as two separate pairs of code and text.
    // Keep each code next to its own text when changing the call.
    void GeneraObjVelmoraAvanzamentoRas(qint32 CodiceStatoConnessione, const QString& DescrizioneStatoConnessione,
                                        qint32 CodiceErroreConnessione, const QString& DescrizioneErroreConnessione,
                                        bool& AnnullaConnessione) override
    {
        emit m_engine.ObjVelmoraAvanzamentoRas(CodiceStatoConnessione, DescrizioneStatoConnessione,
                                               CodiceErroreConnessione, DescrizioneErroreConnessione,
                                               AnnullaConnessione);
    }

    // ---- the cycle face (engine/server/cycle/MotoreCiclo.h) ----
    void FermaTimer() override;
    // Has an inline body because it only forwards, while its counterpart FermaTimer is just
    // declared here and defined out of line.
    void AggiornaTimer() override { m_engine.AggiornaTimer(); }
    bool ServerInPausa() const override { return m_engine.ServerInPausa(); }
    bool ServerOccupatoPerCicloInterno() const override { return m_engine.ServerOccupatoPerCicloInterno(); }
    // The cycle's own busy flag, kept apart from the two general ones in the document face. Set
    // and cleared through the engine, it is visible to code that holds the engine and not this
    // object.
    void setServerOccupatoPerCicloInterno(bool valore) override { m_engine.setServerOccupatoPerCicloInterno(valore); }
    void GeneraObjVelmoraInzioCicloInterno() override { m_engine.GeneraObjVelmoraInzioCicloInterno(); }
    void GeneraObjVelmoraFineCicloInterno() override { m_engine.GeneraObjVelmoraFineCicloInterno(); }
    void GeneraObjVelmoraLibero() override { m_engine.GeneraObjVelmoraLibero(); }
    qint32 GiorniQuarantena() const override { return m_engine.GiorniQuarantena(); }

private:
    // The channel list of a document type; nullptr for a type without one or before the start.
    ColListaCanale* Canale(enmTipoDocumento tipo) const;

    // A reference can't be null or be pointed at another engine later, so the methods use it
    // without a check; it also rules out copy assignment of this class. No ownership is implied.
    ObjVelmora& m_engine;
};
