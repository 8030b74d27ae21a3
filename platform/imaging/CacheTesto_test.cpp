#include "platform/imaging/ControlloImmagine.h"

#include "platform/imaging/UnitaPagina.h"

#include <QFontMetricsF>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Corsa {
    double x;
    double y;
    const char* testo;
};

// Runs at many fractions of a pixel, repeated so that later draws come from the cache, some beyond the edges; the
// last one is left to the painter (left of the page), which turns a packed bitmap into its Grayscale8 form.
const Corsa corse[] = {
    {590.3, 20.0, "a"},         {602.0, 120.0, "i"},          // inside, in the last bytes of a packed row
    {0, 0, "fattura"},          {21.6, 33.0, "fattura"},      {43.2, 66.0, "fattura"},
    {64.8, 99.0, "cliente 0042"}, {86.4, 132.0, "cliente 0042"}, {108.0, 165.0, "1.234,56"},
    {3.3, 200.5, "àèéìòù €"},   {250.75, 230.25, "fattura"},  {560.4, 290.0, "fuori a destra"},
    {100.0, -10.0, "fuori in alto"}, {100.0, 388.0, "fuori in basso"}, {300.1, 320.0, "   "},
    {310.0, 340.0, ""},         {21.6, 360.0, "Pag   1 riga  1"}, {-12.5, 260.0, "fuori a sinistra"},
};

struct Carattere {
    const char* famiglia;
    double punti;
    bool grassetto;
    bool corsivo;
    bool sottolineato;
    bool barrato;
};

const Carattere caratteri[] = {
    {"Courier New", 27, false, false, false, false}, {"Courier New", 8, true, false, false, false},
    {"Arial", 10, false, true, true, false},         {"Times New Roman", 14, false, false, false, true},
    {"Courier New", 70, true, true, false, false},
};

QFont fontDi(const Carattere& c)
{
    QFont font(QString::fromLatin1(c.famiglia));
    font.setPointSizeF(c.punti);
    font.setBold(c.grassetto);
    font.setItalic(c.corsivo);
    font.setUnderline(c.sottolineato);
    font.setStrikeOut(c.barrato);
    return font;
}

QImage paginaBianca(int larghezza, int altezza)
{
    QImage pagina(larghezza, altezza, QImage::Format_Grayscale8);
    UnitaPagina::PreparaSuperficie(pagina);
    pagina.fill(255);
    return pagina;
}

// The painter set to draw text as on a 1-bit page; the font's ascent.
double comeSuUnBit(QPainter& p, const QImage& pagina, const QFont& font)
{
    QFont senzaSfumature = font;
    senzaSfumature.setStyleStrategy(QFont::NoAntialias);
    p.setFont(senzaSfumature);
    p.setPen(Qt::black);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    return QFontMetricsF(senzaSfumature, &pagina).ascent();
}

// What the painter alone draws for the same runs on a 1-bit page.
QImage disegnoDelPittore(const QFont& font, int larghezza, int altezza)
{
    QImage attesa = paginaBianca(larghezza, altezza);
    QPainter p(&attesa);
    const double ascesa = comeSuUnBit(p, attesa, font);
    for (const Corsa& c : corse)
        for (int volta = 0; volta < 2; ++volta)
            p.drawText(QPointF(float(c.x), float(c.y) + ascesa), QString::fromUtf8(c.testo));
    return attesa;
}

} // namespace

TEST(CacheTesto, TestoSuUnBitUgualeAlPittorePixelPerPixel)
{
    // on the packed bitmap and on its Grayscale8 form, with a right edge inside a byte of the packed rows
    struct Forma { bool inGrigi; int larghezza; };
    const Forma forme[] = {{false, 640}, {false, 637}, {true, 640}, {true, 637}};
    for (const Carattere& carattere : caratteri)
        for (const Forma& forma : forme) {
            SCOPED_TRACE(carattere.famiglia);
            SCOPED_TRACE(carattere.punti);
            SCOPED_TRACE(forma.inGrigi ? "in grigi" : "impaccata");
            SCOPED_TRACE(forma.larghezza);
            const QFont font = fontDi(carattere);
            ControlloImmagine lead;
            lead.CreaBitmap(forma.larghezza, 400, 1);
            if (forma.inGrigi)
                lead.Disegna([](QPainter&) {});
            lead.setFont(font);
            lead.setColoreTesto(Qt::black);
            lead.setDisegnoPersistente(true);
            for (const Corsa& c : corse)
                for (int volta = 0; volta < 2; ++volta)
                    ASSERT_EQ(lead.DisegnaTesto(float(c.x), float(c.y), QString::fromUtf8(c.testo)), 0);
            lead.setDisegnoPersistente(false);
            const QImage attesa = disegnoDelPittore(font, forma.larghezza, 400);
            const QImage ottenuta = lead.Immagine();
            ASSERT_EQ(ottenuta.format(), QImage::Format_Grayscale8);
            int diversi = 0;
            int neri = 0;
            for (int y = 0; y < attesa.height(); ++y)
                for (int x = 0; x < attesa.width(); ++x) {
                    diversi += attesa.constScanLine(y)[x] != ottenuta.constScanLine(y)[x];
                    neri += ottenuta.constScanLine(y)[x] == 0;
                }
            EXPECT_EQ(diversi, 0);
            EXPECT_GT(neri, 500);
        }
}

TEST(CacheTesto, TestoColoratoEPaginaGrigiaRestanoAlPittore)
{
    // A grey pen on a 1-bit page and text on an 8-bit page draw as before.
    for (const int bits : {1, 8}) {
        ControlloImmagine lead;
        lead.CreaBitmap(200, 60, bits);
        lead.setFont(QFont(QStringLiteral("Courier New"), 20));
        lead.setColoreTesto(bits == 1 ? QColor(100, 100, 100) : QColor(Qt::black));
        lead.setDisegnoPersistente(true);
        ASSERT_EQ(lead.DisegnaTesto(2.5f, 3.0f, QStringLiteral("fattura")), 0);
        lead.setDisegnoPersistente(false);
        int scuri = 0;
        for (int y = 0; y < lead.Altezza(); ++y)
            for (int x = 0; x < lead.Larghezza(); ++x)
                scuri += qGray(lead.Pixel(x, y)) < 128;
        EXPECT_GT(scuri, 50) << bits;
    }
}

TEST(CacheTesto, UnTestoLettoSulPostoRestaNellaCacheComeEra)
{
    // the run is read in place from a buffer that then holds another text; the cache grows (its keys hashed
    // again) and is asked for that other text: it must not answer with the first run
    const QFont font(QStringLiteral("Courier New"), 12);
    QImage attesa = paginaBianca(1728, 400);
    QPainter p(&attesa);
    const double ascesa = comeSuUnBit(p, attesa, font);
    ControlloImmagine lead;
    lead.CreaBitmap(1728, 400, 1);
    lead.setFont(font);
    lead.setColoreTesto(Qt::black);
    lead.setDisegnoPersistente(true);
    const auto disegna = [&](float x, float y, const QString& testo) {
        ASSERT_EQ(lead.DisegnaTesto(x, y, testo), 0);
        p.drawText(QPointF(x, y + ascesa), testo);
    };
    QString buffer = QStringLiteral("fattura");
    buffer.detach();
    disegna(10, 20, QString::fromRawData(buffer.constData(), buffer.size()));
    buffer.replace(0, buffer.size(), QStringLiteral("cliente"));
    for (int i = 0; i < 300; ++i)
        disegna(float(10 + (i % 16) * 107), float(60 + (i / 16) * 17), QStringLiteral("voce %1").arg(i));
    disegna(10, 40, QStringLiteral("cliente"));
    lead.setDisegnoPersistente(false);
    p.end();
    const QImage ottenuta = lead.Immagine().convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < attesa.height(); ++y)
        ASSERT_EQ(std::memcmp(attesa.constScanLine(y), ottenuta.constScanLine(y), size_t(attesa.width())), 0) << y;
}
