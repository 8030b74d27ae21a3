#pragma once

#include "platform/mail/MessaggioEmail.h"
#include "platform/mail/SessioneSmtp.h"

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// One SMTP session at a time on a worker thread of its own, kept from the first session to the end of this
// object; its lines, progress and end come back as signals on the thread that owns this object, in the order
// they happened, Concluso last.
class InvioSmtp : public QObject {
    Q_OBJECT
public:
    explicit InvioSmtp(QObject* parent = nullptr);
    ~InvioSmtp() override;   // cancels a running session and waits for it

    // Starts the session; false (and nothing started) while one runs or the thread cannot start.
    bool Avvia(const MessaggioEmail& messaggio);
    // Ends the running session as soon as libcurl lets it; its result is 20.
    void Annulla() { m_annulla = true; }
    bool InCorso() const { return m_inCorso; }
    // The outcome of the last session that ended.
    const EsitoSessioneSmtp& Esito() const { return m_esito; }

signals:
    void RigaRegistro(const QString& testo, int codice);
    void Avanzamento(qint64 valore, qint64 massimo);
    void Concluso(long codice, bool cifrata, const QString& dettaglio);

private:
    void Lavora();
    void Fine(const EsitoSessioneSmtp& esito);
    // From the worker: queues an event for the owner's thread, waking it only when no call to Consegna is
    // pending there already.
    void Accoda(std::function<void()> evento);
    // On the owner's thread: the queued events, one at a time, oldest first.
    void Consegna();

    std::mutex m_mutex;
    std::condition_variable m_risveglio;
    std::optional<MessaggioEmail> m_prossimo;   // guarded by m_mutex
    bool m_chiusura = false;                    // guarded by m_mutex
    std::mutex m_mutexEventi;
    std::deque<std::function<void()>> m_eventi;   // guarded by m_mutexEventi
    bool m_consegnaInAttesa = false;              // guarded by m_mutexEventi
    bool m_inCorso = false;                     // the owner's thread only
    EsitoSessioneSmtp m_esito;                  // the owner's thread only
    std::atomic_bool m_annulla = false;
    std::thread m_thread;
};
