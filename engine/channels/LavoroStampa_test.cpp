/*
 * Runs a started engine against real test print queues and checks what a printing leaves behind.
 * Each test imports a generated document, prints it through its print data, and then compares the
 * document's state, the engine's events and log lines, and the jobs that reached the print server.
 * The Stampa fixture records events and log lines as texts, and its fields tell the handlers when
 * to cancel or ask for a shutdown. Diretta adds the reading of raw jobs. The tests depend on
 * environment variables that name the queues and spool folders.
 */
#include "engine/channels/CDatiStampa.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "components/printerinfo/testsupport/ProvaInfoStampanti.h"
#include "components/printerstatus/StatoStampante.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/print/RawPrintJob.h"
#include "platform/print/testsupport/CodaDiProva.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QDir>
#include <QSettings>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The jobs of that name the test printer received, as PDF files with their attributes; waits for `attesi`.
std::vector<StampanteDiProva::Arrivo> Arrivi(const QString& nome, size_t attesi)
{
    const QDir cartella(qEnvironmentVariable("VELMORA_TEST_SPOOL"));
    std::vector<StampanteDiProva::Arrivo> arrivi;
    // Looks up to 600 times, 100 ms apart, so a job that does not come holds the test for about a
    // minute.
    for (int giro = 0; giro < 600 && arrivi.size() < attesi; ++giro) {
        if (giro > 0)
            QThread::msleep(100);
        // Each round reads the folder afresh; without this, a job found in an earlier round would
        // be counted twice.
        arrivi.clear();
        for (const QString& env : cartella.entryList({QStringLiteral("*.env")}, QDir::Files, QDir::Name)) {
            QFile file(cartella.filePath(env));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            StampanteDiProva::Arrivo arrivo;
            for (const QByteArray& riga : file.readAll().split('\n')) {
                const qsizetype uguale = riga.indexOf('=');
                // The prefix goes and the rest takes the IPP spelling: IPP_JOB_NAME=abc is stored
                // as job-name with the value abc.
                if (riga.startsWith("IPP_") && uguale > 0)
                    arrivo.attributi.insert(QString::fromUtf8(riga.mid(4, uguale - 4)).toLower().replace('_', '-'),
                                            QString::fromUtf8(riga.mid(uguale + 1)));
            }
            const QString pdf = cartella.filePath(env.chopped(4) + QStringLiteral(".pdf"));
            // The PDF has the same base name as the attribute file. A job counts only when both
            // are there, so one whose PDF is still to come is left for a later round.
            if (arrivo.attributi.value(QStringLiteral("job-name")) == nome && QFileInfo::exists(pdf)) {
                arrivo.documento = pdf;
                arrivi.push_back(arrivo);
            }
        }
    }
    return arrivi;
}

// Builds a body of numbered lines after an optional start: Righe(2) gives Riga 1 and Riga 2, each
// ended by CR LF.
QByteArray Righe(int quante, const QByteArray& prima = {})
{
    QByteArray corpo = prima;
    for (int riga = 1; riga <= quante; ++riga)
        corpo += "Riga " + QByteArray::number(riga) + "\r\n";
    return corpo;
}

// A started engine on the test print server; documents come in through its import.
class Stampa : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (StampanteDiProva::Coda().isEmpty())
            GTEST_SKIP() << "no test printer (scripts/start-test-printer)";
        engine.InizializzaServer(EvlStampa::PreparaCartella(cartella), QString(), true);
        // other tests share the test printer: its queue as read at the start must not hold the documents back
        Stato(StampanteDiProva::Coda(), PS_PRONTO, 0);
        // The handlers are connected after the engine has started, so nothing from its start is
        // recorded. Events are kept as texts in order of arrival, which lets a test compare the
        // whole sequence at once.
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoError,
                         [this](enmObjDocumentoError c, ObjDocumento*) { eventi << QStringLiteral("Errore %1").arg(c); });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAperturaJobDiStampa, [this] { eventi << "AperturaJob"; });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAvanzamentoStampaDiretta,
                         [this](qint32 kb, qint32 totale, ObjDocumento*, bool& annulla) {
                             eventi << QStringLiteral("Diretta %1 %2").arg(kb).arg(totale);
                             annulla = annullaDiretta;
                         });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAvanzamentoStampa,
                         [this](qint32 pagina, ObjDocumento*, bool& annulla) { annulla = pagina == annullaAllaPagina; });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraInizializzaPrintServer,
                         [this](ObjDocumento*, bool& annulla) { annulla = annullaAllInizio; });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraTerminaPrintServer,
                         [this](ObjDocumento*, const QString&, qint32, bool stampato) {
                             eventi << QStringLiteral("Termina %1").arg(stampato);
                         });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraEventoLog, [this](const QString& riga, LogTipiEventi) {
            righe << riga;
            // The request is made from inside the engine's own log call, which places the shutdown
            // at an exact step of the printing.
            if (!shutdownAllaRiga.isEmpty() && riga.startsWith(shutdownAllaRiga))
                ProvaObjVelmora::setRichiestoShutdown(engine, true);
        });
    }
    // Withdraws the request even when a failed assertion has ended the test early, before the
    // engine is destroyed.
    void TearDown() override { ProvaObjVelmora::setRichiestoShutdown(engine, false); }

    // Imports one document and leaves its unique description in descrizione. Lavoro builds the job
    // name from that field, so it refers to the latest import only. The list holds the document
    // under 0 and the id: C1 is found as 0C1.
    ObjDocumento* Importa(const QString& id, const QString& stampante, const QByteArray& corpo, int copie = 1,
                          bool diretta = false)
    {
        descrizione = StampanteDiProva::NomeUnico(id);
        const QByteArray evl = EvlStampa::Documento(id, descrizione, stampante, diretta, corpo, copie);
        engine.ImportaFileEvl(cartella.scrivi(id + QStringLiteral(".evl"), evl));
        return engine.ListaDocumenti()->ItemDocumento(QStringLiteral("0") + id);
    }
    // Overwrites what the engine knows of a printer, so a test can give it a status, a number of
    // waiting jobs or a driver name that the real queue does not have.
    void Stato(const QString& nome, qint32 status, qint32 lavori, const QString& driver = QStringLiteral("IPP Everywhere"))
    {
        CampiStampante campi;
        campi.PrinterName = nome;
        campi.status = status;
        campi.Jobs = lavori;
        campi.DriverName = driver;
        ProvaInfoStampanti::StampanteControllata(*ProvaObjVelmora::PrinterInfo(engine), campi);
    }
    // User, space, description: the same form as the title direct printing gives its jobs. Arrivi
    // compares it whole.
    QString Lavoro() const { return QStringLiteral("mario ") + descrizione; }
    // True while the document's own folder of pages exists. The tests expect it gone after a
    // printing, whether that succeeded, failed or was stopped.
    bool CartellaPagine(const ObjDocumento& d) const
    {
        return QFileInfo::exists(cartella.file(QStringLiteral("lavoro/TmpVelSrv/")) + d.IdDocumento());
    }

    // The engine goes first: its stop still reaches the handlers that write into these.
    CartellaTemporanea cartella;
    QString descrizione;
    QStringList eventi;
    QStringList righe;
    bool annullaAllInizio = false;
    bool annullaDiretta = false;
    // Pages are counted from 0 here, so -1 matches none and nothing is cancelled.
    qint32 annullaAllaPagina = -1;
    QString shutdownAllaRiga;   // a shutdown is asked when the engine logs a line starting so
    ObjVelmora engine;
};

// Shows where the copies are made. With 70 lines, which fill two pages, three automatic copies
// come as one job of 2 x 3 = 6 pages with the copies attribute at 1, while a single page is sent
// once with the attribute at 3. Left to the printer, the job holds 2 pages and asks for 2 copies.
// Collated, 16 copies become 16 jobs of 2 pages.
TEST_F(Stampa, CopieSecondoLaGestioneEIlPianoDellePagine)
{
    struct Caso {
        const char* nome;
        enmGestioneCopieStampa gestione;
        int righe, copie;
        QByteArray piano;        // a copy tag on the second page
        size_t lavori;
        int pagine;              // of each job
        const char* copieIpp;    // the job's copies attribute
    };
    const Caso casi[] = {
        {"automatico, una pagina", vlgcsAutomatico, 10, 3, {}, 1, 1, "3"},
        {"automatico, due pagine", vlgcsAutomatico, 70, 3, {}, 1, 6, "1"},
        {"stampante", vlgcsStampante, 70, 2, {}, 1, 2, "2"},
        {"fascicolata, 32 fogli", vlgcsFascicolata, 70, 16, {}, 16, 2, "1"},
        {"piano, fascicolate in fondo alla copia 0", vlgcsAutomatico, 70, 1, "[%$CPP02001]", 1, 3, "1"},
        {"piano senza posto: al suo posto", vlgcsAutomatico, 70, 1, "[%$CPP02010]", 1, 3, "1"},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        engine.ProprietaStampa()->setGestioneCopie(c.gestione);
        QByteArray corpo = Righe(c.righe);
        // The 66 lines fill the first page, so the tag falls on the second. Two pages and the one
        // extra copy of the tagged page make the 3 pages expected in both plan rows.
        if (!c.piano.isEmpty())
            corpo = Righe(66) + c.piano + "\r\n" + Righe(3);
        ObjDocumento* d = Importa(QStringLiteral("C%1").arg(++n), StampanteDiProva::Coda(), corpo, c.copie);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->DatiStampa()->StampaDocumento());
        EXPECT_EQ(d->StatoDocumento(), vlsdElaborato);
        EXPECT_FALSE(CartellaPagine(*d));
        const auto arrivi = Arrivi(Lavoro(), c.lavori);
        ASSERT_EQ(arrivi.size(), c.lavori);
        for (const auto& a : arrivi) {
            EXPECT_EQ(StampanteDiProva::PaginePdf(a.documento), c.pagine);
            // A job without a copies attribute counts as one copy.
            EXPECT_EQ(a.attributi.value("copies", "1"), c.copieIpp);
        }
    }
    // Counted over all the rows: of the two plans, only the one whose page finds no place may log
    // this line, and only once.
    EXPECT_EQ(std::count_if(righe.begin(), righe.end(), [](const QString& r) {
                  return r.startsWith("StampaDocumento> La pagina '") && r.contains("' non rientra nel piano delle copie");
              }),
              1);
}

// Each row is a reason not to print, with the state it leaves. A missing printer or a cancel
// rejects the document, while a printer that needs the user or is busy leaves it queued for
// another try. AperturaJob appears only in the last row, since the other rows stop before a job is
// opened.
TEST_F(Stampa, RigheDellaTabellaDeiGuasti)
{
    const QString coda = StampanteDiProva::Coda();
    CodaDiProva nuova(CodaDiProva::NomeUnico(QStringLiteral("Nuova")));   // installed after the engine read its printers
    ASSERT_TRUE(nuova.Pronta()) << nuova.Errore().toStdString();
    struct Caso {
        const char* nome;
        QString stampante;
        std::function<void()> prepara;
        enmStatoDocumento stato;
        const char* errore;       // ErroreDocumento afterwards
        QStringList eventi;
    };
    const Caso casi[] = {
        {"stampante non installata", "NonInstallata", [] {}, vlsdRespinto, "Stampante non installata nel sistema",
         {"Errore 9", "Termina 0"}},
        {"nessun record", nuova.Nome(), [] {}, vlsdRespinto,
         "Impossibile recuperare la stampante da Windows. Riavviare il sistema per risolvere il problema",
         {"Termina 0"}},
        {"stato da utente", coda, [&] { Stato(coda, PS_TONER_LOW | PS_PAPER_OUT, 0); }, vlsdInCoda,
         "Richiesto intervento utente", {"Termina 0"}},
        {"occupata", coda, [&] { Stato(coda, PS_TONER_LOW, 4); }, vlsdInCoda, "La stampante era occupata", {"Termina 0"}},
        {"annullata all'inizio", coda, [&] { annullaAllInizio = true; }, vlsdRespinto, "", {"Termina 0"}},
        {"annullata alla pagina 0", coda, [&] { annullaAllaPagina = 0; }, vlsdRespinto, "Stampa annullata dall'utente",
         {"AperturaJob", "Errore 5", "Termina 0"}},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The rows share one engine, so the printer and the cancel fields go back to normal before
        // the row sets up its own fault.
        Stato(coda, PS_PRONTO, 0);
        annullaAllInizio = false;
        annullaAllaPagina = -1;
        c.prepara();
        ObjDocumento* d = Importa(QStringLiteral("G%1").arg(++n), c.stampante, Righe(5));
        ASSERT_TRUE(d);
        // Drops what the import raised; only the events of the printing are compared.
        eventi.clear();
        EXPECT_FALSE(d->DatiStampa()->StampaDocumento());
        EXPECT_EQ(d->StatoDocumento(), c.stato);
        EXPECT_EQ(d->ErroreDocumento(), c.errore);
        EXPECT_EQ(eventi, c.eventi);
        // Every failure here counts as one processing, even when the document stays queued. A
        // shutdown, tested below, does not count.
        EXPECT_EQ(d->NumeroVolteElaborato(), 1);
        EXPECT_FALSE(engine.ServerOccupato());
        EXPECT_FALSE(CartellaPagine(*d));
        if (c.stato == vlsdInCoda) {
            EXPECT_TRUE(righe.contains(QStringLiteral("StampaDocumento> Il documento '%1' ha generato l'errore '%2'. La "
                                                      "stampa verrà rieseguita").arg(d->IdDocumento(), c.errore)));
        }
    }
    EXPECT_TRUE(Arrivi(QStringLiteral("mario ") + descrizione, 0).empty());
}

// A shutdown is no failure of the document: it stays queued with its count of processings at 0.
// The first row stops before a job is opened. The second stops while the page images are made,
// after the job is opened, so an error event and a printer error text with code 0 are left as
// well.
TEST_F(Stampa, ShutdownLasciaIlDocumentoComEra)
{
    struct Caso {
        const char* nome;
        const char* riga;         // the line after which the shutdown is asked
        const char* errore;       // ErroreDocumento afterwards
        QStringList eventi;
    };
    const Caso casi[] = {
        {"dopo la creazione delle pagine", "CreaPagine> Esce.", "", {"Termina 0"}},
        {"durante le immagini delle pagine", "StampaDocumento> Immagine pagina '1' creta.", "Errore Stampante: '0'",
         {"AperturaJob", "Errore 3", "Termina 0"}},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Stato(StampanteDiProva::Coda(), PS_PRONTO, 0);
        ObjDocumento* d = Importa(QStringLiteral("S%1").arg(++n), StampanteDiProva::Coda(), Righe(70));
        ASSERT_TRUE(d);
        eventi.clear();
        shutdownAllaRiga = QString::fromUtf8(c.riga);
        EXPECT_FALSE(d->DatiStampa()->StampaDocumento());
        // Cleared at once, so that a later line with the same start cannot ask for the shutdown
        // again.
        shutdownAllaRiga.clear();
        // Proves that the awaited log line came. If its wording changes in the engine, the row
        // must change with it.
        ASSERT_TRUE(engine.RichiestoShutdown());
        // The flag stays set on the shared engine, so it is withdrawn before the next row prints.
        ProvaObjVelmora::setRichiestoShutdown(engine, false);
        EXPECT_EQ(eventi, c.eventi);
        EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
        EXPECT_EQ(d->NumeroVolteElaborato(), 0);
        EXPECT_EQ(d->ErroreDocumento(), c.errore);
        EXPECT_FALSE(engine.ServerOccupato());
        EXPECT_FALSE(CartellaPagine(*d));
    }
    EXPECT_TRUE(Arrivi(Lavoro(), 0).empty());
}

// The documents are imported without the direct flag, so the driver name alone makes the choice.
// Two exact names lead to direct printing; the first of them in lower case does not, and goes
// through page images with an AperturaJob event.
TEST_F(Stampa, DriverSoloTestoConfrontatoEsattamente)
{
    const QString raw = qEnvironmentVariable("VELMORA_TEST_RAW_PRINTER");
    int n = 0;
    for (const auto& [driver, diretta] : {std::pair {"Generic / Text Only", true}, std::pair {"Generica / solo testo", true},
                                          std::pair {"generic / text only", false}}) {
        SCOPED_TRACE(driver);
        // a text-only printer takes raw jobs, the others page images
        const QString stampante = diretta ? raw : StampanteDiProva::Coda();
        Stato(stampante, PS_PRONTO, 0, QString::fromLatin1(driver));
        ObjDocumento* d = Importa(QStringLiteral("T%1").arg(++n), stampante, Righe(2));
        eventi.clear();
        EXPECT_TRUE(d->DatiStampa()->StampaDocumento());
        EXPECT_EQ(eventi.contains("AperturaJob"), !diretta);
        // The two-line body is under 1 KB, so its total is 1 and the closing report reads 1 of 1.
        EXPECT_EQ(eventi.contains("Diretta 1 1"), diretta);
    }
}

class Diretta : public Stampa {
protected:
    // The documents a raw job of the engine's print-direct object left at the print server, from the job id on.
    QByteArray Ricevuto(int lavoro) const
    {
        // CUPS keeps the data of a job in a file with the job number padded to five digits: job 12
        // is d00012-001.
        QFile file(QStringLiteral("%1/d%2-001").arg(qEnvironmentVariable("VELMORA_TEST_CUPS_SPOOL"))
                       .arg(lavoro, 5, 10, QLatin1Char('0')));
        for (int giro = 0; giro < 100 && !file.exists(); ++giro)
            QThread::msleep(100);
        // Waits up to about ten seconds. A file that cannot be read gives a visible text, so the
        // comparison fails with a clear message.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(mancante)");
    }
    QString raw = qEnvironmentVariable("VELMORA_TEST_RAW_PRINTER");
};

// Follows awkward bytes through both conversions: the import stores quotes and NUL as
// placeholders, and direct printing puts them back, so the printer must receive the body
// unchanged.
TEST_F(Diretta, ByteDelCorpoConVirgoletteNulEOpzioniDiPagina)
{
    // The literal is split after the escape byte because E is a hex digit and would be taken into
    // the escape. QByteArrayLiteral keeps the length, so the NUL does not cut the body short.
    const QByteArray corpo = QByteArrayLiteral("Riga \"uno\" per\xF2\r\nB\x1B" "E\r\nC\0D\r\n");
    ObjDocumento* d = Importa("D1", raw, corpo, 1, true);
    ASSERT_TRUE(d);
    // the stored body holds the NUL as character 239, the quotes as 240
    QFile cdo(d->FileCorpoOriginale());
    ASSERT_TRUE(cdo.open(QIODevice::ReadOnly));
    const QByteArray archiviato = cdo.readAll();
    EXPECT_TRUE(archiviato.contains("C\xEF" "D"));
    EXPECT_FALSE(archiviato.contains('\0'));
    EXPECT_TRUE(archiviato.contains("\xF0uno\xF0"));
    EXPECT_TRUE(d->DatiStampa()->StampaDocumento());
    // After the body come one form feed and one line holding a space, from the end-of-page options
    // in the print data. Hex makes a difference in control bytes readable.
    EXPECT_EQ(Ricevuto(ProvaObjVelmora::PrintDirect(engine)->JobId()).toHex(' '), (corpo + "\f \r\n").toHex(' '));
    EXPECT_EQ(d->StatoDocumento(), vlsdElaborato);
}

// The document asks for 0 copies and direct printing raises that to 1, so the log counts 1 of 1.
TEST_F(Diretta, NessunaCopiaStampaUnaCopia)
{
    ObjDocumento* d = Importa("D0", raw, "x\r\n", 0, true);
    EXPECT_TRUE(d->DatiStampa()->StampaDocumento());
    EXPECT_TRUE(righe.contains("StampaDocumentoDiretto> Stampa 1 di 1 completata"));
    EXPECT_EQ(Ricevuto(ProvaObjVelmora::PrintDirect(engine)->JobId()), QByteArray("x\r\n\f \r\n"));
    EXPECT_EQ(d->StatoDocumento(), vlsdElaborato);
}

TEST_F(Diretta, UnLavoroPerCopiaConIKilobyteContinuati)
{
    QByteArray corpo;
    // Lines of 62 bytes each stop at 42 lines, 2604 bytes, enough for at least two whole
    // kilobytes.
    while (corpo.size() < 2600)
        corpo += QByteArray(60, 'x') + "\r\n";
    ObjDocumento* d = Importa("D2", raw, corpo, 2, true);
    eventi.clear();
    EXPECT_TRUE(d->DatiStampa()->StampaDocumento());
    // The size comes from the stored file, not from corpo, because progress counts the stored
    // records with their labels and quotes.
    const qint64 byte = QFileInfo(d->FileCorpoOriginale()).size();
    const int interi = static_cast<int>(byte / 1024);
    ASSERT_GE(interi, 2);
    // the second copy starts from the last value the first reported
    QStringList attesi;
    // With 2 whole kilobytes the total is 3. The first copy reports 1, 2 and 3; the second reports
    // 0, 1, 2 and 3, since its 0 differs from the 2 kept from the first.
    for (int copia = 0; copia < 2; ++copia) {
        for (int kb = copia == 0 ? 1 : 0; kb <= interi; ++kb)
            attesi << QStringLiteral("Diretta %1 %2").arg(kb).arg(interi + 1);
        attesi << QStringLiteral("Diretta %1 %1").arg(interi + 1);
    }
    attesi << "Termina 1";
    EXPECT_EQ(eventi, attesi);
    EXPECT_TRUE(righe.contains("StampaDocumentoDiretto> Stampa 1 di 2 completata"));
    EXPECT_TRUE(righe.contains("StampaDocumentoDiretto> Stampa 2 di 2 completata"));
}

// The body is too short for a report inside the loop, so the cancel comes with the closing report
// of the first copy. That job is aborted before it is logged as completed.
TEST_F(Diretta, AnnullataFermaLeCopieERespinge)
{
    ObjDocumento* d = Importa("DA", raw, "x\r\n", 3, true);
    annullaDiretta = true;
    eventi.clear();
    EXPECT_FALSE(d->DatiStampa()->StampaDocumento());
    // A single progress event for three requested copies shows that the second copy never started.
    EXPECT_EQ(eventi, (QStringList {"Diretta 1 1", "Errore 5", "Termina 0"}));
    EXPECT_EQ(d->StatoDocumento(), vlsdRespinto);
    EXPECT_EQ(d->ErroreDocumento(), "Stampa annullata dall'utente");
    EXPECT_FALSE(righe.contains("StampaDocumentoDiretto> Stampa 1 di 3 completata"));
}

} // namespace
