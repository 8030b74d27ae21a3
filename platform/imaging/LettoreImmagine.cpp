/*
 * Turns a picture file into a surface to draw on, together with the depth and resolution the file
 * had. Carica checks the path, decodes the file, derives the depth from the decoded format and
 * passes both to Superficie. Pictures of one bit end up as pure black and white, packed when
 * possible, and the others as RGB32. Failures leave through GeneraErrore, so a returned surface
 * comes from a decoded picture.
 */
#include "platform/imaging/LettoreImmagine.h"

#include "common/VelmoraError.h"
#include "platform/imaging/CodiciImmagine.h"
#include "platform/imaging/ImmagineUnBit.h"
#include "platform/imaging/Retinatura.h"
#include "platform/imaging/UnitaPagina.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <cmath>

namespace {

const QString Sorgente = QStringLiteral("ControlloImmagine");

int dpiDa(int puntiPerMetro)
{
    // 3780 dots per metre give 96.012, hence 96 dpi; a picture with no resolution takes the
    // drawing one.
    return puntiPerMetro > 0 ? int(std::lround(puntiPerMetro * 0.0254)) : UnitaPagina::DpiDisegno;
}

} // namespace

namespace LettoreImmagine {

int BitsDi(const QImage& immagine)
{
    switch (immagine.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
        // The depth follows the size of the palette: 2 colours count as 1 bit, 3 to 16 as 4 bits,
        // more as 8.
        return immagine.colorCount() <= 2 ? 1 : immagine.colorCount() <= 16 ? 4 : 8;
    case QImage::Format_Grayscale8:
        return 8;
    case QImage::Format_RGB16:
    case QImage::Format_RGB555:
    case QImage::Format_RGB444:
        return 16;
    default:
        return 24;
    }
}

QImage Superficie(const QImage& immagine, int bitsPerPixel)
{
    QImage superficie;
    if (bitsPerPixel == 1 && !immagine.hasAlphaChannel()) {
        // pure black and white stays packed
        superficie = ImmagineUnBit::DaUnBit(immagine);
        // A null result means the two colours are not pure black and white, so the picture goes
        // through grey and is thresholded.
        if (!superficie.isNull()) {
            UnitaPagina::PreparaSuperficie(superficie);
            return superficie;
        }
        superficie = immagine.convertToFormat(QImage::Format_Grayscale8);
        Retinatura::Normalizza(superficie);
        UnitaPagina::PreparaSuperficie(superficie);
        return superficie;
    }
    if (immagine.hasAlphaChannel()) {
        superficie = QImage(immagine.size(), QImage::Format_RGB32);
        superficie.fill(Qt::white);
        // The painter lives only in this block, so it has finished before the surface is converted
        // or returned.
        QPainter pittore(&superficie);
        pittore.drawImage(0, 0, immagine);
    } else {
        superficie = immagine.convertToFormat(QImage::Format_RGB32);
    }
    // Reached at one bit only with transparency: the blend over white can leave greys, which are
    // thresholded here.
    if (bitsPerPixel == 1)
        superficie = Retinatura::UnBit(superficie, Dither::None);
    UnitaPagina::PreparaSuperficie(superficie);
    return superficie;
}

ImmagineCaricata Carica(const QString& percorso)
{
    const QFileInfo info(percorso);
    // Tested before decoding, since a missing file would otherwise also yield a null image and be
    // reported as a bad format.
    if (!info.exists() || !info.isFile())
        GeneraErrore(ErroriImmagine::FileNonTrovato, Sorgente,
                     QStringLiteral("Impossibile trovare il file '%1'").arg(percorso));
    if (!info.isReadable())
        GeneraErrore(ErroriImmagine::AccessoNegato, Sorgente,
                     QStringLiteral("Errore di accesso al file '%1'").arg(percorso));
    QImageReader lettore(percorso);
    // The content decides the format, so a PNG named .bmp still loads.
    lettore.setDecideFormatFromContent(true);
    const QImage immagine = lettore.read();
    if (immagine.isNull())
        GeneraErrore(ErroriImmagine::FormatoNonValido, Sorgente,
                     QStringLiteral("Formato di file non valido: '%1' (%2)").arg(percorso, lettore.errorString()));

    ImmagineCaricata caricata;
    caricata.bitsPerPixel = BitsDi(immagine);
    caricata.dpiX = dpiDa(immagine.dotsPerMeterX());
    caricata.dpiY = dpiDa(immagine.dotsPerMeterY());
    caricata.superficie = Superficie(immagine, caricata.bitsPerPixel);
    return caricata;
}

} // namespace LettoreImmagine
