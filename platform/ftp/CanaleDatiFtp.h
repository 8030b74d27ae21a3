#pragma once

#include "platform/ftp/InattivitaFtp.h"
#include "platform/ftp/LimiteCaricamentoFtp.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <sys/socket.h>

class AttesaFtp;

// The pipe through which a session's uploads go from the socket to the file, kept from one transfer to the
// next; empty between transfers.
class TuboFtp {
public:
    TuboFtp() = default;
    ~TuboFtp();
    TuboFtp(const TuboFtp&) = delete;
    TuboFtp& operator=(const TuboFtp&) = delete;

    // Opens it when needed; false when there is none (the kernel gives none, or splicing is not possible).
    bool Pronto();
    void Chiudi();
    // Splicing does not work here: no pipe from now on.
    void Rinuncia();
    int Lettura() const { return m_fd[0]; }
    int Scrittura() const { return m_fd[1]; }

private:
    int m_fd[2] = {-1, -1};
    bool m_assente = false;
};

// The two ends of a session's control connection, read once, which its data connections use; a length of 0
// when the system did not tell.
struct EstremiFtp {
    explicit EstremiFtp(int controllo);

    sockaddr_storage locale {};
    socklen_t lunghezzaLocale = sizeof locale;
    sockaddr_storage remoto {};
    socklen_t lunghezzaRemoto = sizeof remoto;
};

// One data connection of an FTP session: passive (the client connects, from its own address only) or active
// (we connect to the client's address), then one transfer in either direction. Idle past inattivitaMs, it
// ends. The sockets are plain descriptors, each transfer a loop of system calls until the kernel would block.
class CanaleDatiFtp : public QObject {
    Q_OBJECT
public:
    // estremi: those of the session's control connection; tubo: the session's pipe for uploads; attesa: the
    // session's wait on descriptors.
    CanaleDatiFtp(const EstremiFtp& estremi, int inattivitaMs, TuboFtp& tubo, AttesaFtp& attesa, QObject* parent);
    ~CanaleDatiFtp() override;

    // Passive: listens on the control connection's local address; the port, 0 when it cannot.
    quint16 Ascolta();
    // Active: the port of the client to connect to when the transfer starts.
    void Connetti(quint16 porta);

    // Sends testo, or the file fd (taken over) when fd >= 0.
    void Invia(const QByteArray& testo, int fd = -1);
    // Writes into fd (the caller's) what arrives until the client closes the connection, within limite.
    void Ricevi(int fd, const LimiteCaricamentoFtp& limite);
    // The limit an upload passed, Entro when none (read while Finito is handled).
    LimiteCaricamentoFtp::Esito LimiteSuperato() const { return m_superato; }

signals:
    // The connection is there and the transfer starts.
    void Aperto();
    // 226 when all went, else the reply that tells what failed. The channel still closes its connection
    // after the call, so the receiver lets it go later, never within the call.
    void Finito(int codice, const QString& testo);

private:
    enum class Modo { Nessuno, Invio, Ricezione };

    void Inizia(Modo modo);
    void Accetta();
    void Connesso();
    void Avvia();
    void Attendi(int fd, bool scrittura, void (CanaleDatiFtp::*azione)());
    void InviaAncora();
    void RiceviDati();
    bool ScriviFile(const char* dati, qint64 quanti);
    bool EntroIlLimite(qint64 quanti);
    void ErroreFile();
    void ErroreRete();
    void Chiudi(int& fd, bool interrompi);
    void Fine(int codice, const QString& testo);

    const EstremiFtp m_estremi;
    QHostAddress m_peer;
    InattivitaFtp m_inattivita;
    int m_ascolto = -1;
    int m_socket = -1;
    bool m_connesso = false;
    sockaddr_storage m_attivo {};
    socklen_t m_lunghezzaAttivo = 0;
    Modo m_modo = Modo::Nessuno;
    bool m_finito = false;
    QByteArray m_testo;
    qsizetype m_inviati = 0;
    int m_fdInvio = -1;
    int m_fdRicezione = -1;
    LimiteCaricamentoFtp m_limite;
    LimiteCaricamentoFtp::Esito m_superato = LimiteCaricamentoFtp::Esito::Entro;
    QByteArray m_blocco;
    TuboFtp& m_tubo;
    AttesaFtp& m_attesa;
};
