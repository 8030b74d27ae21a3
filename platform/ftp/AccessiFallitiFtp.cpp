/*
 * Keeps, for each address key, the recent failures, the end of a lock and the time of the last
 * delayed reply. Fallito drops failures outside the window, adds the new one, then either locks
 * the address or works out a growing delay. Riuscito erases the entry, and Sfoltisci thins the
 * table when it grows large.
 */
#include "platform/ftp/AccessiFallitiFtp.h"

#include <QHostAddress>
#include <algorithm>
#include <climits>

namespace {

// past this many addresses those with nothing recent are forgotten
constexpr qsizetype IndirizziTenuti = 4096;

} // namespace

AccessiFallitiFtp::AccessiFallitiFtp()
{
    m_tempo.start();
}

QString AccessiFallitiFtp::Chiave(const QHostAddress& indirizzo)
{
    bool ipv4 = false;
    const quint32 numero = indirizzo.toIPv4Address(&ipv4);
    if (ipv4)
        return QHostAddress(numero).toString();
    QHostAddress senzaZona = indirizzo;
    // Without the zone, one IPv6 address seen through different interfaces has one key.
    senzaZona.setScopeId(QString());
    return senzaZona.toString();
}

qint64 AccessiFallitiFtp::BloccatoFino(const QString& chiave, qint64 adesso)
{
    const auto stato = m_stati.find(chiave);
    if (stato == m_stati.end() || stato->bloccatoFino <= adesso)
        return 0;
    return stato->bloccatoFino;
}

AccessiFallitiFtp::Esito AccessiFallitiFtp::Fallito(const QString& chiave, qint64 adesso, const RegoleServerFtp& regole)
{
    // Done before the reference below is taken, since removing entries could invalidate it.
    if (m_stati.size() > IndirizziTenuti)
        Sfoltisci(adesso, regole);
    Stato& stato = m_stati[chiave];
    while (!stato.fallimenti.empty() && stato.fallimenti.front() <= adesso - regole.finestraMs)
        stato.fallimenti.pop_front();
    stato.fallimenti.push_back(adesso);
    const auto fallimenti = static_cast<qint64>(stato.fallimenti.size());
    if (fallimenti >= regole.tentativiBlocco) {
        // The failures that caused the lock are spent: when it ends, counting starts from one
        // again.
        stato.fallimenti.clear();
        stato.bloccatoFino = adesso + regole.bloccoMs;
        return {0, true};
    }
    // The delay doubles with each failure: a base of 500 gives 500, 1000, 2000 and so on up to the
    // maximum. Capping the shift at 30 keeps the product within 64 bits.
    const qint64 ritardo =
        std::min<qint64>(qint64(regole.ritardoLoginMs) << std::min<qint64>(fallimenti - 1, 30), regole.ritardoLoginMassimoMs);
    const qint64 ora = m_tempo.elapsed();
    // Two failures at 1000 with delays of 500 and 1000 reply at 1500 and 2500, so the second waits
    // 1500.
    stato.ultimaRisposta = std::max(ora, stato.ultimaRisposta) + ritardo;
    return {static_cast<int>(std::min<qint64>(stato.ultimaRisposta - ora, INT_MAX)), false};
}

void AccessiFallitiFtp::Riuscito(const QString& chiave)
{
    m_stati.remove(chiave);
}

void AccessiFallitiFtp::Sfoltisci(qint64 adesso, const RegoleServerFtp& regole)
{
    const qint64 ora = m_tempo.elapsed();
    m_stati.removeIf([&](const QHash<QString, Stato>::iterator& voce) {
        const Stato& s = voce.value();
        return s.bloccatoFino <= adesso && s.ultimaRisposta <= ora &&
               (s.fallimenti.empty() || s.fallimenti.back() <= adesso - regole.finestraMs);
    });
}
