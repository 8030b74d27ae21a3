/*
 * Drives the copy dialog against a real formats database: the first test checks the key control
 * alone, the second the copy made by a click on Ok. Both start from the same two rows, one on the
 * front side and one on the back, and fill the dialog through its public fields. The key control
 * is called directly, so neither test waits for the timer. Results are read from lblStato, from
 * the dialog's result and, for the copy, from the table itself.
 */
#include "tools/pagistra/frmCopiaFormato.h"

#include "components/jet/DatabaseAperto.h"
#include "engine/formats/testsupport/DatabaseFormatiProva.h"
#include "tools/pagistra/testsupport/AmbientePagistra.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class Copia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two rows have different keys, so a key taken in one table is free in the other. The
        // tests pass 1 as the rowid of the row to copy.
        DatabaseFormatiProva db(Pagistra::Comuni::DatabaseFormati());
        db.Aggiungi(QStringLiteral("Formati"), DatabaseFormatiProva::Record(QStringLiteral("01"), QStringLiteral("AB"),
                                                                             QStringLiteral("X"), QStringLiteral("S1")));
        db.Aggiungi(QStringLiteral("FormatiRetro"),
                    DatabaseFormatiProva::Record(QStringLiteral("07"), QStringLiteral("AB"), QStringLiteral("X")));
        aperto = DatabaseAperto::Apri(Pagistra::Comuni::DatabaseFormati(), false);
    }
    // Replaces the whole key at once, so nothing typed for an earlier case survives. An index of
    // -1 leaves a combo box with no choice.
    static void Scrivi(frmCopiaFormato& d, const char* id, const char* sigla, const char* ditta, const char* sudd,
                       int lingua, int tipo)
    {
        d.txtIDFormato->setText(QString::fromUtf8(id));
        d.txtSigla->setText(QString::fromUtf8(sigla));
        d.txtDitta->setText(QString::fromUtf8(ditta));
        d.txtSuddivisione->setText(QString::fromUtf8(sudd));
        d.cmbLingua->setCurrentIndex(lingua);       // FR IN IT TE
        d.cmbTipoDocumento->setCurrentIndex(tipo);  // Email Fax Stampa
    }
    // Gives the first column of the first row. A statement that fails or finds nothing gives an
    // invalid QVariant, which reads as 0 or as an empty text and so fails the comparisons made
    // here.
    QVariant Db(const QString& sql) const
    {
        QSqlQuery q(aperto->Database());
        q.exec(sql);
        q.next();
        return q.value(0);
    }

    // Members are destroyed in reverse order: the connection below closes before the environment
    // goes away. Keep this order.
    AmbientePagistra ambiente;
    std::unique_ptr<DatabaseAperto> aperto;
};

TEST_F(Copia, LaChiaveControllataDiceIlPrimoMancanteEQuellaGiaPresente)
{
    struct Caso {
        const char* id;
        const char* sigla;
        const char* ditta;
        const char* sudd;
        int lingua, tipo;
        const char* stato;
    };
    // The message names the first gap in the order id, customer code, company code, language,
    // type: the third row lacks four parts and reports only the customer code. An empty
    // subdivision is allowed. Blanks alone count as missing, yet a trailing blank makes "AB " a
    // different key from "AB", while letter case makes no difference.
    const Caso casi[] = {
        {"", "", "", "", -1, -1, "Inserire l'ID formato di destinazione"},
        {"  ", "AB", "X", "", 2, 2, "Inserire l'ID formato di destinazione"},
        {"01", "", "", "", -1, -1, "Inserire la sigla cliente di destinazione"},
        {"01", "AB", " ", "", 2, 2, "Inserire il codice ditta di destinazione"},
        {"01", "AB", "X", "", -1, 2, "Selezionare la lingua di destinazione"},
        {"01", "AB", "X", "", 2, -1, "Selezionare il tipo documento di destinazione"},
        {"01", "AB", "X", "S1", 2, 2, "Il formato specificato è già esistente"},
        {"01", "ab", "x", "s1", 2, 2, "Il formato specificato è già esistente"},
        {"01", "AB", "X", "", 2, 2, "Adesso è possibile copiare il formato"},      // apart in the subdivision
        {"01", "AB", "X", "S1", 0, 2, "Adesso è possibile copiare il formato"},    // in the language
        {"01", "AB", "X", "S1", 2, 1, "Adesso è possibile copiare il formato"},    // in the type
        {"01", "AB ", "X", "S1", 2, 2, "Adesso è possibile copiare il formato"},   // blanks kept
        {"07", "AB", "X", "", 2, 2, "Adesso è possibile copiare il formato"},      // only a back-side format
    };
    // One dialog serves the whole table, so a state left over from the previous case would show up
    // as a failure.
    frmCopiaFormato dialogo(false, aperto->Database(), 1);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.stato);
        Scrivi(dialogo, c.id, c.sigla, c.ditta, c.sudd, c.lingua, c.tipo);
        EXPECT_EQ(dialogo.ControllaChiave(), QString::fromUtf8(c.stato) == QStringLiteral("Adesso è possibile copiare il formato"));
        EXPECT_EQ(dialogo.lblStato->text(), QString::fromUtf8(c.stato));
    }
    // The same two keys swap their outcome on the back side: the front row's key is free here and
    // the back row's key is taken.
    frmCopiaFormato retro(true, aperto->Database(), 1);
    Scrivi(retro, "01", "AB", "X", "S1", 2, 2);
    EXPECT_TRUE(retro.ControllaChiave());
    Scrivi(retro, "07", "AB", "X", "", 2, 2);
    EXPECT_FALSE(retro.ControllaChiave());
}

TEST_F(Copia, OkCopiaOgniCampoSottoLaChiaveScrittaConISuoiSpazi)
{
    // Gives the source row values outside the key, one of them binary, so that the copy can be
    // told from a row filled with defaults.
    QSqlQuery(aperto->Database()).exec(QStringLiteral("UPDATE Formati SET Immagine = x'0102030405', MargineSinistro = 777"));
    frmCopiaFormato dialogo(false, aperto->Database(), 1);
    Scrivi(dialogo, "02", "AB ", "X", "", 2, 0);
    dialogo.cmdOk->setEnabled(dialogo.ControllaChiave());   // as the tick does
    // A click on a disabled button does nothing, so without the line before it the test would
    // never reach the copy.
    dialogo.cmdOk->click();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted) << dialogo.lblStato->text().toStdString();
    EXPECT_GT(dialogo.RowIdNuovo(), 1);
    EXPECT_EQ(Db(QStringLiteral("SELECT COUNT(*) FROM Formati")).toInt(), 2);
    // In SQL, joining with NULL gives NULL, so the empty subdivision must be stored as an empty
    // text for this to match. The 3 is what the first type in the combo box is stored as, and the
    // blank after AB must survive.
    EXPECT_EQ(Db(QStringLiteral("SELECT SiglaCliente || '|' || CodiceSuddivisione || '|' || TipoDocumento || '|' || "
                                "MargineSinistro || '|' || hex(Immagine) FROM Formati WHERE IDFormato = '02'"))
                  .toString(),
              QStringLiteral("AB ||3|777|0102030405"));
    // the same key again is refused by the check that Ok runs first
    frmCopiaFormato ancora(false, aperto->Database(), 1);
    Scrivi(ancora, "02", "AB ", "X", "", 2, 0);
    ancora.cmdOk->setEnabled(true);   // pressed before the tick saw the key taken
    ancora.cmdOk->click();
    EXPECT_NE(ancora.result(), QDialog::Accepted);
    EXPECT_EQ(Db(QStringLiteral("SELECT COUNT(*) FROM Formati")).toInt(), 2);
}

} // namespace
