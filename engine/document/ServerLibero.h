#pragma once

class MotoreDocumenti;

// The busy window: inside the engine's own work, ServerOccupato is lowered just before an event raised to the
// client or a call into one of the engine's own routines that refuse a busy engine, and raised again just after
// (ServerOccupatoInterno stays set meanwhile). Called outside the engine's own work, it leaves the flag as it was.
//     { ServerLibero libero(engine); documento->SpostaDocumentoIn(vlsdElaborato); }
class ServerLibero {
public:
    explicit ServerLibero(MotoreDocumenti& engine);
    ~ServerLibero();

    ServerLibero(const ServerLibero&) = delete;
    ServerLibero& operator=(const ServerLibero&) = delete;

private:
    MotoreDocumenti& m_engine;
    bool m_occupato;
};
