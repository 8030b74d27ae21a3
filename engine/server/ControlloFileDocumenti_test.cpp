/*
 * Runs the start's check on small document folders built on disk, then compares the headers it
 * returns, the files it moved to quarantine and the lines it logged. A table covers matching,
 * order and incomplete sets; a separate test covers a name already taken in the quarantine folder.
 */
#include "engine/server/ControlloFileDocumenti.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "components/log/ObjLogs.h"
#include "engine/document/ColListaDocumenti.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The quarantine is one flat folder, so inQuarantena gives bare names even for files that came
// from a body folder.
struct Caso {
    const char* nome;
    QStringList file;          // below "FileDocumenti"
    QStringList testate;       // reloaded, in order
    QStringList inQuarantena;  // names in the quarantine folder
};

} // namespace

TEST(ControlloFileDocumenti, TieneSoloGliInsiemiCompletiInOrdineDiNome)
{
    // Matching uses case-folded names: U+017F folds to "s", so it completes "0S.hst", while U+00E9
    // and U+00E8 stay different and all three files are moved. "0E.hst" and "0e.hst" share one
    // pair of bodies; they tie regardless of case, so the plain names decide and "E" (0x45) comes
    // before "e" (0x65). The name ".hfx" has nothing before its extension and so is no header.
    const Caso casi[] = {
        {"completo", {"0B.hst", "FileCorpiOriginali/0B.cdo", "FileCorpiImmagini/0B.cdi"}, {"0B.hst"}, {}},
        {"estensioni senza maiuscole",
         {"0A.HFX", "FileCorpiOriginali/0a.cdo", "FileCorpiImmagini/0A.CDI"},
         {"0A.HFX"},
         {}},
        {"ordine per nome",
         {"0c.hem", "FileCorpiOriginali/0c.cdo", "FileCorpiImmagini/0c.cdi", "0B.hst", "FileCorpiOriginali/0B.cdo",
          "FileCorpiImmagini/0B.cdi", "0a.hfx", "FileCorpiOriginali/0a.cdo", "FileCorpiImmagini/0a.cdi"},
         {"0a.hfx", "0B.hst", "0c.hem"},
         {}},
        {"lettere fuori dall'ASCII senza maiuscole",
         {"0\u00c9.hst", "FileCorpiOriginali/0\u00e9.cdo", "FileCorpiImmagini/0\u00c9.CDI"},
         {"0\u00c9.hst"},
         {}},
        {"una lettera che si piega nell'ASCII",
         {"0S.hst", "FileCorpiOriginali/0\u017f.cdo", "FileCorpiImmagini/0s.cdi"},
         {"0S.hst"},
         {}},
        {"ordine per nome con lettere fuori dall'ASCII",
         {"0\u00e9.hst", "FileCorpiOriginali/0\u00e9.cdo", "FileCorpiImmagini/0\u00e9.cdi", "0F.hst",
          "FileCorpiOriginali/0f.cdo", "FileCorpiImmagini/0f.cdi", "0e.hst", "FileCorpiOriginali/0e.cdo",
          "FileCorpiImmagini/0e.cdi", "0E.hst"},
         {"0E.hst", "0e.hst", "0F.hst", "0\u00e9.hst"},
         {}},
        {"corpo di un'altra lettera fuori dall'ASCII",
         {"0\u00e9.hst", "FileCorpiOriginali/0\u00e8.cdo", "FileCorpiImmagini/0\u00e9.cdi"},
         {},
         {"0\u00e9.hst", "0\u00e8.cdo", "0\u00e9.cdi"}},
        {"senza corpo originale", {"0D.hst", "FileCorpiImmagini/0D.cdi"}, {}, {"0D.hst", "0D.cdi"}},
        {"senza corpo immagine", {"0D.hfx", "FileCorpiOriginali/0D.cdo"}, {}, {"0D.hfx", "0D.cdo"}},
        {"corpo senza testata", {"FileCorpiImmagini/0E.cdi"}, {}, {"0E.cdi"}},
        {"altre estensioni", {"appunti.txt", ".hfx", "Velcore.tmp"}, {}, {".hfx", "Velcore.tmp", "appunti.txt"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        CartellaTemporanea cartella;
        ObjLogs log;
        log.InizializzaLog(QStringLiteral("Velcore"), cartella.path(), false);
        QStringList righe;
        // Connected after the log is initialised, so that lines from its own start are not
        // counted.
        QObject::connect(&log, &ObjLogs::ObjLogsAventoAccodato, &log,
                         [&](const QString& testo, LogTipiEventi) { righe << testo; });
        // Both body folders exist in every case, even when the case puts no file in them.
        for (const char* cartellaDocumenti : {"FileDocumenti/FileCorpiOriginali", "FileDocumenti/FileCorpiImmagini"})
            QDir(cartella.path()).mkpath(QString::fromLatin1(cartellaDocumenti));
        for (const QString& file : c.file)
            cartella.scrivi(QStringLiteral("FileDocumenti/") + file, "x");

        EXPECT_EQ(ControlloFileDocumenti::Controlla(cartella.path(), &log), c.testate);

        const QString quarantena = cartella.file(QStringLiteral("FileDocumenti/") + ColListaDocumenti::CartellaQuarantena());
        // Hidden is needed to list ".hfx", whose leading dot makes it a hidden file.
        QStringList spostati = QDir(quarantena).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QStringList attesi = c.inQuarantena;
        // The table lists names in any order, so they are sorted to match the folder listing.
        attesi.sort();
        EXPECT_EQ(spostati, attesi);
        // One line for every file moved, none deleted.
        EXPECT_EQ(righe.size(), c.inQuarantena.size());
        const int totale = static_cast<int>(c.file.size());
        int restanti = 0;
        for (const QString& file : c.file)
            restanti += QFileInfo::exists(cartella.file(QStringLiteral("FileDocumenti/") + file)) ? 1 : 0;
        // Each file is either still in its place or in quarantine: a header with only its image
        // body gives 0 left plus 2 moved, which equals the 2 written.
        EXPECT_EQ(restanti + spostati.size(), totale);
    }
}

// The header has no bodies and must be moved, but its name is taken, so the first free number is
// added: "0F.hst.1". The null log also shows that the check runs without one.
TEST(ControlloFileDocumenti, UnNomeGiaInQuarantenaNonVieneSovrascritto)
{
    CartellaTemporanea cartella;
    const QString quarantena = QStringLiteral("FileDocumenti/") + ColListaDocumenti::CartellaQuarantena();
    cartella.scrivi(quarantena + QStringLiteral("/0F.hst"), "prima");
    cartella.scrivi(QStringLiteral("FileDocumenti/0F.hst"), "dopo");
    EXPECT_TRUE(ControlloFileDocumenti::Controlla(cartella.path(), nullptr).isEmpty());
    // The contents tell the two files apart: the earlier one keeps its name and its text.
    EXPECT_EQ(cartella.leggi(quarantena + QStringLiteral("/0F.hst")), QByteArray("prima"));
    EXPECT_EQ(cartella.leggi(quarantena + QStringLiteral("/0F.hst.1")), QByteArray("dopo"));
}
