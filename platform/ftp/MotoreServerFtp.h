#pragma once

#include "platform/ftp/AccessiFallitiFtp.h"
#include "platform/ftp/ImpostazioniServerFtp.h"
#include "platform/ftp/LogDart.h"

#include <QObject>
#include <QString>
#include <set>

class QTcpServer;
class QTcpSocket;
class SessioneServerFtp;

// The listening socket and the sessions of the FTP server; lives on the server's protocol thread. A locked
// address, one with its sessions all taken, and any address while the server is full, get a 421 at once.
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
    void Rifiuto(const QString& indirizzoRemoto, const QString& motivo);

private:
    void NuovaConnessione();
    // The reason to turn a new connection from indirizzo away, "" to take it; *risposta the 421's text.
    QString Motivo(const QString& indirizzo, QString* risposta);
    void Respingi(QTcpSocket* socket, const QString& indirizzo, const QString& motivo, const QString& risposta);
    // Ends the sessions of a locked address that have not logged in.
    void Blocca(const QString& indirizzo);

    const ImpostazioniServerFtp& m_impostazioni;
    LogDart m_log;
    AccessiFallitiFtp m_accessi;
    QMetaObject::Connection m_svuotaLog;
    QTcpServer* m_server = nullptr;
    std::set<SessioneServerFtp*> m_sessioni;
    quint64 m_prossimoId = 1;
};
