/*
 * Drives the options dialog the way an operator does, through its real widgets, and checks both
 * the working copy and what reaches the record, the files, the engine and the FTP client. Each
 * test first builds the Opzioni fixture, a started console with a valid saved record, and then
 * opens a dialog on it. The record udtSettaggi is global and the dialog copies it while loading,
 * so a test that needs special stored values sets them before opening. Messages are collected in
 * domande and answered from risposte, which lets a test compare them after a click.
 */
#include "console/options/frmOpzioni.h"

#include "console/mainwindow/testsupport/ConsolePrincipale.h"
#include "console/options/EditoriTesto.h"
#include "console/options/GrigliaPercorsiImmagini.h"
#include "console/options/OrariFtp.h"
#include "console/options/SceltaCartella.h"
#include "components/ftpclient/ObjFTPClientServer.h"
#include "common/Versione.h"
#include "console/startup/Comuni.h"
#include "engine/formats/ColPercorsiImmagini.h"
#include "engine/server/ObjVelmora.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A started console whose record passes every check: folders of the test, the PDF printer, no FTP host.
class Opzioni : public ConsolePrincipale {
public:
    Opzioni()
    {
        Settaggi& s = udtSettaggi;
        // The folders are stored in the form the checks produce, the first two with a final "/"
        // and the PDF one without, so that the checks leave them unchanged.
        s.DirectoryArrivoFile[0] = dati.file(QStringLiteral("Arrivo/"));
        s.DirectoryPubblicazioneRiepilogo = dati.file(QStringLiteral("Riepilogo/"));
        s.PercorsoFilePdf = dati.file(QStringLiteral("Pdf"));
        s.PrefissoInternazionale = QStringLiteral("0039");
        s.PrefissoLocale = QStringLiteral("02");
        s.SMTPMailServer = QStringLiteral("smtp.esempio.it");
        s.NomeStampanteAcrobat = QStringLiteral("Velmora PDF");
        // With no host, pressing OK makes no connection attempt; tests that want one set the host
        // themselves.
        s.FTPHost.clear();
        s.FTPUser.clear();
        s.FTPPassword.clear();
        // The widest interval that passes the text comparison of start and end.
        s.FTPOraInizio = QStringLiteral("00.00");
        s.FTPOraFine = QStringLiteral("24.00");
        s.FTPOraInizio1 = QStringLiteral("00.00");
        s.FTPOraFine1 = QStringLiteral("24.00");
        // A LAN connection leaves the modem box unticked, which skips all the RAS checks.
        s.ConnessioneLan = true;
        // The test console has no empty .pst file, so with this option on every OK would be
        // refused.
        s.NotificaSovrascriviPST = false;
        // Saved so that the ini file exists and matches the record before a test starts. EXPECT is
        // used because a fatal ASSERT cannot return from a constructor.
        EXPECT_TRUE(SalvaSettaggi());
        // Forgets messages from the start-up, so a test can compare the whole list with what the
        // dialog asked.
        domande.clear();
    }
    // Each call gives a new dialog with a fresh copy of the record. It is shown and its pending
    // events are handled first, so that focus and key events work as they do on screen.
    std::unique_ptr<frmOpzioni> Apri()
    {
        auto f = std::make_unique<frmOpzioni>();
        f->show();
        QApplication::processEvents();
        return f;
    }
    // The raw bytes, so a comparison notices any rewrite that changes the file.
    QByteArray Ini() const { return dati.leggi(QStringLiteral("Velmora.ini")); }
};

// The page the operator works on (the others take no input).
void Scheda(frmOpzioni& f, const char* chiave, QTabWidget* interna = nullptr, const char* chiaveInterna = nullptr)
{
    frmOpzioni::SelezionaScheda(f.TabStripOpzioni, QString::fromLatin1(chiave));
    if (interna)
        frmOpzioni::SelezionaScheda(interna, QString::fromLatin1(chiaveInterna));
}

// Runs one tick of the change watch by hand, so the state of Apply is current without waiting for
// the timer.
bool ApplicaAbilitato(frmOpzioni& f)
{
    f.TimerOpzioni_Timer();
    return f.cmdApplica->isEnabled();
}

} // namespace

// Whatever the stored record holds, even values the controls cannot show, the copy equals it after the load and
// Apply stays grey; the FTP schedule is shown and cannot be changed.
TEST(frmOpzioni, IlCaricamentoNonCambiaLaCopia)
{
    Opzioni o;
    ASSERT_TRUE(o.ok);
    // Written before the dialog opens, because the list is read during the load. It holds one
    // transaction, the single row expected below.
    o.dati.scrivi(QStringLiteral("ListFtp.txt"), "\"Versione:\",\"01.00.00\"\r\n0,\"Dall'Host al Pc\",\"/a/b\",\"/c/\"\r\n");
    struct Caso {
        const char* nome;
        std::function<void(Settaggi&)> imposta;
    };
    // Each case stores a value that a control would alter if it wrote back what it shows. For
    // example, 12 minutes appears on the slider as 2 steps of five, which written back would be
    // 10.
    const Caso casi[] = {
        {"come salvato", [](Settaggi&) {}},
        {"12 minuti", [](Settaggi& s) { s.TempoEliminazioneStampeElaborate = 12; }},
        {"intervallo 0 con connessione aperta", [](Settaggi& s) { s.FTPIntervallo = 0; s.FTPConnessioneAperta = true; }},
        {"bit 24-31", [](Settaggi& s) { s.IntervalloCedPeriodico = qint32(0xFF000001u); s.StampaCedPeriodico = true; }},
        {"stampante sparita", [](Settaggi& s) { s.StampaFaxInviati = true; s.StampanteFaxInviati = QStringLiteral("Nessuna"); }},
        {"pdf con altre maiuscole", [](Settaggi& s) { s.NomeStampanteAcrobat = QStringLiteral("velmora pdf"); }},
        {"voce sparita", [](Settaggi& s) { s.ConnessioneLan = false; s.ConnessioneRas = QStringLiteral("Nessuna"); }},
        {"formato 66", [](Settaggi& s) { s.FormatoImmaginiFaxModem = 66; s.SoloImmagini = true; }},
        {"modello email 2", [](Settaggi& s) { s.StampaCedEmail = true; s.TipoCedEmail = 2; }},
        {"numeri oltre 99", [](Settaggi& s) { s.NumeroTentativiInvioFax = 150; s.GestioneCopieStampa = 7; }},
    };
    // Every case starts again from this record, so the changes of one case do not add up with
    // those of the next.
    const Settaggi base = udtSettaggi;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        udtSettaggi = base;
        caso.imposta(udtSettaggi);
        auto f = o.Apri();
        // Compares the whole record, so a change to any field during the load is caught, not only
        // to the field of the case.
        EXPECT_TRUE(f->Copia() == udtSettaggi);
        EXPECT_FALSE(ApplicaAbilitato(*f));
        // Filling the list with the stored row must not count as an edit.
        EXPECT_FALSE(f->ListaFileChange());
        EXPECT_EQ(f->lvwFTPFile->topLevelItemCount(), 1);
        EXPECT_FALSE(f->orariFtp->cmbIntervalloFTP->isEnabled());
        EXPECT_FALSE(f->orariFtp->cmbFineConnessioneFTPMinuti1->isEnabled());
        // The end time "24.00" has to appear as hour 24, not wrap to 00.
        EXPECT_EQ(f->orariFtp->cmbFineConnessioneFTPOre->currentText(), QStringLiteral("24"));
    }
    // The record is global, so the last case is undone here.
    udtSettaggi = base;
    EXPECT_TRUE(o.domande.isEmpty());
}

// A stored password never enters a widget; the first edit empties the box, untouched the copy keeps it.
TEST(frmOpzioni, PasswordMemorizzata)
{
    Opzioni o;
    ASSERT_TRUE(o.ok);
    udtSettaggi.FTPPassword = QStringLiteral("segretissima");
    auto f = o.Apri();
    EXPECT_NE(f->txtPassword->text(), QStringLiteral("segretissima"));
    // The mask has eight characters and the password twelve, so the box does not give away the
    // length either.
    EXPECT_EQ(f->txtPassword->text(), QStringLiteral("********"));
    // Password() still returns the stored value while the box shows the mask.
    EXPECT_EQ(f->txtPassword->Password(), QStringLiteral("segretissima"));
    Scheda(*f, "ServizioFtp");
    f->txtPassword->setFocus();
    // The first key replaces the whole mask: the result is "n", not the mask followed by "n".
    QTest::keyClicks(f->txtPassword, QStringLiteral("n"));
    EXPECT_EQ(f->txtPassword->text(), QStringLiteral("n"));
    // Later keys append as usual, giving "nuova", and the copy follows.
    QTest::keyClicks(f->txtPassword, QStringLiteral("uova"));
    EXPECT_EQ(f->Copia().FTPPassword, QStringLiteral("nuova"));
}

// Every check of OK and Apply: its message, nothing written, the dialog open; Apply stays as it was.
TEST(frmOpzioni, ControlliPrimaDelSalvataggio)
{
    Opzioni o;
    ASSERT_TRUE(o.ok);
    // An ordinary file, used where a folder is expected: the path exists but is no directory.
    const QString file = o.dati.scrivi(QStringLiteral("unfile"), "x");
    using F = frmOpzioni;
    struct Caso {
        const char* messaggio;
        std::function<void(F&)> guasta;
    };
    // Each case breaks one rule and satisfies the ones checked before it, because the check stops
    // at the first refusal. To reach the missing slip model, for instance, a case must first
    // select a printer.
    const Caso casi[] = {
        {"Il percorso digitato per i file '.evl' non è valido", [](F& f) { f.txtDirectoryArrivoFileEvl->clear(); }},
        {"Il percorso digitato per i file '.evl' non è valido",
         [&](F& f) { f.txtDirectoryArrivoFileEvl->setText(o.dati.file(QStringLiteral("manca/sotto"))); }},
        {"Il percorso digitato per i file '.evl' non è valido", [&](F& f) { f.txtDirectoryArrivoFileEvl->setText(file); }},
        {"Il percorso digitato per la pubblicazione del file di riepilogo non è valido",
         [](F& f) { f.txtDirectoryPubblicazioneRiepilogo->clear(); }},
        {"E' necessario specificare il prefisso internazionale per il fax", [](F& f) { f.txtPrefissoInternazionale->clear(); }},
        {"E' necessario specificare il prefisso locale per il fax", [](F& f) { f.txtPrefissoLocale->clear(); }},
        {"E' necessario specificare la stampante per i fax inviati",
         [](F& f) { f.chkFaxInviati->setChecked(true); f.cmbStampanteInviati->setCurrentIndex(-1); }},
        {"E' necessario specificare la stampante per i fax respinti",
         [](F& f) { f.chkFaxRespinti->setChecked(true); f.cmbStampanteRespinti->setCurrentIndex(-1); }},
        {"E' necessario specificare la stampante per i cedolini periodici",
         [](F& f) { f.chkCedPeriodico->setChecked(true); f.cmbStCedPeriodico->setCurrentIndex(-1); }},
        {"E' necessario specificare almeno un'ora per la stampa dei cedolini periodici",
         [](F& f) {
             // The printer is chosen first because its check comes before the one for the hours.
             // Unticking every row then brings the hour bits to 0, the value that is refused.
             f.chkCedPeriodico->setChecked(true);
             f.cmbStCedPeriodico->setCurrentIndex(0);
             for (int i = 0; i < f.lstCedPeriodico->count(); ++i)
                 f.lstCedPeriodico->item(i)->setCheckState(Qt::Unchecked);
         }},
        {"E' necessario specificare la stampante per il cedolino dei Fax",
         [](F& f) { f.cmbCedoliniFax->setCurrentIndex(1); f.cmbStCedFax->setCurrentIndex(-1); }},
        {"E' necessario specificare il modello del cedolino fax da stampare",
         [](F& f) { f.cmbCedoliniFax->setCurrentIndex(1); f.cmbStCedFax->setCurrentIndex(0); f.cmbTipoCedFax->setCurrentIndex(-1); }},
        {"E' necessario specificare il percorso di destinazione delle immagini per il servizio fax",
         [](F& f) { f.chkImmaginiFaxModem->setChecked(true); f.txtDestinazioneImmaginiFaxModem->clear(); }},
        {"E' necessario specificare l'indirizzo SMTP del server email di default",
         [](F& f) { f.txtIndirizzoServerEmail->setText(QStringLiteral("  ")); }},
        {"E' necessario specificare la stampante 'Acrobat Distiller' per la creazione dei PDF",
         [](F& f) { f.cmbStampanteAcrobat->setCurrentIndex(-1); }},
        {"E' necessario specificare i percorso di pubblicazione per i file '.pdf'", [](F& f) { f.txtDirectoryCreazioneFilePdf->clear(); }},
        {"Il percorso digitato per i file '.pdf' non è valido", [&](F& f) { f.txtDirectoryCreazioneFilePdf->setText(file); }},
        {"Selesionare la connessione RAS da usare per il collegamento ad internet",
         [](F& f) { f.chkConnessioneInternetConModem->setChecked(true); f.cmbConnessioniRAS->setCurrentIndex(-1); }},
        {"La connessione RAS da usare per il collegamento ad internet non è valida",
         [](F& f) { f.chkConnessioneInternetConModem->setChecked(true); f.cmbConnessioniRAS->addItem(QStringLiteral("finta")); f.cmbConnessioniRAS->setCurrentIndex(f.cmbConnessioniRAS->count() - 1); }},
        {"E' necessario specificare la stampante per il cedolino dell'email",
         [](F& f) { f.chkCedEmail->setChecked(true); f.cmbStCedEmail->setCurrentIndex(-1); }},
        {"E' necessario specificare il modello del cedolino email da stampare",
         [](F& f) { f.chkCedEmail->setChecked(true); f.cmbStCedEmail->setCurrentIndex(0); f.cmbTipoCedEmail->setCurrentIndex(-1); }},
        {"Il primo intervallo di esecuzione della connessione FTP client non è corretto",
         [](F& f) { f.orariFtp->cmbInizioConnessioneFTPOre->setEnabled(true); f.orariFtp->cmbInizioConnessioneFTPOre->setCurrentIndex(23); f.orariFtp->cmbFineConnessioneFTPOre->setCurrentIndex(1); }},
        {"Il secondo intervallo di esecuzione della connessione FTP client non è corretto",
         [](F& f) { f.orariFtp->cmbInizioConnessioneFTPOre1->setCurrentIndex(23); f.orariFtp->cmbFineConnessioneFTPOre1->setCurrentIndex(1); }},
        {"Impossibile trovare il file '<P>/FileSetup/Velmora.pst' vuoto per sovrascrivere quello usato all'avvio "
         "dell'applicazione.  Disbilitare l'opzione 'Sovrascrivi file .pst' dalla scheda 'Servizio notifica'",
         [](F& f) { f.chkNotificaSovrascriviPST->setChecked(true); }},
    };
    // Taken once before the loop: no case may save anything, so the same bytes and record must
    // hold after every one.
    const QByteArray ini = o.Ini();
    const Settaggi salvato = udtSettaggi;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.messaggio);
        auto f = o.Apri();
        caso.guasta(*f);
        // Brings Apply up to date with the damage just done, so that its state can be recorded
        // before OK is pressed.
        f->TimerOpzioni_Timer();
        // Recorded and not assumed, since a case that only deselects an entry may leave the copy
        // equal to the stored record.
        const bool applica = f->cmdApplica->isEnabled();
        // Only messages raised from here on may count for this case.
        o.domande.clear();
        f->cmdOk->click();
        // value() yields an empty string when no message came, so a missing refusal fails the
        // comparison without reading out of range. The program folder is known only at run time
        // and replaces "<P>".
        EXPECT_EQ(o.domande.value(o.domande.size() - 1),
                  QString::fromUtf8(caso.messaggio).replace(QStringLiteral("<P>"), CartellaProgramma()));
        EXPECT_EQ(f->cmdApplica->isEnabled(), applica);
        // Apply refused by the same check stays as it was (available for the next try), not grey
        f->cmdApplica->click();
        EXPECT_EQ(f->cmdApplica->isEnabled(), applica);
        // From here on the refusal must have left no trace: dialog open, record and ini file
        // unchanged, no transaction list created.
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(udtSettaggi == salvato);
        EXPECT_EQ(o.Ini(), ini);
        EXPECT_FALSE(QFileInfo::exists(o.dati.file(QStringLiteral("ListFtp.txt"))));
        // the empty folder was refused, not turned into the root
        EXPECT_NE(f->txtDirectoryArrivoFileEvl->text(), QStringLiteral("/"));
    }
}

// What the checks change on the way, and the restart notice: once, whatever changed.
TEST(frmOpzioni, EffettiDeiControlli)
{
    Opzioni o;
    ASSERT_TRUE(o.ok);
    // Neither folder exists yet, and both are stored in the opposite form from the one the checks
    // leave: the arrival folder lacks its final "/", the PDF folder has one.
    udtSettaggi.DirectoryArrivoFile[0] = o.dati.file(QStringLiteral("NuovoArrivo"));
    udtSettaggi.PercorsoFilePdf = o.dati.file(QStringLiteral("NuovoPdf/"));
    udtSettaggi.FTPUser = QStringLiteral("utente");
    udtSettaggi.FTPPassword = QStringLiteral("segreta");
    auto f = o.Apri();
    // Two separators at the end show that just one is removed. Together with the next two edits,
    // three fields that need a restart now differ from the record.
    f->txtSiglaCliente->setText(QStringLiteral("A;B;;"));
    f->cmbStringaResettaggioModem->setCurrentIndex(1);
    f->chkMessaggiClasseServer->toggle();
    // A disabled button ignores click(), so the tick has to enable Apply first.
    f->TimerOpzioni_Timer();
    f->cmdApplica->click();
    // Compares the full list: one notice for three changed fields, and nothing else asked.
    EXPECT_EQ(o.domande, QStringList{QStringLiteral("E' necessario riavviare l'applicazione per rendere effettive alcune impostazioni")});
    EXPECT_EQ(udtSettaggi.DirectoryArrivoFile[0], o.dati.file(QStringLiteral("NuovoArrivo/")));
    EXPECT_TRUE(QFileInfo(o.dati.file(QStringLiteral("NuovoArrivo"))).isDir());
    EXPECT_EQ(udtSettaggi.PercorsoFilePdf, o.dati.file(QStringLiteral("NuovoPdf")));
    EXPECT_TRUE(QFileInfo(o.dati.file(QStringLiteral("NuovoPdf"))).isDir());
    EXPECT_EQ(udtSettaggi.SiglaCliente, QStringLiteral("A;B;"));
    // The correction is made in the copy alone; the box still shows the text as typed.
    EXPECT_EQ(f->txtSiglaCliente->text(), QStringLiteral("A;B;;"));
    // no host: no account
    EXPECT_TRUE(udtSettaggi.FTPUser.isEmpty());
    EXPECT_TRUE(udtSettaggi.FTPPassword.isEmpty());
    // After the save, copy and record are equal again. Apply goes by that comparison, so the
    // different text left in the box does not light it.
    EXPECT_FALSE(ApplicaAbilitato(*f));
    EXPECT_TRUE(f->isVisible());
    // an unreachable host only warns
    o.domande.clear();
    // A port on the local machine where no FTP server is expected, so the attempt fails without
    // leaving the computer.
    f->txtHost->setText(QStringLiteral("127.0.0.1:1"));
    f->cmdOk->click();
    EXPECT_EQ(o.domande.value(0), QStringLiteral("Impossibile stabilire una connessione. Verificare i parametri di connessione FTP client"));
    // Unlike a refusal, the warning lets OK finish: the dialog closes and the host is saved.
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(udtSettaggi.FTPHost, QStringLiteral("127.0.0.1:1"));
}

// The rules by which the editors keep the copy and the controls that depend on it consistent.
TEST(frmOpzioni, Editori)
{
    Opzioni o;
    ASSERT_TRUE(o.ok);
    // Set before opening, so the dialog loads them as stored values: a listed printer, a time that
    // is no multiple of five, and a connection that is not in the list.
    udtSettaggi.StampanteFaxInviati = QStringLiteral("Velmora PDF");
    udtSettaggi.TempoEliminazioneStampeElaborate = 12;
    udtSettaggi.ConnessioneRas = QStringLiteral("Nessuna");
    udtSettaggi.UtenteRas = QStringLiteral("salvato");
    udtSettaggi.PasswordRas = QStringLiteral("psw");
    auto f = o.Apri();
    // A reference to the dialog's own copy, so each edit below can be read through it at once.
    const Settaggi& c = f->Copia();

    // rule 1: unticking keeps the printer, ticking again selects it again
    f->chkFaxInviati->setChecked(true);
    // isEnabledTo asks about the frame relative to its parent. Plain isEnabled would be false here
    // whatever the option says, since pages not in front are disabled.
    EXPECT_TRUE(f->FrameFaxInviati->isEnabledTo(f->FrameFaxInviati->parentWidget()));
    EXPECT_EQ(f->cmbStampanteInviati->currentText(), QStringLiteral("Velmora PDF"));
    f->chkFaxInviati->setChecked(false);
    EXPECT_FALSE(f->FrameFaxInviati->isEnabledTo(f->FrameFaxInviati->parentWidget()));
    // The box is cleared while the copy keeps the name. That is how the printer can be selected
    // again, and why the check before saving asks the box.
    EXPECT_EQ(f->cmbStampanteInviati->currentIndex(), -1);
    EXPECT_EQ(c.StampanteFaxInviati, QStringLiteral("Velmora PDF"));
    EXPECT_FALSE(c.StampaFaxInviati);
    // rule 3 and 8: "Mai" clears, "Sempre" selects the model again and shows it
    f->cmbCedoliniFax->setCurrentIndex(1);
    f->cmbTipoCedFax->setCurrentIndex(1);
    // The choice goes into the copy and its sample picture appears; the entry with value 0 below
    // clears the picture and disables the frame.
    EXPECT_EQ(c.TipoCedFax, 1);
    EXPECT_FALSE(f->picCedFaxEsempio->pixmap().isNull());
    f->cmbCedoliniFax->setCurrentIndex(0);
    EXPECT_EQ(c.StampaCedFax, 0);
    EXPECT_TRUE(f->picCedFaxEsempio->pixmap().isNull());
    EXPECT_FALSE(f->FrameCedFax->isEnabledTo(f->FrameCedFax->parentWidget()));
    f->cmbCedoliniFax->setCurrentIndex(1);
    // The model comes back from the copy, which kept 1 while the box was cleared.
    EXPECT_EQ(f->cmbTipoCedFax->currentIndex(), 1);
    // rule 4: the saved account comes back, not the one typed meanwhile; the entry of the copy is kept
    f->chkConnessioneInternetConModem->setChecked(true);
    EXPECT_TRUE(f->FrameCollegamentoRAS->isEnabledTo(f->FrameCollegamentoRAS->parentWidget()));
    // This text is meant to be lost: ticking the option again has to restore the stored user,
    // "salvato".
    f->txtUtenteRas->setText(QStringLiteral("digitato"));
    f->chkConnessioneInternetConModem->setChecked(false);
    // Unticking the modem means a LAN connection, and the account is emptied in the copy only. The
    // stored record still has it for the next tick.
    EXPECT_TRUE(c.ConnessioneLan);
    EXPECT_TRUE(c.UtenteRas.isEmpty());
    EXPECT_TRUE(c.PasswordRas.isEmpty());
    f->chkConnessioneInternetConModem->setChecked(true);
    EXPECT_EQ(c.UtenteRas, QStringLiteral("salvato"));
    EXPECT_EQ(c.PasswordRas, QStringLiteral("psw"));
    // The restored password is again only represented by the mask in the box.
    EXPECT_NE(f->txtPasswordRas->text(), QStringLiteral("psw"));
    // The name survives both switches although the list has no such entry to select.
    EXPECT_EQ(c.ConnessioneRas, QStringLiteral("Nessuna"));
    // rule 9 and 10
    f->cmbGestioneCopie->setCurrentIndex(1);
    EXPECT_EQ(c.GestioneCopieStampa, 1);
    EXPECT_FALSE(f->picCopieStampaEsempio->pixmap().isNull());
    // Found by its caption, since the stored number 11 is the value of the entry and not its
    // position in the list.
    f->cmbFormatoImmagineFaxModem->setCurrentIndex(f->cmbFormatoImmagineFaxModem->findText(QStringLiteral("Jpg(JTIF)")));
    EXPECT_EQ(c.FormatoImmaginiFaxModem, 11);
    Scheda(*f, "ServizioFax", f->TabStripProprietaFax, "ComposizioneNumero");
    // rule 12: every text stored, line breaks cannot be typed
    f->cmbStringaInizializzazioneModem->setCurrentIndex(1);
    EXPECT_EQ(c.StringaInizializzazioneModem, QStringLiteral("AT&FE0V1&C1&D2S0=0"));
    f->cmbStringaInizializzazioneModem->setCurrentIndex(0);
    EXPECT_TRUE(c.StringaInizializzazioneModem.isEmpty());
    // Typed into the line edit of the combo box, so free text is covered as well as the listed
    // entries.
    QTest::keyClicks(f->cmbStringaInizializzazioneModem->lineEdit(), QStringLiteral("AT"));
    EXPECT_EQ(c.StringaInizializzazioneModem, QStringLiteral("AT"));
    // The insertion is refused as a whole: the text stays "AT" and does not become "ATZ" with the
    // line break removed.
    f->cmbStringaInizializzazioneModem->lineEdit()->insert(QStringLiteral("\r\nZ"));
    EXPECT_EQ(c.StringaInizializzazioneModem, QStringLiteral("AT"));
    // rule 13: the browser's answer, or nothing when cancelled
    setSceltaCartella([](QWidget*, const QString& titolo) {
        // Stands in for the folder browser and tells the two buttons apart by their title. One
        // gets a folder, the other an empty answer, which means cancelled.
        return titolo == QStringLiteral("Scegli la directory di destinazione dei file '.evl'") ? QStringLiteral("/srv/evl")
                                                                                               : QString();
    });
    Scheda(*f, "Avanzate");
    f->cmdDirectoryEvl->click();
    f->cmdDirectoryRiepilogo->click();
    setSceltaCartella({});
    // The path is taken as chosen, without a final "/"; the separator is added only by the check
    // before saving.
    EXPECT_EQ(c.DirectoryArrivoFile[0], QStringLiteral("/srv/evl"));
    // A cancelled choice leaves the copy with the stored folder.
    EXPECT_EQ(c.DirectoryPubblicazioneRiepilogo, udtSettaggi.DirectoryPubblicazioneRiepilogo);
    // rule 14
    f->txtDominioEmail->setText(QStringLiteral("dominio.it"));
    // The button belongs to the email page, and a button on a page that is not in front would
    // ignore the click.
    Scheda(*f, "ServizioEmail");
    f->cmdDominioEmail->click();
    EXPECT_EQ(c.SMTPMailDomain, QSysInfo::machineHostName());
    // sliders: shown rounded, stored times five
    EXPECT_EQ(f->sldEliminaStampeElaborate->value(), 2);
    EXPECT_EQ(c.TempoEliminazioneStampeElaborate, 12);
    f->sldEliminaStampeElaborate->setValue(3);
    // A real move of the slider does write: 3 steps times 5 are 15 minutes.
    EXPECT_EQ(c.TempoEliminazioneStampeElaborate, 15);
    Scheda(*f, "ServizioFax", f->TabStripProprietaFax, "ComposizioneNumero");
    // numbers: only digits and Backspace are typed; a negative one is 0
    f->txtNumeroTentativi->setText(QStringLiteral("5"));
    f->txtNumeroTentativi->setFocus();
    // Puts the cursor behind the "5", so that an accepted digit is appended.
    f->txtNumeroTentativi->end(false);
    // ":" and ";" directly follow "9" in the character table, so a digit test with a wrong upper
    // limit would let them in. Only the 7 is accepted, giving "57".
    QTest::keyClicks(f->txtNumeroTentativi, QStringLiteral(":;-a7"));
    EXPECT_EQ(f->txtNumeroTentativi->text(), QStringLiteral("57"));
    EXPECT_EQ(c.NumeroTentativiInvioFax, 57);
    f->txtNumeroTentativi->setText(QStringLiteral("-3"));
    // Box and copy are both corrected to 0, so they cannot disagree.
    EXPECT_EQ(f->txtNumeroTentativi->text(), QStringLiteral("0"));
    EXPECT_EQ(c.NumeroTentativiInvioFax, 0);
    f->txtIntervalloTentativi->setText(QStringLiteral("150"));
    // Values above the limit are cut to it: 150 is stored as 99.
    EXPECT_EQ(c.IntervalloTentativiInvioFax, 99);
    EXPECT_TRUE(ApplicaAbilitato(*f));
}

TEST(frmOpzioni, TastieraEChiusura)
{
    Opzioni o;
    ASSERT_TRUE(o.ok);
    auto f = o.Apri();
    QTabWidget* t = f->TabStripOpzioni;
    f->txtSiglaCliente->setFocus();
    QTest::keyClick(f->txtSiglaCliente, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(t->currentIndex(), 1);
    // The last of the seven pages; from here Ctrl+Tab has to wrap to index 0.
    t->setCurrentIndex(6);
    f->chkNotificaFax->setFocus();
    QTest::keyClick(f->chkNotificaFax, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(t->currentIndex(), 0);
    // inside an inner strip Ctrl+Tab still moves the main one; Ctrl+Shift+Tab and Tab move no strip
    EXPECT_TRUE(frmOpzioni::SelezionaScheda(t, QStringLiteral("ServizioFax")));
    f->TabStripProprietaFax->setFocus();
    QTest::keyClick(f->TabStripProprietaFax, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(f->TabStripProprietaFax, Qt::Key_Tab);
    EXPECT_EQ(t->currentIndex(), 4);
    EXPECT_EQ(f->TabStripProprietaFax->currentIndex(), 0);
    // A QTabWidget normally moves its own tabs on Ctrl+Tab. The dialog has to take the key first,
    // so the main strip goes from 4 to 5 while the inner one stays at 0.
    QTest::keyClick(f->TabStripProprietaFax, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(t->currentIndex(), 5);
    EXPECT_EQ(f->TabStripProprietaFax->currentIndex(), 0);
    // the hidden pages take no input
    EXPECT_FALSE(t->widget(0)->isEnabled());
    EXPECT_TRUE(t->widget(5)->isEnabled());
    // no close box; Esc is Annulla
    EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
    // An unsaved edit, so that Esc has something to discard: afterwards the dialog is closed and
    // the record lacks this host.
    f->txtHost->setText(QStringLiteral("cambiato"));
    QTest::keyClick(f->txtHost, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_NE(udtSettaggi.FTPHost, QStringLiteral("cambiato"));
    // The numbers are written without padding, and the next line checks that none starts with a
    // zero after a space.
    EXPECT_EQ(f->lblVersione->text(), QStringLiteral(" Versione: %1.%2.%3").arg(Versione::Major).arg(Versione::Minor).arg(Versione::Revision));
    EXPECT_FALSE(f->lblVersione->text().contains(QStringLiteral(" 0")));
}

// A record that cannot be saved: OK learns of it, the record stays as saved, the dialog open with the edits.
TEST(frmOpzioni, SalvataggioFallito)
{
    Opzioni o;
    ASSERT_TRUE(o.ok);
    const Settaggi salvato = udtSettaggi;
    auto f = o.Apri();
    f->txtPrefissoLocale->setText(QStringLiteral("06"));
    // A folder takes the name of the ini file, so the save cannot write it. The file must go
    // first, because mkdir fails while the name is taken.
    QFile::remove(o.dati.file(QStringLiteral("Velmora.ini")));
    QDir(o.dati.path()).mkdir(QStringLiteral("Velmora.ini"));
    // Prepares the answer to the message that reports the failed save.
    o.risposte[0] = QMessageBox::Ok;
    f->cmdOk->click();
    EXPECT_TRUE(f->isVisible());
    // The record in memory must match the last successful save, while the copy keeps the edit for
    // another try.
    EXPECT_TRUE(udtSettaggi == salvato);
    EXPECT_EQ(f->Copia().PrefissoLocale, QStringLiteral("06"));
    EXPECT_FALSE(QFileInfo::exists(o.dati.file(QStringLiteral("ListFtp.txt"))));
}

// A list not read whole is written only after an edit and a yes.
TEST(frmOpzioni, ListaFtpNonLettaPerIntero)
{
    Opzioni o;
    ASSERT_TRUE(o.ok);
    // The version differs from the "01.00.00" that is accepted, so the row below it is not loaded.
    const QByteArray altra = "\"Versione:\",\"02.00.00\"\r\n0,\"Dall'Host al Pc\",\"/a/b\",\"/c/\"\r\n";
    o.dati.scrivi(QStringLiteral("ListFtp.txt"), altra);
    auto f = o.Apri();
    EXPECT_EQ(o.domande, QStringList{QStringLiteral("Versione File FTP client Errata")});
    EXPECT_EQ(f->lvwFTPFile->topLevelItemCount(), 0);
    // Nothing has changed, so Apply would be grey and ignore the click. Enabling it by hand
    // reaches the save, which must still leave the unread file alone.
    f->cmdApplica->setEnabled(true);
    f->cmdApplica->click();
    EXPECT_EQ(o.dati.leggi(QStringLiteral("ListFtp.txt")), altra);
    // an edit, then No: kept; then Yes: written
    Scheda(*f, "ServizioFtp", f->TabStripProprietaFtp, "Transazioni");
    // Entry 1 is the direction from PC to host, the "1" expected at the start of the written line.
    f->cmbFTPVerso->setCurrentIndex(1);
    f->txtFTPFileHost->setText(QStringLiteral("/in/"));
    f->txtFTPFilePc->setText(o.dati.file(QStringLiteral("a.evl")));
    f->cmdFtpAggiungi->click();
    ASSERT_EQ(f->lvwFTPFile->topLevelItemCount(), 1);
    EXPECT_TRUE(f->ListaFileChange());
    o.domande.clear();
    // The answer No declines overwriting the file that could not be read.
    o.risposte[0] = QMessageBox::No;
    f->cmdApplica->click();
    EXPECT_EQ(o.dati.leggi(QStringLiteral("ListFtp.txt")), altra);
    // A second dialog reads the same file again and starts without the edit of the first one, so
    // its change flag is clear.
    auto g = o.Apri();
    Scheda(*g, "ServizioFtp", g->TabStripProprietaFtp, "Transazioni");
    // Enabled by hand so that the handler runs with no row selected; it must neither remove
    // anything nor set the change flag.
    g->cmdFtpElimina->setEnabled(true);
    g->cmdFtpElimina->click();   // no row chosen: nothing
    EXPECT_FALSE(g->ListaFileChange());
    g->cmbFTPVerso->setCurrentIndex(1);
    g->txtFTPFileHost->setText(QStringLiteral("/in/"));
    g->txtFTPFilePc->setText(o.dati.file(QStringLiteral("a.evl")));
    g->cmdFtpAggiungi->click();
    o.domande.clear();
    o.risposte[0] = QMessageBox::Yes;
    g->cmdOk->click();
    // After Yes the file is replaced whole: current version, the new row only, CRLF line ends. The
    // host folder "/in/" has been completed with the name of the local file, giving "/in/a.evl".
    EXPECT_EQ(o.dati.leggi(QStringLiteral("ListFtp.txt")),
              "\"Versione:\",\"01.00.00\"\r\n1,\"Dal Pc all'Host\",\"/in/a.evl\",\"" + o.dati.file(QStringLiteral("a.evl")).toUtf8() + "\"\r\n");
}

// The image folders: every row change counts as a change; a bad row stops OK on it; then one replacement.
TEST(frmOpzioni, PercorsiImmagini)
{
    Opzioni o;
    ASSERT_TRUE(o.ok);
    // The engine's live collection, which the grid loads from and which OK replaces.
    ColPercorsiImmagini* col = mobjVelmora->PercorsiImmagini();
    for (const char* nome : {"uno", "due"}) {
        QDir(o.dati.path()).mkdir(QString::fromLatin1(nome));
        auto p = std::make_shared<ObjPercorsoImmagini>();
        p->setPercorsoImmagini(o.dati.file(QString::fromLatin1(nome)));
        col->AddPercorso(p);
    }
    auto f = o.Apri();
    GrigliaPercorsiImmagini* g = f->grigliaPercorsi;
    // Three rows: the one folder the engine already had, then "uno" and "due".
    ASSERT_EQ(g->Righe().size(), 3u);
    g->setRigaCorrente(2);
    // Moves "due" from row 2 to row 1 and so above "uno". A change of order alone must set the
    // flag and enable Apply.
    g->tMuoviInAlto->trigger();
    EXPECT_TRUE(f->ListaFileChange());
    EXPECT_TRUE(ApplicaAbilitato(*f));
    EXPECT_EQ(g->Righe()[1].percorso, o.dati.file(QStringLiteral("due")));
    // a row the list file would not keep
    g->Modello()->ImpostaInSospeso(g->Modello()->NuovaRiga(), QStringLiteral("/tmp/con\"virgolette"));
    // A pending text becomes a row only when confirmed, which brings the count from three to four.
    g->ConfermaModifiche();
    ASSERT_EQ(g->Righe().size(), 4u);
    o.domande.clear();
    f->cmdOk->click();
    EXPECT_TRUE(f->isVisible());
    // The refusal leaves the bad row current, index 3 of four, with the inner page of the image
    // folders in front.
    EXPECT_EQ(g->RigaCorrente(), 3);
    EXPECT_EQ(f->TabStripAvanzate->currentIndex(), 1);
    // The engine still has its three folders in the old order, so nothing was handed over before
    // the check passed.
    EXPECT_EQ(col->CountPercorsi(), 3);
    EXPECT_EQ(col->ItemPercorso(1)->PercorsoImmagini(), o.dati.file(QStringLiteral("uno")));
    g->setRigaCorrente(3);
    // With the bad row gone, the same OK goes through and keeps the new order.
    g->tEliminaRigo->trigger();
    f->cmdOk->click();
    EXPECT_FALSE(f->isVisible());
    // Three and not six: the saved rows replace the collection instead of being appended to it.
    ASSERT_EQ(col->CountPercorsi(), 3);
    EXPECT_EQ(col->ItemPercorso(1)->PercorsoImmagini(), o.dati.file(QStringLiteral("due")));
    EXPECT_EQ(col->ItemPercorso(2)->PercorsoImmagini(), o.dati.file(QStringLiteral("uno")));
    EXPECT_TRUE(o.dati.leggi(QStringLiteral("PathImg.txt")).contains(o.dati.file(QStringLiteral("due")).toUtf8()));
}

// From the main window's tool: the edits reach the settings, the two list files, the engine and the FTP client;
// the pause is as before.
TEST(frmOpzioni, DalloStrumentoAlServer)
{
    Opzioni o;
    ASSERT_TRUE(o.ok);
    // Created beforehand so that the row added below names an existing folder.
    QDir(o.dati.path()).mkdir(QStringLiteral("Immagini"));
    // Set to a known state, so the last line can tell that opening and closing the dialog left it
    // the same.
    mobjVelmora->setServerInPausa(false);
    bool visto = false;
    // Scheduled before the tool is clicked, because that click does not return until the modal
    // dialog closes. The timer fires inside the dialog's own event loop.
    QTimer::singleShot(50, [&] {
        auto* f = qobject_cast<frmOpzioni*>(QApplication::activeModalWidget());
        // If another window, or none, is in front, visto stays false and the test fails on it
        // after the click.
        if (!f)
            return;
        visto = true;
        Scheda(*f, "ServizioFtp");
        f->txtHost->setText(QStringLiteral("127.0.0.1:1"));
        f->txtUser->setText(QStringLiteral("utente"));
        Scheda(*f, "Generale");
        // Row 3 of the list corresponds to bit 2, a mask value of 4, as checked after the dialog
        // has closed.
        f->lstIntervalloRiavvioWindows->item(3)->setCheckState(Qt::Checked);
        Scheda(*f, "ServizioFtp", f->TabStripProprietaFtp, "Transazioni");
        f->cmbFTPVerso->setCurrentIndex(0);
        f->txtFTPFileHost->setText(QStringLiteral("/uscita/*.evl"));
        f->txtFTPFilePc->setText(QStringLiteral("<PATH>/Arrivi/"));
        f->cmdFtpAggiungi->click();
        Scheda(*f, "Avanzate", f->TabStripAvanzate, "PercorsiImmagini");
        GrigliaPercorsiImmagini* g = f->grigliaPercorsi;
        // Left pending on purpose: OK has to confirm the row itself, or the folder would be
        // missing from the engine and from PathImg.txt.
        g->Modello()->ImpostaInSospeso(g->Modello()->NuovaRiga(), o.dati.file(QStringLiteral("Immagini")));
        ConsolePrincipale::Schermata(f, "frmOpzioni_percorsi");
        f->cmdOk->click();
    });
    o.Clic("tOpzioni");
    ASSERT_TRUE(visto);
    EXPECT_EQ(udtSettaggi.FTPHost, QStringLiteral("127.0.0.1:1"));
    // Tests that one bit alone, whatever other hours the record may contain.
    EXPECT_EQ(udtSettaggi.IntervalloRivvioWindows & (1 << 2), 1 << 2);
    EXPECT_TRUE(o.Ini().contains("127.0.0.1:1"));
    EXPECT_EQ(mobjFTPClientServer->Host(), QStringLiteral("127.0.0.1:1"));
    // The "<PATH>" marker is stored as typed and not expanded into a real folder.
    EXPECT_TRUE(o.dati.leggi(QStringLiteral("ListFtp.txt")).contains("0,\"Dall'Host al Pc\",\"/uscita/*.evl\",\"<PATH>/Arrivi/\""));
    EXPECT_TRUE(o.dati.leggi(QStringLiteral("PathImg.txt")).contains(o.dati.file(QStringLiteral("Immagini")).toUtf8()));
    // The folder the engine started with plus the new one, which comes second.
    ASSERT_EQ(mobjVelmora->PercorsiImmagini()->CountPercorsi(), 2);
    EXPECT_EQ(mobjVelmora->PercorsiImmagini()->ItemPercorso(1)->PercorsoImmagini(), o.dati.file(QStringLiteral("Immagini")));
    // a fresh load of the stored record shows what was saved
    const Settaggi dopo = udtSettaggi;
    // Reads the record back from storage; equality shows that every field survives the round trip
    // through the file.
    CaricaSettaggi();
    EXPECT_TRUE(udtSettaggi == dopo);
    EXPECT_FALSE(mobjVelmora->ServerInPausa());
}
