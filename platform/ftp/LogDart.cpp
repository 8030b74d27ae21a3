/*
 * Gathers protocol lines in memory and appends them to the day's file. Scrivi opens a file when
 * the day or the folder changes, or after a failed write. Lines are gathered only while a
 * descriptor is open, which is why Svuota can write to m_fd without testing it.
 */
#include "platform/ftp/LogDart.h"

#include "common/Cp1252.h"

#include <QDateTime>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

// past this the lines go out without waiting for Svuota
constexpr qsizetype RigheMassime = 64 * 1024;

} // namespace

LogDart::~LogDart()
{
    Chiudi();
}

void LogDart::Chiudi()
{
    Svuota();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void LogDart::Svuota()
{
    if (m_righe.isEmpty())
        return;
    const bool scritto = ::write(m_fd, m_righe.constData(), static_cast<size_t>(m_righe.size())) >= 0;
    m_righe.clear();
    if (!scritto) {
        ::close(m_fd);
        // The lines of a failed write are gone; -1 makes the next Scrivi open the file again.
        m_fd = -1;
    }
}

void LogDart::Scrivi(const QString& cartella, const QString& sessione, const QString& testo)
{
    if (cartella.isEmpty())
        return;
    const qint64 secondo = QDateTime::currentSecsSinceEpoch();
    if (secondo != m_secondo) {
        const QDateTime adesso = QDateTime::fromSecsSinceEpoch(secondo);
        m_secondo = secondo;
        m_oggi = adesso.date();
        m_ora = adesso.toString(QStringLiteral("hh:mm:ss")).toLatin1();
    }
    if (m_fd < 0 || m_giorno != m_oggi || m_cartella != cartella) {
        // Before the day and the folder change, so that lines still in memory go to the file they
        // belong to.
        Chiudi();
        m_giorno = m_oggi;
        m_cartella = cartella;
        const QString file = cartella + QStringLiteral("/Dart") + m_giorno.toString(QStringLiteral("ddMMyyyy")) +
                             QStringLiteral(".log");
        m_fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (m_fd < 0)
            return;
    }
    QString riga = QStringLiteral(" [") + sessione + QStringLiteral("] ") + testo;
    // A line break inside testo would otherwise begin a line of its own in the log.
    for (QChar& c : riga)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'?';
    m_righe += m_ora;
    Cp1252::append(m_righe, riga);
    m_righe.append("\r\n", 2);
    if (m_righe.size() >= RigheMassime)
        Svuota();
}
