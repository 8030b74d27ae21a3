#include "engine/server/ObjVelmora.h"

#include "common/ErrorReport.h"
#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "common/Versione.h"
#include "components/log/ObjLogs.h"
#include "components/timer/objTimer.h"
#include "engine/document/CContainer.h"
#include "engine/server/OccupatoGuard.h"

#include <QDir>
#include <algorithm>

namespace {

const QString sorgente = QStringLiteral("ObjVelmora");

} // namespace

ObjVelmora::ObjVelmora(QObject* parent) : QObject(parent), m_objLog(std::make_unique<ObjLogs>()) {}

ObjVelmora::~ObjVelmora()
{
    try {
        if (ServerInizializzato())
            TerminaServer();
        if (!m_strPercorsoApplicazione.isEmpty())
            Percorsi::RimuoviCartella(m_strPercorsoApplicazione + QStringLiteral("/TmpVelSrv"));
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(sorgente, QStringLiteral("Class_Terminate"), errore);
    }
}

void ObjVelmora::RichiedeAvvio() const
{
    if (!m_blnServerInizializzato)
        GeneraErrore(440, sorgente, QStringLiteral("Il server non è stato inizializzato"));
}

void ObjVelmora::EventoLog(const QString& testo, LogTipiEventi tipo) const
{
    m_objLog->EventoLog(testo, tipo);
}

// ---- public interface ----

CComandiCaratteri* ObjVelmora::ComandiCaratteri() const
{
    RichiedeAvvio();
    return m_objComandiCaratteri.get();
}

void ObjVelmora::GeneraObjVelmoraAvanzamentoFaxModem(qint32 FaxManJrStatoCorrente,
                                                     const QString& DescrizioneStatoCorrente, qint32 TotalePagine,
                                                     qint32 PaginaCorrenteAssoluta, qint32 PaginaCorrenteDocumento,
                                                     quint8 PercentualePaginaCorrenteDocumento,
                                                     ObjDocumento* objectDocumentoCorrente, bool& AnnullaFaxModem)
{
    emit ObjVelmoraAvanzamentoFaxModem(FaxManJrStatoCorrente, DescrizioneStatoCorrente, TotalePagine,
                                       PaginaCorrenteAssoluta, PaginaCorrenteDocumento,
                                       PercentualePaginaCorrenteDocumento, objectDocumentoCorrente, AnnullaFaxModem);
}

ColListaDocumenti* ObjVelmora::ListaDocumenti() const
{
    RichiedeAvvio();
    return m_colListaDocumenti.get();
}

ColListaStampe* ObjVelmora::ListaStampe() const
{
    RichiedeAvvio();
    return m_colListaStampe.get();
}

ColListaFax* ObjVelmora::ListaFax() const
{
    RichiedeAvvio();
    return m_colListaFax.get();
}

ColListaEmail* ObjVelmora::ListaEmail() const
{
    RichiedeAvvio();
    return m_colListaEmail.get();
}

ColFormatiPagine* ObjVelmora::FormatiPagine() const
{
    RichiedeAvvio();
    return m_colFormatiPagine.get();
}

ColPercorsiImmagini* ObjVelmora::PercorsiImmagini() const
{
    RichiedeAvvio();
    return m_colPercorsiImmagini.get();
}

void ObjVelmora::ImportaFileEvl(const QString& strNomeFileEsterno)
{
    RichiedeAvvio();
    if (OccupatoGuard::Rifiuta(*this, QStringLiteral("ImportaFile")))
        return;
    OccupatoGuard occupato(*this, QStringLiteral("ImportaFile"));
    // The import of ".evl" files is not part of this engine yet.
    EventoLog(QStringLiteral("ImportaFile> Importazione dei file non disponibile. File '") + strNomeFileEsterno
                  + QStringLiteral("' non importato"),
              lgmErrore);
}

QWidget* ObjVelmora::VisualizzaLog(bool MostraFinestra, bool FinestraSplitter)
{
    if (!m_objLog->LogAttivo())
        return nullptr;
    return m_objLog->VisualizzaFinestraLog(MostraFinestra, FinestraSplitter);
}

QWidget* ObjVelmora::VisualizzaInfoStampanti(bool /*MostraFinestra*/, bool /*FinestraSplitter*/)
{
    // The printer-information component comes with the start; without it there is no window.
    return nullptr;
}

void ObjVelmora::NascondiInfoStampanti(bool /*FinestraSplitter*/)
{
    // Nothing to hide without the printer-information component.
}

void ObjVelmora::NascondiLog(bool FinestraSplitter)
{
    if (m_objLog->LogAttivo())
        m_objLog->NascondiFinestraLog(FinestraSplitter);
}

void ObjVelmora::setIntervalloServer(quint8 valore)
{
    m_bytIntervalloServer = valore;
    if (m_timerServer)
        m_timerServer->setTimerInterval(std::min<qint32>(valore * 1000, 60000));
}

void ObjVelmora::setServerInPausa(bool valore)
{
    RichiedeAvvio();
    m_blnServerInPausa = valore;
    if (m_timerServer)
        m_timerServer->setTimerEnabled(!valore);
}

void ObjVelmora::setModoAsincrono(bool valore)
{
    if (OccupatoGuard::Rifiuta(*this, QStringLiteral("ModoAsincrono")))
        return;
    m_blnModoAsincrono = valore;
}

void ObjVelmora::InizializzaServer(const QString& PercorsoDiLavoroApplizazione, const QString& /*SiglaCliente*/,
                                   bool /*GeneraVelmoraEventoLog*/)
{
    if (m_blnServerInizializzato)
        GeneraErrore(440, sorgente, QStringLiteral("Server già inizializzato"));
    if (PercorsoDiLavoroApplizazione.isEmpty() || !QDir(PercorsoDiLavoroApplizazione).exists())
        GeneraErrore(76, sorgente, QStringLiteral("Impossibile trovare il percorso"));
    // The start of the engine is not part of this engine yet: the engine stays not started.
    EventoLog(QStringLiteral("InizializzaServer> Avvio del server non disponibile. Percorso '")
                  + PercorsoDiLavoroApplizazione + QStringLiteral("'"),
              lgmErrore);
}

void ObjVelmora::TerminaServer()
{
    if (OccupatoGuard::Rifiuta(*this, QStringLiteral("ObjVelmora_TerminaServer")))
        return;
    if (!m_blnServerInizializzato)
        return;
    if (m_timerServer)
        m_timerServer->setTimerEnabled(false);
    EventoLog(QStringLiteral("ObjVelmora_TerminaServer> Arresto server in corso..."), lgmInformazione);

    const auto passo = [this](const QString& oggetto, quint8 percento) {
        GeneraObjVelmoraArresto(QStringLiteral("Eliminazione riferimenti in memoria di '") + oggetto
                                    + QStringLiteral("' in corso..."),
                                percento);
    };
    GeneraObjVelmoraArresto(QStringLiteral("Arresto del server email in corso..."), 0);
    passo(QStringLiteral("Lista Stampe"), 10);
    m_colListaStampe.reset();
    passo(QStringLiteral("Lista Fax"), 15);
    m_colListaFax.reset();
    passo(QStringLiteral("Lista Email"), 20);
    m_colListaEmail.reset();
    passo(QStringLiteral("Lista Documenti"), 25);
    m_colListaDocumenti.reset();
    passo(QStringLiteral("Formati Pagine"), 30);
    m_colFormatiPagine.reset();
    passo(QStringLiteral("Percorsi Immagini"), 35);
    m_colPercorsiImmagini.reset();
    passo(QStringLiteral("Comandi Caratteri"), 45);
    m_objComandiCaratteri.reset();
    passo(QStringLiteral("Proprietà Stampe"), 50);
    m_objProprietaStampa.reset();
    passo(QStringLiteral("Proprietà Fax"), 55);
    m_objProprietaFax.reset();
    passo(QStringLiteral("Proprietà Email"), 60);
    m_objProprietaEmail.reset();
    passo(QStringLiteral("Proprietà Notifica"), 65);
    m_objProprietaNotifica.reset();
    passo(QStringLiteral("Printer Direct"), 70);
    m_objPrintDirect.reset();
    passo(QStringLiteral("Fax Server"), 75);
    m_objAppFaxModem.reset();
    passo(QStringLiteral("Email Server"), 80);
    m_objAppEmailServer.reset();
    passo(QStringLiteral("Printer Info"), 85);
    m_objPrinterInfo.reset();
    passo(QStringLiteral("Oggetti Locali"), 90);
    if (m_containerSubObject) {
        m_containerSubObject->Rilascia();
        m_containerSubObject.reset();
    }
    m_timerServer.reset();
    setGeneraEventoLog(false);
    passo(QStringLiteral("frmNeed"), 95);

    EventoLog(QStringLiteral("ObjVelmora_TerminaServer> Server terminato"), lgmInformazione);
    GeneraObjVelmoraArresto(QStringLiteral("Arresto di 'Oggetto Log' in corso..."), 99);
    m_objLog->TerminaLog();
    m_blnServerInizializzato = false;
    GeneraObjVelmoraArresto(QStringLiteral("Server terminato"), 100);
}

void ObjVelmora::RefreshLog()
{
    m_objLog->RefreshLog();
}

CProprietaFax* ObjVelmora::ProprietaFax() const
{
    RichiedeAvvio();
    return m_objProprietaFax.get();
}

CProprietaNotifica* ObjVelmora::ProprietaNotifica() const
{
    RichiedeAvvio();
    return m_objProprietaNotifica.get();
}

CProprietaStampa* ObjVelmora::ProprietaStampa() const
{
    RichiedeAvvio();
    return m_objProprietaStampa.get();
}

CProprietaEmail* ObjVelmora::ProprietaEmail() const
{
    RichiedeAvvio();
    return m_objProprietaEmail.get();
}

CProprietaRAS* ObjVelmora::ProprietaRAS() const
{
    RichiedeAvvio();
    return m_objProprietaRAS.get();
}

QString ObjVelmora::Versione() const
{
    return ::Versione::Testo();
}

QString ObjVelmora::VersioneTimer() const
{
    return m_timerServer ? m_timerServer->Versione() : QString();
}

// The print-direct, e-mail, fax-modem and printer-information components are not part of the engine yet;
// the start that creates them is not either, so their versions read as empty texts.
QString ObjVelmora::VersionePrintDirect() const
{
    return {};
}

QString ObjVelmora::VersioneEmailServer() const
{
    return {};
}

QString ObjVelmora::VersioneRas() const
{
    return {};
}

QString ObjVelmora::VersioneSmtp() const
{
    return {};
}

QString ObjVelmora::VersioneFaxModem() const
{
    return {};
}

QString ObjVelmora::VersioneStatusPrinter() const
{
    return {};
}

QString ObjVelmora::VersioneRulmo() const
{
    return {};
}

QString ObjVelmora::ErroreVelmoraDesc(enmObjVelmoraError CodiceErrore) const
{
    switch (CodiceErrore) {
    case ovl_NessunErrore: return QStringLiteral("Nessun errore");
    case ovl_NomeFileEsternoNonTrovato: return QStringLiteral("File esterno non trovato");
    case ovl_TipoDocumentoSconosciuto: return QStringLiteral("Tipo documento sconosciuto");
    case ovl_VersioneDatabaseFormatiErrata: return QStringLiteral("Versione database dei formati errata");
    case ovl_ServizioFaxNonDisponibile: return QStringLiteral("Servizio fax non disponibile");
    case ovl_NessunModemRilevato: return QStringLiteral("Nessun modem rilevato");
    case ovl_NomeFileNefNonTrovato: return QStringLiteral("File '.nef' non trovato");
    case ovl_NessunDocumentoStampa: return QStringLiteral("Nessun documento da stampare");
    case ovl_NessunDocumentoFax: return QStringLiteral("Nessun documento da trasmettere");
    case ovl_NessunDocumentoEmail: return QStringLiteral("Nessun documento per generare il 'PDF'");
    case ovl_ServizioStampaSospeso: return QStringLiteral("Servizio stampa disattivato");
    case ovl_ServizioFaxModemSospeso: return QStringLiteral("Servizio fax disattivato");
    case ovl_ServizioNotificaSospeso: return QStringLiteral("Servizio notifica disattivato");
    case ovl_ServizioEmailSospeso: return QStringLiteral("Servizio email disattivato");
    case ovl_ServizioFaxModemSospesoPerErrore:
        return QStringLiteral("Servizio fax disattivato per errore. Il servizio verrà ripristinato tra breve");
    case ovl_ErroreInCreazioneImmagine:
        return QStringLiteral("Errore interno nella creazione delle immagini. Il Pc sarà riavviato");
    case ovl_StampanteAcrobatNonImpostata: return QStringLiteral("Stampante 'Acrobat' non impostata");
    case ovl_PercorsoFilePDFNonImpostato: return QStringLiteral("Il percorso dei file 'PDF' non è stato impostato");
    case ovl_PercorsoFilePDFNonValido: return QStringLiteral("Il percorso dei file 'PDF' non è valido");
    case ovl_PercorsoFileRiepilogoFaxNonImpostato:
        return QStringLiteral("Percorso pubblicazione riepilogo fax non impostato");
    case ovl_PercorsoFileRiepilogoFaxNonValido: return QStringLiteral("Percorso pubblicazione riepilogo fax non valido");
    }
    return QStringLiteral("Errore sconosciuto: ") + QString::number(static_cast<qint32>(CodiceErrore));
}

// ---- engine-internal members ----

void ObjVelmora::setErroreVelmora(enmObjVelmoraError valore)
{
    m_enmErroreVelmora = valore;
    GeneraObjVelmoraError(valore);
}

void ObjVelmora::setFormatiPagine(std::shared_ptr<ColFormatiPagine> valore)
{
    m_colFormatiPagine = std::move(valore);
}

void ObjVelmora::setPercorsiImmagini(std::shared_ptr<ColPercorsiImmagini> valore)
{
    m_colPercorsiImmagini = std::move(valore);
}

void ObjVelmora::InizializzaAppFaxModem(bool& blnRisultato)
{
    EventoLog(QStringLiteral("InizializzaAppFaxModem> Entra"), lgmInformazione);
    // The fax-modem component is not part of the engine yet: no modem can be found.
    EventoLog(QStringLiteral("InizializzaAppFaxModem> Componente fax modem non disponibile"), lgmErrore);
    blnRisultato = false;
    EventoLog(QStringLiteral("InizializzaAppFaxModem> Esce"), lgmInformazione);
}

void ObjVelmora::InizializzaAppEmailServer()
{
    // The e-mail component is not part of the engine yet: there is nothing to hand the settings to.
    EventoLog(QStringLiteral("InizializzaAppEmailServer> Componente email non disponibile"), lgmErrore);
}

void ObjVelmora::CreaContainerSubObject()
{
    if (m_containerSubObject)
        m_containerSubObject->Rilascia();
    m_containerSubObject = CContainer::Crea(this);
}

void ObjVelmora::setGeneraEventoLog(bool genera)
{
    QObject::disconnect(m_mobjLog);
    m_mobjLog = {};
    if (genera)
        m_mobjLog = connect(m_objLog.get(), &ObjLogs::ObjLogsAventoAccodato, this, &ObjVelmora::ObjVelmoraEventoLog,
                            Qt::DirectConnection);
}

// ---- raisers ----

void ObjVelmora::GeneraObjVelmoraError(enmObjVelmoraError CodiceErrore)
{
    if (CodiceErrore != ovl_NessunErrore)
        emit ObjVelmoraError(CodiceErrore);
}

void ObjVelmora::GeneraObjDocumentoError(enmObjDocumentoError CodiceErrore, ObjDocumento* objectDocumento)
{
    emit ObjDocumentoError(CodiceErrore, objectDocumento);
}

void ObjVelmora::GeneraObjPaginaDocumentoError(enmObjPaginaDocumentoError CodiceErrore)
{
    emit ObjPaginaDocumentoError(CodiceErrore);
}

void ObjVelmora::GeneraObjFormatoDocumentoError(enmObjFormatoPaginaError CodiceErrore)
{
    emit ObjFormatoPaginaError(CodiceErrore);
}

void ObjVelmora::GeneraObjDocumentoFilePdfCreato(ObjDocumento* objectDocumento)
{
    emit ObjDocumentoFilePdfCreato(objectDocumento);
}

void ObjVelmora::GeneraObjDocumentoAccodato(ObjDocumento* objectDocumento)
{
    emit ObjDocumentoAccodato(objectDocumento);
}

void ObjVelmora::GeneraObjDocumentoCaricato(ObjDocumento* objectDocumento)
{
    emit ObjDocumentoCaricato(objectDocumento);
}

void ObjVelmora::GeneraObjDocumentoEliminazione(ObjDocumento* objectDocumento, bool& AnnullaElimina)
{
    emit ObjDocumentoEliminazione(objectDocumento, AnnullaElimina);
}

void ObjVelmora::GeneraObjDocumentoEliminato(const QString& IdDocumento)
{
    emit ObjDocumentoEliminato(IdDocumento);
}

void ObjVelmora::GeneraObjDocumentoNuovoStato(ObjDocumento* objectDocumento, enmStatoDocumento VecchioStatoDocumento)
{
    emit ObjDocumentoNuovoStato(objectDocumento, VecchioStatoDocumento);
}

void ObjVelmora::GeneraObjDocumentoSelezionato(ObjDocumento* objectDocumento, bool& SospendiServizio)
{
    emit ObjDocumentoSelezionato(objectDocumento, SospendiServizio);
}

void ObjVelmora::GeneraObjDocumentoStampaCedolino(ObjDocumento* objectDocumento)
{
    emit ObjDocumentoStampaCedolino(objectDocumento);
}

void ObjVelmora::GeneraObjDocumentoStampaCopiaCartacea(ObjDocumento* objectDocumento)
{
    emit ObjDocumentoStampaCopiaCartacea(objectDocumento);
}

void ObjVelmora::GeneraObjDocumentoAvanzamentoStampaDiretta(qint32 KbStampati, qint32 KbTotali,
                                                            ObjDocumento* objectDocumento, bool& AnnullaStampa)
{
    emit ObjDocumentoAvanzamentoStampaDiretta(KbStampati, KbTotali, objectDocumento, AnnullaStampa);
}

void ObjVelmora::GeneraObjDocumentoNotificato(ObjDocumento* objectDocumento)
{
    emit ObjDocumentoNotificato(objectDocumento);
}

void ObjVelmora::GeneraObjVelmoraRiepilogoFaxPubblicato(const QString& PercorsoFileRiepilogo,
                                                        const QString& NomeFileRiepilogo)
{
    emit ObjVelmoraRiepilogoFaxPubblicato(PercorsoFileRiepilogo, NomeFileRiepilogo);
}

void ObjVelmora::GeneraObjVelmoraStatoServer()
{
    emit ObjDocumentStatoServer(m_blnServerOccupato || m_blnServerOccupatoPerCicloInterno);
}

void ObjVelmora::GeneraObjVelmoraInizializzaPrintServer(ObjDocumento* objectDocumento, bool& AnnullaStampa)
{
    emit ObjVelmoraInizializzaPrintServer(objectDocumento, AnnullaStampa);
}

void ObjVelmora::GeneraObjDocumentoAperturaJobDiStampa()
{
    emit ObjDocumentoAperturaJobDiStampa();
}

void ObjVelmora::GeneraObjDocumentoAvanzamentoStampa(qint32 PaginaCorrente, ObjDocumento* objectDocumento,
                                                     bool& AnnullaStampa)
{
    emit ObjDocumentoAvanzamentoStampa(PaginaCorrente, objectDocumento, AnnullaStampa);
}

void ObjVelmora::GeneraObjVelmoraTerminaPrintServer(ObjDocumento* objectDocumento, const QString& ErroreStampa,
                                                    qint32 CodiceErroreStampa, bool Stampato)
{
    emit ObjVelmoraTerminaPrintServer(objectDocumento, ErroreStampa, CodiceErroreStampa, Stampato);
}

void ObjVelmora::GeneraObjVelmoraInizializzaPDFServer(ObjDocumento* objectDocumento, bool& AnnullaCreazionePDF)
{
    emit ObjVelmoraInizializzaPDFServer(objectDocumento, AnnullaCreazionePDF);
}

void ObjVelmora::GeneraObjDocumentoAvanzamentoStampaAcrobat(qint32 PaginaCorrente, ObjDocumento* objectDocumento,
                                                            bool& AnnullaStampa)
{
    emit ObjDocumentoAvanzamentoStampaAcrobat(PaginaCorrente, objectDocumento, AnnullaStampa);
}

void ObjVelmora::GeneraObjVelmoraTerminaPDFServer(ObjDocumento* objectDocumento, const QString& ErrorePDF,
                                                  qint32 CodiceErrorePDF, bool FilePdfCreato)
{
    emit ObjVelmoraTerminaPDFServer(objectDocumento, ErrorePDF, CodiceErrorePDF, FilePdfCreato);
}

void ObjVelmora::GeneraObjVelmoraInizializzazione(const QString& Messaggio, quint8 PercentualeAvanzamento)
{
    emit ObjVelmoraInizializzazione(Messaggio, PercentualeAvanzamento);
}

void ObjVelmora::GeneraObjVelmoraArresto(const QString& Messaggio, quint8 PercentualeAvanzamento)
{
    emit ObjVelmoraArresto(Messaggio, PercentualeAvanzamento);
}
