#pragma once

#include "platform/ftp/RegoleServerFtp.h"

#include <QtGlobal>
#include <cstddef>

struct statvfs;

// How far one upload may grow: up to the size limit, and only while its file system keeps the reserve free.
// The free space is read again each time the upload has taken half the margin it had, so the checks cost
// nothing measurable on small files and follow the disk closely as it fills.
class LimiteCaricamentoFtp {
public:
    enum class Esito { Entro, Spazio, Dimensione };

    LimiteCaricamentoFtp() = default;
    explicit LimiteCaricamentoFtp(const RegoleServerFtp& regole);

    // Before the first byte: the file system of the (empty) file fd.
    Esito Inizio(int fd);
    // The most bytes to take in next, out of blocco: never past the size limit by more than one byte, nor past
    // the next look at the free space.
    size_t Quanti(size_t blocco) const;
    // quanti more bytes are in the file fd.
    Esito Scritti(int fd, qint64 quanti);

private:
    Esito Controlla(const struct statvfs& spazio);

    qint64 m_massimo = -1;  // negative: no limits
    qint64 m_riservaByte = 0;
    int m_riservaPercento = 0;
    qint64 m_scritti = 0;
    qint64 m_prossimoControllo = 0;
};
