#pragma once

#include <memory>

class ObjVelmora;

class TurnoPeriodico {
public:
    virtual ~TurnoPeriodico() = default;
    static std::unique_ptr<TurnoPeriodico> Crea(ObjVelmora& engine);

    virtual void Turno() = 0;
};
