/*
 * Checks the format editor in two ways: a table of records goes straight to the model's row check,
 * and the Editor fixture opens a real editor window on a database it has just filled. Those tests
 * act through calls, model writes or simulated keys and clicks, then look at the grid's rows, at
 * the messages kept in ambiente.operatore, or at the database itself through Db. Answers to
 * dialogs are queued in ambiente.operatore before the action that asks for them. The database must
 * be filled before the editor opens. Closing a cell and writing the row left run on queued calls,
 * so events are processed before their results are checked.
 */
#include "tools/pagistra/frmProprietaFormati.h"

#include "components/jet/DatabaseAperto.h"
#include "engine/formats/testsupport/DatabaseFormatiProva.h"
#include "tools/pagistra/FiltroFormati.h"
#include "tools/pagistra/ModelloFormati.h"
#include "tools/pagistra/RigaNuovaGriglia.h"
#include "tools/pagistra/frmFormati.h"
#include "tools/pagistra/testsupport/AmbientePagistra.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QSqlField>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The typed values of one record and the messages expected when it is checked as a front format
// and as a back one. The strings are UTF-8 because the messages hold accented letters, hence
// fromUtf8 where they are read.
struct CasoRiga {
    const char* id;
    const char* sigla;
    const char* ditta;
    const char* suddivisione;
    const char* fronte;   // "" accepted
    const char* retro;
};

// A case breaks at most one rule and keeps the other values valid, so the message can only come
// from the field under test.
TEST(ControlloRiga, LePrimeRegoleCheFallisconoDiconoIlCampo)
{
    // The two sides differ on the client code and the subdivision: "ABCD", a blank client code and
    // the subdivision "123" are refused on the front but accepted on the back. The id and the firm
    // code are held to the same rules on both.
    const CasoRiga casi[] = {
        {"", "AB", "X", "", "E' necessario specificare l'id del formato", "E' necessario specificare l'id del formato"},
        {"123", "AB", "X", "", "L'id del formato è troppo lungo, massimo 2 caratteri",
         "L'id del formato è troppo lungo, massimo 2 caratteri"},
        {"1", "ABCD", "X", "", "La sigla cliente del formato è troppo lungo, massimo 3 caratteri", ""},
        {"1", "  ", "X", "", "E' necessario specificare la sigla del cliente del formato", ""},
        {"1", "AB", "", "", "E' necessario specificare il codice della ditta del formato",
         "E' necessario specificare il codice della ditta del formato"},
        {"1", "AB", "WXYZ", "", "Il codice della ditta del formato è troppo lungo, massimo 3 caratteri",
         "Il codice della ditta del formato è troppo lungo, massimo 3 caratteri"},
        {"1", "AB", "X", "123", "Il codice suddivisione della ditta del formato è troppo lungo, massimo 2 caratteri", ""},
        {" 1 ", " AB ", " X ", "", "", ""},   // blanks around do not count
        {"/", "AB", "X", "", "Il campo 'IDFormato' non può contenere i caratteri '/' e '\\' né caratteri di controllo",
         "Il campo 'IDFormato' non può contenere i caratteri '/' e '\\' né caratteri di controllo"},
    };
    for (const CasoRiga& c : casi) {
        // Several cases share the id "1", so in a failure the trace is to be read together with
        // the expected message.
        SCOPED_TRACE(c.id);
        QSqlRecord riga;
        // The order of the names matters: the values below are set by position, 0 for the id up to
        // 4 for the language.
        for (const char* campo : {"IDFormato", "SiglaCliente", "CodiceDitta", "CodiceSuddivisione", "Lingua"})
            riga.append(QSqlField(QLatin1String(campo), QMetaType(QMetaType::QString)));
        riga.setValue(0, QString::fromUtf8(c.id));
        riga.setValue(1, QString::fromUtf8(c.sigla));
        riga.setValue(2, QString::fromUtf8(c.ditta));
        riga.setValue(3, QString::fromUtf8(c.suddivisione));
        riga.setValue(4, QStringLiteral("IT"));
        // The flag picks the side: false checks the record as a front format, true as a back one.
        EXPECT_EQ(ModelloFormati::ControllaRiga(riga, false).messaggio, QString::fromUtf8(c.fronte));
        EXPECT_EQ(ModelloFormati::ControllaRiga(riga, true).messaggio, QString::fromUtf8(c.retro));
    }
}

// Gives a test four known records in both tables, a page view and the helpers to open, drive and
// read an editor. A test that needs other rows changes the database before it calls Apri, or makes
// the model select again afterwards.
class Editor : public ::testing::Test {
protected:
    void SetUp() override
    {
        DatabaseFormatiProva db(Pagistra::Comuni::DatabaseFormati());
        // The records go in out of order, AB/02 before AB/01 and O'K before CD, so a sorted list
        // proves that the editor orders them. The apostrophe in O'K tests the quoting of the
        // filter. The id "01" belongs to two clients, so a query for one record must name the
        // client too.
        for (const auto& [id, sigla, ditta] : {std::tuple{"02", "AB", "Y"}, {"01", "AB", "X"}, {"01", "O'K", "X"},
                                               {"03", "CD", "X"}}) {
            QVariantMap r = DatabaseFormatiProva::Record(QLatin1String(id), QLatin1String(sigla), QLatin1String(ditta));
            db.Aggiungi(QStringLiteral("Formati"), r);
            // The same record goes into both tables, so a change made on one side can be told from
            // the other side's untouched copy.
            db.Aggiungi(QStringLiteral("FormatiRetro"), r);
        }
    }
    // The editor has no parent, so the returned pointer alone owns it and destroys it at the end
    // of the test, before the fixture's view that it refers to. The functions of PrincipaleEditor
    // are left empty; calling an empty std::function throws, so editor code reached from these
    // tests has to check them first.
    std::unique_ptr<frmProprietaFormati> Apri(bool retro)
    {
        return std::make_unique<frmProprietaFormati>(retro, Pagistra::Comuni::DatabaseFormati(), PrincipaleEditor{}, &vista);
    }
    // Lists what the filter lets through, in its order, as client/id/firm, for example "AB/01/X".
    // The grid's new row is not included, but a record begun and not yet written is, with its
    // missing values empty.
    static QStringList Righe(const frmProprietaFormati& e)
    {
        QStringList righe;
        const ModelloFormati* m = e.Modello();
        for (int r = 0; r < e.Filtro()->rowCount(); ++r) {
            // The values are read from the source model, so the filter's row has to be mapped
            // first: under a filter, row 0 here may be a later row there.
            const int s = e.Filtro()->mapToSource(e.Filtro()->index(r, 0)).row();
            righe << m->data(m->index(s, m->Colonna("SiglaCliente"))).toString() + QLatin1Char('/')
                         + m->data(m->index(s, m->Colonna("IDFormato"))).toString() + QLatin1Char('/')
                         + m->data(m->index(s, m->Colonna("CodiceDitta"))).toString();
        }
        return righe;
    }
    // Returns the first column of the first row, read from the database and not from the editor's
    // model, so changes not yet submitted do not show. A query that fails or finds nothing gives
    // an invalid QVariant, which reads as 0, as empty text and as null.
    QVariant Db(const QString& sql)
    {
        const auto aperto = DatabaseAperto::Apri(Pagistra::Comuni::DatabaseFormati(), false);
        QSqlQuery q(aperto->Database());
        q.exec(sql);
        q.next();
        return q.value(0);
    }

    // A click on the grid's new row, then the texts typed cell after cell, each left with Enter; the last cell
    // stays open. The first key typed in the new row begins the record.
    static void DigitaRigaNuova(frmProprietaFormati& e, const QStringList& celle)
    {
        GrigliaFormati* g = e.TDBGridFormati();
        // The header turns the first column as shown into its logical number, so the helper still
        // hits the leftmost cell if columns have been moved.
        const QModelIndex nuova = g->model()->index(e.Righe()->RigaNuova(), g->horizontalHeader()->logicalIndex(0));
        // The viewport receives the grid's mouse events and visualRect answers in its coordinates.
        // The window must already be shown, or the cell has no reliable place to click.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(nuova).center());
        for (qsizetype k = 0; k < celle.size(); ++k) {
            // No cell is open yet, so the first character goes to the grid and opens one; the rest
            // goes to that cell. With "01" the grid gets "0" and the cell gets "1".
            if (k == 0)
                QTest::keyClick(g, celle[0].at(0).toLatin1());
            // Asked for again on each round, because Enter closes one cell and opens the next with
            // an editor of its own.
            QWidget* cella = g->Cella();
            // A failed ASSERT leaves only this helper, which must therefore return void; the
            // calling test goes on.
            ASSERT_NE(cella, nullptr) << k;
            QTest::keyClicks(cella, k == 0 ? celle[0].mid(1) : celle[k]);
            // The last text gets no Enter, so it stays in the open cell and is not in the model
            // yet.
            if (k + 1 < celle.size()) {
                QTest::keyClick(cella, Qt::Key_Return);
                QCoreApplication::processEvents();   // the grid's delegate closes the cell on a queued call
            }
        }
    }
    // Moves to a row as a user would, so that an open cell is closed and the row left is written
    // or refused. The row is counted in the grid, where the new row comes last.
    static void Clic(frmProprietaFormati& e, int rigaGriglia)
    {
        GrigliaFormati* g = e.TDBGridFormati();
        const QModelIndex cella = g->model()->index(rigaGriglia, g->horizontalHeader()->logicalIndex(0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cella).center());
        QCoreApplication::processEvents();   // the row left is written once the grid stands on the other
    }
    // The mark beside a row: "*" for the new row, a pencil (U+270E) for a record begun and not yet
    // written.
    static QString Intestazione(const frmProprietaFormati& e, int rigaGriglia)
    {
        return e.Righe()->headerData(rigaGriglia, Qt::Vertical).toString();
    }

    // Declared before the view, so it is built first and destroyed last.
    AmbientePagistra ambiente;
    frmFormati vista;
};

TEST_F(Editor, FiltroPerSiglaConApostrofoEOrdine)
{
    auto e = Apri(false);
    EXPECT_EQ(Righe(*e), (QStringList{"AB/01/X", "AB/02/Y", "CD/03/X", "O'K/01/X"}));
    e->TDBCmbSiglaCliente()->setCurrentText(QStringLiteral("O'K"));
    e->ApplicaFiltro();
    EXPECT_EQ(Righe(*e), QStringList{"O'K/01/X"});
    // A code typed in lower case finds the same rows as "AB".
    e->TDBCmbSiglaCliente()->setCurrentText(QStringLiteral("ab"));
    e->ApplicaFiltro();
    EXPECT_EQ(Righe(*e), (QStringList{"AB/01/X", "AB/02/Y"}));
    e->TDBCmbSiglaCliente()->setCurrentText(QString());
    e->ApplicaFiltro();
    EXPECT_EQ(Righe(*e).size(), 4);
    // Three entries for four records: AB has two formats but is offered once.
    EXPECT_EQ(e->TDBCmbSiglaCliente()->count(), 3);
}

TEST_F(Editor, UnaRigaRifiutataRestaEDiceIlCampo)
{
    auto e = Apri(false);
    ModelloFormati* m = e->Modello();
    // The row count before the insertion is also the index of the appended row; the steps below
    // keep correcting this same row.
    const int riga = m->rowCount();
    ASSERT_TRUE(m->insertRow(riga));
    m->setData(m->index(riga, m->Colonna("IDFormato")), QStringLiteral("1"));
    m->setData(m->index(riga, m->Colonna("SiglaCliente")), QStringLiteral("ABCD"));
    m->setData(m->index(riga, m->Colonna("CodiceDitta")), QStringLiteral("X"));
    EXPECT_FALSE(m->submitAll());
    EXPECT_EQ(ambiente.operatore.domande.last(),
              QStringLiteral("Pagistra 5: La sigla cliente del formato è troppo lungo, massimo 3 caratteri"));
    EXPECT_EQ(m->rowCount(), riga + 1);   // still there for correction

    // the database's own rules: the language, and a key taken in another case
    m->setData(m->index(riga, m->Colonna("SiglaCliente")), QStringLiteral("AB"));
    m->setData(m->index(riga, m->Colonna("Lingua")), QStringLiteral("XX"));
    EXPECT_FALSE(m->submitAll());
    EXPECT_EQ(ambiente.operatore.domande.last().toStdString(), "Pagistra 5: Il valore del campo 'Lingua' non è ammesso");
    // 01/ab/x differs from the stored 01/AB/X only in case, and the database takes it for the same
    // key.
    m->setData(m->index(riga, m->Colonna("IDFormato")), QStringLiteral("01"));
    m->setData(m->index(riga, m->Colonna("SiglaCliente")), QStringLiteral("ab"));
    m->setData(m->index(riga, m->Colonna("CodiceDitta")), QStringLiteral("x"));
    m->setData(m->index(riga, m->Colonna("Lingua")), QStringLiteral("IT"));
    m->setData(m->index(riga, m->Colonna("TipoDocumento")), 2);
    EXPECT_FALSE(m->submitAll());
    EXPECT_TRUE(ambiente.operatore.domande.last().contains(QStringLiteral("stessa chiave")))
        << ambiente.operatore.domande.last().toStdString();

    // No record has the id 09, so the row refused three times is now accepted, without having been
    // inserted again.
    m->setData(m->index(riga, m->Colonna("IDFormato")), QStringLiteral("09"));
    m->setData(m->index(riga, m->Colonna("ContatorePaginaAbilitato")), true);
    ASSERT_TRUE(m->submitAll());
    // A true value is stored as -1, not 1, and SQL that looks for it has to allow for that.
    EXPECT_EQ(Db(QStringLiteral("SELECT ContatorePaginaAbilitato FROM Formati WHERE IDFormato = '09'")).toInt(), -1);
    EXPECT_FALSE(Db(QStringLiteral("SELECT DataUltimaModifica FROM Formati WHERE IDFormato = '09'")).isNull());
}

// On the back, changing only a font size leaves DataUltimaModifica null, while changing the
// description fills it. The size must be written first, since the date would no longer be null
// after the other write.
TEST_F(Editor, IlRetroDataSoloLeScrittureDellaGriglia)
{
    auto e = Apri(true);
    ModelloFormati* m = e->Modello();
    const int riga = 0;
    m->setData(m->index(riga, m->Colonna("DecimiDimesioneCarattere")), QStringLiteral("12"));
    ASSERT_TRUE(m->submitAll());
    EXPECT_TRUE(Db(QStringLiteral("SELECT DataUltimaModifica FROM FormatiRetro WHERE DecimiDimesioneCarattere = 12")).isNull());
    m->setData(m->index(riga, m->Colonna("DescrizioneFormato")), QStringLiteral("nuova"));
    ASSERT_TRUE(m->submitAll());
    EXPECT_FALSE(Db(QStringLiteral("SELECT DataUltimaModifica FROM FormatiRetro WHERE DescrizioneFormato = 'nuova'")).isNull());
}

TEST_F(Editor, LeSchedeSeguonoLaRigaCorrenteEUnaRigaNuova)
{
    auto e = Apri(false);
    EXPECT_TRUE(e->TabAbilitate());
    ModelloFormati* m = e->Modello();
    // The appended row exists only in the model, so making it current closes the tabs, and
    // revertAll is enough to remove it.
    m->insertRow(m->rowCount());
    e->setRigaCorrente(m->rowCount() - 1);
    EXPECT_FALSE(e->TabAbilitate());
    EXPECT_FALSE(e->SSTabProprieta()->isTabEnabled(3));
    m->revertAll();
    e->setRigaCorrente(0);
    EXPECT_TRUE(e->SSTabProprieta()->isTabEnabled(3));

    // with no row at all
    QSqlQuery(m->database()).exec(QStringLiteral("DELETE FROM Formati"));
    // The DELETE bypasses the model, which keeps its old rows until it selects again.
    m->select();
    e->setRigaCorrente(-1);
    EXPECT_FALSE(e->TabAbilitate());
}

// The grid's new row: typing there begins a format, which takes the row's place while a new row opens below;
// the tabs wait until the format is written and current.
TEST_F(Editor, LaRigaNuovaIniziaUnFormatoCheLeSchedeAspettano)
{
    // Emptied before the editor opens, so the new row is the only one in the grid.
    QSqlQuery(DatabaseAperto::Apri(Pagistra::Comuni::DatabaseFormati(), false)->Database())
        .exec(QStringLiteral("DELETE FROM Formati"));
    auto e = Apri(false);
    // the grid's rows answer consistently to every change (a broken one aborts the run)
    const QAbstractItemModelTester coerenza(e->Righe(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Simulated clicks need cells laid out on a visible window, hence the wait for it to be
    // exposed.
    e->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e.get()));
    ASSERT_EQ(e->Righe()->rowCount(), 1);
    EXPECT_EQ(Intestazione(*e, 0), QStringLiteral("*"));
    EXPECT_FALSE(e->SSTabProprieta()->isTabEnabled(1));

    DigitaRigaNuova(*e, {QStringLiteral("01"), QStringLiteral("AB"), QStringLiteral("X")});
    EXPECT_EQ(e->Modello()->rowCount(), 1);
    ASSERT_EQ(e->Righe()->rowCount(), 2);
    EXPECT_EQ(e->RigaCorrente(), 0);   // on the format begun, the new row below it
    EXPECT_EQ(Intestazione(*e, 0), QStringLiteral("\u270E"));
    EXPECT_EQ(Intestazione(*e, 1), QStringLiteral("*"));
    // The grid's rows have the same column numbers as the model, so Colonna serves for both.
    EXPECT_EQ(e->Righe()->data(e->Righe()->index(0, e->Modello()->Colonna("SiglaCliente"))).toString(),
              QStringLiteral("AB"));
    EXPECT_FALSE(e->SSTabProprieta()->isTabEnabled(3));
    // The record begun lives only in the model until its row is left.
    EXPECT_EQ(Db(QStringLiteral("SELECT COUNT(*) FROM Formati")).toInt(), 0);
    AmbientePagistra::Schermata(e.get(), "riga-nuova");

    // leaving the row for the new row (the arrow down from its open cell) writes it; back on it, the tabs open
    QTest::keyClick(e->TDBGridFormati()->Cella(), Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(e->TDBGridFormati()->Cella(), nullptr);   // the cell closes, no other opens
    EXPECT_EQ(e->TDBGridFormati()->currentIndex().row(), 1);
    // "01", "AB" and "X" joined. The "X" was still in the open cell when the arrow was pressed, so
    // the cell gave up its text before the row was written.
    EXPECT_EQ(Db(QStringLiteral("SELECT IDFormato || SiglaCliente || CodiceDitta FROM Formati")).toString(),
              QStringLiteral("01ABX"));
    // The format is written by now, but the current row is the new one, which has no record for
    // the tabs to show.
    EXPECT_FALSE(e->SSTabProprieta()->isTabEnabled(3));
    Clic(*e, 0);
    EXPECT_EQ(e->RigaCorrente(), 0);
    EXPECT_TRUE(e->SSTabProprieta()->isTabEnabled(3));
    EXPECT_EQ(e->Righe()->rowCount(), 2);

    // nothing typed in the new row begins nothing
    const QModelIndex nuova = e->Righe()->index(1, e->Modello()->Colonna("IDFormato"));
    EXPECT_FALSE(e->Righe()->setData(nuova, QString()));
    EXPECT_EQ(e->Modello()->rowCount(), 1);
}

// A format begun under a filter stays in sight; a row refused when it is left stays current with its message,
// and Escape drops it.
TEST_F(Editor, UnaRigaNuovaRifiutataRestaEdEscLaToglie)
{
    auto e = Apri(false);
    // the grid's rows answer consistently to every change (a broken one aborts the run)
    const QAbstractItemModelTester coerenza(e->Righe(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    e->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e.get()));
    e->TDBCmbSiglaCliente()->setCurrentText(QStringLiteral("CD"));
    e->ApplicaFiltro();
    ASSERT_EQ(e->Righe()->rowCount(), 2);

    DigitaRigaNuova(*e, {QStringLiteral("1"), QStringLiteral("ABCD"), QStringLiteral("X")});
    ASSERT_EQ(e->Righe()->rowCount(), 3);
    // The begun row stays listed although ABCD does not match the filter CD. Its firm code is
    // empty because the "X" is still in the open cell.
    EXPECT_EQ(Righe(*e), (QStringList{"CD/03/X", "ABCD/1/"}));   // the last cell still open
    Clic(*e, 0);
    EXPECT_EQ(ambiente.operatore.domande.last(),
              QStringLiteral("Pagistra 5: La sigla cliente del formato è troppo lungo, massimo 3 caratteri"));
    // The refused record is the last source row, so the click on row 0 did not move the editor off
    // it.
    EXPECT_EQ(e->RigaCorrente(), e->Modello()->rowCount() - 1);   // back on the row for correction
    EXPECT_TRUE(e->Modello()->NuovaRiga(e->RigaCorrente()));
    EXPECT_EQ(Db(QStringLiteral("SELECT COUNT(*) FROM Formati")).toInt(), 4);

    // The key goes to the grid, not to a cell: there Escape drops the unsaved record, and the
    // model goes back from five rows to four.
    QTest::keyClick(e->TDBGridFormati(), Qt::Key_Escape);
    EXPECT_EQ(e->Modello()->rowCount(), 4);
    EXPECT_EQ(Righe(*e), QStringList{"CD/03/X"});
    EXPECT_EQ(Intestazione(*e, 1), QStringLiteral("*"));
    EXPECT_FALSE(e->Modello()->isDirty());
}

// Past the rows the database hands over at first, every format is read: the filter finds the last one.
TEST_F(Editor, IlFiltroTrovaAncheIFormatiOltreIPrimiLetti)
{
    {
        // 300 copies of AB/01/X under the code EF, which sorts before O'K
        const auto aperto = DatabaseAperto::Apri(Pagistra::Comuni::DatabaseFormati(), false);
        QSqlDatabase db = aperto->Database();
        QSqlQuery q(db);
        // The temporary table holds a single row, which is given a new key and inserted again on
        // each round, so the other columns need not be named.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TEMP TABLE Copia AS SELECT * FROM Formati WHERE SiglaCliente = 'AB' "
                                          "AND IDFormato = '01'")));
        // One transaction around the 300 inserts spares a commit for each.
        db.transaction();
        for (int k = 0; k < 300; ++k) {
            q.prepare(QStringLiteral("UPDATE Copia SET IDFormato = ?, SiglaCliente = 'EF'"));
            // Two base-36 digits give distinct ids within the two characters allowed: 0 becomes
            // "00", 35 "0z", 36 "10" and 299 "8b".
            q.addBindValue(QStringLiteral("%1").arg(k, 2, 36, QLatin1Char('0')));
            ASSERT_TRUE(q.exec());
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Formati SELECT * FROM Copia")));
        }
        db.commit();
        q.exec(QStringLiteral("DROP TABLE Copia"));
    }
    auto e = Apri(false);
    // The 300 copies plus the four records of the fixture. Qt's SQL models may fetch only 255 rows
    // at first, so a lower count here means the rest was not read.
    EXPECT_EQ(e->Modello()->rowCount(), 304);
    e->TDBCmbSiglaCliente()->setCurrentText(QStringLiteral("O'K"));
    e->ApplicaFiltro();
    EXPECT_EQ(Righe(*e), QStringList{"O'K/01/X"});
    // The one format found, then the new row.
    EXPECT_EQ(e->Righe()->rowCount(), 2);
}

TEST_F(Editor, EliminaECopiaSoloSullaPrimaScheda)
{
    auto e = Apri(false);
    e->setRigaCorrente(0);
    // Away from the first tab the delete does nothing, and the count stays at four.
    e->SSTabProprieta()->setCurrentIndex(3);
    e->EliminaFormato();
    EXPECT_EQ(Db(QStringLiteral("SELECT COUNT(*) FROM Formati")).toInt(), 4);
    // Queued for the next question only: the first delete on the first tab is cancelled, the
    // second goes through and leaves three records.
    ambiente.operatore.pulsanti = {QMessageBox::Cancel};
    e->SSTabProprieta()->setCurrentIndex(0);
    e->EliminaFormato();
    EXPECT_EQ(Db(QStringLiteral("SELECT COUNT(*) FROM Formati")).toInt(), 4);
    e->EliminaFormato();
    EXPECT_EQ(Db(QStringLiteral("SELECT COUNT(*) FROM Formati")).toInt(), 3);
    // The back table had the same key and keeps its four records.
    EXPECT_EQ(Db(QStringLiteral("SELECT COUNT(*) FROM FormatiRetro")).toInt(), 4);
}

TEST_F(Editor, ImmagineAnteprimaCaratteriEContatore)
{
    auto e = Apri(false);
    e->setRigaCorrente(0);
    QImage immagine(120, 80, QImage::Format_RGB32);
    immagine.fill(Qt::red);
    const QString file = ambiente.dati.file(QStringLiteral("sfondo.bmp"));
    ASSERT_TRUE(immagine.save(file));
    ambiente.operatore.file = {file};
    e->CaricaImmagine();
    // Loading the image writes its width to the database at once, with no call to
    // SalvaRecordCorrente.
    EXPECT_EQ(Db(QStringLiteral("SELECT LarghezzaImmagine FROM Formati WHERE IDFormato = '01' AND SiglaCliente = 'AB'")).toInt(), 120);
    EXPECT_FALSE(Db(QStringLiteral("SELECT DataUltimaModifica FROM Formati WHERE IDFormato = '01' AND SiglaCliente = 'AB'")).isNull());
    QCoreApplication::processEvents();
    // The timer is stopped and its signal raised by name, so the refresh runs now and the test
    // does not depend on the interval.
    e->TimerAggiorna().stop();
    QMetaObject::invokeMethod(&e->TimerAggiorna(), "timeout");
    ASSERT_FALSE(e->imgAnteprima()->pixmap().isNull());
    EXPECT_EQ(e->imgAnteprima()->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
    // The work folder must hold no Tmp~ file once the preview has been drawn.
    EXPECT_TRUE(QDir(Pagistra::Comuni::CartellaLavoro()).entryList({QStringLiteral("Tmp~*")}).isEmpty());
    const bool adattata = e->AnteprimaAdattata();
    // The release alone switches the preview between fitted and not fitted, so no press is sent.
    QMouseEvent clic(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(e->imgAnteprima(), &clic);
    EXPECT_NE(e->AnteprimaAdattata(), adattata);

    // a cancelled font dialog keeps the font; the size box shows whole points
    const QString prima = e->FontLabel(0)->text();
    e->ScegliCarattereModo(0);
    EXPECT_EQ(e->FontLabel(0)->text(), prima);
    QFont scelto(QStringLiteral("DejaVu Sans"), 11);
    scelto.setBold(true);
    ambiente.operatore.caratteri = {scelto};
    e->ScegliCarattereModo(0);
    // The chosen font reaches the table only when the record is saved; bold is stored as -1 and
    // the size reads back as 11.0.
    ASSERT_TRUE(e->SalvaRecordCorrente());
    EXPECT_EQ(Db(QStringLiteral("SELECT DecimiNomeCarattere || '/' || DecimiGrassetto || '/' || DecimiDimesioneCarattere "
                                "FROM Formati WHERE IDFormato = '01' AND SiglaCliente = 'AB'")).toString(),
              QStringLiteral("DejaVu Sans/-1/11.0"));

    // the counter: switch, text, margins and their refill
    e->chkContatorePagina()->setChecked(true);
    // The view itself is never shown, so isVisible would be false in any case; isVisibleTo tells
    // whether the label would appear with it.
    EXPECT_TRUE(vista.lblContatorePagina()->isVisibleTo(&vista));
    e->txtTestoContatorePagina()->setText(QStringLiteral("Pagina %p di %pt"));
    EXPECT_EQ(vista.lblContatorePagina()->text(), QStringLiteral("Pagina %p di %pt"));
    e->txtMrgLeftContatorePagina()->setText(QStringLiteral("1500"));
    e->txtMrgTopContatorePagina()->setText(QStringLiteral("300"));
    // The margins are turned into pixels at 15 units each: 1500 / 15 = 100 across and 300 / 15 =
    // 20 down.
    EXPECT_EQ(vista.lblContatorePagina()->pos(), QPoint(100, 20));
    e->txtMrgLeftContatorePagina()->setText(QString());
    EXPECT_EQ(e->txtMrgLeftContatorePagina()->text(), QStringLiteral("1500"));
    // Too large for a 32-bit integer. Like the emptied box before it, the entry is replaced by the
    // last good value, and the label stays where it was.
    e->txtMrgLeftContatorePagina()->setText(QStringLiteral("99999999999"));
    EXPECT_EQ(e->txtMrgLeftContatorePagina()->text(), QStringLiteral("1500"));
    EXPECT_EQ(vista.lblContatorePagina()->pos(), QPoint(100, 20));
    e->chkContatorePagina()->setChecked(false);
    EXPECT_FALSE(vista.lblContatorePagina()->isVisibleTo(&vista));
}

} // namespace
