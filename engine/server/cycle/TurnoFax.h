/*
 * Interface of the fax turn: callers see only these calls, and Crea supplies the implementation.
 */
#pragma once

#include <memory>

class MotoreFax;
struct DatiCicloInterno;

class TurnoFax {
public:
    virtual ~TurnoFax() = default;
    static std::unique_ptr<TurnoFax> Crea(MotoreFax& motore, DatiCicloInterno& dati);

    virtual void FotografiaLinea() = 0;
    virtual void SorveglianzaLinea() = 0;
    virtual void Turno() = 0;
};
