#pragma once

#include "components/printerstatus/RecordStampante.h"

class ObjStatusStampante;

// One printer of the printer list, with the 23 properties of a printer record: the data of its reading at
// creation, then of the latest status event for it.
class ObjStampante : public RecordStampante {
private:
    friend class ColListaStampanti;
    friend class ObjInfoStampanti;
    friend class ProvaInfoStampanti;

    explicit ObjStampante(CampiStampante campi) : RecordStampante(std::move(campi)) {}

    // Every field of the record but PrinterName.
    void CopiaStatoStampante(const ObjStatusStampante& record);
};
