/*
 * Keeps two independent pieces of state: a flag that only guards against a second initialisation,
 * and a status that CheckUpdate sets without consulting that flag.
 */
#include "console/enginelink/objNovendo.h"

#include "common/VelmoraError.h"

#include <QFileInfo>

objNovendo::objNovendo(QObject* parent) : QObject(parent)
{
}

void objNovendo::Inizializza(const QString& CartellaDiLavoro, const QString&, const QString&)
{
    if (m_inizializzato)
        GeneraErrore(440, QStringLiteral("objNovendo"), QStringLiteral("Server già inizializzato"));
    if (!QFileInfo(CartellaDiLavoro).isDir())
        GeneraErrore(76, QStringLiteral("objNovendo"), QStringLiteral("Impossibile trovare il percorso"));
    m_inizializzato = true;
}

void objNovendo::CheckUpdate()
{
    m_status = vlwusControlloErrore;
}

void objNovendo::Termina()
{
    // Only the flag is cleared, so Inizializza can be called again while Status still gives its
    // last value.
    m_inizializzato = false;
}
