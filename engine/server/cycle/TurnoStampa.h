/*
 * Interface of the print turn; its result tells the cycle whether the client suspended printing.
 */
#pragma once

#include <memory>

class MotoreStampa;
struct DatiCicloInterno;

enum class EsitoTurnoStampa { Prosegui, ServizioSospeso };

class TurnoStampa {
public:
    virtual ~TurnoStampa() = default;
    static std::unique_ptr<TurnoStampa> Crea(MotoreStampa& motore, DatiCicloInterno& dati);

    virtual EsitoTurnoStampa Turno() = 0;
};
