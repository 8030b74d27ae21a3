#include "components/log/OrologioLog.h"

#include <ctime>

namespace {

constexpr qint64 quarto = 15 * 60;
constexpr qint64 giorno = 24 * 60 * 60;
constexpr qint64 giulianoEpoca = 2440588;  // 1 January 1970

qint64 Intero(qint64 a, qint64 b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The offset from UTC and the quarter of UTC it was looked up for.
struct Quarto {
    qint64 inizio = 0;
    qint64 fine = 0;
    qint64 scarto = 0;
};
thread_local Quarto quartoCorrente;

} // namespace

MomentoLog OrologioLog::Adesso()
{
    if (m_sorgente) {
        const QDateTime adesso = m_sorgente();
        return {adesso.date(), adesso.time()};
    }
    timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    const qint64 secondi = ts.tv_sec;
    Quarto& q = quartoCorrente;
    if (secondi < q.inizio || secondi >= q.fine) {
        ::tzset();  // a time zone changed on the system is taken up within the quarter
        std::tm locale {};
        const std::time_t t = static_cast<std::time_t>(secondi);
        ::localtime_r(&t, &locale);
        q.scarto = locale.tm_gmtoff;
        q.inizio = Intero(secondi, quarto) * quarto;
        q.fine = q.inizio + quarto;
    }
    const qint64 locale = secondi + q.scarto;
    const qint64 giorni = Intero(locale, giorno);
    const qint64 resto = locale - giorni * giorno;
    return {QDate::fromJulianDay(giulianoEpoca + giorni),
            QTime(int(resto / 3600), int(resto / 60 % 60), int(resto % 60), int(ts.tv_nsec / 1000000))};
}
