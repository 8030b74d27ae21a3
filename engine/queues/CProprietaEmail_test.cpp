/*
 * Tests the e-mail settings on their own and inside a prepared engine. The first test feeds the
 * sending schedule with pairs of last and expected time and tries the limits of its two bit masks.
 * The second sets the PDF folder on real files and checks which ones survive. The third counts the
 * errors raised when the service is switched off and reads the server state with no e-mail server
 * set by the test.
 */
#include "common/testsupport/CartellaTemporanea.h"
#include "common/VelmoraError.h"
#include "engine/document/testsupport/ProvaDocumenti.h"
#include "engine/queues/CProprietaEmail.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The bit of an hour, as the schedule expects it: Ora(9) is 256, Ora(17) is 65536, and midnight
// takes the highest of the 24 bits.
constexpr qint32 Ora(int h) { return h == 0 ? 8388608 : 1 << (h - 1); }

} // namespace

TEST(ProprietaEmail, OraDelProssimoInvio)
{
    const QDate oggi = VbDate::Now().date();
    // Times are relative to today because the method takes today's date itself; giorni -1 means
    // yesterday.
    auto alle = [&](int h, int m, int giorni = 0) { return VbDate(oggi.addDays(giorni), QTime(h, m)); };
    struct Caso { qint32 ore; qint32 segni; VbDate ultima; VbDate attesa; };
    qint32 dalle9alle17 = 0;
    for (int h = 9; h <= 17; ++h)
        dalle9alle17 |= Ora(h);
    // The value 1 | 64 selects minutes 0 and 30. With 64 alone, a last sending at 9:31 still gives
    // 10:00, because minute 0 is used when no mark is left in the hour. A last sending at 10:30
    // gives 10:30 itself.
    const Caso casi[] = {
        {dalle9alle17, 1 | 64, alle(9, 31), alle(10, 0)},
        {dalle9alle17, 1 | 64, alle(10, 1), alle(10, 30)},
        {dalle9alle17, 1 | 64, alle(17, 31), VbDate(oggi, QTime(23, 59, 59))},
        {dalle9alle17, 1 | 64, alle(17, 31, -1), alle(9, 0)},
        {Ora(9) | Ora(10), 64, alle(9, 31), alle(10, 0)},
        {Ora(0), 1, alle(17, 31, -1), alle(0, 0)},
        {dalle9alle17, 1 | 64, alle(10, 30), alle(10, 30)},
        {0, 0, alle(8, 0), VbDate(oggi, QTime(23, 59, 59))},
    };
    for (const Caso& c : casi) {
        CProprietaEmail p;
        // The setters would turn 0 into 131072 and 1, so the case without hours has to use the
        // untouched object.
        if (c.ore) {
            p.setIntervalloInvioEmail(c.ore);
            p.setFrazioneIntervalloInvioEmail(c.segni);
        }
        EXPECT_EQ(p.CalcolaOraInvioEmail(c.ultima).toDateTime(), c.attesa.toDateTime()) << c.ultima.toDateTime().toString().toStdString();
    }
    CProprietaEmail p;
    // One value below and one above the range: 16777216 is 2^24, just past the 24 hour bits. Both
    // become 131072, the bit of 18 o'clock.
    for (qint32 fuori : {0, 16777216}) {
        p.setIntervalloInvioEmail(fuori);
        EXPECT_EQ(p.IntervalloInvioEmail(), 131072);
    }
    for (qint32 fuori : {0, 4096}) {
        p.setFrazioneIntervalloInvioEmail(fuori);
        EXPECT_EQ(p.FrazioneIntervalloInvioEmail(), 1);
    }
    // All twelve marks together are the highest value that is kept.
    p.setFrazioneIntervalloInvioEmail(4095);
    EXPECT_EQ(p.FrazioneIntervalloInvioEmail(), 4095);
}

TEST(ProprietaEmail, CartellaPdfTogliSoloIPdfDiDocumentiNonPiuMemorizzati)
{
    CartellaTemporanea cartella;
    ObjVelmora engine;
    ProvaDocumenti::Prepara(engine, cartella.path());
    CProprietaEmail& p = ProvaDocumenti::ProprietaEmail(engine);
    QDir(cartella.path()).mkpath(QStringLiteral("pdf"));
    QDir(cartella.path()).mkpath(QStringLiteral("fuori"));
    // Only document 1234 has a header, so its PDF must stay while 5678 counts as orphaned.
    cartella.scrivi(QStringLiteral("FileDocumenti/1234.hem"), "h");
    for (const char* nome : {"pdf/1234.pdf", "pdf/5678.pdf", "pdf/note.txt", "fuori/9999.pdf"})
        cartella.scrivi(QString::fromLatin1(nome), "x");
    // A read-only file shows that the cleaning also removes PDFs without write permission.
    QFile::setPermissions(cartella.file(QStringLiteral("pdf/5678.pdf")), QFileDevice::ReadOwner);
    // No header exists for 9999, so only the rule on links keeps this entry.
    QFile::link(cartella.file(QStringLiteral("fuori/9999.pdf")), cartella.file(QStringLiteral("pdf/9999.pdf")));
    try {
        // The folder does not exist: error 76 is expected, and the check after the block shows
        // that nothing was stored.
        p.setPercorsoFilePdf(cartella.file(QStringLiteral("manca")));
        FAIL();
    } catch (const VelmoraError& e) {
        EXPECT_EQ(e.Number(), 76);
    }
    EXPECT_TRUE(p.PercorsoFilePdf().isEmpty());
    p.setPercorsoFilePdf(cartella.file(QStringLiteral("pdf/")));
    EXPECT_EQ(p.PercorsoFilePdf(), cartella.file(QStringLiteral("pdf")));
    EXPECT_TRUE(QFileInfo::exists(cartella.file(QStringLiteral("pdf/1234.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(cartella.file(QStringLiteral("pdf/5678.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(cartella.file(QStringLiteral("pdf/note.txt"))));
    // Asks for the link itself, since exists would follow it to its target; the next check covers
    // the target.
    EXPECT_TRUE(QFileInfo(cartella.file(QStringLiteral("pdf/9999.pdf"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(cartella.file(QStringLiteral("fuori/9999.pdf"))));
}

TEST(ProprietaEmail, ServizioSospesoUnaVoltaEStatoSenzaServer)
{
    CartellaTemporanea cartella;
    ObjVelmora engine;
    ProvaDocumenti::Prepara(engine, cartella.path());
    CProprietaEmail& p = ProvaDocumenti::ProprietaEmail(engine);
    QList<int> errori;
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraError, [&](enmObjVelmoraError codice) { errori << int(codice); });
    EXPECT_TRUE(p.ServizioEmailAttivo());
    p.setServizioEmailAttivo(false);
    // The second call changes nothing and must not raise a second error.
    p.setServizioEmailAttivo(false);
    EXPECT_EQ(errori, QList<int>{ovl_ServizioEmailSospeso});
    EXPECT_EQ(p.ErroreVelmora(), ovl_ServizioEmailSospeso);
    p.setServizioEmailAttivo(true);
    // Switching on again raises no event, so the count stays at 1.
    EXPECT_EQ(errori.size(), 1);
    EXPECT_EQ(p.StatoServerEmail(), vlssePronto);
    EXPECT_TRUE(p.ErroreServerEmail().isEmpty());
    EXPECT_EQ(p.TipoCedolinoEmail(), vltceSoloTesto);
    EXPECT_FALSE(p.CreaSoloImmagini());
}
