#pragma once

#include <QString>

// A job of the print server that carries a token (the job attribute CupsJob::AttributoGettone): what a restart
// needs to tell whether a document's job reached the server.
struct LavoroConGettone {
    int id = 0;
    int stato = 0;        // IPP job state: 3 pending ... 7 canceled, 8 aborted, 9 completed
    int documenti = 0;    // the documents the server received for it
    QString gettone;
};
