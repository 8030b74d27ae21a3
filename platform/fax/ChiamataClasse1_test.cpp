/*
 * Runs complete Class 1 calls against a simulated modem and checks what the caller is told and
 * what the receiver stored. The fixture draws three distinct TIFF pages, packs as many as a test
 * needs into a fax file and dials a number that selects how the simulated line behaves. An event
 * recorder collects the states and the final record, and can raise the cancel flag in the middle
 * of a call. Received pages are decoded again and compared with the drawn pattern.
 */
#include "platform/fax/ChiamataClasse1.h"
#include "platform/fax/CodiciFax.h"
#include "platform/fax/FileFax.h"
#include "platform/fax/testsupport/ModemT31.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <gtest/gtest.h>
#include <mutex>
#include <tiffio.h>
#include <vector>

using namespace CodiciFax;

namespace {

constexpr int larghezza = 1728;
constexpr int altezza = 60;

// A page with a pattern of its own: bars whose place depends on the page number.
std::vector<uint8_t> righePagina(int numero)
{
    // One bit per pixel: 1728 / 8 = 216 bytes a row, and 12960 bytes for the 60 rows.
    std::vector<uint8_t> righe(static_cast<size_t>(larghezza / 8) * altezza, 0);
    for (int y = 0; y < altezza; ++y) {
        for (int x = 0; x < larghezza / 8; ++x) {
            // Bars 3 bytes wide repeat every 23 bytes and shift by one byte every four rows. In
            // row 0 page 1 has its first bar at bytes 16 to 18 and page 2 at bytes 9 to 11, so
            // swapped or repeated pages are noticed.
            if ((x + y / 4 + numero * 7) % 23 < 3)
                righe[static_cast<size_t>(y) * (larghezza / 8) + x] = 0xF0;
        }
    }
    return righe;
}

void scriviPagina(const QString& file, int numero)
{
    TIFF* t = TIFFOpen(QFile::encodeName(file).constData(), "w");
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, larghezza);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, altezza);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, altezza);
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, 204.0f);
    TIFFSetField(t, TIFFTAG_YRESOLUTION, 196.0f);
    auto righe = righePagina(numero);
    for (int y = 0; y < altezza; ++y)
        TIFFWriteScanline(t, righe.data() + static_cast<size_t>(y) * (larghezza / 8), y);
    TIFFClose(t);
}

std::vector<std::vector<uint8_t>> leggiPagine(const QString& file)
{
    std::vector<std::vector<uint8_t>> pagine;
    TIFF* t = TIFFOpen(QFile::encodeName(file).constData(), "r");
    if (!t)
        return pagine;
    // TIFFOpen already stands on the first page, so the body runs before the first move to the
    // next directory.
    do {
        uint32_t h = 0;
        TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
        // The height comes from the file, so a page with lost or extra rows has another size and
        // compares unequal. The width is taken to be the one drawn.
        std::vector<uint8_t> righe(static_cast<size_t>(larghezza / 8) * h);
        for (uint32_t y = 0; y < h; ++y)
            TIFFReadScanline(t, righe.data() + static_cast<size_t>(y) * (larghezza / 8), y);
        pagine.push_back(std::move(righe));
    } while (TIFFReadDirectory(t));
    TIFFClose(t);
    return pagine;
}

// Keeps every state record in order of arrival, but only the latest completion record.
struct Eventi : EventiFax {
    std::mutex mutex;
    std::vector<RecordStatoFax> stati;
    RecordStatoFax completato;
    std::atomic<bool>* annullaAllaPagina = nullptr;  // raised when the first page starts
    void EventoStato(const RecordStatoFax& r) override
    {
        std::lock_guard l(mutex);
        stati.push_back(r);
        if (annullaAllaPagina && r.codiceStato == stInizioPagina)
            annullaAllaPagina->store(true);
    }
    void EventoOraFine(const RecordStatoFax&) override {}
    void FaxCompletato(const RecordStatoFax& r) override { completato = r; }
    void TestoModem(const QString&, bool) override {}
    // Leaves out the records of other event types, so the result is the sequence of states alone.
    std::vector<int> codiciStato()
    {
        std::vector<int> c;
        for (const auto& r : stati) {
            if (r.tipoEvento == RecordStatoFax::teStato)
                c.push_back(r.codiceStato);
        }
        return c;
    }
};

class ChiamataReale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points this setting of the serial port at the test's temporary folder instead of a
        // system one.
        PortaSeriale::ImpostaCartellaBlocchi(cartella.path());
        for (int i = 1; i <= 3; ++i) {
            const QString f = cartella.file(QStringLiteral("p%1.tif").arg(i));
            scriviPagina(f, i);
            sorgenti << f;
        }
    }

    RecordStatoFax chiama(const QByteArray& numero, int pagine, const QByteArray& init = {})
    {
        QString errore;
        // The fax file is built again for each call from the first pages of the list, so one test
        // can make several calls with different counts.
        EXPECT_TRUE(FileFax::Importa(cartella.file(QStringLiteral("FMJFileFax.fmf")), sorgenti.mid(0, pagine), errore))
            << errore.toStdString();
        ParametriChiamata p;
        p.dispositivo = modem.Dispositivo();
        p.fileFax = cartella.file(QStringLiteral("FMJFileFax.fmf"));
        p.numero = numero;
        p.inizializzazione = init;
        ChiamataClasse1 chiamata(p, eventi, annulla);
        chiamata.Esegui();
        return eventi.completato;
    }

    // The order of these members matters: the modem's initializer asks cartella for a path, so
    // cartella must be constructed first and destroyed last.
    CartellaTemporanea cartella;
    QStringList sorgenti;
    ModemT31 modem {cartella.file(QStringLiteral("ricevuto.tif"))};
    Eventi eventi;
    std::atomic<bool> annulla {false};
};

} // namespace

TEST_F(ChiamataReale, DuePagineArrivanoUgualiRigaPerRiga)
{
    const RecordStatoFax fine = chiama("100", 2);
    EXPECT_EQ(fine.codiceErrore, erNessuno) << fine.testoErrore.toStdString();
    EXPECT_EQ(fine.pagine, 2);
    EXPECT_EQ(fine.pagineCompletate, 2);
    EXPECT_EQ(fine.codiceStato, stFaxInviato);
    EXPECT_EQ(fine.idRemoto, QStringLiteral("VELMORA PROVA"));
    EXPECT_GT(fine.velocita, 0);
    const auto ricevute = leggiPagine(cartella.file(QStringLiteral("ricevuto.tif")));
    // Stops the test here if a page is missing, because the loop below indexes both.
    ASSERT_EQ(ricevute.size(), 2u);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(ricevute[i] == righePagina(i + 1)) << "pagina " << i + 1;
    EXPECT_EQ(modem.Chiamate(), QStringList {QStringLiteral("100")});
}

namespace {

// One line behaviour: the number to dial, an optional modem setup command and the outcome expected
// from it.
struct CasoLinea {
    const char* numero;
    QByteArray init;
    int errore;
    int stato;
    int pagineCompletate;
};

} // namespace

// Each line reply ends the call with its own code, and the modem is back on hook.
TEST_F(ChiamataReale, RisposteDellaLinea)
{
    const CasoLinea casi[] = {
        {"200", {}, erOccupato, stOccupato, 0},
        {"300", {}, erNessunaRisposta, stNessunaRisposta, 0},
        // answered, but nobody speaks T.30: the modem gives up after S7 seconds
        {"400", "ATS7=3", erNessunaRispostaAlComando, stErrore, 0},
        // cut half a second into page 2 of 3: one page done
        {"500", {}, erChiamataCaduta, stErrore, 1},
    };
    // All the cases share one modem and one recorder, so each must leave them ready for the next:
    // the modem is given time to hang up and the states are cleared.
    for (const CasoLinea& c : casi) {
        SCOPED_TRACE(c.numero);
        const RecordStatoFax fine = chiama(c.numero, 3, c.init);
        EXPECT_EQ(fine.codiceErrore, c.errore) << fine.testoErrore.toStdString();
        EXPECT_EQ(fine.testoErrore, DescrizioneErrore(c.errore));
        EXPECT_EQ(fine.codiceStato, c.stato);
        EXPECT_EQ(fine.pagine, 3);
        EXPECT_EQ(fine.pagineCompletate, c.pagineCompletate);
        EXPECT_TRUE(modem.AttendiFineChiamata(2000));
        const std::vector<int> stati = eventi.codiciStato();
        // States above 12 belong to a fax that has answered. Only the call to 500 gets that far,
        // and it is also the only one with a completed page, so the two conditions must agree.
        const bool risposto = std::find_if(stati.begin(), stati.end(), [](int s) { return s > 12; }) != stati.end();
        EXPECT_EQ(risposto, c.pagineCompletate > 0) << "stati sopra 12 solo con un fax che ha risposto: "
                                                     << ::testing::PrintToString(stati);
        eventi.stati.clear();
    }
    // Counted over the four calls together: the single page is the one that 500 received before
    // the cut.
    EXPECT_EQ(modem.PagineRicevute(), 1);
}

TEST_F(ChiamataReale, AnnullataAllInizioDellaPrimaPagina)
{
    // The recorder raises the same flag that the call polls between blocks of page data, so the
    // cancellation falls inside the first page.
    eventi.annullaAllaPagina = &annulla;
    const RecordStatoFax fine = chiama("100", 2);
    EXPECT_EQ(fine.codiceErrore, erAnnullato);
    EXPECT_EQ(fine.codiceStato, stAnnullato);
    EXPECT_EQ(fine.pagineCompletate, 0);
    EXPECT_TRUE(modem.AttendiFineChiamata(2000));
    // The page was cut short, so the receiver must not count it either.
    EXPECT_EQ(modem.PagineRicevute(), 0);
}
