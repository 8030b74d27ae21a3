#include "bench/lavori/Lavori.h"
#include "platform/fax/FileFax.h"
#include "platform/fax/StreamFax.h"

int Lavori::PreparazioneFax(const QStringList& argomenti)
{
    QString errore;
    if (!FileFax::Importa(argomenti.value(0), argomenti.mid(1), errore))
        return 1;
    StreamFax stream(argomenti.value(0), true);
    for (int p = 0; p < argomenti.size() - 1; ++p)
        if (stream.Pagina(p).isEmpty())
            return 1;
    return 0;
}
