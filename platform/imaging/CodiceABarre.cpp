/*
 * Turns the stored data into a zint symbol of one pixel a module, enlarges it by a whole factor to
 * fit the target bitmap, turns it to the chosen direction and paints its black pixels through the
 * target's painter. Disegna is the one step that works: it reads what the setters left and fills
 * the values that the getters return. The symbology table decides the zint code, the input mode
 * and the meaning of the third parameter.
 */
#include "platform/imaging/CodiceABarre.h"

#include "common/Cp1252.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/imaging/SimbologieZint.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <zint.h>

#include <algorithm>
#include <memory>

namespace {

struct CancellaSimbolo {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// A value out of range falls back differently by use. With a limit of 4, a 9 becomes 0 as a size
// or check digit option, which leaves the choice to zint, but becomes 4 as a correction level,
// where zero or less gives zint's automatic -1.
void applicaTerzo(zint_symbol& s, const Simbologia& voce, int valore)
{
    switch (voce.uso) {
    case UsoTerzoParametro::CifraControllo:
        s.option_2 = (valore >= 0 && valore <= voce.limite) ? valore : 0;
        break;
    case UsoTerzoParametro::LivelloCorrezione:
        s.option_1 = valore <= 0 ? -1 : std::min(valore, voce.limite);
        break;
    case UsoTerzoParametro::Dimensione:
        s.option_2 = (valore >= 0 && valore <= voce.limite) ? valore : 0;
        break;
    case UsoTerzoParametro::Nessuno:
        break;
    }
}

// The symbol at one pixel a module, black 0 and white 255.
QImage moduliDi(const zint_symbol& s)
{
    QImage moduli(s.bitmap_width, s.bitmap_height, QImage::Format_Grayscale8);
    for (int y = 0; y < s.bitmap_height; ++y) {
        uchar* riga = moduli.scanLine(y);
        // zint's rows are RGB triples with no padding, while QImage may pad its own, hence a start
        // computed for each row on both sides.
        const unsigned char* rgb = s.bitmap + size_t(y) * size_t(s.bitmap_width) * 3;
        for (int x = 0; x < s.bitmap_width; ++x)
            riga[x] = (rgb[3 * x] + rgb[3 * x + 1] + rgb[3 * x + 2]) < 384 ? 0 : 255;
    }
    return moduli;
}

} // namespace

bool CodiceABarre::Disegna(ControlloImmagine& destinazione)
{
    m_testo.clear();
    m_errore.clear();
    // The leading :: is needed: inside the class the plain name is the getter.
    const ::Simbologia* voce = SimbologieZint::Cerca(m_simbologia);
    if (!voce || voce->zint == 0) {
        m_errore = QStringLiteral("Simbologia %1 non disponibile").arg(m_simbologia);
        return false;
    }
    if (!destinazione.HaBitmap()) {
        m_errore = QStringLiteral("Nessuna immagine caricata");
        return false;
    }

    std::unique_ptr<zint_symbol, CancellaSimbolo> simbolo(ZBarcode_Create());
    zint_symbol& s = *simbolo;
    s.symbology = voce->zint;
    s.input_mode = voce->modoDati;
    s.scale = 0.5f;            // one pixel a module
    s.show_hrt = 0;
    s.whitespace_width = 0;
    s.whitespace_height = 0;
    s.border_width = 0;
    s.guard_descent = 0;
    s.output_options = BARCODE_NO_QUIET_ZONES;
    applicaTerzo(s, *voce, m_terzo);
    const QByteArray dati = Cp1252::encode(m_dati);
    const int esito = ZBarcode_Encode_and_Buffer(&s, reinterpret_cast<const unsigned char*>(dati.constData()),
                                                 int(dati.size()), 0);
    // Codes below ZINT_ERROR are warnings, and the symbol is still drawn.
    if (esito >= ZINT_ERROR || !s.bitmap || s.bitmap_width <= 0) {
        m_errore = QStringLiteral("Codice a barre non creato: %1").arg(QString::fromUtf8(s.errtxt));
        return false;
    }
    m_testo = QString::fromUtf8(reinterpret_cast<const char*>(s.text));

    // Length runs along the modules and thickness across them. The offset is always horizontal, so
    // it shortens the length of a flat symbol but the thickness of an upright one.
    const bool verticale = m_direzione == 2 || m_direzione == 3;
    const int spazioX = std::max(0, destinazione.Larghezza() - m_spostamento);
    const int lunghezza = verticale ? destinazione.Altezza() : spazioX;
    const int spessore = verticale ? spazioX : destinazione.Altezza();
    const QImage moduli = moduliDi(s);
    const bool lineare = s.rows <= 1;
    int modulo = std::max(1, lunghezza / moduli.width());
    // Both sides must fit: 20 by 20 modules in 300 by 100 pixels give min(15, 5), so 5.
    if (!lineare)
        modulo = std::max(1, std::min(modulo, spessore / std::max(1, moduli.height())));
    QImage barre = moduli.scaled(moduli.width() * modulo, lineare ? std::max(1, spessore) : moduli.height() * modulo,
                                 Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (m_direzione >= 1 && m_direzione <= 3) {
        QTransform giro;
        giro.rotate(m_direzione == 1 ? 180 : m_direzione == 2 ? 90 : 270);
        barre = barre.transformed(giro);
    }
    // Taken before the turn, so an upright symbol reports the same counts; a failed call leaves
    // the earlier ones.
    m_moduli = moduli.width();
    m_righe = s.rows;
    m_pixelModulo = modulo;

    // only the black modules are drawn
    QImage maschera(barre.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < barre.height(); ++y) {
        const uchar* sorgente = barre.constScanLine(y);
        QRgb* riga = reinterpret_cast<QRgb*>(maschera.scanLine(y));
        for (int x = 0; x < barre.width(); ++x)
            riga[x] = sorgente[x] < 128 ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0);
    }
    const int inizio = m_spostamento;
    destinazione.Disegna([&](QPainter& p) { p.drawImage(inizio, 0, maschera); });
    return true;
}
