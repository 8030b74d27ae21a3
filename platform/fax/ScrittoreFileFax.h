#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The fax file written page after page as a multi-page G3 TIFF (little-endian, 1728 dots wide at 204 dpi
// across): each page's directory and then its strips, so that a page goes out as soon as it is read. The page
// count of every page and the end of the chain are put in when the file is closed. Nothing of Qt: a program that
// only prepares fax files loads none of it.
class ScrittoreFileFax {
public:
    struct Pagina {
        int altezza = 0;
        bool fine = false;                 // 196 lines per inch, else 98
        uint32_t opzioniG3 = 0;
        bool primoBitBasso = false;        // fill order 2
        uint32_t righePerStriscia = 0;
    };

    using Striscia = std::span<const uint8_t>;

    // Creates the file (its path as the file system's bytes), replacing one there; Aggiungi and Chiudi fail when
    // it could not be made.
    explicit ScrittoreFileFax(const char* file);
    ~ScrittoreFileFax();
    ScrittoreFileFax(const ScrittoreFileFax&) = delete;
    ScrittoreFileFax& operator=(const ScrittoreFileFax&) = delete;

    // The page with its coded strips, in order.
    bool Aggiungi(const Pagina& pagina, const std::vector<Striscia>& strisce);
    int Pagine() const { return int(m_totali.size()); }
    // Writes what is left and closes the file; false when anything could not be written.
    bool Chiudi();

private:
    void Scrivi(const char* dati, size_t quanti);
    bool Svuota();
    bool Correggi(int64_t posizione, const void* dati, size_t quanti);

    int m_fd = -1;
    bool m_errore = false;
    std::vector<char> m_buffer;   // written after m_scritti bytes of the file
    int64_t m_scritti = 0;
    int64_t m_ultimoSeguente = -1;     // where the last directory keeps the next one's offset
    std::vector<int64_t> m_totali;     // where each page keeps the page count
};
