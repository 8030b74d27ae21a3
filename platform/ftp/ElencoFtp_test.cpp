/*
 * Checks the listing readers against fixed lines, and the writer by reading its own output back.
 * Long listings are read against a constant present time, so the years deduced do not depend on
 * the day of the run. For MLSD the tests compare both the instant and the local date and time
 * fields, since either could be right while the other is wrong.
 */
#include "platform/ftp/ElencoFtp.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "common/testsupport/FusoOrario.h"

#include <QFileInfo>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Dates without a year are resolved against this moment: March 5 falls in 2024, December 31 in
// 2023.
const QDateTime adesso(QDate(2024, 3, 10), QTime(12, 0));

} // namespace

TEST(ElencoFtp, RigheLongheDiUnixEDos)
{
    struct Caso {
        const char* riga;
        const char* nome;   // nullptr: no file
        qint64 dimensione;
        QDateTime data;
    };
    const Caso casi[] = {
        {"-rw-r--r--   1 ftp  ftp        123456 Mar 05 14:07 a.prt", "a.prt", 123456,
         QDateTime(QDate(2024, 3, 5), QTime(14, 7))},
        // no year and later than now: last year's
        {"-rw-r--r-- 1 ftp ftp 7 Dec 31 23:59 fine anno.prt", "fine anno.prt", 7,
         QDateTime(QDate(2023, 12, 31), QTime(23, 59))},
        {"-rw-r--r-- 1 ftp ftp 9876543210 Mar 05  2001 grande.prt", "grande.prt", 9876543210LL,
         QDateTime(QDate(2001, 3, 5), QTime(0, 0))},
        // no group
        {"-rw-------    1 utente     42 Jan  9 08:00 b.prt", "b.prt", 42, QDateTime(QDate(2024, 1, 9), QTime(8, 0))},
        {"drwxr-xr-x 2 ftp ftp 4096 Mar 05 14:07 cartella.prt", nullptr, 0, {}},
        {"lrwxrwxrwx 1 ftp ftp 5 Mar 05 14:07 link.prt -> a.prt", nullptr, 0, {}},
        {"03-05-01  02:07PM               1234 dos.prt", "dos.prt", 1234, QDateTime(QDate(2001, 3, 5), QTime(14, 7))},
        {"03-05-2001  12:07AM  0 mezzanotte.prt", "mezzanotte.prt", 0, QDateTime(QDate(2001, 3, 5), QTime(0, 7))},
        {"03-05-01  02:07PM       <DIR>          dir", nullptr, 0, {}},
        {"total 12", nullptr, 0, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga);
        // Each line is read alone, so an empty result can only mean that this line was rejected.
        const auto voci = ElencoFtp::LeggiLungo(QByteArray(c.riga) + "\r\n", adesso);
        if (!c.nome) {
            EXPECT_TRUE(voci.empty());
            continue;
        }
        ASSERT_EQ(voci.size(), 1u);
        EXPECT_EQ(voci[0].nome, QString::fromUtf8(c.nome));
        EXPECT_EQ(voci[0].dimensione, c.dimensione);
        EXPECT_EQ(voci[0].data, c.data);
    }
}

TEST(ElencoFtp, MlsdSoloFileOreLocali)
{
    // Only the third line has both the file type and a size. Its capitals and fraction of a second
    // check that fact names ignore case and that the extra digits do no harm.
    const QByteArray elenco = "type=cdir;modify=20240305130700; .\r\n"
                              "type=dir;modify=20240305130700; sotto\r\n"
                              "Type=File;Size=123456;Modify=20240305130700.123;Perm=r; con spazio.prt\r\n"
                              "type=file;modify=20240305130700; senza dimensione.prt\r\n";
    const auto voci = ElencoFtp::LeggiMlsd(elenco);
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].nome, QStringLiteral("con spazio.prt"));
    EXPECT_EQ(voci[0].dimensione, 123456);
    const QDateTime utc(QDate(2024, 3, 5), QTime(13, 7), QTimeZone::utc());
    // This compares instants, so it would hold even with the time left in UTC; the field checks
    // below catch that.
    EXPECT_EQ(voci[0].data, utc);
    // the fields the list shows are the local clock's
    EXPECT_EQ(voci[0].data.date(), utc.toLocalTime().date());
    EXPECT_EQ(voci[0].data.time(), utc.toLocalTime().time());
}

// Each time keeps its own offset from UTC: winter and summer times of one listing, times about the hour the
// clocks go back, a time before 1970.
TEST(ElencoFtp, MlsdOgniOraColSuoScarto)
{
    const FusoOrario roma("Europe/Rome");
    // In Rome the clocks go back at 01:00 UTC on 27 October 2024: 00:30 UTC is 02:30 at two hours
    // from UTC, while 01:15 UTC is 02:15 at one hour. The 1965 time has negative epoch seconds.
    const char* const ore[] = {"20240115120000", "20240715120000", "20241027003000", "20241027010000",
                               "20241027011500", "19650301080000"};
    QByteArray elenco;
    for (const char* ora : ore)
        elenco += QByteArray("type=file;size=1;modify=") + ora + "; f" + ora + ".prt\r\n";
    const auto voci = ElencoFtp::LeggiMlsd(elenco);
    // Stops here on a wrong count, since the loop pairs results and inputs by index.
    ASSERT_EQ(voci.size(), std::size(ore));
    for (size_t i = 0; i < voci.size(); ++i) {
        SCOPED_TRACE(ore[i]);
        QDateTime utc = QDateTime::fromString(QString::fromLatin1(ore[i]), QStringLiteral("yyyyMMddHHmmss"));
        // fromString reads the digits as local time; this keeps the same digits and declares them
        // UTC.
        utc.setTimeZone(QTimeZone::utc());
        EXPECT_EQ(voci[i].data, utc);
        EXPECT_EQ(voci[i].data.time(), utc.toLocalTime().time());
        EXPECT_EQ(voci[i].data.date(), utc.toLocalTime().date());
    }
}

TEST(ElencoFtp, IlNostroElencoSiRilegge)
{
    CartellaTemporanea cartella;
    cartella.scrivi(QStringLiteral("uno.prt"), QByteArray(1234, 'x'));
    // The file was just written, so its line carries a time without a year, and the current time
    // is needed to read it.
    const auto voci = ElencoFtp::LeggiLungo(ElencoFtp::Lungo(cartella.path()), QDateTime::currentDateTime());
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].nome, QStringLiteral("uno.prt"));
    EXPECT_EQ(voci[0].dimensione, 1234);
    // The listing has no seconds, so the time read back can be up to 59 seconds early.
    EXPECT_LE(qAbs(voci[0].data.secsTo(QFileInfo(cartella.file(QStringLiteral("uno.prt"))).lastModified())), 60);
}
