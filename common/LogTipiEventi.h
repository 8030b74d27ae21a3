#pragma once

// The type of a log line.
enum LogTipiEventi : int {
    lgmInformazione = 1,
    lgmAvviso = 2,
    lgmErrore = 3,
};
