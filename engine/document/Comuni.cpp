/*
 * Reads tag lines, recognises the type of a block, converts bytes, printer commands and dates, and
 * fits pictures into areas. Both forms of LeggiValoreTag find the tag and hand the trimmed text to
 * ValoreDelTag; its number case and DeterminaFormatoDocumento share NumeroDaValore.
 * CopiaFileSenzaNul runs ConvertiSenzaNul over a file block by block, writes to a work file and
 * lets Sostituisci put that in place. No routine keeps state between calls. CopiaFileSenzaNul
 * reports failure by throwing, the tag and command routines through the value they return.
 */
#include "engine/document/Comuni.h"

#include "common/Cp1252.h"
#include "common/Italiano.h"
#include "common/Percorsi.h"
#include "components/log/ObjLogs.h"
#include "engine/document/NomeMotore.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void Scrivi(ObjLogs* log, const QString& testo, LogTipiEventi tipo)
{
    if (log)
        log->EventoLog(testo, tipo);
}

QString Unisci(const QString& cartella, const QString& nome)
{
    return cartella.endsWith(QLatin1Char('/')) ? cartella + nome : cartella + QLatin1Char('/') + nome;
}

// The number that the leading numeric characters give, "." as decimal separator, blanks, tabs and line feeds
// skipped: the system's Val.
double Val(const QString& testo)
{
    // Gathers the part that std::stod can read; the first character that does not fit ends it. A
    // "d" exponent is stored as "e", which std::stod understands.
    std::string cifre;
    bool punto = false;
    bool esponente = false;
    for (const QChar c : testo) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        const char a = c.toLatin1();
        // A sign counts only as the first character or straight after the exponent letter: "-1e-3"
        // is read whole, while "1-2" stops at the minus and gives 1.
        const bool inizio = cifre.empty() || (esponente && (cifre.back() == 'e'));
        if ((a == '-' || a == '+') && inizio)
            cifre += a;
        else if (a >= '0' && a <= '9')
            cifre += a;
        else if (a == '.' && !punto && !esponente)
            cifre += a, punto = true;
        else if ((a == 'e' || a == 'E' || a == 'd' || a == 'D') && !esponente && !cifre.empty())
            cifre += 'e', esponente = true;
        else
            break;
    }
    // std::stod throws on an empty text, on a lone sign and on a value out of range; these cases
    // give 0.
    try {
        std::size_t letti = 0;
        const double n = std::stod(cifre, &letti);
        return std::isfinite(n) ? n : 0.0;
    } catch (const std::exception&) {
        return 0.0;
    }
}

// A number as text in the system's format: decimal comma, no thousands separator.
QString TestoNumero(double n)
{
    // Below 1e15 a whole number fits the cast to qint64. Other values get 15 significant digits:
    // 2.5 gives "2,5" and 1e20 gives "1E+20".
    if (n == std::floor(n) && std::fabs(n) < 1e15)
        return QString::number(qint64(n));
    QString t = QString::number(n, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    t.replace(QLatin1Char('e'), QLatin1Char('E'));
    return t;
}

// The leading-number reading of a value that reads as a number; nullopt otherwise. Plain digits read as
// themselves without their leading zeros.
std::optional<QString> NumeroDaValore(const QString& valore)
{
    if (!valore.isEmpty() && valore.size() <= 15 && std::all_of(valore.begin(), valore.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        qsizetype zeri = 0;
        // Stopping one short of the end keeps a last zero: "007" gives "7" and "000" gives "0".
        while (zeri + 1 < valore.size() && valore[zeri] == u'0')
            ++zeri;
        return valore.mid(zeri);
    }
    if (!Italiano::IsNumeric(valore))
        return std::nullopt;
    // IsNumeric judges the whole text, but Val stops at a comma: "12a" has been refused above,
    // while "12,5" arrives here and gives "12".
    return TestoNumero(Val(valore));
}

constexpr int bloccoCopia = 1024 * 1024;

// The NUL placeholder and the code page 850 letters and signs in their Windows-1252 codes.
constexpr std::array<unsigned char, 256> byteSenzaNul = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[b] = static_cast<unsigned char>(b);
    t[0] = 239;
    t[133] = 224;
    t[138] = 232;
    t[130] = 233;
    t[141] = 236;
    t[149] = 242;
    t[151] = 249;
    t[248] = 176;
    t[184] = 169;
    t[169] = 174;
    return t;
}();

// Replaces destinazione with sorgente in one step where the file system allows it.
bool Sostituisci(const QString& sorgente, const QString& destinazione)
{
    namespace fs = std::filesystem;
    std::error_code errore;
    fs::rename(fs::path(sorgente.toStdString()), fs::path(destinazione.toStdString()), errore);
    if (!errore)
        return true;
    // Only a move between file systems falls back to copying; any other rename error ends the
    // routine with the source still in place.
    if (errore != std::errc::cross_device_link)
        return false;
    fs::copy_file(fs::path(sorgente.toStdString()), fs::path(destinazione.toStdString()),
                  fs::copy_options::overwrite_existing, errore);
    if (errore)
        return false;
    // The destination is complete by now, so a source that cannot be removed does not change the
    // result.
    fs::remove(fs::path(sorgente.toStdString()), errore);
    return true;
}

struct Stato {
    qint64 dimensione;
    qint64 modifica;
    friend bool operator==(const Stato&, const Stato&) = default;
};

std::optional<Stato> StatoFile(int fd)
{
    struct stat st {};
    if (fstat(fd, &st) != 0)
        return std::nullopt;
    return Stato{qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

constexpr unsigned long attesaStabilitaMs = 200;

} // namespace

namespace Comuni {

namespace {

// True when testo is a valid date written as Italiano::FormatoData writes it: dd/mm/yyyy.
bool DataNelSuoFormato(const QString& testo)
{
    if (testo.size() != 10 || testo[2] != u'/' || testo[5] != u'/')
        return false;
    int cifre[8];
    int n = 0;
    for (const qsizetype i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        const char16_t c = testo[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        cifre[n++] = c - u'0';
    }
    // For "05/03/2024" cifre holds 0, 5, 0, 3, 2, 0, 2, 4: the day is in entries 0 and 1, the
    // month in 2 and 3, the year in 4 to 7. isValid refuses a day such as 31/02.
    return QDate(cifre[4] * 1000 + cifre[5] * 100 + cifre[6] * 10 + cifre[7], cifre[2] * 10 + cifre[3],
                 cifre[0] * 10 + cifre[1]).isValid();
}

// The value of a tag as found after its "=" and trimmed.
QString ValoreDelTag(const QString& valore, int intTipoValore)
{
    // Tested before the type, so a blank value reads as omitted even for a yes/no tag, which
    // otherwise turns unknown words into "0".
    if (valore.isEmpty())
        return QString::fromLatin1(ValoreTagOmesso);

    switch (intTipoValore) {
    case TagNumero:
        return NumeroDaValore(valore).value_or(QString::fromLatin1(ValoreTagNonValido));
    case TagData: {
        // A date already in the target form is returned as it is; the rest goes through LeggiData,
        // so "5/3/2024" becomes "05/03/2024" and a time part is dropped.
        if (DataNelSuoFormato(valore))
            return valore;
        const auto data = Italiano::LeggiData(valore);
        return data ? Italiano::FormatoData(*data) : QString::fromLatin1(ValoreTagNonValido);
    }
    case TagOra: {
        const auto data = Italiano::LeggiData(valore);
        if (!data)
            return QString::fromLatin1(ValoreTagNonValido);
        const QTime ora = data->time();
        return QStringLiteral("%1.%2").arg(ora.hour(), 2, 10, QLatin1Char('0')).arg(ora.minute(), 2, 10, QLatin1Char('0'));
    }
    case TagSiNo: {
        const QString maiuscolo = valore.toUpper();
        return maiuscolo == u"S" || maiuscolo == u"SI" ? QStringLiteral("-1") : QStringLiteral("0");
    }
    default:
        return valore;
    }
}

bool Ascii(const QString& testo)
{
    return std::all_of(testo.begin(), testo.end(), [](QChar c) { return c.unicode() < 0x80; });
}

char16_t MaiuscolaAscii(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

// True when testo holds cerca (ASCII) in any case of its ASCII letters.
bool ContieneAscii(QByteArrayView testo, QStringView cerca)
{
    for (qsizetype i = 0; i + cerca.size() <= testo.size(); ++i) {
        qsizetype j = 0;
        while (j < cerca.size() && MaiuscolaAscii(uchar(testo[i + j])) == MaiuscolaAscii(cerca[j].unicode()))
            ++j;
        if (j == cerca.size())
            return true;
    }
    return false;
}

} // namespace

QString LeggiValoreTag(const QString& strTag, const QString& strLinea, int intTipoValore)
{
    if (!strLinea.toUpper().contains(strTag.toUpper()))
        return QString::fromLatin1(TagNonTrovato);
    // The first "=" of the line starts the value, wherever the tag stands. A line without "="
    // passes on an empty value, which reads as omitted.
    const qsizetype uguale = strLinea.indexOf(QLatin1Char('='));
    return ValoreDelTag(uguale < 0 ? QString() : Italiano::Trim(strLinea.mid(uguale + 1)), intTipoValore);
}

QString LeggiValoreTag(const QString& strTag, QByteArrayView linea, int intTipoValore)
{
    // Only the sharp s (0xDF) of the code page has an upper case that holds ASCII letters ("SS").
    if (!Ascii(strTag) || linea.contains(char(0xDF)))
        return LeggiValoreTag(strTag, Cp1252::decode(linea), intTipoValore);
    if (!ContieneAscii(linea, strTag))
        return QString::fromLatin1(TagNonTrovato);
    const qsizetype uguale = linea.indexOf('=');
    const QString valore = uguale < 0 ? QString() : Italiano::Trim(Cp1252::decode(linea.sliced(uguale + 1)));
    return ValoreDelTag(valore, intTipoValore);
}

enmTipoDocumento DeterminaFormatoDocumento(const QString& strNomeFileDocumento,
                                           const QString& strPercorsoDocumento, ObjLogs* log)
{
    QFile file(Unisci(strPercorsoDocumento, strNomeFileDocumento));
    const auto contenuto = file.open(QIODevice::ReadOnly) ? std::optional(file.readAll()) : std::nullopt;
    return DeterminaFormatoDocumento(contenuto, log);
}

enmTipoDocumento DeterminaFormatoDocumento(const std::optional<QByteArray>& blocco, ObjLogs* log)
{
    Scrivi(log, QStringLiteral("DeterminaFormatoDocumento Entra"), lgmInformazione);
    enmTipoDocumento tipo = vltdErrato;
    if (blocco) {
        const QByteArray& contenuto = *blocco;
        // Lines decoded one at a time up to the tag, as ListaTesto::Righe splits them.
        const qsizetype n = contenuto.size();
        // A line ends at a CR, together with an LF right after it; a lone LF stays inside its
        // line. The last line may lack its end.
        for (qsizetype inizio = 0; inizio < n;) {
            qsizetype cr = contenuto.indexOf('\r', inizio);
            if (cr < 0)
                cr = n;
            const QString riga = Cp1252::decode(contenuto.constData() + inizio, cr - inizio);
            inizio = cr + 1;
            if (inizio < n && contenuto[inizio] == '\n')
                ++inizio;
            if (!riga.toUpper().contains(u"[FORMATODOCUMENTO]"))
                continue;
            const qsizetype uguale = riga.indexOf(QLatin1Char('='));
            if (uguale >= 0) {
                // An unreadable value becomes "0", which matches no type and so keeps vltdErrato.
                const QString valore = NumeroDaValore(Italiano::Trim(riga.mid(uguale + 1))).value_or(QStringLiteral("0"));
                if (valore == u"1")
                    tipo = vltdFax;
                else if (valore == u"2")
                    tipo = vltdStampa;
                else if (valore == u"3")
                    tipo = vltdEmail;
                else if (valore == u"4")
                    tipo = vltdComando;
            }
            // The first line with the tag decides, even when its value is missing or out of range.
            break;
        }
    }
    Scrivi(log, QStringLiteral("DeterminaFormatoDocumento Esce"), lgmInformazione);
    return tipo;
}

void SvuotaDirectory(const QString& strPercorso, ObjLogs* log)
{
    Scrivi(log, QStringLiteral("SvuotaDirectory Entra <") + strPercorso + QStringLiteral(">"), lgmInformazione);
    if (!strPercorso.isEmpty())
        Percorsi::SvuotaCartella(strPercorso, Percorsi::Svuotamento::SoloFile);
    Scrivi(log, QStringLiteral("SvuotaDirectory Esce"), lgmInformazione);
}

void ConvertiSenzaNul(QByteArray& contenuto)
{
    ConvertiSenzaNul(contenuto.data(), contenuto.size());
}

void ConvertiSenzaNul(char* byte, qsizetype quanti)
{
    // Bytes 1 to 127 stay as they are: eight at a time are passed over while none is NUL or above 127.
    constexpr quint64 uni = 0x0101010101010101ULL;
    constexpr quint64 alti = 0x8080808080808080ULL;
    qsizetype i = 0;
    while (i < quanti) {
        quint64 otto = 0;
        if (i + 8 <= quanti) {
            std::memcpy(&otto, byte + i, 8);
            // Taking 1 from a byte of 1 to 127 leaves its top bit clear; 0 wraps to 255 and sets
            // it, and a byte above 127 has it set in otto itself. A borrow out of a zero byte may
            // alter its neighbour, but that group fails the test anyway.
            if ((((otto - uni) | otto) & alti) == 0) {
                i += 8;
                continue;
            }
        }
        // A group that fails, or a tail shorter than eight, goes through the table byte by byte;
        // then the fast test resumes.
        const qsizetype fine = std::min(i + 8, quanti);
        for (; i < fine; ++i)
            byte[i] = char(byteSenzaNul[static_cast<unsigned char>(byte[i])]);
    }
}

// Each failing step raises its own number: 53 for the source, 76 for the work file, 57 for reading
// or writing, 75 for the replacement. Until that last step strFile is only read, so an earlier
// error leaves it unchanged.
void CopiaFileSenzaNul(const QString& strPercorsoApplicazione, const QString& strFile)
{
    const QString lavoro = strPercorsoApplicazione + QStringLiteral("/TmpVelSrv/Tmp_char0S.txt");
    QFile sorgente(strFile);
    if (!sorgente.open(QIODevice::ReadOnly))
        GeneraErrore(53, NomeMotore(), QStringLiteral("Impossibile trovare il file"));
    QFile destinazione;
    if (!Percorsi::ApriFileDiLavoro(destinazione, lavoro))
        GeneraErrore(76, NomeMotore(), QStringLiteral("Impossibile trovare il percorso"));
    while (!sorgente.atEnd()) {
        QByteArray blocco = sorgente.read(bloccoCopia);
        if (blocco.isEmpty() && sorgente.error() != QFileDevice::NoError)
            GeneraErrore(57, NomeMotore(), QStringLiteral("Errore di I/O del dispositivo"));
        // Each byte maps to one byte without regard to its neighbours, so block borders do not
        // matter and the size stays the same.
        ConvertiSenzaNul(blocco);
        if (destinazione.write(blocco) != blocco.size())
            GeneraErrore(57, NomeMotore(), QStringLiteral("Errore di I/O del dispositivo"));
    }
    sorgente.close();
    // write may only fill the buffer of the QFile, so a full disk can show up first here, before
    // the arriving file is replaced.
    if (!destinazione.flush())
        GeneraErrore(57, NomeMotore(), QStringLiteral("Errore di I/O del dispositivo"));
    destinazione.close();
    // The converted file takes the arriving file's place in one step, so the file is never missing.
    if (!Sostituisci(lavoro, strFile))
        GeneraErrore(75, NomeMotore(), QStringLiteral("Errore di accesso al percorso/file"));
}

QString ConvertiComandiCatalogo(const QString& strComandiCatalogo, bool blnParteAttivazione)
{
    QString catalogo = strComandiCatalogo;
    if (catalogo.endsWith(QLatin1Char(';')))
        catalogo.chop(1);
    const QStringList parti = catalogo.split(QLatin1Char(';'));
    if (parti.size() != 14)
        return {};
    QByteArray sequenza;
    // Parts 0 to 6 are the activation half, 7 to 13 the deactivation half. Only the chosen half is
    // checked, so a bad number in one leaves the other usable.
    const int primo = blnParteAttivazione ? 0 : 7;
    for (int i = primo; i < primo + 7; ++i) {
        const auto numero = Italiano::LeggiIntero(parti[i]);
        if (!numero || *numero > 255 || *numero < std::numeric_limits<qint32>::min())
            return {};
        // Zero and negative numbers become 239, the placeholder that ConvertiSenzaNul writes for a
        // NUL, so no NUL enters the text.
        sequenza += char(*numero > 0 ? *numero : 239);
    }
    return Cp1252::decode(sequenza);
}

VbDate ConvertiDataFaxManJr(qint32 TimeFaxManJr)
{
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(TimeFaxManJr, Qt::UTC);
    if (!utc.isValid())
        return {};
    return VbDate::fromDateTime(utc.toLocalTime());
}

QString TagPagina(const QString& strTag, quint8 bytLenTag, QString& strBuffer, ObjLogs* log)
{
    const qsizetype lunghezza = bytLenTag;
    // A tag as long as bytLenTag has no room for a parameter: every copy is removed, and "-1" says
    // that it was there.
    if (strTag.size() == lunghezza) {
        if (!strBuffer.contains(strTag))
            return {};
        strBuffer.remove(strTag);
        return QStringLiteral("-1");
    }
    if (strTag.isEmpty() || lunghezza < strTag.size())
        return {};
    const qsizetype inizio = strBuffer.indexOf(strTag);
    if (inizio < 0)
        return {};
    // With "abc[%$STAMPAF12]def" and length 13, inizio is 3 and the bracket is expected at 15. A
    // longer parameter, or a text that ends earlier, fails here and strBuffer stays as it was.
    const qsizetype chiusura = inizio + lunghezza - 1;
    if (chiusura >= strBuffer.size() || strBuffer[chiusura] != u']') {
        Scrivi(log, QStringLiteral("TagPagina> Non è stata trovata la ']' del tag '") + strTag + QStringLiteral("'"),
               lgmAvviso);
        return {};
    }
    const QString tag = strBuffer.mid(inizio, lunghezza);
    // Removes every copy with the same parameter; a tag with another parameter stays for a later
    // call.
    strBuffer.remove(tag);
    return tag.mid(strTag.size(), lunghezza - strTag.size() - 1);
}

QString ParolaLingua(enmLinguaDocumento lingua)
{
    switch (lingua) {
    case vlldItaliano: return QStringLiteral("Italiano");
    case vlldInglese: return QStringLiteral("Inglese");
    case vlldFrancese: return QStringLiteral("Francese");
    case vlldTedesco: return QStringLiteral("Tedesco");
    }
    return QString();
}

bool DataNonImpostata(const VbDate& valore)
{
    return valore.isZero();
}

bool FileDisponibile(const QString& strPercorso, const QString& strNomeFile)
{
    const QString percorso = Unisci(strPercorso, strNomeFile);
    if (!QFileInfo(percorso).isFile())
        return false;
    // A read lease needs a read-only descriptor. O_NONBLOCK keeps open from waiting on another
    // process's lease, and O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool disponibile = false;
    // A read lease is refused while any process holds the file open for writing.
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        // Getting the lease is the whole test; it is given back at once, so later writers are not
        // held up.
        disponibile = true;
    } else if (errno == EAGAIN || errno == EBUSY) {
        disponibile = false;
    } else {
        // No leases here (another owner, a file system without them): the file must hold still.
        const auto prima = StatoFile(fd);
        QThread::msleep(attesaStabilitaMs);
        const auto dopo = StatoFile(fd);
        disponibile = prima && dopo && *prima == *dopo;
    }
    ::close(fd);
    return disponibile;
}

void CalcolaAreaDestinazionePoporzionale(udtAreaProporzionale& area, bool AllargaSeNecessario)
{
    // Takes 64-bit differences, as two 32-bit sizes can lie further apart than 32 bits hold.
    // Halves go to the even number: 299 gives 150 and 297 gives 148.
    const auto metaDi = [](qint64 differenza) { return qint32(Italiano::Arrotonda(double(differenza) / 2.0)); };
    // Products in 32 bits, as the fit is specified; an overflow ends the routine.
    const auto proporzione = [](qint32 a, qint32 b, qint32 c) -> std::optional<qint32> {
        // The product is formed in 64 bits so that the 32-bit limit can be tested: 70000 * 40000
        // is 2800000000, above 2147483647, and gives nullopt.
        const qint64 prodotto = qint64(a) * qint64(b);
        if (c == 0 || prodotto > std::numeric_limits<qint32>::max() || prodotto < std::numeric_limits<qint32>::min())
            return std::nullopt;
        const qint64 r = Italiano::Arrotonda(double(prodotto) / double(c));
        if (r > std::numeric_limits<qint32>::max() || r < std::numeric_limits<qint32>::min())
            return std::nullopt;
        return qint32(r);
    };

    if (!AllargaSeNecessario && area.LarghezzaDestinazione >= area.LarghezzaSorgente
        && area.AltezzaDestinazione >= area.AltezzaSorgente) {
        area.Larghezza = area.LarghezzaSorgente;
        area.Altezza = area.AltezzaSorgente;
        area.Sinistra = metaDi(qint64(area.LarghezzaDestinazione) - area.LarghezzaSorgente);
        area.Alto = metaDi(qint64(area.AltezzaDestinazione) - area.AltezzaSorgente);
        return;
    }
    if (area.LarghezzaDestinazione == 0 || area.AltezzaDestinazione == 0)
        return;
    // A ratio tells how many source units share one target unit; the larger one marks the side
    // that limits the picture. Rounding to four decimals lets nearly equal ratios count as equal,
    // and equal ones take the branch that fills the height.
    const double rapportoLarghezza =
        Italiano::ArrotondaA(double(area.LarghezzaSorgente) / double(area.LarghezzaDestinazione), 4);
    const double rapportoAltezza =
        Italiano::ArrotondaA(double(area.AltezzaSorgente) / double(area.AltezzaDestinazione), 4);
    // 100 x 50 in 400 x 400 gives 0.25 and 0.125: the width is filled, the height is 50 * 400 /
    // 100 = 200 and Alto is 100.
    if (rapportoLarghezza > rapportoAltezza) {
        area.Larghezza = area.LarghezzaDestinazione;
        const auto altezza = proporzione(area.AltezzaSorgente, area.LarghezzaDestinazione, area.LarghezzaSorgente);
        if (!altezza)
            return;
        area.Altezza = *altezza;
        area.Sinistra = 0;
        area.Alto = metaDi(qint64(area.AltezzaDestinazione) - area.Altezza);
    } else {
        // 300 x 300 in 200 x 100 gives 1.5 and 3: the height is filled, the width is 300 * 100 /
        // 300 = 100 and Sinistra is 50.
        const auto larghezza = proporzione(area.LarghezzaSorgente, area.AltezzaDestinazione, area.AltezzaSorgente);
        if (!larghezza)
            return;
        area.Larghezza = *larghezza;
        area.Altezza = area.AltezzaDestinazione;
        area.Sinistra = metaDi(qint64(area.LarghezzaDestinazione) - area.Larghezza);
        area.Alto = 0;
    }
}

} // namespace Comuni
