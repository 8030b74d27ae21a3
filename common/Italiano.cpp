/*
 * Reads and writes numbers, dates and times in their Italian forms and rounds halves to even. The
 * readers trim spaces, check the shape of the text with the helpers of the unnamed namespace and
 * convert only then: numbers through an ASCII copy without thousands separators, which
 * std::from_chars must consume whole, dates through QDate and QTime. Text that breaks a rule gives
 * nullopt, not a partial value. No state is kept between calls.
 */
#include "common/Italiano.h"

#include <QStringView>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool cifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool tutteCifre(QStringView t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t) {
        if (!cifra(c))
            return false;
    }
    return true;
}

// Checks nothing itself: callers must first make sure that t holds only digits and few of them.
// The longest passed here is a four-digit year, far from overflowing an int.
int valore(QStringView t)
{
    int n = 0;
    for (const QChar c : t)
        n = n * 10 + (c.unicode() - u'0');
    return n;
}

// Rounds to the nearest whole number, a tie to the even neighbour. With 2.5 the floor is 2, which
// is even and stays; with 3.5 it is 3, so the result is 4; with -2.5 it is -3, so the result is
// -2.
double metaAlPari(double x)
{
    const double sotto = std::floor(x);
    const double diff = x - sotto;
    if (diff > 0.5)
        return sotto + 1.0;
    if (diff < 0.5)
        return sotto;
    return std::fmod(sotto, 2.0) == 0.0 ? sotto : sotto + 1.0;
}

// Digits of a whole part: plain digits, or groups of three after a first group of one to three digits,
// joined by ".". Appends the digits to cifre; false when the text breaks the rule.
bool parteIntera(QStringView t, std::string& cifre)
{
    if (!t.contains(u'.')) {
        if (!tutteCifre(t))
            return false;
        cifre += t.toString().toStdString();
        return true;
    }
    const auto gruppi = t.split(u'.');
    for (qsizetype i = 0; i < gruppi.size(); ++i) {
        const QStringView g = gruppi[i];
        // The first group may be short but not empty, the others need exactly three digits:
        // "12.345" passes, "1234.567" and ".123" do not. After a failure cifre may already hold
        // earlier groups, so callers must drop it.
        if (!tutteCifre(g) || (i == 0 ? g.size() > 3 : g.size() != 3))
            return false;
        cifre += g.toString().toStdString();
    }
    return true;
}

// Splits off an optional sign.
QStringView segno(QStringView t, bool& negativo)
{
    negativo = false;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        negativo = t.front() == u'-';
        t = t.mid(1);
    }
    return t;
}

// Three parts of one token joined by the same separator, or nothing.
bool treParti(QStringView t, QChar separatore, QStringView (&parti)[3], int& quante)
{
    // Two parts are accepted as well, for a time without seconds; the parts are views into t, and
    // only the first quante entries are set.
    const auto pezzi = t.split(separatore);
    if (pezzi.size() < 2 || pezzi.size() > 3)
        return false;
    quante = int(pezzi.size());
    for (int i = 0; i < quante; ++i)
        parti[i] = pezzi[i];
    return true;
}

std::optional<QDate> giorno(QStringView t)
{
    // The first separator found, in this order, must split the whole text, so mixed ones fail:
    // "15/01-2024" gives only two parts at "/".
    for (const QChar sep : {QChar(u'/'), QChar(u'-'), QChar(u'.')}) {
        if (!t.contains(sep))
            continue;
        QStringView p[3];
        int n = 0;
        if (!treParti(t, sep, p, n) || n != 3)
            return std::nullopt;
        if (!tutteCifre(p[0]) || !tutteCifre(p[1]) || !tutteCifre(p[2]) || p[0].size() > 2 || p[1].size() > 2
            || (p[2].size() != 2 && p[2].size() != 4))
            return std::nullopt;
        int anno = valore(p[2]);
        // The length decides, not the value: "24" becomes 2024 and "75" becomes 1975, while "0024"
        // stays the year 24.
        if (p[2].size() == 2)
            anno += anno < 30 ? 2000 : 1900;
        const QDate d(anno, valore(p[1]), valore(p[0]));
        if (!d.isValid())
            return std::nullopt;
        return d;
    }
    return std::nullopt;
}

std::optional<QTime> ora(QStringView t)
{
    // A colon wins over a point, so "10:30.15" leaves "30.15" as its second part, which is not all
    // digits and is refused.
    for (const QChar sep : {QChar(u':'), QChar(u'.')}) {
        if (!t.contains(sep))
            continue;
        QStringView p[3];
        int n = 0;
        if (!treParti(t, sep, p, n))
            return std::nullopt;
        for (int i = 0; i < n; ++i) {
            if (!tutteCifre(p[i]) || p[i].size() > 2)
                return std::nullopt;
        }
        const int h = valore(p[0]);
        const int m = valore(p[1]);
        const int s = n == 3 ? valore(p[2]) : 0;
        if (h > 23 || m > 59 || s > 59)
            return std::nullopt;
        return QTime(h, m, s);
    }
    return std::nullopt;
}

// A single token with "." alone is a time, unless it has three parts and a four-digit year.
bool sembraGiorno(QStringView t)
{
    if (t.contains(u'/') || t.contains(u'-'))
        return true;
    if (t.contains(u':'))
        return false;
    const auto pezzi = t.split(u'.');
    return pezzi.size() == 3 && pezzi[2].size() == 4;
}

QString dueCifre(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

namespace Italiano {

QString LTrim(const QString& testo)
{
    qsizetype i = 0;
    while (i < testo.size() && testo[i] == u' ')
        ++i;
    return testo.mid(i);
}

QString RTrim(const QString& testo)
{
    qsizetype n = testo.size();
    while (n > 0 && testo[n - 1] == u' ')
        --n;
    return testo.left(n);
}

QString Trim(const QString& testo)
{
    return LTrim(RTrim(testo));
}

qint64 Arrotonda(double valore)
{
    if (std::isnan(valore))
        return 0;
    const double r = metaAlPari(valore);
    // The literal rounds to 2^63 as a double, the first value too large for qint64, so ">=" is
    // needed to keep the cast below defined. Infinities also end at these two limits.
    if (r >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (r <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(r);
}

double ArrotondaA(double valore, int decimali)
{
    if (!std::isfinite(valore) || decimali > 15)
        return valore;
    // Scales, rounds and scales back: 0.375 with 2 decimals becomes 37.5, then 38, then 0.38. A
    // negative count of decimals works as 0.
    const double scala = std::pow(10.0, std::max(decimali, 0));
    const double scalato = valore * scala;
    if (std::fabs(scalato) >= 4503599627370496.0)  // 2^52: already whole
        return valore;
    return metaAlPari(scalato) / scala;
}

std::optional<qint64> LeggiIntero(const QString& testo)
{
    const QString t = Trim(testo);
    bool negativo = false;
    const QStringView corpo = segno(t, negativo);
    // The minus sign goes in front of the digits before conversion, so that -9223372036854775808
    // can be read; its positive counterpart would not fit. A plus sign is left out because
    // std::from_chars does not accept one.
    std::string cifre = negativo ? "-" : "";
    if (!parteIntera(corpo, cifre))
        return std::nullopt;
    qint64 n = 0;
    const auto [fine, errore] = std::from_chars(cifre.data(), cifre.data() + cifre.size(), n);
    if (errore != std::errc() || fine != cifre.data() + cifre.size())
        return std::nullopt;
    return n;
}

std::optional<double> LeggiDecimale(const QString& testo)
{
    const QString t = Trim(testo);
    bool negativo = false;
    const QStringView corpo = segno(t, negativo);
    const qsizetype virgola = corpo.indexOf(u',');
    const QStringView intera = virgola < 0 ? corpo : corpo.left(virgola);
    std::string cifre;
    // An empty whole part is allowed only before a comma: ",25" is converted as "0.25", while an
    // empty text or a lone sign is refused.
    if (intera.isEmpty()) {
        if (virgola < 0)
            return std::nullopt;
        cifre = "0";
    } else if (!parteIntera(intera, cifre)) {
        return std::nullopt;
    }
    if (virgola >= 0) {
        const QStringView decimali = corpo.mid(virgola + 1);
        // Refuses "5,", whose decimals are empty, and "1,2,3", where the second comma lands among
        // them.
        if (!tutteCifre(decimali))
            return std::nullopt;
        cifre += '.';
        cifre += decimali.toString().toStdString();
    }
    double n = 0.0;
    const auto [fine, errore] = std::from_chars(cifre.data(), cifre.data() + cifre.size(), n);
    if (errore != std::errc() || fine != cifre.data() + cifre.size() || !std::isfinite(n))
        return std::nullopt;
    return negativo ? -n : n;
}

bool IsNumeric(const QString& testo)
{
    return LeggiDecimale(testo).has_value();
}

std::optional<VbDate> LeggiData(const QString& testo)
{
    const QString t = Trim(testo);
    const auto parole = QStringView(t).split(u' ', Qt::SkipEmptyParts);
    if (parole.size() == 1) {
        if (sembraGiorno(parole[0])) {
            const auto d = giorno(parole[0]);
            return d ? std::optional<VbDate>(VbDate(*d)) : std::nullopt;
        }
        const auto o = ora(parole[0]);
        return o ? std::optional<VbDate>(VbDate(VbDate::zeroDate(), *o)) : std::nullopt;
    }
    // With two items the first is always read as a day, so "10.11.12 08.00" is 10 November 2012 at
    // eight, although "10.11.12" alone is a time.
    if (parole.size() == 2) {
        const auto d = giorno(parole[0]);
        const auto o = ora(parole[1]);
        if (d && o)
            return VbDate(*d, *o);
    }
    return std::nullopt;
}

bool IsDate(const QString& testo)
{
    return LeggiData(testo).has_value();
}

QString FormatoData(const VbDate& valore)
{
    const QDate d = valore.date();
    return QStringLiteral("%1/%2/%3").arg(dueCifre(d.day()), dueCifre(d.month())).arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString FormatoOra(const VbDate& valore)
{
    const QTime o = valore.time();
    return QStringLiteral("%1.%2.%3").arg(dueCifre(o.hour()), dueCifre(o.minute()), dueCifre(o.second()));
}

QString FormatoDataOra(const VbDate& valore)
{
    // The day is tested first, so the zero date at midnight still gives "00.00.00" and not an
    // empty text.
    if (!valore.hasDay())
        return FormatoOra(valore);
    if (!valore.hasTime())
        return FormatoData(valore);
    return FormatoData(valore) + u' ' + FormatoOra(valore);
}

QString FormatoDataMinuti(const VbDate& valore)
{
    const QTime ora = valore.time();
    return FormatoData(valore) + u' ' + dueCifre(ora.hour()) + u'.' + dueCifre(ora.minute());
}

QString FormatoDecimale(double valore, int decimali)
{
    // Fifteen is also the limit above which ArrotondaA returns its value unrounded.
    decimali = std::clamp(decimali, 0, 15);
    double arrotondato = ArrotondaA(valore, decimali);
    if (arrotondato == 0.0)
        arrotondato = 0.0;  // no "-0,00"
    QString testo = QString::number(arrotondato, 'f', decimali);
    // QString::number writes a point whatever the locale and adds no thousands separators, so this
    // one replacement is enough.
    testo.replace(u'.', u',');
    return testo;
}

} // namespace Italiano
