#pragma once

#include <memory>

class ObjVelmora;

enum class EsitoTurnoStampa { Prosegui, ServizioSospeso };

class TurnoStampa {
public:
    virtual ~TurnoStampa() = default;
    static std::unique_ptr<TurnoStampa> Crea(ObjVelmora& engine);

    virtual EsitoTurnoStampa Turno() = 0;
};
