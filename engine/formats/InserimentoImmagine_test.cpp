/*
 * Inserts small black and white pictures into a blank page and compares the bounding box of the
 * black pixels with a rectangle worked out by hand. The fixture builds an engine with a temporary
 * picture folder and both placeholders, Blocco writes the argument text, and Nero measures the
 * result. Log lines are checked where the outcome depends on the lookup or the load.
 */
#include "engine/formats/InserimentoImmagine.h"

#include "engine/formats/ColPercorsiImmagini.h"
#include "engine/formats/testsupport/MotoreFormatiProva.h"
#include "engine/formats/testsupport/ProvaFormati.h"
#include "platform/imaging/ControlloImmagine.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <gtest/gtest.h>

namespace {

// Pads each number with zeros to its fixed width: 50, 40, then zeros and "logo.png" give
// "0050004000000000000000008logo.png". The widths are minimums, so a value with too many digits
// would shift all later fields. The name is appended after the substitutions, so a percent sign in
// it stays untouched.
QString Blocco(int x, int y, int w, int h, int specchio, int angolo, int adatta, const QString& nome)
{
    return QStringLiteral("%1%2%3%4%5%6%7%8")
               .arg(x, 4, 10, QLatin1Char('0'))
               .arg(y, 4, 10, QLatin1Char('0'))
               .arg(w, 4, 10, QLatin1Char('0'))
               .arg(h, 4, 10, QLatin1Char('0'))
               .arg(specchio)
               .arg(angolo, 3, 10, QLatin1Char('0'))
               .arg(adatta, 2, 10, QLatin1Char('0'))
               .arg(nome.size(), 3, 10, QLatin1Char('0'))
        + nome;
}

// Gives the smallest rectangle around all pixels of value 0, and a null one if there are none. It
// shows how far the black reaches, not that the area is solid.
QRect Nero(const ControlloImmagine& p)
{
    QRect box;
    for (int y = 0; y < p.Altezza(); ++y)
        for (int x = 0; x < p.Larghezza(); ++x)
            if (p.Pixel(x, y) == 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Everything one insertion needs. Each case builds a new one, so the page starts blank and the log
// holds no lines of an earlier case.
struct Inserimento {
    MotoreFormatiProva m;
    std::shared_ptr<ColPercorsiImmagini> cartelle = std::make_shared<ColPercorsiImmagini>();
    ControlloImmagine pagina;
    ControlloImmagine copia;
    QString standard;

    Inserimento()
    {
        // The folder has to exist before the placeholders are saved, since saving an image does
        // not create directories.
        standard = m.cartella.file(QStringLiteral("ImmaginiStandard"));
        QDir().mkpath(standard);
        ProvaFormati::Collega(*cartelle, &m.engine);
        ProvaFormati::CreaPercorsoDiDefault(*cartelle);
        ProvaObjVelmora::setPercorsiImmagini(m.engine, cartelle);
        // the placeholders: all black
        Immagine(QStringLiteral("Immagine Mancante.tif"), 20, 20, QRect(0, 0, 20, 20));
        Immagine(QStringLiteral("Immagine Caricamento Fallito.tif"), 20, 20, QRect(0, 0, 20, 20));
        // One bit per pixel at the start, so a test can see whether the insertion raised the
        // depth.
        pagina.CreaBitmap(400, 300, 1);
    }

    // A white picture with a black rectangle.
    void Immagine(const QString& nome, int w, int h, const QRect& nero, QImage::Format formato = QImage::Format_RGB32)
    {
        // Drawn in 32 bits and converted afterwards, so that one drawing path serves every file
        // format asked for.
        QImage immagine(w, h, QImage::Format_RGB32);
        immagine.fill(Qt::white);
        QPainter(&immagine).fillRect(nero, Qt::black);
        immagine = immagine.convertToFormat(formato);
        // A failed assertion leaves only this helper; the calling test runs on and will most
        // likely fail on its own checks too.
        ASSERT_TRUE(immagine.save(standard + QLatin1Char('/') + nome, nome.endsWith(QLatin1String(".tif")) ? "TIFF" : "PNG"));
    }

    void Inserisci(const QString& blocco)
    {
        // No document log is passed, so the lines checked by the tests are those of the engine,
        // and the null case is exercised as well.
        InserimentoImmagine::InserisiImmagine(pagina, copia, m.documenti, nullptr, blocco);
    }
};

} // namespace

// Size 0 x 0 takes the picture's own 60 x 20, so its 30 x 10 black corner lands unscaled at 50,
// 40.
TEST(InserimentoImmagine, DimensioneNaturaleAlPuntoDelRiquadro)
{
    Inserimento t;
    t.Immagine(QStringLiteral("logo.png"), 60, 20, QRect(0, 0, 30, 10));
    t.Inserisci(Blocco(50, 40, 0, 0, 0, 0, 0, QStringLiteral("logo.png")));
    EXPECT_EQ(Nero(t.pagina), QRect(50, 40, 30, 10));
    EXPECT_EQ(t.pagina.BitsPerPixel(), 16);   // a colour picture raises the page
    // The scratch control must be empty again after a successful insertion.
    EXPECT_FALSE(t.copia.HaBitmap());
    EXPECT_TRUE(t.m.HaRiga(QStringLiteral("Trovato file immagine '")));
    EXPECT_TRUE(t.m.HaRiga(QStringLiteral("InserisiImmagine> Esce")));
}

// The flip moves the black from rows 0-9 to rows 10-19, so y is 40 + 10. The reverse moves it to
// columns 30-59, so x is 50 + 30. After the quarter turn it fills columns 10-19, so x is 50 + 10
// and the black is 10 x 30.
TEST(InserimentoImmagine, SpecchiERotazionePrimaDelleMisure)
{
    struct Caso {
        int specchio;
        int angolo;
        QRect atteso;
    };
    // the picture is 60 x 20 with its black quarter at the top left
    const Caso casi[] = {
        {1, 0, QRect(50, 50, 30, 10)},    // flip: top to bottom
        {2, 0, QRect(80, 40, 30, 10)},    // reverse: left to right
        {3, 0, QRect(80, 50, 30, 10)},
        {0, 90, QRect(60, 40, 10, 30)},   // turned clockwise: 20 x 60, black at the top right
    };
    for (const Caso& c : casi) {
        // Labels the case with one number: 1000, 2000 and 3000 are the mirrorings, 90 is the
        // rotation.
        SCOPED_TRACE(c.specchio * 1000 + c.angolo);
        Inserimento t;
        t.Immagine(QStringLiteral("logo.png"), 60, 20, QRect(0, 0, 30, 10));
        t.Inserisci(Blocco(50, 40, 0, 0, c.specchio, c.angolo, 0, QStringLiteral("logo.png")));
        EXPECT_EQ(Nero(t.pagina), c.atteso);
    }
}

// Modes 2 and 3 scale by 150 / 300 to 150 x 50 and rest on the bottom of the box, y = 10 + 100.
// Mode 0 does not scale and keeps the first 150 columns and all 100 rows.
TEST(InserimentoImmagine, AdattamentiDelRiquadro)
{
    struct Caso {
        int adatta;
        QRect atteso;
    };
    // a 300 x 100 all-black picture into a 150 x 150 box at 10, 10
    const Caso casi[] = {
        {1, QRect(10, 10, 150, 150)},
        {2, QRect(10, 110, 150, 50)},
        {3, QRect(10, 110, 150, 50)},
        {0, QRect(10, 10, 150, 100)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.adatta);
        Inserimento t;
        t.Immagine(QStringLiteral("grande.png"), 300, 100, QRect(0, 0, 300, 100));
        t.Inserisci(Blocco(10, 10, 150, 150, 0, 0, c.adatta, QStringLiteral("grande.png")));
        EXPECT_EQ(Nero(t.pagina), c.atteso);
    }
}

// x = 900 lies beyond the 400 columns and becomes 0. y = 290 is still on the page and stays, which
// leaves 10 of the 20 rows.
TEST(InserimentoImmagine, FuoriPaginaTornaAlBordo)
{
    Inserimento t;
    t.Immagine(QStringLiteral("logo.png"), 60, 20, QRect(0, 0, 60, 20));
    t.Inserisci(Blocco(900, 290, 0, 0, 0, 0, 0, QStringLiteral("logo.png")));
    EXPECT_EQ(Nero(t.pagina), QRect(0, 290, 60, 10));
}

// With one bit on both sides the conversion to 16 bits must not happen.
TEST(InserimentoImmagine, UnBitSuUnBitLasciaLaPaginaAUnBit)
{
    Inserimento t;
    t.Immagine(QStringLiteral("mono.png"), 40, 40, QRect(0, 0, 40, 40), QImage::Format_Mono);
    t.Inserisci(Blocco(0, 0, 0, 0, 0, 0, 0, QStringLiteral("mono.png")));
    EXPECT_EQ(t.pagina.BitsPerPixel(), 1);
    EXPECT_EQ(Nero(t.pagina), QRect(0, 0, 40, 40));
}

// The blocks ask for mode 0, which would leave the 20 x 20 placeholder at its own size. A black
// area of 100 x 50 therefore proves that the lookup switched to stretching.
TEST(InserimentoImmagine, NomiNonValidiOMancantiDannoIlSegnaposto)
{
    struct Caso {
        const char* nome;
        const char* riga;
    };
    const Caso casi[] = {
        {"../fuori.png", "InserisiImmagine> Nome del file immagine non valido: '../fuori.png'"},
        {"/etc/passwd", "InserisiImmagine> Nome del file immagine non valido: '/etc/passwd'"},
        {"nessuno.png", "Impossibile trovare un file immagine con questo nome: 'nessuno.png'"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Inserimento t;
        t.Inserisci(Blocco(10, 10, 100, 50, 0, 0, 0, QString::fromLatin1(c.nome)));
        EXPECT_EQ(Nero(t.pagina), QRect(10, 10, 100, 50));   // stretched whatever the fit
        EXPECT_TRUE(t.m.HaRiga(QString::fromLatin1(c.riga)));
    }
}

// The file exists under a valid name, so the lookup succeeds and only the load can fail. It is
// closed first so that its text is on disk when it is read.
TEST(InserimentoImmagine, FileIlleggibileDaIlSegnapostoDelCaricamento)
{
    Inserimento t;
    QFile guasto(t.standard + QStringLiteral("/guasto.png"));
    ASSERT_TRUE(guasto.open(QIODevice::WriteOnly));
    guasto.write("non è una immagine");
    guasto.close();
    t.Inserisci(Blocco(10, 10, 100, 50, 0, 0, 0, QStringLiteral("guasto.png")));
    EXPECT_EQ(Nero(t.pagina), QRect(10, 10, 100, 50));
    EXPECT_TRUE(t.m.HaRiga(QStringLiteral("Impossibile caricare il file immagine '")));
}
