/*
 * Interface of the periodic turn, which reaches the other turns through CicloInterno.
 */
#pragma once

#include <memory>

class CicloInterno;
class MotoreCode;

class TurnoPeriodico {
public:
    virtual ~TurnoPeriodico() = default;
    static std::unique_ptr<TurnoPeriodico> Crea(MotoreCode& motore, CicloInterno& ciclo);

    virtual void Turno() = 0;
};
