#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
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

// The built-in FTP server: one account, one root folder, its monitor window and its own log.
class objFTPServer : public QObject {
    Q_OBJECT
public:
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

    // The monitor window while the component is initialised, else nullptr.
    frmMonitor* Monitor() const { return m_monitor.get(); }
    // The port the server listens on (the chosen one when Port is 0), 0 when it does not listen.
    int PortaInAscolto() const;

signals:
    void ObjFTPServerConnessioneAperta(qint32 NumeroConnessioniAttive);
    void ObjFTPServerConnessioneChiusa(qint32 NumeroConnessioniAttive);
    void ObjFTPServerStatoServer(enmFtpServerStatus NewStatus);
    void ObjFTPServerError(enmFTPServerError CodiceErrore);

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
    std::unique_ptr<frmMonitor> m_monitor;
};
