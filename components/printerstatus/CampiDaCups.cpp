/*
 * Turns the state of a CUPS queue into the fields of a printer record. The status is a set of bits
 * gathered from the queue's state, from whether it accepts jobs and from its reasons.
 */
#include "components/printerstatus/CampiDaCups.h"

#include "components/printerstatus/StatoStampante.h"

#include <string>

namespace {

// printer-state-reasons as status bits; a reason keeps its bit with its "-error" or "-warning" suffix.
struct Motivo {
    const char* parola;
    qint32 bit;
};
const Motivo motivi[] = {
    {"media-empty", PS_PAPER_OUT},     {"media-jam", PS_PAPER_JAM},     {"toner-low", PS_TONER_LOW},
    {"toner-empty", PS_NO_TONER},      {"door-open", PS_DOOR_OPEN},     {"offline", PS_OFFLINE},
    {"output-area-full", PS_OUTPUT_BIN_FULL},
};

// Taken by value because the suffix is cut off: "toner-low-warning" becomes "toner-low" and gives
// PS_TONER_LOW. The rest must match a table entry whole; unknown reasons give 0 and leave the
// status unchanged.
qint32 BitDelMotivo(QString motivo)
{
    // a report is information, not a state of the printer
    if (motivo.endsWith(QLatin1String("-report")))
        return 0;
    for (const char* suffisso : {"-error", "-warning"}) {
        if (motivo.endsWith(QLatin1String(suffisso))) {
            motivo.chop(qsizetype(std::char_traits<char>::length(suffisso)));
            break;
        }
    }
    for (const Motivo& m : motivi) {
        if (motivo == QLatin1String(m.parola))
            return m.bit;
    }
    return 0;
}

qint32 Status(const PrinterState& stato)
{
    // Only a stopped queue counts as paused; one that is printing is as ready as an idle one.
    qint32 status = stato.Stato == PrinterState::Ferma ? PS_PAUSED : PS_PRONTO;
    if (!stato.AccettaLavori)
        status |= PS_OFFLINE;
    // The bits are combined with OR, so a reason that repeats a bit already set changes nothing.
    for (const QString& motivo : stato.Motivi)
        status |= BitDelMotivo(motivo);
    return status;
}

} // namespace

CampiStampante CampiDaCups(const PrinterState& stato)
{
    CampiStampante campi;
    campi.PrinterName = stato.Nome;
    // The queue's own name serves as share name; an empty one means not shared.
    campi.ShareName = stato.Condivisa ? stato.Nome : QString();
    campi.Comment = stato.Info;
    campi.Location = stato.Posizione;
    campi.DriverName = stato.Modello;
    campi.PortName = stato.Uri;
    campi.Jobs = stato.LavoriInCoda;
    campi.status = Status(stato);
    campi.Attributes = stato.Stato == PrinterState::Ferma ? AttributoNonInLinea : 0;
    return campi;
}
