/*
 * Runs the wizard's step check over a table of situations and compares its verdict, the status
 * line and the questions put to the operator. Each row names a step, may alter the settings before
 * the wizard opens and the controls once the step is on display, and then makes a single call to
 * ConvaildaDati, silent or with questions. Scripted answers stand in for the operator, and an
 * optional last function looks at what the call left behind, such as a new folder or a completed
 * path. The order matters: settings first, then opening, reaching the step, preparing it and
 * checking.
 */
#include "console/wizard/frmConfigurazioneGuidata.h"

#include "console/options/EditoriTesto.h"
#include "console/options/GrigliaPercorsiImmagini.h"
#include "console/options/WebUpdate.h"
#include "console/wizard/testsupport/ConfigurazioneDiProva.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <map>

namespace {

using W = frmConfigurazioneGuidata;
using P = ConfigurazioneDiProva;

// Must match the text in the checking code letter for letter, since the status line is compared
// whole.
const QString Pronto = QStringLiteral("Adesso è possibile passare alla configurazione successiva");
// Written into lblInfo just before the check. Finding it afterwards proves that the check returned
// without writing a text, as happens when the operator declines to create a folder.
const QString Prima = QStringLiteral("(prima)");
constexpr auto Si = QMessageBox::Yes;
constexpr auto No = QMessageBox::No;

// Gives a local port on which nothing should be listening, so that a connection attempt fails
// quickly. The server binds to a port picked by the system, its number is read, and the destructor
// closes it again on return.
int PortaChiusa()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

// A path inside the case's own data folder. It is only built, not created, so a case can use it
// for a folder that must be missing.
QString Cartella(P& p, const char* nome)
{
    return p.dati.file(QString::fromUtf8(nome));
}

// One situation and what is expected of it. The rows are aggregates filled by position, so a new
// field has to go at the end with a default, or every row must be changed.
struct Caso {
    const char* nome;
    int passo;
    // Needed for values that the wizard reads while opening, such as printers, the dial-up entry
    // or the image folder list. Changing them later would not reach its controls.
    std::function<void(Settaggi&, P&)> record;   // before the wizard opens
    // Runs after the step has been reached, so a value that would block an earlier step does not
    // get in the way.
    std::function<void(W&, P&)> prepara;          // on the step
    bool domande;
    // Answers keyed by the position of the question, counted from 0. In the failed FTP test the
    // notice about the connection is question 0, so {1, No} answers the one that follows it.
    std::map<qsizetype, QMessageBox::StandardButton> risposte;
    bool esito;
    QString info;                                 // Prima: lblInfo as it was
    // Compared in full and in order, so an empty list also asserts that nothing was asked.
    QStringList chiesto;
    // Optional: most of the outcome is already covered by the verdict, the status line and the
    // questions.
    std::function<void(W&, P&)> verifica = {};
};

// Shared by the cases on the '.evl' folder, which differ in the answer given and in whether the
// folder can be created.
const QString qEvl = QStringLiteral("Il percorso specificato per i file '.evl' non esiste, si desidera crearlo?");
const QString nonCreataEvl =
    QStringLiteral("Impossibile creare il percorso specificato per i file '.evl'. Controllare la validità del percorso");

// Built once, on the first call. The rows hold functions instead of ready values because each
// needs the wizard and data folder of its own run.
const std::vector<Caso>& Casi()
{
    static const std::vector<Caso> casi = {
        {"1 senza sigle: suggerimento", 1, {}, [](W& w, P&) { w.txtSiglaCliente->clear(); }, false, {}, true,
         QStringLiteral("E' possibile specificare più sigle clienti, separandoli con punto e virgola"), {}},
        {"3 cartella mancante, silenzioso: pronto", 3, {},
         [](W& w, P& p) { w.txtDirectoryArrivoFileEvl->setText(Cartella(p, "Nuova")); }, false, {}, true, Pronto, {},
         [](W&, P& p) { EXPECT_FALSE(QFileInfo::exists(Cartella(p, "Nuova"))); }},
        {"3 cartella mancante, No", 3, {}, [](W& w, P& p) { w.txtDirectoryArrivoFileEvl->setText(Cartella(p, "Nuova")); },
         true, {{0, No}}, false, Prima, {qEvl},
         [](W&, P& p) { EXPECT_FALSE(QFileInfo::exists(Cartella(p, "Nuova"))); }},
        {"3 cartella mancante, Sì: creata e con la barra", 3, {},
         [](W& w, P& p) { w.txtDirectoryArrivoFileEvl->setText(Cartella(p, "Nuova")); }, true, {{0, Si}}, true, Pronto,
         {qEvl},
         [](W& w, P& p) {
             // A Yes must create the folder, add the slash to the box and carry the completed path
             // into the working copy. The last line looks at a later box of the same step, to show
             // that the check went on to it after the question.
             EXPECT_TRUE(QFileInfo(Cartella(p, "Nuova")).isDir());
             EXPECT_EQ(w.txtDirectoryArrivoFileEvl->text(), Cartella(p, "Nuova/"));
             EXPECT_EQ(w.Copia().DirectoryArrivoFile[0], Cartella(p, "Nuova/"));
             EXPECT_TRUE(w.txtDirectoryPubblicazioneRiepilogo->text().endsWith(QLatin1Char('/')));
         }},
        {"3 padre mancante: non creata", 3, {},
         [](W& w, P& p) { w.txtDirectoryArrivoFileEvl->setText(Cartella(p, "manca/Nuova")); }, true, {{0, Si}}, false,
         Prima, {qEvl, nonCreataEvl}, [](W&, P& p) { EXPECT_FALSE(QFileInfo::exists(Cartella(p, "manca"))); }},
        {"3 sotto un file: non creata", 3, {},
         [](W& w, P& p) {
             // The parent exists but is an ordinary file, so creating a folder under it fails just
             // as with a missing parent, and the warning follows the question.
             p.dati.scrivi(QStringLiteral("file"), "x");
             w.txtDirectoryArrivoFileEvl->setText(Cartella(p, "file/Nuova"));
         },
         true, {{0, Si}}, false, Prima, {qEvl, nonCreataEvl}},
        {"3 radice FTP vuota", 3, {}, [](W& w, P&) { w.txtDirectoryFTPServer->clear(); }, false, {}, false,
         QStringLiteral("E' necessario specificare la directory di root del FTP server"), {}},
        {"3 remota irraggiungibile, No", 3, {},
         [](W& w, P& p) { w.txtDirectoryRemotaArrivoFileEvl->setText(Cartella(p, "remota")); }, true, {{0, No}}, false,
         Prima,
         {QStringLiteral("Il percorso remoto specificato per i file '.evl' non è raggiungibile. Si desidera usarlo "
                         "comunque?")},
         [](W&, P& p) { EXPECT_FALSE(QFileInfo::exists(Cartella(p, "remota"))); }},
        {"3 semaforo: suggerimento", 3, {}, [](W& w, P&) { w.txtFileSemaforoHost->setText(QStringLiteral("h.sem")); },
         false, {}, true,
         QStringLiteral("Se non si è sicuri di cosa si sta facendo si consiglia di non specificare nulla nei file di "
                        "semaforo"),
         {}},
        {"4 sigla di soli spazi: non attivata", 4, {},
         [](W& w, P&) { w.webUpdate->txtWebUpdateSiglaCliente->setText(QStringLiteral("   ")); }, false, {}, true,
         QStringLiteral("Funzione di aggiornamento via internet non attivata.  E' comunque possibile passare alla "
                        "configurazione successiva"),
         {}},
        {"4 nessun giorno: manuale", 4, [](Settaggi& r, P&) { r.WebUpdateGiorni = 0; },
         [](W& w, P&) { w.webUpdate->txtWebUpdateSiglaCliente->setText(QStringLiteral("AB")); }, false, {}, true,
         QStringLiteral("Funzione di aggiornamento via internet attivata. La verifica degli aggiornamenti dovrà essere "
                        "lanciata in modo manuale. E' comunque possibile passare alla configurazione successiva"),
         {}},
        {"4 con giorni: automatica", 4, [](Settaggi& r, P&) { r.WebUpdateGiorni = 5; },
         [](W& w, P&) { w.webUpdate->txtWebUpdateSiglaCliente->setText(QStringLiteral("AB")); }, false, {}, true,
         QStringLiteral("Funzione di aggiornamento via internet attivata. La verifica degli aggiornamenti avverrà in "
                        "modo automatico. E' possibile passare alla configurazione successiva"),
         {}},
        {"5 riga nuova in sospeso", 5, {},
         [](W& w, P&) {
             // Text typed in the insertion row but not confirmed must hold the step, even though
             // no existing row has changed.
             auto* m = w.grigliaPercorsi->Modello();
             m->ImpostaInSospeso(m->NuovaRiga(), QStringLiteral("/nuova"));
         },
         false, {}, false, QStringLiteral("E' necessario completare l'operazione di inserimento"), {}},
        {"5 modifica svuotata in sospeso", 5,
         [](Settaggi&, P& p) { p.dati.scrivi(QStringLiteral("PathImg.txt"), "\"Versione:\",\"01.00.00\"\r\n\"Percorso 1\",\"/a\"\r\n"); },
         [](W& w, P&) { w.grigliaPercorsi->Modello()->ImpostaInSospeso(1, QString()); }, false, {}, false,
         QStringLiteral("E' necessario confermare le modifiche apportate"), {}},
        {"5 una cartella che il motore rifiuta", 5,
         [](Settaggi&, P& p) {
             // The first folder is accepted and the second, "/", is not, so the message must quote
             // the path of the second.
             p.dati.scrivi(QStringLiteral("PathImg.txt"),
                           "\"Versione:\",\"01.00.00\"\r\n\"Percorso 1\",\"/a\"\r\n\"Percorso 2\",\"/\"\r\n");
         },
         {}, false, {}, false, QStringLiteral("Il percorso di ricerca delle immagini '/' non è valido"), {}},
        {"6 senza indirizzo: suggerimento qualunque sia il resto", 6, {},
         [](W& w, P&) {
             // Port and user are emptied as well, to show that an empty address accepts the step
             // before the other boxes are looked at.
             w.cmbFTPServerLocalAddress->setEditText(QString());
             w.cmbFTPServerPort->setEditText(QString());
             w.txtFTPServerUser->clear();
         },
         false, {}, true,
         QStringLiteral("Inserire l'indirizzo di rete locale. Per non abilitare il servizio FTP server non inserire "
                        "l'indirizzo"),
         {}},
        {"6 porta vuota", 6, {},
         [](W& w, P&) {
             // The address has to be filled in, here and in the port cases below, or the check
             // would stop at its first test and accept the step without reaching the port.
             w.cmbFTPServerLocalAddress->setEditText(QStringLiteral("127.0.0.1"));
             w.cmbFTPServerPort->setEditText(QString());
         },
         false, {}, false, QStringLiteral("Inserire il numero della porta da utilizzare"), {}},
        {"6 porta fuori dall'intervallo", 6, {},
         [](W& w, P&) {
             w.cmbFTPServerLocalAddress->setEditText(QStringLiteral("127.0.0.1"));
             // One of the numbers above 65535. The working copy does take it, as the last function
             // shows, so it is the step check that keeps it from going further.
             w.cmbFTPServerPort->setEditText(QStringLiteral("70000"));
         },
         false, {}, false, QStringLiteral("Porta non valida (1-65535)"), {},
         [](W& w, P&) { EXPECT_EQ(w.Copia().FTPServerPort, 70000); }},
        {"6 porta 0: il server spento", 6, {},
         [](W& w, P&) {
             w.cmbFTPServerLocalAddress->setEditText(QStringLiteral("127.0.0.1"));
             // The lower end of the range: 0 is accepted with the ready text.
             w.cmbFTPServerPort->setEditText(QStringLiteral("0"));
         },
         false, {}, true, Pronto, {}},
        {"6 lettere nella porta: 21", 6, {},
         [](W& w, P&) {
             w.cmbFTPServerLocalAddress->setEditText(QStringLiteral("127.0.0.1"));
             // Letters do not reach the check: the box has replaced them with 21 by then, and both
             // its text and the working copy must show that.
             w.cmbFTPServerPort->setEditText(QStringLiteral("ventuno"));
         },
         false, {}, true, Pronto, {},
         [](W& w, P&) {
             EXPECT_EQ(w.cmbFTPServerPort->currentText(), QStringLiteral("21"));
             EXPECT_EQ(w.Copia().FTPServerPort, 21);
         }},
        {"6 senza password", 6,
         [](Settaggi& r, P&) {
             // Address given, password cleared: the port and the user keep their stored values and
             // pass, so the check gets as far as the password.
             r.FTPServerLocalAddress = QStringLiteral("127.0.0.1");
             r.FTPServerPasswordUtente.clear();
         },
         {}, false, {}, false, QStringLiteral("Inserire la password per la connessione FTP server"), {}},
        {"7 senza host: suggerimento, verifica spenta", 7, {}, {}, false, {}, true,
         QStringLiteral("Inserire l'indirizzo di rete dell'host. Per non abilitare il servizio FTP client non inserire "
                        "l'indirizzo"),
         {}, [](W& w, P&) { EXPECT_FALSE(w.cmdProvaConnessione->isEnabled()); }},
        {"7 senza utente", 7, {}, [](W& w, P&) { w.txtHost->setText(QStringLiteral("127.0.0.1")); }, false, {}, false,
         QStringLiteral("Inserire l'utente per la connessione FTP client"), {},
         [](W& w, P&) { EXPECT_FALSE(w.cmdProvaConnessione->isEnabled()); }},
        {"7 completo, silenzioso: verifica accesa, nessuna prova", 7, {},
         [](W& w, P&) {
             // The host points to a closed port, so an attempt would raise a notice. With a silent
             // check the expected list of questions is empty, which proves that no connection was
             // tried, while the test button is enabled.
             w.txtHost->setText(QStringLiteral("127.0.0.1:%1").arg(PortaChiusa()));
             w.txtUser->setText(QStringLiteral("u"));
             w.txtPassword->setText(QStringLiteral("p"));
         },
         false, {}, true, Pronto, {}, [](W& w, P&) { EXPECT_TRUE(w.cmdProvaConnessione->isEnabled()); }},
        {"7 prova fallita, No", 7, {},
         [](W& w, P&) {
             // The attempt fails and puts up its own notice before the wizard asks whether to go
             // on. With No the status line stays as it was.
             w.txtHost->setText(QStringLiteral("127.0.0.1:%1").arg(PortaChiusa()));
             w.txtUser->setText(QStringLiteral("u"));
             w.txtPassword->setText(QStringLiteral("p"));
         },
         true, {{1, No}}, false, Prima,
         {QStringLiteral("Impossibile stabilire una connessione"),
          QStringLiteral("Non è stato possibile eseguire una connessione con l'host usando i parametri specificati. Si "
                         "desidera comunque utilizzare questi parametri? (Scelta non consiglita)")}},
        {"7 prova fallita, Sì", 7, {},
         [](W& w, P&) {
             // The same failure answered with Yes: the parameters are accepted in spite of it and
             // the ready text appears.
             w.txtHost->setText(QStringLiteral("127.0.0.1:%1").arg(PortaChiusa()));
             w.txtUser->setText(QStringLiteral("u"));
             w.txtPassword->setText(QStringLiteral("p"));
         },
         true, {{1, Si}}, true, Pronto,
         {QStringLiteral("Impossibile stabilire una connessione"),
          QStringLiteral("Non è stato possibile eseguire una connessione con l'host usando i parametri specificati. Si "
                         "desidera comunque utilizzare questi parametri? (Scelta non consiglita)")}},
        {"10 solo immagini senza cartella", 10, {},
         [](W& w, P&) {
             // With the box ticked an empty folder is refused even by the silent check.
             w.chkImmaginiFaxModem->setChecked(true);
             w.txtDestinazioneImmaginiFaxModem->clear();
         },
         false, {}, false,
         QStringLiteral("E' necessario specificare il percorso di destinazione delle immagini per il servizio fax"), {}},
        {"10 cartella mancante, No: resta il testo pronto", 10, {},
         [](W& w, P& p) {
             // Unlike step 3, a No here leaves the ready text and not the earlier one, because
             // this step writes it before looking at the folder.
             w.chkImmaginiFaxModem->setChecked(true);
             w.txtDestinazioneImmaginiFaxModem->setText(Cartella(p, "Immagini"));
         },
         true, {{0, No}}, false, Pronto,
         {QStringLiteral("Il percorso specificato per la destinazione delle immagini per il servizio fax non esiste, si "
                         "desidera crearlo?")}},
        {"11 Mai: nessun controllo del cedolino", 11, [](Settaggi& r, P&) { r.StampanteCedFax.clear(); },
         [](W& w, P&) { w.cmbCedoliniFax->setCurrentIndex(w.cmbCedoliniFax->findData(0)); }, false, {}, true, Pronto,
         {}},
        {"11 Sempre senza stampante", 11, [](Settaggi& r, P&) { r.StampanteCedFax = QStringLiteral("Tolta"); },
         [](W& w, P&) { w.cmbCedoliniFax->setCurrentIndex(w.cmbCedoliniFax->findData(1)); }, false, {}, false,
         QStringLiteral("E' necessario specificare la stampante per il cedolino dei fax"), {}},
        {"11 periodico senza ore", 11,
         [](Settaggi& r, P&) {
             // A valid printer is set so that the check gets past it and reaches the hours, which
             // are 0.
             r.StampanteCedPeriodico = ListeImpostazioni::StampantePdfPredefinita;
             r.IntervalloCedPeriodico = 0;
         },
         [](W& w, P&) { w.chkCedPeriodico->setChecked(true); }, false, {}, false,
         QStringLiteral("E' necessario specificare almeno un'ora per la stampa dei cedolini periodici"), {}},
        {"12 fax inviati senza stampante", 12, [](Settaggi& r, P&) { r.StampanteFaxInviati = QStringLiteral("Tolta"); },
         [](W& w, P&) { w.chkFaxInviati->setChecked(true); }, false, {}, false,
         QStringLiteral("E' necessario specificare la stampante per i fax inviati"), {}},
        {"13 prefissi di spazi accettati", 13, {},
         [](W& w, P&) {
             // A space in each prefix is enough to pass, because these boxes are tested untrimmed;
             // the mail server case that follows shows the opposite.
             w.txtPrefissoInternazionale->setText(QStringLiteral(" "));
             w.txtPrefissoLocale->setText(QStringLiteral(" "));
         },
         false, {}, true, Pronto, {}},
        {"14 server di spazi rifiutato", 14, {}, [](W& w, P&) { w.txtIndirizzoServerEmail->setText(QStringLiteral("  ")); },
         false, {}, false, QStringLiteral("E' necessario specificare l'indirizzo SMTP del server email di default"), {}},
        {"14 senza stampante PDF", 14, [](Settaggi& r, P&) { r.NomeStampanteAcrobat.clear(); }, {},
         false, {}, false,
         QStringLiteral("E' necessario specificare la stampante 'Acrobat Distiller' per la creazione dei PDF"), {}},
        {"15 accesso remoto spento: qualunque voce", 15,
         [](Settaggi& r, P&) {
             // The network connection is chosen, so the dial-up box is off and an entry name that
             // does not exist must not matter.
             r.ConnessioneLan = true;
             r.ConnessioneRas = QStringLiteral("nessuna");
         },
         {}, false, {}, true, Pronto, {}},
        {"15 voce tolta dalla rubrica", 15,
         [](Settaggi& r, P& p) {
             // The entry must exist before the wizard opens, so that the list offers it and the
             // stored name gets selected.
             p.dati.scrivi(QStringLiteral("peers/ufficio"), "noauth\n");
             r.ConnessioneLan = false;
             r.ConnessioneRas = QStringLiteral("ufficio");
             r.UtenteRas = QStringLiteral("u");
             r.PasswordRas = QStringLiteral("p");
             r.IntervalloInvioEmail = 1;
         },
         [](W& w, P& p) {
             // Confirms that the entry was selected before its file is deleted. The box keeps the
             // name, so a refusal can come just from looking the entry up again.
             EXPECT_EQ(w.cmbConnessioniRAS->currentText(), QStringLiteral("ufficio"));
             QFile::remove(p.dati.file(QStringLiteral("peers/ufficio")));
         },
         false, {}, false, QStringLiteral("La connessione RAS da usare per il collegamento ad internet non è valida"),
         {}},
        {"15 password di spazi", 15,
         [](Settaggi& r, P& p) {
             // Here the entry stays in place and the user is filled in, so the first thing to fail
             // is the password: two spaces, which trim to nothing.
             p.dati.scrivi(QStringLiteral("peers/ufficio"), "noauth\n");
             r.ConnessioneLan = false;
             r.ConnessioneRas = QStringLiteral("ufficio");
             r.UtenteRas = QStringLiteral("u");
             r.PasswordRas = QStringLiteral("  ");
         },
         {}, false, {}, false, QStringLiteral("E' necessario specificare la password per la connessione RAS"), {}},
        {"16 cedolino email senza modello", 16,
         [](Settaggi& r, P&) {
             // Printer valid, model -1: no model is selected, so the check passes the printer and
             // stops at the model.
             r.StampaCedEmail = true;
             r.StampanteCedEmail = ListeImpostazioni::StampantePdfPredefinita;
             r.TipoCedEmail = -1;
         },
         {}, false, {}, false, QStringLiteral("E' necessario specificare il modello del cedolino email da stampare"), {}},
        {"17 modello PST mancante", 17, {},
         [](W&, P& p) { QFile::remove(p.dati.file(QStringLiteral("FileSetup/Velmora.pst"))); }, false, {}, false,
         QStringLiteral("Impossibile trovare il file '%1' vuoto per sovrascrivere quello usato all'avvio "
                        "dell'applicazione"),
         {}},
        {"17 modello mancante ma casella spenta", 17, {},
         [](W& w, P& p) {
             // The template is missing as in the case before, but the box that needs it is
             // cleared, so the step is accepted.
             QFile::remove(p.dati.file(QStringLiteral("FileSetup/Velmora.pst")));
             w.chkNotificaSovrascriviPST->setChecked(false);
         },
         false, {}, true, Pronto, {}},
    };
    return casi;
}

} // namespace

// Each step's checks in their order, silent and with questions: the verdict in the status line, the questions
// asked and answered, what a yes creates.
TEST(ConvaildaDati, OgniPassoEOgniControllo)
{
    // Each row gets a new fixture and a new wizard, so folders created or settings changed by one
    // row do not carry over to the next.
    for (const Caso& c : Casi()) {
        SCOPED_TRACE(c.nome);
        P prova;
        // A row may leave its functions out, and calling an empty std::function throws, hence this
        // test and the two like it below.
        if (c.record)
            c.record(udtSettaggi, prova);
        auto w = prova.Apri();
        // A tick of the timer runs the silent check and would write over lblInfo. It is stopped
        // here and again once the step has been reached, in case the way there set it going.
        w->TimerCheck.stop();
        // An assertion that ends the whole test: without the right step on display the remaining
        // comparisons would mean nothing. The status line is printed to show which check held the
        // wizard back.
        ASSERT_TRUE(P::Raggiungi(*w, c.passo)) << w->lblInfo->text().toStdString();
        w->TimerCheck.stop();
        if (c.prepara)
            c.prepara(*w, prova);
        // Drops whatever was asked while opening the wizard and walking to the step, so that the
        // list compared below holds just the questions of the call under test.
        prova.domande.clear();
        prova.risposte = c.risposte;
        w->lblInfo->setText(Prima);
        EXPECT_EQ(w->ConvaildaDati(c.domande), c.esito);
        // The missing-template message contains a full path that is known just at run time, so its
        // row carries %1 and the path is filled in here. Texts without the marker are compared as
        // they are.
        const QString info = c.info.contains(QLatin1String("%1"))
            ? c.info.arg(prova.dati.file(QStringLiteral("FileSetup/Velmora.pst")))
            : c.info;
        EXPECT_EQ(w->lblInfo->text(), info);
        EXPECT_EQ(prova.domande, c.chiesto);
        if (c.verifica)
            c.verifica(*w, prova);
    }
}
