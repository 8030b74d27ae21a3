#include "engine/document/CorpiDocumento.h"

#include "common/ListaTesto.h"
#include "engine/document/Comuni.h"
#include "engine/document/LettoreCoppie.h"

#include <functional>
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

QByteArray Sezione(const QByteArray& filePrivato, const QString& apertura, const QString& chiusura,
                   const std::function<QString(const QString&)>& trasforma)
{
    LettoreCoppie lettore(filePrivato);
    while (lettore.Coppia().at(1).testo() != apertura) {
    }
    QByteArray corpo;
    for (auto coppia = lettore.Coppia(); coppia.at(1).testo() != chiusura; coppia = lettore.Coppia()) {
        ListaTesto::Scrittore riga;
        riga.testo(coppia.at(0).testo()).testo(trasforma(coppia.at(1).testo()));
        corpo += riga.riga();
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
    return Sezione(filePrivato, QStringLiteral("[InizioFormatoOriginale]"), QStringLiteral("[FineFormatoOriginale]"),
                   [&](const QString& valore) { return ValoreOriginale(valore, zebra, log); });
}

QByteArray CorpiDocumento::CorpoImmagine(const QByteArray& filePrivato, ObjLogs* log)
{
    return Sezione(filePrivato, QStringLiteral("[InizioFormatoImmagine]"), QStringLiteral("[FineFormatoImmagine]"),
                   [&](const QString& valore) { return ValoreImmagine(valore, log); });
}
