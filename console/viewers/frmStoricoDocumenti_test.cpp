/*
 * Runs the e-mail and fax history windows against an archive database that each test builds in the
 * console's folder. Archivio creates the schema and the console log, Aggiungi inserts records and
 * Log makes the bytes of a stored log; the small helpers then read the views through their models.
 * A test adds its records, calls Form_Load, moves the current row or triggers menu entries, and
 * compares views, files and messages. The windows and the archive share the database file, the
 * global log and the tool's tick, so an Archivio is declared first in each test and goes last.
 */
#include "console/viewers/frmStoricoDocumenti.h"

#include "components/jet/DatabaseAperto.h"
#include "components/log/FormatoLog.h"
#include "console/enginelink/SchemaArchivio.h"
#include "console/enginelink/testsupport/LogConsoleDiProva.h"
#include "console/startup/Comuni.h"
#include "console/startup/GestioneErrori.h"
#include "console/startup/testsupport/AmbienteConsole.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace {

// The history database in the console's folder, filled by the test, the console log the test's.
struct Archivio : AmbienteConsole {
    // Collects what is logged; the unreadable line test searches its righe for the message.
    LogConsoleDiProva console;
    // Stands in for the main window's tool. It starts ticked so that a test can see the close
    // untick it.
    QAction strumento;

    // A constructor cannot use ASSERT, so the outcome goes into ok and each test asserts it before
    // doing anything else.
    Archivio()
    {
        // Both globals are set before the database is made, so that anything logged meanwhile
        // already has this log to go to.
        mobjLog = &console.log;
        GestioneErrori::setLogConsole(&console.log);
        strumento.setCheckable(true);
        strumento.setChecked(true);
        // The connection is local to the constructor: the windows and Aggiungi open the file by
        // its path, each with their own.
        const auto database = DatabaseAperto::Crea(CartellaConsole() + QStringLiteral("/Archivio Documenti.mdb"));
        QSqlDatabase db = database->Database();
        // A valid error object means that the schema failed, hence the negation.
        ok = !SchemaArchivio::CreaSchema(db).isValid();
    }
    ~Archivio()
    {
        // The globals are cleared here because the destructor's body runs before the member
        // console is destroyed; later they would point at a dead log.
        GestioneErrori::setLogConsole(nullptr);
        mobjLog = nullptr;
    }

    // A record of the table, its columns given by name, values bound.
    void Aggiungi(const char* tabella, const std::map<QString, QVariant>& valori)
    {
        // Each call has its own short connection, so a record can also be added while a window is
        // open, as the test of the grid's remaining rows does.
        const auto database = DatabaseAperto::Apri(CartellaConsole() + QStringLiteral("/Archivio Documenti.mdb"), false);
        // The map is walked twice, here for the names and below for the values. Its key order is
        // the same both times, which keeps each value under its own column.
        QStringList colonne, segni;
        for (const auto& [colonna, valore] : valori) {
            colonne << SchemaArchivio::Nome(colonna);
            segni << QStringLiteral("?");
        }
        QSqlQuery query(database->Database());
        // Table and column names cannot be bound in SQL, so they go into the text; the values,
        // stored files included, are bound and need no quoting.
        query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(QLatin1String(tabella), colonne.join(u','), segni.join(u',')));
        for (const auto& valore : valori)
            query.addBindValue(valore.second);
        // ASSERT returns from this helper alone: after a failed insert the test is marked as
        // failed but goes on.
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }

    // A log of the events "Evento 1" to "Evento n" of the types given in turn (information when none).
    static QByteArray Log(int eventi, std::vector<int> tipi = {1})
    {
        // With eventi 0 the loop does not run and the log is this header line alone.
        QByteArray log = FormatoLog::RigaIntestazione(QDate(2026, 12, 16), QStringLiteral("Velmora"));
        // The types repeat in turn: with {1, 2, 3, 7}, event 4 takes index 3 % 4 = 3, type 7, and
        // an event 5 would take type 1 again. The list must not be empty, since its size is the
        // divisor.
        for (int i = 1; i <= eventi; ++i)
            FormatoLog::AccodaRecord(log, tipi[size_t(i - 1) % tipi.size()], QStringLiteral("16/12/26 08:00:00"),
                                     QStringLiteral("Evento %1").arg(i));
        return log;
    }

    // Stays false until the schema has been made without error.
    bool ok = false;
};

// The view must already have a model, so call it after Form_Load.
int Righe(const QTableView& lista)
{
    return lista.model()->rowCount();
}

// Asks the model and not the widget, so it works for rows out of sight and, through ruolo, for
// tooltips and icons.
QVariant Dato(const QTableView& lista, int riga, int colonna, int ruolo = Qt::DisplayRole)
{
    return lista.model()->index(riga, colonna).data(ruolo);
}

// The texts come from top to bottom, so comparing the list checks order and count together.
QStringList Colonna(const QTableView& lista, int colonna)
{
    QStringList testi;
    for (int r = 0; r < Righe(lista); ++r)
        testi << Dato(lista, r, colonna).toString();
    return testi;
}

// Returns a std::string because gtest prints it readably when a comparison fails.
std::string Cella(const frmStoricoDocumenti& f, int riga, int colonna)
{
    return f.TDBGrid()->model()->index(riga, colonna).data().toString().toStdString();
}

// Changing the current index is what makes the window load another record. The tests look at the
// log right after this call, so the load has to be done by the time it returns.
void VaiARiga(frmStoricoDocumenti& f, int riga)
{
    f.TDBGrid()->setCurrentIndex(f.TDBGrid()->model()->index(riga, 0));
}

} // namespace

// Checks captions, column counts and cell texts of both windows, and that the stored files are not
// among the grid's fields.
TEST(frmStoricoDocumenti, GrigliaDelleDueFinestreSenzaIFile)
{
    Archivio a;
    ASSERT_TRUE(a.ok);
    const QString id20 = QStringLiteral("E2345678901234567890");
    a.Aggiungi("DocumentiEmail", {{"IDDocumento", id20}, {"StatoDocumento", 6}, {"DataDocumento", "2026-12-16 00:00:00"},
                                  {"OraDocumentoInserito", "2026-12-16 08:05:09"}, {"OraDocumentoInCoda", QVariant()},
                                  {"Subject", "<b>Fattura</b>"}, {"From", "Ufficio"}, {"FileLog", Archivio::Log(3)}});
    a.Aggiungi("DocumentiEmail", {{"IDDocumento", "Z2"}, {"StatoDocumento", 2}});
    a.Aggiungi("DocumentiFax", {{"IDDocumento", "F1"}, {"StatoDocumento", 4}, {"OraFineTrasmissioneFax", "2026-01-02 23:59:00"},
                                {"NumeroFax", "0212345"}});
    // a stored text that is no date is shown as stored
    a.Aggiungi("DocumentiFax", {{"IDDocumento", "F2"}, {"StatoDocumento", 9}, {"OraFineTrasmissioneFax", "2026-02-30 10:00:00"}});

    // One window's expectations: a heading is a column with its caption, a cell is row, column and
    // text.
    struct Caso {
        const char* titolo;
        int colonne;
        std::vector<std::pair<int, QString>> intestazioni;
        std::vector<std::tuple<int, int, QString>> celle;
        const char* fileLog;
    };
    // The texts show the conversions: status 6 becomes "In trasmissione" while the unknown 9 stays
    // "9"; "2026-12-16 08:05:09" becomes "16/12/2026 08.05", without seconds; a null time gives an
    // empty cell; tags in a subject stay plain text. The blank ending "In conferma " is part of
    // the expected text.
    const Caso casi[] = {
        {"Storico documenti email", 22,
         {{0, "Id Documento"}, {3, "Oggetto dell'email"}, {16, "Da"}, {17, "Inidirizzo da"}, {19, "Server SMPT"},
          {21, "Descrizione"}},
         {{0, 0, id20}, {0, 1, "In trasmissione"}, {0, 2, "16/12/2026"}, {0, 3, "<b>Fattura</b>"},
          {0, 5, "16/12/2026 08.05"}, {0, 6, ""}, {0, 16, "Ufficio"}, {1, 1, "In conferma "}},
         "StoricoEmailFileLog.txt"},
        {"Storico documenti fax", 19,
         {{3, "Oggetto del fax"}, {12, "Numero fax"}, {14, "Societa destinatario"}, {16, "Trasmesso alle"}},
         {{0, 1, "Respinto"}, {0, 12, "0212345"}, {0, 16, "02/01/2026 23.59"}, {1, 1, "9"}, {1, 16, "2026-02-30 10:00:00"}},
         "StoricoFaxFileLog.txt"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.titolo);
        std::unique_ptr<frmStoricoDocumenti> f;
        // The column count tells the cases apart: 22 is the e-mail window, 19 the fax one.
        if (c.colonne == 22)
            f = std::make_unique<frmStoricoDocumentiEmail>(&a.strumento);
        else
            f = std::make_unique<frmStoricoDocumentiFax>(&a.strumento);
        f->Form_Load();
        EXPECT_EQ(f->windowTitle(), QString::fromLatin1(c.titolo));
        const QAbstractItemModel* m = f->TDBGrid()->model();
        ASSERT_EQ(m->columnCount(), c.colonne);
        EXPECT_EQ(m->rowCount(), 2);
        for (const auto& [colonna, caption] : c.intestazioni)
            EXPECT_EQ(m->headerData(colonna, Qt::Horizontal).toString(), caption) << colonna;
        for (const auto& [riga, colonna, testo] : c.celle)
            EXPECT_EQ(Cella(*f, riga, colonna), testo.toStdString()) << riga << ',' << colonna;
        // the stored files are read only for the current record, by its id
        const QSqlRecord campi = static_cast<const QSqlQueryModel*>(m)->record();
        // indexOf gives -1 for a field the record does not have.
        EXPECT_EQ(campi.indexOf(QStringLiteral("FileLog")), -1);
        EXPECT_EQ(campi.indexOf(QStringLiteral("FileRapportoTrasmissione")), -1);
        EXPECT_EQ(QFileInfo(f->FileLog()).fileName(), QString::fromLatin1(c.fileLog));
        f->close();
    }
    // the record of the 20-character id has its own log
    frmStoricoDocumentiEmail email(&a.strumento);
    email.Form_Load();
    // Form_Load makes the first row current, which is this record, so its three events are there
    // without any move.
    EXPECT_EQ(Colonna(*email.LstVwLog(), 1), (QStringList{"Evento 1", "Evento 2", "Evento 3"}));
    email.close();
}

// Follows three records with less and less stored, to show that nothing of the record before stays
// in the views, then changes the number of events.
TEST(frmStoricoDocumenti, OgniRecordMostraSoloISuoiFile)
{
    Archivio a;
    ASSERT_TRUE(a.ok);
    a.Aggiungi("DocumentiEmail", {{"IDDocumento", "A"}, {"FileLog", Archivio::Log(150)},
                                  {"FileRapportoTrasmissione", QByteArray("Consegnata a <mario@esempio.it>\r\n\xe8 ok\r\n")}});
    // only the header, and no report stored
    a.Aggiungi("DocumentiEmail", {{"IDDocumento", "B"}, {"FileLog", Archivio::Log(0)}});
    // nothing stored at all
    a.Aggiungi("DocumentiEmail", {{"IDDocumento", "C"}});

    frmStoricoDocumentiEmail f(&a.strumento);
    f.Form_Load();
    // All 150 fit, as the count starts at 32000.
    EXPECT_EQ(Righe(*f.LstVwLog()), 150);
    EXPECT_EQ(f.LstVwLog()->currentIndex().row(), 149);
    // The report's line ends become plain newlines, the single byte E8 is read as è, and the angle
    // brackets are not taken for markup.
    EXPECT_EQ(f.rtbRapportoTrasmissione()->toPlainText(), QStringLiteral("Consegnata a <mario@esempio.it>\nè ok\n"));
    const QString cartella = QFileInfo(f.FileLog()).path();
    // The folder of the record's files lies directly in the console's folder.
    EXPECT_EQ(QFileInfo(cartella).path(), CartellaConsole());
    // readable by its owner alone
    EXPECT_EQ(QFileInfo(cartella).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                     QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_EQ(QFileInfo(f.FileRapporto()).fileName(), QStringLiteral("StoricoEmailFileTrasmissione.txt"));

    // Row 1 has a log with a header but no events, row 2 nothing at all. Both must empty the views
    // that row 0 had filled.
    for (int riga : {1, 2}) {
        SCOPED_TRACE(riga);
        VaiARiga(f, riga);
        EXPECT_EQ(Righe(*f.LstVwLog()), 0);
        EXPECT_EQ(f.rtbRapportoTrasmissione()->toPlainText(), QString());
        // QFileInfo gives size 0 for an empty file and for an absent one, so row 2 passes either
        // way.
        EXPECT_EQ(QFileInfo(f.FileLog()).size(), riga == 1 ? Archivio::Log(0).size() : 0);
    }

    // the last N events, oldest first, the newest selected
    VaiARiga(f, 0);
    // A menu entry, the count it sets, and how many of the 150 events are then listed.
    struct Scelta {
        const char* voce;
        qint16 righe;
        int mostrati;
    };
    // The smallest count comes first, so the next choice has to bring back the 50 events that were
    // cut.
    for (const Scelta& s : {Scelta{"mnuElementi0", 100, 100}, Scelta{"mnuElementi1", 200, 150},
                            Scelta{"mnuElementi5", 32000, 150}, Scelta{"mnuElementi2", 300, 150}}) {
        SCOPED_TRACE(s.voce);
        f.VoceMenu(QString::fromLatin1(s.voce))->trigger();
        EXPECT_EQ(f.intNumeroRigheLog(), s.righe);
        const QStringList eventi = Colonna(*f.LstVwLog(), 1);
        ASSERT_EQ(eventi.size(), s.mostrati);
        // With 100 shown the first is 151 - 100 = event 51; with all 150 shown it is event 1.
        EXPECT_EQ(eventi.front(), QStringLiteral("Evento %1").arg(151 - s.mostrati));
        EXPECT_EQ(eventi.back(), QStringLiteral("Evento 150"));
        EXPECT_EQ(f.LstVwLog()->currentIndex().row(), s.mostrati - 1);
        // Counts the ticks over the six entries: choosing one must untick the one before.
        int spuntate = 0;
        for (int i = 0; i < 6; ++i)
            spuntate += f.VoceMenu(QStringLiteral("mnuElementi%1").arg(i))->isChecked() ? 1 : 0;
        EXPECT_EQ(spuntate, 1);
        EXPECT_TRUE(f.VoceMenu(QString::fromLatin1(s.voce))->isChecked());
    }
    // the count stays over a change of record
    VaiARiga(f, 1);
    VaiARiga(f, 0);
    EXPECT_EQ(Righe(*f.LstVwLog()), 150);
    f.close();
}

// Checks the two stages of filling the grid: a part of the rows at Form_Load, the rest once the
// window has been painted, without disturbing the current record.
TEST(frmStoricoDocumenti, DopoLaPrimaSchermataLaGrigliaPrendeOgniRiga)
{
    Archivio a;
    ASSERT_TRUE(a.ok);
    // more rows than any screen shows at once
    constexpr int kRighe = 120;
    // The ids run from E000 to E119 and record n has n + 1 events, so the length of the log list
    // tells which record is loaded.
    for (int n = 0; n < kRighe; ++n)
        a.Aggiungi("DocumentiEmail", {{"IDDocumento", QStringLiteral("E%1").arg(n, 3, 10, QLatin1Char('0'))},
                                      {"FileLog", Archivio::Log(n + 1)}});
    frmStoricoDocumentiEmail f(&a.strumento);
    f.resize(800, 600);
    f.Form_Load();
    const QAbstractItemModel* griglia = f.TDBGrid()->model();
    // The window has not been shown yet, so the remaining rows are still to come.
    ASSERT_LT(griglia->rowCount(), kRighe);
    VaiARiga(f, 5);
    ASSERT_EQ(Righe(*f.LstVwLog()), 6);
    // the record shown is not written again when the grid takes the other rows
    QFile file(f.FileLog());
    // Opening for writing empties the file. It then holds two events while the list shows six, so
    // a second load of the record would be noticed by the file's size.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Archivio::Log(2));
    file.close();

    f.show();
    // The rest arrives through the event loop after the paint; qWaitFor keeps that loop running
    // until the count is reached or its time is up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return griglia->rowCount() == kRighe; }));
    EXPECT_EQ(f.TDBGrid()->currentIndex().row(), 5);
    EXPECT_EQ(Righe(*f.LstVwLog()), 6);
    EXPECT_EQ(QFileInfo(f.FileLog()).size(), Archivio::Log(2).size());
    EXPECT_EQ(Cella(f, kRighe - 1, 0), "E119");
    VaiARiga(f, kRighe - 1);
    EXPECT_EQ(Righe(*f.LstVwLog()), kRighe);
    f.close();

    // a document archived between the first screen and the rest takes the row: the record then follows the row
    f.Form_Load();
    VaiARiga(f, 5);
    // "A" sorts before E000 and pushes every row down by one: row 5, E005 until now, becomes E004
    // with its five events.
    a.Aggiungi("DocumentiEmail", {{"IDDocumento", "A"}, {"FileLog", Archivio::Log(1)}});
    f.show();
    // The model is asked of the grid again, because the pointer griglia was taken before the
    // window was closed and loaded anew.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.TDBGrid()->model()->rowCount() == kRighe + 1; }));
    EXPECT_EQ(f.TDBGrid()->currentIndex().row(), 5);
    EXPECT_EQ(Cella(f, 5, 0), "E004");
    EXPECT_EQ(Righe(*f.LstVwLog()), 5);
    f.close();
}

// Checks how the list shows each event type, an unknown one included, and that reading ends at a
// line that is no event.
TEST(frmStoricoDocumenti, TipiSconosciutiERigaIllegibile)
{
    Archivio a;
    ASSERT_TRUE(a.ok);
    QByteArray log = Archivio::Log(4, {1, 2, 3, 7});
    log += "non un evento\r\n";
    FormatoLog::AccodaRecord(log, 1, QStringLiteral("16/12/26 09:00:00"), QStringLiteral("Dopo la riga guasta"));
    a.Aggiungi("DocumentiEmail", {{"IDDocumento", "A"}, {"FileLog", log}});
    frmStoricoDocumentiEmail f(&a.strumento);
    f.Form_Load();

    const QTableView& lista = *f.LstVwLog();
    // The valid event after the bad line is not listed either, while those before it stay.
    EXPECT_EQ(Colonna(lista, 1), (QStringList{"Evento 1", "Evento 2", "Evento 3", "Evento 4"}));
    EXPECT_EQ(Colonna(lista, 0), QStringList(4, QStringLiteral("16/12/26 08:00:00")));
    QStyle* stile = QApplication::style();
    const struct {
        const char* suggerimento;
        QStyle::StandardPixmap icona;
    } attesi[] = {{"Informazione", QStyle::SP_MessageBoxInformation},
                  {"Avviso", QStyle::SP_MessageBoxWarning},
                  {"Errore", QStyle::SP_MessageBoxCritical},
                  {"Sconosciuto: 7", QStyle::SP_MessageBoxQuestion}};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Dato(lista, r, 0, Qt::ToolTipRole).toString(), QString::fromLatin1(attesi[r].suggerimento));
        // QIcon has no comparison, so both icons are drawn at the same size and compared as
        // images.
        EXPECT_EQ(Dato(lista, r, 0, Qt::DecorationRole).value<QIcon>().pixmap(16).toImage(),
                  stile->standardIcon(attesi[r].icona).pixmap(16).toImage());
    }
    // The message must appear exactly once, not once for each line left unread.
    EXPECT_EQ(a.console.righe.filter(QStringLiteral("non è leggibile dalla riga 6")).size(), 1)
        << a.console.righe.join(u'\n').toStdString();
    f.close();
}

// Checks that the pop-up menu belongs to the release of the right button, then what its entries do
// to the list and to the file.
TEST(frmStoricoDocumenti, MenuDelLogSulRilascioDelDestro)
{
    Archivio a;
    ASSERT_TRUE(a.ok);
    a.Aggiungi("DocumentiEmail", {{"IDDocumento", "A"}, {"FileLog", Archivio::Log(5)}});
    frmStoricoDocumentiEmail f(&a.strumento);
    f.Form_Load();
    f.show();
    QTableView* lista = f.LstVwLog();
    // Grid lines are switched on from outside, so the tick seen in the menu must come from the
    // list's state.
    lista->setShowGrid(true);
    QStringList voci;
    bool spuntata = false;
    // Set before the clicks: should the menu hold the release until it is closed, this timer still
    // runs in the menu's loop, reads the entries and closes it.
    QTimer::singleShot(0, [&] {
        QMenu* menu = f.mnuPopUp();
        for (QAction* voce : menu->actions())
            voci << (voce->isSeparator() ? QStringLiteral("-") : voce->text());
        spuntata = f.VoceMenu(QStringLiteral("mnuVisualizzaGriglia"))->isChecked();
        menu->close();
    });
    // the press alone opens nothing
    QTest::mousePress(lista->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_FALSE(f.mnuPopUp()->isVisible());
    QTest::mouseRelease(lista->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_EQ(voci, (QStringList{"Pulisci lista", "Ricarica file", "Visualizza griglia", "Numero eventi", "-",
                                 "Aggiorna"}));
    EXPECT_TRUE(spuntata);
    f.VoceMenu(QStringLiteral("mnuVisualizzaGriglia"))->trigger();
    // The entry was ticked, so triggering it unticks it and removes the lines.
    EXPECT_FALSE(lista->showGrid());

    f.VoceMenu(QStringLiteral("mnuPulisciLista"))->trigger();
    EXPECT_EQ(Righe(*lista), 0);
    // Clearing concerns the view alone; the record's file keeps its five events.
    EXPECT_EQ(QFileInfo(f.FileLog()).size(), Archivio::Log(5).size());
    // reloaded from the record's file, not from the archive
    QFile file(f.FileLog());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Archivio::Log(2));
    file.close();
    f.VoceMenu(QStringLiteral("mnuRicaricaFile"))->trigger();
    EXPECT_EQ(Colonna(*lista, 1), (QStringList{"Evento 1", "Evento 2"}));
    f.close();
}

// Checks what a close releases and what it keeps, by loading the same window object twice.
TEST(frmStoricoDocumenti, LaChiusuraTogliFileEConnessioneETieneIlNumero)
{
    Archivio a;
    ASSERT_TRUE(a.ok);
    a.Aggiungi("DocumentiEmail", {{"IDDocumento", "A"}, {"FileLog", Archivio::Log(400)}});
    // Taken before the window opens the archive, to find any connection left over after the close.
    const QStringList connessioni = QSqlDatabase::connectionNames();
    frmStoricoDocumentiEmail f(&a.strumento);
    f.Form_Load();
    EXPECT_TRUE(f.VoceMenu(QStringLiteral("mnuElementi5"))->isChecked());
    f.VoceMenu(QStringLiteral("mnuElementi2"))->trigger();
    // Changed on purpose: unlike the number of events, this setting must not survive the close.
    f.LstVwLog()->setShowGrid(true);
    const QString cartella = QFileInfo(f.FileLog()).path();
    ASSERT_TRUE(QFileInfo(f.FileLog()).isFile());

    f.close();
    EXPECT_FALSE(QFileInfo::exists(cartella));
    EXPECT_FALSE(a.strumento.isChecked());
    EXPECT_EQ(QSqlDatabase::connectionNames(), connessioni);
    EXPECT_EQ(Righe(*f.LstVwLog()), 0);

    // opened again, the count chosen before is the one ticked and used
    a.strumento.setChecked(true);
    f.Form_Load();
    EXPECT_EQ(f.intNumeroRigheLog(), 300);
    EXPECT_TRUE(f.VoceMenu(QStringLiteral("mnuElementi2"))->isChecked());
    EXPECT_FALSE(f.VoceMenu(QStringLiteral("mnuElementi5"))->isChecked());
    // Of the 400 stored events the kept count lets through 300, though nothing was chosen after
    // reopening.
    EXPECT_EQ(Righe(*f.LstVwLog()), 300);
    EXPECT_FALSE(f.LstVwLog()->showGrid());
    // Each load makes a new folder; the path of the first one is not used again.
    EXPECT_NE(QFileInfo(f.FileLog()).path(), cartella);
    f.close();
}

// Without the archive the window must still load and close, and tell the operator once.
TEST(frmStoricoDocumenti, ArchivioMancanteDettoAllOperatore)
{
    Archivio a;
    ASSERT_TRUE(a.ok);
    QFile::remove(CartellaConsole() + QStringLiteral("/Archivio Documenti.mdb"));
    frmStoricoDocumentiFax f(&a.strumento);
    f.Form_Load();
    const QAbstractItemModel* righe = f.TDBGrid()->model();
    // A grid with no model and one with an empty model are both accepted.
    EXPECT_TRUE(!righe || righe->rowCount() == 0);
    EXPECT_EQ(a.domande, QStringList{QStringLiteral("Impossibile aprire l'archivio dei documenti '%1'.")
                                         .arg(CartellaConsole() + QStringLiteral("/Archivio Documenti.mdb"))});
    f.close();
    // The close unticks the tool even when the archive could not be opened.
    EXPECT_FALSE(a.strumento.isChecked());
}
