/*
 * Drives the wizard through its public controls and checks the page in view, the buttons, the
 * message line and the working copy returned by Copia() against the global record udtSettaggi.
 * Most of the work rests on ConfigurazioneDiProva, which prepares settings that pass the steps,
 * opens the window and answers its questions; the first test uses a bare console environment and
 * presses the setup window's button from a timer. The wizard checks the current step on a tick, so
 * the tests let the event loop run before they look at what the tick sets. Settings have to be in
 * the record before the window is opened, because opening loads them.
 */
#include "console/wizard/frmConfigurazioneGuidata.h"

#include "components/setup/windows/frmSetup.h"
#include "components/setup/testsupport/ArchivioDiProva.h"
#include "console/options/EditoriTesto.h"
#include "console/startup/testsupport/AmbienteConsole.h"
#include "console/wizard/testsupport/ConfigurazioneDiProva.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QPushButton>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Puts a trial archive in a temporary folder, names that folder as the installation source and
// presses the wizard's button. The click returns only after the setup window is done, so the
// answers to that window must come from a timer started beforehand.
TEST(frmConfigurazioneGuidata, LeOpzioniDiInstallazioneApronoLInstallazioneSullaCartellaDelProgramma)
{
    AmbienteConsole ambiente;
    CartellaTemporanea cd;
    ArchivioDiProva::Scrivi(cd.path());
    cRegistry chiave;
    ASSERT_TRUE(chiave.CreateKey(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Setup"), cRegistry::HKEY_LOCAL_MACHINE));
    // The source has to be registered before the button is pressed, as the setup window is opened
    // by that click.
    chiave.SetStringValue(QStringLiteral("Velmora Installation Sources"), cd.path());

    frmConfigurazioneGuidata wizard;
    EXPECT_EQ(wizard.cmdOpzioniInstallazioni->accessibleName(),
              QStringLiteral("Clicca qui per accedere alle opzioni di installazione"));
    QString titolo;
    int cartelle = 0;
    QTimer sonda;
    sonda.setInterval(10);
    // Runs inside the event loop of the setup window, every 10 ms, while the click below is still
    // waiting. Without it nobody would press cmdInstalla and the test would hang.
    QObject::connect(&sonda, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = qobject_cast<frmSetup*>(w);
            // Passes over other windows and over a setup window that is not yet asking for the
            // images, so the tree is read only once the choice is offered.
            if (!f || !f->isVisible() || f->lblMessaggi->text() != QStringLiteral("Seleziona le immagini da installare"))
                continue;
            // Title and folder count are copied out while the choice is still on screen; the test
            // compares them after the click has returned.
            titolo = f->windowTitle();
            cartelle = f->TreeView->topLevelItem(0)->childCount();
            f->cmdInstalla->click();
            sonda.stop();
        }
    });
    sonda.start();
    wizard.cmdOpzioniInstallazioni->click();
    EXPECT_EQ(titolo, QStringLiteral("Installazione di Velmora 5"));
    EXPECT_EQ(cartelle, 5);
    // A file from the archive now in the console's data folder shows that the installation was
    // aimed there.
    EXPECT_TRUE(QFileInfo::exists(ambiente.dati.file(QStringLiteral("Frontespizi/ABCD01Italiano.rtf"))));
}

namespace {

// Object names of the pages in step order, so step n is pagine[n - 1]: step 13 is pagine[12],
// picFaxComposizioneNumero. The order must match the one in which CreaControlli fills the stack.
const QStringList pagine = {"picGenerale",           "picEstrazioneFormati",     "picAvanzate",
                            "picAvanzateWebUpdate",  "picAvanzatePercorsiImmagini", "picFTPServer",
                            "picFtpClientConnessione", "picFtpClientTransazioni", "picStampeProprieta",
                            "picFaxProprieta",       "picFaxCedolini",           "picFaxSupportoCartaceo",
                            "picFaxComposizioneNumero", "picEmailProprieta",     "picEmailConnessione",
                            "picEmailCedolini",      "picNotificaProprieta",     "picFineConfigurazione"};

struct Pulsanti {
    bool indietro, avanti, fine;
};

// The values are matched to the fields by position, so their order here must stay that of
// Pulsanti.
Pulsanti Stato(const frmConfigurazioneGuidata& w)
{
    return {w.cmdIndietro->isEnabled(), w.cmdAvanti->isEnabled(), w.cmdFine->isEnabled()};
}

// Lets the event loop run long enough for a readiness tick. Next and the message line are set by
// that tick, so a check made without this wait may see the state before it.
void AttendiControllo()
{
    ConsolePrincipale::Scorri(300);
}

} // namespace

// Next and Back over every step, the formats page shown only with customer codes in the master; the buttons as
// each moment leaves them and the one page in view.
TEST(frmConfigurazioneGuidata, AvantiEIndietroSuTuttiIPassi)
{
    for (const bool conSigle : {true, false}) {
        SCOPED_TRACE(conSigle ? "con le sigle" : "senza il database dei formati");
        // Made anew in each round, so the second round does not find the formats database written
        // by the first.
        ConfigurazioneDiProva prova;
        if (conSigle)
            prova.Master({QStringLiteral("000"), QStringLiteral("AAA")});
        auto w = prova.Apri();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Configurazione guidata di Velmora 5"));
        EXPECT_EQ(w->lblTitolo->text(), QStringLiteral("Velmora 5"));
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(w->isModal());
        const Pulsanti caricato = Stato(*w);
        // No tick has run yet just after opening, so Back, Next and Finish are still off; the wait
        // below is what lets Next come on.
        EXPECT_FALSE(caricato.indietro || caricato.avanti || caricato.fine);
        EXPECT_TRUE(w->cmdAnnulla->isEnabled());
        AttendiControllo();
        EXPECT_TRUE(w->cmdAvanti->isEnabled());

        std::vector<int> avanti{w->Passo()};
        while (w->Passo() < 18) {
            const int prima = w->Passo();
            // Pictures are taken in the round that shows the formats page too, after a tick so
            // that the buttons have settled. The number is padded to two digits: step 3 gives
            // wizard_passo_03.
            if (conSigle) {
                AttendiControllo();
                ConsolePrincipale::Schermata(w.get(), QStringLiteral("wizard_passo_%1").arg(prima, 2, 10, QLatin1Char('0')).toLatin1());
            }
            w->cmdAvanti_Click();
            // Stops the test with the wizard's own message when a step refuses; otherwise the loop
            // would never end.
            ASSERT_NE(w->Passo(), prima) << w->lblInfo->text().toStdString();
            avanti.push_back(w->Passo());
            EXPECT_EQ(w->Transition->currentWidget()->objectName(), pagine[w->Passo() - 1]);
            EXPECT_TRUE(w->cmdIndietro->isEnabled());
            EXPECT_EQ(w->cmdFine->isEnabled(), w->Passo() == 18);
        }
        EXPECT_FALSE(w->cmdAvanti->isEnabled());
        AttendiControllo();
        if (conSigle)
            ConsolePrincipale::Schermata(w.get(), "wizard_passo_18");
        EXPECT_FALSE(w->cmdAvanti->isEnabled());   // the check passes, yet the last step has no Next
        EXPECT_EQ(w->lblFineConfigurazione->text(),
                  QStringLiteral("La configurazione guidata di Velmora è terminata. Premi 'Fine' per confermare le impostazioni"));

        std::vector<int> indietro{w->Passo()};
        while (w->Passo() > 1) {
            w->cmdIndietro_Click();
            indietro.push_back(w->Passo());
            const Pulsanti p = Stato(*w);
            EXPECT_EQ(p.indietro, w->Passo() > 1);
            EXPECT_TRUE(p.avanti);
            EXPECT_FALSE(p.fine);
        }
        // With customer codes the steps are 1 to 18; without them 2 is left out, giving 1, 3, 4
        // and so on, 17 steps in total. The way back must be the same list reversed.
        std::vector<int> attesi;
        for (int passo = 1; passo <= 18; ++passo)
            if (conSigle || passo != 2)
                attesi.push_back(passo);
        EXPECT_EQ(avanti, attesi);
        std::reverse(attesi.begin(), attesi.end());
        EXPECT_EQ(indietro, attesi);
        EXPECT_EQ(w->Transition->currentWidget()->objectName(), QStringLiteral("picGenerale"));
        // Settings that pass the steps must raise no question in either direction.
        EXPECT_TRUE(prova.domande.isEmpty()) << prova.domande.join(QLatin1Char('\n')).toStdString();
    }
}

// The readiness tick: a step made unacceptable disables Next within a tick, made acceptable again enables it.
TEST(frmConfigurazioneGuidata, AvantiSegueIlControlloSilenzioso)
{
    ConfigurazioneDiProva prova;
    auto w = prova.Apri();
    // Step 13 is the fax dialling page, which requires the local prefix cleared below.
    ASSERT_TRUE(ConfigurazioneDiProva::Raggiungi(*w, 13));
    AttendiControllo();
    EXPECT_TRUE(w->cmdAvanti->isEnabled());
    w->txtPrefissoLocale->clear();
    AttendiControllo();
    EXPECT_FALSE(w->cmdAvanti->isEnabled());
    EXPECT_EQ(w->lblInfo->text(), QStringLiteral("E' necessario specificare il prefisso locale per il fax"));
    // Calling the handler directly gets round the disabled button, so this shows that the step's
    // own check refuses too and the wizard stays where it is.
    w->cmdAvanti_Click();
    EXPECT_EQ(w->Passo(), 13);
    w->txtPrefissoLocale->setText(QStringLiteral("02"));
    AttendiControllo();
    EXPECT_TRUE(w->cmdAvanti->isEnabled());
    EXPECT_EQ(w->lblInfo->text(), QStringLiteral("Adesso è possibile passare alla configurazione successiva"));
}

// Where the wizard's editors differ from the options dialog's, the stored values shown as the wizard shows
// them, and the working copy after the load equal to the record but for the FTP client's fixed schedule.
TEST(frmConfigurazioneGuidata, IlCaricamentoEGliEditoriDelWizard)
{
    ConfigurazioneDiProva prova;
    // Gives the dial-up list an entry called ufficio, since the fixture points the entries folder
    // at peers; the stored ConnessioneRas can then be selected.
    prova.dati.scrivi(QStringLiteral("peers/ufficio"), "noauth\n");
    Settaggi& r = udtSettaggi;
    r.SiglaCliente = QStringLiteral("AAA;");
    r.TempoEliminazioneStampeElaborate = 12;
    r.TempoEliminazioneStampeRespinte = 13;
    r.FormatoImmaginiFaxModem = 11;
    r.ConnessioneLan = false;
    r.ConnessioneRas = QStringLiteral("ufficio");
    r.UtenteRas = QStringLiteral("utente");
    r.PasswordRas = QStringLiteral("segretaRas");
    r.FTPPassword = QStringLiteral("segretaFtp");
    r.FTPOraInizio = QStringLiteral("08.00");
    r.FTPIntervallo = 5;
    // A copy by value taken before the window opens, because the load changes the global record
    // that r refers to.
    const Settaggi memorizzato = r;
    auto w = prova.Apri();

    // The stored 12 and 13 appear as slider positions 2 and 3, ten lower.
    EXPECT_EQ(w->sldEliminaStampeElaborate->value(), 2);
    EXPECT_EQ(w->sldEliminaStampeRespinte->value(), 3);
    EXPECT_EQ(w->cmbFormatoImmagineFaxModem->currentText(), QStringLiteral("Jpg (JTIF)"));
    EXPECT_EQ(w->cmbConnessioniRAS->currentText(), QStringLiteral("ufficio"));
    EXPECT_EQ(w->txtSiglaCliente->text(), QStringLiteral("AAA;"));
    // the record loses the last ";", the copy keeps it; the copy has the fixed schedule, the record its own
    Settaggi atteso = memorizzato;
    // The 08.00 and the interval of 5 stored above differ from these values, so the comparison
    // fails if the copy keeps the record's schedule.
    atteso.FTPOraInizio = QStringLiteral("00.00");
    atteso.FTPOraFine = QStringLiteral("24.00");
    atteso.FTPOraInizio1 = QStringLiteral("00.00");
    atteso.FTPOraFine1 = QStringLiteral("24.00");
    atteso.FTPIntervallo = 0;
    atteso.FTPConnessioneAperta = false;
    EXPECT_TRUE(w->Copia() == atteso);
    Settaggi record = memorizzato;
    record.SiglaCliente = QStringLiteral("AAA");
    EXPECT_TRUE(udtSettaggi == record);
    // no stored password reaches a box
    for (const QString& testo : {w->txtPassword->text(), w->txtPasswordRas->text(), w->txtFTPServerPassword->text()})
        EXPECT_FALSE(testo.contains(QLatin1String("segreta")));

    // any key reaches the numbers, whose rule then applies
    w->txtNumeroTentativi->setText(QStringLiteral("5"));
    // With the cursor after the 5 the X is appended; the text is then no number and the box falls
    // back to 0.
    w->txtNumeroTentativi->setCursorPosition(1);
    QTest::keyClick(w->txtNumeroTentativi, Qt::Key_X);
    EXPECT_EQ(w->txtNumeroTentativi->text(), QStringLiteral("0"));
    // the rejected e-mails' slider counts when it is let go
    const quint8 respinte = w->Copia().TempoEliminazioneEmailRespinte;
    // setValue moves the slider without emitting sliderReleased, so the copy must still hold the
    // old value; the signal is emitted by hand below to stand for letting go.
    w->sldEliminaEmailRespinte->setValue(respinte + 2);
    EXPECT_EQ(w->Copia().TempoEliminazioneEmailRespinte, respinte);
    emit w->sldEliminaEmailRespinte->sliderReleased();
    EXPECT_EQ(w->Copia().TempoEliminazioneEmailRespinte, respinte + 2);
    // unticking the dial-up empties its entry too; ticking again brings the log-in back, not the entry
    w->chkConnessioneInternetConModem->setChecked(false);
    EXPECT_EQ(w->Copia().ConnessioneRas, QString());
    EXPECT_EQ(w->Copia().UtenteRas, QString());
    EXPECT_EQ(w->Copia().PasswordRas, QString());
    // The password comes back although its box did not show it, so it cannot be taken from the
    // text of the box.
    w->chkConnessioneInternetConModem->setChecked(true);
    EXPECT_EQ(w->Copia().UtenteRas, QStringLiteral("utente"));
    EXPECT_EQ(w->Copia().PasswordRas, QStringLiteral("segretaRas"));
    // Index -1 means no entry is selected; the operator has to choose one again.
    EXPECT_EQ(w->cmbConnessioniRAS->currentIndex(), -1);
}
