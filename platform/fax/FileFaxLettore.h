#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

typedef struct tiff TIFF;

// A TIFF file that libtiff reads through a window of its bytes held here: directories and strips that follow each
// other come from one read of the file, and nothing is mapped, so that a long fax file never stays in memory
// whole. One reader serves file after file with the same window.
class FileFaxLettore {
public:
    FileFaxLettore();
    ~FileFaxLettore();
    FileFaxLettore(const FileFaxLettore&) = delete;
    FileFaxLettore& operator=(const FileFaxLettore&) = delete;

    // The file (its path as the file system's bytes) at its first directory, the one open before closed;
    // nothing when it cannot be opened or is no TIFF.
    TIFF* Apri(const char* file);
    void Chiudi();

private:
    // libtiff's own types: a handle, sizes signed, offsets unsigned
    static int64_t Leggi(void* lettore, void* dove, int64_t quanti);
    static uint64_t Sposta(void* lettore, uint64_t posizione, int da);
    static uint64_t Dimensione(void* lettore);

    TIFF* m_tiff = nullptr;
    int m_fd = -1;
    int64_t m_dimensione = 0;
    int64_t m_posizione = 0;
    std::vector<uint8_t> m_finestra;
    int64_t m_inizio = 0;     // where in the file the window's bytes begin
    size_t m_validi = 0;      // how many of them were read
};
