#include "tools/pagistra/frmExport.h"

#include "engine/formats/testsupport/DatabaseFormatiProva.h"
#include "tools/pagistra/testsupport/AmbientePagistra.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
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
            q.finish();
        }
        db.close();
        db = {};
        QSqlDatabase::removeDatabase(QStringLiteral("export"));
        return sigle;
    }
    static void Marca(frmExport& d, const QStringList& sigle)
    {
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
    EXPECT_EQ(QDir(Pagistra::Comuni::CartellaFormati()).entryList({QStringLiteral("~*")}), QStringList());
}

TEST_F(Export, UnExportFallitoAMetaTieneQuelloDiPrimaEDiceCosa)
{
    frmExport dialogo(Pagistra::Comuni::CartellaFormati(), {});
    ASSERT_TRUE(dialogo.Esporta());
    {
        // the copy carries a trigger that refuses the deletes half-way
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trigger"));
        db.setDatabaseName(Pagistra::Comuni::DatabaseFormati());
        db.open();
        QSqlQuery(db).exec(QStringLiteral("CREATE TRIGGER NoDelete BEFORE DELETE ON FormatiRetro "
                                          "BEGIN SELECT RAISE(ABORT, 'cancellazione rifiutata'); END"));
        db.close();
        db = {};
        QSqlDatabase::removeDatabase(QStringLiteral("trigger"));
    }
    Marca(dialogo, {"AB"});
    EXPECT_FALSE(dialogo.Esporta());
    EXPECT_TRUE(dialogo.isEnabled());
    EXPECT_TRUE(dialogo.lblInfo->text().startsWith(QStringLiteral("Export non riuscito: ")));
    EXPECT_EQ(Sigle(Esportato(), "Formati"), QStringList{"000"});
    EXPECT_EQ(QDir(Pagistra::Comuni::CartellaFormati()).entryList({QStringLiteral("~*")}), QStringList());
}

} // namespace
