/*
 * Keeps per-thread caches of the costly parts of a PDF: font faces, reduced font files and image
 * codings. Each lookup goes through DelThread, searches its own cache and, on a miss, makes the
 * entry and stores it for later jobs. The caches are thread_local, so they need no lock. Faces
 * stay until cleanup, while the other two caches are bounded.
 */
#include "platform/print/RisorsePdf.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>
#include <deque>

namespace {

// Reduced files and codings kept at most; the oldest goes first.
constexpr size_t FileRidottiMassimi = 16;
// Each entry holds a whole bitmap besides its coding, so this limit also bounds the memory.
constexpr size_t CodificheMassime = 8;

struct Ridotto {
    QString chiave;
    QList<quint32> glifi;
    RisorsePdf::FileFont file;
};

struct Codificata {
    QImage bitmap;   // held, so that no other image takes its cache key
    std::shared_future<QByteArray> dati;
};

struct Risorse {
    QHash<QString, std::shared_ptr<const RisorsePdf::Faccia>> facce;
    std::deque<Ridotto> ridotti;
    std::deque<Codificata> codificate;
};

thread_local Risorse risorse;
thread_local bool registrate = false;

// The main thread's faces go with the application, before the font database they come from.
void Libera()
{
    risorse = Risorse();
    registrate = false;
}

Risorse& DelThread()
{
    if (!registrate) {
        const QCoreApplication* applicazione = QCoreApplication::instance();
        // Post routines run when the application object is destroyed, so just its own thread
        // registers one; in other threads the caches go when the thread ends.
        if (applicazione && QThread::currentThread() == applicazione->thread())
            qAddPostRoutine(Libera);
        registrate = true;
    }
    return risorse;
}

template <typename T>
void Aggiungi(std::deque<T>& voci, T voce, size_t massimo)
{
    // The oldest entry is the one added first: a hit does not move an entry back, so even one in
    // steady use is dropped in its turn.
    if (voci.size() >= massimo)
        voci.pop_front();
    voci.push_back(std::move(voce));
}

} // namespace

namespace RisorsePdf {

std::shared_ptr<const Faccia> FacciaDi(const QFont& font)
{
    const QString chiave = font.key();
    auto& facce = DelThread().facce;
    if (const auto trovata = facce.constFind(chiave); trovata != facce.cend())
        return *trovata;
    auto faccia = std::make_shared<Faccia>();
    faccia->chiave = chiave;
    faccia->raw = QRawFont::fromFont(font);
    // TrueType outlines live in the "glyf" table, so a font with another kind of outline leaves
    // this false.
    faccia->trueType = faccia->raw.isValid() && !faccia->raw.fontTable("glyf").isEmpty();
    if (faccia->raw.isValid()) {
        faccia->unitaPerEm = faccia->raw.unitsPerEm() > 0 ? faccia->raw.unitsPerEm() : 1000;
        // With the pixel size equal to the units per em, one pixel is one font unit: at 2048
        // units, an advance of half an em reads 1024.
        faccia->raw.setPixelSize(faccia->unitaPerEm);
    }
    // An invalid face is stored too, so the font is not looked up again at each request.
    facce.insert(chiave, faccia);
    return faccia;
}

FileFont FileRidotto(const Faccia& faccia, const QList<quint32>& glifi, const std::function<FileFont()>& crea)
{
    std::deque<Ridotto>& ridotti = DelThread().ridotti;
    for (const Ridotto& r : ridotti)
        if (r.chiave == faccia.chiave && r.glifi == glifi)
            return r.file;
    FileFont file = crea();
    Aggiungi(ridotti, Ridotto{faccia.chiave, glifi, file}, FileRidottiMassimi);
    return file;
}

std::shared_future<QByteArray> Codifica(const QImage& bitmap,
                                        const std::function<std::shared_future<QByteArray>()>& avvia)
{
    std::deque<Codificata>& codificate = DelThread().codificate;
    for (const Codificata& c : codificate)
        if (c.bitmap.cacheKey() == bitmap.cacheKey())
            return c.dati;
    std::shared_future<QByteArray> dati = avvia();
    // The future is stored at once, perhaps before the coding is finished, so a second request
    // shares the running work.
    Aggiungi(codificate, Codificata{bitmap, dati}, CodificheMassime);
    return dati;
}

} // namespace RisorsePdf
