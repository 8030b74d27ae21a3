#pragma once

#include "engine/document/EnumVelmora.h"

class BlocchiGestore;
class ObjVelmora;
struct Settaggi;
struct StatoCollegamento;

// The main window's handlers of the engine's cycle, state and error events: the state shown in the status
// band, the lock of the panes and document windows while the engine works, and the service lines and tools
// of each error code.
class GestoriCiclo {
public:
    GestoriCiclo(BlocchiGestore& blocchi, ObjVelmora& engine, const Settaggi& settaggi, StatoCollegamento& stato);

    void mobjctVelmora_ObjVelmoraInzioCicloInterno();
    void mobjctVelmora_ObjVelmoraFineCicloInterno();
    void mobjctVelmora_ObjDocumentStatoServer(bool Occupato);
    void mobjctVelmora_ObjVelmoraError(enmObjVelmoraError CodiceErrore);

private:
    void MostraStato(int immagine, const char* testo);
    void Occupato();
    void LiberoOInPausa();
    void Errore(enmObjVelmoraError codice);

    BlocchiGestore& m_blocchi;
    ObjVelmora& m_engine;
    const Settaggi& m_settaggi;
    StatoCollegamento& m_stato;
};
