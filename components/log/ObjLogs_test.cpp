/*
 * Drives the log through real files in a temporary folder and compares the bytes it leaves behind
 * with what is expected. In most tests a Log fixture starts the log with InizializzaLog and sends
 * records with EventoLog; Righe then splits the file into lines and AttendiRecord checks one of
 * them, while a QSignalSpy watches what was announced. File content and announcements are checked
 * apart, because a record is announced even while its file cannot take it. A test with its own
 * clock has to set it before InizializzaLog, which already uses the date.
 */
#include "components/log/ObjLogs.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// 1 for Sunday to 7 for Saturday, spelled out
QString CifraGiorno(const QDate& giorno)
{
    // Qt counts from Monday as 1 to Sunday as 7, so its number cannot be used directly: Wednesday
    // is 3 in Qt and 4 here, which leads to Srv_4.txt.
    switch (giorno.dayOfWeek()) {
    case Qt::Sunday: return "1";
    case Qt::Monday: return "2";
    case Qt::Tuesday: return "3";
    case Qt::Wednesday: return "4";
    case Qt::Thursday: return "5";
    case Qt::Friday: return "6";
    // Saturday ends here, and so would an invalid date, for which Qt gives 0.
    default: return "7";
    }
}

// The header has a four-digit year, as in "10/06/2026 - Srv", while the records carry only two
// digits.
QByteArray Intestazione(const QDate& giorno, const char* nome)
{
    return "\"" + giorno.toString("dd/MM/yyyy").toLatin1() + " - " + nome + "\"\r\n";
}

QList<QByteArray> Righe(const QByteArray& contenuto)
{
    // Text that ends with a line feed splits into one piece too many: "a\r\nb\r\n" gives "a\r",
    // "b\r" and an empty piece. That last piece is checked and dropped, so that the sizes the
    // tests compare are true line counts. Empty content gives no lines.
    QList<QByteArray> righe = contenuto.split('\n');
    EXPECT_TRUE(righe.back().isEmpty()) << "the file ends with a line end";
    righe.removeLast();
    for (QByteArray& riga : righe) {
        // An EXPECT and not an ASSERT, since the fatal form returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(riga.endsWith('\r')) << riga.constData();
        riga.chop(1);
    }
    return righe;
}

// type,"dd/mm/yy hh:nn:ss","text"
void AttendiRecord(const QByteArray& riga, int tipo, const QByteArray& testo)
{
    // The text part admits no double quote, so a quote left in a message makes the match fail. The
    // time is checked for its shape only, because most tests run on the real clock.
    static const QRegularExpression forma(R"re(^(-?\d+),"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)","([^"]*)"$)re");
    // Latin-1 maps each byte to one character and back, so a byte such as 80 hex is compared
    // unchanged at the end.
    const auto m = forma.match(QString::fromLatin1(riga));
    // A failure here leaves only this helper; the calling test goes on with its next statement.
    ASSERT_TRUE(m.hasMatch()) << riga.constData();
    EXPECT_EQ(m.captured(1).toInt(), tipo) << riga.constData();
    EXPECT_EQ(m.captured(3).toLatin1(), testo) << riga.constData();
}

// Members are destroyed in reverse order, so the log goes before the folder object it writes
// under.
struct Log {
    CartellaTemporanea cartella;
    ObjLogs log;
    // The log puts its files in a Logs folder below the path it is given, and both helpers add
    // that part.
    QString file(const QString& nome) const { return cartella.file("Logs/" + nome); }
    QByteArray leggi(const QString& nome) const { return cartella.leggi("Logs/" + nome); }
};

} // namespace

TEST(ObjLogs, VersioneHasTwoDigitParts)
{
    ObjLogs log;
    EXPECT_EQ(log.Versione(), "01.00.00");
}

TEST(ObjLogs, EmptyNameLeavesTheLogInactiveAndSilent)
{
    Log t;
    QSignalSpy eventi(&t.log, &ObjLogs::ObjLogsAventoAccodato);
    // An empty name has to be refused before anything is created on disk, as the missing Logs
    // folder shows at the end.
    EXPECT_FALSE(t.log.InizializzaLog("", t.cartella.path(), false));
    EXPECT_FALSE(t.log.LogAttivo());
    t.log.EventoLog("niente", lgmErrore);
    EXPECT_EQ(eventi.count(), 0);
    EXPECT_FALSE(QDir(t.cartella.file("Logs")).exists());
}

TEST(ObjLogs, FolderThatCannotBeCreatedReturnsFalse)
{
    Log t;
    // An ordinary file stands where the parent folder should be, so Logs cannot be created below
    // it whatever rights the user has.
    const QString fileAlPosto = t.cartella.scrivi("occupato", "x");
    EXPECT_FALSE(t.log.InizializzaLog("Srv", fileAlPosto, false));
    EXPECT_FALSE(t.log.LogAttivo());
}

TEST(ObjLogs, FileNameBySingleOrWeekdayMode)
{
    const struct { bool multiFile; QString nome; } casi[] = {
        {false, "Srv.txt"},
        {true, "Srv_" + CifraGiorno(QDate::currentDate()) + ".txt"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        Log t;
        // The path ends with a slash here and without one in the other tests; PercorsoLog must
        // come out with a single separator either way.
        ASSERT_TRUE(t.log.InizializzaLog("Srv", t.cartella.path() + "/", c.multiFile));
        EXPECT_TRUE(t.log.LogAttivo());
        EXPECT_EQ(t.log.PercorsoLog(), t.cartella.path() + "/Logs");
        EXPECT_EQ(t.log.FileLog(), t.file(c.nome));
        // The header is written by InizializzaLog itself, before any record is sent.
        EXPECT_EQ(t.leggi(c.nome), Intestazione(QDate::currentDate(), "Srv"));
    }
}

TEST(ObjLogs, RecordQuotesBecomeApostrophesInFileAndEvent)
{
    Log t;
    ASSERT_TRUE(t.log.InizializzaLog("Srv", t.cartella.path(), false));
    QSignalSpy eventi(&t.log, &ObjLogs::ObjLogsAventoAccodato);
    // The double quote delimits the text in the file, so it is replaced and not escaped. The
    // signal carries the text as it was cleaned for the file.
    t.log.EventoLog("disse \"ciao\" e usci", lgmErrore);

    const auto righe = Righe(t.leggi("Srv.txt"));
    ASSERT_EQ(righe.size(), 2);
    // Righe has removed the line end, so it is put back before comparing with a whole header line.
    EXPECT_EQ(righe[0] + "\r\n", Intestazione(QDate::currentDate(), "Srv"));
    AttendiRecord(righe[1], 3, "disse 'ciao' e usci");
    ASSERT_EQ(eventi.count(), 1);
    EXPECT_EQ(eventi[0][0].toString(), "disse 'ciao' e usci");
    EXPECT_EQ(eventi[0][1].value<LogTipiEventi>(), lgmErrore);
}

TEST(ObjLogs, ControlCharactersCannotBreakOrForgeARecord)
{
    // Each control character becomes one space, so a carriage return with a line feed leaves two.
    // The third text tries to close its quotes and start a record of its own, yet must stay inside
    // one record. In the last row the euro sign and the accented letter each become a single byte,
    // 80 and E8 hex.
    const struct { QString testo; QByteArray scritto; } casi[] = {
        {"riga\r\nseguente", "riga  seguente"},
        {"a\rb\nc", "a b c"},
        {"x\"\r\n1,\"01/01/20 00:00:00\",\"falso", "x'  1,'01/01/20 00:00:00','falso"},
        {QString("t\tu") + QChar(0) + QChar(0x1b) + QChar(0x7f) + QChar(0x85), "t u    "},
        {QString::fromUtf8("€ è"), "\x80 \xe8"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.scritto.toStdString());
        Log t;
        ASSERT_TRUE(t.log.InizializzaLog("Srv", t.cartella.path(), false));
        QSignalSpy eventi(&t.log, &ObjLogs::ObjLogsAventoAccodato);
        t.log.EventoLog(c.testo, lgmAvviso);
        const auto righe = Righe(t.leggi("Srv.txt"));
        // The header and one record: a line end that got through would show up as a third line.
        ASSERT_EQ(righe.size(), 2);
        AttendiRecord(righe[1], 2, c.scritto);
        ASSERT_EQ(eventi.count(), 1);
        // The announced text is checked too, since whoever listens to the signal may also show it
        // as one line.
        EXPECT_FALSE(eventi[0][0].toString().contains('\n'));
        EXPECT_FALSE(eventi[0][0].toString().contains('\r'));
    }
}

TEST(ObjLogs, OtherTypesAreWrittenUnchanged)
{
    Log t;
    ASSERT_TRUE(t.log.InizializzaLog("Srv", t.cartella.path(), false));
    QSignalSpy eventi(&t.log, &ObjLogs::ObjLogsAventoAccodato);
    // A type outside 1 to 3 must reach both the file and the signal as the same number, neither
    // clamped nor replaced.
    t.log.EventoLog("sette", static_cast<LogTipiEventi>(7));
    AttendiRecord(Righe(t.leggi("Srv.txt")).at(1), 7, "sette");
    EXPECT_EQ(static_cast<int>(eventi.at(0).at(1).value<LogTipiEventi>()), 7);
}

TEST(ObjLogs, SingleFileIsAppendedWithoutANewHeader)
{
    Log t;
    // The header is years old on purpose: in single file mode its date does not matter and the
    // content stays.
    const QByteArray vecchio = Intestazione(QDate(2020, 1, 2), "Srv") + "1,\"02/01/20 10:00:00\",\"prima\"\r\n";
    t.cartella.scrivi("Logs/Srv.txt", vecchio);
    ASSERT_TRUE(t.log.InizializzaLog("Srv", t.cartella.path(), false));
    // Opening an existing file adds nothing; the first change comes with the first record.
    EXPECT_EQ(t.leggi("Srv.txt"), vecchio);
    t.log.EventoLog("dopo", lgmInformazione);
    const auto righe = Righe(t.leggi("Srv.txt"));
    ASSERT_EQ(righe.size(), 3);
    AttendiRecord(righe[2], 1, "dopo");
}

TEST(ObjLogs, WeekdayFileRestartsUnlessItsHeaderIsToday)
{
    const QDate oggi = QDate::currentDate();
    const QByteArray record = "1,\"01/01/20 10:00:00\",\"vecchio\"\r\n";
    // A weekday's file name comes back every seven days, so the date in the header decides whether
    // the content is this day's or last week's. Only the date counts: another name after it still
    // keeps the file, while a header without a date, or no header, restarts it.
    const struct { const char* caso; QByteArray contenuto; bool tenuto; } casi[] = {
        {"header of a week ago", Intestazione(oggi.addDays(-7), "Srv") + record, false},
        {"header of today", Intestazione(oggi, "Srv") + record, true},
        {"header of today with another name", Intestazione(oggi, "Altro") + record, true},
        {"header that is not a date", "\"ieri - Srv\"\r\n" + record, false},
        {"empty file", "", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Log t;
        const QString nome = "Srv_" + CifraGiorno(oggi) + ".txt";
        t.cartella.scrivi("Logs/" + nome, c.contenuto);
        ASSERT_TRUE(t.log.InizializzaLog("Srv", t.cartella.path(), true));
        // A restarted file holds today's header alone, with the old records gone.
        EXPECT_EQ(t.leggi(nome), c.tenuto ? c.contenuto : Intestazione(oggi, "Srv"));
        t.log.EventoLog("nuovo", lgmInformazione);
        EXPECT_TRUE(t.leggi(nome).endsWith(",\"nuovo\"\r\n"));
    }
}

TEST(ObjLogs, RecordsWaitWhileTheFileCannotBeWritten)
{
    for (const bool multiFile : {false, true}) {
        SCOPED_TRACE(multiFile ? "weekday file" : "single file");
        Log t;
        const QString nome = multiFile ? "Srv_" + CifraGiorno(QDate::currentDate()) + ".txt" : "Srv.txt";
        ASSERT_TRUE(t.log.InizializzaLog("Srv", t.cartella.path(), multiFile));
        // The file is taken away while the log is running, so the log has to find the obstacle by
        // itself at the next record.
        ASSERT_TRUE(QFile::remove(t.file(nome)));
        // a folder in the file's place cannot be opened for appending, not even by root
        ASSERT_TRUE(QDir().mkdir(t.file(nome)));
        QSignalSpy eventi(&t.log, &ObjLogs::ObjLogsAventoAccodato);
        t.log.EventoLog("uno", lgmInformazione);
        t.log.EventoLog("due", lgmErrore);
        t.log.EventoLog("tre", lgmAvviso);
        // The announcements do not wait for the file: three records are held and three signals
        // have already gone out.
        EXPECT_EQ(eventi.count(), 3);
        EXPECT_EQ(eventi[1][0].toString(), "due");
        EXPECT_TRUE(QFileInfo(t.file(nome)).isDir());

        ASSERT_TRUE(QDir().rmdir(t.file(nome)));
        // The first record after the obstacle is gone writes everything held before it. The new
        // file has 7 lines: the header, the notice of the block, the 3 held records, the notice of
        // the release and this record.
        t.log.EventoLog("quattro", lgmInformazione);
        // The two notices are written to the file but not announced by this signal, so four calls
        // give four events.
        EXPECT_EQ(eventi.count(), 4);
        const auto righe = Righe(t.leggi(nome));
        ASSERT_EQ(righe.size(), 7);
        EXPECT_EQ(righe[0] + "\r\n", Intestazione(QDate::currentDate(), "Srv"));
        AttendiRecord(righe[1], 2, "File log bloccato");
        AttendiRecord(righe[2], 1, "uno");
        AttendiRecord(righe[3], 3, "due");
        AttendiRecord(righe[4], 2, "tre");
        AttendiRecord(righe[5], 2, "File log sbloccato");
        AttendiRecord(righe[6], 1, "quattro");

        // One more record adds exactly one line, from 7 to 8; held records written twice would
        // make it more.
        t.log.EventoLog("cinque", lgmInformazione);
        EXPECT_EQ(Righe(t.leggi(nome)).size(), 8) << "nothing is held any more";
    }
}

TEST(ObjLogs, MissingFolderIsCreatedAgainBeforeTheNextRecord)
{
    Log t;
    ASSERT_TRUE(t.log.InizializzaLog("Srv", t.cartella.path(), false));
    // The log file goes together with its folder, so the next record has to bring back the folder,
    // the file and its header.
    ASSERT_TRUE(QDir(t.cartella.file("Logs")).removeRecursively());
    t.log.EventoLog("ancora", lgmAvviso);
    const auto righe = Righe(t.leggi("Srv.txt"));
    ASSERT_EQ(righe.size(), 2);
    AttendiRecord(righe[1], 2, "ancora");
}

TEST(ObjLogs, TerminaLogMakesTheLogInactiveAndSilent)
{
    Log t;
    ASSERT_TRUE(t.log.InizializzaLog("Srv", t.cartella.path(), false));
    t.log.TerminaLog();
    QSignalSpy eventi(&t.log, &ObjLogs::ObjLogsAventoAccodato);
    EXPECT_FALSE(t.log.LogAttivo());
    EXPECT_EQ(t.log.FileLog(), "");
    EXPECT_EQ(t.log.PercorsoLog(), "");
    t.log.EventoLog("zitto", lgmErrore);
    EXPECT_EQ(eventi.count(), 0);
    // Only the header from the start is there; the record sent after TerminaLog left no line.
    EXPECT_EQ(Righe(t.leggi("Srv.txt")).size(), 1);

    // A terminated log can be started again, here under another name and so with another file.
    ASSERT_TRUE(t.log.InizializzaLog("Altro", t.cartella.path(), false));
    EXPECT_EQ(t.log.FileLog(), t.file("Altro.txt"));
}

TEST(ObjLogs, AFileRemovedRenamedOrReplacedIsNoticedAtTheNextRecord)
{
    // The two outcomes differ in the header: a missing file is created with today's, while a file
    // put in its place keeps its own and is appended to.
    enum class Dopo { Nuovo, Sostituito };
    const struct { const char* caso; std::function<void(Log&)> azione; Dopo dopo; } casi[] = {
        {"removed", [](Log& t) { ASSERT_TRUE(QFile::remove(t.file("Srv.txt"))); }, Dopo::Nuovo},
        {"renamed away", [](Log& t) { ASSERT_TRUE(QFile::rename(t.file("Srv.txt"), t.file("vecchio.txt"))); },
         Dopo::Nuovo},
        {"replaced by another file",
         [](Log& t) {
             t.cartella.scrivi("Logs/altro.txt", "\"01/01/2020 - Altro\"\r\n");
             // The system's rename replaces an existing target, whereas QFile::rename refuses to,
             // so only this call can swap the file under the log.
             ASSERT_EQ(::rename(QFile::encodeName(t.file("altro.txt")), QFile::encodeName(t.file("Srv.txt"))), 0);
         },
         Dopo::Sostituito},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Log t;
        ASSERT_TRUE(t.log.InizializzaLog("Srv", t.cartella.path(), false));
        t.log.EventoLog("prima", lgmInformazione);
        // An ASSERT that fails inside the action ends only the action, not this test.
        c.azione(t);
        t.log.EventoLog("dopo", lgmInformazione);
        const auto righe = Righe(t.leggi("Srv.txt"));
        // The record "prima" went away with the old file, so the file at the log's path holds a
        // header and "dopo".
        ASSERT_EQ(righe.size(), 2);
        EXPECT_EQ(righe[0] + "\r\n", c.dopo == Dopo::Nuovo ? Intestazione(QDate::currentDate(), "Srv")
                                                          : QByteArray("\"01/01/2020 - Altro\"\r\n"));
        AttendiRecord(righe[1], 1, "dopo");
        // Only the renaming case leaves this file. It must still have its header and "prima",
        // which shows that the log no longer writes to the file it had opened.
        if (QFileInfo::exists(t.file("vecchio.txt"))) {
            EXPECT_EQ(Righe(t.leggi("vecchio.txt")).size(), 2) << "the moved file gets nothing more";
        }
    }
}

TEST(ObjLogs, ALogFileOrFolderThatIsALinkIsNeverWritten)
{
    Log t;
    t.cartella.scrivi("fuori/Srv.txt", "non toccare");
    ASSERT_TRUE(t.log.InizializzaLog("Srv", t.cartella.path(), false));
    ASSERT_TRUE(QFile::remove(t.file("Srv.txt")));
    // On Unix this makes a symbolic link, so writing through it would change the file outside the
    // Logs folder.
    ASSERT_TRUE(QFile::link(t.cartella.file("fuori/Srv.txt"), t.file("Srv.txt")));
    QSignalSpy eventi(&t.log, &ObjLogs::ObjLogsAventoAccodato);
    t.log.EventoLog("trattenuto", lgmInformazione);
    // The record is announced although it is held back from the link's target.
    EXPECT_EQ(eventi.count(), 1);
    EXPECT_EQ(t.cartella.leggi("fuori/Srv.txt"), QByteArray("non toccare"));

    // the held record reaches the real file once the link is gone
    ASSERT_TRUE(QFile::remove(t.file("Srv.txt")));
    t.log.EventoLog("scritto", lgmInformazione);
    const auto righe = Righe(t.leggi("Srv.txt"));
    // The header, the notice of the block, the held record, the notice of the release and the new
    // record.
    ASSERT_EQ(righe.size(), 5);
    AttendiRecord(righe[1], 2, "File log bloccato");
    AttendiRecord(righe[2], 1, "trattenuto");
    AttendiRecord(righe[4], 1, "scritto");

    // a link for the folder: refused at the start and at the next record
    Log u;
    u.cartella.scrivi("fuori/x", "x");
    ASSERT_TRUE(QFile::link(u.cartella.file("fuori"), u.cartella.file("Logs")));
    EXPECT_FALSE(u.log.InizializzaLog("Srv", u.cartella.path(), true));
    // The first log is started again without TerminaLog, this time below a folder that does not
    // exist yet; InizializzaLog has to create both levels.
    ASSERT_TRUE(t.log.InizializzaLog("Srv", u.cartella.path() + "/altro", false));
    ASSERT_TRUE(QDir(u.cartella.file("altro/Logs")).removeRecursively());
    ASSERT_TRUE(QFile::link(u.cartella.file("fuori"), u.cartella.file("altro/Logs")));
    t.log.EventoLog("niente", lgmErrore);
    // A link in place of the folder makes the log inactive, unlike a link in place of the file,
    // where the record is held and the log goes on.
    EXPECT_FALSE(t.log.LogAttivo());
    // Neither log has left a file in the folder the links point to.
    EXPECT_EQ(QDir(u.cartella.file("fuori")).entryList(QDir::Files), QStringList {"x"});
}

TEST(ObjLogs, AtMidnightTheRecordsGoToTheNextDaysFile)
{
    // Wednesday 10 June 2026 before midnight, Thursday after; Thursday's file still holds last week's records.
    const QDate mercoledi(2026, 6, 10);
    const QDate giovedi = mercoledi.addDays(1);
    for (const bool multiFile : {true, false}) {
        SCOPED_TRACE(multiFile ? "weekday file" : "single file");
        Log t;
        QDateTime adesso(mercoledi, QTime(23, 59, 58));
        // The log reads the variable by reference, so each assignment to it below moves the log's
        // time. The clock is set before the start, which picks the weekday file and dates the
        // header from it.
        t.log.setOrologio([&adesso] { return adesso; });
        const QByteArray scorsa = Intestazione(giovedi.addDays(-7), "Srv") + "1,\"04/06/26 09:00:00\",\"vecchio\"\r\n";
        t.cartella.scrivi("Logs/Srv_5.txt", scorsa);
        ASSERT_TRUE(t.log.InizializzaLog("Srv", t.cartella.path(), multiFile));
        t.log.EventoLog("prima", lgmInformazione);
        adesso = QDateTime(mercoledi, QTime(23, 59, 59));
        t.log.EventoLog("ultimo", lgmInformazione);
        adesso = QDateTime(giovedi, QTime(0, 0, 0));
        t.log.EventoLog("primo", lgmAvviso);
        // The path has already moved on after the first record of Thursday; no restart of the log
        // is needed.
        EXPECT_EQ(t.log.FileLog(), t.file(multiFile ? "Srv_5.txt" : "Srv.txt"));

        const auto ieri = Righe(t.leggi(multiFile ? "Srv_4.txt" : "Srv.txt"));
        EXPECT_EQ(ieri[0] + "\r\n", Intestazione(mercoledi, "Srv"));
        EXPECT_EQ(ieri[1], "1,\"10/06/26 23:59:58\",\"prima\"");
        EXPECT_EQ(ieri[2], "1,\"10/06/26 23:59:59\",\"ultimo\"");
        if (multiFile) {
            ASSERT_EQ(ieri.size(), 3);
            // Last week's content is replaced as a whole: the new header and the one record of
            // midnight are all that is left.
            EXPECT_EQ(t.leggi("Srv_5.txt"), Intestazione(giovedi, "Srv") + "2,\"11/06/26 00:00:00\",\"primo\"\r\n");
        } else {
            ASSERT_EQ(ieri.size(), 4) << "one file, no second header";
            EXPECT_EQ(ieri[3], "2,\"11/06/26 00:00:00\",\"primo\"");
            // In single file mode the weekday file next to it is none of the log's business and
            // stays byte for byte the same.
            EXPECT_EQ(t.leggi("Srv_5.txt"), scorsa);
        }
    }
}

TEST(ObjLogs, ThousandsOfLogsKeepOnlyAFewFilesOpen)
{
    // Linux lists the open descriptors of the process in this folder. Listing it may open one
    // more, but that happens in both counts and cancels out in the difference.
    const auto aperti = [] { return QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(); };
    CartellaTemporanea cartella;
    const qsizetype prima = aperti();
    std::vector<std::unique_ptr<ObjLogs>> logs;
    for (int i = 0; i < 300; ++i) {
        logs.push_back(std::make_unique<ObjLogs>());
        ASSERT_TRUE(logs.back()->InizializzaLog(QString::number(i), cartella.path(), false));
        logs.back()->EventoLog("uno", lgmInformazione);
    }
    // Most of these logs can no longer have their file open, so the second round also proves that
    // a closed file is opened again and appended to.
    for (auto& log : logs)
        log->EventoLog("due", lgmInformazione);
    // The 300 logs together may hold at most 68 descriptors more than at the start.
    EXPECT_LE(aperti() - prima, 64 + 4);
    // A sample is enough: steps of 37 read nine files, from 0 to 296.
    for (int i = 0; i < 300; i += 37) {
        SCOPED_TRACE(i);
        const auto righe = Righe(cartella.leggi("Logs/" + QString::number(i) + ".txt"));
        ASSERT_EQ(righe.size(), 3);
        AttendiRecord(righe[2], 1, "due");
    }
}

TEST(ObjLogs, AGroupAnnouncesAtOnceAndWritesInOrderWhenItCloses)
{
    const QDate mercoledi(2026, 6, 10);
    Log t;
    QDateTime adesso(mercoledi, QTime(23, 59, 59));
    t.log.setOrologio([&adesso] { return adesso; });
    ASSERT_TRUE(t.log.InizializzaLog("Srv", t.cartella.path(), true));
    QSignalSpy eventi(&t.log, &ObjLogs::ObjLogsAventoAccodato);
    {
        // Records are held as long as a group object lives. Groups nest, and closing the inner one
        // writes nothing while the outer one is open.
        const ObjLogs::Gruppo gruppo(&t.log);
        {
            const ObjLogs::Gruppo interno(&t.log);
            t.log.EventoLog("uno \"citato\"", lgmInformazione);
            t.log.EventoLog("due", lgmErrore);
        }
        EXPECT_EQ(eventi.count(), 2);
        EXPECT_EQ(eventi[0][0].toString(), "uno 'citato'");
        EXPECT_EQ(Righe(t.leggi("Srv_4.txt")).size(), 1) << "held while the outer group is open";
        // The day changes inside the open group. The two records held for Wednesday must go to
        // Wednesday's file before Thursday's is taken up, or they would end under the wrong date.
        adesso = QDateTime(mercoledi.addDays(1), QTime(0, 0, 1));
        t.log.EventoLog("tre", lgmAvviso);
        EXPECT_EQ(Righe(t.leggi("Srv_4.txt")).size(), 3) << "the day's records are written when the day changes";
        // the file replaced behind the log's back is noticed when the group is written
        ASSERT_TRUE(QFile::remove(t.file("Srv_5.txt")));
        t.log.EventoLog("quattro", lgmInformazione);
        // The record is only held, so the removed file is neither noticed nor created again until
        // the group closes.
        EXPECT_FALSE(QFileInfo::exists(t.file("Srv_5.txt")));
    }
    EXPECT_EQ(eventi.count(), 4);
    const auto delMercoledi = Righe(t.leggi("Srv_4.txt"));
    ASSERT_EQ(delMercoledi.size(), 3);
    AttendiRecord(delMercoledi[1], 1, "uno 'citato'");
    AttendiRecord(delMercoledi[2], 3, "due");
    const auto giovedi = Righe(t.leggi("Srv_5.txt"));
    // Both Thursday records were still held when the file was removed, so the file created at the
    // closing has the header and both of them.
    ASSERT_EQ(giovedi.size(), 3);
    EXPECT_EQ(giovedi[0] + "\r\n", Intestazione(mercoledi.addDays(1), "Srv"));
    AttendiRecord(giovedi[1], 2, "tre");
    AttendiRecord(giovedi[2], 1, "quattro");
}

TEST(ObjLogs, ALongGroupIsWrittenAFewRecordsAtATimeAndReadersSeeItWhole)
{
    const auto n = qsizetype(ObjLogs::RecordPerGruppo);
    Log t;
    ASSERT_TRUE(t.log.InizializzaLog("Srv", t.cartella.path(), false));
    const ObjLogs::Gruppo gruppo(&t.log);
    // This sends n + 1 records, numbered 0 to n. The first n fill a block and are written although
    // the group is open, giving n + 1 lines with the header; record n stays held.
    for (qsizetype i = 0; i <= n; ++i)
        t.log.EventoLog(QString::number(i), lgmInformazione);
    auto righe = Righe(t.leggi("Srv.txt"));
    ASSERT_EQ(righe.size(), n + 1);
    AttendiRecord(righe.back(), 1, QByteArray::number(n - 1));
    // Asking for the file's path writes what is held, so a reader that gets the path this way
    // finds record n too, and the count rises to n + 2.
    EXPECT_EQ(t.log.FileLog(), t.file("Srv.txt"));
    righe = Righe(t.leggi("Srv.txt"));
    ASSERT_EQ(righe.size(), n + 2);
    AttendiRecord(righe.back(), 1, QByteArray::number(n));
}
