/*
 * Pins down the row alignment and the exact bytes of a saved 1-bit bitmap. The second test goes
 * through ControlloImmagine and a real file, so it covers drawing and saving as well as the
 * writer. Fields are read back at fixed offsets, in little-endian order on any host.
 */
#include "platform/imaging/ScrittoreBmp.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "platform/imaging/ControlloImmagine.h"

#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

quint32 a32(const QByteArray& d, int o) { return qFromLittleEndian<quint32>(d.constData() + o); }
quint16 a16(const QByteArray& d, int o) { return qFromLittleEndian<quint16>(d.constData() + o); }

} // namespace

TEST(ScrittoreBmp, ScanAlignArrotondaAMultipliDiQuattro)
{
    // Covers each remainder modulo 4, with zero and two larger row lengths.
    const std::pair<qint32, qint32> casi[] = {{0, 0}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 8}, {99, 100}, {793, 796}};
    for (const auto& [valore, atteso] : casi)
        EXPECT_EQ(ScrittoreBmp::ScanAlign(valore), atteso) << valore;
}

TEST(ScrittoreBmp, LaCopertinaAUnBitHaLaDisposizioneFissata)
{
    ControlloImmagine c;
    // 786 is not a multiple of 8, so each row ends in a partly used byte followed by a padding
    // byte.
    c.CreaBitmap(786, 1100, 1);
    c.setRisoluzione(96, 96);
    c.Disegna([](QPainter& p) { p.fillRect(0, 0, 1, 1, Qt::black); });   // top-left pixel black
    CartellaTemporanea cartella;
    const QString percorso = cartella.file(QStringLiteral("Frontespizio.bmp"));
    c.Salva(percorso, FormatoFile::Bmp, 1);
    const QByteArray d = cartella.leggi(QStringLiteral("Frontespizio.bmp"));
    // 14 + 40 header bytes, 8 of palette and 1100 rows of 100 bytes.
    ASSERT_EQ(d.size(), 110062);
    EXPECT_EQ(d.left(2), QByteArray("BM"));
    EXPECT_EQ(a32(d, 2), 110062u);
    EXPECT_EQ(a32(d, 6), 0u);
    EXPECT_EQ(a32(d, 10), 62u);
    EXPECT_EQ(a32(d, 14), 40u);
    EXPECT_EQ(a32(d, 18), 786u);
    EXPECT_EQ(a32(d, 22), 1100u);
    EXPECT_EQ(a16(d, 26), 1);
    EXPECT_EQ(a16(d, 28), 1);
    EXPECT_EQ(a32(d, 30), 0u);
    EXPECT_EQ(a32(d, 34), 110000u);
    // 96 / 0.0254 = 3779.5, rounded up.
    EXPECT_EQ(a32(d, 38), 3780u);
    EXPECT_EQ(a32(d, 42), 3780u);
    EXPECT_EQ(a32(d, 46), 0u);
    EXPECT_EQ(a32(d, 50), 0u);
    EXPECT_EQ(a32(d, 54), 0u);            // colour 0 black
    EXPECT_EQ(a32(d, 58), 0x00ffffffu);   // colour 1 white
    // the bottom row comes first: all white, then the 14 padding bits at 0
    const int righe = 62;
    EXPECT_EQ(uchar(d[righe]), 0xff);
    EXPECT_EQ(uchar(d[righe + 97]), 0xff);
    EXPECT_EQ(uchar(d[righe + 98]), 0xc0);   // pixels 784 and 785, then padding
    EXPECT_EQ(uchar(d[righe + 99]), 0x00);
    // the top row is the last one; its first pixel is black
    const int ultima = righe + 1099 * 100;
    // Only the highest bit, the leftmost pixel, is clear; the other seven are white.
    EXPECT_EQ(uchar(d[ultima]), 0x7f);
}
