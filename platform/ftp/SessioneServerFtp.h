#pragma once

#include "platform/ftp/AttesaFtp.h"
#include "platform/ftp/CanaleDatiFtp.h"
#include "platform/ftp/ImpostazioniServerFtp.h"
#include "platform/ftp/InattivitaFtp.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <optional>

class AccessiFallitiFtp;
class LogDart;
class QTcpSocket;
class QTimer;

// One control connection of the FTP server and its data connections, on the server's protocol thread. Before
// its login a session has a time limit of its own, which no command pushes back.
class SessioneServerFtp : public QObject {
    Q_OBJECT
public:
    SessioneServerFtp(QTcpSocket* controllo, QString id, const ImpostazioniServerFtp& impostazioni, LogDart& log,
                      AccessiFallitiFtp& accessi, QObject* parent);
    ~SessioneServerFtp() override;

    const QString& Id() const { return m_id; }
    // The remote address, as AccessiFallitiFtp keys it.
    const QString& Indirizzo() const { return m_indirizzo; }
    bool Autenticata() const { return m_autenticato; }
    // Ends the session at once (the server stops).
    void Chiudi();
    // Ends it with a 421 that says why.
    void Respingi(const QString& testo);

signals:
    void Login(const QString& id, const QString& utente, bool accettato);
    void Logout(const QString& id);
    void Rename(const QString& id, const QString& argomento);
    void Retrieve(const QString& id, const QString& argomento);
    void Terminata(SessioneServerFtp* sessione);
    // Something was refused (no password in motivo); logged already.
    void Rifiuto(const QString& indirizzo, const QString& motivo);
    // Its failures have locked the address.
    void IndirizzoBloccato(const QString& indirizzo);

private:
    void Rifiuta(const QString& motivo);
    void Leggi();
    void Riprendi();
    void Esegui(const QByteArray& riga);
    void Comando(const QString& verbo, const QString& argomento);
    void Rispondi(int codice, const QString& testo);
    void Invia(const QByteArray& byte);
    void Traccia(const QString& testo);

    void User(const QString& argomento);
    void Pass(const QString& argomento);
    void Cwd(const QString& argomento);
    void Passivo(bool esteso);
    void Attivo(bool esteso, const QString& argomento);
    void Elenca(bool lungo, const QString& argomento);
    void Retr(const QString& argomento);
    void Stor(const QString& argomento);
    void Dele(const QString& argomento);
    void Rnfr(const QString& argomento);
    void Rnto(const QString& argomento);
    void Size(const QString& argomento);

    std::optional<QString> Percorso(const QString& argomento, QString* virtuale = nullptr);
    void NuovoCanale();
    void ChiudiCanale(bool concluso = false);
    void FineTrasferimento(int codice, const QString& testo);

    QTcpSocket* m_controllo;
    QString m_id;
    const ImpostazioniServerFtp& m_impostazioni;
    LogDart& m_log;
    AccessiFallitiFtp& m_accessi;
    QHostAddress m_peer;
    QString m_indirizzo;
    const EstremiFtp m_estremi;
    QByteArray m_buffer;
    InattivitaFtp m_inattivita;
    QTimer* m_ritardo;
    QTimer* m_tempoLogin;
    bool m_sospesa = false;
    bool m_chiusa = false;

    QString m_utente;
    bool m_utenteDato = false;
    bool m_autenticato = false;
    int m_tentativi = 0;
    QString m_cartella = QStringLiteral("/");
    QString m_rinomina;

    // the data connection prepared by PASV, EPSV, PORT or EPRT, and the upload in hand
    CanaleDatiFtp* m_canale = nullptr;
    // the last channel that finished, deleted when the next command arrives (not while its own call may
    // still be on the stack), which spares the event loop a wakeup for each transfer
    CanaleDatiFtp* m_concluso = nullptr;
    TuboFtp m_tubo;
    AttesaFtp m_attesa;
    bool m_trasferimento = false;
    int m_fd = -1;
    QString m_lavoro;
    QString m_finale;
    QString m_caricato;  // the name the client gave
};
