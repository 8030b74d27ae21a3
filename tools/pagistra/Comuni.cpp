/*
 * Derives the editor's paths from the one data folder and holds the customer codes that the
 * start-up question fills.
 */
#include "tools/pagistra/Comuni.h"

#include "common/Percorsi.h"

namespace Pagistra::Comuni {

QString strSigleClienti;

QString CartellaFormati()
{
    return Percorsi::CartellaDati();
}

QString CartellaLavoro()
{
    return CartellaFormati() + QStringLiteral("/Pagistra");
}

QString DatabaseFormati()
{
    return CartellaFormati() + QStringLiteral("/Formati.mdb");
}

} // namespace Pagistra::Comuni
