/*
 * Decides, as an upload grows, whether it may go on. Inizio measures the file system and sets a
 * mark, the byte count at which to measure again; Quanti sizes each read to stop at that mark, and
 * Scritti adds what was written and measures once the mark is reached. The count and the mark
 * belong to one upload, so an object is not shared between files.
 */
#include "platform/ftp/LimiteCaricamentoFtp.h"

#include <algorithm>

#include <sys/statvfs.h>

namespace {

constexpr qint64 PassoMinimo = 64 * 1024;
constexpr qint64 PassoMassimo = 64 * 1024 * 1024;

} // namespace

LimiteCaricamentoFtp::LimiteCaricamentoFtp(const RegoleServerFtp& regole)
    : m_massimo(std::max<qint64>(regole.dimensioneMassima, 0)),
      m_riservaByte(std::max<qint64>(regole.riservaByte, 0)),
      m_riservaPercento(std::clamp(regole.riservaPercento, 0, 100))
{
}

LimiteCaricamentoFtp::Esito LimiteCaricamentoFtp::Controlla(const struct statvfs& spazio)
{
    const auto frammento = static_cast<qint64>(spazio.f_frsize);
    const qint64 libero = static_cast<qint64>(spazio.f_bavail) * frammento;
    // The smaller reserve holds: 5 percent of 10 GB is 500 MB, so a byte reserve of 1 GB gives way
    // to it.
    const qint64 riserva = std::min(m_riservaByte, static_cast<qint64>(spazio.f_blocks) / 100 * m_riservaPercento * frammento);
    if (libero < riserva)
        return Esito::Spazio;
    // With 40 MB above the reserve the next look comes 20 MB on; with 100 KB it comes 64 KB on.
    m_prossimoControllo = m_scritti + std::clamp((libero - riserva) / 2, PassoMinimo, PassoMassimo);
    return Esito::Entro;
}

LimiteCaricamentoFtp::Esito LimiteCaricamentoFtp::Inizio(int fd)
{
    struct statvfs spazio {};
    if (m_massimo < 0)
        return Esito::Entro;
    if (::fstatvfs(fd, &spazio) != 0) {
        // An unreadable file system does not stop the upload; the next attempt comes after 64 MB.
        m_prossimoControllo = PassoMassimo;
        return Esito::Entro;
    }
    return Controlla(spazio);
}

size_t LimiteCaricamentoFtp::Quanti(size_t blocco) const
{
    if (m_massimo < 0)
        return blocco;
    // up to the next look at the free space, and one byte past the size limit at most
    const qint64 quanti = std::min(m_massimo - m_scritti + 1, m_prossimoControllo - m_scritti);
    return static_cast<size_t>(std::clamp<qint64>(quanti, 1, static_cast<qint64>(blocco)));
}

LimiteCaricamentoFtp::Esito LimiteCaricamentoFtp::Scritti(int fd, qint64 quanti)
{
    if (m_massimo < 0)
        return Esito::Entro;
    m_scritti += quanti;
    if (m_scritti > m_massimo)
        return Esito::Dimensione;
    if (m_scritti < m_prossimoControllo)
        return Esito::Entro;
    struct statvfs spazio {};
    if (::fstatvfs(fd, &spazio) != 0) {
        m_prossimoControllo = m_scritti + PassoMassimo;
        return Esito::Entro;
    }
    return Controlla(spazio);
}
