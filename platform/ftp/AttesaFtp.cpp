#include "platform/ftp/AttesaFtp.h"

#include <QSocketNotifier>

#include <cerrno>

#include <sys/epoll.h>
#include <unistd.h>

AttesaFtp::AttesaFtp() : m_epoll(::epoll_create1(EPOLL_CLOEXEC))
{
    if (m_epoll < 0)
        return;
    m_notifica = std::make_unique<QSocketNotifier>(m_epoll, QSocketNotifier::Read);
    QObject::connect(m_notifica.get(), &QSocketNotifier::activated, m_notifica.get(), [this] { Pronto(); });
}

AttesaFtp::~AttesaFtp()
{
    m_notifica.reset();
    m_diretta.reset();
    if (m_epoll >= 0)
        ::close(m_epoll);
}

void AttesaFtp::Attendi(const void* chi, int fd, bool scrittura, std::function<void()> azione)
{
    Ferma(m_chi);
    m_chi = chi;
    m_fd = fd;
    m_scrittura = scrittura;
    m_azione = std::move(azione);
    setAttiva(chi, true);
}

void AttesaFtp::setAttiva(const void* chi, bool attiva)
{
    if (chi != m_chi || m_fd < 0 || attiva == m_attiva)
        return;
    m_attiva = attiva;
    if (m_diretta)
        return m_diretta->setEnabled(attiva);
    // a paused descriptor leaves the set, which would still report its errors and hang-ups
    epoll_event evento {};
    evento.events = m_scrittura ? EPOLLOUT : EPOLLIN;
    evento.data.fd = m_fd;
    if (m_epoll >= 0 && ::epoll_ctl(m_epoll, attiva ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, m_fd, attiva ? &evento : nullptr) == 0)
        return;
    if (!attiva)
        return;
    m_diretta = std::make_unique<QSocketNotifier>(m_fd, m_scrittura ? QSocketNotifier::Write : QSocketNotifier::Read);
    QObject::connect(m_diretta.get(), &QSocketNotifier::activated, m_diretta.get(), [this] { Pronto(); });
}

void AttesaFtp::Ferma(const void* chi, bool chiude)
{
    if (chi != m_chi || m_fd < 0)
        return;
    if (!chiude)
        setAttiva(chi, false);
    m_diretta.reset();
    m_chi = nullptr;
    m_fd = -1;
    m_attiva = false;
    m_azione = nullptr;
}

void AttesaFtp::Pronto()
{
    // the set holds the descriptor waited on and no other (a descriptor leaves it when its wait ends or
    // when it is closed), so the set being ready says that descriptor is, with no epoll_wait to ask
    if (!m_attiva || !m_azione)
        return;
    // the action may start another wait in place of this one
    const std::function<void()> azione = m_azione;
    azione();
}
