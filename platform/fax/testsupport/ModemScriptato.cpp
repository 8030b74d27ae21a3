/*
 * Plays a scripted modem on the master side of a pseudo-terminal, whose other side is opened by
 * the code under test. One thread polls the master, splits the input into command lines or page
 * data, and writes back what the script returns. The script is called on that thread with the
 * mutex free. The mutex covers the recorded commands and pages and the stop flag, which other
 * threads touch.
 */
#include "platform/fax/testsupport/ModemScriptato.h"

#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr char DLE = 0x10;
constexpr char ETX = 0x03;

} // namespace

ModemScriptato::ModemScriptato(Copione copione) : m_copione(std::move(copione))
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ::grantpt(m_master);
    ::unlockpt(m_master);
    m_dispositivo = QString::fromLocal8Bit(::ptsname(m_master));
    // Raw mode stops the terminal from echoing, translating line ends or acting on control
    // characters, any of which would spoil binary page data.
    termios tio {};
    ::tcgetattr(m_master, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(m_master, TCSANOW, &tio);
    // Started last, because the loop uses the descriptor and the script at once.
    m_thread = std::thread([this] { ciclo(); });
}

ModemScriptato::~ModemScriptato()
{
    {
        std::lock_guard l(m_mutex);
        m_fermo = true;
    }
    // The loop must have ended before the descriptor it polls is closed.
    m_thread.join();
    ::close(m_master);
}

QList<QByteArray> ModemScriptato::Comandi() const
{
    std::lock_guard l(m_mutex);
    return m_comandi;
}

QList<QByteArray> ModemScriptato::Pagine() const
{
    std::lock_guard l(m_mutex);
    return m_pagine;
}

void ModemScriptato::rispondi(const QByteArray& risposta)
{
    // The master is non-blocking, so a write may take part of the reply or nothing; what is left
    // is tried again after a millisecond.
    qsizetype scritti = 0;
    while (scritti < risposta.size()) {
        const ssize_t n = ::write(m_master, risposta.constData() + scritti, static_cast<size_t>(risposta.size() - scritti));
        if (n > 0)
            scritti += n;
        else
            ::usleep(1000);
    }
}

void ModemScriptato::ciclo()
{
    QByteArray riga;
    QByteArray pagina;
    bool dati = false;
    // Both flags outlive a single read, so a DLE at the end of one buffer still pairs with the
    // first byte of the next.
    bool dle = false;
    for (;;) {
        {
            std::lock_guard l(m_mutex);
            if (m_fermo)
                return;
        }
        pollfd p {m_master, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN)) {
            // With no one on the other side poll returns at once, and the pause keeps the loop
            // from spinning.
            if (p.revents & POLLHUP)
                ::usleep(20000);
            continue;
        }
        char buf[512];
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buf[i];
            if (dati) {
                if (dle) {
                    dle = false;
                    if (c == ETX) {
                        dati = false;
                        {
                            std::lock_guard l(m_mutex);
                            m_pagine << pagina;
                        }
                        rispondi(m_copione("<DATI>"));
                    } else {
                        pagina += c;  // DLE DLE, or a post-page code after DLE
                    }
                } else if (c == DLE) {
                    dle = true;
                } else {
                    pagina += c;
                }
                continue;
            }
            if (c != '\r') {
                if (c != '\n')
                    riga += c;
                continue;
            }
            const QByteArray comando = riga.trimmed();
            riga.clear();
            if (comando.isEmpty())
                continue;
            {
                std::lock_guard l(m_mutex);
                m_comandi << comando;
            }
            const QByteArray risposta = m_copione(comando);
            rispondi(risposta);
            // The script decides whether the page phase starts: any other reply to this command
            // leaves the loop reading command lines. Bytes that follow in the same buffer already
            // count as page data.
            if (comando == "AT+FDT" && risposta.trimmed().endsWith("CONNECT")) {
                dati = true;
                pagina.clear();
            }
        }
    }
}
