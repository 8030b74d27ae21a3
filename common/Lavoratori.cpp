/*
 * Keeps a fixed set of threads that take tasks from one queue, guarded by m_mutex and announced
 * through m_segnale. Dividi queues helpers and works alongside them until all parts are done;
 * Affida only queues.
 */
#include "common/Lavoratori.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

namespace {

constexpr int ThreadMassimi = 3;

} // namespace

Lavoratori& Lavoratori::Processo()
{
    // Eight cores give 7, cut to 3; one core, or an unknown count reported as 0, still gives one
    // thread.
    static Lavoratori lavoratori(std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, ThreadMassimi));
    return lavoratori;
}

Lavoratori::Lavoratori(int quanti)
{
    for (int i = 0; i < quanti; ++i)
        m_thread.emplace_back([this] { Ciclo(); });
}

Lavoratori::~Lavoratori()
{
    {
        std::lock_guard blocco(m_mutex);
        m_fine = true;
    }
    m_segnale.notify_all();
    for (std::thread& t : m_thread)
        t.join();
}

void Lavoratori::Ciclo()
{
    for (;;) {
        std::function<void()> compito;
        {
            std::unique_lock blocco(m_mutex);
            m_segnale.wait(blocco, [this] { return m_fine || !m_compiti.empty(); });
            // The queue is tested, not m_fine, so tasks still queued at destruction are run before
            // the threads end.
            if (m_compiti.empty())
                return;
            compito = std::move(m_compiti.front());
            m_compiti.pop_front();
        }
        // Runs outside the lock, so other threads can take tasks meanwhile. Tasks given to Affida
        // must not let an exception out, which would end the process.
        compito();
    }
}

void Lavoratori::Dividi(int parti, const std::function<void(int)>& parte)
{
    // Shared with the threads, which may come after the call has returned: they touch parte only for a part
    // they took, and the call waits for every part taken.
    struct Stato {
        const std::function<void(int)>* parte;
        int parti;
        std::atomic<int> prossima{0};
        std::atomic<int> finite{0};
        std::mutex mutex;
        std::exception_ptr errore;
    };
    auto stato = std::make_shared<Stato>();
    stato->parte = &parte;
    stato->parti = parti;
    const auto lavora = [stato] {
        for (int p; (p = stato->prossima.fetch_add(1)) < stato->parti;) {
            try {
                (*stato->parte)(p);
            } catch (...) {
                std::lock_guard blocco(stato->mutex);
                if (!stato->errore)
                    stato->errore = std::current_exception();
            }
            // A part that threw is counted too; otherwise the caller would wait forever.
            if (stato->finite.fetch_add(1) + 1 == stato->parti)
                stato->finite.notify_all();
        }
    };
    // The caller takes parts itself, so two parts need one helper and a single part none.
    const int aiuti = std::min(Quanti(), parti - 1);
    if (aiuti > 0) {
        {
            std::lock_guard blocco(m_mutex);
            for (int i = 0; i < aiuti; ++i)
                m_compiti.emplace_back(lavora);
        }
        m_segnale.notify_all();
    }
    lavora();
    for (int finite; (finite = stato->finite.load()) < parti;)
        stato->finite.wait(finite);
    if (stato->errore)
        std::rethrow_exception(stato->errore);
}

void Lavoratori::Affida(const std::function<void()>& compito, int volte)
{
    {
        std::lock_guard blocco(m_mutex);
        for (int i = 0; i < volte; ++i)
            m_compiti.push_back(compito);
    }
    if (volte == 1)
        m_segnale.notify_one();
    else if (volte > 1)
        m_segnale.notify_all();
}
