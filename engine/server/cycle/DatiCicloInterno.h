#pragma once

#include "common/VbDate.h"

#include <QtGlobal>

// The values the engine keeps between ticks of its cycle, for the engine object's whole life; only the cycle
// and its turns read or write them.
struct DatiCicloInterno {
    quint8 bytNumeroGiri = 0;
    quint8 bytCicliTrascorsiFax = 0;
    qint16 intUltimoDeviceState = 0;
    qint16 intUltimoPageCompleted = 0;
    qint32 lngUltimoCurrentStatus = 0;
    bool blnAnnullaFaxModem = false;
    bool blnFaxBloccato = false;
    bool blnAnnullaInvioEmail = false;
    bool blnTentativoInvioFaxValido = false;
    VbDate dtmUltimoCedolinoPeriodico;
    VbDate dtmUltimoInvioEmail;
    VbDate dtmUltimoControlloCode;
    VbDate dtmUltimoPdfCreato;

    // Of one tick: how many print documents turn 1 may still hand on (-1 until turn 1 first ran in the tick).
    qint32 intStampeTurnoUno = -1;
};
