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
    if (secondi < m_inizioQuarto || secondi >= m_fineQuarto) {
        ::tzset();  // a time zone changed on the system is taken up within the quarter
        std::tm locale {};
        const std::time_t t = static_cast<std::time_t>(secondi);
        ::localtime_r(&t, &locale);
        m_scarto = locale.tm_gmtoff;
        m_inizioQuarto = Intero(secondi, quarto) * quarto;
        m_fineQuarto = m_inizioQuarto + quarto;
    }
    const qint64 locale = secondi + m_scarto;
    const qint64 giorni = Intero(locale, giorno);
    const qint64 resto = locale - giorni * giorno;
    return {QDate::fromJulianDay(giulianoEpoca + giorni),
            QTime(int(resto / 3600), int(resto / 60 % 60), int(resto % 60), int(ts.tv_nsec / 1000000))};
}
