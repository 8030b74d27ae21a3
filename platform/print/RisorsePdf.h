#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRawFont>
#include <QString>
#include <functional>
#include <future>
#include <memory>

// What PDF jobs make alike job after job, kept by the thread that makes them (in the engine, its own) until the
// application ends, so that a running engine pays for it once: the embeddable face of a font, the reduced and
// deflated file of a face for the glyphs a job used, and the G4 coding of a bilevel image a later job draws again.
namespace RisorsePdf {

struct Faccia {
    QString chiave;            // the font's QFont::key()
    QRawFont raw;              // at its units per em: metrics in font units
    double unitaPerEm = 1000;
    bool trueType = false;     // valid, with TrueType outlines
};

// The face QRawFont::fromFont gives for the font.
std::shared_ptr<const Faccia> FacciaDi(const QFont& font);

// The embedded file of a face: the reduced file's length (0: the face cannot be embedded) and its deflated bytes.
struct FileFont {
    qsizetype lunghezza = 0;
    QByteArray deflato;
};

// The file of the face reduced to glifi, made by crea for a glyph set not met lately.
FileFont FileRidotto(const Faccia& faccia, const QList<quint32>& glifi, const std::function<FileFont()>& crea);

// The coding of the bilevel image, started by avvia when this image (the same QImage contents) has none yet.
std::shared_future<QByteArray> Codifica(const QImage& bitmap,
                                        const std::function<std::shared_future<QByteArray>()>& avvia);

} // namespace RisorsePdf
