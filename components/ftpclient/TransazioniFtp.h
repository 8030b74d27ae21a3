#pragma once

#include <QString>
#include <vector>

// The transaction file "ListFtp.txt": the version record "Versione:","01.00.00", then records of four fields:
// direction code, direction text, host file, PC file. Every reader takes it as one sequence of fields, not of
// lines: a line end separates two fields as a comma does, and blank lines hold none.

// One record as the file holds it.
struct RecordTransazione {
    qint64 codice = 0;
    QString testo;
    QString host;
    QString pc;
};

// The file read field by field.
struct FileTransazioni {
    enum class Esito { Letto, SenzaVersione, VersioneErrata, NonApribile };
    Esito esito = Esito::NonApribile;
    QString versione;                        // the version field, for the report of a wrong one
    std::vector<RecordTransazione> record;   // the whole records in file order
    // Where the reading ended: at the end of the file, at a last record cut short, or at a code that is no
    // number (the fields after it unread); the records before it stay.
    enum class Fine { Completa, RecordTroncato, CodiceNonNumerico };
    Fine fine = Fine::Completa;
};

inline const QString VersioneFileTransazioni = QStringLiteral("01.00.00");

FileTransazioni LeggiFileTransazioni(const QString& percorso);

// One record as the cycle carries it out.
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

// The cycle's reading: an empty file, a record cut short or a code out of 0 to 255 is Vuoto.
LetturaTransazioni LeggiTransazioni(const QString& percorso, const QString& cartellaProgramma);
