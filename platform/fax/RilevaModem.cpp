/*
 * Probes the candidate ports one after another and lists those whose modem accepts both ATZ and
 * ATE0V1. The ATI and class queries only add details, so a modem that refuses them is still
 * listed, with those fields at their defaults.
 */
#include "platform/fax/RilevaModem.h"

#include "platform/fax/CanaleAt.h"
#include "platform/fax/CandidatiSeriali.h"
#include "platform/fax/PortaSeriale.h"

namespace RilevaModem {

// Compares whole entries, so "2.0" does not also count as "2": "(0,1,2.0)" sets classe1 and
// classe20. Flags are only ever set, so modem should come in with them false.
void LeggiClassi(const QString& risposta, ModemTrovato& modem)
{
    QString elenco = risposta;
    elenco.remove(QStringLiteral("+FCLASS:"));
    elenco.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    for (const QString& voce : elenco.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString classe = voce.trimmed();
        if (classe == QLatin1String("1") || classe == QLatin1String("1.0"))
            modem.classe1 = true;
        else if (classe == QLatin1String("2"))
            modem.classe2 = true;
        else if (classe == QLatin1String("2.0"))
            modem.classe20 = true;
    }
}

std::vector<ModemTrovato> Cerca(std::chrono::milliseconds limite)
{
    std::vector<ModemTrovato> trovati;
    const QStringList candidati = CandidatiSeriali::Elenco();
    for (int i = 0; i < candidati.size(); ++i) {
        // Lives for one turn of the loop, so every continue also closes the port and drops its
        // lock.
        PortaSeriale porta;
        if (!porta.Apri(candidati.at(i)))
            continue;
        CanaleAt at(porta);
        if (!at.Comando("ATZ", limite).Ok() || !at.Comando("ATE0V1", limite).Ok())
            continue;
        ModemTrovato modem;
        // Silent ports keep their place: if only the third candidate answers, porta is 3.
        modem.porta = i + 1;
        modem.dispositivo = candidati.at(i);
        const CanaleAt::Risposta ati = at.Comando("ATI", limite);
        if (ati.Ok())
            modem.descrizione = ati.righe.join(QLatin1Char(' '));
        const CanaleAt::Risposta classi = at.Comando("AT+FCLASS=?", limite);
        if (classi.Ok())
            LeggiClassi(classi.righe.join(QLatin1Char(',')), modem);
        trovati.push_back(modem);
    }
    return trovati;
}

} // namespace RilevaModem
