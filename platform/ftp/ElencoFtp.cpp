/*
 * Writes listings of local paths as text and reads server listings back into VoceFtp records.
 * Lungo and Nomi take their entries from Voci; LeggiMlsd and LeggiLungo split the text with Righe
 * and skip, without an error, the lines they cannot use. LeggiLungo tries the Unix form and then
 * the DOS one, while LeggiMlsd reads named facts and converts their UTC times through an OraLocale
 * that lasts for one listing.
 */
#include "platform/ftp/ElencoFtp.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <climits>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace {

// A single file is tested here for links and a leading dot, since the folder filters do not apply
// to it. A path that does not exist gives an empty list, hence an empty listing.
QFileInfoList Voci(const QString& reale)
{
    const QFileInfo info(reale);
    if (info.isDir())
        return QDir(reale).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    if (info.isFile() && !info.isSymLink() && !info.fileName().startsWith(u'.'))
        return {info};
    return {};
}

QByteArray Riga(const QFileInfo& info)
{
    // The C locale keeps the month names English whatever the user's language; Mese knows no
    // others.
    static const QLocale c = QLocale::c();
    const QDateTime quando = info.lastModified();
    // At 179 days the time is written, at 180 the year. Both forms take 12 characters ("Mar 05
    // 14:07", "Mar 05  2001"), so the names stay aligned.
    const bool recente = quando.daysTo(QDateTime::currentDateTime()) < 180;
    const QString data = c.toString(quando, recente ? QStringLiteral("MMM dd hh:mm") : QStringLiteral("MMM dd  yyyy"));
    const QString riga = QStringLiteral("%1 1 ftp ftp %2 %3 %4\r\n")
                             .arg(info.isDir() ? QStringLiteral("drwxr-xr-x") : QStringLiteral("-rw-r--r--"))
                             .arg(info.isDir() ? 0 : info.size(), 12)
                             .arg(data, info.fileName());
    return riga.toUtf8();
}

// The lines of a listing without their line ends.
std::vector<QByteArrayView> Righe(const QByteArray& elenco)
{
    // The views point into elenco, which must outlive them. A last line without a line end is
    // still returned; empty lines are dropped.
    std::vector<QByteArrayView> righe;
    qsizetype inizio = 0;
    while (inizio < elenco.size()) {
        qsizetype fine = elenco.indexOf('\n', inizio);
        if (fine < 0)
            fine = elenco.size();
        QByteArrayView riga(elenco.constData() + inizio, fine - inizio);
        if (riga.endsWith('\r'))
            riga.chop(1);
        if (!riga.isEmpty())
            righe.push_back(riga);
        inizio = fine + 1;
    }
    return righe;
}

// 1 to 12 in any letter case, 0 for an unknown name, which lets VoceUnix reject the line.
int Mese(QStringView nome)
{
    static const char* const mesi[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
    for (int m = 0; m < 12; ++m)
        if (nome.compare(QLatin1String(mesi[m]), Qt::CaseInsensitive) == 0)
            return m + 1;
    return 0;
}

std::optional<VoceFtp> VoceUnix(const QString& riga, const QDateTime& adesso)
{
    // type and rights, links, owner and group (either may be missing), size, month, day, time or year, name
    static const QRegularExpression forma(QStringLiteral(
        R"(^([-dlbcps])\S*\s+.*?\s(\d+)\s+([A-Za-z]{3})\s+(\d{1,2})\s+(?:(\d{1,2}):(\d{2})|(\d{4}))\s(.+)$)"));
    // The size is the first number followed by a month name, day and time or year: in "1 ftp ftp
    // 123 Mar 05 14:07 a" the links count 1 is passed over, however many owner columns follow. A
    // single blank is taken before the name, so further blanks belong to it.
    const auto m = forma.match(riga);
    if (!m.hasMatch() || m.capturedView(1) != u"-")
        return std::nullopt;
    const int mese = Mese(m.capturedView(3));
    if (mese == 0)
        return std::nullopt;
    const int giorno = m.capturedView(4).toInt();
    QDateTime data;
    if (m.capturedLength(7) > 0) {
        data = QDateTime(QDate(m.capturedView(7).toInt(), mese, giorno), QTime(0, 0));
    } else {
        const QTime ora(m.capturedView(5).toInt(), m.capturedView(6).toInt());
        data = QDateTime(QDate(adesso.date().year(), mese, giorno), ora);
        // The day of margin admits a server clock somewhat ahead of ours. With adesso at 10 March
        // 2024 12:00, "Dec 31 23:59" first becomes December 2024, is past the margin, and goes
        // back to 2023.
        if (data > adesso.addDays(1))
            data = QDateTime(QDate(adesso.date().year() - 1, mese, giorno), ora);
    }
    bool ok = false;
    const qint64 dimensione = m.capturedView(2).toLongLong(&ok);
    // A size too large for 64 bits or an impossible day, such as 31 April, drops the line.
    if (!ok || !data.isValid())
        return std::nullopt;
    return VoceFtp{m.captured(8), dimensione, data};
}

std::optional<VoceFtp> VoceDos(const QString& riga)
{
    static const QRegularExpression forma(QStringLiteral(
        R"(^(\d{2})-(\d{2})-(\d{2}|\d{4})\s+(\d{1,2}):(\d{2})\s*([AaPp][Mm])?\s+(<DIR>|\d+)\s+(.+)$)"));
    const auto m = forma.match(riga);
    if (!m.hasMatch() || m.capturedView(7) == u"<DIR>")
        return std::nullopt;
    int anno = m.capturedView(3).toInt();
    // Two-digit years split at 70: 69 gives 2069, 70 gives 1970.
    if (m.capturedLength(3) == 2)
        anno += anno < 70 ? 2000 : 1900;
    int ore = m.capturedView(4).toInt();
    if (m.capturedLength(6) > 0) {
        const bool pomeriggio = m.capturedView(6).compare(u"pm", Qt::CaseInsensitive) == 0;
        // The remainder turns 12 into 0 before the afternoon is added: 12:07AM gives 0, 12:07PM
        // gives 12, 02:07PM gives 14. Without AM or PM the hour is taken on the 24-hour clock.
        ore = ore % 12 + (pomeriggio ? 12 : 0);
    }
    // The month comes first: 03-05-01 is 5 March 2001.
    const QDateTime data(QDate(anno, m.capturedView(1).toInt(), m.capturedView(2).toInt()),
                         QTime(ore, m.capturedView(5).toInt()));
    bool ok = false;
    const qint64 dimensione = m.capturedView(7).toLongLong(&ok);
    if (!ok || !data.isValid())
        return std::nullopt;
    return VoceFtp{m.captured(8), dimensione, data};
}

// nome is a view with no terminating zero, so both lengths are passed; they must match too, and
// "types" is not "type".
bool Fatto(QByteArrayView nome, const char* atteso)
{
    return qstrnicmp(nome.data(), nome.size(), atteso, qsizetype(std::strlen(atteso))) == 0;
}

// The digits of valore from da, n of them; -1 when one is no digit.
int Cifre(QByteArrayView valore, qsizetype da, qsizetype n)
{
    // The caller ensures that da + n lies within valore; OraMlsd does so by its length test.
    int numero = 0;
    for (qsizetype i = da; i < da + n; ++i) {
        const char c = valore[i];
        if (c < '0' || c > '9')
            return -1;
        numero = numero * 10 + (c - '0');
    }
    return numero;
}

// UTC times to local ones. The zone's offset is looked up once per quarter hour the times fall in, at both
// ends (zones move their clocks at such instants): a lookup per file would cost a system call each.
class OraLocale {
public:
    QDateTime Da(const QDateTime& utc)
    {
        const qint64 secondi = utc.toSecsSinceEpoch();
        // Rounds down for times before 1970 too: second -1 gives (-1 - 899) / 900 = -1, where
        // plain division would give 0 and mix it with the first quarter hour after the epoch.
        const qint64 quarto = secondi >= 0 ? secondi / Quarto : (secondi - Quarto + 1) / Quarto;
        auto [voce, nuova] = m_scarti.try_emplace(quarto, 0);
        if (nuova) {
            const int inizio = Scarto(quarto * Quarto);
            // Equal offsets at the first and last second serve the whole quarter hour; otherwise
            // the mark makes each time in it get its own lookup.
            voce->second = inizio == Scarto(quarto * Quarto + Quarto - 1) ? inizio : Variabile;
        }
        // The instant stays the same; only the offset, and so the date and time fields, change.
        return utc.toOffsetFromUtc(voce->second == Variabile ? Scarto(secondi) : voce->second);
    }

private:
    static constexpr qint64 Quarto = 900;
    static constexpr int Variabile = INT_MIN;   // the clocks move within this quarter hour

    static int Scarto(qint64 secondi) { return QDateTime::fromSecsSinceEpoch(secondi, Qt::LocalTime).offsetFromUtc(); }

    std::unordered_map<qint64, int> m_scarti;
};

// "YYYYMMDDHHMMSS[.sss]" in UTC, in local time; an invalid date when it is not one.
QDateTime OraMlsd(QByteArrayView valore, OraLocale& locale)
{
    // The fixed positions below need 14 characters; what follows them, such as ".123", is ignored.
    if (valore.size() < 14)
        return {};
    const QDate giorno(Cifre(valore, 0, 4), Cifre(valore, 4, 2), Cifre(valore, 6, 2));
    const QTime ora(Cifre(valore, 8, 2), Cifre(valore, 10, 2), Cifre(valore, 12, 2));
    if (!giorno.isValid() || !ora.isValid())
        return {};
    return locale.Da(QDateTime(giorno, ora, QTimeZone::utc()));
}

} // namespace

namespace ElencoFtp {

std::vector<VoceFtp> LeggiMlsd(const QByteArray& elenco)
{
    std::vector<VoceFtp> voci;
    OraLocale locale;
    for (const QByteArrayView riga : Righe(elenco)) {
        // facts "nome=valore;" up to a blank, then the name
        const qsizetype spazio = riga.indexOf(' ');
        // The first blank ends the facts, so the name may itself contain blanks.
        if (spazio < 0)
            continue;
        bool file = false;
        bool dimensioneLetta = false;
        VoceFtp voce;
        const QByteArrayView fatti = riga.first(spazio);
        for (qsizetype inizio = 0; inizio < fatti.size();) {
            qsizetype fine = fatti.indexOf(';', inizio);
            if (fine < 0)
                fine = fatti.size();
            const QByteArrayView fatto = fatti.sliced(inizio, fine - inizio);
            // Moved on before the checks, so a fact without "=" is skipped and cannot hold the
            // loop in place.
            inizio = fine + 1;
            const qsizetype uguale = fatto.indexOf('=');
            if (uguale < 0)
                continue;
            const QByteArrayView nome = fatto.first(uguale);
            const QByteArrayView valore = fatto.sliced(uguale + 1);
            if (Fatto(nome, "type"))
                file = qstrnicmp(valore.data(), valore.size(), "file", 4) == 0;
            else if (Fatto(nome, "size"))
                voce.dimensione = valore.toLongLong(&dimensioneLetta);
            else if (Fatto(nome, "modify"))
                voce.data = OraMlsd(valore, locale);
        }
        voce.nome = QString::fromUtf8(riga.sliced(spazio + 1));
        // Type and size are required, the date is not: a file whose modify fact is missing keeps
        // an invalid date.
        if (file && dimensioneLetta && !voce.nome.isEmpty())
            voci.push_back(std::move(voce));
    }
    return voci;
}

std::vector<VoceFtp> LeggiLungo(const QByteArray& elenco, const QDateTime& adesso)
{
    std::vector<VoceFtp> voci;
    for (const QByteArrayView riga : Righe(elenco)) {
        const QString testo = QString::fromUtf8(riga);
        // The order does not matter for the result: a Unix line starts with a letter or a dash, a
        // DOS one with a digit.
        auto voce = VoceUnix(testo, adesso);
        if (!voce)
            voce = VoceDos(testo);
        if (voce)
            voci.push_back(std::move(*voce));
    }
    return voci;
}


QByteArray Lungo(const QString& reale)
{
    QByteArray testo;
    for (const QFileInfo& info : Voci(reale))
        testo += Riga(info);
    return testo;
}

QByteArray Nomi(const QString& reale, const QString& virtuale)
{
    QByteArray testo;
    const bool cartella = QFileInfo(reale).isDir();
    // Entries of a folder are given by bare name; a single file is given as virtuale, the path the
    // caller passed.
    for (const QFileInfo& info : Voci(reale))
        testo += (cartella ? info.fileName() : virtuale).toUtf8() + "\r\n";
    return testo;
}

} // namespace ElencoFtp
