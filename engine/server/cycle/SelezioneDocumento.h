#pragma once

#include <memory>

class ObjDocumento;
class MotoreCode;

// The choice of the next document of a channel for the cycle. Each walks its waiting queue once, as it stood
// when the walk began, rejects the documents that can never be served and returns one document or nothing.
class SelezioneDocumento {
public:
    explicit SelezioneDocumento(MotoreCode& motore) : m_motore(motore) {}

    std::shared_ptr<ObjDocumento> DeterminaDocumentoDaStampare();
    std::shared_ptr<ObjDocumento> DeterminaDocumentoDaFaxare();
    std::shared_ptr<ObjDocumento> DeterminaDocumentoDaEmailare();

private:
    std::shared_ptr<ObjDocumento> Stampa();
    std::shared_ptr<ObjDocumento> Fax();
    std::shared_ptr<ObjDocumento> Email();
    void Respingi(ObjDocumento& documento);

    MotoreCode& m_motore;
};
