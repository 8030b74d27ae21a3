#pragma once

#include "platform/ftp/RegoleServerFtp.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class ImpostazioniServerFtp;
class MotoreServerFtp;
class QThread;

// An FTP server of our own: one account, confined to its root folder. The protocol runs on a thread of its
// own; the signals reach the owner's thread queued. The settings may change at any time and hold for the
// sessions and commands that follow.
class ServerFtp : public QObject {
    Q_OBJECT
public:
    explicit ServerFtp(QObject* parent = nullptr);
    ~ServerFtp() override;

    QString CartellaLog() const;
    void setCartellaLog(const QString& cartella);
    QString Benvenuto() const;
    void setBenvenuto(const QString& testo);
    QString Congedo() const;
    void setCongedo(const QString& testo);
    QString NomeSistema() const;
    void setNomeSistema(const QString& testo);
    // Logins are refused to all while either is empty.
    void setCredenziali(const QString& utente, const QString& password);

    // Listens on indirizzo:porta (every address when empty) serving root; inattivitaMs closes idle control
    // and data connections. False, with the reason, when it cannot listen.
    bool Avvia(const QString& root, int porta, const QString& indirizzo, int inattivitaMs, QString* errore);
    // Stops listening; the open sessions go on.
    void Pausa();
    // Stops listening and closes every session.
    void Ferma();
    // The port listened on (the one the system chose for port 0), 0 when not listening.
    int PortaInAscolto() const;

    // The rules against guessing, held slots and a full disk; they hold for the connections, logins and
    // uploads that follow.
    RegoleServerFtp Regole() const;
    void setRegole(const RegoleServerFtp& regole);
    // The delay of an address's first refused login (each further one doubles, up to the rules' ceiling),
    // which tests shorten.
    void setRitardoLogin(int ms);
    // The clock of the locks (milliseconds since the epoch), which tests move on; empty: the system's.
    void setOrologio(std::function<qint64()> orologio);

signals:
    void SessionInit(const QString& idSessione, const QString& indirizzoRemoto);
    void Login(const QString& idSessione, const QString& utente, bool accettato);
    void Logout(const QString& idSessione);
    void Rename(const QString& idSessione, const QString& argomento);
    void Retrieve(const QString& idSessione, const QString& argomento);
    void SessionEnd(const QString& idSessione);
    // A connection, login or upload turned away (logged in the day's log already); motivo holds no password.
    void Rifiuto(const QString& indirizzoRemoto, const QString& motivo);

private:
    template <class F> auto SulThread(F&& f) const;

    std::unique_ptr<ImpostazioniServerFtp> m_impostazioni;
    QThread* m_thread;
    MotoreServerFtp* m_motore;
};
