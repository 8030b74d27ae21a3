#pragma once

#include "common/LogTipiEventi.h"
#include "engine/document/EnumVelmora.h"
#include "engine/document/EnumerazioniDocumento.h"
#include "engine/import/EnumImportazione.h"
#include "engine/server/BloccoCartellaLavoro.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <algorithm>
#include <memory>

class QWidget;
class ObjLogs;
class objTimer;
class ObjDocumento;
class ColListaDocumenti;
class ColFormatiPagine;
class ColListaStampe;
class ColListaFax;
class ColListaEmail;
class CComandiCaratteri;
class ColPercorsiImmagini;
class CProprietaFax;
class CProprietaStampa;
class CProprietaNotifica;
class CProprietaEmail;
class CProprietaRAS;
class ObjAppFaxModem;
class ObjInfoStampanti;
class ObjEmailServer;
class MotoreEmail;
class MotoreFax;
class MotoreStampa;
class RawPrintJob;
class StradaFax;
class CicloInterno;
class MotoreCiclo;
class MotoreCode;
class MotoreDocumenti;

// The document engine. It owns the collections and settings objects (between a start and the following stop),
// holds the busy flags that keep the engine's work from being re-entered, and is the only raiser of the engine
// events. This header is the console's face of the engine: only engine/server/ and console/ include it
// (scripts/check-includes). The engine's own classes reach the engine through the narrow faces of their folders:
// the document face (engine/document/MotoreDocumenti.h), the queues face (engine/queues/MotoreCode.h), the
// print, fax and e-mail faces (engine/channels/MotoreStampa.h, MotoreFax.h, MotoreEmail.h), the cycle face
// (engine/server/cycle/MotoreCiclo.h), answered by one adapter, ObjVelmora::Facce (engine/server/ObjVelmoraFacce.h),
// and the import's (engine/import/MotoreImportazione.h), answered on the fax face by
// engine/server/ObjVelmoraImportazione.cpp. What lives as long as the engine object takes its face by reference;
// what the start creates and the stop releases holds the faces' link (std::weak_ptr), which finds no engine after
// the stop. Events are connected directly only.
//
// The busy convention: OccupatoGuard (engine/document/OccupatoGuard.h); the busy window: ServerLibero.
class ObjVelmora : public QObject {
    Q_OBJECT
public:
    explicit ObjVelmora(QObject* parent = nullptr);
    ~ObjVelmora() override;

    // ---- public interface, in slot order ----
    // Members marked "started" raise 440 "Il server non è stato inizializzato" before InizializzaServer.
    CComandiCaratteri* ComandiCaratteri() const;                                           // started
    void GeneraObjVelmoraAvanzamentoFaxModem(qint32 FaxManJrStatoCorrente, const QString& DescrizioneStatoCorrente,
                                             qint32 TotalePagine, qint32 PaginaCorrenteAssoluta,
                                             qint32 PaginaCorrenteDocumento, quint8 PercentualePaginaCorrenteDocumento,
                                             ObjDocumento* objectDocumentoCorrente, bool& AnnullaFaxModem);
    ColListaDocumenti* ListaDocumenti() const;                                             // started
    ColListaStampe* ListaStampe() const;                                                   // started
    ColListaFax* ListaFax() const;                                                         // started
    ColListaEmail* ListaEmail() const;                                                     // started
    ColFormatiPagine* FormatiPagine() const;                                               // started
    ColPercorsiImmagini* PercorsiImmagini() const;                                         // started
    QString PercorsoApplicazione() const { return m_strPercorsoApplicazione; }
    // The folder of "Formati.mdb", "PathImg.txt" and "ImmaginiStandard"; until set, the working folder. A program
    // that previews on the formats of another engine's folder names it before the start.
    QString CartellaFormati() const;
    void setCartellaFormati(const QString& valore) { m_cartellaFormati = valore; }
    // False: the start does not look for the fax modem; the first fax sent looks for it.
    void setRilevaFaxModemAllAvvio(bool valore) { m_rilevaFaxModemAllAvvio = valore; }
    // The outcome tells the caller whether the file may be deleted (imported) or must be kept; conteggio, when
    // given, what became of each of its documents.
    enmEsitoImportazione ImportaFileEvl(const QString& strNomeFileEsterno,
                                        ConteggioImportazione* conteggio = nullptr);       // started; busy-refused
    enmObjVelmoraError ErroreVelmora() const { return m_enmErroreVelmora; }
    // The log and printer windows: shown on demand by the engine's windows (windows/FinestreMotore.cpp).
    QWidget* VisualizzaLog(bool MostraFinestra, bool FinestraSplitter);
    QWidget* VisualizzaInfoStampanti(bool MostraFinestra, bool FinestraSplitter);
    void NascondiInfoStampanti(bool FinestraSplitter);
    void NascondiLog(bool FinestraSplitter);
    bool RichiestoShutdown() const { return m_blnRichiestoShutdown; }
    bool ServerOccupato() const { return m_blnServerOccupato; }
    bool ServerOccupatoPerCicloInterno() const { return m_blnServerOccupatoPerCicloInterno; }
    quint8 IntervalloServer() const { return m_bytIntervalloServer; }
    bool ServerInPausa() const { return m_blnServerInPausa; }
    void setIntervalloServer(quint8 valore);
    void setServerInPausa(bool valore);                                                    // started
    bool ModoAsincrono() const { return m_blnModoAsincrono; }
    void setModoAsincrono(bool valore);                                                    // busy-refused
    // How many days a file stays in the documents' quarantine for an operator to look at; below 0 counts as 0.
    qint32 GiorniQuarantena() const { return m_lngGiorniQuarantena; }
    void setGiorniQuarantena(qint32 valore) { m_lngGiorniQuarantena = std::max<qint32>(valore, 0); }
    // 440 when already started, 76 for a missing folder. A start that fails part-way releases what it created,
    // leaves the engine not started and raises the numbered error.
    void InizializzaServer(const QString& PercorsoDiLavoroApplizazione, const QString& SiglaCliente,
                           bool GeneraVelmoraEventoLog);
    void TerminaServer();                                                                  // busy-refused
    bool ServerInizializzato() const { return m_blnServerInizializzato; }
    void RefreshLog();
    CProprietaFax* ProprietaFax() const;                                                   // started
    CProprietaNotifica* ProprietaNotifica() const;                                         // started
    CProprietaStampa* ProprietaStampa() const;                                             // started
    CProprietaEmail* ProprietaEmail() const;                                               // started
    CProprietaRAS* ProprietaRAS() const;                                                   // started
    QString Versione() const;
    QString VersioneEvlTipoFax() const { return QStringLiteral("1.0.4"); }
    QString VersioneEvlTipoStampa() const { return QStringLiteral("1.0.4"); }
    QString VersioneEvlTipoEmail() const { return QStringLiteral("1.0.2"); }
    QString VersioneEvlTipoComando() const { return QStringLiteral("1.0.0"); }
    // The component versions are read from the components that the start creates; "" without them.
    QString VersioneTimer() const;
    QString VersionePrintDirect() const;
    QString VersioneEmailServer() const;
    QString VersioneRas() const;
    QString VersioneSmtp() const;
    QString VersioneFaxModem() const;
    QString VersioneStatusPrinter() const;
    QString VersioneRulmo() const;
    QString ErroreVelmoraDesc(enmObjVelmoraError CodiceErrore) const;

    // ---- the engine log, shared by every engine routine (not part of the client interface) ----
    // One per engine object, created with it and opened by the start; lines are written only while it is open.
    ObjLogs* objLog() const { return m_objLog.get(); }
    void EventoLog(const QString& testo, LogTipiEventi tipo) const;
    // The engine's own icon in the notification area: shown while the started engine is not paused.
    bool IconaTrayMostrata() const { return m_iconaTrayMostrata; }
    // For a program with windows: the engine's tray icon and the monitors of its fax and e-mail servers, loaded
    // where the engine and its servers start (windows/FinestreMotore.cpp). Without it the engine runs alone.
    static void InstallaFinestre();

signals:
    void ObjVelmoraError(enmObjVelmoraError CodiceErrore);                                                 // 1
    void ObjDocumentoError(enmObjDocumentoError CodiceErrore, ObjDocumento* objectDocumento);              // 2
    void ObjPaginaDocumentoError(enmObjPaginaDocumentoError CodiceErrore);                                 // 3
    void ObjFormatoPaginaError(enmObjFormatoPaginaError CodiceErrore);                                     // 4
    void ObjDocumentoFilePdfCreato(ObjDocumento* objectDocumento);                                         // 5
    void ObjDocumentoAccodato(ObjDocumento* objectDocumento);                                              // 6
    void ObjDocumentoCaricato(ObjDocumento* objectDocumento);                                              // 7
    void ObjDocumentoEliminazione(ObjDocumento* objectDocumento, bool& AnnullaElimina);                    // 8
    void ObjDocumentoEliminato(const QString& IdDocumento);                                                // 9
    void ObjDocumentoNuovoStato(ObjDocumento* objectDocumento, enmStatoDocumento VecchioStatoDocumento);   // 10
    void ObjDocumentoSelezionato(ObjDocumento* objectDocumento, bool& SospendiServizio);                   // 11
    void ObjDocumentoStampaCedolino(ObjDocumento* objectDocumento);                                        // 12
    void ObjDocumentoStampaCopiaCartacea(ObjDocumento* objectDocumento);                                   // 13
    void ObjDocumentoAvanzamentoStampaDiretta(qint32 KbStampati, qint32 KbTotali, ObjDocumento* objectDocumento,
                                              bool& AnnullaStampa);                                        // 14
    void ObjDocumentoNotificato(ObjDocumento* objectDocumento);                                            // 15
    void ObjVelmoraInizializzaFaxModem(qint32 FaxManJrStatoCorrente, const QString& DescrizioneStatoCorrente,
                                       bool& AnnullaFaxModem);                                             // 16
    void ObjVelmoraAvanzamentoFaxModem(qint32 FaxManJrStatoCorrente, const QString& DescrizioneStatoCorrente,
                                       qint32 TotalePagine, qint32 PaginaCorrenteAssoluta,
                                       qint32 PaginaCorrenteDocumento, quint8 PercentualePaginaCorrenteDocumento,
                                       ObjDocumento* objectDocumentoCorrente, bool& AnnullaFaxModem);      // 17
    void ObjVelmoraTerminaFaxModem(qint32 FaxManJrStatoCorrente, const QString& DescrizioneStatoCorrente,
                                   qint32 CodiceErrore, const QString& DescrizioneErrore,
                                   bool FaxModemAnnullato);                                                // 18
    void ObjVelmoraRiepilogoFaxPubblicato(const QString& PercorsoFileRiepilogo,
                                          const QString& NomeFileRiepilogo);                               // 19
    void ObjVelmoraInizializzaEmailServer(bool& AnnullaInvioEmail);                                        // 20
    void ObjVelmoraAvanzamentoEmail(qint32 EmailInLista, qint32 EmailInCoda, qint32 EmailInTrasmissione,
                                    qint32 EmailInviate, qint32 EmailRespinte,
                                    ObjDocumento* objectDocumentoInTrasmissione, qint16 ByteDaInviare,
                                    qint16 ByteInviati, bool& AnnullaInvioEmail);                          // 21
    void ObjVelmoraTerminaEmailServer(const QString& ErroreEmailServer, qint32 CodiceErroreConnessione,
                                      const QString& DescrizioneErroreConnessione);                        // 22
    void ObjVelmoraAvanzamentoRas(qint32 CodiceStatoConnessione, const QString& DescrizioneStatoConnessione,
                                  qint32 CodiceErroreConnessione, const QString& DescrizioneErroreConnessione,
                                  bool& AnnullaConnessione);                                               // 23
    void ObjVelmoraInizializzaPrintServer(ObjDocumento* objectDocumento, bool& AnnullaStampa);             // 24
    void ObjDocumentoAperturaJobDiStampa();                                                                // 25
    void ObjDocumentoAvanzamentoStampa(qint32 PaginaCorrente, ObjDocumento* objectDocumento,
                                       bool& AnnullaStampa);                                               // 26
    void ObjVelmoraTerminaPrintServer(ObjDocumento* objectDocumento, const QString& ErroreStampa,
                                      qint32 CodiceErroreStampa, bool Stampato);                           // 27
    void ObjVelmoraInizializzaPDFServer(ObjDocumento* objectDocumento, bool& AnnullaCreazionePDF);         // 28
    void ObjDocumentoAvanzamentoStampaAcrobat(qint32 PaginaCorrente, ObjDocumento* objectDocumento,
                                              bool& AnnullaStampa);                                        // 29
    void ObjVelmoraTerminaPDFServer(ObjDocumento* objectDocumento, const QString& ErrorePDF,
                                    qint32 CodiceErrorePDF, bool FilePdfCreato);                           // 30
    void ObjVelmoraInAttesaPDF(ObjDocumento* objectDocumento, bool& AnnullaCreazionePDF);                  // 31
    void ObjVelmoraDocumentiPubblicati(enmTipoDocumento TipoDocumento);                                    // 32
    void ObjVelmoraImmaginiDocumentoCreate(ObjDocumento* objectDocumento);                                 // 33
    void ObjVelmoraLibero();                                                                               // 34
    void ObjDocumentStatoServer(bool Occupato);                                                            // 35
    void ObjVelmoraInzioCicloInterno();                                                                    // 36
    void ObjVelmoraFineCicloInterno();                                                                     // 37
    void ObjVelmoraEventoLog(const QString& strLogBuffer, LogTipiEventi lgmTipoEvento);                    // 38
    void ObjVelmoraInizializzazione(const QString& Messaggio, quint8 PercentualeAvanzamento);               // 39
    void ObjVelmoraArresto(const QString& Messaggio, quint8 PercentualeAvanzamento);                       // 40
    // Not of the client interface: what the engine's tray icon shows.
    void IconaTrayCambiata(bool mostrata);

private:
    // ---- engine-internal members: read by the faces' adapter (engine/server/ObjVelmora*.cpp) ----
    friend class ProvaObjVelmora;  // test access (engine/server/testsupport)

    // The faces (engine/server/ObjVelmoraFacce.h), one object living with the engine object, and their link:
    // what the engine's children hold (weakly), from the start to the stop.
    class Facce;
    MotoreDocumenti& Documenti();
    MotoreCode& Code();
    MotoreStampa& Stampa();
    MotoreFax& Fax();
    MotoreEmail& Email();
    MotoreCiclo& FacciaCiclo();
    std::weak_ptr<MotoreDocumenti> LegameDocumenti() const;
    std::weak_ptr<MotoreCode> LegameCode() const;
    void setPercorsoApplicazione(const QString& valore) { m_strPercorsoApplicazione = valore; }
    void setErroreVelmora(enmObjVelmoraError valore);   // raises ObjVelmoraError when not 0
    void setServerOccupato(bool valore) { m_blnServerOccupato = valore; }
    bool ServerOccupatoInterno() const { return m_blnServerOccupatoInterno; }
    void setServerOccupatoInterno(bool valore) { m_blnServerOccupatoInterno = valore; }
    void setServerOccupatoPerCicloInterno(bool valore) { m_blnServerOccupatoPerCicloInterno = valore; }
    void setRichiestoShutdown(bool valore) { m_blnRichiestoShutdown = valore; }
    void setFormatiPagine(std::shared_ptr<ColFormatiPagine> valore);
    void setPercorsiImmagini(std::shared_ptr<ColPercorsiImmagini> valore);
    // (Re)creates the fax-modem component; the answer in blnRisultato: a modem was found.
    void InizializzaAppFaxModem(bool& blnRisultato);
    // Hands the dial-up settings, the report folder and the CA file to the e-mail component.
    void InizializzaAppEmailServer();
    // The PDF printer of the e-mail settings, once both its name and its folder are set, to the print controls
    // and the printer information.
    void ImpostaStampantePdf();

    // The handler of the timer's tick: one run of the cycle (engine/server/cycle/CicloInterno.h).
    void TimerServer_TimerEvent();
    CicloInterno& Ciclo() { return *m_cicloInterno; }

    // Raisers: each raises one event with its arguments; by-reference answers come back to the caller.
    void GeneraObjVelmoraError(enmObjVelmoraError CodiceErrore);   // only when CodiceErrore is not 0
    void GeneraObjDocumentoError(enmObjDocumentoError CodiceErrore, ObjDocumento* objectDocumento);
    void GeneraObjPaginaDocumentoError(enmObjPaginaDocumentoError CodiceErrore);
    void GeneraObjFormatoDocumentoError(enmObjFormatoPaginaError CodiceErrore);
    void GeneraObjDocumentoFilePdfCreato(ObjDocumento* objectDocumento);
    void GeneraObjDocumentoAccodato(ObjDocumento* objectDocumento);
    void GeneraObjDocumentoCaricato(ObjDocumento* objectDocumento);
    void GeneraObjDocumentoEliminazione(ObjDocumento* objectDocumento, bool& AnnullaElimina);
    void GeneraObjDocumentoEliminato(const QString& IdDocumento);
    void GeneraObjDocumentoNuovoStato(ObjDocumento* objectDocumento, enmStatoDocumento VecchioStatoDocumento);
    void GeneraObjDocumentoSelezionato(ObjDocumento* objectDocumento, bool& SospendiServizio);
    void GeneraObjDocumentoStampaCedolino(ObjDocumento* objectDocumento);
    void GeneraObjDocumentoStampaCopiaCartacea(ObjDocumento* objectDocumento);
    void GeneraObjDocumentoAvanzamentoStampaDiretta(qint32 KbStampati, qint32 KbTotali, ObjDocumento* objectDocumento,
                                                    bool& AnnullaStampa);
    void GeneraObjDocumentoNotificato(ObjDocumento* objectDocumento);
    void GeneraObjVelmoraRiepilogoFaxPubblicato(const QString& PercorsoFileRiepilogo, const QString& NomeFileRiepilogo);
    // ObjDocumentStatoServer with Occupato = ServerOccupato || ServerOccupatoPerCicloInterno, taken now.
    void GeneraObjVelmoraStatoServer();
    void GeneraObjVelmoraInizializzaPrintServer(ObjDocumento* objectDocumento, bool& AnnullaStampa);
    void GeneraObjDocumentoAperturaJobDiStampa();
    void GeneraObjDocumentoAvanzamentoStampa(qint32 PaginaCorrente, ObjDocumento* objectDocumento, bool& AnnullaStampa);
    void GeneraObjVelmoraTerminaPrintServer(ObjDocumento* objectDocumento, const QString& ErroreStampa,
                                            qint32 CodiceErroreStampa, bool Stampato);
    void GeneraObjVelmoraInizializzaPDFServer(ObjDocumento* objectDocumento, bool& AnnullaCreazionePDF);
    void GeneraObjDocumentoAvanzamentoStampaAcrobat(qint32 PaginaCorrente, ObjDocumento* objectDocumento,
                                                    bool& AnnullaStampa);
    void GeneraObjVelmoraTerminaPDFServer(ObjDocumento* objectDocumento, const QString& ErrorePDF,
                                          qint32 CodiceErrorePDF, bool FilePdfCreato);
    void GeneraObjVelmoraImmaginiDocumentoCreate(ObjDocumento* objectDocumento);
    void GeneraObjVelmoraLibero();
    void GeneraObjVelmoraInzioCicloInterno();
    void GeneraObjVelmoraFineCicloInterno();
    void GeneraObjVelmoraInizializzazione(const QString& Messaggio, quint8 PercentualeAvanzamento);
    void GeneraObjVelmoraArresto(const QString& Messaggio, quint8 PercentualeAvanzamento);

    // Parts of the start that the engine's own routines share.
    void CreaLegame();   // a new link of the faces for the engine's children
    void setGeneraEventoLog(bool genera);   // mobjLog: forwards the engine log's records as ObjVelmoraEventoLog

    // The start after the working folder, the log and the started flag; throws on a failure.
    void AvviaServer(const QString& SiglaCliente, bool GeneraVelmoraEventoLog);
    void CreaCollezioni();
    void CreaClassi();
    void CreaServerEsterni(bool GeneraVelmoraEventoLog);
    void CaricaFormatiDatabase(const QString& SiglaCliente);
    void CreaAmbienteDiLavoro();
    void CaricaDocumenti();
    // A start that failed: everything created is released, the engine reads as not started.
    void AnnullaAvvio(const QString& motivo);
    // The stop's releases in their order; each step is announced first (the rollback announces nothing).
    void RilasciaOggetti(bool annuncia);
    // The timer runs only while the engine is started, not paused and with an interval above 0.
    void AggiornaTimer();
    void AggiornaIconaTray();

    void RichiedeAvvio() const;             // 440 "Il server non è stato inizializzato"

    // Fields, in the declared order.
    QString m_strPercorsoApplicazione;
    QString m_cartellaFormati;
    bool m_rilevaFaxModemAllAvvio = true;
    std::shared_ptr<ColListaDocumenti> m_colListaDocumenti;
    std::shared_ptr<ColFormatiPagine> m_colFormatiPagine;
    std::shared_ptr<ColListaStampe> m_colListaStampe;
    std::shared_ptr<ColListaFax> m_colListaFax;
    std::shared_ptr<ColListaEmail> m_colListaEmail;
    std::shared_ptr<CComandiCaratteri> m_objComandiCaratteri;
    std::shared_ptr<ColPercorsiImmagini> m_colPercorsiImmagini;
    bool m_blnServerOccupato = false;
    bool m_blnServerOccupatoInterno = false;
    bool m_blnServerOccupatoPerCicloInterno = false;
    bool m_blnModoAsincrono = false;
    bool m_blnServerInizializzato = false;
    bool m_blnServerInPausa = true;
    quint8 m_bytIntervalloServer = 0;
    qint32 m_lngGiorniQuarantena = 30;
    std::shared_ptr<CProprietaFax> m_objProprietaFax;
    std::shared_ptr<CProprietaStampa> m_objProprietaStampa;
    std::shared_ptr<CProprietaNotifica> m_objProprietaNotifica;
    bool m_blnRichiestoShutdown = false;
    std::shared_ptr<CProprietaEmail> m_objProprietaEmail;
    std::shared_ptr<CProprietaRAS> m_objProprietaRAS;
    enmObjVelmoraError m_enmErroreVelmora = ovl_NessunErrore;
    std::unique_ptr<Facce> m_facce;
    std::shared_ptr<Facce> m_legame;
    std::shared_ptr<objTimer> m_timerServer;
    QMetaObject::Connection m_mobjLog;
    // The tray icon AniTray of the host form: its state here, its window loaded by a program with windows.
    bool m_iconaTrayMostrata = false;
    QPointer<QObject> m_aniTray;

    BloccoCartellaLavoro m_bloccoCartella;

    // Engine-wide objects: the log lives with the engine object; the components come with the start.
    std::unique_ptr<ObjLogs> m_objLog;
    std::shared_ptr<ObjAppFaxModem> m_objAppFaxModem;
    std::shared_ptr<RawPrintJob> m_objPrintDirect;
    std::shared_ptr<ObjInfoStampanti> m_objPrinterInfo;
    std::shared_ptr<ObjEmailServer> m_objAppEmailServer;

    // The fax road's own object (engine/channels/StradaFax.h), living with the engine object.
    std::unique_ptr<StradaFax> m_stradaFax;

    // The cycle with its turns and its values between ticks, living with the engine object.
    std::unique_ptr<CicloInterno> m_cicloInterno;
};
