/*
 * Runs the exchange cycle on a timer, or at once when the owner calls ControlloFileFTP, and hands
 * the file work to CicloFtp. InizializzaServer opens the log and creates the timer, TerminaServer
 * undoes both, and the pause and service switches together decide whether the timer runs. The
 * status keeps the switches from touching the timer while a tick is being served, and
 * m_cicloInCorso keeps two cycles from overlapping. The pause switch raises an error before
 * InizializzaServer, while the interval and the service switch can be stored earlier.
 */
#include "components/ftpclient/ObjFTPClientServer.h"

#include "common/FinestreOggetto.h"
#include "common/LogTipiEventi.h"
#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "common/Versione.h"
#include "components/ftpclient/CicloFtp.h"
#include "components/log/ObjLogs.h"
#include "components/timer/objTimer.h"
#include "platform/ftp/ClientFtp.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Sorgente = QStringLiteral("ObjFTPClientServer");

} // namespace

ObjFTPClientServer::ObjFTPClientServer(QObject* parent)
    : QObject(parent), m_ftp(std::make_unique<ClientFtp>()), m_log(std::make_unique<ObjLogs>())
{
    setStatus(ftpcssReady);
    FinestreOggetto<ObjFTPClientServer>::Carica(*this);
}

ObjFTPClientServer::~ObjFTPClientServer()
{
    if (m_serverInizializzato)
        TerminaServer();
}

QString ObjFTPClientServer::Versione() const
{
    return Versione::Testo();
}

QVariant ObjFTPClientServer::InizializzaServer(const QString& PercorsoDiLavoroApplizazione)
{
    if (m_serverInizializzato)
        GeneraErrore(440, Sorgente, QStringLiteral("Server già inizializzato"));
    if (!QFileInfo(PercorsoDiLavoroApplizazione).isDir())
        GeneraErrore(76, Sorgente, QStringLiteral("Impossibile trovare il percorso"));
    QString cartella = PercorsoDiLavoroApplizazione;
    if (cartella.size() > 1 && cartella.endsWith(u'/'))
        cartella.chop(1);
    m_percorsoApplicazione = cartella;
    m_log->InizializzaLog(QStringLiteral("Travasio"), m_percorsoApplicazione, true);
    Log(QStringLiteral("ObjFTPClientServer_InizializzaServer> Inizializzazione server su percorso '") + cartella +
            QStringLiteral("' in corso..."),
        lgmInformazione);
    // The flag must be set before setServerInPausa, which raises error 440 without it. Pausing
    // before the service is switched on keeps the timer disabled, so the first tick waits until
    // the owner lifts the pause.
    m_serverInizializzato = true;
    m_timerServer = std::make_unique<objTimer>();
    connect(m_timerServer.get(), &objTimer::TimerEvent, this, &ObjFTPClientServer::TimerServer_TimerEvent);
    setServerInPausa(true);
    setServizioFTPAttivo(true);
    setIntervalloServer(5);
    m_status = ftpcssReady;
    Log(QStringLiteral("ObjFTPClientServer_InizializzaServer> Server inizializzato su percorso '") + cartella + u'\'',
        lgmInformazione);
    return QVariant();
}

void ObjFTPClientServer::setIntervalloServer(qint16 valore)
{
    m_intervalloServer = valore < 0 ? 0 : valore;
    if (!m_timerServer)
        return;
    // Seconds become milliseconds: 10 gives 10000, values above 6000 are capped at 6000000, and 0
    // arms 3000 for the single cycle that TimerServer_TimerEvent then allows.
    const qint32 ms = m_intervalloServer > 6000 ? 6000000 : m_intervalloServer * 1000;
    m_timerServer->setTimerInterval(ms == 0 ? 3000 : ms);
}

void ObjFTPClientServer::setServizioFTPAttivo(bool valore)
{
    m_servizioFTPAttivo = valore;
    if (!valore)
        emit FTPClientServerError(ftpcse_ServizioFTPSospeso);
    if (m_status == ftpcssReady)
        AggiornaTimer();
}

void ObjFTPClientServer::setServerInPausa(bool valore)
{
    if (!m_serverInizializzato)
        GeneraErrore(440, Sorgente, QStringLiteral("Il server non è stato inizializzato"));
    m_serverInPausa = valore;
    if (m_status == ftpcssReady)
        AggiornaTimer();
}

void ObjFTPClientServer::AggiornaTimer()
{
    if (m_timerServer)
        m_timerServer->setTimerEnabled(m_servizioFTPAttivo && !m_serverInPausa);
}

void ObjFTPClientServer::setStatus(enmFTPClientServerStatus valore)
{
    m_status = valore;
    emit FTPClientServerChangeStatus(valore);
}

void ObjFTPClientServer::TimerServer_TimerEvent()
{
    // The timer stays off during the cycle so that no tick falls into it. A pause or service
    // change made meanwhile is only stored, because the status is Busy, and AggiornaTimer applies
    // it afterwards.
    m_timerServer->setTimerEnabled(false);
    setStatus(ftpcssBusy);
    try {
        ControlloFileFTP();
    } catch (const std::exception&) {
        // the cycle handles its own errors; anything left is not passed on
    }
    setStatus(ftpcssReady);
    // A handler of the Ready signal may have called TerminaServer, which destroys the timer.
    if (!m_timerServer)
        return;
    AggiornaTimer();
    if (m_intervalloServer == 0)
        m_timerServer->setTimerEnabled(false);
}

void ObjFTPClientServer::TerminaServer()
{
    // While a cycle runs the request is only logged and everything stays as it was, so the owner
    // has to call again once the cycle has ended.
    if (m_status == ftpcssBusy || m_cicloInCorso) {
        Log(QStringLiteral("ObjFTPClientServer_TerminaServer> Server occupato"), lgmAvviso);
        return;
    }
    Log(QStringLiteral("ObjFTPClientServer_TerminaServer> Arresto server in corso..."), lgmInformazione);
    if (Connesso()) {
        m_ftp->setTimeout(m_timeoutOperazioni);
        m_ftp->Logout();
    }
    m_timerServer.reset();
    Log(QStringLiteral("ObjFTPClientServer_TerminaServer> Server terminato"), lgmInformazione);
    m_log->TerminaLog();
    m_serverInizializzato = false;
}

bool ObjFTPClientServer::Connesso() const
{
    return State() != 0;
}

int ObjFTPClientServer::State() const
{
    return m_ftp->Stato();
}

void ObjFTPClientServer::ControlloFileFTP()
{
    if (m_cicloInCorso) {
        Log(QStringLiteral("ControlloFileFTP> Server occupato"), lgmAvviso);
        return;
    }
    m_cicloInCorso = true;
    // Clears the flag on every way out, also when Esegui throws; otherwise each later cycle would
    // be refused as busy.
    struct Fine {
        bool& flag;
        ~Fine() { flag = false; }
    } fine{m_cicloInCorso};
    CicloFtp(*this).Esegui();
}

void ObjFTPClientServer::setOrologio(Orologio orologio)
{
    m_orologio = std::move(orologio);
}

void ObjFTPClientServer::setMessaggio(Messaggio messaggio)
{
    m_messaggio = std::move(messaggio);
}

void ObjFTPClientServer::setCartellaProgramma(const QString& cartella)
{
    m_cartellaProgramma = cartella;
}

void ObjFTPClientServer::setTimeout(int connessioneMs, int operazioniMs)
{
    m_timeoutConnessione = connessioneMs;
    m_timeoutOperazioni = operazioniMs;
}

qint32 ObjFTPClientServer::IntervalloTimer() const
{
    return m_timerServer ? m_timerServer->TimerInterval() : 0;
}

void ObjFTPClientServer::Log(const QString& testo, int tipo) const
{
    m_log->EventoLog(testo, static_cast<LogTipiEventi>(tipo));
}
