#pragma once

#include "common/VbDate.h"

// What the engine link keeps between events: when the fax-modem service is to be switched back on after an
// error (the zero date: no restart pending).
struct StatoCollegamento {
    VbDate dtmOraRiavvioServizioFaxPerErrore;
};
