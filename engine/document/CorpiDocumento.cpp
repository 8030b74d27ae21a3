#include "engine/document/CorpiDocumento.h"

#include "common/CercaByte.h"
#include "common/Cp1252.h"
#include "common/ListaTesto.h"
#include "common/VelmoraError.h"
#include "engine/document/Comuni.h"
#include "engine/document/NomeMotore.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace {

struct Tag {
    const char* apertura;
    quint8 lunghezza;
};

// The tags taken out of every original line, in this order; the last two leave the image lines too.
constexpr Tag tagOriginale[] = {
    {"[%$F", 7},       {"[%$L", 7},        {"[%$STAMPAF", 13}, {"[%$FAXF", 10},  {"[%$EMAILF", 12},
    {"[%$SPC]", 7},    {"[%$CPP", 12},     {"[%$SPS]", 7},     {"[%$SPF]", 7},   {"[%$SPE]", 7},
    {"[%$S", 7},       {"[%$U", 7},        {"[%$F", 11},       {"[%$STAMPAF", 17}, {"[%$FAXF", 14},
    {"[%$EMAILF", 16}, {"[%$OAS]", 7},     {"[%$OAN]", 7},
};
constexpr Tag tagImmagine[] = {{"[%$OAS]", 7}, {"[%$OAN]", 7}};

QString TogliTag(QString valore, const Tag* inizio, const Tag* fine, ObjLogs* log)
{
    for (const Tag* tag = inizio; tag != fine; ++tag)
        Comuni::TagPagina(QString::fromLatin1(tag->apertura), tag->lunghezza, valore, log);
    return valore;
}

// A value with a page-layout tag goes through the text form; any other is mapped byte by byte, as the text
// form would map it: the code page keeps every byte below 128 where it is.
bool HaTag(QByteArrayView valore)
{
    return CercaByte::Contiene(valore, "[%$");
}

using Tabella = std::array<char, 256>;

// One item as the list-text writer writes it: a double quote becomes character 240, CR and LF blanks; for the
// original lines also "^" character 15 and, for a Zebra printer, character 1 "^".
constexpr Tabella Pulizia(bool originale, bool zebra)
{
    Tabella t{};
    for (int b = 0; b < 256; ++b)
        t[size_t(b)] = char(b);
    t['"'] = char(0xF0);
    t['\r'] = ' ';
    t['\n'] = ' ';
    if (originale)
        t['^'] = char(15);
    if (zebra)
        t[1] = '^';
    return t;
}
constexpr Tabella pulito = Pulizia(false, false);
constexpr Tabella pulitoOriginale = Pulizia(true, false);
constexpr Tabella pulitoZebra = Pulizia(true, true);

// All ones when c is x: bytes compared this way vectorise.
unsigned char Uguale(unsigned char c, unsigned char x)
{
    return static_cast<unsigned char>(-(c == x));
}

// Whether the table changes a byte of testo: one pass with no early exit, which the compiler vectorises. The
// bytes a table may keep ('^', 1) are looked for as '"' where it keeps them.
bool DaCambiare(QByteArrayView testo, const Tabella& tabella)
{
    const unsigned char apice = tabella['^'] != '^' ? '^' : '"';
    const unsigned char uno = tabella[1] != char(1) ? 1 : '"';
    const auto* byte = reinterpret_cast<const unsigned char*>(testo.data());
    unsigned char trovato = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const unsigned char c = byte[i];
        trovato |= Uguale(c, '"') | Uguale(c, '\r') | Uguale(c, '\n') | Uguale(c, apice) | Uguale(c, uno);
    }
    return trovato != 0;
}

char* Copia(char* fuori, QByteArrayView testo, const Tabella& tabella)
{
    if (!DaCambiare(testo, tabella)) {
        std::memcpy(fuori, testo.data(), size_t(testo.size()));
        return fuori + testo.size();
    }
    for (const char c : testo)
        *fuori++ = tabella[static_cast<unsigned char>(c)];
    return fuori;
}

// A body as it is written: room made in large steps, each record's bytes put straight in place.
class Corpo {
public:
    explicit Corpo(qsizetype stima) : m_testo(stima, Qt::Uninitialized) {}

    // "etichetta","valore" CR LF, the label through the plain table and the value through its own.
    void Riga(QByteArrayView etichetta, QByteArrayView valore, const Tabella& tabella)
    {
        char* fuori = Spazio(etichetta.size() + valore.size() + 7);
        *fuori++ = '"';
        fuori = Copia(fuori, etichetta, pulito);
        std::memcpy(fuori, "\",\"", 3);
        fuori = Copia(fuori + 3, valore, tabella);
        std::memcpy(fuori, "\"\r\n", 3);
    }
    // The same of a record read in its common form: both items lie in one line, the label first, and hold no
    // double quote and no CR, so that only the other bytes the tables change are looked for.
    void RigaComune(QByteArrayView etichetta, QByteArrayView valore, const Tabella& tabella)
    {
        const QByteArrayView riga(etichetta.data(), valore.data() + valore.size());
        for (const char c : {'\n', '^', char(1)}) {
            if ((pulito[uchar(c)] != c || tabella[uchar(c)] != c) && riga.contains(c)) {
                Riga(etichetta, valore, tabella);
                return;
            }
        }
        char* fuori = Spazio(etichetta.size() + valore.size() + 7);
        *fuori++ = '"';
        fuori = std::copy(etichetta.begin(), etichetta.end(), fuori);
        std::memcpy(fuori, "\",\"", 3);
        fuori = std::copy(valore.begin(), valore.end(), fuori + 3);
        std::memcpy(fuori, "\"\r\n", 3);
    }
    QByteArray Testo() &&
    {
        m_testo.truncate(m_usati);
        return std::move(m_testo);
    }

private:
    char* Spazio(qsizetype quanti)
    {
        if (m_usati + quanti > m_testo.size())
            m_testo.resize(std::max(2 * m_testo.size(), m_usati + quanti));
        char* fuori = m_testo.data() + m_usati;
        m_usati += quanti;
        return fuori;
    }

    QByteArray m_testo;
    qsizetype m_usati = 0;
};

[[noreturn]] void OltreLaFine()
{
    GeneraErrore(62, NomeMotore(), QStringLiteral("Input oltre la fine del file"));
}

// The records of a private file one at a time, straight from its bytes, as the list-text reader takes them: a
// line ends at CR LF or a lone CR, its first two items are the label and the value; a line of one item, or the
// file ending first, fails as the reader does. The first record whose value is osservato is noted.
class Record {
public:
    Record(QByteArrayView file, qsizetype da, QByteArrayView osservato)
        : m_file(file), m_posizione(da), m_osservato(osservato)
    {
    }

    void Prossimo()
    {
        const qsizetype n = m_file.size();
        if (m_posizione >= n)
            OltreLaFine();
        const char* inizio = m_file.data() + m_posizione;
        const auto* cr = static_cast<const char*>(std::memchr(inizio, '\r', size_t(n - m_posizione)));
        const char* fine = cr ? cr : m_file.data() + n;
        m_posizione = fine - m_file.data() + 1;
        if (m_posizione < n && m_file[m_posizione] == '\n')
            ++m_posizione;
        Voci(inizio, fine);
        if (m_dopoOsservato < 0 && valore == m_osservato)
            m_dopoOsservato = m_posizione;
    }
    qsizetype Posizione() const { return m_posizione; }
    // Where the record after the first one valued osservato starts; -1 while none was.
    qsizetype DopoOsservato() const { return m_dopoOsservato; }

    QByteArrayView etichetta, valore;
    bool comune = false;   // read in the common form

private:
    // The common form "label","value..." read in place; any other through the reader's own rules.
    void Voci(const char* inizio, const char* fine)
    {
        if (fine - inizio >= 4 && *inizio == '"') {
            const auto* chiude = static_cast<const char*>(std::memchr(inizio + 1, '"', size_t(fine - inizio - 1)));
            if (chiude && fine - chiude >= 3 && chiude[1] == ',' && chiude[2] == '"') {
                const char* testo = chiude + 3;
                const auto* fineTesto = static_cast<const char*>(std::memchr(testo, '"', size_t(fine - testo)));
                etichetta = QByteArrayView(inizio + 1, chiude);
                valore = QByteArrayView(testo, fineTesto ? fineTesto : fine);
                comune = true;
                return;
            }
        }
        comune = false;
        ListaTesto::VociRigaByte voci(QByteArrayView(inizio, fine));
        bool quotato = false;
        if (!voci.Prossima(etichetta, quotato) || !voci.Prossima(valore, quotato))
            OltreLaFine();
    }

    QByteArrayView m_file;
    qsizetype m_posizione;
    QByteArrayView m_osservato;
    qsizetype m_dopoOsservato = -1;
};

void Apri(Record& record, QByteArrayView apertura)
{
    do
        record.Prossimo();
    while (record.valore != apertura);
}

// The section's records up to chiusura: a value with a page-layout tag through its text form and conTag, any
// other through the table.
template <typename ConTag>
QByteArray Sezione(Record& record, QByteArrayView chiusura, qsizetype stima, const Tabella& tabella,
                   const ConTag& conTag)
{
    Corpo corpo(stima);
    for (record.Prossimo(); record.valore != chiusura; record.Prossimo()) {
        const QByteArrayView valore = record.valore;
        if (HaTag(valore)) {
            const QString testo = conTag(Cp1252::decode(valore.data(), valore.size()));
            corpo.Riga(record.etichetta, Cp1252::encode(testo), pulito);
        } else if (record.comune) {
            corpo.RigaComune(record.etichetta, valore, tabella);
        } else {
            corpo.Riga(record.etichetta, valore, tabella);
        }
    }
    return std::move(corpo).Testo();
}

constexpr QByteArrayView aperturaOriginale = "[InizioFormatoOriginale]";
constexpr QByteArrayView aperturaImmagine = "[InizioFormatoImmagine]";

} // namespace

QString CorpiDocumento::ValoreOriginale(QString valore, bool stampanteZebra, ObjLogs* log)
{
    valore = TogliTag(std::move(valore), std::begin(tagOriginale), std::end(tagOriginale), log);
    valore.replace(QLatin1Char('^'), QChar(15));
    if (stampanteZebra)
        valore.replace(QChar(1), QLatin1Char('^'));
    return valore;
}

QString CorpiDocumento::ValoreImmagine(QString valore, ObjLogs* log)
{
    return TogliTag(std::move(valore), std::begin(tagImmagine), std::end(tagImmagine), log);
}

QByteArray CorpiDocumento::Originale(const QString& nomeStampante, ObjLogs* log)
{
    const bool zebra = nomeStampante.contains(QStringLiteral("ZEBRA"), Qt::CaseInsensitive);
    Record record(QByteArrayView(m_file), 0, aperturaImmagine);
    Apri(record, aperturaOriginale);
    QByteArray originale = Sezione(record, "[FineFormatoOriginale]", m_file.size() / 2,
                                   zebra ? pulitoZebra : pulitoOriginale,
                                   [&](QString testo) { return ValoreOriginale(std::move(testo), zebra, log); });
    m_immagineAperta = record.DopoOsservato() >= 0;
    m_ripresa = m_immagineAperta ? record.DopoOsservato() : record.Posizione();
    return originale;
}

QByteArray CorpiDocumento::Immagine(ObjLogs* log)
{
    Record record(QByteArrayView(m_file), m_ripresa, {});   // nothing to note here
    if (!m_immagineAperta)
        Apri(record, aperturaImmagine);
    return Sezione(record, "[FineFormatoImmagine]", m_file.size() / 2, pulito,
                   [&](QString testo) { return ValoreImmagine(std::move(testo), log); });
}

QByteArray CorpiDocumento::CorpoOriginale(const QByteArray& filePrivato, const QString& nomeStampante, ObjLogs* log)
{
    return CorpiDocumento(filePrivato).Originale(nomeStampante, log);
}

QByteArray CorpiDocumento::CorpoImmagine(const QByteArray& filePrivato, ObjLogs* log)
{
    return CorpiDocumento(filePrivato).Immagine(log);
}
