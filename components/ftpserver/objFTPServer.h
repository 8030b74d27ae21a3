#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>

class ObjLogs;
class ServerFtp;
class frmMonitor;

enum enmFtpServerStatus : int {
    fssStop = 0,
    fssStart = 1,
    fssPause = 2,
};

enum enmFTPServerError : int {
    ftpse_ServizioFTPSospeso = 1,
};

// The built-in FTP server: one account, one root folder and its own log. Its monitor window watches it through
// its signals (windows/objFTPServerFinestre.cpp).
class objFTPServer : public QObject {
    Q_OBJECT
public:
    // A row of the monitor's connection list: one per session, keyed by the session's id. Its picture: 1
    // connecting, 2 connected, 3 closed, 4 failed, 5 lost for inactivity, 6 failed and closed, 7 failed and lost.
    struct RigaConnessione {
        QString id;
        QString indirizzo;
        QString utente;
        QString dataOra;
        QString operazione;
        int icona = 1;
    };
    // The monitor's status band and tray icon: picture 101 (off), 102 (listening) or 103 (paused) with its text,
    // the messages, the address and port listened on; the tray's tip, shown from the first start, animated while
    // the server listens.
    struct BandaMonitor {
        int immagine = 101;
        QString stato = QStringLiteral("Servizio disattivato");
        QString messaggi = QStringLiteral("Connessioni aperte: ");
        QString indirizzo = QStringLiteral("0.0.0.0");
        QString porta;
        QString trayTip = QStringLiteral("Servzio 'FTP server' disattivato");
        bool trayMostrato = false;
        bool trayAnimato = false;
    };

    explicit objFTPServer(QObject* parent = nullptr);
    ~objFTPServer() override;

    QString Versione() const;
    void TerminaServer();
    bool ServerInizializzato() const { return m_serverInizializzato; }
    QVariant InizializzaServer(const QString& PercorsoDiLavoroApplizazione);
    QString PercorsoApplicazione() const { return m_percorsoApplicazione; }

    QString PercorsoRoot() const { return m_percorsoRoot; }
    void setPercorsoRoot(const QString& valore);
    QString PercorsoLog() const;
    void setPercorsoLog(const QString& valore);
    QString NomeUtente() const { return m_nomeUtente; }
    void setNomeUtente(const QString& valore);
    // Held in memory only; nothing reads it back.
    void setPasswordUtente(const QString& valore);
    QString LocalAdress() const { return m_localAdress; }
    void setLocalAdress(const QString& valore);
    qint32 Port() const { return m_port; }
    void setPort(qint32 valore);
    qint32 ConnessioniAttive() const { return m_connessioniAttive; }
    void setConnessioniAttive(qint32 valore) { m_connessioniAttive = valore; }
    enmFtpServerStatus Status() const { return m_status; }
    void setStatus(enmFtpServerStatus valore);
    QString StatusDesc() const { return m_statusDesc; }
    bool ServizioFTPServerAttivo() const { return m_servizioFTPServerAttivo; }
    void setServizioFTPServerAttivo(bool valore);
    QString QuitMessage() const;
    void setQuitMessage(const QString& valore);
    QString SystemName() const;
    void setSystemName(const QString& valore);
    QString WelcomeMessage() const;
    void setWelcomeMessage(const QString& valore);

    void PulisciLog();

    // The monitor window while the component is initialised (loaded when there is none), else nullptr; and, for a
    // program with windows, every server loads it at its start (windows/objFTPServerFinestre.cpp).
    frmMonitor* Monitor();
    static void InstallaFinestre();
    // What the monitor shows: the rows since the start, at most 41, oldest first, and the status band.
    const std::deque<RigaConnessione>& RigheConnessioni() const { return m_righe; }
    const BandaMonitor& Banda() const { return m_banda; }
    // The port the server listens on (the chosen one when Port is 0), 0 when it does not listen.
    int PortaInAscolto() const;

signals:
    void ObjFTPServerConnessioneAperta(qint32 NumeroConnessioniAttive);
    void ObjFTPServerConnessioneChiusa(qint32 NumeroConnessioniAttive);
    void ObjFTPServerStatoServer(enmFtpServerStatus NewStatus);
    void ObjFTPServerError(enmFTPServerError CodiceErrore);

    // For the monitor: a session's new row (after the oldest went, when more than 40 were kept), a row's
    // change, and a change of the status band.
    void RigaConnessioneAggiunta(const objFTPServer::RigaConnessione& riga);
    void RigaConnessioneCambiata(const objFTPServer::RigaConnessione& riga);
    void BandaMonitorCambiata();

private:
    void Transizione(bool avvio);
    void Avvio();
    void Pausa();
    void MostraConnessioni();
    void Log(const QString& testo) const;

    void SessionInit(const QString& id, const QString& indirizzo);
    void Login(const QString& id, const QString& utente, bool accettato);
    void Logout(const QString& id);
    void Rename(const QString& id, const QString& argomento);
    void Retrieve(const QString& id, const QString& argomento);
    void SessionEnd(const QString& id);
    void ContaRifiuto();
    RigaConnessione* Riga(const QString& id);
    void CambiaRiga(const QString& id, const std::function<void(RigaConnessione&)>& cambio);
    void CambiaBanda(const std::function<void(BandaMonitor&)>& cambio);

    enmFtpServerStatus m_status = fssStop;
    QString m_statusDesc = QStringLiteral("Server disattivo");
    QString m_localAdress;
    qint32 m_port = 0;
    QString m_percorsoRoot;
    QString m_nomeUtente;
    QString m_passwordUtente;
    qint32 m_connessioniAttive = 0;
    // since the start: refused logins, and connections, logins and uploads turned away
    qint32 m_accessiFalliti = 0;
    qint32 m_rifiuti = 0;
    QString m_percorsoApplicazione;
    bool m_serverInizializzato = false;
    bool m_servizioFTPServerAttivo = true;

    std::unique_ptr<ServerFtp> m_server;
    std::unique_ptr<ObjLogs> m_log;
    std::deque<RigaConnessione> m_righe;
    BandaMonitor m_banda;
    QPointer<QObject> m_monitor;
};
