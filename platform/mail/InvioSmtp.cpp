/*
 * Runs sessions one after another on a single worker thread. Avvia leaves a message in m_prossimo
 * and wakes Lavora; what the session reports goes through Accoda into a queue that Consegna
 * empties in the owner's event loop. Fine is queued after the session returns, so InCorso stays
 * true until the owner's thread reaches it.
 */
#include "platform/mail/InvioSmtp.h"

#include <system_error>

InvioSmtp::InvioSmtp(QObject* parent)
    : QObject(parent)
{
}

InvioSmtp::~InvioSmtp()
{
    // Raised first so that a running session ends and join does not wait for its full length.
    m_annulla = true;
    {
        const std::lock_guard blocco(m_mutex);
        m_chiusura = true;
    }
    m_risveglio.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

bool InvioSmtp::Avvia(const MessaggioEmail& messaggio)
{
    if (m_inCorso)
        return false;
    try {
        // The first call starts the thread and later ones reuse it. A failed start throws before
        // any state has changed.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Lavora(); });
    } catch (const std::system_error&) {
        return false;
    }
    // Cleared before the hand-over: the worker may read it as soon as the message is there, and a
    // leftover true would cancel the new session.
    m_annulla = false;
    {
        const std::lock_guard blocco(m_mutex);
        m_prossimo = messaggio;
    }
    m_inCorso = true;
    m_risveglio.notify_one();
    return true;
}

void InvioSmtp::Lavora()
{
    for (;;) {
        MessaggioEmail messaggio;
        {
            std::unique_lock blocco(m_mutex);
            // The condition covers a message placed before the wait began as well as spurious
            // wakes. Closing wins over a waiting message.
            m_risveglio.wait(blocco, [this] { return m_chiusura || m_prossimo; });
            if (m_chiusura)
                return;
            messaggio = std::move(*m_prossimo);
            // A moved-from optional still holds a value, so without the reset the loop would take
            // the emptied message as a new one.
            m_prossimo.reset();
        }
        EventiSessioneSmtp eventi;
        eventi.riga = [this](const QString& testo, int codice) { Accoda([this, testo, codice] { emit RigaRegistro(testo, codice); }); };
        eventi.avanzamento = [this](qint64 valore, qint64 massimo) { Accoda([this, valore, massimo] { emit Avanzamento(valore, massimo); }); };
        eventi.annullato = [this] { return m_annulla.load(); };
        const EsitoSessioneSmtp esito = InviaMessaggioSmtp(messaggio, eventi);
        Accoda([this, esito] { Fine(esito); });
    }
}

void InvioSmtp::Accoda(std::function<void()> evento)
{
    {
        const std::lock_guard blocco(m_mutexEventi);
        m_eventi.push_back(std::move(evento));
        if (m_consegnaInAttesa)
            return;
        m_consegnaInAttesa = true;
    }
    QMetaObject::invokeMethod(this, [this] { Consegna(); }, Qt::QueuedConnection);
}

void InvioSmtp::Consegna()
{
    {
        const std::lock_guard blocco(m_mutexEventi);
        // Cleared before the queue is read, so an event added from now on posts its own call and
        // cannot be stranded.
        m_consegnaInAttesa = false;
    }
    for (;;) {
        std::function<void()> evento;
        bool altri = false;
        {
            const std::lock_guard blocco(m_mutexEventi);
            if (m_eventi.empty())
                return;
            evento = std::move(m_eventi.front());
            m_eventi.pop_front();
            // an event loop run by a slot must find the later events as it would find queued signals
            altri = !m_eventi.empty() && !m_consegnaInAttesa;
            m_consegnaInAttesa = m_consegnaInAttesa || altri;
        }
        if (altri)
            QMetaObject::invokeMethod(this, [this] { Consegna(); }, Qt::QueuedConnection);
        // Runs with no lock held, so the worker can go on queueing while a slot is busy.
        evento();
    }
}

void InvioSmtp::Fine(const EsitoSessioneSmtp& esito)
{
    // Cleared before the signal, so a slot on Concluso can call Avvia at once.
    m_inCorso = false;
    m_esito = esito;
    emit Concluso(esito.codice, esito.cifrata, esito.dettaglio);
}
