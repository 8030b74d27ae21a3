/*
 * Reads classic TIFF directories straight from the bytes that FileFaxLettore supplies. Prima gives
 * the first directory's offset and the byte order, which the caller passes to Leggi for each
 * directory; Leggi fills the public fields and leaves the next offset in seguente. G3InStrisce
 * then tells whether the strip lists are complete and within the file, which has to hold before
 * the strips are read by them.
 */
#include "platform/fax/FileFaxDirectory.h"

#include "platform/fax/FileFaxLettore.h"

#include <algorithm>
#include <utility>

namespace {

// Puts together a number of up to 4 bytes whatever the machine's own order. The bytes 01 02 give
// 258 when grande is true and 513 when it is false.
uint32_t valore(const uint8_t* p, int byte, bool grande)
{
    uint32_t v = 0;
    for (int i = 0; i < byte; ++i)
        v |= uint32_t(p[grande ? byte - 1 - i : i]) << (8 * i);
    return v;
}

enum Tipo : uint16_t { Short = 3, Long = 4, Rational = 5 };

// Tag numbers as the TIFF format defines them; 322 to 325 are the four that describe tiles.
enum Tag : uint16_t {
    Larghezza = 256,
    Altezza = 257,
    Bit = 258,
    Compressione = 259,
    Fotometria = 262,
    Ordine = 266,
    OffsetStrisce = 273,
    Campioni = 277,
    RighePerStriscia = 278,
    ByteStrisce = 279,
    YRes = 283,
    OpzioniG3 = 292,
    Unita = 296,
    PrimaPiastrella = 322,
    UltimaPiastrella = 325,
};

} // namespace

uint32_t FileFaxDirectory::Prima(FileFaxLettore& lettore, bool& grande)
{
    uint8_t intestazione[8];
    if (!lettore.Leggi(0, intestazione, sizeof intestazione))
        return 0;
    // The byte order mark is the same letter twice, II or MM; grande is left alone when it is
    // neither.
    if (intestazione[0] != intestazione[1] || (intestazione[0] != 'I' && intestazione[0] != 'M'))
        return 0;
    grande = intestazione[0] == 'M';
    // classic TIFF only: BigTIFF (43) is left to libtiff
    return valore(intestazione + 2, 2, grande) == 42 ? valore(intestazione + 4, 4, grande) : 0;
}

// Brings each field back to its default, so that a tag missing from this page does not keep the
// last page's value. The two raw buffers need no clearing, as they are resized before each read
// into them.
void FileFaxDirectory::Azzera()
{
    // the lists keep their room from page to page
    std::vector<uint32_t> o = std::move(offset), b = std::move(byte);
    std::vector<uint8_t> v = std::move(m_voci), a = std::move(m_altrove);
    *this = FileFaxDirectory();
    offset = std::move(o);
    byte = std::move(b);
    m_voci = std::move(v);
    m_altrove = std::move(a);
    offset.clear();
    byte.clear();
}

bool FileFaxDirectory::Leggi(FileFaxLettore& lettore, uint32_t posizione, bool grande)
{
    Azzera();
    uint8_t conto[2];
    if (posizione == 0 || !lettore.Leggi(posizione, conto, 2))
        return false;
    const uint32_t voci = valore(conto, 2, grande);
    // Each entry takes 12 bytes, and the next directory's offset takes 4 after the last one: 15
    // entries make 184 bytes, fetched in one read.
    m_voci.resize(12 * size_t(voci) + 4);
    if (voci == 0 || !lettore.Leggi(int64_t(posizione) + 2, m_voci.data(), m_voci.size()))
        return false;
    for (uint32_t i = 0; i < voci; ++i) {
        const uint8_t* v = m_voci.data() + 12 * size_t(i);
        // An entry is a tag in 2 bytes, a type in 2, a count in 4, then 4 bytes holding the values
        // or their offset.
        const uint32_t tag = valore(v, 2, grande), tipo = valore(v + 2, 2, grande), quanti = valore(v + 4, 4, grande);
        // Noted before the filter below, which would skip the tile tags.
        if (tag >= PrimaPiastrella && tag <= UltimaPiastrella)
            piastrelle = true;
        const bool preso = tag == Larghezza || tag == Altezza || tag == Bit || tag == Compressione || tag == Fotometria
            || tag == Ordine || tag == OffsetStrisce || tag == Campioni || tag == RighePerStriscia
            || tag == ByteStrisce || tag == YRes || tag == OpzioniG3 || tag == Unita;
        const int misura = tipo == Short ? 2 : tipo == Long ? 4 : tipo == Rational ? 8 : 0;
        if (!preso || misura == 0 || quanti == 0)
            continue;   // a field or a type this layer takes none of
        // the values in the entry when they fit, else where it says
        const uint8_t* valori = v + 8;
        // One Long or two Shorts fill the 4 bytes exactly and stay in the entry; a Rational takes
        // 8 and is always elsewhere.
        if (size_t(misura) * quanti > 4) {
            // A count claiming more bytes than the file has is refused before memory is set aside
            // for it.
            if (size_t(misura) * quanti > size_t(lettore.Dimensione()))
                return false;
            m_altrove.resize(size_t(misura) * quanti);
            if (!lettore.Leggi(valore(v + 8, 4, grande), m_altrove.data(), m_altrove.size()))
                return false;
            valori = m_altrove.data();
        }
        if (tipo == Rational) {
            const uint32_t sopra = valore(valori, 4, grande), sotto = valore(valori + 4, 4, grande);
            // A zero denominator leaves the default of 98 in place.
            if (tag == YRes && sotto != 0)
                yRes = float(double(sopra) / double(sotto));
            continue;
        }
        // Reads the value by its type's width from the start of the field, so a lone Short is
        // right in either byte order.
        const auto numero = [&](uint32_t n) { return valore(valori + size_t(misura) * n, misura, grande); };
        switch (tag) {
        case Larghezza: larghezza = numero(0); break;
        case Altezza: altezza = numero(0); break;
        case Bit: bit = uint16_t(numero(0)); break;
        case Compressione: compressione = uint16_t(numero(0)); break;
        case Fotometria: fotometria = uint16_t(numero(0)); break;
        case Ordine: ordine = uint16_t(numero(0)); break;
        case Campioni: campioni = uint16_t(numero(0)); break;
        case RighePerStriscia: righePerStriscia = numero(0); break;
        case OpzioniG3: opzioniG3 = numero(0); break;
        case Unita: unita = uint16_t(numero(0)); break;
        case OffsetStrisce:
        case ByteStrisce:
            // A tag that comes twice makes its list longer, which G3InStrisce then refuses by the
            // count.
            for (uint32_t n = 0; n < quanti; ++n)
                (tag == OffsetStrisce ? offset : byte).push_back(numero(n));
            break;
        default: break;
        }
    }
    seguente = valore(m_voci.data() + 12 * size_t(voci), 4, grande);
    return true;
}

bool FileFaxDirectory::G3InStrisce(int64_t byteFile) const
{
    if (compressione != 3 || piastrelle || larghezza == 0 || altezza == 0 || righePerStriscia == 0)
        return false;
    // Without a rows-per-strip tag the value is UINT32_MAX, which becomes one strip as high as the
    // page.
    const uint32_t righe = std::min(righePerStriscia, altezza);
    // Rounded up for a shorter last strip: 2200 rows in strips of 16 need 138.
    const size_t strisce = (size_t(altezza) + righe - 1) / righe;
    if (offset.size() != strisce || byte.size() != strisce)
        return false;
    // The sum is made in 64 bits, so an offset near the top of 32 bits cannot wrap round and pass.
    for (size_t n = 0; n < strisce; ++n)
        if (byte[n] == 0 || int64_t(offset[n]) + int64_t(byte[n]) > byteFile)
            return false;
    return true;
}
