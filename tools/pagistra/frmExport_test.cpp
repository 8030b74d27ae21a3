/*
 * Runs the export dialog on a small database and reads the written file back through a separate
 * connection. The fixture gives three customer codes one front row and one back row each, so the
 * codes found in a table tell exactly which rows were kept. The tests cover the choice of codes, a
 * failure in the middle of the deletes, and the layout when the window is resized.
 */
#include "tools/pagistra/frmExport.h"

#include "engine/formats/testsupport/DatabaseFormatiProva.h"
#include "tools/pagistra/testsupport/AmbientePagistra.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class Export : public ::testing::Test {
protected:
    void SetUp() override
    {
        DatabaseFormatiProva db(Pagistra::Comuni::DatabaseFormati());
        for (const char* sigla : {"000", "AB", "CD"}) {
            db.Aggiungi(QStringLiteral("Formati"), DatabaseFormatiProva::Record(QStringLiteral("01"), QLatin1String(sigla)));
            db.Aggiungi(QStringLiteral("FormatiRetro"), DatabaseFormatiProva::Record(QStringLiteral("02"), QLatin1String(sigla)));
        }
    }
    QString Esportato() const { return Pagistra::Comuni::CartellaFormati() + QStringLiteral("/FormatiExp.mdb"); }
    // Opens any database file on a connection of its own and lists the codes of one table in
    // order, duplicates included. A file or table that cannot be read gives an empty list as well,
    // so the checks for emptiness come after an export asserted as successful.
    static QStringList Sigle(const QString& file, const char* tabella)
    {
        QStringList sigle;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("export"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT SiglaCliente FROM ") + QLatin1String(tabella) + QStringLiteral(" ORDER BY 1"));
            while (q.next())
                sigle << q.value(0).toString();
            // The query has to be finished and destroyed, and the handle cleared, before
            // removeDatabase; Qt otherwise reports the connection as still in use. The name must
            // be freed because the next call registers it again.
            q.finish();
        }
        db.close();
        db = {};
        QSqlDatabase::removeDatabase(QStringLiteral("export"));
        return sigle;
    }
    static void Marca(frmExport& d, const QStringList& sigle)
    {
        // Sets each entry both ways, so marks from an earlier export in the same test are cleared.
        for (int k = 0; k < d.lstClientiExport->count(); ++k)
            d.lstClientiExport->item(k)->setSelected(sigle.contains(d.lstClientiExport->item(k)->text()));
    }
    AmbientePagistra ambiente;
};

TEST_F(Export, SoloIClientiMarcatiEIlZeroZeroZeroGiaMarcato)
{
    bool chiuso = false;
    frmExport dialogo(Pagistra::Comuni::CartellaFormati(), [&] { chiuso = true; });
    ASSERT_EQ(dialogo.lstClientiExport->count(), 3);
    EXPECT_EQ(dialogo.lstClientiExport->selectedItems().size(), 1);
    EXPECT_EQ(dialogo.lstClientiExport->selectedItems().first()->text(), QStringLiteral("000"));
    ASSERT_TRUE(dialogo.Esporta());
    EXPECT_TRUE(chiuso);
    EXPECT_EQ(dialogo.lblInfo->text(), QStringLiteral("Export completato"));
    EXPECT_EQ(Sigle(Esportato(), "Formati"), QStringList{"000"});
    EXPECT_EQ(Sigle(Esportato(), "FormatiRetro"), QStringList{"000"});
    // The deletes must touch the copy alone: the source still has its three codes.
    EXPECT_EQ(Sigle(Pagistra::Comuni::DatabaseFormati(), "Formati").size(), 3);

    // none marked: both tables empty, the rest copied; the former export replaced
    Marca(dialogo, {});
    ASSERT_TRUE(dialogo.Esporta());
    EXPECT_TRUE(Sigle(Esportato(), "Formati").isEmpty());
    EXPECT_TRUE(Sigle(Esportato(), "FormatiRetro").isEmpty());
    EXPECT_EQ(Sigle(Esportato(), "QrySiglaClienteGlobale"), QStringList());
    Marca(dialogo, {"AB", "CD"});
    ASSERT_TRUE(dialogo.Esporta());
    EXPECT_EQ(Sigle(Esportato(), "Formati"), (QStringList{"AB", "CD"}));
    // After three exports in a row no name starting with a tilde may be left in the folder.
    EXPECT_EQ(QDir(Pagistra::Comuni::CartellaFormati()).entryList({QStringLiteral("~*")}), QStringList());
}

TEST_F(Export, UnExportFallitoAMetaTieneQuelloDiPrimaEDiceCosa)
{
    frmExport dialogo(Pagistra::Comuni::CartellaFormati(), {});
    // Leaves an export holding only 000, the code marked from the start. It is the former file
    // that the failure must preserve.
    ASSERT_TRUE(dialogo.Esporta());
    {
        // the copy carries a trigger that refuses the deletes half-way
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trigger"));
        db.setDatabaseName(Pagistra::Comuni::DatabaseFormati());
        db.open();
        // The trigger is put in the source and reaches the copy with the rest of the schema. It
        // guards the back table, which is thinned second, so the front deletes have already run
        // when the error comes.
        QSqlQuery(db).exec(QStringLiteral("CREATE TRIGGER NoDelete BEFORE DELETE ON FormatiRetro "
                                          "BEGIN SELECT RAISE(ABORT, 'cancellazione rifiutata'); END"));
        db.close();
        db = {};
        QSqlDatabase::removeDatabase(QStringLiteral("trigger"));
    }
    // A different mark from the first export: had the second one gone through, the file would hold
    // AB and not 000.
    Marca(dialogo, {"AB"});
    EXPECT_FALSE(dialogo.Esporta());
    // The dialog is disabled during the work and must be usable again after a failure too.
    EXPECT_TRUE(dialogo.isEnabled());
    EXPECT_TRUE(dialogo.lblInfo->text().startsWith(QStringLiteral("Export non riuscito: ")));
    EXPECT_EQ(Sigle(Esportato(), "Formati"), QStringList{"000"});
    EXPECT_EQ(QDir(Pagistra::Comuni::CartellaFormati()).entryList({QStringLiteral("~*")}), QStringList());
}

// The list takes the client area but the 1500-twip band along the bottom, where the button and the progress
// text stay; below 2000 twips of width or height nothing moves.
TEST_F(Export, LaListaSegueLaFinestraEIlPulsanteELaScrittaRestanoSotto)
{
    frmExport dialogo(Pagistra::Comuni::CartellaFormati(), {});
    dialogo.lblInfo->setText(QStringLiteral("Eliminazione dei formati non necessari in corso..."));
    dialogo.show();
    const int sinistraPulsante = dialogo.cmdExport->x();
    struct Caso {
        QSize finestra;
        QSize lista;   // as it stands after the resize
    };
    // The order matters, as each case starts from the layout the one before it left. A window 700
    // high gives 700 - 100 = 600 for the list. 134 pixels are 2010 twips and still count, 133 are
    // 1995 and do not, so the next two cases keep the 134 by 34 list. The last one checks that the
    // controls catch up after skipped resizes.
    const Caso casi[] = {
        {{600, 700}, {600, 600}},
        {{134, 134}, {134, 34}},   // just at the limits
        {{133, 700}, {134, 34}},   // below one: nothing moves
        {{700, 133}, {134, 34}},
        {{250, 300}, {250, 200}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.finestra.width() << "x" << c.finestra.height());
        dialogo.resize(c.finestra);
        // Lets pending resize events arrive before the geometry is read.
        QCoreApplication::processEvents();
        // The expected list sizes hold only if the window really took the size asked for, so the
        // test stops here otherwise.
        ASSERT_EQ(dialogo.size(), c.finestra);
        EXPECT_EQ(dialogo.lstClientiExport->geometry(), QRect(QPoint(0, 0), c.lista));
        const QRect pulsante = dialogo.cmdExport->geometry();
        const QRect info = dialogo.lblInfo->geometry();
        EXPECT_EQ(pulsante.left(), sinistraPulsante);
        EXPECT_EQ(info.left(), 0);
        EXPECT_EQ(info.width(), c.lista.width());
        // under the list, one above the other, inside the band
        EXPECT_GT(pulsante.top(), c.lista.height());
        EXPECT_GT(info.top(), pulsante.bottom());
        // The limit is counted from the list's bottom and not from the window's, so it also holds
        // where the resize was skipped. The 100 is the band of 1500 twips at 15 per pixel.
        EXPECT_LE(info.bottom(), c.lista.height() + 100);
    }
    dialogo.resize(480, 560);
    QCoreApplication::processEvents();
    AmbientePagistra::Schermata(&dialogo, "export");
}

} // namespace
