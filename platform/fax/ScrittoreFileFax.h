#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The fax file written page after page as a multi-page G3 TIFF (little-endian, 1728 dots wide at 204 dpi
// across): each page's directory and then its strips, so that a page goes out as soon as it is read. The page
// count of every page and the end of the chain are put in when the file is closed.
class ScrittoreFileFax {
public:
    struct Pagina {
        int altezza = 0;
        bool fine = false;                 // 196 lines per inch, else 98
        uint32_t opzioniG3 = 0;
        bool primoBitBasso = false;        // fill order 2
        uint32_t righePerStriscia = 0;
    };

    // Creates the file (replacing one there); Aggiungi and Chiudi fail when it could not be made.
    explicit ScrittoreFileFax(const QString& file);
    ~ScrittoreFileFax();
    ScrittoreFileFax(const ScrittoreFileFax&) = delete;
    ScrittoreFileFax& operator=(const ScrittoreFileFax&) = delete;

    // The page with its coded strips, in order.
    bool Aggiungi(const Pagina& pagina, const std::vector<QByteArray>& strisce);
    int Pagine() const { return int(m_totali.size()); }
    // Writes what is left and closes the file; false when anything could not be written.
    bool Chiudi();

private:
    void Scrivi(const char* dati, size_t quanti);
    bool Svuota();
    bool Correggi(qint64 posizione, const void* dati, size_t quanti);

    int m_fd = -1;
    bool m_errore = false;
    std::vector<char> m_buffer;   // written after m_scritti bytes of the file
    qint64 m_scritti = 0;
    qint64 m_ultimoSeguente = -1;     // where the last directory keeps the next one's offset
    std::vector<qint64> m_totali;     // where each page keeps the page count
};
