#pragma once

// The face of the queue list windows that the main window calls on the window it shows.
class FinestraLista {
public:
    virtual ~FinestraLista() = default;
    // Rewrites the window's counters, then redraws its list and itself.
    virtual void AggiornaFinestra() = 0;
    // Brings the rows up to date with the engine's queue.
    virtual void AggiornaListaDocumenti() = 0;
    virtual void AttivaPulsantiActiveBar() = 0;
};
