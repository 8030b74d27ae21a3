/*
 * Turns a printer status into the line shown for it: the number, then an Italian text chosen by
 * the whole value.
 */
#include "components/printerstatus/StatoStampante.h"

namespace {

QString Testo(qint32 status)
{
    // Compares the whole value and tests no single bit: 1025, which is 1024 + 1, matches neither
    // PS_PRINTING nor PS_PAUSED and falls to the default.
    switch (status) {
    case PS_PRONTO: return QStringLiteral("Pronto");
    case PS_PAUSED: return QStringLiteral("In pausa");
    case PS_MANUAL_FEED: return QStringLiteral("Inseritore manuale");
    case PS_PAPER_PROBLEM: return QStringLiteral("Carta inceppata");
    case PS_OFFLINE: return QStringLiteral("Non in linea");
    case PS_BUSY: return QStringLiteral("Occupata");
    case PS_PRINTING: return QStringLiteral("In stampa");
    case PS_NOT_AVAILABLE: return QStringLiteral("Non diponibile");
    case PS_WAITING: return QStringLiteral("In attesa");
    case PS_PROCESSING: return QStringLiteral("In elaborazione");
    case PS_INITIALIZING: return QStringLiteral("Inizializzazione");
    case PS_WARMING_UP: return QStringLiteral("In riscaldamento");
    case PS_TONER_LOW: return QStringLiteral("A fine toner");
    case PS_NO_TONER: return QStringLiteral("Manca il toner");
    case PS_USER_INTERVENTION: return QStringLiteral("Richiesto intervento utente");
    case PS_DOOR_OPEN: return QStringLiteral("Coperchio aperto");
    case PS_POWERSAVE: return QStringLiteral("In standby");
    default: return QStringLiteral("Errore generico");
    }
}

} // namespace

QString DescrizioneStatoStampante(qint32 status)
{
    // The number in front keeps apart the values that share the generic text: 2 gives "2 Errore
    // generico", 8 gives "8 Errore generico".
    return QString::number(status) + QLatin1Char(' ') + Testo(status);
}
