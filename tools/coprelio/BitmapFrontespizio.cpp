#include "tools/coprelio/BitmapFrontespizio.h"

#include "common/VelmoraError.h"
#include "engine/formats/ApiAvanzate.h"

#include <QFile>
#include <QSaveFile>

namespace BitmapFrontespizio {

namespace {

constexpr int bytePerRiga = 100;
constexpr int righe = 1100;
constexpr int inizioPixel = 62;

// The engine's cover bitmap has black as colour 0; the preview has white as colour 0 and black as 1: the same
// page with the palette swapped and every pixel bit inverted, the padding after pixel 786 left at 0.
QByteArray inPaletteDellAnteprima(QByteArray bmp)
{
    const QByteArray bianco = QByteArray::fromHex("ffffff00");
    const QByteArray nero = QByteArray::fromHex("00000000");
    bmp.replace(54, 4, bianco);
    bmp.replace(58, 4, nero);
    char* pixel = bmp.data() + inizioPixel;
    for (int r = 0; r < righe; ++r) {
        char* riga = pixel + r * bytePerRiga;
        for (int b = 0; b < bytePerRiga; ++b)
            riga[b] = static_cast<char>(~riga[b]);
        riga[98] = static_cast<char>(riga[98] & 0xC0);
        riga[99] = 0;
    }
    return bmp;
}

} // namespace

void Crea(const QString& fileSfondo, const QTextDocument& testo, const QString& file)
{
    const QString disegno = file + QStringLiteral(".disegno");
    QFile::remove(disegno);
    ApiAvanzate::GeneraImmagineFrontespizio(fileSfondo, disegno, testo);
    QFile letto(disegno);
    QByteArray bmp;
    if (letto.open(QIODevice::ReadOnly))
        bmp = letto.readAll();
    letto.close();
    QFile::remove(disegno);
    if (bmp.size() != Dimensione)
        GeneraErrore(75, QStringLiteral("Coprelio"), QStringLiteral("Errore di accesso al percorso/file"));
    QSaveFile uscita(file);
    if (!uscita.open(QIODevice::WriteOnly) || uscita.write(inPaletteDellAnteprima(bmp)) != Dimensione
        || !uscita.commit())
        GeneraErrore(75, QStringLiteral("Coprelio"), QStringLiteral("Errore di accesso al percorso/file"));
}

} // namespace BitmapFrontespizio
