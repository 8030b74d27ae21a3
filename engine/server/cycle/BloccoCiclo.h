#pragma once

class MotoreDocumenti;

// A block of the cycle that does work: ServerOccupato and ServerOccupatoInterno are set and the busy-state
// event raised when it starts; both are cleared and the event raised again when it ends, on any exit.
class BloccoCiclo {
public:
    explicit BloccoCiclo(MotoreDocumenti& motore);
    ~BloccoCiclo();

    BloccoCiclo(const BloccoCiclo&) = delete;
    BloccoCiclo& operator=(const BloccoCiclo&) = delete;

private:
    MotoreDocumenti& m_motore;
};
