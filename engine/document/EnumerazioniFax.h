#pragma once

#include <QtGlobal>

// Enumerations of the fax service settings.

// When the receipts of faxes are printed.
enum enmStampaCedolinoFax : qint32 {
    vlscfMai = 0,
    vlscfSempre = 1,
    vlscfSoloInidicati = 2,
};

// The receipt model.
enum enmTipoCedolinoFax : qint32 {
    vltcfSoloTesto = 0,
    vltcfImmagine = 1,
    vltcfDatiAggiuntiviConImmagine = 2,
};

// Which faxes get a paper copy.
enum enmCopiaCartaceaFax : qint32 {
    vlcfNonStampare = 0,
    vlcfSeInviato = 1,
    vlcfSeRespinto = 2,
    vlcfSempre = 3,
};

// Hours of the periodic receipt, one bit each: hour h of 1 to 23 is 2 to the power (h - 1), hour 0 the highest bit.
enum enmIntervalloCedolinoPeriodico : qint32 {
    vlicp01 = 1,
    vlicp12 = 2048,
    vlicp23 = 4194304,
    vlicp00 = 8388608,
};

// The bit of an hour of the day (0 to 23) in an hour set.
constexpr qint32 BitOraCedolinoPeriodico(int ora)
{
    return ora == 0 ? qint32(vlicp00) : qint32(1) << (ora - 1);
}
