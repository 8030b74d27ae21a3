#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;
class QTimer;

// One data connection of an FTP session: passive (the client connects, from its own address only) or active
// (we connect to the client), then one transfer in either direction. Idle past inattivitaMs, it ends.
class CanaleDatiFtp : public QObject {
    Q_OBJECT
public:
    CanaleDatiFtp(const QHostAddress& peer, int inattivitaMs, QObject* parent);
    ~CanaleDatiFtp() override;

    // Passive: listens on locale; the port, 0 when it cannot.
    quint16 Ascolta(const QHostAddress& locale);
    // Active: where to connect when the transfer starts.
    void Connetti(const QHostAddress& indirizzo, quint16 porta);

    // Sends testo, or the file fd (taken over) when fd >= 0.
    void Invia(const QByteArray& testo, int fd = -1);
    // Writes into fd (the caller's) what arrives until the client closes the connection.
    void Ricevi(int fd);

signals:
    // The connection is there and the transfer starts.
    void Aperto();
    // 226 when all went, else the reply that tells what failed.
    void Finito(int codice, const QString& testo);

private:
    enum class Modo { Nessuno, Invio, Ricezione };

    void Inizia(Modo modo);
    void Avvia();
    void InviaAncora();
    void RiceviDati();
    bool ScriviFile(const char* dati, qint64 quanti);
    void ErroreFile();
    bool ApriTubo();
    void ChiudiTubo();
    void Chiuso();
    void Fine(int codice, const QString& testo);

    QHostAddress m_peer;
    QTimer* m_inattivita;
    QTcpServer* m_server = nullptr;
    QTcpSocket* m_socket = nullptr;
    bool m_connesso = false;
    QHostAddress m_indirizzo;
    quint16 m_porta = 0;
    Modo m_modo = Modo::Nessuno;
    bool m_finito = false;
    QByteArray m_testo;
    qsizetype m_inviati = 0;
    int m_fdInvio = -1;
    int m_fdRicezione = -1;
    QByteArray m_blocco;
    bool m_fineDati = false;
    int m_tubo[2] = {-1, -1};
    bool m_senzaTubo = false;
};
