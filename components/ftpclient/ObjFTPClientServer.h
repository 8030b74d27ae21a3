#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class ClientFtp;
class ObjLogs;
class objTimer;
class QWidget;

enum enmFTPClientServerStatus : int {
    ftpcssReady = 0,
    ftpcssBusy = 1,
};

enum enmFTPClientServerError : int {
    ftpcse_ServizioFTPSospeso = 1,
};

// The FTP client exchange: on its timer, inside two daily windows, it exchanges files with a host as the
// transaction file lists them. The FTP work runs on a worker thread; properties and events stay on the
// owner's thread, which keeps serving calls while a cycle waits for the host.
class ObjFTPClientServer : public QObject {
    Q_OBJECT
public:
    explicit ObjFTPClientServer(QObject* parent = nullptr);
    ~ObjFTPClientServer() override;

    // The log's windows, and for a program with windows the cycle's messages in message boxes, unless the owner
    // sets its own (windows/ObjFTPClientServerFinestre.cpp).
    void NascondiLog(bool FinestraSplitter);
    QWidget* VisualizzaLog(bool blnMostraFinestra, bool FinestraSplitter);
    static void InstallaFinestre();
    QString Versione() const;

    QVariant InizializzaServer(const QString& PercorsoDiLavoroApplizazione);
    void TerminaServer();

    qint16 IntervalloServer() const { return m_intervalloServer; }
    void setIntervalloServer(qint16 valore);
    bool ServizioFTPAttivo() const { return m_servizioFTPAttivo; }
    void setServizioFTPAttivo(bool valore);
    bool ServerInPausa() const { return m_serverInPausa; }
    void setServerInPausa(bool valore);
    bool ServerInizializzato() const { return m_serverInizializzato; }
    enmFTPClientServerStatus Status() const { return m_status; }

    QString OraInizio0() const { return m_oraInizio0; }
    void setOraInizio0(const QString& valore) { m_oraInizio0 = valore; }
    QString OraFine0() const { return m_oraFine0; }
    void setOraFine0(const QString& valore) { m_oraFine0 = valore; }
    QString OraInizio1() const { return m_oraInizio1; }
    void setOraInizio1(const QString& valore) { m_oraInizio1 = valore; }
    QString OraFine1() const { return m_oraFine1; }
    void setOraFine1(const QString& valore) { m_oraFine1 = valore; }
    QString Host() const { return m_host; }
    void setHost(const QString& valore) { m_host = valore; }
    QString User() const { return m_user; }
    void setUser(const QString& valore) { m_user = valore; }
    // Held in memory only; nothing reads it back.
    void setPassword(const QString& valore) { m_password = valore; }
    bool ConnessioneViva() const { return m_connessioneViva; }
    void setConnessioneViva(bool valore) { m_connessioneViva = valore; }
    QString FileTransazioni() const { return m_fileTransazioni; }
    void setFileTransazioni(const QString& valore) { m_fileTransazioni = valore; }
    QString FileSemaforoHost() const { return m_fileSemaforoHost; }
    void setFileSemaforoHost(const QString& valore) { m_fileSemaforoHost = valore; }
    QString FileSemaforoClient() const { return m_fileSemaforoClient; }
    void setFileSemaforoClient(const QString& valore) { m_fileSemaforoClient = valore; }
    QString PercorsoApplicazione() const { return m_percorsoApplicazione; }

    bool Connesso() const;
    int State() const;

    // One cycle at once; Status is not changed by this call.
    void ControlloFileFTP();

    // Seams for the owner and for tests: the clock the windows are read from, the messages of the cycle
    // (none without a handler), the program folder ("<PATH>") and the two time-outs of the exchange.
    using Orologio = std::function<QDateTime()>;
    using Messaggio = std::function<void(bool errore, const QString& testo)>;
    void setOrologio(Orologio orologio);
    void setMessaggio(Messaggio messaggio);
    void setCartellaProgramma(const QString& cartella);
    void setTimeout(int connessioneMs, int operazioniMs);
    // The interval the timer is armed with, 0 while there is no timer.
    qint32 IntervalloTimer() const;

signals:
    void FTPClientServerProgress(const QString& Descrizione, qint16 MinValue, qint16 MaxValue, qint16& CurrentValue);
    void FTPClientServerChangeStatus(enmFTPClientServerStatus NewFTPServerStatus);
    void FTPClientGeneraFileRiepilogo(QString& FileDiRiepilogo);
    void FTPClientServerError(enmFTPClientServerError CodiceErrore);

private:
    friend class CicloFtp;

    void setStatus(enmFTPClientServerStatus valore);
    void AggiornaTimer();
    void TimerServer_TimerEvent();
    void Log(const QString& testo, int tipo) const;

    enmFTPClientServerStatus m_status = ftpcssReady;
    bool m_serverInPausa = false;
    bool m_serverInizializzato = false;
    bool m_servizioFTPAttivo = false;
    QString m_oraInizio0;
    QString m_oraFine0;
    QString m_oraInizio1;
    QString m_oraFine1;
    bool m_connessioneViva = false;
    QString m_host;
    QString m_user;
    QString m_password;
    QString m_fileTransazioni;
    QString m_fileSemaforoHost;
    QString m_fileSemaforoClient;
    QString m_percorsoApplicazione;
    qint16 m_intervalloServer = 0;

    bool m_cicloInCorso = false;
    Orologio m_orologio;
    Messaggio m_messaggio;
    QString m_cartellaProgramma;
    int m_timeoutConnessione = 10000;
    int m_timeoutOperazioni = 30000;

    std::unique_ptr<ClientFtp> m_ftp;
    std::unique_ptr<ObjLogs> m_log;
    std::unique_ptr<objTimer> m_timerServer;
};
