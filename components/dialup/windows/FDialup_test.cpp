/*
 * Drives the dial-up window through its real buttons on a temporary entry folder, then checks the
 * list, the questions asked and the entry files. A command that opens a modal dialog does not
 * return until the dialog closes, so a test queues the answer with Rispondi first and then runs
 * the command. Compila and Ok work inside that answer, on the entry template dialog. All of it
 * runs on one thread: the dialog's own event loop executes the queued answer.
 */
#include "components/dialup/windows/FDialup.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "components/dialup/ObjRas.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

ImpostazioniPpp In(const CartellaTemporanea& cartella)
{
    // Only the entry folder is replaced; the other settings keep their defaults.
    ImpostazioniPpp impostazioni;
    impostazioni.CartellaVoci = cartella.path();
    return impostazioni;
}

// Answers the next modal dialog with the given action, as the operator would.
void Rispondi(std::function<void(QWidget*)> azione)
{
    // The zero timer fires once an event loop runs, here the one of the dialog that the next
    // command opens. Queued after the command it would come too late, because the command would
    // still be waiting. The action is copied into the timer; what it captures by reference stays
    // alive because the command returns after the dialog has closed.
    QTimer::singleShot(0, [azione] {
        QWidget* dialogo = QApplication::activeModalWidget();
        // With no modal dialog open the action is dropped without a failure, and only later checks
        // can reveal it.
        if (dialogo)
            azione(dialogo);
    });
}

void Premi(QWidget* finestra, const char* nome)
{
    finestra->findChild<QPushButton*>(QLatin1String(nome))->click();
}

void Compila(QWidget* dialogo, const char* campo, const QString& testo)
{
    dialogo->findChild<QLineEdit*>(QLatin1String(campo))->setText(testo);
}

void Ok(QWidget* dialogo)
{
    // The OK button is given no object name, so it is found by its text without the mnemonic
    // ampersand: "&OK" and "OK" both match.
    for (QPushButton* pulsante : dialogo->findChildren<QPushButton*>()) {
        if (pulsante->text().remove(QLatin1Char('&')) == QLatin1String("OK"))
            pulsante->click();
    }
}

} // namespace

TEST(FDialup, LaFinestraElencaLeVociESceglieLaPrima)
{
    CartellaTemporanea cartella;
    FDialup vuota(In(cartella));
    EXPECT_EQ(vuota.windowTitle(), QStringLiteral("Some Dialup Networking Function"));
    EXPECT_EQ(vuota.lstEntries()->count(), 0);
    EXPECT_EQ(vuota.lstEntries()->currentItem(), nullptr);
    // With nothing selected the three commands on an entry only fill the list again.
    Premi(&vuota, "cmdEditEntry");
    Premi(&vuota, "cmdDeleteEntry");
    Premi(&vuota, "cmdRenameEntry");
    EXPECT_EQ(vuota.lstEntries()->count(), 0);

    cartella.scrivi(QStringLiteral("ufficio"), "noauth\n");
    cartella.scrivi(QStringLiteral("casa"), "noauth\n");
    FDialup finestra(In(cartella));
    EXPECT_EQ(finestra.lstEntries()->count(), 2);
    // "casa" was written after "ufficio" and is still the selected one, so the selection does not
    // follow the order of writing.
    EXPECT_EQ(finestra.lstEntries()->currentItem()->text(), QStringLiteral("casa"));
    EXPECT_FALSE(finestra.findChild<QPushButton*>(QStringLiteral("cmdDialEntry"))->isEnabled());
    EXPECT_FALSE(finestra.findChild<QPushButton*>(QStringLiteral("cmdHagupEntry"))->isEnabled());
}

TEST(FDialup, EliminaChiedeConfermaERinominaRifiutaNomiVuotiOEsistenti)
{
    CartellaTemporanea cartella;
    cartella.scrivi(QStringLiteral("casa"), "noauth\n");
    cartella.scrivi(QStringLiteral("ufficio"), "noauth\n");
    FDialup finestra(In(cartella));

    QString domanda;
    Rispondi([&](QWidget* dialogo) {
        // The cast is unchecked: the action must match the dialog that the command opens, a
        // message box for delete and an input dialog for rename.
        domanda = static_cast<QMessageBox*>(dialogo)->text();
        static_cast<QMessageBox*>(dialogo)->button(QMessageBox::No)->click();
    });
    Premi(&finestra, "cmdDeleteEntry");
    EXPECT_EQ(domanda, QStringLiteral("Are You sure, You want to delete 'casa' Entry ?"));
    EXPECT_EQ(finestra.lstEntries()->count(), 2);

    // An empty name and the name of another entry are both refused, and "casa" stays first in the
    // list.
    for (const QString& nuovo : {QString(), QStringLiteral("ufficio")}) {
        Rispondi([&](QWidget* dialogo) {
            domanda = static_cast<QInputDialog*>(dialogo)->labelText();
            static_cast<QInputDialog*>(dialogo)->setTextValue(nuovo);
            static_cast<QInputDialog*>(dialogo)->accept();
        });
        Premi(&finestra, "cmdRenameEntry");
        EXPECT_EQ(domanda, QStringLiteral("Type the  new Entry name for Entry: casa"));
        EXPECT_EQ(cartella.leggi(QStringLiteral("ufficio")), "noauth\n");
        EXPECT_EQ(finestra.lstEntries()->item(0)->text(), QStringLiteral("casa"));
    }

    Rispondi([](QWidget* dialogo) { static_cast<QMessageBox*>(dialogo)->button(QMessageBox::Yes)->click(); });
    Premi(&finestra, "cmdDeleteEntry");
    ASSERT_EQ(finestra.lstEntries()->count(), 1);
    EXPECT_EQ(finestra.lstEntries()->item(0)->text(), QStringLiteral("ufficio"));
}

TEST(FDialup, CreaApreIlModelloETieneIlDialogoFinoAiDatiBuoni)
{
    CartellaTemporanea cartella;
    FDialup finestra(In(cartella));
    QString motivo;
    Rispondi([&](QWidget* dialogo) {
        Compila(dialogo, "txtEntryName", QStringLiteral("ufficio"));
        Compila(dialogo, "txtPhoneNumber", QStringLiteral("02; reboot"));
        // This OK is refused because of the text after "02". The dialog stays open, so the same
        // action can read the reason, correct the number and confirm again.
        Ok(dialogo);
        motivo = dialogo->findChild<QLabel*>(QStringLiteral("lblReason"))->text();
        Compila(dialogo, "txtPhoneNumber", QStringLiteral("0212345678"));
        Ok(dialogo);
    });
    Premi(&finestra, "cmdCreateEntry");
    EXPECT_EQ(motivo, QStringLiteral("Phone Number Not Valid"));
    ASSERT_EQ(finestra.lstEntries()->count(), 1);
    EXPECT_TRUE(cartella.leggi(QStringLiteral("ufficio")).contains("ATDT0212345678 CONNECT"));

    // Edit goes through the same dialog, the name fixed.
    ObjRas ras(In(cartella));
    bool nomeFisso = false;
    Rispondi([&](QWidget* dialogo) {
        nomeFisso = dialogo->findChild<QLineEdit*>(QStringLiteral("txtEntryName"))->isReadOnly();
        Compila(dialogo, "txtPhoneNumber", QStringLiteral("0399"));
        Ok(dialogo);
    });
    EXPECT_TRUE(ras.EditRasEntry(QStringLiteral("ufficio")));
    EXPECT_TRUE(nomeFisso);
    EXPECT_TRUE(cartella.leggi(QStringLiteral("ufficio")).contains("ATDT0399 CONNECT"));
    Rispondi([](QWidget* dialogo) { static_cast<QDialog*>(dialogo)->reject(); });
    // A cancelled dialog makes the command return false.
    EXPECT_FALSE(ras.CreateRasEntry());
    EXPECT_TRUE(ras.RenameRasEntry(QStringLiteral("ufficio"), QStringLiteral("sede")));
    // The entry is called "sede" by now, so the old name is no longer found.
    EXPECT_FALSE(ras.RenameRasEntry(QStringLiteral("ufficio"), QStringLiteral("altro")));
    EXPECT_TRUE(ras.DeleteRasEntry(QStringLiteral("sede")));
    EXPECT_FALSE(ras.DeleteRasEntry(QStringLiteral("sede")));
}
