/*
 * Runs the whole set-up on temporary folders, with archives written by the tests. The fixture
 * connects to the signals and records messages, warnings, questions, button states and progress,
 * and it answers the overwrite questions from a queue. The tests then compare these records and
 * the files on disk. They cover a full installation, a failed extraction, the overwrite question,
 * a linked target folder, refused archives and a missing program folder.
 */
#include "components/setup/Installazione.h"

#include "common/testsupport/NumeroErrore.h"
#include "components/setup/testsupport/ArchivioDiProva.h"
#include "platform/zip/testsupport/AlberoCartella.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <deque>

namespace {

// An Installazione on a program folder of the test, with what it showed and the answers it gets.
class Setup : public ::testing::Test {
protected:
    Setup()
    {
        app = radice.file(QStringLiteral("Velmora"));
        cd = radice.file(QStringLiteral("cdrom"));
        // The folder must exist before it is set, or the setter raises error 76.
        QDir().mkpath(app);
        setup.setPercorsoApplicazione(app);
        setup.setNomeApplicazione(QStringLiteral("Velmora 5"));
        QObject::connect(&setup, &Installazione::Messaggio, [this](const QString& t) { messaggi << t; });
        QObject::connect(&setup, &Installazione::Avviso, [this](const QString& t, Installazione::Icona) { avvisi << t; });
        QObject::connect(&setup, &Installazione::Domanda, [this](const QString& t, bool& si) {
            domande << t;
            // Answers are used up in order; with none left the reply is no. The reference is
            // written during the signal, which works because the connection is direct.
            si = !risposte.empty() && risposte.front();
            if (!risposte.empty())
                risposte.pop_front();
        });
        QObject::connect(&setup, &Installazione::Comandi, [this](bool a, bool i, bool c) { comandi = {a, i, c}; });
        QObject::connect(&setup, &Installazione::Bloccata, [this](bool b) { bloccata = b; });
        QObject::connect(&setup, &Installazione::Avanzamento, [this](int v, int m) { avanzamento = {v, m}; });
        QObject::connect(&setup, &Installazione::Completata, [this] { completata = true; });
        // Called after the connections, so that its message and button states are recorded too.
        setup.Carica();
    }

    void Elenca(const ZipDiProva& zip = ArchivioDiProva::Standard())
    {
        setup.Elenca(ArchivioDiProva::Scrivi(cd, zip));
    }
    // Counts from 1, the form passed to SpuntaFile; 0 means no file has that name.
    int Posizione(const QString& nome) const
    {
        const auto& file = setup.Selezione().mFileArchivio();
        for (qsizetype i = 0; i < file.size(); ++i)
            if (file[i].NomeFile == nome)
                return int(i + 1);
        return 0;
    }

    ArchivioDiProva macchina;
    CartellaTemporanea radice;
    QString app;
    QString cd;
    Installazione setup;
    QStringList messaggi;
    QStringList avvisi;
    QStringList domande;
    std::deque<bool> risposte;
    std::array<bool, 3> comandi{};
    bool bloccata = false;
    // No progress signal gives -1, so a bar that never moved differs from one that started at 0.
    std::pair<int, int> avanzamento{-1, -1};
    bool completata = false;
};

} // namespace

TEST_F(Setup, LaSceltaStandardTrovataEInstallataNellaCartellaDelProgramma)
{
    ArchivioDiProva::Scrivi(cd);
    macchina.Sorgente(cd + QStringLiteral("/"));
    // Taken before the installation and compared at the end, to show that the source folder is
    // left as it was.
    const QStringList primaDelCd = AlberoCartella(cd);
    // Just Carica has run at this point: the search is announced and the buttons are off.
    EXPECT_EQ(messaggi.last(), QStringLiteral("Ricerca posizione del file 'Immagini Documenti.zip' in corso..."));
    EXPECT_EQ(comandi, (std::array<bool, 3>{false, false, false}));
    setup.Ricerca();
    EXPECT_EQ(messaggi.last(), QStringLiteral("Seleziona le immagini da installare"));
    EXPECT_EQ(setup.CartellaMostrata(), QStringLiteral("Immagini Documenti"));
    EXPECT_EQ(comandi, (std::array<bool, 3>{true, true, true}));
    EXPECT_TRUE(avvisi.isEmpty());

    setup.Installa();
    ASSERT_TRUE(completata) << avvisi.join(u'\n').toStdString();
    // Five of the seven files in the standard archive are ticked by the preselection.
    EXPECT_EQ(avanzamento, std::make_pair(5, 5));
    // The cover page appears twice, extracted in its own folder and copied to Frontespizi.
    // FirmeEmail is there but empty: Copia creates the folder before it looks for files, and no
    // selected one belongs in it.
    EXPECT_EQ(AlberoCartella(app), (QStringList{"FirmeEmail", "Frontespizi", "Frontespizi/ABCD01Italiano.rtf", "Immagini Documenti",
                                        "Immagini Documenti/FORMATI.MDB", "Immagini Documenti/Frontespizio Standard",
                                        "Immagini Documenti/Frontespizio Standard/ABCD01Italiano.rtf",
                                        "Immagini Documenti/Pagine Bianche", "Immagini Documenti/Pagine Bianche/A3.bmp",
                                        "Immagini Documenti/Pagine Bianche/A4.bmp",
                                        "Immagini Documenti/Pagine Bianche_Bassa Risoluzione",
                                        "Immagini Documenti/Pagine Bianche_Bassa Risoluzione/A4.bmp"}));
    EXPECT_EQ(radice.leggi(QStringLiteral("Velmora/Frontespizi/ABCD01Italiano.rtf")), ArchivioDiProva::Frontespizio());
    // nothing written outside the program folder
    EXPECT_EQ(AlberoCartella(cd), primaDelCd);
    // Looks at the parent folder as well, where a file written one level too high would show up.
    EXPECT_EQ(QDir(radice.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"cdrom", "Velmora"}));
}

TEST_F(Setup, IlSecondoDiTreSbagliatoFermaLInstallazione)
{
    // Three files in three folders, so that blocking one folder makes just the second extraction
    // fail.
    ZipDiProva zip;
    zip.File(QStringLiteral("Immagini Documenti/Pagine Bianche/1.bmp"), "uno")
        .File(QStringLiteral("Immagini Documenti/Pagine Bianche_Bassa Risoluzione/2.bmp"), "due")
        .File(QStringLiteral("Immagini Documenti/Frontespizio Standard/3.rtf"), "tre");
    Elenca(zip);
    // a file where the second one's folder goes
    radice.scrivi(QStringLiteral("Velmora/Immagini Documenti/Pagine Bianche_Bassa Risoluzione"), "un file");
    setup.Installa();
    EXPECT_FALSE(completata);
    EXPECT_EQ(messaggi.last(), QStringLiteral("UNZIP error: Error creating output file"));
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("UNZIP error: Error creating output file")});
    // The first file was counted and the second was not, out of three selected.
    EXPECT_EQ(avanzamento, std::make_pair(1, 3));
    // The third file is not tried after the failure, and the missing Frontespizi shows that
    // copying never began.
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("/Immagini Documenti/Frontespizio Standard/3.rtf")));
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("/Frontespizi")));
    // Riprendi has run: the buttons are on again and the views unlocked, ready for another try.
    EXPECT_EQ(comandi, (std::array<bool, 3>{true, true, true}));
    EXPECT_FALSE(bloccata);

    // nothing ticked: nothing to extract
    for (int nodo = 0; nodo < int(setup.Selezione().Nodi().size()); ++nodo)
        setup.SpuntaCartella(nodo, false);
    // Unticking the last folder turns the install button off. The call below goes past the button,
    // so Installa must find by its own count that nothing is selected.
    EXPECT_FALSE(comandi[1]);
    setup.Installa();
    EXPECT_EQ(avvisi.last(), QStringLiteral("Nessun file da estrarre"));
}

TEST_F(Setup, UnFrontespizioEsistenteSiSostituisceSoloColSi)
{
    Elenca();
    radice.scrivi(QStringLiteral("Velmora/Frontespizi/ABCD01Italiano.rtf"), "vecchio");
    // The signature file is not in the standard choice and has to be ticked by hand to reach
    // FirmeEmail.
    setup.SpuntaFile(Posizione(QStringLiteral("ABCD01Italiano.htm")), true);
    // One answer is enough: the cover page is already there, while FirmeEmail has no file of that
    // name yet.
    risposte = {false};
    setup.Installa();
    // A no still lets the installation complete; it just leaves that one file as it was.
    ASSERT_TRUE(completata);
    EXPECT_EQ(domande, QStringList{QStringLiteral("Sovrascrivere il file '") + app + QStringLiteral("/Frontespizi/ABCD01Italiano.rtf'")});
    EXPECT_EQ(radice.leggi(QStringLiteral("Velmora/Frontespizi/ABCD01Italiano.rtf")), "vecchio");
    EXPECT_EQ(radice.leggi(QStringLiteral("Velmora/FirmeEmail/ABCD01Italiano.htm")), "<p>firma</p>");

    // The connected slot can set this to true but never back, so it is reset before the second
    // run.
    completata = false;
    // Both targets exist now. Frontespizi is copied first, so yes goes to the cover page and no to
    // the signature; with the question of the first run that makes three.
    risposte = {true, false};
    setup.Installa();
    ASSERT_TRUE(completata);
    EXPECT_EQ(domande.size(), 3);
    EXPECT_EQ(radice.leggi(QStringLiteral("Velmora/Frontespizi/ABCD01Italiano.rtf")), ArchivioDiProva::Frontespizio());
}

TEST_F(Setup, UnaCartellaDiCopiaCollegataAltroveSiRifiuta)
{
    Elenca();
    const QString altrove = radice.file(QStringLiteral("altrove"));
    QDir().mkpath(altrove);
    // The link stands where Copia expects a folder of its own. The extraction before it succeeds,
    // so the one warning comes from Copia.
    QFile::link(altrove, app + QStringLiteral("/Frontespizi"));
    setup.Installa();
    EXPECT_FALSE(completata);
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("Impossibile creare la cartella '") + app + QStringLiteral("/Frontespizi'")});
    // Nothing was written through the link into the other folder.
    EXPECT_TRUE(AlberoCartella(altrove).isEmpty());
    EXPECT_EQ(comandi, (std::array<bool, 3>{true, true, true}));
}

TEST_F(Setup, UnElencoRifiutatoLasciaQuelloDiPrima)
{
    Elenca();
    // Kept to compare after the refusals: a missing archive and a damaged one must both leave the
    // list as it is.
    const qsizetype voci = setup.Selezione().mFileArchivio().size();
    ASSERT_EQ(voci, 7);
    setup.Elenca(radice.file(QStringLiteral("manca")));
    EXPECT_EQ(avvisi.last(), QStringLiteral("Impossbile trovare il file 'Immagini Documenti.zip' nel percorso specificato"));
    const QString guasto = radice.file(QStringLiteral("guasto"));
    QDir().mkpath(guasto);
    radice.scrivi(QStringLiteral("guasto/Immagini Documenti.zip"), "non un archivio");
    setup.Elenca(guasto);
    EXPECT_EQ(avvisi.last(), u'"' + guasto + QStringLiteral("/Immagini Documenti.zip\" non è un file valido"));
    EXPECT_EQ(setup.Selezione().mFileArchivio().size(), voci);
    // the archive listed before still installs
    setup.Installa();
    // Shows that the opened archive survived too, not just its table.
    EXPECT_TRUE(completata);

    // an archive with unsafe names lists the rest and names them
    ZipDiProva ostile;
    // One ordinary file, one name that climbs out with "..", and one link: the first is listed,
    // the other two are refused.
    ostile.File(QStringLiteral("Immagini Documenti/Pagine Bianche/A4.bmp"), "BM")
        .File(QStringLiteral("Immagini Documenti/../../fuori.bmp"), "BM")
        .Collegamento(QStringLiteral("Immagini Documenti/Pagine Bianche/passwd"), "/etc/passwd");
    Elenca(ostile);
    EXPECT_EQ(setup.Selezione().mFileArchivio().size(), 1);
    EXPECT_EQ(avvisi.last(), QStringLiteral("Le voci seguenti dell'archivio non sono sicure e non verranno installate:\n"
                                            "Immagini Documenti/../../fuori.bmp\nImmagini Documenti/Pagine Bianche/passwd"));

    // an empty archive (its end record alone) empties the views
    radice.scrivi(QStringLiteral("cdrom/Immagini Documenti/Immagini Documenti.zip"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    // The archive is now 22 bytes, 4 of signature and 18 zeros. It opens without entries, so
    // unlike the refused ones it does replace the list.
    setup.Elenca(cd + QStringLiteral("/Immagini Documenti"));
    EXPECT_EQ(avvisi.last(), QStringLiteral("Il file 'Immagini Documenti.zip' è vuoto"));
    EXPECT_TRUE(setup.Selezione().Nodi().empty());
    EXPECT_TRUE(setup.Selezione().mFileArchivio().isEmpty());
}

TEST_F(Setup, CartellaDelProgrammaMancante)
{
    // A fresh object without a name, which is why the source of the error below is empty.
    Installazione nuova;
    EXPECT_EQ(nuova.PercorsoApplicazione(), QCoreApplication::applicationDirPath());
    try {
        nuova.setPercorsoApplicazione(radice.file(QStringLiteral("manca")));
        // Reached only when the setter raises nothing, which fails the test.
        FAIL();
    } catch (const VelmoraError& errore) {
        EXPECT_EQ(errore.Number(), 76);
        EXPECT_EQ(errore.Source(), QString());
        EXPECT_EQ(errore.Description(), QStringLiteral("Impossibile trovare il percorso"));
    }
    EXPECT_EQ(NumeroErrore([&] { setup.setPercorsoApplicazione(radice.file(QStringLiteral("manca"))); }), 76);
    // The failed call has left the folder set by the fixture in place.
    EXPECT_EQ(setup.PercorsoApplicazione(), app);
    // One trailing "/" is dropped, so the stored path equals the one without it.
    setup.setPercorsoApplicazione(app + u'/');
    EXPECT_EQ(setup.PercorsoApplicazione(), app);
}
