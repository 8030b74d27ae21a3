/*
 * Starts from a default-constructed value and passes its fields as fallbacks, so a missing key
 * keeps its default.
 */
#include "platform/dialup/ImpostazioniPpp.h"

#include <QSettings>

ImpostazioniPpp ImpostazioniPpp::Carica()
{
    const QSettings impostazioni(QStringLiteral("Rizazo Orbalis"), QStringLiteral("Dialvo"));
    ImpostazioniPpp valori;
    valori.ComandoPppd = impostazioni.value(QStringLiteral("ComandoPppd"), valori.ComandoPppd).toString();
    valori.CartellaVoci = impostazioni.value(QStringLiteral("CartellaVoci"), valori.CartellaVoci).toString();
    valori.CartellaRun = impostazioni.value(QStringLiteral("CartellaRun"), valori.CartellaRun).toString();
    bool numero = false;
    const int attesa = impostazioni.value(QStringLiteral("AttesaTerminazioneMs")).toInt(&numero);
    // A missing key or text such as "abc" leaves numero false; zero and negative waits are refused
    // too, so 5000 stays.
    if (numero && attesa > 0)
        valori.AttesaTerminazioneMs = attesa;
    return valori;
}
