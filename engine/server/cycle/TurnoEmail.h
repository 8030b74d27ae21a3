/*
 * Abstract interface that lets the cycle run its e-mail steps one by one, while Crea decides which
 * implementation sits behind it.
 */
#pragma once

#include <memory>

class MotoreEmail;
struct DatiCicloInterno;

class TurnoEmail {
public:
    virtual ~TurnoEmail() = default;
    static std::unique_ptr<TurnoEmail> Crea(MotoreEmail& motore, DatiCicloInterno& dati);

    virtual void SorveglianzaEmail() = 0;
    virtual bool ServerEmailPronto() = 0;
    virtual void TurnoAttesaPdf() = 0;
    virtual void TurnoAvvioPdf() = 0;
    virtual void TurnoInvio() = 0;
    virtual void StampaCedoliniEmail() = 0;
};
