/*
 * Builds a fax file from page files, then reads each page back from it; an empty stream fails the
 * job.
 */
#include "bench/lavori/PreparazioneFax.h"
#include "platform/fax/FileFaxBase.h"
#include "platform/fax/StreamFax.h"

int Lavori::PreparazioneFax(std::span<const char* const> argomenti)
{
    if (argomenti.empty())
        return 2;
    if (FileFaxBase::Importa(argomenti[0], argomenti.subspan(1)).esito != FileFaxBase::Esito::Fatto)
        return 1;
    StreamFax stream(std::string(argomenti[0]), true);
    // The first argument is the fax file, so three arguments mean pages 0 and 1.
    for (size_t p = 0; p + 1 < argomenti.size(); ++p)
        if (stream.PaginaInPosto(int(p)).empty())
            return 1;
    return 0;
}
