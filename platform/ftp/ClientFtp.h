#pragma once

#include "platform/ftp/EsitoFtp.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class SessioneFtp;

// A SessioneFtp on a worker thread of its own. Each call waits for its operation while the calling thread
// goes on handling its events (a local event loop when there is an application), so the owner's window and
// calls are served during a transfer.
class ClientFtp {
public:
    ClientFtp();
    ~ClientFtp();

    void setTimeout(int ms);
    void setTestoAscii(bool ascii);

    EsitoFtp Login(const QString& host, const QString& utente, const QString& password);
    void Logout();
    void Abort();
    int Stato() const { return m_stato.load(); }

    EsitoFtp Elenca(const QString& cartella);
    EsitoFtp ElencaDettagli(const QString& cartella);
    EsitoFtp Rinomina(const QString& da, const QString& a);
    EsitoFtp Elimina(const QString& percorso);
    EsitoFtp Scarica(const QString& remoto, const QString& locale);
    EsitoFtp Carica(const QString& locale, const QString& remoto);

private:
    EsitoFtp Esegui(std::function<EsitoFtp(SessioneFtp&)> operazione);
    void Lavora();

    std::unique_ptr<SessioneFtp> m_sessione;
    std::atomic<int> m_stato{0};
    std::mutex m_mutex;
    std::condition_variable m_segnale;
    std::deque<std::function<void()>> m_lavori;
    bool m_fine = false;
    std::thread m_thread;
};
