#include "platform/imaging/CacheTesto.h"

#include "platform/imaging/UnitaPagina.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr qsizetype ByteMassimi = 32 * 1024 * 1024;

// For each byte of a mask row (eight pixels, the first in the highest bit, a set bit black) the eight pixels it
// leaves: 0 under black, 255 under white, for an AND with the page's pixels.
constexpr auto Pixel8 = [] {
    std::array<std::array<uchar, 8>, 256> tabella{};
    for (int b = 0; b < 256; ++b)
        for (int j = 0; j < 8; ++j)
            tabella[size_t(b)][size_t(j)] = (b & (0x80 >> j)) ? 0 : 255;
    return tabella;
}();

// The black of one mask row onto the pixels from..to of a page row (pixel 0 of both at the box's left edge).
void Annerisci(uchar* pixel, const uchar* neri, int da, int a)
{
    int x = da;
    for (; x < a && (x & 7); ++x)
        if (neri[x >> 3] & (0x80 >> (x & 7)))
            pixel[x] = 0;
    for (; x + 8 <= a; x += 8) {
        const uchar otto = neri[x >> 3];
        if (otto == 0)
            continue;
        quint64 pagina;
        quint64 bianchi;
        std::memcpy(&pagina, pixel + x, sizeof pagina);
        std::memcpy(&bianchi, Pixel8[otto].data(), sizeof bianchi);
        pagina &= bianchi;
        std::memcpy(pixel + x, &pagina, sizeof pagina);
    }
    for (; x < a; ++x)
        if (neri[x >> 3] & (0x80 >> (x & 7)))
            pixel[x] = 0;
}

// The black of one mask row onto a packed page row (a set bit white): mask pixels da..a land at page pixels ox + da
// .. ox + a, all inside the row.
void AnnerisciBit(uchar* riga, const uchar* neri, int da, int a, int ox)
{
    for (int k = da >> 3; k <= (a - 1) >> 3; ++k) {
        unsigned otto = neri[k];
        if (8 * k < da)
            otto &= 0xffu >> (da - 8 * k);
        if (8 * k + 8 > a)
            otto &= (0xffu << (8 * k + 8 - a)) & 0xffu;
        if (otto == 0)
            continue;
        const int pixel = ox + 8 * k;
        const int byte = pixel >> 3;   // rounded down, also for a byte begun left of the row
        const unsigned due = (otto << 8) >> (pixel & 7);
        if (due >> 8)
            riga[byte] &= uchar(~(due >> 8));
        if (due & 0xffu)
            riga[byte + 1] &= uchar(~due);
    }
}

} // namespace

CacheTesto::Sagoma CacheTesto::daDisegnare()
{
    Sagoma sagoma;
    sagoma.copiabile = false;
    return sagoma;
}

void CacheTesto::setFont(const QFont& font)
{
    if (m_corrente && font == m_font)
        return;
    m_font = font;
    const auto trovato = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const auto& f) { return f.first == font; });
    if (trovato != m_fonts.end()) {
        m_corrente = trovato->second.get();
        return;
    }
    m_fonts.emplace_back(font, std::make_unique<Sagome>());
    m_corrente = m_fonts.back().second.get();
}

// The painter draws the run on white at the same fraction of a pixel, with room all round for overhangs.
CacheTesto::Sagoma CacheTesto::disegnaUnaVolta(const Chiave& chiave) const
{
    QImage misura(1, 1, QImage::Format_Grayscale8);
    UnitaPagina::PreparaSuperficie(misura);
    const QFontMetricsF metriche(m_font, &misura);
    const int margine = int(std::ceil(metriche.height())) + 8;
    const int larghezza = int(std::ceil(metriche.horizontalAdvance(chiave.testo))) + 2 * margine;
    const int altezza = int(std::ceil(metriche.height())) + 2 * margine;
    const int origineY = margine + int(std::ceil(metriche.ascent()));
    QImage prova(larghezza, altezza, QImage::Format_Grayscale8);
    UnitaPagina::PreparaSuperficie(prova);
    prova.fill(255);
    {
        QPainter p(&prova);
        p.setFont(m_font);
        p.setPen(Qt::black);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.drawText(QPointF(margine + chiave.frazioneX, origineY + chiave.frazioneY), chiave.testo);
    }
    int sinistra = larghezza, destra = -1, alto = altezza, basso = -1;
    for (int y = 0; y < altezza; ++y) {
        const uchar* riga = prova.constScanLine(y);
        for (int x = 0; x < larghezza; ++x) {
            if (riga[x] == 255)
                continue;
            if (riga[x] != 0)
                return daDisegnare();
            sinistra = std::min(sinistra, x);
            destra = std::max(destra, x);
            alto = std::min(alto, y);
            basso = std::max(basso, y);
        }
    }
    Sagoma sagoma;
    if (destra < 0)
        return sagoma;
    if (sinistra == 0 || alto == 0 || destra == larghezza - 1 || basso == altezza - 1)
        return daDisegnare();   // the run may reach beyond the scratch surface
    sagoma.dx = sinistra - margine;
    sagoma.dy = alto - origineY;
    sagoma.larghezza = destra - sinistra + 1;
    sagoma.altezza = basso - alto + 1;
    sagoma.byteRiga = (sagoma.larghezza + 7) / 8;
    sagoma.maschera.assign(size_t(sagoma.byteRiga) * size_t(sagoma.altezza), 0);
    for (int y = 0; y < sagoma.altezza; ++y) {
        const uchar* riga = prova.constScanLine(alto + y) + sinistra;
        uchar* neri = sagoma.maschera.data() + qsizetype(y) * sagoma.byteRiga;
        for (int x = 0; x < sagoma.larghezza; ++x)
            if (riga[x] == 0)
                neri[x >> 3] |= uchar(0x80 >> (x & 7));
    }
    return sagoma;
}

// Rows of byteRiga + 1 bytes padded with clear bytes to whole 8-byte words, ANDed in a word at a time.
int CacheTesto::byteSpostati(const Sagoma& sagoma) { return (sagoma.byteRiga + 1 + 7) & ~7; }

const std::vector<uchar>& CacheTesto::spostata(Sagoma& sagoma, int pixel)
{
    std::vector<uchar>& righe = sagoma.spostate[size_t(pixel)];
    if (!righe.empty())
        return righe;
    const int byteSpostati = CacheTesto::byteSpostati(sagoma);
    righe.assign(size_t(byteSpostati) * size_t(sagoma.altezza), 0);
    for (int r = 0; r < sagoma.altezza; ++r) {
        const uchar* neri = sagoma.maschera.data() + qsizetype(r) * sagoma.byteRiga;
        uchar* riga = righe.data() + qsizetype(r) * byteSpostati;
        for (int k = 0; k < sagoma.byteRiga; ++k) {
            riga[k] |= uchar(neri[k] >> pixel);
            riga[k + 1] = uchar(neri[k] << (8 - pixel));
        }
    }
    m_byte += qsizetype(righe.size());
    return righe;
}

bool CacheTesto::Disegna(QImage& superficie, double x, double y, const QString& testo, int rigaMinima)
{
    const bool impaccata = superficie.format() == QImage::Format_Mono && superficie.colorCount() == 2
        && superficie.color(0) == qRgb(0, 0, 0) && superficie.color(1) == qRgb(255, 255, 255);
    if (!m_corrente || (!impaccata && superficie.format() != QImage::Format_Grayscale8) || !(x >= 0) || !(y >= 0)
        || x > 1e6 || y > 1e6)
        return false;
    const double interoX = std::floor(x);
    const double interoY = std::floor(y);
    const Chiave chiave{testo, x - interoX, y - interoY};
    auto trovata = m_corrente->find(chiave);
    if (trovata == m_corrente->end()) {
        if (m_byte > ByteMassimi) {
            for (auto& font : m_fonts)
                font.second->clear();
            m_byte = 0;
        }
        Sagoma sagoma = disegnaUnaVolta(chiave);
        m_byte += qsizetype(sagoma.maschera.size()) + testo.size() * 2 + 64;
        // the caller's text may be read in place (QString::fromRawData): the cache keeps a copy of its own
        Chiave copia{QString(testo.constData(), testo.size()), chiave.frazioneX, chiave.frazioneY};
        trovata = m_corrente->insert(std::move(copia), std::move(sagoma));
    }
    Sagoma& sagoma = *trovata;
    if (!sagoma.copiabile)
        return false;
    const int ox = int(interoX) + sagoma.dx;
    const int oy = int(interoY) + sagoma.dy;
    const int da = std::max(0, -ox);
    const int a = std::min(sagoma.larghezza, superficie.width() - ox);
    if (da >= a)
        return true;
    const int fine = std::min(sagoma.altezza, superficie.height() - oy);
    if (oy + std::max(0, -oy) < rigaMinima && std::max(0, -oy) < fine)
        return false;
    uchar* pixel = superficie.bits();
    const qsizetype passo = superficie.bytesPerLine();
    if (impaccata && da == 0 && a == sagoma.larghezza) {
        // the whole width on the page: the mask moved to the page's bit offset, ANDed in byte by byte
        const std::vector<uchar>& righe = spostata(sagoma, ox & 7);
        const int byteSpostati = CacheTesto::byteSpostati(sagoma);
        // the row may end before the moved mask's last byte (clear) and its padding
        const int quanti = int(std::min<qsizetype>(sagoma.byteRiga + 1, passo - (ox >> 3)));
        const int parole = int(std::min<qsizetype>(byteSpostati, passo - (ox >> 3))) / 8 * 8;
        for (int r = std::max(0, -oy); r < fine; ++r) {
            uchar* riga = pixel + qsizetype(oy + r) * passo + (ox >> 3);
            const uchar* neri = righe.data() + qsizetype(r) * byteSpostati;
            int k = 0;
            for (; k < parole; k += 8) {
                quint64 pagina;
                quint64 nero;
                std::memcpy(&pagina, riga + k, sizeof pagina);
                std::memcpy(&nero, neri + k, sizeof nero);
                pagina &= ~nero;
                std::memcpy(riga + k, &pagina, sizeof pagina);
            }
            for (; k < quanti; ++k)
                riga[k] &= uchar(~neri[k]);
        }
        return true;
    }
    for (int r = std::max(0, -oy); r < fine; ++r) {
        const uchar* neri = sagoma.maschera.data() + qsizetype(r) * sagoma.byteRiga;
        if (impaccata)
            AnnerisciBit(pixel + qsizetype(oy + r) * passo, neri, da, a, ox);
        else
            Annerisci(pixel + qsizetype(oy + r) * passo + ox, neri, da, a);
    }
    return true;
}
