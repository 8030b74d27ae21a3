/*
 * Reads the modem during and after a call and keeps nothing of its own: the last values and the
 * count of looks belong to the caller. Osserva shows how long nothing has moved, Esito turns
 * flags, error and pages into one outcome, and the other functions build the texts.
 */
#include "engine/channels/SorveglianzaFax.h"

#include "components/faxmodem/ObjFaxModem.h"

#include <limits>

namespace SorveglianzaFax {

void Osserva(const ObjFaxModem& modem, qint16& intUltimoDeviceState, qint16& intUltimoPageCompleted,
             qint32& lngUltimoCurrentStatus, quint8& bytCicliTrascorsiFax)
{
    const auto stato = static_cast<qint16>(modem.DeviceState());
    const qint16 pagine = modem.PagesCompleted();
    const qint32 status = modem.CurrentStatus();
    if (stato == intUltimoDeviceState && pagine == intUltimoPageCompleted && status == lngUltimoCurrentStatus) {
        // The count stays at 255 instead of wrapping to 0, which would make a long stall look like
        // fresh movement.
        if (bytCicliTrascorsiFax < std::numeric_limits<quint8>::max())
            ++bytCicliTrascorsiFax;
        return;
    }
    bytCicliTrascorsiFax = 0;
    intUltimoDeviceState = stato;
    intUltimoPageCompleted = pagine;
    lngUltimoCurrentStatus = status;
}

Fine Esito(const ObjFaxModem& modem, bool blnFaxBloccato, bool blnAnnullaFaxModem, qint32 pagineBatch,
           bool conOraFine)
{
    const qint32 errore = modem.ErrorCode();
    const qint16 pagine = modem.PagesCompleted();
    // The stall flag wins over any error code the modem reports.
    if (blnFaxBloccato)
        return Fine::Bloccato;
    // A cancel request alone is not enough: with error 0 the call is still judged by its pages, so
    // one that finished anyway is Completato.
    if (errore > 0 && (errore == 14 || blnAnnullaFaxModem))
        return Fine::Annullato;
    // Once a page is through, codes 21 and 18 fall to Errore below.
    if (errore == 21 && pagine == 0)
        return Fine::ModemPerso;
    if (errore == 18 && modem.ErrorDesc() == QLatin1String("No Response to Command") && pagine == 0)
        return Fine::NessunaRisposta;
    if (errore > 0)
        return Fine::Errore;
    // With 5 pages of 5 and an end time of 0, the call is Incompleto under conOraFine and
    // Completato without it.
    if (pagine == pagineBatch && (!conOraFine || modem.EndTime() > 0))
        return Fine::Completato;
    return Fine::Incompleto;
}

QStringList RigheBlocco(const ObjFaxModem& modem, const QString& ciclo, bool resettato)
{
    const QString inizio = QStringLiteral("TimerServer_TimerEvent> Fax bloccato.") + ciclo
                           + (resettato ? QStringLiteral(" Il fax viene resettato. ")
                                        : QStringLiteral(" Il fax viene annullato. "));
    return {inizio + QStringLiteral("StatoDevice: ") + QString::number(modem.DeviceState()),
            inizio + QStringLiteral("Pagine inviate: ") + QString::number(modem.PagesCompleted()),
            inizio + QStringLiteral("Stato: ") + QString::number(modem.CurrentStatus()) + QStringLiteral(" = ")
                + modem.CurrentStatusDesc()};
}

QString RigaStato(const ObjFaxModem& modem)
{
    return QStringLiteral("TimerServer_TimerEvent> Stato: ") + QString::number(modem.CurrentStatus())
           + QStringLiteral(" = ") + modem.CurrentStatusDesc();
}

QString RigaAnnullamento()
{
    return QStringLiteral("TimerServer_TimerEvent> L'untente ha richiesto all'annullamento dell'invio");
}

QString TestoProtocollo()
{
    return QStringLiteral("Errore in fase di trasmissione. Protocollo non valido per il fax ricevente");
}

} // namespace SorveglianzaFax
