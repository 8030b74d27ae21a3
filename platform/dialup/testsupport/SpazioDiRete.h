#pragma once

#include <QString>

// The namespace test program runs in network and mount namespaces of its own: loopback up, and temporary folders
// bound over /etc/ppp/peers and /run, so that the machine's stay untouched. Prepara runs first in main.
namespace SpazioDiRete {

void Prepara();
// "" when the namespaces are ready, else why not (the tests skip saying so).
QString Motivo();
void Pulisci();

} // namespace SpazioDiRete

#define RICHIEDE_SPAZIO_DI_RETE()                                                   \
    do {                                                                            \
        if (!SpazioDiRete::Motivo().isEmpty())                                      \
            GTEST_SKIP() << SpazioDiRete::Motivo().toStdString();                   \
    } while (false)
