#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// A date-time as the system stores it: days since the zero date 30/12/1899 with the time of day as the fraction.
// A value never set holds the zero date-time, 30/12/1899 00:00:00.
class VbDate {
public:
    VbDate() = default;
    explicit VbDate(double seriale) : m_seriale(seriale) {}
    VbDate(const QDate& giorno, const QTime& ora = QTime(0, 0));
    static VbDate fromDateTime(const QDateTime& valore);
    static VbDate Now();
    // Moves the clock that Now reads by this many seconds (0: the system clock), so that tests need not wait.
    static void setScostamentoOrologio(qint64 secondi);

    double seriale() const { return m_seriale; }
    bool isZero() const { return m_seriale == 0.0; }
    bool hasDay() const;    // the day part is not 30/12/1899
    bool hasTime() const;   // the time part is not midnight

    QDate date() const;
    QTime time() const;     // to the second, rounded as the system does
    QDateTime toDateTime() const;

    VbDate addSeconds(qint64 secondi) const;
    VbDate addDays(qint64 giorni) const;
    qint64 secondsTo(const VbDate& altra) const;

    friend bool operator==(const VbDate& a, const VbDate& b) { return a.m_seriale == b.m_seriale; }
    friend auto operator<=>(const VbDate& a, const VbDate& b) { return a.m_seriale <=> b.m_seriale; }

    static QDate zeroDate() { return QDate(1899, 12, 30); }

private:
    double m_seriale = 0.0;
};
