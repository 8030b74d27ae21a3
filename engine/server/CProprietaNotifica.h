#pragma once

#include "engine/document/CContainer.h"

#include <memory>

class ObjVelmora;

// The notification service settings. Only the engine's link is here: the service, its switches and its error
// code are not built yet, so nothing can be set and nothing is sent.
class CProprietaNotifica {
public:
    CProprietaNotifica() = default;

private:
    friend class ObjVelmora;

    void setContainer_ObjVelmora(ObjVelmora* engine);

    std::shared_ptr<CContainer> m_container;
};
