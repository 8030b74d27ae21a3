/*
 * Runs the scan against a real engine in temporary folders and checks three things after each
 * pass: which documents were queued, which files are left and which lines were logged. The first
 * fixture uses no settle time, so a file nobody writes is taken at first sight. The second derives
 * from it and adds a scanner with a 2 s settle time on clocks the tests set by hand. The third
 * covers fax outcome files with a fax already waiting for its outcome.
 */
#include "console/enginelink/ScansioneArrivi.h"

#include "common/ListaTesto.h"
#include "console/enginelink/testsupport/LogConsoleDiProva.h"
#include "console/startup/Settaggi.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/queues/ColFaxInConferma.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "engine/server/cycle/testsupport/MotoreDiProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The same prefix the scan puts before its lines. Expected lines also start with the event type as
// a number: 1 for information, 2 for a warning, 3 for an error.
const QString kPrefisso = QStringLiteral("mobjctVelmora_ObjVelmoraLibero> ");

// The engine queues the document with a "0" before this id, so Evl("A") shows up in accodati as
// "0A".
QByteArray Evl(const QString& id)
{
    return EvlStampa::Documento(id, QStringLiteral("Bolla ") + id, QStringLiteral("VelmoraTest"), false, "Riga\r\n");
}

// The names in a folder (files and folders, links too), sorted.
QStringList Nomi(const QString& cartella)
{
    // System is needed for broken links and Hidden for dot files; without them a leftover could
    // escape the checks on folder contents.
    return QDir(cartella).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A started engine, paused, with a local and a remote arrival folder.
class ScansioneEvl : public ::testing::Test {
protected:
    void SetUp() override
    {
        EvlStampa::PreparaCartella(cartella);
        QDir(cartella.path()).mkpath(QStringLiteral("arrivo"));
        QDir(cartella.path()).mkpath(QStringLiteral("remota"));
        settaggi.DirectoryArrivoFile = {cartella.file(QStringLiteral("arrivo")), cartella.file(QStringLiteral("remota"))};
        // Connected before the engine starts, so that no queued document is missed. The ids arrive
        // in queueing order, which the tests on multi-document files compare.
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAccodato, [this](ObjDocumento* d) { accodati << d->IdDocumento(); });
        engine.InizializzaServer(cartella.file(QStringLiteral("lavoro")), QString(), true);
    }

    // Without a name it gives the arrival folder itself, with a slash at the end.
    QString Arrivo(const QString& nome = {}) const { return settaggi.DirectoryArrivoFile[0] + u'/' + nome; }

    CartellaTemporanea cartella;
    Settaggi settaggi;
    // Declaration order matters from here on: the scanner holds references to the console and the
    // engine, and the engine's signal writes to accodati. Members are destroyed in reverse, so
    // each one outlives its users.
    LogConsoleDiProva console;
    QStringList accodati;
    ObjVelmora engine;
    // taken at first sight, unless written
    ScansioneArrivi scansione{engine, console.log, {0, 30}};
};

} // namespace

TEST_F(ScansioneEvl, SoloIFileCheFinisconoInEvlSonoImportatiEdEliminati)
{
    // The first letter of each file name, in upper case, becomes the document id, so the queued
    // ids tell which files were taken.
    for (const char* nome : {"A.EVL", "b.Evl", "c.evl", "d.evl.bak", "e.txt"})
        cartella.scrivi(QStringLiteral("arrivo/") + QLatin1String(nome), Evl(QString::fromLatin1(nome).left(1).toUpper()));
    cartella.scrivi(QStringLiteral("remota/R.evl"), Evl(QStringLiteral("R")));

    scansione.Scansiona(settaggi);
    // Sorted because a folder's listing has no fixed order.
    accodati.sort();
    EXPECT_EQ(accodati, (QStringList{"0A", "0B", "0C", "0R"}));
    EXPECT_EQ(Nomi(Arrivo()), (QStringList{"d.evl.bak", "e.txt"}));
    EXPECT_TRUE(Nomi(settaggi.DirectoryArrivoFile[1]).isEmpty());
    // A full import writes no line of its own; the console's lines are printed if the check fails.
    EXPECT_TRUE(console.righe.isEmpty()) << console.righe.join(u'\n').toStdString();
}

TEST_F(ScansioneEvl, UnFileInScritturaAttendeELoStessoPerUnCollegamento)
{
    // The handle stays open for writing through the first scan, so the read lease is refused and
    // the file waits even with a settle time of 0.
    QFile inScrittura(Arrivo(QStringLiteral("scrive.evl")));
    ASSERT_TRUE(inScrittura.open(QIODevice::WriteOnly));
    inScrittura.write(Evl(QStringLiteral("W")));
    // Puts the complete document on disk: what keeps the file waiting is the open handle, not
    // missing content.
    inScrittura.flush();
    const QString fuori = cartella.scrivi(QStringLiteral("fuori.evl"), Evl(QStringLiteral("L")));
    ASSERT_TRUE(QFile::link(fuori, Arrivo(QStringLiteral("link.evl"))));

    scansione.Scansiona(settaggi);
    EXPECT_TRUE(accodati.isEmpty());
    EXPECT_EQ(Nomi(Arrivo()), (QStringList{"link.evl", "scrive.evl"}));
    EXPECT_TRUE(QFile::exists(fuori));

    // Closing the handle is the only change between the two scans. The link is still there
    // afterwards, since the listing returns regular files only.
    inScrittura.close();
    scansione.Scansiona(settaggi);
    EXPECT_EQ(accodati, QStringList{"0W"});
    EXPECT_EQ(Nomi(Arrivo()), QStringList{"link.evl"});
}

TEST_F(ScansioneEvl, UnFileSenzaDocumentiVaInQuarantenaSenzaCoprireNullaEIlSuccessivoEImportato)
{
    cartella.scrivi(QStringLiteral("arrivo/guasto.evl"), "nessun documento\r\n");
    cartella.scrivi(QStringLiteral("arrivo/buono.evl"), Evl(QStringLiteral("B")));
    QDir(Arrivo()).mkpath(QStringLiteral("Quarantena"));
    // Takes the name the faulty file would get in the quarantine, which forces the move to choose
    // "guasto.evl.1" and must leave this content as it was.
    cartella.scrivi(QStringLiteral("arrivo/Quarantena/guasto.evl"), "precedente");

    scansione.Scansiona(settaggi);
    EXPECT_EQ(accodati, QStringList{"0B"});
    EXPECT_EQ(Nomi(Arrivo()), QStringList{"Quarantena"});
    EXPECT_EQ(Nomi(Arrivo(QStringLiteral("Quarantena"))), (QStringList{"guasto.evl", "guasto.evl.1"}));
    EXPECT_EQ(cartella.leggi(QStringLiteral("arrivo/Quarantena/guasto.evl")), "precedente");
    // The line has to name the path after renaming, so that the operator finds the right one of
    // the two files.
    EXPECT_EQ(console.righe, QStringList{QStringLiteral("3 ") + kPrefisso +
                                         QStringLiteral("Il file 'guasto.evl' non è stato importato ed è stato spostato in '") +
                                         Arrivo(QStringLiteral("Quarantena/guasto.evl.1")) + u'\''});
}

TEST_F(ScansioneEvl, UnRifiutoPerServerOccupatoLasciaIlFile)
{
    cartella.scrivi(QStringLiteral("arrivo/dopo.evl"), Evl(QStringLiteral("D")));
    // The flag covers just the first scan. The file must neither be deleted nor go to the
    // quarantine, and the second scan then imports it.
    ProvaObjVelmora::setServerOccupato(engine, true);
    scansione.Scansiona(settaggi);
    ProvaObjVelmora::setServerOccupato(engine, false);
    EXPECT_TRUE(accodati.isEmpty());
    EXPECT_EQ(Nomi(Arrivo()), QStringList{"dopo.evl"});

    scansione.Scansiona(settaggi);
    EXPECT_EQ(accodati, QStringList{"0D"});
}

TEST_F(ScansioneEvl, UnErroreDelMotoreValeSoloPerQuelFile)
{
    cartella.scrivi(QStringLiteral("arrivo/uno.evl"), Evl(QStringLiteral("U")));
    // The import raises an exception instead of returning a result, so the file stays in the
    // arrival folder and is not put in quarantine.
    engine.TerminaServer();   // every import now raises 440
    scansione.Scansiona(settaggi);
    EXPECT_EQ(Nomi(Arrivo()), QStringList{"uno.evl"});
    EXPECT_EQ(console.righe, QStringList{QStringLiteral("3 ") + kPrefisso +
                                         QStringLiteral("Errore su file: 440 - Il server non è stato inizializzato")});
}

TEST_F(ScansioneEvl, CartelleNonImpostateOMancanti)
{
    struct Caso {
        const char* locale;
        const char* remota;
        QStringList righe;
    };
    // Each case expects exactly one line: an empty remote folder adds none, and in the third case
    // the remote scan succeeds without a message.
    const Caso casi[] = {
        {"", "", {"1 " + kPrefisso + "La directory di arrivo dei file non è stata specificata"}},
        {"manca", "", {"3 " + kPrefisso + "La directory di arrivo dei file non esiste o non è raggiungibile"}},
        {"manca", "remota",
         {"3 " + kPrefisso + "La directory di arrivo dei file non esiste o non è raggiungibile"}},
        {"arrivo", "manca",
         {"3 " + kPrefisso + "La directory remota di arrivo dei file non esiste o non è raggiungibile"}},
    };
    cartella.scrivi(QStringLiteral("remota/R.evl"), Evl(QStringLiteral("R")));
    for (const Caso& caso : casi) {
        SCOPED_TRACE(std::string(caso.locale) + " / " + caso.remota);
        // An empty name must stay an empty path. Passed through cartella.file it would no longer
        // test the unset setting.
        const auto percorso = [&](const char* nome) { return *nome ? cartella.file(QLatin1String(nome)) : QString(); };
        settaggi.DirectoryArrivoFile = {percorso(caso.locale), percorso(caso.remota)};
        // Only the console is cleared for each case; accodati runs on through all four, so the
        // check at the end also shows that R was imported just once.
        console.righe.clear();
        scansione.Scansiona(settaggi);
        EXPECT_EQ(console.righe, caso.righe);
    }
    // the remote folder was scanned although the local one was missing
    EXPECT_EQ(accodati, QStringList{"0R"});
}

namespace {

// The scan with a settle time of 2 s on clocks the test moves.
class ScansioneAssestamento : public ScansioneEvl {
protected:
    // The file is closed when the function returns, so no lease is refused between pieces and only
    // the settle time can hold the file back.
    void Aggiungi(const QString& nome, const QByteArray& pezzo)
    {
        QFile file(Arrivo(nome));
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_EQ(file.write(pezzo), pezzo.size());
    }

    // The clocks read ms and oggi through this at each call, so a test moves time by assigning to
    // them.
    qint64 ms = 0;
    QDateTime oggi = QDateTime::currentDateTime();
    QStringList avvisi;
    ScansioneArrivi lenta{engine, console.log, {2000, 30}, {[this] { return ms; }, [this] { return oggi; }}};
};

} // namespace

// A writer that closes the file between its pieces: taken only once it held still for the settle time, then
// every document once. A file renamed into the folder is whole at once.
TEST_F(ScansioneAssestamento, UnFileScrittoAPezziEPresoInteroQuandoEFermo)
{
    Aggiungi(QStringLiteral("pezzi.evl"), Evl(QStringLiteral("P1")));
    // Written outside and then renamed in: the rename changes the status time after the last
    // write, which Intero accepts without a wait.
    const QString altrove = cartella.scrivi(QStringLiteral("rinominato.evl"), Evl(QStringLiteral("R")));
    ASSERT_TRUE(QFile::rename(altrove, Arrivo(QStringLiteral("rinominato.evl"))));
    lenta.Scansiona(settaggi);
    EXPECT_EQ(accodati, QStringList{"0R"});

    // The pieces at 1500 and 3000 ms each restart the wait. At 4500 the file has been still for
    // 1500 ms and at 4999 for 1999, both below 2000; at 5000 the wait is complete.
    const struct { qint64 ms; const char* pezzo; } passi[] = {{1500, "P2"}, {3000, "P3"}, {4500, nullptr}, {4999, nullptr}};
    for (const auto& passo : passi) {
        ms = passo.ms;
        if (passo.pezzo)
            Aggiungi(QStringLiteral("pezzi.evl"), Evl(QLatin1String(passo.pezzo)));
        lenta.Scansiona(settaggi);
        EXPECT_EQ(accodati, QStringList{"0R"}) << "at " << ms << " ms";
    }
    ms = 5000;
    lenta.Scansiona(settaggi);
    // P1 to P3 come in the order they were written and once each, so no earlier pass took part of
    // the file.
    EXPECT_EQ(accodati, (QStringList{"0R", "0P1", "0P2", "0P3"}));
    EXPECT_TRUE(Nomi(Arrivo()).isEmpty());
}

// A file from which not every document was queued stays for the operator, with one line naming it and its
// counts in the log and the monitor; its good documents are queued.
TEST_F(ScansioneAssestamento, UnFileInParteRifiutatoOTroncatoVaInQuarantenaConLaSuaRiga)
{
    lenta.setAvviso([this](const QString& testo) { avvisi << testo; });
    QByteArray rifiutato = Evl(QStringLiteral("X"));
    // Changes the document's format to a value the engine refuses, leaving the rest as it was.
    rifiutato.replace("[FormatoDocumento]=2", "[FormatoDocumento]=7");
    const QByteArray tagliato = Evl(QStringLiteral("T2"));
    // The second case queues nothing and still expects the message with counts, because its
    // document was found and refused. In the third, the half document counts as refused and the
    // file is reported as truncated as well.
    const struct { const char* nome; QByteArray file; const char* conteggio; QStringList accodati; } casi[] = {
        {"rifiutati.evl", rifiutato + Evl(QStringLiteral("G")), "(documenti accodati: 1, rifiutati: 1)", {"0G"}},
        {"tutti.evl", rifiutato, "(documenti accodati: 0, rifiutati: 1)", {}},
        {"troncato.evl", Evl(QStringLiteral("T1")) + tagliato.left(tagliato.size() / 2),
         "(documenti accodati: 1, rifiutati: 1); il file è troncato", {"0T1"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        accodati.clear();
        console.righe.clear();
        avvisi.clear();
        const QString altrove = cartella.scrivi(QLatin1String(c.nome), c.file);
        // Renamed in, so that one scan is enough although the settle time is 2 s and the clock
        // stands still.
        ASSERT_TRUE(QFile::rename(altrove, Arrivo(QLatin1String(c.nome))));
        lenta.Scansiona(settaggi);
        const QString riga = QStringLiteral("Il file '%1' non è stato importato per intero %2 ed è stato spostato in '%3'")
                                 .arg(QLatin1String(c.nome), QString::fromUtf8(c.conteggio),
                                      Arrivo(QStringLiteral("Quarantena/") + QLatin1String(c.nome)));
        EXPECT_EQ(console.righe, QStringList{QStringLiteral("3 ") + kPrefisso + riga});
        // The monitor gets the same text as the log, but without type number and prefix.
        EXPECT_EQ(avvisi, QStringList{riga});
        EXPECT_EQ(accodati, c.accodati);
        // The file must reach the quarantine unchanged, including the documents that were already
        // queued.
        EXPECT_EQ(cartella.leggi(QStringLiteral("arrivo/Quarantena/") + QLatin1String(c.nome)), c.file);
    }
    EXPECT_EQ(Nomi(Arrivo()), QStringList{"Quarantena"});
}

// A file stays in the quarantine its days, counted from its move there, and is then removed with a line;
// the quarantine is looked at once an hour.
TEST_F(ScansioneAssestamento, LaQuarantenaTieneIFileISuoiGiorni)
{
    // An empty file holds no document, which makes it the shortest way into the quarantine.
    cartella.scrivi(QStringLiteral("vuoto.evl"), "");
    ASSERT_TRUE(QFile::rename(cartella.file(QStringLiteral("vuoto.evl")), Arrivo(QStringLiteral("vuoto.evl"))));
    lenta.Scansiona(settaggi);
    ASSERT_EQ(Nomi(Arrivo(QStringLiteral("Quarantena"))), QStringList{"vuoto.evl"});
    console.righe.clear();

    // At 1 hour and 30 days the quarantine is looked at and the file is still within its limit. At
    // 31 days with the clock still at 1 hour the interval has not passed, so it stays. At 2 hours
    // the look takes place and the file goes.
    const struct { qint64 ore; qint64 giorni; bool resta; } passi[] = {{1, 30, true}, {1, 31, true}, {2, 31, false}};
    const QDateTime inizio = oggi;
    for (const auto& passo : passi) {
        SCOPED_TRACE(passo.giorni);
        ms = passo.ore * 3600 * 1000;
        oggi = inizio.addDays(passo.giorni);
        lenta.Scansiona(settaggi);
        EXPECT_EQ(Nomi(Arrivo(QStringLiteral("Quarantena"))).size(), passo.resta ? 1 : 0);
    }
    // One line for all three passes: the two that kept the file logged nothing.
    EXPECT_EQ(console.righe, QStringList{QStringLiteral("2 ") + kPrefisso + QStringLiteral("Il file '")
                                         + Arrivo(QStringLiteral("Quarantena/vuoto.evl"))
                                         + QStringLiteral("' era in quarantena da più di 30 giorni ed è stato eliminato")});
}

namespace {

// A fax awaiting its internet-fax outcome, published into "pubblicazione", and the arrival folder.
class ScansioneNef : public ::testing::Test {
protected:
    void SetUp() override
    {
        fax = motore.FaxA(QStringLiteral("F1"), QStringLiteral("555"));
        // The fax must be waiting for confirmation before the scan, as this is the state an
        // outcome is applied to; the tests follow it from here to vlsdElaborato.
        ASSERT_TRUE(fax->SpostaDocumentoIn(vlsdInConferma));
        QDir(motore.cartella.path()).mkpath(QStringLiteral("arrivo"));
        // Folder and request carry the document's id, "0F1", since ApplicaNef builds both paths
        // from the id the engine returns.
        QDir(motore.cartella.path()).mkpath(QStringLiteral("pubblicazione/0F1"));
        motore.cartella.scrivi(QStringLiteral("pubblicazione/0F1/0F1_1.tif"), "immagine");
        motore.cartella.scrivi(QStringLiteral("pubblicazione/0F1.ifr"), "richiesta");
        settaggi.DirectoryArrivoFile[0] = motore.cartella.file(QStringLiteral("arrivo"));
        settaggi.DestinazioneImmagini = motore.cartella.file(QStringLiteral("pubblicazione"));
    }

    // Writes a successful outcome for the fax, one name and value per line, into the folder given
    // relative to the temporary one. The error text is empty.
    QString Nef(const QString& cartella) const
    {
        QByteArray nef = ListaTesto::Scrittore().testo(QStringLiteral("Versione file nef")).testo(QStringLiteral("01.00.00")).riga();
        nef += ListaTesto::Scrittore().testo(QStringLiteral("Id documento")).testo(fax->IdDocumento()).riga();
        nef += ListaTesto::Scrittore().testo(QStringLiteral("Esito")).testo(QStringLiteral("True")).riga();
        nef += ListaTesto::Scrittore().testo(QStringLiteral("Errore")).testo(QString()).riga();
        return motore.cartella.scrivi(cartella + QStringLiteral("/0F1.nef"), nef);
    }

    MotoreDiProva motore;
    ObjDocumento* fax = nullptr;
    Settaggi settaggi;
    LogConsoleDiProva console;
    // The settings are left at their defaults: outcome files do not pass through Intero, so no
    // settle time applies to them.
    ScansioneArrivi scansione{motore.engine, console.log};
};

} // namespace

TEST_F(ScansioneNef, SenzaSoloImmaginiLEsitoRestaNellArrivo)
{
    Nef(QStringLiteral("arrivo"));
    scansione.Scansiona(settaggi);
    // Scanned twice to show that the file is not picked up later either: without SoloImmagini a
    // ".nef" matches neither branch of the scan.
    scansione.Scansiona(settaggi);
    EXPECT_EQ(Nomi(settaggi.DirectoryArrivoFile[0]), QStringList{"0F1.nef"});
    EXPECT_EQ(fax->StatoDocumento(), vlsdInConferma);
}

TEST_F(ScansioneNef, ConSoloImmaginiLEsitoEApplicatoEVannoRichiestaECartella)
{
    Nef(QStringLiteral("arrivo"));
    settaggi.SoloImmagini = true;
    scansione.Scansiona(settaggi);
    EXPECT_EQ(fax->StatoDocumento(), vlsdElaborato);
    EXPECT_TRUE(Nomi(settaggi.DirectoryArrivoFile[0]).isEmpty());
    // An empty publication folder shows that both the request and the folder with the page image
    // were removed.
    EXPECT_TRUE(Nomi(settaggi.DestinazioneImmagini).isEmpty());
    EXPECT_TRUE(console.righe.isEmpty()) << console.righe.join(u'\n').toStdString();
}

TEST_F(ScansioneNef, UnEsitoLasciatoNellaPubblicazioneEPresoNelloStessoGiro)
{
    // One scan is enough because the outcome is moved to the arrival folder before that folder is
    // listed.
    Nef(QStringLiteral("pubblicazione"));
    settaggi.SoloImmagini = true;
    scansione.Scansiona(settaggi);
    EXPECT_EQ(fax->StatoDocumento(), vlsdElaborato);
    EXPECT_TRUE(Nomi(settaggi.DirectoryArrivoFile[0]).isEmpty());
    EXPECT_TRUE(Nomi(settaggi.DestinazioneImmagini).isEmpty());
}

TEST_F(ScansioneNef, UnRifiutoPerServerOccupatoLasciaLEsito)
{
    Nef(QStringLiteral("arrivo"));
    settaggi.SoloImmagini = true;
    ProvaObjVelmora::setServerOccupato(motore.engine, true);
    scansione.Scansiona(settaggi);
    ProvaObjVelmora::setServerOccupato(motore.engine, false);
    EXPECT_EQ(Nomi(settaggi.DirectoryArrivoFile[0]), QStringList{"0F1.nef"});
    EXPECT_EQ(fax->StatoDocumento(), vlsdInConferma);
    // The refusal returns before anything is deleted, so request and images are still there when
    // the outcome is tried again.
    EXPECT_EQ(Nomi(settaggi.DestinazioneImmagini), (QStringList{"0F1", "0F1.ifr"}));
}
