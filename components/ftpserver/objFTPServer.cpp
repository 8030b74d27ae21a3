#include "components/ftpserver/objFTPServer.h"

#include "common/LogTipiEventi.h"
#include "common/VelmoraError.h"
#include "common/Versione.h"
#include "components/ftpserver/RegolePortalba.h"
#include "components/ftpserver/frmMonitor.h"
#include "components/log/ObjLogs.h"
#include "platform/ftp/ServerFtp.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString SorgenteServer = QStringLiteral("ObjFTPServer");
const QString SorgenteImpostazioni = QStringLiteral("ObjFtpServer");
constexpr int Inattivita = 60000;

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
    m_monitor = std::make_unique<frmMonitor>();
    MostraConnessioni();
    m_server->setCartellaLog(cartella + QStringLiteral("/Logs"));
    m_monitor->setCartellaLog(m_server->CartellaLog());
    m_statusDesc = QStringLiteral("Server disattivo");
    m_serverInizializzato = true;
    Log(QStringLiteral("ObjFtpServer_InizializzaServer> Server inizializzato su percorso '") + cartella + u'\'');
    return QVariant();
}

void objFTPServer::TerminaServer()
{
    Log(QStringLiteral("ObjFTPServer_TerminaServer> Arresto server in corso..."));
    m_server->Ferma();
    if (m_monitor) {
        m_monitor->RimuoviTray();
        m_monitor->Scarica();
        m_monitor.reset();
    }
    Log(QStringLiteral("ObjFTPServer_TerminaServer> Server terminato"));
    m_log->TerminaLog();
    m_statusDesc = QStringLiteral("Server non inizializzato");
    m_serverInizializzato = false;
}

void objFTPServer::setPercorsoRoot(const QString& valore)
{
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
    m_server->setCartellaLog(SenzaBarraFinale(valore));
    if (m_monitor)
        m_monitor->setCartellaLog(m_server->CartellaLog());
}

void objFTPServer::setNomeUtente(const QString& valore)
{
    m_nomeUtente = valore;
    m_server->setCredenziali(m_nomeUtente, m_passwordUtente);
}

void objFTPServer::setPasswordUtente(const QString& valore)
{
    m_passwordUtente = valore;
    m_server->setCredenziali(m_nomeUtente, m_passwordUtente);
}

void objFTPServer::setLocalAdress(const QString& valore)
{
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
    Transizione(m_servizioFTPServerAttivo && valore == fssStart);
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
    if (avvio)
        Avvio();
    else
        Pausa();
}

void objFTPServer::Avvio()
{
    PulisciLog();
    m_server->setRegole(LeggiRegolePortalba());
    QString motivo;
    if (!m_server->Avvia(m_percorsoRoot, m_port, m_localAdress, Inattivita, &motivo)) {
        // a server that does not listen never shows itself as active
        m_statusDesc = QStringLiteral("Server disattivo");
        m_log->EventoLog(QStringLiteral("Servizio 'FTP server' non avviato: ") + motivo, lgmErrore);
        if (m_monitor) {
            m_monitor->setStatoServer(101, QStringLiteral("Servizio disattivato"));
            m_monitor->setTrayTip(QStringLiteral("Servzio 'FTP server' disattivato"));
            m_monitor->AnimaTray(false);
            m_monitor->AggiornaBarraStato();
        }
        return;
    }
    m_statusDesc = QStringLiteral("Server attivo");
    if (m_monitor) {
        m_monitor->setStatoServer(102, QStringLiteral("Servizio attivato"));
        m_monitor->setIndirizzo(m_localAdress);
        m_monitor->setPorta(QString::number(m_port));
        m_monitor->setTrayTip(QStringLiteral("Servizio 'FTP server' attivato"));
        m_monitor->MostraTray();
        m_monitor->AnimaTray(true);
    }
    Log(QStringLiteral("Servizio 'FTP server' attivato"));
    if (m_monitor)
        m_monitor->AggiornaBarraStato();
}

void objFTPServer::Pausa()
{
    m_server->Pausa();
    m_statusDesc = QStringLiteral("Server in pausa");
    if (m_monitor) {
        m_monitor->setStatoServer(103, QStringLiteral("Servizio in pausa"));
        m_monitor->setTrayTip(QStringLiteral("Servizio 'FTP server' in pausa"));
        m_monitor->AnimaTray(false);
    }
    Log(QStringLiteral("Servizio 'FTP server' in pausa"));
    if (m_monitor)
        m_monitor->AggiornaBarraStato();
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
        if (!nome.startsWith(QLatin1String("DART")) || !nome.endsWith(QLatin1String(".LOG")) || nome.size() < 12)
            continue;
        const QDate data = QDate::fromString(nome.mid(4, 8), QStringLiteral("ddMMyyyy"));
        if (data.isValid() && data.daysTo(oggi) >= 7)
            QFile::remove(info.absoluteFilePath());
    }
}

void objFTPServer::MostraConnessioni()
{
    if (!m_monitor)
        return;
    QString testo = QStringLiteral("Connessioni aperte: ") + QString::number(m_connessioniAttive);
    if (m_accessiFalliti > 0 || m_rifiuti > 0)
        testo += QStringLiteral(" - Accessi falliti: %1 - Rifiuti: %2").arg(m_accessiFalliti).arg(m_rifiuti);
    m_monitor->setMessaggi(testo);
    m_monitor->AggiornaBarraStato();
}

void objFTPServer::Log(const QString& testo) const
{
    m_log->EventoLog(testo, lgmInformazione);
}

void objFTPServer::SessionInit(const QString& id, const QString& indirizzo)
{
    if (m_monitor)
        m_monitor->NuovaRiga(id, indirizzo,
                             QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh.mm.ss")));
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
    if (!m_monitor)
        return;
    m_monitor->setColonnaRiga(id, frmMonitor::Utente, utente);
    m_monitor->setIconaRiga(id, accettato ? 2 : 4);
}

void objFTPServer::Logout(const QString& id)
{
    if (!m_monitor)
        return;
    const int icona = m_monitor->IconaRiga(id);
    if (icona == 2)
        m_monitor->setIconaRiga(id, 3);
    else if (icona == 4)
        m_monitor->setIconaRiga(id, 6);
}

void objFTPServer::Rename(const QString& id, const QString& argomento)
{
    if (m_monitor)
        m_monitor->setColonnaRiga(id, frmMonitor::OperazioneSuFile, argomento);
}

void objFTPServer::Retrieve(const QString& id, const QString& argomento)
{
    if (m_monitor && argomento == QLatin1String("Riepilogo.txt"))
        m_monitor->setColonnaRiga(id, frmMonitor::OperazioneSuFile, argomento);
}

void objFTPServer::SessionEnd(const QString& id)
{
    if (m_monitor) {
        const int icona = m_monitor->IconaRiga(id);
        if (icona == 1)
            m_monitor->setIconaRiga(id, 4);
        else if (icona == 2)
            m_monitor->setIconaRiga(id, 5);
        else if (icona == 4)
            m_monitor->setIconaRiga(id, 7);
    }
    --m_connessioniAttive;
    MostraConnessioni();
    emit ObjFTPServerConnessioneChiusa(m_connessioniAttive);
}

void objFTPServer::ContaRifiuto()
{
    ++m_rifiuti;
    MostraConnessioni();
}
