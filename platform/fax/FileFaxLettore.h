#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

typedef struct tiff TIFF;

// A TIFF file read through a window of its bytes held here, by the fax layer itself or by libtiff: directories
// and strips that follow each other come from one read of the file, and nothing is mapped, so that a long fax
// file never stays in memory whole. One reader serves file after file with the same window.
class FileFaxLettore {
public:
    FileFaxLettore();
    ~FileFaxLettore();
    FileFaxLettore(const FileFaxLettore&) = delete;
    FileFaxLettore& operator=(const FileFaxLettore&) = delete;

    // The file (its path as the file system's bytes), the one open before closed; false when it cannot be
    // opened.
    bool Apri(const char* file);
    void Chiudi();
    int64_t Dimensione() const { return m_dimensione; }
    // The bytes of the file at posizione; false when it ends first.
    bool Leggi(int64_t posizione, void* dove, size_t quanti);
    // libtiff on the file, at its first directory, from the first call on; nothing when it is no TIFF.
    TIFF* Tiff();

private:
    int64_t Copia(int64_t posizione, uint8_t* dove, int64_t quanti);
    // libtiff's own types: a handle, sizes signed, offsets unsigned
    static int64_t LeggiTiff(void* lettore, void* dove, int64_t quanti);
    static uint64_t SpostaTiff(void* lettore, uint64_t posizione, int da);
    static uint64_t DimensioneTiff(void* lettore);

    std::string m_nome;
    TIFF* m_tiff = nullptr;
    int m_fd = -1;
    int64_t m_dimensione = 0;
    int64_t m_posizione = 0;  // libtiff's
    std::vector<uint8_t> m_finestra;
    int64_t m_inizio = 0;     // where in the file the window's bytes begin
    size_t m_validi = 0;      // how many of them were read
};
