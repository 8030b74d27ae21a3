#pragma once

#include "platform/fax/FileFaxDirectory.h"
#include "platform/fax/FileFaxLettore.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class QByteArray;
class QString;

// The T.4 streams of a fax file's pages as a call sends them, from one open of the file: the pages are read in
// turn, and a page asked again or out of order makes the file be read from its first page. Only the members
// with Qt's types need Qt (StreamFaxQt.cpp).
class StreamFax {
public:
    // dueD: rows 2-D (modified READ, one 1-D row in 2 at standard resolution, in 4 at fine), else all 1-D.
    StreamFax(const QString& fileFax, bool dueD);
    // The file's path as the file system's bytes.
    StreamFax(std::string fileFax, bool dueD);
    StreamFax(const StreamFax&) = delete;
    StreamFax& operator=(const StreamFax&) = delete;

    bool DueD() const { return m_dueD; }
    // The stream of page `pagina` (from 0), first bit lowest, ended by its RTC; empty when the page cannot be
    // read or the file has no such page.
    QByteArray Pagina(int pagina);
    // The same in place, valid until the next call.
    std::span<const uint8_t> PaginaInPosto(int pagina);

private:
    bool VaiAllaPagina(int pagina);
    // The page's stream from its G3 coding read straight; false when the page is not such or its coding is
    // not sound.
    bool Ricodifica(int k, size_t& quanti);
    // The same from the rows libtiff decodes, for any bilevel page.
    bool Decodifica(int pagina, int k, size_t& quanti);

    std::string m_file;
    bool m_dueD;
    FileFaxLettore m_lettore;
    bool m_aperto = false;
    bool m_grande = false;       // the file's byte order
    FileFaxDirectory m_directory;
    uint32_t m_posizione = 0;    // of the page's directory
    int m_corrente = -1;         // the page whose directory is read, -1 before the first
    std::vector<uint8_t> m_grezza;
    std::vector<uint8_t> m_righe;
    std::vector<uint8_t> m_codificata;
};
