#pragma once

// What a program with windows attaches to each object of a class when the object loads its window (a monitor
// with its tray icon, loaded where the object starts): the windows' library installs it once, at the program's
// start. A program without windows installs nothing, and its objects work alone.
template <class Oggetto>
class FinestreOggetto {
public:
    using Caricatore = void (*)(Oggetto& oggetto);

    static void Installa(Caricatore caricatore) { s_caricatore = caricatore; }
    static void Carica(Oggetto& oggetto)
    {
        if (s_caricatore)
            s_caricatore(oggetto);
    }

private:
    static inline Caricatore s_caricatore = nullptr;
};
