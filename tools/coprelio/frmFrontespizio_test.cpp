/*
 * Checks the preview window from the RTF file to the bytes of the bitmap it writes. The fixture
 * points the data folder at a temporary one, and its drawing helper writes the inputs there, runs
 * the window's own method and returns the finished file. The tests then look at header fields and
 * single pixels through two small readers, or compare whole files. The window is never shown, so
 * the resize test has to deliver its events itself.
 */
#include "tools/coprelio/frmFrontespizio.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <gtest/gtest.h>

namespace {

// Reads a little-endian number: the bytes EE AD 01 00 give 110062. The casts to quint8 stop a byte
// above 7F from being sign-extended, and the top byte is widened before its shift so that it
// cannot reach a sign bit.
quint32 u32(const QByteArray& b, int o)
{
    return static_cast<quint8>(b[o]) | static_cast<quint8>(b[o + 1]) << 8 | static_cast<quint8>(b[o + 2]) << 16
           | static_cast<quint32>(static_cast<quint8>(b[o + 3])) << 24;
}

// Pixel (x, y) of the page, y from the top: black when its bit is 1.
bool nero(const QByteArray& b, int x, int y)
{
    // A positive height stores the rows bottom up, so y = 0 is the last row, 1099. Within a row
    // the leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
    const int riga = 1100 - 1 - y;
    return (static_cast<quint8>(b[62 + riga * 100 + x / 8]) >> (7 - x % 8)) & 1;
}

QByteArray rtf(const QString& testo)
{
    // \fs counts half points, so the text is 28 points high. The text goes in unescaped, which
    // lets a test pass control words such as \par.
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs56 " + testo.toLatin1() + "}";
}

class Coprelio : public ::testing::Test {
protected:
    // The window member is already built when this runs. That is early enough, because the window
    // asks for the data folder only when it draws.
    Coprelio() { qputenv("VELMORA_HOME", QFile::encodeName(cartella.path())); }
    ~Coprelio() override { qunsetenv("VELMORA_HOME"); }

    // The background goes to the path the window proposed for the RTF, copertina.bmp. With no
    // image that file is not written, and the page stays white behind the text.
    QByteArray disegna(const QByteArray& testo, const QImage& sfondo = QImage())
    {
        const QString fileRtf = cartella.scrivi(QStringLiteral("copertina.rtf"), testo);
        finestra.ImpostaFileRtf(fileRtf);
        if (!sfondo.isNull())
            sfondo.save(finestra.FileBmp(), "BMP");
        // A fatal ASSERT cannot be used in a function that returns a value, so callers check the
        // size before they index into the bytes.
        EXPECT_TRUE(finestra.CreaImmagineFrontespizio()) << finestra.UltimoErrore().toStdString();
        return cartella.leggi(QStringLiteral("TmpFrontespizio.bmp"));
    }

    // Declared before the window, so the folder is destroyed after it.
    CartellaTemporanea cartella;
    frmFrontespizio finestra;
};

} // namespace

TEST_F(Coprelio, IntestazioneEPaletteFissate)
{
    const QByteArray b = disegna(rtf(QStringLiteral("FRONTESPIZIO")));
    ASSERT_EQ(b.size(), 110062);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    // Pairs of byte offset and expected value. The pixels start at 62 = 14 + 40 + 8, after the two
    // headers and two palette entries. A row of 786 bits needs 99 bytes and is padded to 100, so
    // 1100 rows make 110000.
    const std::pair<int, quint32> campi[] = {{2, 110062}, {6, 0}, {10, 62}, {14, 40}, {18, 786}, {22, 1100},
                                             {30, 0}, {34, 110000}, {38, 3780}, {42, 3780}, {46, 0}, {50, 0}};
    for (const auto& [posizione, valore] : campi)
        EXPECT_EQ(u32(b, posizione), valore) << "offset " << posizione;
    // Two 16-bit fields, planes and bits per pixel, both 1, so they are compared as bytes and not
    // through u32.
    EXPECT_EQ(b.mid(26, 4), QByteArray::fromHex("01000100"));
    EXPECT_EQ(b.mid(54, 8), QByteArray::fromHex("ffffff0000000000"));
    int neriInAlto = 0;
    int neriAltrove = 0;
    for (int y = 0; y < 1100; ++y) {
        for (int x = 0; x < 786; ++x) {
            if (nero(b, x, y))
                ++(y < 80 ? neriInAlto : neriAltrove);
        }
        // 786 is 98 * 8 + 2: byte 98 holds the last two pixels in its top bits, and its lower six
        // bits and byte 99 are padding.
        EXPECT_EQ(static_cast<quint8>(b[62 + y * 100 + 98]) & 0x3f, 0) << "padding riga " << y;
        EXPECT_EQ(static_cast<quint8>(b[62 + y * 100 + 99]), 0) << "padding riga " << y;
    }
    EXPECT_GT(neriInAlto, 200);   // the text on the first line, upright at the top
    EXPECT_EQ(neriAltrove, 0);
    // drawing again overwrites the whole file
    EXPECT_EQ(disegna(rtf(QStringLiteral("ALTRO"))).size(), 110062);
}

TEST_F(Coprelio, SfondoGrandeTagliatoETestoInOEsclusivo)
{
    // black band at the top, black column past the page's right edge and rows past its bottom
    QImage sfondo(1000, 1400, QImage::Format_RGB32);
    // The black areas tell cutting from scaling. Squeezed from 1000 x 1400 to the page, the right
    // column would begin near x = 617 and the bottom rows near y = 864, and the two last checks
    // would find black.
    sfondo.fill(Qt::white);
    QPainter p(&sfondo);
    p.fillRect(QRect(0, 0, 786, 60), Qt::black);
    p.fillRect(QRect(786, 0, 214, 1400), Qt::black);
    p.fillRect(QRect(0, 1100, 1000, 300), Qt::black);
    p.fillRect(QRect(700, 500, 20, 20), Qt::black);
    p.end();
    const QByteArray b = disegna(rtf(QStringLiteral("MMMMMMMM")), sfondo);
    ASSERT_EQ(b.size(), 110062);
    int biancoNellaFascia = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 786; ++x)
            biancoNellaFascia += nero(b, x, y) ? 0 : 1;
    EXPECT_GT(biancoNellaFascia, 50);              // the text turned the black band white
    EXPECT_TRUE(nero(b, 710, 510));                // the background's own mark
    EXPECT_FALSE(nero(b, 785, 600));               // nothing of what lies past the right edge
    EXPECT_FALSE(nero(b, 400, 1099));              // nor past the bottom
}

TEST_F(Coprelio, TestoPiuLungoDiUnaPaginaDisegnaSoloLaPrima)
{
    const auto righe = [](int quante) {
        QString testo;
        for (int i = 0; i < quante; ++i)
            testo += QStringLiteral("riga %1\\par ").arg(i);
        return testo;
    };
    // The two texts share their first hundred lines, so the pages can differ only if something
    // past the first page is drawn.
    const QByteArray cento = disegna(rtf(righe(100)));
    const QByteArray duecento = disegna(rtf(righe(200)));
    ASSERT_EQ(cento.size(), 110062);
    EXPECT_EQ(cento, duecento);  // both fill the page; the rest is left out
    int neriInBasso = 0;
    for (int y = 1000; y < 1100; ++y)
        for (int x = 0; x < 786; ++x)
            neriInBasso += nero(cento, x, y) ? 1 : 0;
    EXPECT_GT(neriInBasso, 0);
}

TEST_F(Coprelio, RtfMancanteMostraLErroreELasciaIlFileDiPrima)
{
    const QByteArray prima = disegna(rtf(QStringLiteral("PRIMA")));
    finestra.ImpostaFileRtf(cartella.file(QStringLiteral("manca.rtf")));
    EXPECT_EQ(finestra.FileBmp(), cartella.file(QStringLiteral("manca.bmp")));
    // Returns without waiting for an operator, since the message box is opened and not run in a
    // loop.
    EXPECT_FALSE(finestra.CreaImmagineFrontespizio());
    EXPECT_TRUE(finestra.UltimoErrore().startsWith(QStringLiteral("Errore 53 - "))) << finestra.UltimoErrore().toStdString();
    EXPECT_EQ(cartella.leggi(QStringLiteral("TmpFrontespizio.bmp")), prima);
}

TEST_F(Coprelio, LaFinestraStrettaLasciaLImmagineAZero)
{
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Frontespizio preview"));
    finestra.resize(300, 200);
    // A hidden widget gets its resize event only when shown, so it is sent by hand. The handler
    // reads the window's own size, so resize() must come first.
    QResizeEvent evento(QSize(300, 200), finestra.size());
    QCoreApplication::sendEvent(&finestra, &evento);
    EXPECT_EQ(finestra.IXPFrontespizio()->width(), 300);
    EXPECT_EQ(finestra.IXPFrontespizio()->height(), 200 - 40);
    finestra.resize(10, 20);
    QResizeEvent stretto(QSize(10, 20), QSize(300, 200));
    QCoreApplication::sendEvent(&finestra, &stretto);
    EXPECT_EQ(finestra.IXPFrontespizio()->width(), 10);
    EXPECT_EQ(finestra.IXPFrontespizio()->height(), 0);
}
