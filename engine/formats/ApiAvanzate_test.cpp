/*
 * Checks row alignment, the writing of a database field to a file, the fax cover bitmap and the
 * fax sheet, using real files in temporary folders. The helpers build a record without a database,
 * fill it with patterned bytes and make a write fail part-way. Cover bitmaps are read byte by byte
 * rather than through ControlloImmagine, so the file layout itself is tested. Where an engine
 * takes part, its log lines tell which path the code took.
 */
#include "engine/formats/ApiAvanzate.h"

#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "engine/formats/testsupport/MotoreFormatiProva.h"
#include "platform/imaging/ControlloImmagine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QSqlField>
#include <QSqlRecord>
#include <QTextDocument>
#include <QtEndian>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <sys/resource.h>

namespace {

// WriteBLOB only asks the record for the field's index and value, so one built in memory is
// enough. The field is called "Immagine"; another name gives the missing-field case.
QSqlRecord RecordCon(const QByteArray& dati)
{
    QSqlRecord record;
    QSqlField campo(QStringLiteral("Immagine"), QMetaType(QMetaType::QByteArray));
    campo.setValue(dati);
    record.append(campo);
    return record;
}

QByteArray Byte(qsizetype quanti)
{
    QByteArray dati(quanti, Qt::Uninitialized);
    // i * 7 alone repeats every 256 bytes, which would make all 32768-byte blocks alike. The i /
    // 251 term shifts them: byte 0 is 0 and byte 32768 is 130, so swapped or repeated blocks are
    // noticed.
    for (qsizetype i = 0; i < quanti; ++i)
        dati[i] = char((i * 7 + i / 251) & 0xff);
    return dati;
}

// The process may write files up to this size while it lives; a write past it fails (EFBIG), as on a full disk.
class LimiteDimensioneFile {
public:
    // The limit holds for every file the process writes, so the object should live only around the
    // call under test.
    explicit LimiteDimensioneFile(rlim_t byte)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_prima);
        // By default SIGXFSZ ends the process; once ignored, write returns the error instead.
        m_segnale = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = m_prima;
        // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
        // limit again without privileges.
        limite.rlim_cur = byte;
        ::setrlimit(RLIMIT_FSIZE, &limite);
    }
    // The limit goes back before the signal handler, so the low limit is never in force with the
    // default action.
    ~LimiteDimensioneFile()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_prima);
        std::signal(SIGXFSZ, m_segnale);
    }
    // A copy would restore the limit and the handler a second time.
    LimiteDimensioneFile(const LimiteDimensioneFile&) = delete;
    LimiteDimensioneFile& operator=(const LimiteDimensioneFile&) = delete;

private:
    rlimit m_prima {};
    void (*m_segnale)(int) = SIG_DFL;
};

// Bitmap header fields are little-endian; o is a byte offset, and the caller makes sure the whole
// field lies inside b.
quint32 U32(const QByteArray& b, int o) { return qFromLittleEndian<quint32>(b.constData() + o); }
quint16 U16(const QByteArray& b, int o) { return qFromLittleEndian<quint16>(b.constData() + o); }

// Pixel of the cover file (x, y from the top): true when black.
bool NeroBmp(const QByteArray& b, int x, int y)
{
    // Rows are stored bottom up, so y 0 is row 1099. A row takes 100 bytes: 786 bits need 99,
    // rounded up to a multiple of 4.
    const int riga = 1099 - y;
    // Pixel data starts at 62, after headers of 14 and 40 bytes and a palette of 8. Pixel (780, 5)
    // is in row 1094, at byte 62 + 109400 + 97 = 109559.
    const auto byte = static_cast<unsigned char>(b[62 + riga * 100 + x / 8]);
    // The leftmost pixel is the highest bit, and a 0 bit selects the first palette entry, black.
    return ((byte >> (7 - x % 8)) & 1) == 0;
}

} // namespace

TEST(ApiAvanzate, ScanAlignArrotondaAMultipliDiQuattro)
{
    // Multiples of 4 stay as they are and the rest go up: 793 + 3 = 796, which already has its two
    // low bits clear.
    const std::pair<qint32, qint32> casi[] = {{0, 0}, {1, 4}, {2, 4}, {4, 4}, {5, 8}, {793, 796}};
    for (const auto& [valore, atteso] : casi) {
        SCOPED_TRACE(valore);
        EXPECT_EQ(ApiAvanzate::ScanAlign(valore), atteso);
    }
    // Adding 3 to the largest value would overflow, so error 6 must come instead of a wrapped
    // result.
    try {
        ApiAvanzate::ScanAlign(std::numeric_limits<qint32>::max());
        FAIL() << "overflow atteso";
    } catch (const VelmoraError& e) {
        EXPECT_EQ(e.Number(), 6);
    }
}

TEST(ApiAvanzate, WriteBLOBScriveIByteDelCampoInOrdine)
{
    MotoreFormatiProva m;
    // 32768 is one full block with no remainder, 40000 is a chunk of 7232 and then a block, and 5
    // is a remainder alone. The rounds share one file name, so the 5 bytes must also replace the
    // longer file before them.
    for (const qsizetype dimensione : {qsizetype(32768), qsizetype(40000), qsizetype(5)}) {
        SCOPED_TRACE(dimensione);
        const QByteArray dati = Byte(dimensione);
        const QString file = m.cartella.file(QStringLiteral("blob.bin"));
        EXPECT_EQ(ApiAvanzate::WriteBLOB(file, RecordCon(dati), QStringLiteral("Immagine"), m.documenti), dimensione);
        EXPECT_EQ(m.cartella.leggi(QStringLiteral("blob.bin")), dati);
    }
    EXPECT_TRUE(m.HaRiga(QStringLiteral("WriteBLOB> Esce")));
}

// A reload writes what the file holds already: the file is left as it is; one byte apart, it is written.
TEST(ApiAvanzate, WriteBLOBLasciaUnFileCheHaGiaIByteDelCampo)
{
    MotoreFormatiProva m;
    const QByteArray dati = Byte(70000);
    const QString file = m.cartella.scrivi(QStringLiteral("blob.bin"), dati);
    // Set well in the past, so that any rewrite would show as a fresh modification time.
    const QDateTime vecchia = QDateTime::currentDateTime().addDays(-3);
    // ReadWrite opens the file without emptying it. The lambda returns nothing, as the ASSERT
    // macros require.
    const auto invecchia = [&] {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(vecchia, QFileDevice::FileModificationTime));
    };
    invecchia();
    // The full size is returned even though nothing is written.
    EXPECT_EQ(ApiAvanzate::WriteBLOB(file, RecordCon(dati), QStringLiteral("Immagine"), m.documenti), 70000);
    EXPECT_EQ(QFileInfo(file).lastModified(), vecchia);
    EXPECT_TRUE(m.HaRiga(QStringLiteral("WriteBLOB> Esce")));

    QByteArray altri = dati;
    // Only the last byte differs and the size is equal, so the comparison of the contents has to
    // find it.
    altri[69999] = char(altri[69999] ^ 1);
    EXPECT_EQ(ApiAvanzate::WriteBLOB(file, RecordCon(altri), QStringLiteral("Immagine"), m.documenti), 70000);
    EXPECT_EQ(m.cartella.leggi(QStringLiteral("blob.bin")), altri);
}

// A write cut off half-way (here by a file size limit, as by a full disk) leaves the former file, or none, at
// the name, and no work file behind.
TEST(ApiAvanzate, WriteBLOBInterrottoNonLasciaMaiUnFileAMeta)
{
    const std::optional<QByteArray> prima[] = {std::nullopt, QByteArray("immagine di prima")};
    for (const auto& presente : prima) {
        SCOPED_TRACE(presente ? "file presente" : "nessun file");
        MotoreFormatiProva m;
        // A folder of its own, so the listing further down shows nothing but what this write
        // leaves.
        const QString cartella = m.cartella.file(QStringLiteral("immagini"));
        ASSERT_TRUE(QDir().mkpath(cartella));
        const QString file = cartella + QStringLiteral("/blob.bin");
        if (presente)
            m.cartella.scrivi(QStringLiteral("immagini/blob.bin"), *presente);
        {
            // The 70000 bytes go out as 4464, then 32768, reaching 37232. The last block gets 2768
            // bytes further, to 40000, and then fails, so the work file really is partly written.
            const LimiteDimensioneFile limite(40000);
            EXPECT_EQ(ApiAvanzate::WriteBLOB(file, RecordCon(Byte(70000)), QStringLiteral("Immagine"), m.documenti), -57);
        }
        EXPECT_EQ(QFile::exists(file), presente.has_value());
        if (presente) {
            EXPECT_EQ(m.cartella.leggi(QStringLiteral("immagini/blob.bin")), *presente);
        }
        // Hidden files are listed too, so a leftover work file with a dot name would be seen.
        EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden), presente ? QStringList{"blob.bin"} : QStringList());
        EXPECT_TRUE(m.HaRiga(QStringLiteral("WriteBLOB> Errore: '57 ")));

        // With the limit lifted the same call succeeds, so the failed attempt left nothing that
        // blocks a later one.
        EXPECT_EQ(ApiAvanzate::WriteBLOB(file, RecordCon(Byte(70000)), QStringLiteral("Immagine"), m.documenti), 70000);
        EXPECT_EQ(m.cartella.leggi(QStringLiteral("immagini/blob.bin")), Byte(70000));
    }
}

TEST(ApiAvanzate, WriteBLOBDiUnCampoVuotoNonToccaIlFile)
{
    MotoreFormatiProva m;
    const QString file = m.cartella.scrivi(QStringLiteral("blob.bin"), "prima");
    // 0 means that nothing was written, not that the file was emptied.
    EXPECT_EQ(ApiAvanzate::WriteBLOB(file, RecordCon(QByteArray()), QStringLiteral("Immagine"), m.documenti), 0);
    EXPECT_EQ(m.cartella.leggi(QStringLiteral("blob.bin")), QByteArray("prima"));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("WriteBLOB> Il campo 'Immagine' è vuoto")));
}

TEST(ApiAvanzate, WriteBLOBDiUnCampoMancanteRispondeConLErroreNegato)
{
    MotoreFormatiProva m;
    const QString file = m.cartella.file(QStringLiteral("blob.bin"));
    // The field is looked up before the file is touched; the error raised inside WriteBLOB comes
    // back as its negative number, not as an exception.
    EXPECT_EQ(ApiAvanzate::WriteBLOB(file, RecordCon("x"), QStringLiteral("Manca"), m.documenti), -3265);
    EXPECT_TRUE(m.HaRiga(QStringLiteral("WriteBLOB> Errore: '3265 ")));
    EXPECT_FALSE(m.HaRiga(QStringLiteral("WriteBLOB> Esce")));
}

TEST(ApiAvanzate, FrontespizioScriveLaBitmapNelFormatoFissato)
{
    CartellaTemporanea cartella;
    QTextDocument testo;
    testo.setDefaultFont(QFont(QStringLiteral("Arial"), 28));
    testo.setPlainText(QStringLiteral("FRONTESPIZIO"));
    const QString file = cartella.file(QStringLiteral("frontespizio.bmp"));
    // The background does not exist, so it is skipped and only the text is drawn.
    ApiAvanzate::GeneraImmagineFrontespizio(cartella.file(QStringLiteral("manca.bmp")), file, testo);

    const QByteArray b = cartella.leggi(QStringLiteral("frontespizio.bmp"));
    // 62 bytes of headers and palette plus 1100 rows of 100 bytes.
    ASSERT_EQ(b.size(), 110062);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(U32(b, 2), 110062u);
    EXPECT_EQ(U32(b, 6), 0u);
    EXPECT_EQ(U32(b, 10), 62u);
    EXPECT_EQ(U32(b, 14), 40u);
    EXPECT_EQ(U32(b, 18), 786u);
    EXPECT_EQ(U32(b, 22), 1100u);
    EXPECT_EQ(U16(b, 26), 1);
    EXPECT_EQ(U16(b, 28), 1);
    EXPECT_EQ(U32(b, 30), 0u);
    EXPECT_EQ(U32(b, 34), 110000u);
    // Pixels per metre: 3780 is 96 dots per inch, as 96 / 0.0254 = 3779.5.
    EXPECT_EQ(U32(b, 38), 3780u);
    EXPECT_EQ(U32(b, 42), 3780u);
    EXPECT_EQ(U32(b, 46), 0u);
    EXPECT_EQ(U32(b, 50), 0u);
    // Two palette entries of four bytes, black and then white; NeroBmp relies on this order.
    EXPECT_EQ(b.mid(54, 8), QByteArray::fromHex("00000000ffffff00"));
    // Byte 98 holds pixels 784 and 785 in its top two bits, and the mask covers the six unused
    // ones.
    for (int riga = 0; riga < 1100; ++riga)
        ASSERT_EQ(static_cast<unsigned char>(b[62 + riga * 100 + 98]) & 0x3f, 0) << riga;   // padding bits

    // The minimum is kept loose because the exact count depends on the font installed; below row
    // 80 no black pixel is allowed.
    int neri = 0;
    int neriFuori = 0;
    for (int y = 0; y < 1100; ++y)
        for (int x = 0; x < 786; ++x)
            if (NeroBmp(b, x, y))
                ++(y < 80 ? neri : neriFuori);
    EXPECT_GT(neri, 200);       // the text on the first line
    EXPECT_EQ(neriFuori, 0);
}

TEST(ApiAvanzate, FrontespizioCombinaSfondoETestoPerOEsclusivo)
{
    CartellaTemporanea cartella;
    ControlloImmagine sfondo;
    // Larger than the page and in 24 bits, so the cover has to cut it and reduce it to one bit.
    sfondo.CreaBitmap(900, 1200, 24);
    sfondo.Disegna([](QPainter& p) { p.fillRect(QRect(0, 0, 786, 40), Qt::black); });
    const QString fileSfondo = cartella.file(QStringLiteral("sfondo.bmp"));
    sfondo.Salva(fileSfondo, FormatoFile::Bmp, 24);

    QTextDocument testo;
    testo.setDefaultFont(QFont(QStringLiteral("Arial"), 28));
    // The line feeds put the first MMMM on the dark band and the second on the fourth line, over
    // white. Black on black must come out white, black on white must stay black.
    testo.setPlainText(QStringLiteral("MMMM\n\n\nMMMM"));
    ApiAvanzate::GeneraImmagineFrontespizio(fileSfondo, cartella.file(QStringLiteral("f.bmp")), testo);
    const QByteArray b = cartella.leggi(QStringLiteral("f.bmp"));
    ASSERT_EQ(b.size(), 110062);

    int biancoNelNero = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 786; ++x)
            biancoNelNero += NeroBmp(b, x, y) ? 0 : 1;
    EXPECT_GT(biancoNelNero, 50);               // text turned the dark band white
    EXPECT_TRUE(NeroBmp(b, 780, 5));            // the band stays black beyond the text
    int neroSotto = 0;
    for (int y = 100; y < 300; ++y)
        for (int x = 0; x < 786; ++x)
            neroSotto += NeroBmp(b, x, y) ? 1 : 0;
    EXPECT_GT(neroSotto, 50);                   // text on white is black
}

TEST(ApiAvanzate, PaginaFaxSulFoglioDiMisuraFissa)
{
    MotoreFormatiProva m;
    ControlloImmagine pagina;
    // 44 rows taller than the sheet and 8 bits deep, so both the cut and the reduction to one bit
    // take place.
    pagina.CreaBitmap(1728, 2200, 8);
    pagina.Disegna([](QPainter& p) {
        // The band covers rows 2150 to 2199, of which 2150 to 2155 remain on the sheet.
        p.fillRect(QRect(0, 2150, 1728, 50), Qt::black);
        p.fillRect(QRect(100, 100, 10, 10), QColor(40, 40, 40));
    });
    const QString file = m.cartella.file(QStringLiteral("pagina.bmp"));
    pagina.Salva(file, FormatoFile::Bmp, 8);

    ControlloImmagine foglio;
    ApiAvanzate::DimensionaPaginaFax(file, foglio, m.documenti);
    ASSERT_TRUE(foglio.HaBitmap());
    EXPECT_EQ(foglio.Larghezza(), 1728);
    EXPECT_EQ(foglio.Altezza(), 2156);
    EXPECT_EQ(foglio.BitsPerPixel(), 1);
    EXPECT_EQ(foglio.RisoluzioneX(), 200);
    EXPECT_EQ(foglio.RisoluzioneY(), 196);
    EXPECT_EQ(foglio.Pixel(105, 105), 0u);           // dark grey is black
    EXPECT_EQ(foglio.Pixel(50, 50), 0xffffffu);
    EXPECT_EQ(foglio.Pixel(10, 2155), 0u);           // rows beyond 2156 are cut
    EXPECT_TRUE(m.HaRiga(QStringLiteral("DimensionaPaginaFax> Esce")));
}

TEST(ApiAvanzate, PaginaFaxMancanteLasciaLaSuperficie)
{
    MotoreFormatiProva m;
    ControlloImmagine foglio;
    // The odd size is a marker: it survives only if the function returns before it creates the
    // sheet.
    foglio.CreaBitmap(10, 10, 1);
    ApiAvanzate::DimensionaPaginaFax(m.cartella.file(QStringLiteral("manca.bmp")), foglio, m.documenti);
    EXPECT_EQ(foglio.Larghezza(), 10);
    EXPECT_TRUE(m.HaRiga(QStringLiteral("DimensionaPaginaFax> Impossibile trovare il file immagine '")));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("DimensionaPaginaFax> Esce")));
}
