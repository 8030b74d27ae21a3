/*
 * Builds the server rules by starting from the defaults of RegoleServerFtp and replacing each one
 * for which the settings hold a usable number. The settings are read at each call, so a new start
 * of the server can pick up changes.
 */
#include "components/ftpserver/RegolePortalba.h"

#include <QSettings>
#include <QString>

namespace {

// The key's whole number times unita when it lies from minimo to massimo, else predefinito.
template <class T> T Leggi(const QSettings& impostazioni, const char* chiave, T predefinito, qint64 unita, qint64 minimo,
                           qint64 massimo)
{
    bool ok = false;
    // A missing key gives an empty text, which fails to convert just as "12.5" or "10s" does, so
    // ok is false and the default stays.
    const qint64 valore = impostazioni.value(QLatin1String(chiave)).toString().trimmed().toLongLong(&ok);
    // The range is in the operator's unit and is checked before multiplying: the largest size,
    // 2^40 megabytes times 2^20, is 2^60 bytes and fits qint64. The default is already in the
    // target unit and is not multiplied.
    return ok && valore >= minimo && valore <= massimo ? static_cast<T>(valore * unita) : predefinito;
}

} // namespace

RegoleServerFtp LeggiRegolePortalba()
{
    const QSettings impostazioni(QStringLiteral("Rizazo Orbalis"), QStringLiteral("Portalba"));
    RegoleServerFtp r;
    constexpr qint64 Secondo = 1000;
    constexpr qint64 Minuto = 60 * Secondo;
    constexpr qint64 Mega = 1024 * 1024;
    r.ritardoLoginMs = Leggi(impostazioni, "RitardoAccessoFallito", r.ritardoLoginMs, Secondo, 0, 3600);
    r.ritardoLoginMassimoMs = Leggi(impostazioni, "RitardoAccessoFallitoMassimo", r.ritardoLoginMassimoMs, Secondo, 0, 3600);
    r.tentativiBlocco = Leggi(impostazioni, "AccessiFallitiPerBlocco", r.tentativiBlocco, 1, 1, 1000000);
    r.finestraMs = Leggi(impostazioni, "MinutiAccessiFalliti", r.finestraMs, Minuto, 1, 1000000);
    r.bloccoMs = Leggi(impostazioni, "MinutiBlocco", r.bloccoMs, Minuto, 0, 1000000);
    // With a minimum of 1, a value of 30 gives 30000 while 0 keeps the default.
    r.tempoLoginMs = Leggi(impostazioni, "SecondiPerAccesso", r.tempoLoginMs, Secondo, 1, 3600);
    r.sessioniPerIndirizzo = Leggi(impostazioni, "SessioniPerIndirizzo", r.sessioniPerIndirizzo, 1, 1, 1000);
    r.riservaByte = Leggi(impostazioni, "RiservaSpazioMB", r.riservaByte, Mega, 0, qint64(1) << 40);
    r.riservaPercento = Leggi(impostazioni, "RiservaSpazioPercento", r.riservaPercento, 1, 0, 100);
    r.dimensioneMassima = Leggi(impostazioni, "DimensioneMassimaFileMB", r.dimensioneMassima, Mega, 1, qint64(1) << 40);
    return r;
}
