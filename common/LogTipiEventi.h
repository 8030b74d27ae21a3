#pragma once

// The type of a log line.
enum LogTipiEventi {
    lgmInformazione = 1,
    lgmAvviso = 2,
    lgmErrore = 3,
};
