#pragma once

#include <QString>
#include <memory>

// One notice as it leaves: sender, one recipient address, subject and text, through the e-mail settings' server.
struct MessaggioNotifica {
    QString Server;     // host or host:port
    QString Dominio;    // the EHLO domain
    QString Mittente;
    QString Destinatario;
    QString Oggetto;
    QString Testo;
    QString FileCa;     // the CA bundle that checks the server's certificate; empty: the system store
};

// The outcome of a session: 0, or the mail layer's code (8: the recipient was refused) and its text.
struct EsitoPosta {
    int Codice = 0;
    QString Testo;
};

// How notices reach the mail server: a greeting (EHLO, then QUIT) to check the way, and one session per notice.
class PostaNotifica {
public:
    static constexpr int DestinatarioRifiutato = 8;

    virtual ~PostaNotifica() = default;

    // The transport of this build.
    static std::unique_ptr<PostaNotifica> Crea();

    // "" when notices can be sent; otherwise why not, for the log.
    virtual QString MotivoNonDisponibile() const = 0;
    virtual QString Versione() const = 0;
    virtual EsitoPosta Saluta(const QString& server, const QString& dominio, const QString& fileCa) = 0;
    virtual EsitoPosta Invia(const MessaggioNotifica& messaggio) = 0;
};
