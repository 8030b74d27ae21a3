/*
 * Reads the update settings as trimmed text and keeps the struct's default for a number that is
 * missing, malformed or not positive. The connection timeout and the step interval are not read
 * here.
 */
#include "components/webupdate/ImpostazioniNovendo.h"

#include "platform/settings/AreaImpostazioni.h"

ImpostazioniNovendo ImpostazioniNovendo::Carica()
{
    const AreaImpostazioni impostazioni(QString(), QStringLiteral("Novendo"));
    const auto testo = [&](const char* chiave) {
        return impostazioni.Leggi(QString::fromLatin1(chiave)).value_or(QString()).trimmed();
    };
    ImpostazioniNovendo valori;
    valori.IndirizzoBase = testo("IndirizzoAggiornamenti");
    valori.FileCa = testo("FileCaAggiornamenti");
    bool numero = false;
    const qint64 mb = testo("DimensioneMassimaMB").toLongLong(&numero);
    // The upper bound keeps the shift to bytes within qint64: 2^30 MB becomes 2^50 bytes. A
    // setting of 5 gives 5242880.
    if (numero && mb > 0 && mb <= (qint64(1) << 30))
        valori.DimensioneMassima = mb << 20;
    const int secondi = testo("SecondiSenzaDati").toInt(&numero);
    if (numero && secondi > 0)
        valori.SecondiSenzaDati = secondi;
    return valori;
}
