/*
 * Stores folder and name in the shared values before building the window, whose constructor reads
 * the name; exec then blocks.
 */
#include "components/setup/ObjVlSetup.h"

#include "components/setup/Installazione.h"
#include "components/setup/windows/frmSetup.h"

void ObjVlSetup::ShowSetup(QString PercorsoApplicazione, QString NomeApplicazione)
{
    Installazione& dati = frmSetupDati();
    dati.setPercorsoApplicazione(PercorsoApplicazione);
    dati.setNomeApplicazione(NomeApplicazione);
    frmSetup finestra(dati);
    finestra.exec();
}
