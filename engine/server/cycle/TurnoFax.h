#pragma once

#include <memory>

class ObjVelmora;

class TurnoFax {
public:
    virtual ~TurnoFax() = default;
    static std::unique_ptr<TurnoFax> Crea(ObjVelmora& engine);

    virtual void FotografiaLinea() = 0;
    virtual void SorveglianzaLinea() = 0;
    virtual void Turno() = 0;
};
