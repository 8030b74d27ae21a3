#include "bench/DocumentoDaStampare.h"
#include "bench/lavori/Lavori.h"

#include <QFileInfo>

int Lavori::Pdf(const QStringList& argomenti)
{
    DocumentoDaStampare da(argomenti.value(0).toInt(), argomenti.value(1));
    return da.Stampa(true) && QFileInfo(da.FilePdf()).size() > 0 ? 0 : 1;
}
