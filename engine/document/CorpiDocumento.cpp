#include "engine/document/CorpiDocumento.h"

#include "common/Cp1252.h"
#include "common/ListaTesto.h"
#include "common/VelmoraError.h"
#include "engine/document/Comuni.h"
#include "engine/document/NomeMotore.h"

#include <array>
#include <iterator>
#include <vector>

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
bool ConTag(QByteArrayView valore)
{
    return valore.indexOf(QByteArrayView("[%$")) >= 0;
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

// The bytes each table changes.
bool DaCambiare(QByteArrayView testo, const Tabella& tabella)
{
    for (const char c : {'"', '\r', '\n', '^', char(1)})
        if (tabella[static_cast<unsigned char>(c)] != c && testo.contains(c))
            return true;
    return false;
}

void Accoda(QByteArray& corpo, QByteArrayView testo, const Tabella& tabella)
{
    if (!DaCambiare(testo, tabella)) {
        corpo.append(testo);
        return;
    }
    const qsizetype inizio = corpo.size();
    corpo.resize(inizio + testo.size());
    char* fuori = corpo.data() + inizio;
    for (const char c : testo)
        *fuori++ = tabella[static_cast<unsigned char>(c)];
}

void Accoda(QByteArray& corpo, const QString& testo)
{
    Accoda(corpo, QByteArrayView(Cp1252::encode(testo)), pulito);
}

// The section's lines as "label","value" records, the value through accoda; read straight from the bytes, with
// the failures of the list-text reader (a record of fewer than two items, the file ending first).
template <typename Valore>
QByteArray Sezione(const QByteArray& filePrivato, QByteArrayView apertura, QByteArrayView chiusura,
                   const Valore& accoda)
{
    const std::vector<QByteArrayView> righe = ListaTesto::RigheDi(QByteArrayView(filePrivato));
    size_t prossima = 0;
    QByteArrayView etichetta, valore;
    const auto coppia = [&] {
        if (prossima >= righe.size())
            GeneraErrore(62, NomeMotore(), QStringLiteral("Input oltre la fine del file"));
        ListaTesto::VociRigaByte voci(righe[prossima++]);
        bool quotato = false;
        if (!voci.Prossima(etichetta, quotato) || !voci.Prossima(valore, quotato))
            GeneraErrore(62, NomeMotore(), QStringLiteral("Input oltre la fine del file"));
        return valore;
    };
    while (coppia() != apertura) {
    }
    QByteArray corpo;
    corpo.reserve(filePrivato.size() / 2);
    while (coppia() != chiusura) {
        corpo += '"';
        Accoda(corpo, etichetta, pulito);
        corpo += "\",\"";
        accoda(corpo, valore);
        corpo += "\"\r\n";
    }
    return corpo;
}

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

QByteArray CorpiDocumento::CorpoOriginale(const QByteArray& filePrivato, const QString& nomeStampante, ObjLogs* log)
{
    const bool zebra = nomeStampante.contains(QStringLiteral("ZEBRA"), Qt::CaseInsensitive);
    return Sezione(filePrivato, "[InizioFormatoOriginale]", "[FineFormatoOriginale]",
                   [&](QByteArray& corpo, QByteArrayView valore) {
                       if (ConTag(valore))
                           Accoda(corpo, ValoreOriginale(Cp1252::decode(valore.data(), valore.size()), zebra, log));
                       else
                           Accoda(corpo, valore, zebra ? pulitoZebra : pulitoOriginale);
                   });
}

QByteArray CorpiDocumento::CorpoImmagine(const QByteArray& filePrivato, ObjLogs* log)
{
    return Sezione(filePrivato, "[InizioFormatoImmagine]", "[FineFormatoImmagine]",
                   [&](QByteArray& corpo, QByteArrayView valore) {
                       if (ConTag(valore))
                           Accoda(corpo, ValoreImmagine(Cp1252::decode(valore.data(), valore.size()), log));
                       else
                           Accoda(corpo, valore, pulito);
                   });
}
