#pragma once

#include <QString>

// What our entry template holds: the entry's name, the serial device, its speed and the number the modem dials.
// No user name, no password and no free options: a peers file is read by pppd as root.
struct DatiVoce {
    QString Nome;
    QString Dispositivo = QStringLiteral("/dev/ttyS0");
    QString Velocita = QStringLiteral("115200");
    QString Numero;

    // "" when the data can be written, else the reason.
    QString Controlla() const;
};

// A plain file name that pppd's "call" takes: not empty, no "/", no blank or control character, not "." or
// "..", and neither "-" (an option) nor "." (a hidden file) in front.
bool NomeVoceValido(const QString& nome);

// Only the characters a modem dials: digits, "*", "#", "," and the dial modifiers W, P, T, "!" and "@".
bool NumeroValido(const QString& numero);
