#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One recipient; tipo 1 To, 2 Cc, 3 Bcc (envelope only).
struct DestinatarioEmail {
    QString nome;
    QString indirizzo;
    int tipo = 1;
};

// Everything one SMTP session needs. The password is held in memory only: no log or report shows it.
struct MessaggioEmail {
    QString server;              // "host", "host:port" (port 25 when omitted), "smtps://host[:port]" (465)
    QString dominio;             // EHLO domain; empty: libcurl's default
    QString nomeMittente;
    QString indirizzoMittente;
    QString indirizzoRisposta;
    QString oggetto;
    QList<QPair<QString, QString>> intestazioniAggiunte;
    QList<DestinatarioEmail> destinatari;
    QString corpo;               // text of the body
    bool corpoHtml = false;
    QStringList allegati;        // paths of files already checked readable
    QString utente;              // empty: no AUTH; else TLS is required before AUTH
    QString password;
    bool loginInChiaroAmmesso = false;   // an old relay named in the settings: AUTH without TLS allowed
    QString fileRapporto;        // the session's commands and replies are appended here; empty: none
    QString fileCa;              // CA bundle checking the server's certificate; empty: the system store
    int secondiConnessione = 30;
    int secondiRisposta = 60;    // longest wait for one reply of the server
};
