#pragma once

#include <QString>

// Where the dial-up layer finds pppd, its entries and its run-time files, and how long a hang-up may take.
// Read from the "Dialvo" settings of the company; every value has the Debian default.
struct ImpostazioniPpp {
    QString ComandoPppd = QStringLiteral("/usr/sbin/pppd");
    QString CartellaVoci = QStringLiteral("/etc/ppp/peers");
    QString CartellaRun = QStringLiteral("/run");
    int AttesaTerminazioneMs = 5000;  // SIGTERM, then SIGKILL after this bound

    static ImpostazioniPpp Carica();
};
