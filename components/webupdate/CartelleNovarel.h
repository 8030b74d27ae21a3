#pragma once

#include <QString>

// The web update's folders below the working folder W: "Novarel", its "Corrente" (the installed update, read
// only), "Download" (files as they arrive, "Tmp_" and the server's name) and "Nuovo" (a verified update).
struct CartelleNovarel {
    explicit CartelleNovarel(const QString& W)
        : Radice(W + QStringLiteral("/Novarel")), Corrente(Radice + QStringLiteral("/Corrente")),
          Download(Radice + QStringLiteral("/Download")), Nuovo(Radice + QStringLiteral("/Nuovo"))
    {
    }

    // The installed manifest C.
    QString Installato() const { return Corrente + QStringLiteral("/Novarel.ini"); }
    // The download of a server file.
    QString Scaricato(const QString& nomeServer) const { return Download + QStringLiteral("/Tmp_") + nomeServer; }
    // The reachability probe, never read.
    QString Sonda() const { return Download + QStringLiteral("/tmp~Novarel.html"); }

    QString Radice;
    QString Corrente;
    QString Download;
    QString Nuovo;
};
