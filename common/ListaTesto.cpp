/*
 * Writes and reads text records of comma-separated items: texts in quotes, dates between "#",
 * flags as -1 or 0, numbers with a decimal point. Scrittore gathers items in call order and riga
 * joins them into one encoded line. Reading goes from LeggiFile through Righe, which cuts and
 * decodes lines, to LeggiRiga, which collects what Prossima cuts out of a line. Splitting does not
 * judge the content: a Voce converts its text only when asked for a type, and gives nullopt when
 * the text does not fit.
 */
#include "common/ListaTesto.h"

#include "common/Cp1252.h"
#include "common/Italiano.h"

#include <QFile>
#include <QStringView>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

bool spazio(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool spazio(char c)
{
    return c == ' ' || c == '\t';
}

// The two overloads give text and bytes the same search call, so that the templates below can work
// on either view.
qsizetype trova(QStringView testo, char c, qsizetype da)
{
    return testo.indexOf(QLatin1Char(c), da);
}

qsizetype trova(QByteArrayView testo, char c, qsizetype da)
{
    return testo.indexOf(c, da);
}

// Cuts at CR, alone or followed by LF; a lone LF stays inside its line. "a\r\nb" and "a\r\nb\r\n"
// both give two lines, since an ending after the last line opens no new one. The results are views
// into testo.
template <typename Vista>
std::vector<Vista> Linee(Vista testo)
{
    std::vector<Vista> righe;
    const qsizetype n = testo.size();
    righe.reserve(size_t(n / 32 + 1));
    qsizetype inizio = 0;
    while (inizio < n) {
        const qsizetype cr = trova(testo, '\r', inizio);
        if (cr < 0) {
            righe.push_back(testo.sliced(inizio));
            break;
        }
        righe.push_back(testo.sliced(inizio, cr - inizio));
        inizio = cr + 1;
        if (inizio < n && testo[inizio] == u'\n')
            ++inizio;
    }
    return righe;
}

bool cifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QStringView senzaSpazi(QStringView t)
{
    while (!t.isEmpty() && spazio(t.front()))
        t = t.mid(1);
    while (!t.isEmpty() && spazio(t.back()))
        t.chop(1);
    return t;
}

// A number as Write # writes it: optional sign, digits with an optional "." part, optional exponent.
bool numeroScritto(QStringView t, std::string& ascii)
{
    // Copies the number into ascii in the form std::from_chars takes: a leading plus is dropped,
    // while the sign of the exponent stays, so "+1.5E+05" becomes "1.5e+05". After a failure ascii
    // may hold a partial number.
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'-' || t[i] == u'+')) {
        if (t[i] == u'-')
            ascii += '-';
        ++i;
    }
    int cifreMantissa = 0;
    while (i < n && cifra(t[i])) {
        ascii += char(t[i].unicode());
        ++i;
        ++cifreMantissa;
    }
    if (i < n && t[i] == u'.') {
        ascii += '.';
        ++i;
        while (i < n && cifra(t[i])) {
            ascii += char(t[i].unicode());
            ++i;
            ++cifreMantissa;
        }
    }
    // One digit on either side of the point is enough, so "5." and ".5" pass but "." and "-" do
    // not.
    if (cifreMantissa == 0)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < n && (t[i] == u'-' || t[i] == u'+'))
            ascii += char(t[i++].unicode());
        int cifreEsponente = 0;
        while (i < n && cifra(t[i])) {
            ascii += char(t[i].unicode());
            ++i;
            ++cifreEsponente;
        }
        if (cifreEsponente == 0)
            return false;
    }
    return i == n;
}

// Digits only, one to maxCifre of them.
std::optional<int> numeroFisso(QStringView t, int maxCifre)
{
    // The limit on length also keeps the sum below within an int; callers ask for at most four
    // digits.
    if (t.isEmpty() || t.size() > maxCifre)
        return std::nullopt;
    int n = 0;
    for (const QChar c : t) {
        if (!cifra(c))
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// The parts of t between its separators, empty ones too, the first N of them kept in parti; their number.
template <size_t N>
qsizetype Parti(QStringView t, char16_t separatore, std::array<QStringView, N>& parti)
{
    qsizetype n = 0;
    qsizetype inizio = 0;
    // Runs one step past the last character so that the end of the text closes the last part.
    // Parts beyond N are still counted: "1-2-3-4" returns 4, which lets a caller that wants three
    // refuse it.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i < t.size() && t[i] != separatore)
            continue;
        if (size_t(n) < N)
            parti[size_t(n)] = t.mid(inizio, i - inizio);
        ++n;
        inizio = i + 1;
    }
    return n;
}

std::optional<QDate> giornoScritto(QStringView t)
{
    std::array<QStringView, 3> p;
    if (Parti(t, u'-', p) != 3)
        return std::nullopt;
    // The year comes first and is taken as written, without adding a century; QDate then rejects
    // days that do not exist, such as 2023-02-29.
    const auto a = numeroFisso(p[0], 4);
    const auto m = numeroFisso(p[1], 2);
    const auto g = numeroFisso(p[2], 2);
    if (!a || !m || !g)
        return std::nullopt;
    const QDate d(*a, *m, *g);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<QTime> oraScritta(QStringView t)
{
    std::array<QStringView, 3> p;
    const qsizetype parti = Parti(t, u':', p);
    if (parti < 2 || parti > 3)
        return std::nullopt;
    const auto h = numeroFisso(p[0], 2);
    const auto m = numeroFisso(p[1], 2);
    // Seconds may be missing and then count as 0, but when present they must be one or two digits.
    const auto s = parti == 3 ? numeroFisso(p[2], 2) : std::optional<int>(0);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    return QTime(*h, *m, *s);
}

QString dueCifre(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

namespace ListaTesto {

Scrittore& Scrittore::testo(const QString& valore)
{
    QString pulito = valore;
    // A text can never end its item or its record.
    for (QChar& c : pulito) {
        // Prossima ends a quoted text at the next quote and knows no escape, so a quote inside
        // would cut the item short. Each character is replaced by one other, which keeps the
        // length.
        if (c == u'"')
            c = QChar(0xF0);
        else if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    m_voci.append(u'"' + pulito + u'"');
    return *this;
}

Scrittore& Scrittore::intero(qint64 valore)
{
    m_voci.append(QString::number(valore));
    return *this;
}

Scrittore& Scrittore::decimale(double valore)
{
    // Also turns negative zero into plain zero; infinities and NaN have no form that numeroScritto
    // would read back, so they are written as 0.
    if (valore == 0.0 || !std::isfinite(valore))
        valore = 0.0;
    // The decimal separator is a point, because a comma would split the item in two. Large values
    // get an exponent, as 1e20 gives "1E+20".
    m_voci.append(QString::number(valore, 'g', 15).toUpper());
    return *this;
}

Scrittore& Scrittore::flag(bool valore)
{
    m_voci.append(valore ? QStringLiteral("-1") : QStringLiteral("0"));
    return *this;
}

Scrittore& Scrittore::data(const VbDate& valore)
{
    // The zero date-time is the zero day at midnight: written as the time alone.
    const QDate d = valore.date();
    const QTime o = valore.time();
    const QString giorno = QStringLiteral("%1-%2-%3").arg(d.year(), 4, 10, QLatin1Char('0')).arg(dueCifre(d.month()), dueCifre(d.day()));
    const QString ora = QStringLiteral("%1:%2:%3").arg(dueCifre(o.hour()), dueCifre(o.minute()), dueCifre(o.second()));
    QString testo;
    if (!valore.hasDay())
        testo = ora;
    else if (!valore.hasTime())
        testo = giorno;
    else
        testo = giorno + u' ' + ora;
    m_voci.append(u'#' + testo + u'#');
    return *this;
}

Scrittore& Scrittore::vuoto()
{
    // Adds an item without characters, which still takes its place between the commas, so the
    // later items keep their positions.
    m_voci.append(QString());
    return *this;
}

QByteArray Scrittore::riga() const
{
    // The items are kept, so calling this again gives the same line.
    QByteArray bytes = Cp1252::encode(m_voci.join(u','));
    bytes.append("\r\n", 2);
    return bytes;
}

std::optional<qint64> Voce::intero() const
{
    std::string ascii;
    if (!numeroScritto(senzaSpazi(m_testo), ascii))
        return std::nullopt;
    qint64 n = 0;
    // Whole numbers are tried directly first, because a double cannot hold every integer beyond
    // 2^53. With "2.5" or "1E3" the conversion stops before the end and the decimal path takes
    // over, giving 2 and 1000.
    const auto [fine, errore] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), n);
    if (errore == std::errc() && fine == ascii.data() + ascii.size())
        return n;
    // a decimal form converts as the system's number conversion does, halves to even
    const auto d = decimale();
    // Arrotonda would saturate outside the range, so larger values are refused here before it is
    // called.
    if (!d || *d >= 9223372036854775807.0 || *d < -9223372036854775808.0)
        return std::nullopt;
    return Italiano::Arrotonda(*d);
}

std::optional<double> Voce::decimale() const
{
    std::string ascii;
    if (!numeroScritto(senzaSpazi(m_testo), ascii))
        return std::nullopt;
    double n = 0.0;
    const auto [fine, errore] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), n);
    if (errore != std::errc() || fine != ascii.data() + ascii.size() || !std::isfinite(n))
        return std::nullopt;
    return n;
}

std::optional<bool> Voce::flag() const
{
    const QStringView t = senzaSpazi(m_testo);
    if (t.compare(u"#TRUE#", Qt::CaseInsensitive) == 0 || t.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"#FALSE#", Qt::CaseInsensitive) == 0 || t.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    // Any other number counts as a flag, so both the -1 that Scrittore writes and a 1 read as
    // true.
    const auto n = decimale();
    if (!n)
        return std::nullopt;
    return *n != 0.0;
}

std::optional<VbDate> Voce::data() const
{
    const QStringView t = senzaSpazi(m_testo);
    // Three characters are the least that leave something between the two "#".
    if (t.size() < 3 || t.front() != u'#' || t.back() != u'#')
        return std::nullopt;
    const QStringView dentro = t.mid(1, t.size() - 2);
    const qsizetype spazio = dentro.indexOf(u' ');
    // With a space both halves must be valid: a good day followed by a bad time is refused whole.
    // Without one, a colon tells a time, placed on the zero date, from a day.
    if (spazio >= 0) {
        const auto d = giornoScritto(dentro.left(spazio));
        const auto o = oraScritta(dentro.mid(spazio + 1));
        if (!d || !o)
            return std::nullopt;
        return VbDate(*d, *o);
    }
    if (dentro.contains(u':')) {
        const auto o = oraScritta(dentro);
        return o ? std::optional<VbDate>(VbDate(VbDate::zeroDate(), *o)) : std::nullopt;
    }
    const auto d = giornoScritto(dentro);
    return d ? std::optional<VbDate>(VbDate(*d)) : std::nullopt;
}

// Cuts out one item for each call, as a view into the line, and remembers in m_inizio where the
// next one starts. The end is marked by m_finita and not by the position, so that the empty item
// after a final comma is still given: "1," yields "1" and then an empty text.
template <typename Vista>
bool VociRigaDi<Vista>::Prossima(Vista& testo, bool& quotato)
{
    if (m_finita)
        return false;
    const qsizetype n = m_riga.size();
    qsizetype i = m_inizio;
    while (i < n && spazio(m_riga[i]))
        ++i;
    // Stays -1 when no comma follows, which makes this item the last. That is also the case for a
    // quote left open, whose text then runs to the end of the line.
    qsizetype virgola = -1;
    quotato = i < n && m_riga[i] == u'"';
    if (quotato) {
        // Commas and blanks between quotes belong to the text: from "a, b" x,2 the first item is
        // a, b and the search for the comma starts only after the closing quote.
        const qsizetype inizio = i + 1;
        qsizetype fine = trova(m_riga, '"', inizio);
        if (fine < 0)
            fine = n;
        testo = m_riga.sliced(inizio, fine - inizio);
        // what follows the closing quote up to the comma is dropped
        if (fine < n)
            virgola = trova(m_riga, ',', fine + 1);
    } else {
        virgola = trova(m_riga, ',', i);
        qsizetype fine = virgola < 0 ? n : virgola;
        // Unquoted items lose the blanks on both sides; the test against i keeps an item made only
        // of blanks from running back past its start.
        while (fine > i && spazio(m_riga[fine - 1]))
            --fine;
        testo = m_riga.sliced(i, fine - i);
    }
    m_finita = virgola < 0;
    m_inizio = virgola + 1;
    return true;
}

// The body of Prossima is defined in this source file, so both views it serves are instantiated
// here for code elsewhere to link against.
template class VociRigaDi<QStringView>;
template class VociRigaDi<QByteArrayView>;

std::vector<Voce> LeggiRiga(QStringView riga)
{
    std::vector<Voce> voci;
    VociRiga lettore(riga);
    QStringView testo;
    bool quotato = false;
    // The text is copied out of the line for each item, since Prossima hands out only a view.
    while (lettore.Prossima(testo, quotato))
        voci.emplace_back(testo.toString(), quotato);
    return voci;
}

std::vector<QStringView> RigheDi(QStringView testo)
{
    // The lines are views, valid only as long as the text they were cut from.
    return Linee(testo);
}

std::vector<QByteArrayView> RigheDi(QByteArrayView contenuto)
{
    return Linee(contenuto);
}

QStringList Righe(const QByteArray& contenuto)
{
    // The code page gives CR and LF for those bytes alone: the bytes split as their text would, and each line
    // is decoded once, straight into its own string.
    const std::vector<QByteArrayView> viste = RigheDi(QByteArrayView(contenuto));
    QStringList righe;
    righe.reserve(qsizetype(viste.size()));
    for (const QByteArrayView riga : viste)
        righe.append(Cp1252::decode(riga.data(), riga.size()));
    return righe;
}

std::optional<std::vector<std::vector<Voce>>> LeggiFile(const QString& percorso)
{
    QFile file(percorso);
    // A file that cannot be opened gives nullopt, while an empty one gives a list without records,
    // so callers can tell them apart.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList righe = Righe(file.readAll());
    std::vector<std::vector<Voce>> record;
    record.reserve(righe.size());
    // Each line becomes one record, in file order and blank lines included, so a record's index
    // matches its line.
    for (const QString& riga : righe)
        record.push_back(LeggiRiga(riga));
    return record;
}

} // namespace ListaTesto
