#pragma once

#include "platform/ftp/EsitoFtp.h"

#include <QString>
#include <functional>

// One FTP connection over libcurl, kept from one operation to the next. Blocking; one thread at a time.
// Paths are relative to the login folder ("/x" from the server's root); listings give the plain names of a
// folder. libcurl drops the control connection after a failed command; the next operation reconnects.
class SessioneFtp {
public:
    SessioneFtp();
    ~SessioneFtp();
    SessioneFtp(const SessioneFtp&) = delete;
    SessioneFtp& operator=(const SessioneFtp&) = delete;

    // Each command waits at most ms for its reply; a data transfer that stalls that long fails.
    void setTimeout(int ms);
    // The commands sent and replies received, PASS masked.
    void setTraccia(std::function<void(const QString&)> traccia);
    // Text (ASCII) or binary transfers.
    void setTestoAscii(bool ascii);

    // host is "name", "name:port", "[v6]" or "[v6]:port".
    EsitoFtp Login(const QString& host, const QString& utente, const QString& password);
    void Logout();
    void Abort();
    // 0 not connected, 1 connected.
    int Stato() const { return m_stato; }

    EsitoFtp Elenca(const QString& cartella);
    // The folder's plain files with their sizes and dates (voci), in one listing: MLSD, or LIST where the
    // server has no MLSD.
    EsitoFtp ElencaDettagli(const QString& cartella);
    EsitoFtp Rinomina(const QString& da, const QString& a);
    EsitoFtp Elimina(const QString& percorso);
    // The local file is written without following a link in its place.
    EsitoFtp Scarica(const QString& remoto, const QString& locale);
    EsitoFtp Carica(const QString& locale, const QString& remoto);

    struct Dati;  // libcurl's handles and the transfer in hand

private:
    EsitoFtp Esegui(const QString& percorso, const std::function<void(void*)>& imposta);
    void Chiudi();

    Dati* m_dati;
    int m_stato = 0;
};
