#include "components/printerinfo/ObjInfoStampanti.h"

#include "components/printerinfo/InfoStampantiNonDisponibili.h"

std::unique_ptr<ObjInfoStampanti> ObjInfoStampanti::Crea()
{
    return std::make_unique<InfoStampantiNonDisponibili>();
}
