#pragma once

#include <memory>

class ObjVelmora;

class ManutenzioneCode {
public:
    virtual ~ManutenzioneCode() = default;
    static std::unique_ptr<ManutenzioneCode> Crea(ObjVelmora& engine);

    virtual void Esegui() = 0;
};
