/*
 * Wraps ServerFtp for the owner: it guards the settings, starts or pauses the server, and turns
 * session signals into counters, connection rows and a monitor band that are published through
 * signals. InizializzaServer must come before the switches; after it the server is started only
 * when the status is fssStart and the service is active, and both switches lead through
 * Transizione to Avvio or Pausa. Each session is followed by its id from SessionInit to
 * SessionEnd. The rows are a limited history, while the counters also cover sessions whose row is
 * gone.
 */
#include "components/ftpserver/objFTPServer.h"

#include "common/FinestreOggetto.h"
#include "common/LogTipiEventi.h"
#include "common/VelmoraError.h"
#include "common/Versione.h"
#include "components/ftpserver/RegolePortalba.h"
#include "components/log/ObjLogs.h"
#include "platform/ftp/ServerFtp.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString SorgenteServer = QStringLiteral("ObjFTPServer");
const QString SorgenteImpostazioni = QStringLiteral("ObjFtpServer");
constexpr int Inattivita = 60000;
constexpr size_t RigheMassime = 40;

// "/srv/ftp/" becomes "/srv/ftp", but "/" stays, as the root would otherwise become an empty path.
QString SenzaBarraFinale(QString cartella)
{
    if (cartella.size() > 1 && cartella.endsWith(u'/'))
        cartella.chop(1);
    return cartella;
}

} // namespace

objFTPServer::objFTPServer(QObject* parent)
    : QObject(parent), m_server(std::make_unique<ServerFtp>()), m_log(std::make_unique<ObjLogs>())
{
    connect(m_server.get(), &ServerFtp::SessionInit, this, &objFTPServer::SessionInit);
    connect(m_server.get(), &ServerFtp::Login, this, &objFTPServer::Login);
    connect(m_server.get(), &ServerFtp::Logout, this, &objFTPServer::Logout);
    connect(m_server.get(), &ServerFtp::Rename, this, &objFTPServer::Rename);
    connect(m_server.get(), &ServerFtp::Retrieve, this, &objFTPServer::Retrieve);
    connect(m_server.get(), &ServerFtp::SessionEnd, this, &objFTPServer::SessionEnd);
    connect(m_server.get(), &ServerFtp::Rifiuto, this, &objFTPServer::ContaRifiuto);
}

objFTPServer::~objFTPServer()
{
    if (m_serverInizializzato)
        TerminaServer();
    m_server->Ferma();
}

QString objFTPServer::Versione() const
{
    return Versione::Testo();
}

QVariant objFTPServer::InizializzaServer(const QString& PercorsoDiLavoroApplizazione)
{
    if (m_serverInizializzato)
        GeneraErrore(440, SorgenteServer, QStringLiteral("Server già inizializzato"));
    if (!QFileInfo(PercorsoDiLavoroApplizazione).isDir())
        GeneraErrore(76, SorgenteServer, QStringLiteral("Impossibile trovare il percorso"));
    const QString cartella = SenzaBarraFinale(PercorsoDiLavoroApplizazione);
    m_percorsoApplicazione = cartella;
    m_log->InizializzaLog(QStringLiteral("Portalba"), cartella, true);
    Log(QStringLiteral("ObjFtpServer_InizializzaServer> Inizializzazione server su percorso '") + cartella +
        QStringLiteral("' in corso..."));
    m_accessiFalliti = 0;
    m_rifiuti = 0;
    m_righe.clear();
    m_banda = {};
    // MostraConnessioni does nothing until this flag is set; called earlier, it would leave the
    // band emptied above without its connection text.
    m_serverInizializzato = true;
    MostraConnessioni();
    m_server->setCartellaLog(cartella + QStringLiteral("/Logs"));
    m_statusDesc = QStringLiteral("Server disattivo");
    FinestreOggetto<objFTPServer>::Carica(*this);
    Log(QStringLiteral("ObjFtpServer_InizializzaServer> Server inizializzato su percorso '") + cartella + u'\'');
    return QVariant();
}

void objFTPServer::TerminaServer()
{
    Log(QStringLiteral("ObjFTPServer_TerminaServer> Arresto server in corso..."));
    m_server->Ferma();
    // the monitor goes with its tray icon
    delete m_monitor.data();
    Log(QStringLiteral("ObjFTPServer_TerminaServer> Server terminato"));
    m_log->TerminaLog();
    m_statusDesc = QStringLiteral("Server non inizializzato");
    m_serverInizializzato = false;
}

void objFTPServer::setPercorsoRoot(const QString& valore)
{
    // An empty value clears the root without further checks. A new folder must exist and the
    // status must be fssStop, because the path reaches the server only as an argument of Avvia.
    if (valore.isEmpty()) {
        m_percorsoRoot.clear();
        return;
    }
    if (!QFileInfo(valore).isDir())
        GeneraErrore(76, SorgenteImpostazioni, QStringLiteral("Impossibile trovare il percorso"));
    if (m_status != fssStop)
        GeneraErrore(445, SorgenteImpostazioni, QStringLiteral("Impossibile impostare il percorso a server avviato"));
    m_percorsoRoot = SenzaBarraFinale(valore);
}

QString objFTPServer::PercorsoLog() const
{
    return m_server->CartellaLog();
}

void objFTPServer::setPercorsoLog(const QString& valore)
{
    if (valore.isEmpty())
        return;
    if (!QFileInfo(valore).isDir())
        GeneraErrore(76, SorgenteImpostazioni, QStringLiteral("Impossibile trovare il percorso"));
    // The log folder, unlike the root, may change while the server runs; PulisciLog reads it back
    // from the server at the next start. The signal goes out although m_banda is unchanged.
    m_server->setCartellaLog(SenzaBarraFinale(valore));
    emit BandaMonitorCambiata();
}

void objFTPServer::setNomeUtente(const QString& valore)
{
    m_nomeUtente = valore;
    // ServerFtp takes name and password together, so each setter sends its new value with the
    // other as last set. When both change, the pair is complete only after the second call.
    m_server->setCredenziali(m_nomeUtente, m_passwordUtente);
}

void objFTPServer::setPasswordUtente(const QString& valore)
{
    m_passwordUtente = valore;
    m_server->setCredenziali(m_nomeUtente, m_passwordUtente);
}

void objFTPServer::setLocalAdress(const QString& valore)
{
    // The test looks at the status asked for, not at whether the server listens: with fssStart
    // stored and the service suspended, the address is still refused.
    if (m_status != fssStop)
        GeneraErrore(445, SorgenteImpostazioni,
                     QStringLiteral("Impossibile impostare l'indirizzo locale a server avviato"));
    m_localAdress = valore;
}

void objFTPServer::setPort(qint32 valore)
{
    if (m_status != fssStop)
        GeneraErrore(445, SorgenteImpostazioni, QStringLiteral("Impossibile impostare la porta a server avviato"));
    m_port = valore;
}

void objFTPServer::setStatus(enmFtpServerStatus valore)
{
    if (!m_serverInizializzato)
        GeneraErrore(440, SorgenteServer, QStringLiteral("Il server non è stato inizializzato"));
    if (valore == m_status)
        return;
    // Both switches have to agree. With the service off, fssStart leads to Pausa, and switching
    // the service on later starts the server, since setServizioFTPServerAttivo tests the stored
    // status.
    Transizione(m_servizioFTPServerAttivo && valore == fssStart);
    // The status is stored even if Avvio could not listen; the failure shows in m_statusDesc and
    // the band. As an equal value returns early, another attempt needs one of the switches turned
    // off and on again.
    m_status = valore;
    emit ObjFTPServerStatoServer(valore);
}

void objFTPServer::setServizioFTPServerAttivo(bool valore)
{
    if (!m_serverInizializzato)
        GeneraErrore(440, SorgenteServer, QStringLiteral("Il server non è stato inizializzato"));
    if (valore == m_servizioFTPServerAttivo)
        return;
    Transizione(valore && m_status == fssStart);
    m_servizioFTPServerAttivo = valore;
    if (!valore)
        emit ObjFTPServerError(ftpse_ServizioFTPSospeso);
}

QString objFTPServer::QuitMessage() const
{
    return m_server->Congedo();
}

void objFTPServer::setQuitMessage(const QString& valore)
{
    m_server->setCongedo(valore);
}

QString objFTPServer::SystemName() const
{
    return m_server->NomeSistema();
}

void objFTPServer::setSystemName(const QString& valore)
{
    m_server->setNomeSistema(valore);
}

QString objFTPServer::WelcomeMessage() const
{
    return m_server->Benvenuto();
}

void objFTPServer::setWelcomeMessage(const QString& valore)
{
    m_server->setBenvenuto(valore);
}

int objFTPServer::PortaInAscolto() const
{
    return m_server->PortaInAscolto();
}

void objFTPServer::Transizione(bool avvio)
{
    // A change to fssStop also ends in Pausa; Ferma is left to TerminaServer and the destructor.
    if (avvio)
        Avvio();
    else
        Pausa();
}

void objFTPServer::Avvio()
{
    PulisciLog();
    // The rules are read at each start and set before Avvia, so that an operator's change applies
    // from the start of this run.
    m_server->setRegole(LeggiRegolePortalba());
    QString motivo;
    if (!m_server->Avvia(m_percorsoRoot, m_port, m_localAdress, Inattivita, &motivo)) {
        // a server that does not listen never shows itself as active
        m_statusDesc = QStringLiteral("Server disattivo");
        m_log->EventoLog(QStringLiteral("Servizio 'FTP server' non avviato: ") + motivo, lgmErrore);
        CambiaBanda([](BandaMonitor& banda) {
            banda.immagine = 101;
            banda.stato = QStringLiteral("Servizio disattivato");
            banda.trayTip = QStringLiteral("Servzio 'FTP server' disattivato");
            banda.trayAnimato = false;
        });
        return;
    }
    m_statusDesc = QStringLiteral("Server attivo");
    CambiaBanda([this](BandaMonitor& banda) {
        banda.immagine = 102;
        banda.stato = QStringLiteral("Servizio attivato");
        banda.indirizzo = m_localAdress;
        banda.porta = QString::number(m_port);
        banda.trayTip = QStringLiteral("Servizio 'FTP server' attivato");
        banda.trayMostrato = true;
        banda.trayAnimato = true;
    });
    Log(QStringLiteral("Servizio 'FTP server' attivato"));
}

void objFTPServer::Pausa()
{
    m_server->Pausa();
    m_statusDesc = QStringLiteral("Server in pausa");
    CambiaBanda([](BandaMonitor& banda) {
        banda.immagine = 103;
        banda.stato = QStringLiteral("Servizio in pausa");
        banda.trayTip = QStringLiteral("Servizio 'FTP server' in pausa");
        banda.trayAnimato = false;
    });
    Log(QStringLiteral("Servizio 'FTP server' in pausa"));
}

void objFTPServer::PulisciLog()
{
    const QString cartella = m_server->CartellaLog();
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir())
        return;
    const QDate oggi = QDate::currentDate();
    const QDir dir(cartella);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString nome = info.fileName().toUpper();
        // The expected name is DART, a day as ddMMyyyy and .LOG, compared in upper case so that
        // the letters' case does not matter; files named otherwise stay.
        if (!nome.startsWith(QLatin1String("DART")) || !nome.endsWith(QLatin1String(".LOG")) || nome.size() < 12)
            continue;
        const QDate data = QDate::fromString(nome.mid(4, 8), QStringLiteral("ddMMyyyy"));
        // A log of the 5th goes on the 12th, at 7 days, and stays on the 11th, at 6. A future day
        // gives a negative count and stays too.
        if (data.isValid() && data.daysTo(oggi) >= 7)
            QFile::remove(info.absoluteFilePath());
    }
}

void objFTPServer::MostraConnessioni()
{
    if (!m_serverInizializzato)
        return;
    QString testo = QStringLiteral("Connessioni aperte: ") + QString::number(m_connessioniAttive);
    // Both counts appear as soon as either is above zero: one failed login without refusals gives
    // "Connessioni aperte: 3 - Accessi falliti: 1 - Rifiuti: 0".
    if (m_accessiFalliti > 0 || m_rifiuti > 0)
        testo += QStringLiteral(" - Accessi falliti: %1 - Rifiuti: %2").arg(m_accessiFalliti).arg(m_rifiuti);
    CambiaBanda([&testo](BandaMonitor& banda) { banda.messaggi = testo; });
}

void objFTPServer::CambiaBanda(const std::function<void(BandaMonitor&)>& cambio)
{
    // The function runs before this method returns, so callers may capture locals by reference,
    // and the signal follows when the change is complete.
    cambio(m_banda);
    emit BandaMonitorCambiata();
}

// The pointer leads into m_righe and may dangle once its row is removed, so callers must use it at
// once and not keep it.
objFTPServer::RigaConnessione* objFTPServer::Riga(const QString& id)
{
    const auto riga = std::find_if(m_righe.begin(), m_righe.end(), [&id](const RigaConnessione& r) { return r.id == id; });
    return riga == m_righe.end() ? nullptr : &*riga;
}

// A session whose row went with the oldest changes nothing.
void objFTPServer::CambiaRiga(const QString& id, const std::function<void(RigaConnessione&)>& cambio)
{
    if (RigaConnessione* riga = Riga(id)) {
        cambio(*riga);
        emit RigaConnessioneCambiata(*riga);
    }
}

void objFTPServer::Log(const QString& testo) const
{
    m_log->EventoLog(testo, lgmInformazione);
}

void objFTPServer::SessionInit(const QString& id, const QString& indirizzo)
{
    // The oldest row goes even if its session is still open; later events for that id then find no
    // row, while the connection count stays right.
    if (m_righe.size() > RigheMassime)
        m_righe.pop_front();
    RigaConnessione riga;
    riga.id = id;
    riga.indirizzo = indirizzo;
    riga.dataOra = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh.mm.ss"));
    m_righe.push_back(riga);
    emit RigaConnessioneAggiunta(m_righe.back());
    ++m_connessioniAttive;
    MostraConnessioni();
    emit ObjFTPServerConnessioneAperta(m_connessioniAttive);
}

void objFTPServer::Login(const QString& id, const QString& utente, bool accettato)
{
    if (!accettato) {
        ++m_accessiFalliti;
        MostraConnessioni();
    }
    CambiaRiga(id, [&](RigaConnessione& riga) {
        riga.utente = utente;
        riga.icona = accettato ? 2 : 4;
    });
}

void objFTPServer::Logout(const QString& id)
{
    // The icon tells a logout from a dropped session. After an accepted login 2 becomes 3 here and
    // SessionEnd leaves it, while without a logout SessionEnd turns 2 into 5; after a failed login
    // the results are 6 and 7.
    CambiaRiga(id, [](RigaConnessione& riga) {
        if (riga.icona == 2)
            riga.icona = 3;
        else if (riga.icona == 4)
            riga.icona = 6;
    });
}

void objFTPServer::Rename(const QString& id, const QString& argomento)
{
    CambiaRiga(id, [&argomento](RigaConnessione& riga) { riga.operazione = argomento; });
}

void objFTPServer::Retrieve(const QString& id, const QString& argomento)
{
    // Only this exact name is shown as an operation; other downloads leave the row as it is and
    // send no signal.
    if (argomento == QLatin1String("Riepilogo.txt"))
        CambiaRiga(id, [&argomento](RigaConnessione& riga) { riga.operazione = argomento; });
}

void objFTPServer::SessionEnd(const QString& id)
{
    CambiaRiga(id, [](RigaConnessione& riga) {
        // The branches must exclude each other: as separate tests, a session at 1 would turn to 4
        // and then at once to 7.
        if (riga.icona == 1)
            riga.icona = 4;
        else if (riga.icona == 2)
            riga.icona = 5;
        else if (riga.icona == 4)
            riga.icona = 7;
    });
    --m_connessioniAttive;
    MostraConnessioni();
    emit ObjFTPServerConnessioneChiusa(m_connessioniAttive);
}

void objFTPServer::ContaRifiuto()
{
    ++m_rifiuti;
    MostraConnessioni();
}
