/*
 * Runs the Percorsi functions on real files, folders, links and FIFOs in temporary folders. Many
 * tests are tables of cases whose SCOPED_TRACE names the failing one. The tests on links share a
 * pattern: a folder "fuori" stands outside the working one, links lead to it, and at the end its
 * content must be unchanged. The tests on writing also list the whole folder afterwards, so that a
 * leftover temporary file makes them fail.
 */
#include "common/Percorsi.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Percorsi;

namespace {

// Hidden and system entries are included, since the temporary files begin with a dot and dangling
// links are listed only as system entries.
QStringList contenuto(const QString& cartella)
{
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(Percorsi, NomiSemplici)
{
    struct Caso { QString nome; bool semplice; };
    // "..a" is accepted because only the exact names "." and ".." are special. The null character
    // sits inside a name, where a C string would end early.
    const Caso casi[] = {
        {"0123", true}, {"doc.hst", true}, {"..a", true}, {"a b", true}, {QStringLiteral("caffè"), true},
        {"", false}, {".", false}, {"..", false}, {"a/b", false}, {"a\\b", false}, {"/", false},
        {QString("a") + QChar(0) + "b", false}, {"a\tb", false}, {"a\nb", false}, {QString(QChar(0x7F)), false},
        {QString(QChar(0x81)), false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        EXPECT_EQ(NomeSemplice(c.nome), c.semplice);
    }
}

TEST(Percorsi, UnisciRestaDentroLaBase)
{
    CartellaTemporanea tmp;
    const QString base = tmp.file("base");
    QDir().mkpath(base + "/sub/deep");
    QDir().mkpath(tmp.file("fuori"));
    ASSERT_TRUE(QFile::link(tmp.file("fuori"), base + "/esce"));
    ASSERT_TRUE(QFile::link(base + "/sub/deep", base + "/profondo"));
    // The target would lie inside base but does not exist, so this link is refused for being
    // dangling and not for where it leads.
    ASSERT_TRUE(QFile::link(base + "/manca", base + "/appeso"));

    struct Caso { QString relativo; std::optional<QString> atteso; };
    // Missing parts such as "nuova/cartella/f" are taken as written. "../base/c" passes because
    // the end point is inside, while "esce" is refused even with nothing after it, since the link
    // itself leads outside.
    const Caso casi[] = {
        {"a.txt", base + "/a.txt"},
        {"sub/deep/x", base + "/sub/deep/x"},
        {"./sub//x", base + "/sub/x"},
        {"sub/../b", base + "/b"},
        {"../base/c", base + "/c"},
        {"", base},
        {"nuova/cartella/f", base + "/nuova/cartella/f"},
        {"profondo/../y", base + "/sub/y"},      // ".." after a link goes up from where the link leads
        {"..", std::nullopt},
        {"../fuori/x", std::nullopt},
        {"sub/../../x", std::nullopt},
        {"esce/x", std::nullopt},
        {"esce", std::nullopt},
        {"appeso", std::nullopt},
        {"/etc/passwd", std::nullopt},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.relativo.toStdString());
        EXPECT_EQ(Unisci(base, c.relativo), c.atteso);
    }
}

TEST(Percorsi, DentroSeguendoICollegamenti)
{
    CartellaTemporanea tmp;
    const QString base = tmp.file("base");
    QDir().mkpath(base + "/sub");
    QDir().mkpath(tmp.file("fuori"));
    ASSERT_TRUE(QFile::link(tmp.file("fuori"), base + "/esce"));

    struct Caso { QString percorso; bool dentro; };
    // "basetta" begins with the same letters as "base" but is a sibling, which a plain prefix
    // comparison would accept.
    const Caso casi[] = {
        {base, true}, {base + "/", true}, {base + "/sub/f", true}, {base + "/sub/../f", true},
        {base + "/../base/f", true}, {base + "/esce/f", false}, {base + "/..", false},
        {tmp.file("basetta"), false}, {tmp.file("fuori"), false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.percorso.toStdString());
        EXPECT_EQ(Dentro(base, c.percorso), c.dentro);
    }
}

TEST(Percorsi, CercaSenzaMaiuscole)
{
    CartellaTemporanea tmp;
    tmp.scrivi("Documento.HST", "x");
    tmp.scrivi("esatto.txt", "x");
    tmp.scrivi("ESATTO.TXT", "x");

    struct Caso { QString nome; std::optional<QString> atteso; };
    // "../x" is not a simple name and is refused before the folder is searched.
    const Caso casi[] = {
        {"documento.hst", QString("Documento.HST")},
        {"DOCUMENTO.hst", QString("Documento.HST")},
        {"Esatto.Txt", QString("ESATTO.TXT")},       // sorted by name, upper case first
        {"esatto.txt", QString("esatto.txt")},       // the exact name wins
        {"altro.hst", std::nullopt},
        {"../x", std::nullopt},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        EXPECT_EQ(CercaSenzaMaiuscole(tmp.path(), c.nome), c.atteso);
    }
    // Accented letters are compared without case too, while a trailing space still makes a
    // different name.
    EXPECT_TRUE(StessoNome(QStringLiteral("CAFFÈ.txt"), QStringLiteral("caffè.TXT")));
    EXPECT_FALSE(StessoNome("a.txt", "a.txt "));
}

TEST(Percorsi, ScriviAtomicoSostituisceETieneIlModo)
{
    CartellaTemporanea tmp;
    const QString percorso = tmp.scrivi("dati.hst", "vecchio");
    // A mode unlike the usual one for new files shows that it was copied from the old file and not
    // left to the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(percorso).constData(), 0640), 0);

    ASSERT_TRUE(ScriviAtomico(percorso, "nuovo contenuto"));
    EXPECT_EQ(tmp.leggi("dati.hst"), QByteArray("nuovo contenuto"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(percorso).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(contenuto(tmp.path()), QStringList {"dati.hst"});

    // Empty content writes no bytes, yet the file still has to be created and put in place.
    ASSERT_TRUE(ScriviAtomico(tmp.file("nuovo.hst"), QByteArray()));
    EXPECT_TRUE(QFileInfo::exists(tmp.file("nuovo.hst")));
    EXPECT_EQ(QFileInfo(tmp.file("nuovo.hst")).size(), 0);
}

TEST(Percorsi, ScriviAtomicoFallitoNonLasciaNulla)
{
    CartellaTemporanea tmp;
    QDir().mkpath(tmp.file("cartella/dentro"));
    tmp.scrivi("cartella/dentro/f", "x");
    // A file cannot be renamed over a folder, so the failure comes at the last step, when the
    // temporary file already exists and has to be removed.
    EXPECT_FALSE(ScriviAtomico(tmp.file("cartella"), "sopra una cartella"));
    EXPECT_EQ(contenuto(tmp.path()), QStringList {"cartella"});
    EXPECT_EQ(tmp.leggi("cartella/dentro/f"), QByteArray("x"));
    // Here the failure comes at the first step: the temporary file cannot be created in a missing
    // folder.
    EXPECT_FALSE(ScriviAtomico(tmp.file("manca/f.hst"), "x"));
}

TEST(Percorsi, FileSostitutoScrittoAPartiCompareSoloAllaConferma)
{
    // Both ways of making the temporary file must give the same result; the only difference
    // allowed is what the folder shows before Conferma.
    for (const bool anonimo : {false, true}) {
        SCOPED_TRACE(anonimo ? "anonimo" : "con un nome nascosto");
        CartellaTemporanea tmp;
        const QString percorso = tmp.scrivi("lavoro.pdf", "vecchio");
        ASSERT_EQ(::chmod(QFile::encodeName(percorso).constData(), 0640), 0);
        {
            FileSostituto file(percorso, anonimo);
            ASSERT_TRUE(file.Scrivi("prima "));
            ASSERT_TRUE(file.Scrivi("seconda"));
            // The parts are already written, but the path still gives the old content until the
            // rename.
            EXPECT_EQ(tmp.leggi("lavoro.pdf"), QByteArray("vecchio"));
            // This holds only where the file system supports O_TMPFILE; with the fallback a hidden
            // file would be listed as well.
            if (anonimo) {
                EXPECT_EQ(contenuto(tmp.path()), QStringList {"lavoro.pdf"});
            }
            ASSERT_TRUE(file.Conferma(true));
        }
        EXPECT_EQ(tmp.leggi("lavoro.pdf"), QByteArray("prima seconda"));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(percorso).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(contenuto(tmp.path()), QStringList {"lavoro.pdf"});

        {
            // No Conferma follows, so the end of the block leaves the cleaning up to the
            // destructor.
            FileSostituto abbandonato(tmp.file("altro.pdf"), anonimo);
            ASSERT_TRUE(abbandonato.Scrivi("mai confermato"));
        }
        EXPECT_EQ(contenuto(tmp.path()), QStringList {"lavoro.pdf"}) << "an unconfirmed file leaves nothing";

        // The constructor does not report the failure; it shows in the results of Scrivi and
        // Conferma.
        FileSostituto senzaCartella(tmp.file("manca/f.pdf"), anonimo);
        EXPECT_FALSE(senzaCartella.Scrivi("x"));
        EXPECT_FALSE(senzaCartella.Conferma(true));
    }
}

TEST(Percorsi, SvuotaERimuoviNonSeguonoICollegamenti)
{
    CartellaTemporanea tmp;
    const QString fuori = tmp.file("fuori");
    tmp.scrivi("fuori/prezioso.txt", "non toccare");
    tmp.scrivi("lavoro/a.txt", "a");
    tmp.scrivi("lavoro/sub/b.txt", "b");
    tmp.scrivi("lavoro/.nascosto", "c");
    // The links lie at the top and one level down, to folders and to a file, so the recursion is
    // tested as well as the first level.
    ASSERT_TRUE(QFile::link(fuori, tmp.file("lavoro/collegamento")));
    ASSERT_TRUE(QFile::link(fuori, tmp.file("lavoro/sub/collegamento")));
    ASSERT_TRUE(QFile::link(tmp.file("fuori/prezioso.txt"), tmp.file("lavoro/file-collegato")));

    EXPECT_TRUE(SvuotaCartella(tmp.file("lavoro")));
    EXPECT_TRUE(contenuto(tmp.file("lavoro")).isEmpty());
    EXPECT_EQ(tmp.leggi("fuori/prezioso.txt"), QByteArray("non toccare"));

    // The folder was emptied above but still exists, so it is filled again to try the removal of
    // the folder itself.
    tmp.scrivi("lavoro/sub/c.txt", "c");
    ASSERT_TRUE(QFile::link(fuori, tmp.file("lavoro/sub/collegamento")));
    EXPECT_TRUE(RimuoviCartella(tmp.file("lavoro")));
    EXPECT_FALSE(QFileInfo::exists(tmp.file("lavoro")));
    EXPECT_EQ(tmp.leggi("fuori/prezioso.txt"), QByteArray("non toccare"));

    ASSERT_TRUE(QFile::link(fuori, tmp.file("alias")));
    EXPECT_TRUE(RimuoviCartella(tmp.file("alias")));  // the link goes, the folder stays
    EXPECT_FALSE(QFileInfo(tmp.file("alias")).isSymLink());
    EXPECT_EQ(tmp.leggi("fuori/prezioso.txt"), QByteArray("non toccare"));

    // The two functions differ on a missing folder: for the removal nothing is left to do, while
    // there is nothing that could be emptied.
    EXPECT_TRUE(RimuoviCartella(tmp.file("mai-esistita")));
    EXPECT_FALSE(SvuotaCartella(tmp.file("mai-esistita")));
    // A plain file is no folder, so the removal is refused rather than turned into a deletion of
    // the file.
    EXPECT_FALSE(RimuoviCartella(tmp.file("fuori/prezioso.txt")));
}

TEST(Percorsi, SvuotaSoloIFileNonSegueLaCartellaNeICollegamenti)
{
    CartellaTemporanea tmp;
    tmp.scrivi("fuori/prezioso.txt", "non toccare");
    tmp.scrivi("lavoro/a.txt", "a");
    tmp.scrivi("lavoro/sub/b.txt", "b");
    ASSERT_TRUE(QFile::link(tmp.file("fuori"), tmp.file("lavoro/collegamento")));
    ASSERT_TRUE(QFile::link(tmp.file("fuori/prezioso.txt"), tmp.file("lavoro/file-collegato")));
    ASSERT_TRUE(QFile::link(tmp.file("fuori"), tmp.file("alias")));

    // The same alias would be opened in full mode; with SoloFile the link is refused and its
    // target keeps its file.
    EXPECT_FALSE(SvuotaCartella(tmp.file("alias"), Svuotamento::SoloFile));
    EXPECT_EQ(contenuto(tmp.file("fuori")), QStringList {"prezioso.txt"});
    EXPECT_TRUE(SvuotaCartella(tmp.file("lavoro"), Svuotamento::SoloFile));
    // Both links are gone, even the one that leads to a folder, because a link counts as a file
    // here; only the real subfolder stays.
    EXPECT_EQ(contenuto(tmp.file("lavoro")), QStringList {"sub"});
    EXPECT_EQ(tmp.leggi("lavoro/sub/b.txt"), QByteArray("b"));
    EXPECT_EQ(tmp.leggi("fuori/prezioso.txt"), QByteArray("non toccare"));
}

TEST(Percorsi, NomiFileComeLiElencaQDir)
{
    CartellaTemporanea tmp;
    const QString d = tmp.file("d");
    // The names mix case, accents, digits and punctuation, where an order by lower-case name
    // differs from one by raw bytes: "_primo" precedes "Z9" by key, but "Z" precedes "_" by code.
    for (const char* nome : {"b.hst", "A.hfx", "_primo", "Z9", "z10", ".nascosto", "Écu", "ecu", "x~", "X[", "1"})
        tmp.scrivi(QStringLiteral("d/") + QString::fromUtf8(nome), "x");
    ASSERT_TRUE(QDir().mkpath(d + "/cartella"));
    ASSERT_TRUE(QFile::link(d + "/cartella", d + "/alla-cartella"));
    ASSERT_TRUE(QFile::link(d + "/b.hst", d + "/al-file"));
    ASSERT_TRUE(QFile::link(d + "/nessuno", d + "/rotto"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(d + "/coda").constData(), 0600), 0);

    // QDir itself supplies the expected list, so the order is checked as well as the names.
    const QStringList attesi = QDir(d).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // The 11 files above, the link to a file, the dangling link and the FIFO make 14; the folder
    // and the link to it are left out. The count also keeps two empty lists from passing as equal.
    EXPECT_EQ(attesi.size(), 14);
    EXPECT_EQ(NomiFile(d), attesi);
    EXPECT_TRUE(NomiFile(tmp.file("manca")).isEmpty());
}

TEST(Percorsi, LeggiTuttoSoloFileRegolari)
{
    CartellaTemporanea tmp;
    tmp.scrivi("testata", "uno\r\ndue\r\n");
    ASSERT_TRUE(QFile::link(tmp.file("testata"), tmp.file("collegamento")));
    ASSERT_TRUE(QDir().mkpath(tmp.file("cartella")));
    // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.file("coda")).constData(), 0600), 0);
    tmp.scrivi("vuoto", "");

    EXPECT_EQ(LeggiTutto(tmp.file("testata")), QByteArray("uno\r\ndue\r\n"));
    EXPECT_EQ(LeggiTutto(tmp.file("collegamento")), QByteArray("uno\r\ndue\r\n"));
    // An empty file gives an empty array, which is different from the nullopt of a file that
    // cannot be read.
    EXPECT_EQ(LeggiTutto(tmp.file("vuoto")), QByteArray());
    EXPECT_EQ(LeggiTutto(tmp.file("cartella")), std::nullopt);
    EXPECT_EQ(LeggiTutto(tmp.file("coda")), std::nullopt) << "a FIFO is not waited on";
    EXPECT_EQ(LeggiTutto(tmp.file("manca")), std::nullopt);
}

TEST(Percorsi, CartellaRealeRifiutaCollegamentiEFileSenzaSeguirli)
{
    CartellaTemporanea tmp;
    tmp.scrivi("fuori/prezioso.txt", "x");
    tmp.scrivi("base/file", "x");
    QDir(tmp.path()).mkpath("base/reale/sotto");
    ASSERT_TRUE(QFile::link(tmp.file("fuori"), tmp.file("base/link")));
    ASSERT_TRUE(QFile::link(tmp.file("fuori/manca"), tmp.file("base/pendente")));
    const QString base = tmp.file("base");
    // rifiutata is the expected return value, the first part refused; creata tells whether a real
    // folder must stand at the path afterwards.
    struct Caso { const char* relativo; bool crea; std::optional<QString> rifiutata; bool creata; };
    // With "link/dentro" the answer is the link and not the whole path, since the check stops at
    // the first bad part. "mancante/qui" without crea is no refusal, yet nothing is made.
    const Caso casi[] = {
        {"reale/sotto", true, std::nullopt, true},
        {"nuova/anche", true, std::nullopt, true},
        {"mancante/qui", false, std::nullopt, false},
        {"link", true, base + "/link", false},
        {"link/dentro", true, base + "/link", false},
        {"link", false, base + "/link", false},
        {"pendente/dentro", true, base + "/pendente", false},
        {"file", false, base + "/file", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.relativo);
        EXPECT_EQ(CartellaReale(base, c.relativo, c.crea), c.rifiutata);
        // isDir() follows links, so "link" would pass for a folder without the second test.
        EXPECT_EQ(QFileInfo(base + '/' + c.relativo).isDir() && !QFileInfo(base + '/' + c.relativo).isSymLink(), c.creata);
    }
    // Had "link/dentro" been followed, a folder "dentro" would now stand here.
    EXPECT_EQ(contenuto(tmp.file("fuori")), QStringList {"prezioso.txt"});
}

TEST(Percorsi, FileDiLavoroSostituisceUnCollegamentoSenzaScriverciAttraverso)
{
    CartellaTemporanea tmp;
    tmp.scrivi("fuori/prezioso.txt", "non toccare");
    ASSERT_TRUE(QFile::link(tmp.file("fuori/prezioso.txt"), tmp.file("lavoro.tmp")));
    // The target does not exist: a creation that followed the link would make "nuovo.txt" in the
    // outside folder.
    ASSERT_TRUE(QFile::link(tmp.file("fuori/nuovo.txt"), tmp.file("pendente.tmp")));
    tmp.scrivi("vecchio.tmp", "vecchio contenuto");
    // The four names cover a link to a file, a dangling link, an ordinary old file and a missing
    // entry; all must end as a plain file with the new content.
    for (const char* nome : {"lavoro.tmp", "pendente.tmp", "vecchio.tmp", "nuovo.tmp"}) {
        SCOPED_TRACE(nome);
        QFile file;
        ASSERT_TRUE(ApriFileDiLavoro(file, tmp.file(nome)));
        file.write("nuovo");
        file.close();
        EXPECT_FALSE(QFileInfo(tmp.file(nome)).isSymLink());
        EXPECT_EQ(tmp.leggi(nome), QByteArray("nuovo"));
    }
    EXPECT_EQ(contenuto(tmp.file("fuori")), QStringList {"prezioso.txt"});
    EXPECT_EQ(tmp.leggi("fuori/prezioso.txt"), QByteArray("non toccare"));
    QFile file;
    // Only the file is created, not the folder that should hold it.
    EXPECT_FALSE(ApriFileDiLavoro(file, tmp.file("manca/f.tmp")));
}

TEST(Percorsi, CartellaDatiDaVelmoraHome)
{
    // The environment belongs to the whole process, so the earlier value is kept and put back for
    // the tests that run later.
    const QByteArray prima = qgetenv("VELMORA_HOME");
    qputenv("VELMORA_HOME", "/srv/velmora");
    EXPECT_EQ(CartellaDati(), QString("/srv/velmora"));
    qunsetenv("VELMORA_HOME");
    EXPECT_EQ(CartellaDati(), QDir::homePath() + "/.local/share/velmora");
    // An earlier value that was empty is left unset, which makes no difference to CartellaDati:
    // both lead to the folder under the home.
    if (!prima.isEmpty())
        qputenv("VELMORA_HOME", prima);
}
