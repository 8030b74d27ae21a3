/*
 * Writes the TIFF as a stream gathered in m_buffer, where the next byte's file offset is always
 * m_scritti plus the buffer's size. Aggiungi works out a page's whole layout before emitting it,
 * and remembers where two values still unknown will go: the next directory's offset and the page
 * count. Correggi fills these in later, in memory or on disk. Chiudi must be called to finish the
 * file, as the destructor only closes the descriptor and drops what is buffered.
 */
#include "platform/fax/ScrittoreFileFax.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int LarghezzaFax = 1728;
constexpr size_t ByteBuffer = 1 << 20;

enum Tipo : uint16_t { Short = 3, Long = 4, Rational = 5 };

// Low byte first on any machine, to match the "II" header.
void Metti16(std::vector<char>& b, uint16_t v)
{
    b.push_back(char(v & 0xff));
    b.push_back(char(v >> 8));
}

void Metti32(std::vector<char>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(char((v >> (8 * i)) & 0xff));
}

} // namespace

ScrittoreFileFax::ScrittoreFileFax(const char* file)
{
    m_fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    m_errore = m_fd < 0;
    m_buffer.reserve(ByteBuffer + 65536);
    // the header; the first directory follows it
    const char intestazione[8] = {'I', 'I', 42, 0, 8, 0, 0, 0};
    Scrivi(intestazione, sizeof intestazione);
}

ScrittoreFileFax::~ScrittoreFileFax()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void ScrittoreFileFax::Scrivi(const char* dati, size_t quanti)
{
    m_buffer.insert(m_buffer.end(), dati, dati + quanti);
    if (m_buffer.size() >= ByteBuffer)
        Svuota();
}

bool ScrittoreFileFax::Svuota()
{
    // After a failure nothing more is written, and m_errore stays set, so Aggiungi and Chiudi
    // report it.
    for (size_t fatto = 0; !m_errore && fatto < m_buffer.size();) {
        const ssize_t n = ::write(m_fd, m_buffer.data() + fatto, m_buffer.size() - fatto);
        if (n < 0 && errno == EINTR)
            continue;
        m_errore = n <= 0;
        fatto += n > 0 ? size_t(n) : 0;
    }
    m_scritti += int64_t(m_buffer.size());
    m_buffer.clear();
    return !m_errore;
}

bool ScrittoreFileFax::Correggi(int64_t posizione, const void* dati, size_t quanti)
{
    // A patched field is never split between file and buffer: directories enter the buffer without
    // passing through Scrivi, and Svuota empties it whole.
    if (posizione >= m_scritti) {
        std::memcpy(m_buffer.data() + (posizione - m_scritti), dati, quanti);
        return true;
    }
    // pwrite leaves the file position alone, so the next flush still appends at the end.
    return ::pwrite(m_fd, dati, quanti, posizione) == ssize_t(quanti);
}

bool ScrittoreFileFax::Aggiungi(const Pagina& pagina, const std::vector<Striscia>& strisce)
{
    if (m_errore || strisce.empty())
        return false;
    const auto n = uint32_t(strisce.size());
    constexpr uint16_t voci = 17;
    const int64_t inizio = m_scritti + int64_t(m_buffer.size());
    // the directory, its values that do not fit an entry, then the strips
    const int64_t valori = inizio + 2 + 12 * voci + 4;
    // For the first page inizio is 8, so the values start at 218, with xRes there and yRes at 226.
    // Three strips then put their offsets at 234, their sizes at 246 and the first strip at 258; a
    // single strip needs no arrays and starts at 234.
    const int64_t xRes = valori, yRes = valori + 8;
    const int64_t offsetStrisce = yRes + 8;
    const int64_t contiStrisce = offsetStrisce + (n > 1 ? 4 * n : 0);
    const int64_t primaStriscia = contiStrisce + (n > 1 ? 4 * n : 0);
    int64_t fine = primaStriscia;
    for (const Striscia& striscia : strisce)
        fine += int64_t(striscia.size());
    if (fine > int64_t(UINT32_MAX)) {
        m_errore = true;   // past what a TIFF file can address
        return false;
    }
    // the directory before takes this one as its next
    if (m_ultimoSeguente >= 0) {
        // The first page skips this, since the header already points to offset 8.
        const uint32_t questo = uint32_t(inizio);
        const char le[4] = {char(questo & 0xff), char((questo >> 8) & 0xff), char((questo >> 16) & 0xff), char(questo >> 24)};
        m_errore = m_errore || !Correggi(m_ultimoSeguente, le, 4);
    }
    // the directory goes straight into the buffer, which has room for it past its limit
    std::vector<char>& b = m_buffer;
    Metti16(b, voci);
    // Each entry takes 12 bytes. A Short written as 32 bits, low byte first, lands in the first
    // two bytes of the value field, where TIFF expects it. Entries must stay in ascending tag
    // order and number exactly voci.
    const auto voce = [&b](uint16_t tag, Tipo tipo, uint32_t quanti, uint32_t valore) {
        Metti16(b, tag);
        Metti16(b, tipo);
        Metti32(b, quanti);
        Metti32(b, valore);
    };
    voce(254, Long, 1, 2);   // a page of a multi-page file
    voce(256, Long, 1, LarghezzaFax);
    voce(257, Long, 1, uint32_t(pagina.altezza));
    voce(258, Short, 1, 1);
    voce(259, Short, 1, 3);  // CCITT G3
    voce(262, Short, 1, 0);  // white is zero
    voce(266, Short, 1, pagina.primoBitBasso ? 2 : 1);
    // A single offset fits in the entry itself, which then points straight at the strip; several
    // need the array.
    voce(273, Long, n, n > 1 ? uint32_t(offsetStrisce) : uint32_t(primaStriscia));
    voce(277, Short, 1, 1);
    voce(278, Long, 1, pagina.righePerStriscia);
    voce(279, Long, n, n > 1 ? uint32_t(contiStrisce) : uint32_t(strisce.front().size()));
    voce(282, Rational, 1, uint32_t(xRes));
    voce(283, Rational, 1, uint32_t(yRes));
    voce(284, Short, 1, 1);  // one plane
    voce(292, Long, 1, pagina.opzioniG3);
    voce(296, Short, 1, 2);  // inches
    // The second Short of the 17th entry, after 16 entries of 12 bytes and 8 bytes of its own: 212
    // on the first page. The first Short is the page number from 0.
    const int64_t totale = inizio + 2 + 12 * 16 + 8 + 2;
    voce(297, Short, 2, uint32_t(m_totali.size()));   // the page count is put in at the end
    const int64_t seguente = inizio + 2 + 12 * voci;
    // No next directory: this ends the chain unless another page overwrites it.
    Metti32(b, 0);
    // Two fractions in the order of xRes and yRes: 204/1 across, then 196/1 or 98/1 down.
    Metti32(b, 204);
    Metti32(b, 1);
    Metti32(b, pagina.fine ? 196 : 98);
    Metti32(b, 1);
    if (n > 1) {
        // Running offsets: strips of 100, 50 and 70 bytes from 258 give 258, 358 and 408.
        int64_t dati = primaStriscia;
        for (const Striscia& striscia : strisce) {
            Metti32(b, uint32_t(dati));
            dati += int64_t(striscia.size());
        }
        for (const Striscia& striscia : strisce)
            Metti32(b, uint32_t(striscia.size()));
    }
    // From here Scrivi may flush, the directory being complete in the buffer.
    for (const Striscia& striscia : strisce)
        Scrivi(reinterpret_cast<const char*>(striscia.data()), striscia.size());
    // directories start on a word
    if ((m_scritti + int64_t(m_buffer.size())) % 2)
        Scrivi("", 1);
    m_ultimoSeguente = seguente;
    m_totali.push_back(totale);
    return !m_errore;
}

bool ScrittoreFileFax::Chiudi()
{
    if (m_fd < 0)
        return false;
    const auto pagine = uint16_t(m_totali.size());
    const char le[2] = {char(pagine & 0xff), char(pagine >> 8)};
    // Done before the last Svuota, so pages still in the buffer are corrected in memory.
    for (const int64_t totale : m_totali)
        m_errore = m_errore || !Correggi(totale, le, 2);
    const bool scritto = Svuota() && ::close(m_fd) == 0 && !m_errore;
    m_fd = -1;
    return scritto;
}
