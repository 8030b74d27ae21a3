#pragma once

#include <QString>
#include <QtGlobal>

// The spooler's printer status bits.
enum enm_PRINTER_STATUS : qint32 {
    PS_PRONTO = 0,
    PS_BUSY = 512,
    PS_DOOR_OPEN = 4194304,
    PS_ERROR = 2,
    PS_INITIALIZING = 32768,
    PS_IO_ACTIVE = 256,
    PS_MANUAL_FEED = 32,
    PS_NO_TONER = 262144,
    PS_NOT_AVAILABLE = 4096,
    PS_OFFLINE = 128,
    PS_OUT_OF_MEMORY = 2097152,
    PS_OUTPUT_BIN_FULL = 2048,
    PS_PAGE_PUNT = 524288,
    PS_PAPER_JAM = 8,
    PS_PAPER_OUT = 16,
    PS_PAPER_PROBLEM = 64,
    PS_PAUSED = 1,
    PS_PENDING_DELETION = 4,
    PS_POWERSAVE = 16777216,
    PS_PRINTING = 1024,
    PS_PROCESSING = 16384,
    PS_TONER_LOW = 131072,
    PS_USER_INTERVENTION = 1048576,
    PS_WAITING = 8192,
    PS_WARMING_UP = 65536,
};

// The status in decimal, a space and the Italian text of that exact value ("Errore generico" for any value
// without a text of its own, every combination of bits among them).
QString DescrizioneStatoStampante(qint32 status);
