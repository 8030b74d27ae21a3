/*
 * Runs FTP operations one at a time on a worker thread while the caller waits for the result. The
 * public methods wrap a session call in a lambda and pass it to Esegui, which queues it; Lavora
 * takes the jobs in order and runs them. m_mutex guards the queue and the end flag, while the
 * result travels in a state of its own for each call.
 */
#include "platform/ftp/ClientFtp.h"

#include "platform/ftp/SessioneFtp.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

// m_thread is the last member declared, so the queue, the mutex and the flag exist before Lavora
// starts to use them.
ClientFtp::ClientFtp() : m_sessione(std::make_unique<SessioneFtp>()), m_thread([this] { Lavora(); })
{
}

ClientFtp::~ClientFtp()
{
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard blocco(m_mutex);
        m_fine = true;
    }
    m_segnale.notify_all();
    m_thread.join();
}

void ClientFtp::Lavora()
{
    for (;;) {
        std::function<void()> lavoro;
        {
            std::unique_lock blocco(m_mutex);
            m_segnale.wait(blocco, [this] { return m_fine || !m_lavori.empty(); });
            // The test is on the queue, not on m_fine: jobs queued before the end still run, and
            // their callers get an answer.
            if (m_lavori.empty())
                return;
            lavoro = std::move(m_lavori.front());
            m_lavori.pop_front();
        }
        // Runs with m_mutex released, so other calls can queue while a transfer lasts.
        lavoro();
    }
}

EsitoFtp ClientFtp::Esegui(std::function<EsitoFtp(SessioneFtp&)> operazione)
{
    struct Attesa {
        std::mutex mutex;
        std::condition_variable fatto;
        bool finito = false;
        EsitoFtp esito;
    };
    // Shared with the job, because the worker still notifies after the caller may have seen finito
    // and returned.
    auto attesa = std::make_shared<Attesa>();
    const bool conCiclo = QCoreApplication::instance() != nullptr;
    auto ciclo = std::make_shared<QEventLoop>();
    QPointer<QEventLoop> guardia(ciclo.get());
    {
        std::lock_guard blocco(m_mutex);
        m_lavori.push_back([this, attesa, operazione = std::move(operazione), guardia, conCiclo] {
            EsitoFtp esito = operazione(*m_sessione);
            // Copied before finito is set, so Stato() read after the call shows what this
            // operation left.
            m_stato = m_sessione->Stato();
            {
                std::lock_guard fine(attesa->mutex);
                attesa->esito = std::move(esito);
                attesa->finito = true;
            }
            attesa->fatto.notify_all();
            if (conCiclo && guardia)
                QMetaObject::invokeMethod(guardia.data(), "quit", Qt::QueuedConnection);
        });
    }
    m_segnale.notify_all();
    if (conCiclo) {
        for (;;) {
            {
                std::lock_guard blocco(attesa->mutex);
                if (attesa->finito)
                    break;
            }
            // A job that ends between the test and exec still wakes the loop: its quit is a queued
            // event, delivered once exec runs.
            ciclo->exec();
        }
    }
    std::unique_lock blocco(attesa->mutex);
    // The real wait when there is no application; after the event loop the condition already
    // holds.
    attesa->fatto.wait(blocco, [&] { return attesa->finito; });
    return attesa->esito;
}

void ClientFtp::setTimeout(int ms)
{
    Esegui([ms](SessioneFtp& s) {
        s.setTimeout(ms);
        return EsitoFtp();
    });
}

void ClientFtp::setTestoAscii(bool ascii)
{
    Esegui([ascii](SessioneFtp& s) {
        s.setTestoAscii(ascii);
        return EsitoFtp();
    });
}

EsitoFtp ClientFtp::Login(const QString& host, const QString& utente, const QString& password)
{
    return Esegui([=](SessioneFtp& s) { return s.Login(host, utente, password); });
}

void ClientFtp::Logout()
{
    Esegui([](SessioneFtp& s) {
        s.Logout();
        return EsitoFtp();
    });
}

void ClientFtp::Abort()
{
    Esegui([](SessioneFtp& s) {
        s.Abort();
        return EsitoFtp();
    });
}

EsitoFtp ClientFtp::Elenca(const QString& cartella)
{
    return Esegui([=](SessioneFtp& s) { return s.Elenca(cartella); });
}

EsitoFtp ClientFtp::ElencaDettagli(const QString& cartella)
{
    return Esegui([=](SessioneFtp& s) { return s.ElencaDettagli(cartella); });
}

EsitoFtp ClientFtp::Rinomina(const QString& da, const QString& a)
{
    return Esegui([=](SessioneFtp& s) { return s.Rinomina(da, a); });
}

EsitoFtp ClientFtp::Elimina(const QString& percorso)
{
    return Esegui([=](SessioneFtp& s) { return s.Elimina(percorso); });
}

EsitoFtp ClientFtp::Scarica(const QString& remoto, const QString& locale)
{
    return Esegui([=](SessioneFtp& s) { return s.Scarica(remoto, locale); });
}

EsitoFtp ClientFtp::Carica(const QString& locale, const QString& remoto)
{
    return Esegui([=](SessioneFtp& s) { return s.Carica(locale, remoto); });
}
