/*
 * Serves reads at any file position from one 64 KB window, for direct callers through Leggi and
 * for libtiff through callbacks. Both end in Copia, which refills the window when the position
 * falls outside it. libtiff's own position is kept apart in m_posizione, so direct reads do not
 * disturb it.
 */
#include "platform/fax/FileFaxLettore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>

namespace {

// a few pages of a fax file, a whole page image of the engine
constexpr size_t ByteFinestra = 64 * 1024;

// The descriptor belongs to the reader, so TIFFClose must leave it open; Chiudi closes it
// afterwards.
int chiudiNiente(thandle_t)
{
    return 0;
}

tmsize_t scriviNiente(thandle_t, void*, tmsize_t)
{
    return -1;
}

// Zero tells libtiff that the file is not mapped, so it uses the read callback.
int mappaNiente(thandle_t, void**, toff_t*)
{
    return 0;
}

void smappaNiente(thandle_t, void*, toff_t) {}

} // namespace

FileFaxLettore::FileFaxLettore() : m_finestra(ByteFinestra) {}

FileFaxLettore::~FileFaxLettore()
{
    Chiudi();
}

void FileFaxLettore::Chiudi()
{
    if (m_tiff)
        TIFFClose(m_tiff);
    m_tiff = nullptr;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    // Empties the window, or the next file could be answered with bytes of this one.
    m_validi = 0;
}

bool FileFaxLettore::Apri(const char* file)
{
    Chiudi();
    m_nome = file;
    m_fd = ::open(file, O_RDONLY | O_CLOEXEC);
    struct stat stato {};
    if (m_fd < 0 || ::fstat(m_fd, &stato) != 0) {
        Chiudi();
        return false;
    }
    m_dimensione = stato.st_size;
    return true;
}

TIFF* FileFaxLettore::Tiff()
{
    if (!m_tiff && m_fd >= 0) {
        m_posizione = 0;
        // libtiff keeps this object's address as its handle, so the reader must stay in place
        // while the TIFF is open.
        m_tiff = TIFFClientOpen(m_nome.c_str(), "rm", this, &FileFaxLettore::LeggiTiff, scriviNiente,
                                &FileFaxLettore::SpostaTiff, chiudiNiente, &FileFaxLettore::DimensioneTiff,
                                mappaNiente, smappaNiente);
    }
    return m_tiff;
}

bool FileFaxLettore::Leggi(int64_t posizione, void* dove, size_t quanti)
{
    return posizione >= 0 && Copia(posizione, static_cast<uint8_t*>(dove), int64_t(quanti)) == int64_t(quanti);
}

// Copies up to quanti bytes and returns how many it got, fewer at the file's end or on a read
// error. With the window at 0 to 65535, a request for 100 bytes at 65500 takes 36 from it, refills
// at 65536 and takes the other 64.
int64_t FileFaxLettore::Copia(int64_t posizione, uint8_t* d, int64_t quanti)
{
    int64_t fatto = 0;
    while (fatto < quanti) {
        if (posizione >= m_inizio && posizione < m_inizio + int64_t(m_validi)) {
            const auto da = size_t(posizione - m_inizio);
            const size_t n = std::min(m_validi - da, size_t(quanti - fatto));
            std::memcpy(d + fatto, m_finestra.data() + da, n);
            posizione += int64_t(n);
            fatto += int64_t(n);
            continue;
        }
        // what fills the window or more goes straight where it is asked
        const bool diretto = size_t(quanti - fatto) >= m_finestra.size();
        uint8_t* verso = diretto ? d + fatto : m_finestra.data();
        const size_t chiesti = diretto ? size_t(quanti - fatto) : m_finestra.size();
        const ssize_t n = ::pread(m_fd, verso, chiesti, posizione);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (diretto) {
            posizione += n;
            fatto += n;
        } else {
            // Nothing is handed over yet: the next turn of the loop copies from the new window.
            m_inizio = posizione;
            m_validi = size_t(n);
        }
    }
    return fatto;
}

int64_t FileFaxLettore::LeggiTiff(void* lettore, void* dove, int64_t quanti)
{
    FileFaxLettore& l = *static_cast<FileFaxLettore*>(lettore);
    const int64_t fatto = l.Copia(l.m_posizione, static_cast<uint8_t*>(dove), quanti);
    l.m_posizione += fatto;
    return fatto;
}

uint64_t FileFaxLettore::SpostaTiff(void* lettore, uint64_t posizione, int da)
{
    FileFaxLettore& l = *static_cast<FileFaxLettore*>(lettore);
    const int64_t base = da == SEEK_CUR ? l.m_posizione : da == SEEK_END ? l.m_dimensione : 0;
    // A backward move arrives as a wrapped unsigned number, and the cast makes it negative again
    // before it is added.
    l.m_posizione = base + int64_t(posizione);
    return uint64_t(l.m_posizione);
}

uint64_t FileFaxLettore::DimensioneTiff(void* lettore)
{
    return uint64_t(static_cast<FileFaxLettore*>(lettore)->m_dimensione);
}
