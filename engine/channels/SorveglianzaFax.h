#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class ObjFaxModem;

// What the cycle's fax line watch and the blocking fax send share: the count of looks that found the modem
// unchanged, the end of a call read as one outcome, and the texts of both watches.
namespace SorveglianzaFax {

// Compares the modem's device state, pages completed and status with the stored ones: unchanged adds one look
// to the count, a change stores them and starts the count again.
void Osserva(const ObjFaxModem& modem, qint16& intUltimoDeviceState, qint16& intUltimoPageCompleted,
             qint32& lngUltimoCurrentStatus, quint8& bytCicliTrascorsiFax);

// The outcome of a call the modem has left, by the first rule that fits.
enum class Fine {
    Bloccato,          // the watch cancelled a call that had stopped moving
    Annullato,         // error 14, or any error after the operator asked to cancel
    ModemPerso,        // error 21 before any page
    NessunaRisposta,   // error 18 "No Response to Command" before any page
    Errore,            // any other error
    Completato,        // no error, every page of the batch sent
    Incompleto,        // no error, pages missing
};
// With conOraFine a call is complete only when the modem also gives its end time.
Fine Esito(const ObjFaxModem& modem, bool blnFaxBloccato, bool blnAnnullaFaxModem, qint32 pagineBatch,
           bool conOraFine);

// The three lines of a stalled call; ciclo is " Ciclo <n>." or empty; resettato for a call given up.
QStringList RigheBlocco(const ObjFaxModem& modem, const QString& ciclo, bool resettato);
QString RigaStato(const ObjFaxModem& modem);
QString RigaAnnullamento();
QString TestoProtocollo();

} // namespace SorveglianzaFax
