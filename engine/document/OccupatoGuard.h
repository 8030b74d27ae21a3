#pragma once

#include <QString>

class MotoreDocumenti;

// The engine's busy convention for one routine:
//     if (OccupatoGuard::Rifiuta(engine, "ImportaFile")) return;   // "ImportaFile> Server occupato", type 2
//     OccupatoGuard occupato(engine, "ImportaFile");              // "ImportaFile> Entra"
//     ...                                                          // the work
// The guard remembers ServerOccupatoInterno and sets ServerOccupato; the outermost guard also sets
// ServerOccupatoInterno and raises ObjDocumentStatoServer. On any exit, an exception included, it restores
// ServerOccupatoInterno, clears ServerOccupato, raises the state event again when ServerOccupatoInterno is then
// False, and logs "<routine>> Esce" when it logged the entry.
class OccupatoGuard {
public:
    // True (and the refusal line logged) while the engine is busy.
    static bool Rifiuta(MotoreDocumenti& engine, const QString& routine);

    // Without a routine name nothing is logged.
    explicit OccupatoGuard(MotoreDocumenti& engine, QString routine = {});
    ~OccupatoGuard();

    OccupatoGuard(const OccupatoGuard&) = delete;
    OccupatoGuard& operator=(const OccupatoGuard&) = delete;

private:
    MotoreDocumenti& m_engine;
    QString m_routine;
    bool m_internoPrima = false;
};
