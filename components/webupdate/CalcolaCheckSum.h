#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The two proofs of a downloaded file from one read in blocks of 64 KiB: the manifest's checksum (the byte 1
// combined by exclusive or with every byte of the file) and its SHA-256.
struct ControlloFile {
    bool letto = false;      // a regular file (not a link) read to its end
    bool vuoto = true;
    quint8 CheckSum = 1;
    QByteArray Sha256;       // lower-case hex
};

// avanzamento, when given, hears the progress from 0 to 1000 each time it changes.
ControlloFile CalcolaCheckSum(const QString& file, const std::function<void(int)>& avanzamento = {});
