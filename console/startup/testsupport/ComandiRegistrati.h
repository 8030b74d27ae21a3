#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "platform/settings/AreaImpostazioni.h"

#include <QFile>

// The power commands of the settings area in use, each a script in the folder that records its arguments in
// the file "eseguiti" there: no test reaches the machine.
inline void RegistraComandi(const CartellaTemporanea& cartella)
{
    const QString script = cartella.scrivi(QStringLiteral("registra dove"),
                                           "#!/bin/sh\necho \"$@\" >>\"$(dirname \"$0\")/eseguiti\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString comando = QLatin1Char('"') + script + QLatin1Char('"');
    AreaImpostazioni().Scrivi({{QStringLiteral("Comando spegnimento"), comando + QStringLiteral(" spegni")},
                               {QStringLiteral("Comando riavvio"), comando + QStringLiteral(" riavvia")},
                               {QStringLiteral("Comando disconnessione"), comando + QStringLiteral(" esci")}});
}
