/*
 * Interface to one maintenance pass; the caller owns what Crea returns.
 */
#pragma once

#include <memory>

class MotoreCiclo;

class ManutenzioneCode {
public:
    virtual ~ManutenzioneCode() = default;
    static std::unique_ptr<ManutenzioneCode> Crea(MotoreCiclo& motore);

    virtual void Esegui() = 0;
};
