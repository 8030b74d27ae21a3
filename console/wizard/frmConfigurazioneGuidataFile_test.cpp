/*
 * Drives the wizard through its own widgets against files on disk, a formats database and a local
 * FTP server, then compares what the lists, labels and files hold. A ConfigurazioneDiProva comes
 * first in each test: settings and files the wizard reads at opening must be in place before Apri,
 * and Raggiungi then walks to the page wanted. Messages shown to the operator gather in
 * prova.domande, which is cleared between steps so that each comparison sees the new ones alone.
 * Where the outcome depends on the wizard's periodic check, Scorri lets time pass before the
 * assertion. Helpers flatten lists and tables into strings, so one comparison covers content and
 * order.
 */
#include "console/wizard/frmConfigurazioneGuidata.h"

#include "components/jet/DatabaseAperto.h"
#include "console/options/EditoriTesto.h"
#include "console/options/GrigliaPercorsiImmagini.h"
#include "console/wizard/frmTestoListaFtp.h"
#include "console/wizard/testsupport/ConfigurazioneDiProva.h"
#include "platform/ftp/testsupport/PeerPyftpdlib.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using P = ConfigurazioneDiProva;

const QString Completata =
    QStringLiteral("Estrazione completata. Adesso è possibile passare alla configurazione successiva");
const QString Pronto = QStringLiteral("Adesso è possibile passare alla configurazione successiva");
const QString Sovrascrivere =
    QStringLiteral("Esiste già una versione del database personalizzata. Sovrascrivere quella già esistente?");

// One string per item, in list order, with "+" after the ticked ones: a ticked AAA gives "AAA+".
QStringList Voci(const QListWidget* lista)
{
    QStringList voci;
    for (int i = 0; i < lista->count(); ++i)
        voci << lista->item(i)->text() + (lista->item(i)->checkState() == Qt::Checked ? QStringLiteral("+") : QString());
    return voci;
}

// The customer codes really present in a formats database, sorted and without repeats, so the
// order of the records does not matter.
QStringList SigleFormati(const QString& file)
{
    const auto db = DatabaseAperto::Apri(file, false);
    QSqlQuery q(db->Database());
    q.exec(QStringLiteral("SELECT DISTINCT SiglaCliente FROM Formati ORDER BY 1"));
    QStringList sigle;
    while (q.next())
        sigle << q.value(0).toString();
    return sigle;
}

// A file that cannot be opened gives empty bytes, the same as an empty file.
QByteArray Contenuto(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Joins the first three columns with bars, which suits both the server's files and the transfer
// list.
QStringList Righe(const QTreeWidget* elenco)
{
    QStringList righe;
    for (int i = 0; i < elenco->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = elenco->topLevelItem(i);
        righe << r->text(0) + QLatin1Char('|') + r->text(1) + QLatin1Char('|') + r->text(2);
    }
    return righe;
}

// The system picks a free port, and the socket closes when the function returns, so a connection
// there should find nobody listening. The number is read while the socket is still open.
int PortaChiusa()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

// Runs azione on the text window once it is up, from inside its modal wait.
void QuandoTesto(std::function<void(frmTestoListaFtp&)> azione)
{
    // Must be set up before the click that opens the window, because that click does not return
    // until the window closes. The timer looks for it every 10 ms from within the modal loop.
    auto* sonda = new QTimer(QCoreApplication::instance());
    sonda->setInterval(10);
    QObject::connect(sonda, &QTimer::timeout, sonda, [sonda, azione] {
        if (auto* f = P::Aperta<frmTestoListaFtp>()) {
            // Stopped before azione, which may itself run events and let the timer fire again.
            // deleteLater keeps the timer, and with it the captured azione, alive until this call
            // is over.
            sonda->stop();
            sonda->deleteLater();
            azione(*f);
        }
    });
    sonda->start();
}

} // namespace

// The customers' list ticked from the configured codes as they are written, Estrai only with a tick, the
// extraction of the ticked codes, the overwrite question, and a refused replacement that leaves the database
// and says why until the next try.
TEST(frmConfigurazioneGuidata, LaPaginaDiEstrazioneDeiFormati)
{
    P prova;
    prova.Master({QStringLiteral("000"), QStringLiteral("AAA"), QStringLiteral("BBB"), QStringLiteral("CCC")});
    // The space before BBB is deliberate test data: the code is compared with it and stays
    // unticked, while 000 is ticked without being configured.
    udtSettaggi.SiglaCliente = QStringLiteral("AAA; BBB");
    auto w = prova.Apri();
    ASSERT_TRUE(P::Raggiungi(*w, 2));
    EXPECT_EQ(Voci(w->lstvwClientiExport), (QStringList{"000+", "AAA+", "BBB", "CCC"}));
    EXPECT_TRUE(w->cmdCreaFormatiPersonalizzato->isEnabled());
    // No events need to run between these changes and the check of the button: the list's signal
    // reaches the handler directly.
    w->lstvwClientiExport->item(0)->setCheckState(Qt::Unchecked);
    w->lstvwClientiExport->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(w->cmdCreaFormatiPersonalizzato->isEnabled());
    // Time for the periodic check to write its text. With no extraction tried, the wizard still
    // lets the operator go on.
    ConsolePrincipale::Scorri(300);
    EXPECT_EQ(w->lblInfo->text(), Pronto);   // nothing was extracted
    EXPECT_TRUE(w->cmdAvanti->isEnabled());

    w->lstvwClientiExport->item(1)->setCheckState(Qt::Checked);
    w->lstvwClientiExport->item(0)->setCheckState(Qt::Checked);
    w->cmdCreaFormatiPersonalizzato->click();
    const QString risultato = prova.dati.file(QStringLiteral("Formati.mdb"));
    EXPECT_EQ(SigleFormati(risultato), (QStringList{"000", "AAA"}));
    EXPECT_EQ(w->lblInfo->text(), QStringLiteral("Creazione database personalizzato completato"));
    // Off although two codes are still ticked; the next change of a tick switches it on again.
    EXPECT_FALSE(w->cmdCreaFormatiPersonalizzato->isEnabled());
    EXPECT_TRUE(w->isEnabled());
    ConsolePrincipale::Scorri(300);
    // The periodic check has replaced the text left by the button's handler.
    EXPECT_EQ(w->lblInfo->text(), Completata);
    // No result existed before this first extraction, so there was nothing to ask.
    EXPECT_TRUE(prova.domande.isEmpty());

    // Kept as the reference for the two attempts below that must leave the file byte for byte as
    // it is.
    const QByteArray primo = Contenuto(risultato);
    w->lstvwClientiExport->item(2)->setCheckState(Qt::Checked);
    // Any answer but Yes leaves the handler before the extraction starts.
    prova.risposte = {{0, QMessageBox::No}};
    w->cmdCreaFormatiPersonalizzato->click();
    EXPECT_EQ(prova.domande, QStringList{Sovrascrivere});
    EXPECT_EQ(Contenuto(risultato), primo);

    {
        // Holding the result open is what makes its replacement fail. The block ends before the
        // last attempt, to let go of the file.
        const auto editore = DatabaseAperto::Apri(risultato, false);
        // Without the stored No the question no longer stops the extraction, which now gets as far
        // as the file in use.
        prova.risposte.clear();
        w->cmdCreaFormatiPersonalizzato->click();
        EXPECT_EQ(Contenuto(risultato), primo);
        // The reason must outlast the periodic check, not just appear when the handler ends.
        ConsolePrincipale::Scorri(300);
        EXPECT_EQ(w->lblInfo->text(),
                  QStringLiteral("Estrazione non riuscita: Il database 'Formati.mdb' è in uso: chiuderlo e riprovare"));
        EXPECT_TRUE(w->cmdCreaFormatiPersonalizzato->isEnabled());
        EXPECT_TRUE(w->TimerCheck.isActive());
    }
    // Same ticks as in the failed attempt, so BBB now joins 000 and AAA with nothing chosen again.
    w->cmdCreaFormatiPersonalizzato->click();
    EXPECT_EQ(SigleFormati(risultato), (QStringList{"000", "AAA", "BBB"}));
}

// "Verifica" at a real server: a refused log-in or a closed port tells so and keeps the rows of before; the
// "*.prt" files one row each, names differing in case apart, every digit of the size, in name order.
TEST(frmConfigurazioneGuidata, LaProvaDellaConnessioneFtp)
{
    P prova;
    CartellaTemporanea host;
    host.scrivi(QStringLiteral("zero.prt"), "");
    host.scrivi(QStringLiteral("mille.prt"), QByteArray(1234, 'm'));
    // Needs a file system that tells case apart; elsewhere the next line would overwrite this file
    // and a row would be missing.
    host.scrivi(QStringLiteral("Doppio.prt"), "D");
    host.scrivi(QStringLiteral("doppio.prt"), "dd");
    // Matches no "*.prt" and must not appear among the rows.
    host.scrivi(QStringLiteral("altro.txt"), "t");
    {
        QFile grande(host.file(QStringLiteral("grande.prt")));
        ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
        // Sets the length without writing the content. Sizes are padded to eight characters, and
        // these nine digits show that a longer one is not cut.
        ASSERT_TRUE(grande.resize(123456789));
    }
    PeerPyftpdlib peer(host.path(), QStringLiteral("utente"), QStringLiteral("segreta"));
    ASSERT_NE(peer.Porta(), 0);
    auto w = prova.Apri();
    ASSERT_TRUE(P::Raggiungi(*w, 7));
    // The expected date comes from the served file itself, in the format of the list, so the test
    // does not depend on when it runs.
    const auto data = [&](const char* nome) {
        return QFileInfo(host.file(QLatin1String(nome))).lastModified().toString(QStringLiteral("dd/MM/yyyy HH.mm"));
    };
    const QStringList attese = {
        QStringLiteral("Doppio.prt|       1 bytes|") + data("Doppio.prt"),
        QStringLiteral("doppio.prt|       2 bytes|") + data("doppio.prt"),
        QStringLiteral("grande.prt|123456789 bytes|") + data("grande.prt"),
        QStringLiteral("mille.prt|    1234 bytes|") + data("mille.prt"),
        QStringLiteral("zero.prt|       0 bytes|") + data("zero.prt"),
    };
    struct Caso {
        const char* nome;
        QString host;
        QString password;
        bool connesso;
    };
    // The order matters: the good case fills the rows, and the two failures after it must find
    // them still there. For the closed port, the number follows the host's name after a colon.
    const Caso casi[] = {
        {"giusta", peer.Host(), QStringLiteral("segreta"), true},
        {"password errata", peer.Host(), QStringLiteral("sbagliata"), false},
        {"porta chiusa", QStringLiteral("127.0.0.1:%1").arg(PortaChiusa()), QStringLiteral("segreta"), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        prova.domande.clear();
        w->txtHost->setText(c.host);
        w->txtUser->setText(QStringLiteral("utente"));
        w->txtPassword->setText(c.password);
        // The button is enabled by the time this wait ends, which the next line requires before
        // clicking.
        ConsolePrincipale::Scorri(300);
        ASSERT_TRUE(w->cmdProvaConnessione->isEnabled());
        w->cmdProvaConnessione->click();
        EXPECT_EQ(Righe(w->lvwFile), attese);   // a failure keeps the rows of before
        EXPECT_EQ(prova.domande, c.connesso ? QStringList{} : QStringList{QStringLiteral("Impossibile stabilire una connessione")});
        EXPECT_TRUE(w->isEnabled());
    }
    // no column sort in the wizard
    w->lvwFile->header()->sectionClicked(1);
    // The click on the size column's header is simulated by its signal; sorting by it would have
    // moved the rows.
    EXPECT_EQ(Righe(w->lvwFile), attese);
}

// "Edita file di testo": the list written, edited in the text window and read again; another version read
// back empties the list with its message; a text that cannot be written tells so and the wizard takes input
// again.
TEST(frmConfigurazioneGuidata, LaListaFtpModificataComeTesto)
{
    P prova;
    prova.dati.scrivi(QStringLiteral("ListFtp.txt"),
                      "\"Versione:\",\"01.00.00\"\r\n0,\"Dall'Host al Pc\",\"/h/a.prt\",\"<PATH>/a.prt\"\r\n");
    auto w = prova.Apri();
    ASSERT_TRUE(P::Raggiungi(*w, 8));
    ASSERT_EQ(w->lvwFTPFile->topLevelItemCount(), 1);

    // Captured by reference in the action below, which runs inside the click, while these
    // variables still exist.
    QString mostrato;
    bool disabilitato = false;
    QuandoTesto([&](frmTestoListaFtp& f) {
        mostrato = f.txtTesto->toPlainText();
        // The wizard must refuse input while the text window is open.
        disabilitato = !w->isEnabled();
        f.txtTesto->appendPlainText(QStringLiteral("1,\"Dal Pc all'Host\",\"/h/\",\"<PATH>/b.prt\""));
        f.cmdSalva->click();
    });
    w->cmdFTPEdit->click();
    // The editor shows bare line feeds, whatever the line ends of the file.
    EXPECT_EQ(mostrato, QStringLiteral("\"Versione:\",\"01.00.00\"\n0,\"Dall'Host al Pc\",\"/h/a.prt\",\"<PATH>/a.prt\"\n"));
    EXPECT_TRUE(disabilitato);
    EXPECT_TRUE(w->isEnabled());
    // The added row has no line end after it and is read all the same.
    EXPECT_EQ(Righe(w->lvwFTPFile), (QStringList{"Dall'Host al Pc|/h/a.prt|<PATH>/a.prt", "Dal Pc all'Host|/h/|<PATH>/b.prt"}));
    // lines ended by CR LF, as the FTP client reads them
    const QByteArray scritto = prova.dati.leggi(QStringLiteral("ListFtp.txt"));
    EXPECT_TRUE(scritto.endsWith("\"<PATH>/b.prt\""));
    // With the CR LF pairs taken out, a line feed left over would be one written without its CR.
    // The text is printed on failure.
    EXPECT_EQ(QByteArray(scritto).replace("\r\n", "").count('\n'), 0) << scritto.toStdString();

    // The text window saves another version without objecting; the message comes from the reading
    // of the list that follows.
    QuandoTesto([](frmTestoListaFtp& f) {
        f.txtTesto->setPlainText(QStringLiteral("\"Versione:\",\"02.00.00\"\n"));
        f.cmdSalva->click();
    });
    w->cmdFTPEdit->click();
    EXPECT_EQ(prova.domande, QStringList{QStringLiteral("Versione File FTP client Errata")});
    EXPECT_EQ(w->lvwFTPFile->topLevelItemCount(), 0);

    prova.domande.clear();
    const QString file = prova.dati.file(QStringLiteral("ListFtp.txt"));
    // The swap has to happen while the window is open. Done before the click, it would hit the
    // wizard's own saving of the list, and the text window would not open.
    QuandoTesto([&](frmTestoListaFtp& f) {
        // the file's place taken by a folder: the text cannot go there
        QFile::remove(file);
        QDir().mkdir(file);
        f.cmdSalva->click();
    });
    w->cmdFTPEdit->click();
    // Exactly one message: reading the list again with a folder in the file's place adds none.
    EXPECT_EQ(prova.domande, QStringList{QStringLiteral("Impossibile scrivere il file '%1'").arg(file)});
    EXPECT_TRUE(w->isEnabled());
}

// "PathImg.txt" of another version: the message naming it and only the standard folder; a file read whole
// gives its rows after the standard one, each with its state.
TEST(frmConfigurazioneGuidata, LeCartelleDelleImmaginiDalFile)
{
    // Both passes write the same two folders and differ in the version alone, so the missing rows
    // can be due to nothing else.
    for (const bool versioneErrata : {true, false}) {
        SCOPED_TRACE(versioneErrata ? "versione errata" : "versione giusta");
        P prova;
        // One folder is made and "/manca" is not, to get one row of each state.
        QDir().mkpath(prova.dati.file(QStringLiteral("esiste")));
        prova.dati.scrivi(QStringLiteral("PathImg.txt"),
                          QByteArray("\"Versione:\",\"") + (versioneErrata ? "02.00.00" : "01.00.00")
                              + "\"\r\n\"Percorso 1\",\"" + prova.dati.file(QStringLiteral("esiste")).toUtf8()
                              + "\"\r\n\"Percorso 2\",\"/manca\"\r\n");
        auto w = prova.Apri();
        // The rows are there as soon as the wizard opens, with no page to reach first.
        const auto& righe = w->grigliaPercorsi->Righe();
        if (versioneErrata) {
            EXPECT_EQ(prova.domande,
                      QStringList{QStringLiteral("Versione lista percorsi immagini errata. Versione corrente '02.00.00'. "
                                                 "Versione classe '01.00.00'. Sarà necessario specificare nuovamente "
                                                 "tutti i percorsi delle immagini")});
            ASSERT_EQ(righe.size(), 1u);
        } else {
            EXPECT_TRUE(prova.domande.isEmpty());
            // Fatal on a mismatch, since the lines below index the rows.
            ASSERT_EQ(righe.size(), 3u);
            EXPECT_EQ(righe[1].percorso, prova.dati.file(QStringLiteral("esiste")));
            EXPECT_TRUE(righe[1].stato);
            EXPECT_EQ(righe[2].percorso, QStringLiteral("/manca"));
            EXPECT_FALSE(righe[2].stato);
        }
        // Holds for both versions: the standard folder does not come from the file.
        EXPECT_EQ(righe[0].percorso, prova.dati.file(QStringLiteral("ImmaginiStandard")));
    }
}
