#include "common/VbDate.h"

#include <atomic>
#include <cmath>

namespace {

constexpr qint64 secondiGiorno = 86400;

std::atomic<qint64> scostamentoOrologio {0};

// The day (days from the zero date) and the second of the day, rounded to the second. As in VB, the
// fraction of a negative serial is the time of day itself, not a step back from the day.
struct Parti {
    qint64 giorni;
    qint64 secondi;
};

Parti parti(double seriale)
{
    if (!std::isfinite(seriale))
        return {0, 0};
    const double intera = std::trunc(seriale);
    Parti p {qint64(intera), std::llround(std::fabs(seriale - intera) * double(secondiGiorno))};
    if (p.secondi >= secondiGiorno) {
        p.secondi -= secondiGiorno;
        p.giorni += 1;
    }
    return p;
}

// Seconds on a straight line through the calendar (day * 86400 + second of the day).
qint64 lineari(double seriale)
{
    const Parti p = parti(seriale);
    return p.giorni * secondiGiorno + p.secondi;
}

double composto(qint64 giorni, double frazione)
{
    return giorni >= 0 ? double(giorni) + frazione : double(giorni) - frazione;
}

VbDate daLineari(qint64 secondi)
{
    qint64 giorni = secondi / secondiGiorno;
    qint64 resto = secondi % secondiGiorno;
    if (resto < 0) {
        resto += secondiGiorno;
        giorni -= 1;
    }
    return VbDate(composto(giorni, double(resto) / double(secondiGiorno)));
}

} // namespace

VbDate::VbDate(const QDate& giorno, const QTime& ora)
{
    if (!giorno.isValid())
        return;
    const double frazione = ora.isValid() ? double(ora.msecsSinceStartOfDay()) / (double(secondiGiorno) * 1000.0) : 0.0;
    m_seriale = composto(zeroDate().daysTo(giorno), frazione);
}

VbDate VbDate::fromDateTime(const QDateTime& valore)
{
    if (!valore.isValid())
        return VbDate();
    return VbDate(valore.date(), valore.time());
}

VbDate VbDate::Now()
{
    const QDateTime adesso = QDateTime::currentDateTime().addSecs(scostamentoOrologio.load());
    const QTime ora = adesso.time();
    return VbDate(adesso.date(), QTime(ora.hour(), ora.minute(), ora.second()));
}

void VbDate::setScostamentoOrologio(qint64 secondi)
{
    scostamentoOrologio.store(secondi);
}

bool VbDate::hasDay() const
{
    return parti(m_seriale).giorni != 0;
}

bool VbDate::hasTime() const
{
    return parti(m_seriale).secondi != 0;
}

QDate VbDate::date() const
{
    return zeroDate().addDays(parti(m_seriale).giorni);
}

QTime VbDate::time() const
{
    return QTime(0, 0).addSecs(int(parti(m_seriale).secondi));
}

QDateTime VbDate::toDateTime() const
{
    return QDateTime(date(), time());
}

VbDate VbDate::addSeconds(qint64 secondi) const
{
    return daLineari(lineari(m_seriale) + secondi);
}

VbDate VbDate::addDays(qint64 giorni) const
{
    return daLineari(lineari(m_seriale) + giorni * secondiGiorno);
}

qint64 VbDate::secondsTo(const VbDate& altra) const
{
    return lineari(altra.m_seriale) - lineari(m_seriale);
}
