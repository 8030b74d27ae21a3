#pragma once

#include <QString>
#include <chrono>
#include <vector>

// The modems on the candidate ports (ATZ, ATI, AT+FCLASS=?), each probe bounded in time.
struct ModemTrovato {
    int porta = 0;            // place in the candidate list, from 1
    QString dispositivo;
    QString descrizione;      // what ATI answers
    bool classe1 = false;
    bool classe2 = false;
    bool classe20 = false;
};

namespace RilevaModem {

std::vector<ModemTrovato> Cerca(std::chrono::milliseconds limite = std::chrono::milliseconds(2000));
// The classes of a "+FCLASS=?" reply ("0,1,2,2.0", "(0,1,2.0)", "0,1.0,8").
void LeggiClassi(const QString& risposta, ModemTrovato& modem);

} // namespace RilevaModem
