#pragma once

#include <memory>

class ObjVelmora;

class TurnoNotifica {
public:
    virtual ~TurnoNotifica() = default;
    static std::unique_ptr<TurnoNotifica> Crea(ObjVelmora& engine);

    virtual void InviaNotificheDocumenti() = 0;
};
