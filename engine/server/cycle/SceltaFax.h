#pragma once

#include <memory>

class ObjDocumento;
class ObjVelmora;

// The choice of the next fax to send, for the fax turn.
class SceltaFax {
public:
    virtual ~SceltaFax() = default;
    static std::unique_ptr<SceltaFax> Crea(ObjVelmora& engine);

    // The queued fax to send now; nullptr when none is due.
    virtual std::shared_ptr<ObjDocumento> DeterminaDocumentoDaFaxare() = 0;
};
