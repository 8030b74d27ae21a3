#include "platform/imaging/CacheTesto.h"

#include "platform/imaging/UnitaPagina.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr qsizetype ByteMassimi = 32 * 1024 * 1024;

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
    sagoma.maschera.resize(size_t(sagoma.larghezza) * size_t(sagoma.altezza));
    for (int y = 0; y < sagoma.altezza; ++y)
        std::copy_n(prova.constScanLine(alto + y) + sinistra, sagoma.larghezza,
                    sagoma.maschera.begin() + qsizetype(y) * sagoma.larghezza);
    return sagoma;
}

bool CacheTesto::Disegna(QImage& superficie, double x, double y, const QString& testo)
{
    if (!m_corrente || superficie.format() != QImage::Format_Grayscale8 || !(x >= 0) || !(y >= 0)
        || x > 1e6 || y > 1e6)
        return false;
    const double interoX = std::floor(x);
    const double interoY = std::floor(y);
    const Chiave chiave{testo, x - interoX, y - interoY};
    auto trovata = m_corrente->constFind(chiave);
    if (trovata == m_corrente->cend()) {
        if (m_byte > ByteMassimi) {
            for (auto& font : m_fonts)
                font.second->clear();
            m_byte = 0;
        }
        Sagoma sagoma = disegnaUnaVolta(chiave);
        m_byte += qsizetype(sagoma.maschera.size()) + testo.size() * 2 + 64;
        trovata = m_corrente->insert(chiave, std::move(sagoma));
    }
    const Sagoma& sagoma = *trovata;
    if (!sagoma.copiabile)
        return false;
    const int ox = int(interoX) + sagoma.dx;
    const int oy = int(interoY) + sagoma.dy;
    const int da = std::max(0, -ox);
    const int a = std::min(sagoma.larghezza, superficie.width() - ox);
    if (da >= a)
        return true;
    uchar* pixel = superficie.bits();
    const qsizetype passo = superficie.bytesPerLine();
    for (int r = std::max(0, -oy); r < sagoma.altezza && oy + r < superficie.height(); ++r) {
        uchar* destinazione = pixel + qsizetype(oy + r) * passo + ox;
        const uchar* maschera = sagoma.maschera.data() + qsizetype(r) * sagoma.larghezza;
        for (int c = da; c < a; ++c)
            destinazione[c] &= maschera[c];
    }
    return true;
}
