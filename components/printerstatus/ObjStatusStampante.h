#pragma once

#include "components/printerstatus/RecordStampante.h"

// One reading of one printer, handed to the poller's client in StampanteControllata and released when the
// event returns; clients only read it.
class ObjStatusStampante : public RecordStampante {
private:
    friend class ObjStatusPrinter;
    friend class ProvaStatusStampante;

    explicit ObjStatusStampante(CampiStampante lettura) : RecordStampante(std::move(lettura)) {}
};
