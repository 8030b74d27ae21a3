/*
 * Runs both log windows against a real ObjLogs in a temporary folder, and calls CaricaLogInLista
 * directly on windows that have no log. Most tests start from LogConRecord, whose file is on disk
 * before the log opens, so the rows a window loads are known in advance. Menu entries are found by
 * object name and triggered as a user would do it. The checks then compare the rows and tool tips
 * with the signals and the bytes of the file, because the window's filter must affect only what is
 * listed.
 */
#include "components/log/windows/CaricaLogInLista.h"
#include "components/log/windows/FinestraLog.h"
#include "components/log/ObjLogs.h"
#include "components/log/windows/frmSplitterLog.h"
#include "components/log/windows/frmVisulizzaLog.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The header line carries today's date, so that the same bytes can be compared with the header
// CaricaLogInLista writes into an empty file.
QByteArray Intestazione()
{
    return "\"" + QDate::currentDate().toString("dd/MM/yyyy").toLatin1() + " - Srv\"\r\n";
}

// Record(2, "primo") gives 2,"01/02/24 10:00:00","primo" and a CRLF. The text is inserted
// unescaped, so it must hold no quotation mark.
QByteArray Record(int tipo, const QByteArray& testo)
{
    return QByteArray::number(tipo) + ",\"01/02/24 10:00:00\",\"" + testo + "\"\r\n";
}

// findChild searches the whole tree of children, so entries inside submenus are found as well.
QAction* Voce(FinestraLog* finestra, const char* nome)
{
    auto* voce = finestra->findChild<QAction*>(nome);
    EXPECT_NE(voce, nullptr) << nome;
    return voce;
}

// Column 1 holds the record's text; column 0 holds its time and carries the tool tip.
QStringList Testi(FinestraLog* finestra)
{
    QStringList testi;
    for (int r = 0; r < finestra->LstVwLog()->rowCount(); ++r)
        testi << finestra->LstVwLog()->item(r, 1)->text();
    return testi;
}

// Gives nullptr when the log gives no window; otherwise the window is already shown.
FinestraLog* Finestra(ObjLogs& log, bool splitter)
{
    return qobject_cast<FinestraLog*>(log.VisualizzaFinestraLog(true, splitter));
}

// A log over a file of 150 information records and 30 warnings, interleaved.
struct LogConRecord {
    LogConRecord()
    {
        QByteArray contenuto = Intestazione();
        // Warnings fall on i = 5, 11, ... 179, which makes 30 of them. The last record is a
        // warning, so r179 is the newest row under either filter.
        for (int i = 0; i < 180; ++i)
            contenuto += Record(i % 6 == 5 ? 2 : 1, "r" + QByteArray::number(i));
        cartella.scrivi("Logs/Srv.txt", contenuto);
        EXPECT_TRUE(log.InizializzaLog("Srv", cartella.path(), false));
    }
    QByteArray file() const { return cartella.leggi("Logs/Srv.txt"); }

    // Declared before the log so that it is destroyed after it: the folder still exists while the
    // log shuts down.
    CartellaTemporanea cartella;
    ObjLogs log;
};

// Deferred deletions normally wait for the event loop, which a test body does not run, so they are
// carried out here by hand.
void RilasciaDifferiti()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(FinestreLog, NewWindowListsTheLastFilteredRecords)
{
    // The cases run in this order on one window, each setting filter and limit. With every type
    // and a limit of 100, the 180 records give r80 to r179; with warnings only, all 30 fit and
    // start at r5.
    const struct { const char* scelta; const char* numero; int righe; const char* prima; } casi[] = {
        {"mnuTipoEvento1", "mnuElementi0", 30, "r5"},
        {"mnuTipoEvento0", "mnuElementi0", 100, "r80"},
        {"mnuTipoEvento0", "mnuElementi5", 180, "r0"},
        {"mnuTipoEvento1", "mnuElementi5", 30, "r5"},
        {"mnuTipoEvento0", "mnuElementi1", 180, "r0"},
    };
    for (const bool splitter : {false, true}) {
        LogConRecord t;
        FinestraLog* finestra = Finestra(t.log, splitter);
        ASSERT_NE(finestra, nullptr);
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(c.scelta) + " " + c.numero);
            Voce(finestra, c.scelta)->trigger();
            Voce(finestra, c.numero)->trigger();
            const QStringList testi = Testi(finestra);
            ASSERT_EQ(testi.size(), c.righe);
            EXPECT_EQ(testi.front(), c.prima);
            EXPECT_EQ(testi.back(), "r179");
            EXPECT_EQ(finestra->LstVwLog()->currentRow(), c.righe - 1) << "the newest is selected";
        }
    }
}

TEST(FinestreLog, DefaultFilterHidesInformationButTheRecordIsWrittenAndAnnounced)
{
    LogConRecord t;
    FinestraLog* finestra = Finestra(t.log, false);
    // The spy starts after the window has loaded the file, so it counts only the record added
    // below.
    QSignalSpy eventi(&t.log, &ObjLogs::ObjLogsAventoAccodato);
    t.log.EventoLog("solo nel file", lgmInformazione);
    EXPECT_FALSE(Testi(finestra).contains("solo nel file"));
    EXPECT_TRUE(t.file().endsWith(",\"solo nel file\"\r\n"));
    EXPECT_EQ(eventi.count(), 1);

    t.log.EventoLog("visibile", lgmErrore);
    EXPECT_EQ(Testi(finestra).back(), "visibile");
    EXPECT_EQ(finestra->LstVwLog()->item(finestra->LstVwLog()->rowCount() - 1, 0)->toolTip(), "Errore");
}

TEST(FinestreLog, NewRowBeyondTheLimitRemovesTheOldest)
{
    LogConRecord t;
    FinestraLog* finestra = Finestra(t.log, false);
    Voce(finestra, "mnuTipoEvento0")->trigger();
    ASSERT_EQ(Testi(finestra).size(), 100);
    // The list holds r80 to r179. The new row makes 101, so r80 is dropped, r81 becomes the first
    // and the selected new row moves from 100 to 99.
    t.log.EventoLog("nuovo", lgmAvviso);
    const QStringList testi = Testi(finestra);
    EXPECT_EQ(testi.size(), 100);
    EXPECT_EQ(testi.front(), "r81");
    EXPECT_EQ(testi.back(), "nuovo");
    EXPECT_EQ(finestra->LstVwLog()->currentRow(), 99);
}

// The default filter is still in force on reloading, hence 30 rows and not 100.
TEST(FinestreLog, ClearingTheListLeavesTheFileAndReloadingFillsItAgain)
{
    LogConRecord t;
    FinestraLog* finestra = Finestra(t.log, false);
    const QByteArray prima = t.file();
    Voce(finestra, "mnuPulisciLista")->trigger();
    EXPECT_EQ(finestra->LstVwLog()->rowCount(), 0);
    EXPECT_EQ(t.file(), prima);
    Voce(finestra, "mnuRicaricaFile")->trigger();
    EXPECT_EQ(finestra->LstVwLog()->rowCount(), 30);
}

TEST(FinestreLog, ClosedWindowIsReleasedAndRebuiltWithDefaults)
{
    LogConRecord t;
    QPointer<FinestraLog> finestra = Finestra(t.log, false);
    Voce(finestra, "mnuTipoEvento0")->trigger();
    Voce(finestra, "mnuElementi5")->trigger();
    finestra->close();
    // Carries out a deletion that closing may have deferred, before the pointer is checked.
    RilasciaDifferiti();
    EXPECT_TRUE(finestra.isNull());
    // Recording and refreshing must work with no window at all; the record reaches the next window
    // through the file.
    t.log.EventoLog("senza finestre", lgmErrore);
    t.log.RefreshLog();

    FinestraLog* nuova = Finestra(t.log, false);
    ASSERT_NE(nuova, nullptr);
    // Filter and limit belong to the window and not to the log, so the choices made in the closed
    // one are lost.
    EXPECT_TRUE(Voce(nuova, "mnuTipoEvento1")->isChecked());
    EXPECT_TRUE(Voce(nuova, "mnuElementi0")->isChecked());
    EXPECT_EQ(nuova->intNumeroRigheLog(), 100);
    EXPECT_EQ(Testi(nuova).back(), "senza finestre");
}

TEST(FinestreLog, HiddenWindowIsKeptAndHideReleasesIt)
{
    LogConRecord t;
    QPointer<QWidget> finestra = t.log.VisualizzaFinestraLog(false, true);
    ASSERT_FALSE(finestra.isNull());
    EXPECT_FALSE(finestra->isVisible());
    // A choice other than the default shows further down that the second call gave back the same
    // window with its state.
    Voce(qobject_cast<FinestraLog*>(finestra), "mnuTipoEvento0")->trigger();
    EXPECT_EQ(t.log.VisualizzaFinestraLog(true, true), finestra);
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_TRUE(Voce(qobject_cast<FinestraLog*>(finestra), "mnuTipoEvento0")->isChecked());
    t.log.NascondiFinestraLog(false);
    EXPECT_FALSE(finestra.isNull()) << "only the stand-alone window was asked for";
    // Deletes the window at once, so no deferred deletion has to be carried out before the check.
    t.log.NascondiFinestraLog(true);
    EXPECT_TRUE(finestra.isNull());
}

TEST(FinestreLog, InactiveLogGivesNoWindow)
{
    LogConRecord t;
    t.log.TerminaLog();
    EXPECT_EQ(t.log.VisualizzaFinestraLog(true, false), nullptr);
}

TEST(FinestreLog, ReleasingTheLogRemovesBothWindows)
{
    // Both pointers are declared outside the block so that they outlive the log. They are checked
    // with no event processing in between, so the windows must be gone when its destructor
    // returns.
    QPointer<QWidget> sola;
    QPointer<QWidget> splitter;
    {
        LogConRecord t;
        sola = t.log.VisualizzaFinestraLog(true, false);
        splitter = t.log.VisualizzaFinestraLog(true, true);
        ASSERT_FALSE(sola.isNull());
        ASSERT_FALSE(splitter.isNull());
    }
    EXPECT_TRUE(sola.isNull());
    EXPECT_TRUE(splitter.isNull());
}

// Type 7 lies outside 1 to 3: icon and signal give 4, while the tool tip and the file keep the
// number 7.
TEST(FinestreLog, UnknownTypeIsShownAsFourInWindowAndEvent)
{
    LogConRecord t;
    FinestraLog* finestra = Finestra(t.log, false);
    QSignalSpy eventi(&t.log, &ObjLogs::ObjLogsAventoAccodato);
    t.log.EventoLog("strano", static_cast<LogTipiEventi>(7));
    const int ultima = finestra->LstVwLog()->rowCount() - 1;
    EXPECT_EQ(finestra->LstVwLog()->item(ultima, 1)->text(), "strano");
    EXPECT_EQ(finestra->LstVwLog()->item(ultima, 0)->toolTip(), "Sconosciuto: 7");
    EXPECT_EQ(FinestraLog::IconaPerTipo(7), 4);
    EXPECT_EQ(static_cast<int>(eventi.at(0).at(1).value<LogTipiEventi>()), 4);
    EXPECT_TRUE(t.file().endsWith("\"\r\n"));
    EXPECT_TRUE(t.file().contains("\r\n7,\"")) << "the file keeps the type given";
}

TEST(FinestreLog, TitleIsTheCaptionAndTagTheFile)
{
    LogConRecord t;
    FinestraLog* sola = Finestra(t.log, false);
    FinestraLog* splitter = Finestra(t.log, true);
    const QString file = t.cartella.file("Logs/Srv.txt");
    const QString caption = "Srv - " + QDate::currentDate().toString("dd/MM/yyyy") + " - " + file;
    for (FinestraLog* finestra : {sola, splitter}) {
        EXPECT_EQ(finestra->windowTitle(), caption);
        EXPECT_EQ(finestra->Tag(), file);
        EXPECT_EQ(finestra->mstrFileLog(), file);
        EXPECT_EQ(finestra->mstrNomeApplicazione(), "Srv");
    }
    EXPECT_NE(Voce(sola, "mnuPrimoPiano"), nullptr);
    // Searched directly, because Voce would record a failure for an entry that is rightly absent.
    EXPECT_EQ(splitter->findChild<QAction*>("mnuPrimoPiano"), nullptr);
    EXPECT_EQ(Voce(sola, "mnuTipoEvento1")->text(), "Avvisi e Errori");
    EXPECT_EQ(Voce(splitter, "mnuTipoEvento1")->text(), "Avvisi e errori");
}

TEST(FinestreLog, OutsideTextIsShownAsPlainText)
{
    LogConRecord t;
    FinestraLog* finestra = Finestra(t.log, false);
    finestra->setMblnMessaggiBloccanti(true);
    const QString testo = "<b>grassetto</b> <img src=x>";
    QString mostrato;
    // Starts at a value other than the expected one, so the check passes only if a box was really
    // read.
    Qt::TextFormat formato = Qt::AutoText;
    // With blocking messages on, EventoLog does not return until the box is closed. The timer is
    // therefore queued first and fires inside the box's own event loop, where it reads the box and
    // accepts it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        mostrato = box->text();
        formato = box->textFormat();
        box->accept();
    });
    t.log.EventoLog(testo, lgmErrore);
    EXPECT_EQ(mostrato, testo);
    EXPECT_EQ(formato, Qt::PlainText);
    EXPECT_EQ(Testi(finestra).back(), testo);
}

TEST(FinestreLog, BlockedAndUnblockedRowsBypassTheFilter)
{
    CartellaTemporanea cartella;
    ObjLogs log;
    ASSERT_TRUE(log.InizializzaLog("Srv", cartella.path(), false));
    FinestraLog* finestra = Finestra(log, false);
    // A folder takes the place of the file under the same name, so the log cannot write there
    // until the folder is removed.
    QFile::remove(cartella.file("Logs/Srv.txt"));
    QDir().mkdir(cartella.file("Logs/Srv.txt"));
    log.EventoLog("trattenuto", lgmInformazione);
    // The held record is information and stays filtered out, but the notice about the block is
    // listed all the same.
    EXPECT_EQ(Testi(finestra), QStringList{"File log bloccato"});
    QDir().rmdir(cartella.file("Logs/Srv.txt"));
    log.EventoLog("scritto", lgmAvviso);
    // The notice that the file is free again comes before the record whose writing succeeded.
    EXPECT_EQ(Testi(finestra), (QStringList{"File log bloccato", "File log sbloccato", "scritto"}));
}

TEST(FinestreLog, MenuEntriesSetGridAndBlockingMessages)
{
    LogConRecord t;
    FinestraLog* finestra = Finestra(t.log, false);
    Voce(finestra, "mnuVisualizzaGriglia")->trigger();
    EXPECT_TRUE(finestra->LstVwLog()->showGrid());
    Voce(finestra, "mnuMessaggiBloccanti")->trigger();
    EXPECT_TRUE(finestra->mblnMessaggiBloccanti());
    Voce(finestra, "mnuPrimoPiano")->trigger();
    EXPECT_TRUE(finestra->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a widget when its window flags change, so the window has to be shown again after
    // the switch.
    EXPECT_TRUE(finestra->isVisible());
}

TEST(FinestreLog, RightClickShowsTheMenuWithChecksFromTheList)
{
    LogConRecord t;
    FinestraLog* finestra = Finestra(t.log, false);
    // Grid and messages are set without the menu, so the checks are right only if the menu takes
    // them from the current state when it opens.
    finestra->LstVwLog()->setShowGrid(true);
    finestra->setMblnMessaggiBloccanti(true);
    // A table receives its mouse events on the viewport, so the release is sent there.
    QWidget* area = finestra->LstVwLog()->viewport();
    QMouseEvent rilascio(QEvent::MouseButtonRelease, QPointF(5, 5), area->mapToGlobal(QPointF(5, 5)),
                         Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &rilascio);
    EXPECT_TRUE(finestra->mnuPopUp()->isVisible());
    EXPECT_TRUE(Voce(finestra, "mnuVisualizzaGriglia")->isChecked());
    EXPECT_TRUE(Voce(finestra, "mnuMessaggiBloccanti")->isChecked());
    finestra->mnuPopUp()->hide();
}

TEST(FinestreLog, ListFillsTheWindowUnlessItIsTooSmall)
{
    LogConRecord t;
    FinestraLog* finestra = Finestra(t.log, false);
    finestra->resize(500, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(finestra->LstVwLog()->geometry(), finestra->rect());
    // At 30 by 15 the list is not resized and keeps the 500 by 300 it had before.
    finestra->resize(30, 15);
    QCoreApplication::processEvents();
    EXPECT_EQ(finestra->LstVwLog()->size(), QSize(500, 300));
}

TEST(CaricaLogInLista, MissingFileLeavesTheListAndEmptyFileGetsAHeader)
{
    CartellaTemporanea cartella;
    frmVisulizzaLog finestra;
    // This row shows that a missing file does not even clear the list; the file must not be
    // created either.
    finestra.AccodaRiga("01/01/24 00:00:00", "resta", 2, "Avviso");
    CaricaLogInLista(cartella.file("manca.txt"), "Srv", finestra, true);
    EXPECT_EQ(Testi(&finestra), QStringList{"resta"});
    EXPECT_FALSE(QFile::exists(cartella.file("manca.txt")));

    const QString vuoto = cartella.scrivi("vuoto.txt", "");
    CaricaLogInLista(vuoto, "Srv", finestra, true);
    EXPECT_EQ(cartella.leggi("vuoto.txt"), Intestazione());
}

TEST(CaricaLogInLista, LinesThatAreNotRecordsAreSkippedAndTheFileKept)
{
    CartellaTemporanea cartella;
    // Holds two whole records, one cut off inside the time but with a line end, a line of plain
    // text, and a last record cut off with no line end. Only the whole ones are listed, and
    // loading must not repair or shorten the file.
    const QByteArray contenuto = Intestazione() + Record(2, "primo") + "3,\"01/02/24 10:0" + "\r\n" +
                                 "non un record\r\n" + Record(3, "ultimo") + "2,\"tronc";
    const QString file = cartella.scrivi("Srv.txt", contenuto);
    frmSplitterLog finestra;
    CaricaLogInLista(file, "Srv", finestra, false);
    EXPECT_EQ(Testi(&finestra), (QStringList{"primo", "ultimo"}));
    EXPECT_EQ(finestra.LstVwLog()->item(0, 0)->text(), "01/02/24 10:00:00");
    EXPECT_EQ(cartella.leggi("Srv.txt"), contenuto);
}
