#pragma once

#include "platform/ftp/ImpostazioniServerFtp.h"
#include "platform/ftp/LogDart.h"

#include <QObject>
#include <QString>
#include <set>

class QTcpServer;
class SessioneServerFtp;

// The listening socket and the sessions of the FTP server; lives on the server's protocol thread.
class MotoreServerFtp : public QObject {
    Q_OBJECT
public:
    explicit MotoreServerFtp(const ImpostazioniServerFtp& impostazioni);
    ~MotoreServerFtp() override;

    bool Avvia(int porta, const QString& indirizzo, QString* errore);
    void Pausa();
    void Ferma();
    int Porta() const;

signals:
    void SessionInit(const QString& idSessione, const QString& indirizzoRemoto);
    void Login(const QString& idSessione, const QString& utente, bool accettato);
    void Logout(const QString& idSessione);
    void Rename(const QString& idSessione, const QString& argomento);
    void Retrieve(const QString& idSessione, const QString& argomento);
    void SessionEnd(const QString& idSessione);

private:
    void NuovaConnessione();

    const ImpostazioniServerFtp& m_impostazioni;
    LogDart m_log;
    QMetaObject::Connection m_svuotaLog;
    QTcpServer* m_server = nullptr;
    std::set<SessioneServerFtp*> m_sessioni;
    quint64 m_prossimoId = 1;
};
