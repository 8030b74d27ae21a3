/*
 * Supplies the version text and the one Installazione object, created on first use and then
 * shared.
 */
#include "components/setup/ObjVlSetup.h"

#include "common/Versione.h"
#include "components/setup/Installazione.h"

QString ObjVlSetup::Versione() const
{
    return Versione::Testo();
}

Installazione& ObjVlSetup::frmSetupDati()
{
    static Installazione dati;
    return dati;
}
