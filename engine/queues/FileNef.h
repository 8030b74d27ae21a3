#pragma once

#include <QString>
#include <variant>

// The internet-fax outcome file ".nef": four records of a label and a value (version, fax id, outcome, error
// text), read in order whether they stand one per line or on one line. Outside input: only the first bytes of
// the file and its first eight fields are read.
namespace FileNef {

struct Esito {
    QString versione;     // as read
    QString id;           // trimmed
    bool inviato = false;
    QString errore;       // trimmed
};

struct ErroreLettura {
    long numero = 0;
    QString descrizione;
};

// Only the version, when it is not "01.00.00" (the rest is then not read).
struct VersioneSconosciuta {
    QString versione;
};

std::variant<Esito, VersioneSconosciuta, ErroreLettura> Leggi(const QString& percorso);

} // namespace FileNef
