#pragma once

#include "platform/mail/InvioSmtp.h"
#include "platform/mail/MessaggioEmail.h"
#include "platform/mail/SessioneSmtp.h"

#include <QObject>

// The SMTP object that an e-mail is set up on: the message (Messaggio), the loads of its body and
// attachments, and its send, at once or on the worker thread.
class OggettoSmtp : public QObject {
    Q_OBJECT
public:
    explicit OggettoSmtp(QObject* parent = nullptr);

    // Empties the message, the login included; the CA file and the time limits stay.
    void Pulisci();
    MessaggioEmail& Messaggio() { return m_messaggio; }
    const MessaggioEmail& Messaggio() const { return m_messaggio; }

    void AggiungiDestinatario(const QString& nome, const QString& indirizzo, int tipo);
    // Loads of the body from a Windows-1252 file: 0 loaded, 1 cannot open, 2 cannot read.
    int CaricaCorpoTesto(const QString& percorso);
    int CaricaCorpoHtml(const QString& percorso);
    // Appends a text file to the body set so far.
    int AggiungiCorpoTesto(const QString& percorso);
    // 0 added, 1 cannot open, 2 cannot read.
    int AggiungiAllegato(const QString& percorso);

    // The session in the calling thread; Registro and Avanzamento are raised meanwhile.
    long Invia();
    // The session on the worker thread; Inviato ends it. False when a send is still running.
    bool InviaAsincrono();
    void Annulla();

    bool UltimaCifrata() const { return m_esito.cifrata; }
    QString UltimoDettaglio() const { return m_esito.dettaglio; }
    bool UltimoLoginInChiaro() const { return m_esito.loginInChiaro; }

signals:
    void Registro(const QString& testo, long codice);
    void Avanzamento(qint64 valore, qint64 massimo);
    void Inviato(long codice);

private:
    MessaggioEmail m_messaggio;
    InvioSmtp m_invio;
    std::atomic_bool m_annulla = false;
    EsitoSessioneSmtp m_esito;
};
