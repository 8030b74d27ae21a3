/*
 * Runs the mail queue as a state machine driven by a timer. InizializzaServer builds the list,
 * SMTP, dial-up and timer parts; InviaListaEmail opens a cycle and starts the timer; each tick
 * then moves m_statoServer on and hands over at most one message. The SMTP component reports the
 * end of a send, whose handler records the result and returns the state to esssConnesso for the
 * next tick. m_serverOccupato keeps other sends out during a cycle, and m_invioAnnullato carries a
 * cancel to the progress handlers, which pass it to the running send or call.
 */
#include "components/email/ObjEmailServer.h"

#include "common/FinestreOggetto.h"
#include "common/VelmoraError.h"
#include "common/Versione.h"
#include "components/dialup/ObjRas.h"
#include "components/email/DescrizioneErroreSmtp.h"
#include "components/log/ObjLogs.h"
#include "components/smtp/objAppSmpt.h"
#include "components/timer/objTimer.h"
#include "platform/mail/SessioneSmtp.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString Sorgente = QStringLiteral("ObjEmailServer");

[[noreturn]] void NonInizializzato()
{
    GeneraErrore(440, Sorgente, QStringLiteral("Il server non è stato inizializzato"));
}

} // namespace

ObjEmailServer::ObjEmailServer(QObject* parent)
    : QObject(parent)
    , m_objLogs(std::make_unique<ObjLogs>())
{
}

// TerminaServer refuses while the server is busy and leaves m_serverInizializzato set, hence the
// direct Rilascia afterwards. A VelmoraError is held back because an exception that leaves a
// destructor ends the program.
ObjEmailServer::~ObjEmailServer()
{
    if (m_serverInizializzato) {
        try {
            TerminaServer();
        } catch (const VelmoraError&) {
        }
        if (m_serverInizializzato)
            Rilascia();
    }
}

QString ObjEmailServer::Versione() const
{
    return Versione::Testo();
}

QString ObjEmailServer::VersioneSmtp() const
{
    return m_objAppSmtp ? m_objAppSmtp->Versione() : QString();
}

QString ObjEmailServer::VersioneRas() const
{
    return m_objRas ? m_objRas->Versione() : QString();
}

void ObjEmailServer::EventoLog(const QString& testo, LogTipiEventi tipo)
{
    m_objLogs->EventoLog(testo, tipo);
}

// The reference is valid until the server stops: Rilascia destroys the object behind it, and a
// restart makes a new one.
CProprietaConnessione& ObjEmailServer::ProprietaConnessione()
{
    if (!m_serverInizializzato)
        NonInizializzato();
    return *m_proprietaConnessione;
}

colListaEmail& ObjEmailServer::ListaEmail()
{
    if (!m_serverInizializzato)
        NonInizializzato();
    return *m_listaEmail;
}

// Needs an existing folder and a server not yet started. Either check fails before anything is
// changed, and a failure while the parts are being made undoes those already there.
void ObjEmailServer::InizializzaServer(const QString& PercorsoDiLavoroApplizazione)
{
    if (m_serverInizializzato)
        GeneraErrore(440, Sorgente, QStringLiteral("Server già inizializzato"));
    if (PercorsoDiLavoroApplizazione.isEmpty() || !QFileInfo(PercorsoDiLavoroApplizazione).isDir())
        GeneraErrore(76, Sorgente, QStringLiteral("Impossibile trovare il percorso"));
    QString percorso = PercorsoDiLavoroApplizazione;
    if (percorso.endsWith(u'/') && percorso.size() > 1)
        percorso.chop(1);
    m_percorsoApplicazione = percorso;
    m_objLogs->InizializzaLog(QStringLiteral("Postrel"), m_percorsoApplicazione, true);
    EventoLog(QStringLiteral("InizializzaServer> Inizializzazione server su percorso '") + m_percorsoApplicazione
                  + QStringLiteral("' in corso..."),
              lgmInformazione);
    try {
        m_listaEmail = std::make_unique<colListaEmail>();
        m_listaEmail->setContainer_ObjEmailServer(this);
        m_proprietaConnessione = std::make_unique<CProprietaConnessione>();
        m_proprietaConnessione->setContainer_ObjEmailServer(this);
        m_objAppSmtp = std::make_unique<objAppSmpt>();
        connect(m_objAppSmtp.get(), &objAppSmpt::SmptChangeStatus, this,
                [this](enmSmptStatus stato) { mobjAppSmtp_SmptChangeStatus(stato); });
        connect(m_objAppSmtp.get(), &objAppSmpt::SmptConnectLog, this, [this](const QString& testo, qint32) {
            AggiungiRigaMonitor(QStringLiteral("mobjAppSmtp_SmptConnectLog> ") + testo);
        });
        // Direct, because the handler answers through the blnCancel reference: a queued call would
        // come too late for the sender to read it. The same goes for AbortConnection below.
        connect(m_objAppSmtp.get(), &objAppSmpt::SmptProgress, this, &ObjEmailServer::mobjAppSmtp_SmptProgress,
                Qt::DirectConnection);
        connect(m_objAppSmtp.get(), &objAppSmpt::SmptEmailSended, this, &ObjEmailServer::mobjAppSmtp_SmptEmailSended);
        m_objRas = std::make_unique<ObjRas>();
        connect(m_objRas.get(), &ObjRas::ConnectionProgress, this, &ObjEmailServer::mobjRas_ConnectionProgress,
                Qt::DirectConnection);
        m_timerServer = std::make_unique<objTimer>();
        connect(m_timerServer.get(), &objTimer::TimerEvent, this, &ObjEmailServer::TimerServer_TimerEvent);
    } catch (...) {
        // a start that fails leaves nothing behind
        Rilascia();
        m_objLogs->TerminaLog();
        throw;
    }
    // set last: the server counts as started only when every part of it exists
    m_serverInizializzato = true;
    // Has to follow the flag above, as SospendiServer raises an error on a server that is not
    // started. The timer stays off until InviaListaEmail.
    SospendiServer(true);
    setIntervalloServer(7);
    m_statoServer = esssPronto;
    FinestreOggetto<ObjEmailServer>::Carica(*this);
}

// Also cleans up a start that failed halfway, so each part may be missing; the timer is checked
// before use and stopped before the objects its handler works on are destroyed.
// m_serverInizializzato is left to the caller.
void ObjEmailServer::Rilascia()
{
    // the monitor goes with its tray icon
    delete m_monitor.data();
    m_righeMonitor.clear();
    m_trayMonitor = false;
    m_animazioneMonitor = false;
    if (m_timerServer)
        m_timerServer->setTimerEnabled(false);
    m_listaEmail.reset();
    m_proprietaConnessione.reset();
    m_timerServer.reset();
    m_objAppSmtp.reset();
    m_objRas.reset();
}

// Does nothing but log while the server is busy, so callers must not take a return as proof that
// it has stopped.
void ObjEmailServer::TerminaServer()
{
    if (m_serverOccupato) {
        EventoLog(QStringLiteral("ObjEmailServer_TerminaServer> Server occupato"), lgmAvviso);
        return;
    }
    EventoLog(QStringLiteral("ObjEmailServer_TerminaServer> Arresto server in corso..."), lgmInformazione);
    SospendiServer(true);
    Rilascia();
    EventoLog(QStringLiteral("ObjEmailServer_TerminaServer> Server terminato"), lgmInformazione);
    m_objLogs->TerminaLog();
    m_serverInizializzato = false;
}

// The timer takes milliseconds and at most 60000: 7 gives 7000, while 90 gives 60000 although
// m_intervalloServer keeps 90. Call it only on a started server, since it uses m_timerServer
// directly.
void ObjEmailServer::setIntervalloServer(quint8 secondi)
{
    m_intervalloServer = secondi;
    m_timerServer->setTimerInterval(std::min(int(secondi) * 1000, 60000));
}

void ObjEmailServer::setDirectoryRapportiEmail(const QString& valore)
{
    if (!valore.isEmpty() && !QFileInfo(valore).isDir())
        GeneraErrore(76, Sorgente, QStringLiteral("Impossibile trovare il percorso"));
    m_directoryRapportiEmail = valore;
}

// Only opens the cycle and returns; the e-mails go out later, from the timer ticks. On a LAN there
// is nothing to dial, so the state is set to esssConnessione at once and the first tick turns it
// into esssConnesso.
void ObjEmailServer::InviaListaEmail(bool blnVisualizzaFinestraConnessione)
{
    EventoLog(QStringLiteral("InviaListaEmail> Entra"), lgmInformazione);
    m_righeMonitor.clear();
    emit MonitorSvuotato();
    m_invioAnnullato = false;
    m_chiamataAvviata = false;
    m_serverOccupato = true;
    if (ProprietaConnessione().ConnessioneLAN())
        ImpostaStatoServer(esssConnessione);
    else {
        m_serverOccupato = false;
        m_proprietaConnessione->Connetti(blnVisualizzaFinestraConnessione);
        m_serverOccupato = true;
    }
    m_progressBarValue = 0;
    m_progressBarMax = 1;
    SospendiServer(false);
    EventoLog(QStringLiteral("InviaListaEmail> Esce"), lgmInformazione);
}

// Works only from the three end states esssErrore, esssDisconnesso and esssAnnullato; in any other
// the state and the cancel flag are untouched.
void ObjEmailServer::ImpostaStatoServerSuPronto()
{
    if (m_serverOccupato) {
        EventoLog(QStringLiteral("ImpostaStatoServerSuPronto> Server occupato"), lgmAvviso);
        return;
    }
    EventoLog(QStringLiteral("ImpostaStatoServerSuPronto> Entra"), lgmInformazione);
    if (m_statoServer == esssErrore || m_statoServer == esssDisconnesso || m_statoServer == esssAnnullato) {
        m_invioAnnullato = false;
        ImpostaStatoServer(esssPronto);
        m_serverOccupato = false;
        EventoLog(QStringLiteral("ImpostaStatoServerSuPronto> Esce"), lgmInformazione);
    }
}

// E-mails still queued are rejected at once with code 20, while one already on its way is asked to
// stop through the progress handler, which reads the flag. Notices waiting in esseDaNotificare are
// not touched.
void ObjEmailServer::AnnullaInvioEmail()
{
    m_invioAnnullato = true;
    if (!m_listaEmail)
        return;
    for (const auto& email : m_listaEmail->NewEnum())
        if (email->StatoEmail() == esseInCoda) {
            email->ImpostaStatoEmail(esseRespinto);
            email->ImpostaErrorCode(20);
        }
}

void ObjEmailServer::ImpostaStatoServer(enmStatoServer stato)
{
    m_statoServer = stato;
    if (stato != esssErrore)
        m_erroreServer.clear();
}

// Sets m_statoServer directly: going through ImpostaStatoServer with esssAnnullato would wipe the
// text just stored.
void ObjEmailServer::ImpostaErroreServer(const QString& testo)
{
    m_erroreServer = testo;
    m_statoServer = m_invioAnnullato ? esssAnnullato : esssErrore;
}

void ObjEmailServer::SospendiServer(bool flag)
{
    if (!m_serverInizializzato)
        NonInizializzato();
    m_timerServer->setTimerEnabled(!flag);
    SospendiAnimazione(flag);
}

void ObjEmailServer::SospendiAnimazione(bool flag)
{
    if (!flag)
        m_trayMonitor = true;
    m_animazioneMonitor = !flag;
    emit AnimazioneMonitorCambiata(!flag);
}

// The id is how the SmptEmailSended handler finds the e-mail again, so it must be set before the
// send starts.
void ObjEmailServer::ImpostaIdEmailInTrasmissione(const QString& id)
{
    m_idEmailInTrasmissione = id;
    m_objAppSmtp->setIdEmail(id);
}

void ObjEmailServer::AggiornaMonitor()
{
    if (m_listaEmail)
        emit MonitorAggiornato();
}

void ObjEmailServer::AggiungiRigaMonitor(const QString& testo)
{
    m_righeMonitor << testo;
    emit RigaMonitorAggiunta(testo);
}

// Any status but SmtpReady counts as busy, and the timer then starts no new send.
void ObjEmailServer::mobjAppSmtp_SmptChangeStatus(qint32 NewSmptStatus)
{
    m_smtpOccupato = NewSmptStatus != SmtpReady;
}

void ObjEmailServer::mobjAppSmtp_SmptProgress(qint16 intValue, qint16 intMax, bool& blnCancel)
{
    m_progressBarMax = intMax;
    m_progressBarValue = intValue;
    blnCancel = m_invioAnnullato;
}

void ObjEmailServer::mobjRas_ConnectionProgress(qint32 codiceStato, const QString& descrizioneStato, qint32 codiceErrore,
                                                const QString& descrizioneErrore, bool& AbortConnection)
{
    const QString stato = QStringLiteral("mobjRas_ConnectionProgress> Stato:%1 - %2").arg(codiceStato).arg(descrizioneStato);
    const QString errore = QStringLiteral("mobjRas_ConnectionProgress> Errore:%1 - %2").arg(codiceErrore).arg(descrizioneErrore);
    AggiungiRigaMonitor(stato);
    AggiungiRigaMonitor(errore);
    EventoLog(stato, lgmInformazione);
    EventoLog(errore, lgmInformazione);
    AbortConnection = m_invioAnnullato;
}

bool ObjEmailServer::LoginInChiaroAmmesso(const QString& server) const
{
    return std::any_of(m_serverSmtpInChiaro.cbegin(), m_serverSmtpInChiaro.cend(),
                       [&](const QString& voce) { return ServerSmtpNominato(server, voce); });
}

// Reads what the SMTP object remembers of its last session, so call it after the send and before
// the next one. The lack of encryption is reported only for a success, the session detail only for
// a failure.
void ObjEmailServer::AvvisiSessione(const QString& id, qint32 codice)
{
    const OggettoSmtp& smtp = *m_objAppSmtp->objSMTP;
    if (smtp.UltimoLoginInChiaro())
        EventoLog(QStringLiteral("Password inviata in chiaro al server SMTP '") + smtp.Messaggio().server
                      + QStringLiteral("', ammesso senza cifratura. IdEmail: '") + id + u'\'',
                  lgmAvviso);
    if (codice == 0 && !smtp.UltimaCifrata())
        EventoLog(QStringLiteral("Connessione al server SMTP non cifrata. IdEmail: '") + id + u'\'', lgmAvviso);
    else if (codice != 0 && !smtp.UltimoDettaglio().isEmpty())
        EventoLog(QStringLiteral("Sessione SMTP. IdEmail: '") + id + QStringLiteral("': ") + smtp.UltimoDettaglio(), lgmAvviso);
}

std::shared_ptr<ObjEmail> ObjEmailServer::PrimaInStato(enmStatoEmail stato) const
{
    for (const auto& email : m_listaEmail->NewEnum())
        if (email->StatoEmail() == stato)
            return email;
    return nullptr;
}

// Ends an asynchronous send. An e-mail that is no longer found by its id gets nothing recorded.
void ObjEmailServer::mobjAppSmtp_SmptEmailSended(qint32 lngErrorCode)
{
    const std::shared_ptr<ObjEmail> e = m_listaEmail ? m_listaEmail->ItemEmail(m_idEmailInTrasmissione) : nullptr;
    if (!e)
        return;
    const QString id = e->IdEmail();
    const QString testo = DescrizioneErroreSmtp(lngErrorCode);
    e->ImpostaErrorCode(lngErrorCode);
    AvvisiSessione(id, lngErrorCode);
    if (e->StatoEmail() != esseNotificaInTrasmissione) {
        enmStatoEmail finale;
        if (lngErrorCode != 0) {
            EventoLog(QStringLiteral("Invio Email fallito. IdEmail: '") + id + QStringLiteral("'. Errore: %1 - %2").arg(lngErrorCode).arg(testo),
                      lgmErrore);
            AggiungiRigaMonitor(QStringLiteral("Invio email fallito. IdEmail: '") + id + u'\'');
            finale = esseRespinto;
        } else {
            const QString riga = QStringLiteral("Email inviata con successo. IdEmail: '") + id + u'\'';
            EventoLog(riga, lgmInformazione);
            AggiungiRigaMonitor(riga);
            finale = esseInviato;
        }
        // With a notice wanted, a delivered e-mail goes from esseInTrasmissione to
        // esseDaNotificare, then esseNotificaInTrasmissione, and ends as esseInviato, the value
        // kept in the meantime by setStatoDopoNotifica.
        if (e->SendToSender()) {
            e->setStatoDopoNotifica(finale);
            e->ImpostaStatoEmail(esseDaNotificare);
        } else
            e->ImpostaStatoEmail(finale);
        e->ImpostaOraFineTrasmissione(VbDate::Now());
    } else {
        if (lngErrorCode != 0) {
            EventoLog(QStringLiteral("Invio Notifca email fallito. IdEmail: '") + id + QStringLiteral("'. Errore: %1 - %2").arg(lngErrorCode).arg(testo),
                      lgmErrore);
            AggiungiRigaMonitor(QStringLiteral("Invio Notifca email fallito. IdEmail: '") + id + u'\'');
        } else {
            const QString riga = QStringLiteral("Notifica email inviata con successo. IdEmail: '") + id + u'\'';
            EventoLog(riga, lgmInformazione);
            AggiungiRigaMonitor(riga);
        }
        // Applied after a failed notice too, so a notice is not tried again and the e-mail keeps
        // its own final state.
        e->ImpostaStatoEmail(e->StatoDopoNotifica());
    }
    // A send that outlives its cycle (the link dropped meanwhile) leaves the state of the ended cycle alone.
    if (m_statoServer == esssInvioEmail)
        ImpostaStatoServer(esssConnesso);
    AggiornaMonitor();
}

// The checks run in order on the current state, so one tick can pass several of them: on a LAN the
// first tick goes from esssConnessione to esssConnesso and can send right away. With nothing left
// to send, a LAN tick sets esssDisconnessione, and the next one reaches esssDisconnesso, clears
// the busy flag and stops the timer.
void ObjEmailServer::TimerServer_TimerEvent()
{
    CProprietaConnessione& c = *m_proprietaConnessione;
    const bool lan = c.ConnessioneLAN();
    EventoLog(QStringLiteral("TimerServer_TimerEvent> Entra"), lgmInformazione);
    EventoLog(QStringLiteral("TimerServer_TimerEvent> Stato server: %1").arg(m_statoServer), lgmInformazione);
    EventoLog(QStringLiteral("TimerServer_TimerEvent> Stato connessione: %1 - %2").arg(c.CodiceStatoConnessione()).arg(c.DescrizioneStatoConnessione()),
              lgmInformazione);
    EventoLog(QStringLiteral("TimerServer_TimerEvent> Errore connessione: %1 - %2").arg(c.CodiceErroreConnessione(), c.DescrizioneErroreConnessione()),
              lgmInformazione);
    const qint32 statoRas = c.CodiceStatoConnessione();
    // 8193 is treated as a closed link and 8192 as an open one. While m_chiamataAvviata is false,
    // as InviaListaEmail first sets it, a closed link does not end the cycle here.
    if (!lan && m_chiamataAvviata && statoRas == 8193)
        ImpostaStatoServer(esssDisconnesso);
    if (m_statoServer == esssConnessione && (lan || statoRas == 8192))
        ImpostaStatoServer(esssConnesso);
    if (m_statoServer == esssDisconnessione && (lan || statoRas == 8193))
        ImpostaStatoServer(esssDisconnesso);
    if (m_statoServer == esssDisconnesso) {
        m_serverOccupato = false;
        SospendiServer(true);
    }
    if (m_statoServer == esssConnesso && !m_smtpOccupato) {
        // No tick should come in while this one starts a send or closes the link; the timer is
        // switched on again below.
        m_timerServer->setTimerEnabled(false);
        if (const auto notifica = PrimaInStato(esseDaNotificare)) {
            // Both send methods refuse to work on a busy server, so the flag is lowered for the
            // call. It is raised again afterwards because Completa clears it when preparation
            // fails, although the cycle goes on.
            m_serverOccupato = false;
            notifica->SendMailNotify(true);
            m_serverOccupato = true;
        } else if (const auto email = PrimaInStato(esseInCoda)) {
            m_serverOccupato = false;
            email->X_SendMail(true);
            m_serverOccupato = true;
        } else if (lan)
            ImpostaStatoServer(esssDisconnessione);
        else {
            m_serverOccupato = false;
            c.Disconnetti(false);
            m_serverOccupato = true;
        }
        m_timerServer->setTimerEnabled(true);
    }
    // Placed after the send branch, which switches the timer back on, so that an error set there
    // still stops the cycle.
    if (m_statoServer == esssErrore) {
        m_serverOccupato = false;
        SospendiServer(true);
    }
    // With the cancel flag set, ImpostaErroreServer turns either of these states into
    // esssAnnullato and keeps the text.
    if (m_invioAnnullato && (m_statoServer == esssErrore || m_statoServer == esssDisconnesso)) {
        ImpostaErroreServer(QStringLiteral("Invio annullato dall'utente"));
        m_serverOccupato = false;
        SospendiServer(true);
    }
    EventoLog(QStringLiteral("TimerServer_TimerEvent> Esce"), lgmInformazione);
}
