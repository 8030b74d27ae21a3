#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

// A session's wait for one descriptor at a time to be readable or writable, through an epoll set of its own
// that one notifier watches for the whole session: a new wait, stopped or resumed, wakes no event loop (each
// notifier made or removed does). Each wait has an owner; an owner stops only its own.
class AttesaFtp {
public:
    AttesaFtp();
    ~AttesaFtp();
    AttesaFtp(const AttesaFtp&) = delete;
    AttesaFtp& operator=(const AttesaFtp&) = delete;

    // Calls azione each time fd is ready, in place of the wait in hand; the owner stops it before closing fd.
    void Attendi(const void* chi, int fd, bool scrittura, std::function<void()> azione);
    // Pauses or resumes chi's wait.
    void setAttiva(const void* chi, bool attiva);
    // Ends chi's wait; chiude when its descriptor is closed next, which takes it out of the set by itself.
    void Ferma(const void* chi, bool chiude = false);

private:
    void Pronto();

    int m_epoll = -1;
    std::unique_ptr<QSocketNotifier> m_notifica;
    // without an epoll set, a notifier for each wait
    std::unique_ptr<QSocketNotifier> m_diretta;
    const void* m_chi = nullptr;
    int m_fd = -1;
    bool m_scrittura = false;
    bool m_attiva = false;
    std::function<void()> m_azione;
};
