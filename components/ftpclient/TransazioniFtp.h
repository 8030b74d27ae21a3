#pragma once

#include <QString>
#include <vector>

// One record of the transaction file.
struct TransazioneFTP {
    quint8 Direzione = 9;  // 0 receive, 1 send, anything else skipped
    QString FileHost;      // folder and name separated by "/"
    QString FilePc;        // folder and name separated by "/" (or "\"), "<PATH>" replaced
};

// The transaction file as the cycle reads it.
struct LetturaTransazioni {
    enum class Esito { Letto, Vuoto, VersioneErrata, NonApribile };
    Esito esito = Esito::NonApribile;
    QString versione;  // the version item, for the log of a wrong one
    std::vector<TransazioneFTP> transazioni;
};

// Reads the file: line 1 "Versione:","01.00.00"; then records of direction code (0 to 255), display text,
// host path and PC path. An empty file, a record cut short or a code out of range is Vuoto.
LetturaTransazioni LeggiTransazioni(const QString& percorso, const QString& cartellaProgramma);
