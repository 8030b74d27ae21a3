/*
 * Formats an error as one line and hands it to the installed writer, or to stderr when there is
 * none. The exception overload ends in the text one, so both report under the same lock.
 */
#include "common/ErrorReport.h"

#include "common/VelmoraError.h"

#include <QMutex>
#include <cstdio>

namespace {

QMutex& lock()
{
    static QMutex m;
    return m;
}

ErrorReport::Scrittore& scrittore()
{
    static ErrorReport::Scrittore s;
    return s;
}

} // namespace

namespace ErrorReport {

void setScrittore(Scrittore s)
{
    QMutexLocker guard(&lock());
    scrittore() = std::move(s);
}

void Segnala(const QString& classe, const QString& routine, const QString& descrizione)
{
    // One arg call fills the three places, so a "%2" inside a name stays as it is.
    const QString riga = QStringLiteral("%1.%2: %3").arg(classe, routine, descrizione);
    QMutexLocker guard(&lock());
    // The writer runs with this non-recursive lock held, so it must not call Segnala or
    // setScrittore itself.
    if (scrittore())
        scrittore()(riga);
    else
        std::fprintf(stderr, "%s\n", riga.toLocal8Bit().constData());
}

void Segnala(const QString& classe, const QString& routine, const std::exception& errore)
{
    if (const auto* numerato = dynamic_cast<const VelmoraError*>(&errore)) {
        Segnala(classe, routine,
                QStringLiteral("errore %1 (%2) %3")
                    .arg(numerato->Number())
                    .arg(numerato->Source(), numerato->Description()));
        return;
    }
    Segnala(classe, routine, QString::fromLocal8Bit(errore.what()));
}

} // namespace ErrorReport
