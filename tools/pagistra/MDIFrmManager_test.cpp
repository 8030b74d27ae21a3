/*
 * Starts the editor's main window for real against a formats database and working folder prepared
 * by the fixture, and checks what the user and the disk would see. A test builds a window, calls
 * Inizializza and, where documents or the page view matter, Carica, then works through the
 * window's combo boxes, actions and commands. The operator's answers, buttons and chosen files are
 * queued before the step that asks for them. Outcomes are read back from the recorded questions,
 * the engine's logs, the settings and the files written.
 */
#include "tools/pagistra/MDIFrmManager.h"

#include "components/jet/DatabaseAperto.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/formats/ColFormatiPagine.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/formats/testsupport/DatabaseFormatiProva.h"
#include "engine/server/BloccoCartellaLavoro.h"
#include "engine/server/MotoreEditorFormati.h"
#include "platform/fax/CandidatiSeriali.h"
#include "platform/fax/PortaSeriale.h"
#include "platform/fax/testsupport/ModemT31.h"
#include "platform/settings/AreaImpostazioni.h"
#include "tools/pagistra/Avvio.h"
#include "tools/pagistra/VistaPagina.h"
#include "tools/pagistra/frmFormati.h"
#include "tools/pagistra/frmSplash.h"
#include "tools/pagistra/testsupport/AmbientePagistra.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The recorded questions are compared whole, title and colon included, so a change of one word or
// space in the window's wording has to be made here as well.
const QString domandaSigle = QStringLiteral(
    "Pagistra: Inserisci le sigle clienti da caricare separati da un ';' tranne l'ultimo. Spazio carica tutto");
const QString domandaTutte = QStringLiteral("Pagistra: Sei sicuro di voler caricare tutte le immagini?");

// A white A4 page at the drawing's 96 dots per inch, as a TIFF.
QByteArray Sfondo()
{
    // A4 is 210 x 297 mm: 210 / 25.4 * 96 = 793.7 and 297 / 25.4 * 96 = 1122.5, taken up to whole
    // dots.
    QImage pagina(794, 1123, QImage::Format_Mono);
    // In a one-bit image the fill value is an index into the colour table, where 1 is white by
    // default; 0 would give a black page.
    pagina.fill(1);
    QByteArray tiff;
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::WriteOnly);
    pagina.save(&buffer, "TIFF");
    return tiff;
}

// Gives each test a formats database with three front-side records that differ in the customer
// code, so that a list of loaded keys tells which codes were let through.
class Principale : public ::testing::Test {
protected:
    void SetUp() override
    {
        DatabaseFormatiProva db(Pagistra::Comuni::DatabaseFormati());
        // AB and CD are two customers to choose between. 000 is expected among the loaded formats
        // even when AB alone is asked for, so it must stay in the seed.
        for (const char* sigla : {"AB", "CD", "000"}) {
            QVariantMap r = DatabaseFormatiProva::Record(QStringLiteral("01"), QLatin1String(sigla), QStringLiteral("X"));
            r[QStringLiteral("Immagine")] = Sfondo();
            db.Aggiungi(QStringLiteral("Formati"), r);
        }
    }
    // Being optional, the result tells a stored empty text from no value: the cases that expect
    // QString() fail if nothing comes back.
    std::optional<QString> SigleSalvate() const
    {
        return AreaImpostazioni(QString(), QStringLiteral("Pagistra")).Leggi(QStringLiteral("SigleClienti"));
    }
    // Keys in the order the engine holds them, which the comparisons depend on. The engine is
    // dereferenced unchecked, so call it after a start that succeeded.
    QStringList Formati(const MDIFrmManager& m) const
    {
        QStringList chiavi;
        for (const auto& f : *m.objctVelmora()->FormatiPagine())
            chiavi << f->IDFormato();
        return chiavi;
    }
    QString Evl(const QString& nome, const QByteArray& contenuto) const
    {
        return ambiente.dati.scrivi(nome, contenuto);
    }
    // Joins the engine's log files as they are on disk at the moment of the call. The text grows
    // through a test, so to count what one step did, take the difference of two readings. With no
    // log file the result is empty.
    QByteArray LogMotore() const
    {
        QByteArray log;
        const QString cartella = Pagistra::Comuni::CartellaLavoro() + QStringLiteral("/Logs");
        for (const QString& file : QDir(cartella).entryList({QStringLiteral("Velcore*")}))
        {
            QFile f(cartella + QLatin1Char('/') + file);
            if (f.open(QIODevice::ReadOnly))
                log += f.readAll();
        }
        return log;
    }

    // As a member it is built before SetUp runs, which needs its folders in place to ask for the
    // database path.
    AmbientePagistra ambiente;
};

TEST_F(Principale, LeSigleDellInputBox)
{
    // One start: the codes saved beforehand, the scripted answers and buttons, then what is
    // expected of the start, the questions, the saved codes and the loaded formats.
    struct Caso {
        const char* nome;
        std::optional<QString> salvate;
        std::deque<QString> risposte;
        std::deque<QMessageBox::StandardButton> pulsanti;
        bool avviato;
        QStringList domande;
        std::optional<QString> dopo;
        QStringList formati;
    };
    // In the first case nothing is queued, the saved AB stands and CD is left out of the formats.
    // Cancel and a blank both lead to the second question: OK there loads CD too and leaves the
    // saved codes empty, while Cancel ends the start and leaves AB saved.
    const Caso casi[] = {
        {"la stessa di prima", QStringLiteral("AB"), {}, {}, true, {domandaSigle}, QStringLiteral("AB"),
         {"[Default]", "F01ABXIT2", "F01000XIT2"}},
        {"annullata", QStringLiteral("AB"), {OperatoreProva::Annulla()}, {QMessageBox::Ok}, true,
         {domandaSigle, domandaTutte}, QString(), {"[Default]", "F01ABXIT2", "F01CDXIT2", "F01000XIT2"}},
        {"un blank", std::nullopt, {QStringLiteral(" ")}, {QMessageBox::Ok}, true, {domandaSigle, domandaTutte},
         QString(), {"[Default]", "F01ABXIT2", "F01CDXIT2", "F01000XIT2"}},
        {"tutte rifiutate", QStringLiteral("AB"), {QString()}, {QMessageBox::Cancel}, false,
         {domandaSigle, domandaTutte}, QStringLiteral("AB"), {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Settings, questions and queues are set anew for each case, so nothing left over from the
        // previous one can answer or be counted. A case without saved codes writes an empty text.
        AreaImpostazioni(QString(), QStringLiteral("Pagistra"))
            .Scrivi({{QStringLiteral("SigleClienti"), c.salvate.value_or(QString())}});
        ambiente.operatore.domande.clear();
        ambiente.operatore.risposte = c.risposte;
        ambiente.operatore.pulsanti = c.pulsanti;
        MDIFrmManager m;
        EXPECT_EQ(m.Inizializza(), c.avviato);
        EXPECT_EQ(ambiente.operatore.domande, c.domande);
        EXPECT_EQ(SigleSalvate(), c.dopo);
        // A refused start has no engine, and Formati would dereference it, so the case ends here.
        if (!c.avviato) {
            EXPECT_EQ(m.objctVelmora(), nullptr);   // refused before any engine
            continue;
        }
        EXPECT_EQ(Formati(m), c.formati);
    }
}

TEST_F(Principale, OgniAvvioRifaLaCopiaEUnNuovoUtenteHaIlSuoDatabase)
{
    {
        MDIFrmManager m;
        ASSERT_TRUE(m.Inizializza());
    }
    const QString bak = Pagistra::Comuni::CartellaFormati() + QStringLiteral("/Formati.bak");
    ASSERT_TRUE(QFile::exists(bak));
    // With its database gone, the next start is that of a new user: it must make an empty one,
    // which holds just the default format, and then back that one up over the former copy.
    QFile::remove(Pagistra::Comuni::DatabaseFormati());
    {
        MDIFrmManager m;
        ASSERT_TRUE(m.Inizializza());
        EXPECT_EQ(Formati(m), QStringList{"[Default]"});
    }
    EXPECT_TRUE(QFile::exists(Pagistra::Comuni::DatabaseFormati()));
    {
        // The backup is opened under a connection name of its own, so the application's
        // connections are not touched.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bak"));
        db.setDatabaseName(bak);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT COUNT(*) FROM Formati"));
        q.next();
        EXPECT_EQ(q.value(0).toInt(), 0);   // the second start's database
        q.finish();
        db.close();
        // removeDatabase complains of a connection still in use while a QSqlDatabase copy refers
        // to it, so db lets go first.
        db = {};
        QSqlDatabase::removeDatabase(QStringLiteral("bak"));
    }
    // a backup that cannot be written keeps the former one and ends the start
    QFile::remove(bak);
    // A folder bearing the backup's name makes the copy fail, since a file cannot take its place.
    QDir().mkpath(bak);
    MDIFrmManager m;
    EXPECT_FALSE(m.Inizializza());
    EXPECT_TRUE(ambiente.operatore.domande.last().contains(QStringLiteral("copia di sicurezza")));
    // The failed copy must also leave no file beginning with '~' beside the formats.
    EXPECT_EQ(QDir(Pagistra::Comuni::CartellaFormati()).entryList({QStringLiteral("~*")}), QStringList());
}

TEST_F(Principale, LaCartellaDellaConsoleRestaComE)
{
    // the console's engine holds the data folder and works in it
    BloccoCartellaLavoro console;
    // The lock is held until the test ends, so the editor has to start while another engine owns
    // the data folder.
    ASSERT_TRUE(console.Blocca(Pagistra::Comuni::CartellaFormati()));
    ambiente.dati.scrivi(QStringLiteral("TmpVelSrv/lavoro della console"), "x");
    // An empty folder where the console would keep its PDFs; it must still be empty after the
    // editor has made one.
    QDir().mkpath(ambiente.dati.file(QStringLiteral("Pdf")));

    MDIFrmManager m;
    ASSERT_TRUE(m.Inizializza());
    m.Carica();
    MotoreEditorFormati* motore = m.objctVelmora();
    // The two paths must differ in role: the engine works in the editor's own folder but reads the
    // formats from the shared data folder.
    EXPECT_EQ(motore->PercorsoApplicazione(), Pagistra::Comuni::CartellaLavoro());
    EXPECT_EQ(motore->CartellaFormati(), Pagistra::Comuni::CartellaFormati());
    EXPECT_EQ(ambiente.dati.leggi(QStringLiteral("TmpVelSrv/lavoro della console")), QByteArray("x"));
    EXPECT_FALSE(LogMotore().contains("InizializzaAppFaxModem"));

    ambiente.operatore.file = {Evl(QStringLiteral("uno.evl"), AmbientePagistra::Documento(QStringLiteral("0000000001")))};
    m.ApriFileEsterno();
    ASSERT_EQ(m.tDocumento()->count(), 1) << LogMotore().right(3000).toStdString();
    m.tDocumento()->setCurrentIndex(0);
    ASSERT_NE(m.mobjDocumento(), nullptr);
    m.Strumento("tPDF")->trigger();
    const QString pdf = Pagistra::Comuni::CartellaLavoro() + QStringLiteral("/Pdf/") + m.mobjDocumento()->IdDocumento() + QStringLiteral(".pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(QDir(ambiente.dati.file(QStringLiteral("Pdf"))).isEmpty());
    QProcess testo;
    // Needs pdftotext on the path; the dash sends the text to standard output, where it can be
    // read without another file.
    testo.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(testo.waitForFinished(20000));
    const QByteArray letto = testo.readAllStandardOutput();
    // simplified() folds runs of blanks and line breaks into one space, so the search does not
    // depend on how the page was laid out.
    EXPECT_TRUE(QString::fromUtf8(letto).simplified().contains(QStringLiteral("Fattura di prova"))) << letto.toStdString();
    // the queued documents are the editor's own
    EXPECT_TRUE(QFile::exists(Pagistra::Comuni::CartellaLavoro() + QStringLiteral("/FileDocumenti/") + m.mobjDocumento()->IdDocumento() + QStringLiteral(".hst")));
    EXPECT_FALSE(QFile::exists(ambiente.dati.file(QStringLiteral("FileDocumenti"))));
}

TEST_F(Principale, AnteprimaDeiDocumenti)
{
    MDIFrmManager m;
    ASSERT_TRUE(m.Inizializza());
    m.Carica();
    EXPECT_FALSE(m.Strumento("tPrint")->isEnabled());
    EXPECT_FALSE(m.tDocumento()->isEnabled());

    // Cancel imports nothing; a file that is not there says so
    ambiente.operatore.file = {QString()};
    m.ApriFileEsterno();
    EXPECT_EQ(m.tDocumento()->count(), 0);
    ambiente.operatore.file = {ambiente.dati.file(QStringLiteral("manca.evl"))};
    m.ApriFileEsterno();
    EXPECT_EQ(ambiente.operatore.domande.last(), QStringLiteral("Pagistra 5: Il file selezionato non è valido"));

    QByteArray tre = AmbientePagistra::Documento(QStringLiteral("12"), 3, QStringLiteral("Primo"));
    tre += AmbientePagistra::Documento(QStringLiteral("0000000002"), 1, QStringLiteral("Secondo"));
    tre += AmbientePagistra::Documento(QStringLiteral("0000000003"), 1, QStringLiteral("Terzo"));
    ambiente.operatore.file = {Evl(QStringLiteral("tre.evl"), tre)};
    m.ApriFileEsterno();
    ASSERT_EQ(m.tDocumento()->count(), 3);
    // A zero is put before the identity read from the file: 12 becomes 012, and the ten digits
    // 0000000003 become eleven.
    EXPECT_EQ(m.tDocumento()->itemText(0), QStringLiteral("S 012 - Primo"));
    EXPECT_EQ(m.tDocumento()->itemText(2), QStringLiteral("S 00000000003 - Terzo"));
    // An import alone chooses nothing; the document is set once the combo box's index changes.
    EXPECT_EQ(m.mobjDocumento(), nullptr);

    // identities of any length, digits alone too, are sought as identities
    m.tDocumento()->setCurrentIndex(0);
    ASSERT_NE(m.mobjDocumento(), nullptr);
    EXPECT_EQ(m.mobjDocumento()->IdDocumento(), QStringLiteral("012"));
    EXPECT_EQ(m.tPagineDocumento()->count(), 3);
    EXPECT_TRUE(m.Strumento("tPrint")->isEnabled());
    // Page 5 of a three-page document: the refresh must fall back to the last page and write 3 in
    // the box.
    m.tPagineDocumento()->setEditText(QStringLiteral("5"));
    m.AggiornaImmagine();
    EXPECT_EQ(m.tPagineDocumento()->currentText(), QStringLiteral("3"));
    EXPECT_FALSE(m.PaginaFormati()->ixpFormato()->Immagine().isNull());
    EXPECT_TRUE(QFile::exists(m.mobjDocumento()->Pagine()->ItemPagina(2)->FileImmagine()));

    m.tZoom()->setCurrentIndex(4);
    // The percentage is padded to three places, hence the leading blank before 50; the view takes
    // it as a factor, 0.5.
    EXPECT_EQ(m.tZoom()->currentText(), QStringLiteral(" 50 %"));
    EXPECT_DOUBLE_EQ(m.PaginaFormati()->ixpFormato()->Zoom(), 0.5);
    m.tZoom()->setCurrentIndex(9);
    EXPECT_EQ(m.tZoom()->currentText(), QStringLiteral("100 %"));
    EXPECT_DOUBLE_EQ(m.PaginaFormati()->ixpFormato()->Zoom(), 1.0);

    // a fax with no number sends nothing; with one the modem is looked for only now
    ambiente.operatore.risposte = {QString()};
    m.InviaFax();
    EXPECT_FALSE(LogMotore().contains("InizializzaAppFaxModem")) << LogMotore().toStdString();
    ambiente.operatore.risposte = {QStringLiteral("0123456")};
    m.InviaFax();
    EXPECT_TRUE(LogMotore().contains("InizializzaAppFaxModem> Entra")) << LogMotore().right(1500).toStdString();
    EXPECT_TRUE(LogMotore().contains("InviaDocumentoViaModem> Servizio fax non disponibile"));

    // Printing is tried when the environment names a printer. PRINTER is set for this one command
    // and removed afterwards, so that later tests do not inherit it.
    if (!qEnvironmentVariableIsEmpty("VELMORA_TEST_PRINTER")) {
        qputenv("PRINTER", qgetenv("VELMORA_TEST_PRINTER"));
        m.Strumento("tPrint")->trigger();
        qunsetenv("PRINTER");
        EXPECT_TRUE(LogMotore().contains("StampaDocumento> Esce")) << LogMotore().right(2000).toStdString();
    }
}

// "Invia fax" to spandsp's emulated modem: the engine started without looking for it finds it at this fax and the
// page reaches the fax machine at the number typed.
TEST_F(Principale, UnFaxAlModemEmulato)
{
    // The serial port's lock files go into the test's folder, so no system folder has to be
    // writable.
    PortaSeriale::ImpostaCartellaBlocchi(ambiente.dati.path());
    ModemT31 linea(ambiente.dati.file(QStringLiteral("ricevuto.tif")));
    // The emulated line is the sole candidate, so the search for a modem does not touch the
    // machine's real ports. It is set before the window starts.
    CandidatiSeriali::Imposta({linea.Dispositivo()});
    MDIFrmManager m;
    ASSERT_TRUE(m.Inizializza());
    m.Carica();
    EXPECT_TRUE(linea.Chiamate().isEmpty());
    ambiente.operatore.file = {Evl(QStringLiteral("uno.evl"), AmbientePagistra::Documento(QStringLiteral("0000000001")))};
    m.ApriFileEsterno();
    m.tDocumento()->setCurrentIndex(0);
    ASSERT_NE(m.mobjDocumento(), nullptr);

    ambiente.operatore.risposte = {QStringLiteral("100")};
    m.InviaFax();
    ASSERT_EQ(linea.Chiamate().size(), 1) << LogMotore().right(3000).toStdString();
    // Compared by its ending, because the modem may be given a dialling prefix before the number.
    EXPECT_TRUE(linea.Chiamate().first().endsWith(QLatin1String("100")));
    // The page count is final once the call is over, so the wait, up to 30 seconds, comes before
    // it.
    EXPECT_TRUE(linea.AttendiFineChiamata(30000));
    EXPECT_EQ(linea.PagineRicevute(), 1) << LogMotore().right(3000).toStdString();
    // The request for the number is still the last question, so no error was shown after it.
    EXPECT_EQ(ambiente.operatore.domande.last(), QStringLiteral("Pagistra 5: Numero da comporre"));
}

// The formats are loaded again after the pending events only when those events changed the database.
TEST_F(Principale, LAggiornamentoPrendeIlDatabaseComeLoLascianoGliEventi)
{
    MDIFrmManager m;
    ASSERT_TRUE(m.Inizializza());
    m.Carica();
    ambiente.operatore.file = {Evl(QStringLiteral("uno.evl"), AmbientePagistra::Documento(QStringLiteral("0000000001")))};
    m.ApriFileEsterno();
    m.tDocumento()->setCurrentIndex(0);
    ASSERT_NE(m.mobjDocumento(), nullptr);
    // Counts the loads logged so far; the checks below compare it before and after a refresh.
    const auto caricamenti = [this] { return LogMotore().count("CaricaFormati> Entra"); };
    // -1 stands for a format that was not found, a value neither expected margin can be confused
    // with.
    const auto margine = [&m] {
        const auto formato = m.objctVelmora()->FormatiPagine()->ItemFormato(QStringLiteral("F01ABXIT2"));
        return formato ? formato->MargineSinistro() : -1;
    };

    qsizetype prima = caricamenti();
    m.AggiornaImmagine();
    // No pending event touched the database, so the single load of the refresh is enough.
    EXPECT_EQ(caricamenti() - prima, 1);
    EXPECT_EQ(margine(), 300);

    // a change committed by a pending event is in the drawing
    QMetaObject::invokeMethod(&m, [] {
        DatabaseAperto::Apri(Pagistra::Comuni::DatabaseFormati(), false)->Database().exec(
            QStringLiteral("UPDATE Formati SET MargineSinistro = 777 WHERE SiglaCliente = 'AB'"));
    }, Qt::QueuedConnection);
    prima = caricamenti();
    m.AggiornaImmagine();
    // One load before the events and one after, because the queued update ran in between; the
    // margin then reads 777 instead of 300.
    EXPECT_EQ(caricamenti() - prima, 2);
    EXPECT_EQ(margine(), 777);
}

TEST_F(Principale, LUltimoDocumentoRicaricatoEQuelloScelto)
{
    {
        MDIFrmManager m;
        ASSERT_TRUE(m.Inizializza());
        m.Carica();
        ambiente.operatore.file = {Evl(QStringLiteral("due.evl"),
                                       AmbientePagistra::Documento(QStringLiteral("0000000001"), 1, QStringLiteral("A"))
                                           + AmbientePagistra::Documento(QStringLiteral("0000000002"), 2,
                                                                         QStringLiteral("B")))};
        m.ApriFileEsterno();
    }
    MDIFrmManager m;
    ASSERT_TRUE(m.Inizializza());
    m.Carica();
    ASSERT_EQ(m.tDocumento()->count(), 2);
    // Nothing here sets the index: the new window took up the two documents left by the first and
    // chose the last one, index 1, by itself.
    EXPECT_EQ(m.tDocumento()->currentIndex(), 1);
    ASSERT_NE(m.mobjDocumento(), nullptr);
    EXPECT_EQ(m.tPagineDocumento()->count(), m.mobjDocumento()->Pagine()->CountPagine());
    EXPECT_GE(m.tPagineDocumento()->count(), 1);
}

TEST_F(Principale, UnaSecondaIstanzaELoSplash)
{
    EXPECT_EQ(Pagistra::frmSplash::TestoVersione(5, 3, 47), QStringLiteral("Versione 5.3.47"));
    Pagistra::frmSplash splash;
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Versione 1.0.0"));
    // primo stays alive to the end of the test, so the second start meets a running instance and
    // must be refused.
    Avvio primo;
    ASSERT_TRUE(primo.Main());
    Avvio secondo;
    EXPECT_FALSE(secondo.Main());
    EXPECT_EQ(ambiente.operatore.domande.last(),
              QStringLiteral("Pagistra 5: Impossibile avviare più istanze dell'applicazione."));
}

} // namespace
