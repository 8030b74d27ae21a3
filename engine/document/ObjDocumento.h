/*
 * Holds the whole state of one document and splits access to it: readers and a few actions are
 * public, while most setters are private and open to the engine classes named as friends. Setters
 * change memory only, and SalvaDocumento brings the values to disk. Those for the state, the
 * times, the error and the priority also raise a change count that clients can poll. Print, fax,
 * e-mail and notification data hang below the document and are made when first asked for. The
 * engine is reached through a weak link, so its absence is a normal case.
 */
#pragma once

#include "common/LogTipiEventi.h"
#include "common/VbDate.h"
#include "engine/document/EnumVelmora.h"
#include "engine/document/EnumerazioniDocumento.h"

#include <QObject>
#include <QString>
#include <memory>

class CContainer;
class CDatiEmail;
class CDatiFaxModem;
class CDatiNotifica;
class CDatiStampa;
class ColPagineDocumento;
class MotoreDocumenti;
class MotoreStampa;
class ObjLogs;
class ObjVelmora;
class QWidget;

// One queued document: a fax, a print or an e-mail, keyed by IdDocumento. Only the engine creates and changes
// documents; clients read them and may move, save and prioritise them.
class ObjDocumento : public QObject, public std::enable_shared_from_this<ObjDocumento> {
    Q_OBJECT
public:
    // Constructor and destructor are defined in the cpp file, because the unique_ptr members point
    // to types that are only declared here and need them complete there.
    ObjDocumento();
    ~ObjDocumento() override;

    // ---- public interface, in slot order ----
    QString CodiceSuddivisioneDocumento() const { return m_codiceSuddivisioneDocumento; }
    // There is no setter for this value: it stays 0 until a friend class writes the field.
    enmObjDocumentoError ErroreDocumentoServer() const { return m_erroreDocumentoServer; }
    // A move does not raise this count; it changes only through setNumeroVolteElaborato or a
    // friend.
    qint16 NumeroVolteElaborato() const { return m_numeroVolteElaborato; }
    // NascondiLog and VisualizzaLog: the document's log window, in the engine's windows
    // (engine/server/windows/FinestreMotore.cpp).
    void NascondiLog(bool FinestraSplitter);
    void RefreshLog();
    enmStatoDocumento StatoDocumento() const { return m_statoDocumento; }
    QString StatoDocumentoDesc() const;
    // Stamped by a move to vlsdRespinto as well as to vlsdElaborato, so it is the time the
    // document was finished, whatever the outcome.
    VbDate OraDocumentoElaborato() const { return m_oraDocumentoElaborato; }
    // Not touched by moves, unlike the other four times.
    VbDate OraDocumentoInserito() const { return m_oraDocumentoInserito; }
    VbDate OraDocumentoInConferma() const { return m_oraDocumentoInConferma; }
    VbDate OraDocumentoInUscita() const { return m_oraDocumentoInUscita; }
    VbDate OraDocumentoInCoda() const { return m_oraDocumentoInCoda; }
    // The three paths are joined from folder and name at each call, so they follow a later change
    // of either part. They do not check that the file exists.
    QString FileDocumento() const;
    QString FileCorpoImmagine() const;
    QString FileCorpoOriginale() const;
    QString PercorsoFileDocumento() const { return m_percorsoFileDocumento; }
    QString PercorsoFileCorpoImmagine() const { return m_percorsoFileCorpoImmagine; }
    QString PercorsoFileCorpoOriginale() const { return m_percorsoFileCorpoOriginale; }
    // A folder named after the id, below "TmpVelSrv" in the working folder; "" without an engine.
    // Asking for it does not create it.
    QString PercorsoFileIfp() const;
    // Writes "<IdDocumento>.ifp" into PercorsoFileIfp once (a later call finds it) and answers its name;
    // "" when it cannot be written.
    QString CreaFileIfp();
    QString VersioneFileDocumento() const { return m_versioneFileDocumento; }
    QString NomeFileDocumento() const { return m_nomeFileDocumento; }
    QString NomeFileCorpoOriginale() const { return m_nomeFileCorpoOriginale; }
    QString NomeFileCorpoImmagine() const { return m_nomeFileCorpoImmagine; }
    enmTipoDocumento TipoDocumento() const { return m_tipoDocumento; }
    enmLinguaDocumento LinguaDocumento() const { return m_linguaDocumento; }
    VbDate DataDocumento() const { return m_dataDocumento; }
    // These four never return null and are not const: asking a fax for DatiEmail gives it an empty
    // e-mail block. Use TipoDocumento to find out what a document is.
    CDatiStampa* DatiStampa();
    CDatiEmail* DatiEmail();
    CDatiNotifica* DatiNotifica();
    CDatiFaxModem* DatiFaxModem();
    // Replaces the list as it is given: the back link to this document is not set here, as the
    // constructor does for its own list, and the change count stays the same. A null list makes
    // Pagine answer null.
    void setPagine(std::shared_ptr<ColPagineDocumento> valore) { m_pagine = std::move(valore); }
    // The pointer is good only until setPagine replaces the list or the document ends, unless the
    // caller also shares the list.
    ColPagineDocumento* Pagine() const { return m_pagine.get(); }
    // nullptr before the link is made and after the engine has gone, so clients have to test it.
    ObjVelmora* Container_ObjVelmora() const;
    // Though const, this may make and open the log in order to know its file name.
    QString FileLog() const;
    QWidget* VisualizzaLog(bool blnMostraFinestra, bool FinestraSplitter);
    QString IdDocumento() const { return m_idDocumento; }
    QString SiglaClienteDocumento() const { return m_siglaClienteDocumento; }
    QString CodiceDittaDocumento() const { return m_codiceDittaDocumento; }
    enmDestinazioneDocumento DestinazioneDocumento() const { return m_destinazioneDocumento; }
    QString ErroreDocumento() const { return m_erroreDocumento; }
    QString CodiceIntestatarioDocumento() const { return m_codiceIntestatarioDocumento; }
    QString RagSocIntestatarioDocumento() const { return m_ragSocIntestatarioDocumento; }
    QString UtenteDocumento() const { return m_utenteDocumento; }
    // A later manual move overwrites this text with its own.
    void setErroreDocumento(const QString& valore) { m_erroreDocumento = valore; Modificato(); }
    // True when the document changed queue, even if a later step such as the save failed. It is
    // false without an engine, while the engine is busy or stopping, and when the document is
    // already in that state.
    bool SpostaDocumentoIn(enmStatoDocumento CodaDocumento);
    QString DescrizioneDocumento() const { return m_descrizioneDocumento; }
    // Gives no result: a missing file is told through the engine's document error event, other
    // failures through the engine log or the error report.
    void SalvaDocumento();
    quint8 PrioritaDocumento() const { return m_prioritaDocumento; }
    // Values above 9 become 9: 12 gives 9, and so does -1, which turns into 255 when it is
    // converted to quint8.
    void setPrioritaDocumento(quint8 valore) { m_prioritaDocumento = valore > 9 ? 9 : valore; Modificato(); }
    bool DocumentoCancellato() const { return m_documentoCancellato; }
    // Raised at every change of the state, the times, the error, the priority, the pages sent and of the
    // queues that hold the document: a client that saw the same count has nothing new to read.
    quint64 ContatoreModifiche() const { return m_contatoreModifiche; }

    // Text for a state, as the move lines and the console show it.
    static QString DescrizioneStato(qint32 stato);

private:
    // ---- engine-internal members ----
    friend class ObjVelmora;
    // The friends reach the fields as well as the private setters. A field written directly does
    // not raise the change count, while its setter may.
    friend class ColListaDocumenti;
    friend class ColListaCanale;
    friend class ProvaDocumenti;
    friend class ProvaCanali;   // tests
    friend class MotoreImportazioneVelmora;
    friend class TestataFileDocumento;
    friend class CDatiFaxModem;
    friend class CDatiEmail;
    friend class ColEmailInTrasm;
    friend class TurnoEmailVelmora;
    friend class CDatiStampa;
    friend class CDatiNotifica;
    friend class CNumeroFax;
    friend class ColPagineDocumento;
    friend class TaglioPagine;
    friend class ImmaginePagina;
    friend class StampaPagine;
    friend class ObjPaginaDocumento;
    friend class ColFormatiPagine;
    friend class ColListaFax;
    friend class ColFaxInTrasm;
    friend class ColFaxInConferma;
    friend class CProprietaFax;
    friend class SelezioneDocumento;
    friend class LavoroStampa;
    friend class LavoroStampaDiretta;
    friend class LavoroPdf;
    // A free function, so it has to be named here with its full parameter list; an overload with
    // other parameters would have no access.
    friend void ErroreDocumento(MotoreStampa&, ObjDocumento&, const QString&, LogTipiEventi, const QString&);
    friend class CProprietaEmail;
    friend class TurnoStampaVelmora;
    friend class ManutenzioneCodeVelmora;
    friend class CorniceCedolino;
    friend class TurnoFaxVelmora;
    friend class StradaFax;
    friend class ColListaFax;
    friend class ColFaxInTrasm;
    friend class ColFaxInConferma;
    friend class CProprietaFax;
    friend class CollezioneDocumenti;

    // The count only grows and says nothing about what changed, so a client compares it for
    // equality with the last value it saw.
    void Modificato() { ++m_contatoreModifiche; }
    // The copy shares ownership of the container but not of the document, and may outlive it.
    std::shared_ptr<CContainer> GetContainerSubObject() const { return m_containerSubObject; }
    // The engine's link, kept weak: a document that outlives the stop finds no engine.
    void setContainer_ObjVelmora(std::weak_ptr<MotoreDocumenti> legame);
    // The same link for a document reloaded from its header: its log opens at its first use, the loader having
    // made sure of the log's file.
    void CollegaRicaricato(std::weak_ptr<MotoreDocumenti> legame);
    // The common part of the two links above. With logDifferito true a log that does not exist yet
    // is not made; one that does is opened in either case.
    void Collega(std::weak_ptr<MotoreDocumenti> legame, bool logDifferito);
    // Locks anew at each call and may answer null. Callers keep the result in a local variable for
    // the whole operation, so the engine cannot disappear halfway through.
    std::shared_ptr<MotoreDocumenti> Motore() const { return m_motore.lock(); }
    friend std::shared_ptr<MotoreDocumenti> MotoreDi(const ObjDocumento& documento);
    // Never null, even without an engine, so log lines can be sent without a test.
    ObjLogs* LogDocumento() const;
    void ApriLog(ObjLogs& log, const MotoreDocumenti& motore) const;

    // The descriptive setters from here on leave the change count alone, so a client that watches
    // only the count does not notice them.
    void setTipoDocumento(enmTipoDocumento valore) { m_tipoDocumento = valore; }
    void setVersioneFileDocumento(const QString& valore) { m_versioneFileDocumento = valore; }
    // To be set before the engine is linked: Collega may open the log at once, under the id as it
    // is then.
    void setIdDocumento(const QString& valore) { m_idDocumento = valore; }
    // Changes the state alone. The queue, the time stamp, the marks and the saved header are left
    // as they were; SpostaDocumentoIn looks after all of these.
    void setStatoDocumento(enmStatoDocumento valore) { m_statoDocumento = valore; Modificato(); }
    void setDataDocumento(const VbDate& valore) { m_dataDocumento = valore; }
    void setDescrizioneDocumento(const QString& valore) { m_descrizioneDocumento = valore; }
    void setDestinazioneDocumento(enmDestinazioneDocumento valore) { m_destinazioneDocumento = valore; }
    void setSiglaClienteDocumento(const QString& valore) { m_siglaClienteDocumento = valore; }
    void setCodiceDittaDocumento(const QString& valore) { m_codiceDittaDocumento = valore; }
    void setUtenteDocumento(const QString& valore) { m_utenteDocumento = valore; }
    void setCodiceIntestatarioDocumento(const QString& valore) { m_codiceIntestatarioDocumento = valore; }
    void setRagSocIntestatarioDocumento(const QString& valore) { m_ragSocIntestatarioDocumento = valore; }
    void setLinguaDocumento(enmLinguaDocumento valore) { m_linguaDocumento = valore; }
    void setDocumentoCancellato(bool valore) { m_documentoCancellato = valore; }
    void setOraDocumentoInserito(const VbDate& valore) { m_oraDocumentoInserito = valore; Modificato(); }
    void setOraDocumentoInCoda(const VbDate& valore) { m_oraDocumentoInCoda = valore; Modificato(); }
    void setOraDocumentoInUscita(const VbDate& valore) { m_oraDocumentoInUscita = valore; Modificato(); }
    void setOraDocumentoInConferma(const VbDate& valore) { m_oraDocumentoInConferma = valore; Modificato(); }
    void setOraDocumentoElaborato(const VbDate& valore) { m_oraDocumentoElaborato = valore; Modificato(); }
    void setNumeroVolteElaborato(qint16 valore) { m_numeroVolteElaborato = valore; }
    void setCodiceSuddivisioneDocumento(const QString& valore) { m_codiceSuddivisioneDocumento = valore; }
    bool MarcatoPerFileRiepilogo() const { return m_marcatoPerFileRiepilogo; }
    // Set to true by SegnaSpostamento at each successful move, whatever the type of the document.
    void setMarcatoPerFileRiepilogo(bool valore) { m_marcatoPerFileRiepilogo = valore; }
    // Names are kept apart from their folders, set further down; the path readers put a slash
    // between the two, so a folder is given without one at its end.
    void setNomeFileDocumento(const QString& valore) { m_nomeFileDocumento = valore; }
    void setNomeFileCorpoImmagine(const QString& valore) { m_nomeFileCorpoImmagine = valore; }
    void setNomeFileCorpoOriginale(const QString& valore) { m_nomeFileCorpoOriginale = valore; }
    void setPercorsoFileDocumento(const QString& valore) { m_percorsoFileDocumento = valore; }
    void setPercorsoFileCorpoImmagine(const QString& valore) { m_percorsoFileCorpoImmagine = valore; }
    void setPercorsoFileCorpoOriginale(const QString& valore) { m_percorsoFileCorpoOriginale = valore; }

    // A file of this document in a fixed folder below the engine's working folder ("" when the name is not a
    // plain file name or the path would leave the working folder).
    QString FileDiServizio(const QString& cartella, const QString& nome) const;

    // The steps of a move once the channel list has moved the document.
    void SegnaSpostamento(MotoreDocumenti& motore, enmStatoDocumento vecchioStato);
    // False also for a document that no shared_ptr owns, since the channel list takes a shared
    // pointer.
    bool SpostaNellaLista(MotoreDocumenti& motore, enmStatoDocumento CodaDocumento);

    void EventoLogDocumento(const QString& testo, LogTipiEventi tipo) const;
    // The seventeen lines of the fax index file.
    QByteArray ContenutoFileIfp();

    // Until a type is set, a move touches neither the fax nor the e-mail data, as SegnaSpostamento
    // handles just those two types.
    enmTipoDocumento m_tipoDocumento = vltdErrato;
    QString m_versioneFileDocumento;
    QString m_idDocumento;
    // A new document already counts as queued, so SpostaDocumentoIn(vlsdInCoda) on it answers
    // false. The first filing is a separate step of the channel list.
    enmStatoDocumento m_statoDocumento = vlsdInCoda;
    VbDate m_dataDocumento;
    QString m_descrizioneDocumento;
    quint8 m_prioritaDocumento = 0;
    enmDestinazioneDocumento m_destinazioneDocumento = vlddNessuna;
    QString m_siglaClienteDocumento;
    QString m_codiceDittaDocumento;
    QString m_utenteDocumento;
    QString m_codiceIntestatarioDocumento;
    QString m_ragSocIntestatarioDocumento;
    enmLinguaDocumento m_linguaDocumento = vlldItaliano;
    bool m_documentoCancellato = false;
    VbDate m_oraDocumentoInserito;
    // Each of these holds the latest entry into its state: a document queued a second time loses
    // the first time. Until a state is reached, its time is a default VbDate.
    VbDate m_oraDocumentoInCoda;
    VbDate m_oraDocumentoInUscita;
    VbDate m_oraDocumentoInConferma;
    VbDate m_oraDocumentoElaborato;
    QString m_erroreDocumento;
    qint16 m_numeroVolteElaborato = 0;
    // Null until the matching accessor is called, so code inside the class goes through the
    // accessor and not through the field.
    std::unique_ptr<CDatiStampa> m_datiStampa;
    std::unique_ptr<CDatiFaxModem> m_datiFaxModem;
    std::unique_ptr<CDatiEmail> m_datiEmail;
    std::unique_ptr<CDatiNotifica> m_datiNotifica;
    QString m_codiceSuddivisioneDocumento;
    bool m_marcatoPerFileRiepilogo = false;
    // Shared, so a list handed out or replaced by setPagine can outlive the document, whose
    // destructor drops only its own reference.
    std::shared_ptr<ColPagineDocumento> m_pagine;
    // Weak, so that a document still held by a client does not keep a stopped engine alive.
    std::weak_ptr<MotoreDocumenti> m_motore;
    QString m_nomeFileDocumento;
    QString m_nomeFileCorpoImmagine;
    QString m_nomeFileCorpoOriginale;
    QString m_percorsoFileDocumento;
    QString m_percorsoFileCorpoImmagine;
    QString m_percorsoFileCorpoOriginale;
    enmObjDocumentoError m_erroreDocumentoServer = static_cast<enmObjDocumentoError>(0);
    // Mutable because const methods such as FileLog and EventoLogDocumento may be the first to
    // need it.
    mutable std::unique_ptr<ObjLogs> m_logDocumento;   // made at its first use
    std::shared_ptr<CContainer> m_containerSubObject;
    quint64 m_contatoreModifiche = 0;
};
