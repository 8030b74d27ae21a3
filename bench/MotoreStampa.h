#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "components/printerinfo/testsupport/ProvaInfoStampanti.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

#include <QString>

// The engine of a print benchmark started on a working folder in cartella, its print service on and what it
// printed kept past the maintenance of a tick, the queue coda taken as checked (the queue as the engine last
// read it must not hold the documents back); false when the engine did not start.
inline bool AvviaPerStampa(ObjVelmora& engine, const CartellaTemporanea& cartella, const QString& coda)
{
    engine.InizializzaServer(EvlStampa::PreparaCartella(cartella), QString(), false);
    if (!engine.ServerInizializzato())
        return false;
    engine.ProprietaStampa()->setServizioStampaAbilitato(true);
    engine.ProprietaStampa()->setTempoEliminazioneStampeEffettuate(60);
    CampiStampante campi;
    campi.PrinterName = coda;
    ProvaInfoStampanti::StampanteControllata(*ProvaObjVelmora::PrinterInfo(engine), campi);
    return true;
}
