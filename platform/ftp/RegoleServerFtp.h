#pragma once

#include <QtGlobal>

// What the server does against password guessing, sessions held open and a full disk.
struct RegoleServerFtp {
    int ritardoLoginMs = 1000;          // the reply to an address's first failed login waits this long,
    int ritardoLoginMassimoMs = 30000;  // each further failure twice as long, up to this
    int tentativiBlocco = 10;           // failures from one address within finestraMs lock it for bloccoMs
    qint64 finestraMs = 15 * 60 * 1000;
    qint64 bloccoMs = 15 * 60 * 1000;
    int tempoLoginMs = 30000;           // from the connection to the login
    int sessioniPerIndirizzo = 4;
    qint64 riservaByte = qint64(1) << 30;  // free space an upload leaves on its file system: this, or
    int riservaPercento = 5;               // this share of the file system, the smaller
    qint64 dimensioneMassima = qint64(2) << 30;  // bytes of one uploaded file
};
