#include "components/setup/SelezioneArchivio.h"

#include <gtest/gtest.h>

namespace {

FileArchivio File(const QString& percorso, qint64 numero)
{
    const qsizetype barra = percorso.lastIndexOf(u'/');
    return {percorso.mid(barra + 1), percorso.left(barra), false, numero};
}

// "key: tick image" of every node in the order they were added, "^" before a top-level one.
QStringList Albero(const SelezioneArchivio& s)
{
    QStringList righe;
    for (const SelezioneArchivio::Nodo& n : s.Nodi())
        righe << (n.Genitore < 0 ? QStringLiteral("^") : QString()) + n.Chiave + QStringLiteral(": ")
                     + (n.Spuntato ? QStringLiteral("x") : QStringLiteral("-")) + QString::number(n.Immagine);
    return righe;
}

QStringList Selezionati(const SelezioneArchivio& s)
{
    QStringList nomi;
    for (const FileArchivio& f : s.mFileArchivio())
        if (f.Selezionato)
            nomi << f.Cartella + u'/' + f.NomeFile;
    return nomi;
}

int Posizione(const SelezioneArchivio& s, const QString& percorso)
{
    const auto& file = s.mFileArchivio();
    for (qsizetype i = 0; i < file.size(); ++i)
        if (file[i].Cartella + u'/' + file[i].NomeFile == percorso)
            return int(i + 1);
    return 0;
}

// The standard archive: folder items with their closing "/", listed in no particular order.
SelezioneArchivio Standard()
{
    SelezioneArchivio s;
    s.Carica({"Immagini Documenti/Frontespizio Standard/", "Immagini Documenti/", "Immagini Documenti/Pagine Bianche/",
              "Immagini Documenti/Loghi/", "Immagini Documenti/Loghi/Vecchi/", "Immagini Documenti/Loghi/Vecchi/Grigi/"},
             {File("Immagini Documenti/Pagine Bianche/P1.bmp", 3), File("Immagini Documenti/Pagine Bianche/P2.bmp", 4),
              File("Immagini Documenti/Frontespizio Standard/F.rtf", 5), File("Immagini Documenti/Loghi/L1.bmp", 7),
              File("Immagini Documenti/Loghi/L2.bmp", 8), File("Immagini Documenti/Loghi/Vecchi/V.bmp", 9),
              File("Immagini Documenti/Loghi/Vecchi/Grigi/G.bmp", 10), File("Immagini Documenti/formati.MDB", 11),
              File("Altro/Sotto/Formati.mdb", 12)});
    s.Preselezione();
    return s;
}

} // namespace

TEST(SelezioneArchivio, AlberoPerLivelliEScelteStandard)
{
    const SelezioneArchivio s = Standard();
    // sorted by character code, level by level; the files' folders join the tree without folder items
    EXPECT_EQ(Albero(s), (QStringList{"^Altro: -1", "^Immagini Documenti: x3", "Altro/Sotto: -2",
                                      "Immagini Documenti/Frontespizio Standard: x3", "Immagini Documenti/Loghi: -2",
                                      "Immagini Documenti/Pagine Bianche: x3", "Immagini Documenti/Loghi/Vecchi: -2",
                                      "Immagini Documenti/Loghi/Vecchi/Grigi: -2"}));
    EXPECT_EQ(s.Nodi()[1].Testo, QStringLiteral("Immagini Documenti"));
    EXPECT_EQ(s.Nodi()[3].Testo, QStringLiteral("Frontespizio Standard"));
    // the formats database in any letter case, its folder's tick left alone
    EXPECT_EQ(Selezionati(s), (QStringList{"Immagini Documenti/Pagine Bianche/P1.bmp", "Immagini Documenti/Pagine Bianche/P2.bmp",
                                           "Immagini Documenti/Frontespizio Standard/F.rtf", "Immagini Documenti/formati.MDB",
                                           "Altro/Sotto/Formati.mdb"}));
    EXPECT_EQ(s.FileCartella(QStringLiteral("Immagini Documenti/Loghi")), (QList<int>{4, 5}));
    EXPECT_TRUE(s.QualcunoSelezionato());
}

TEST(SelezioneArchivio, SpuntaCartellaScendeDiDueLivelliESale)
{
    SelezioneArchivio s = Standard();
    const int loghi = s.IndiceNodo(QStringLiteral("Immagini Documenti/Loghi"));
    s.SpuntaCartella(loghi, true);
    // the folder, its children and their children; deeper folders keep what they had
    EXPECT_TRUE(s.Nodi()[size_t(s.IndiceNodo(QStringLiteral("Immagini Documenti/Loghi/Vecchi")))].Spuntato);
    EXPECT_TRUE(s.Nodi()[size_t(s.IndiceNodo(QStringLiteral("Immagini Documenti/Loghi/Vecchi/Grigi")))].Spuntato);
    EXPECT_TRUE(Selezionati(s).contains(QStringLiteral("Immagini Documenti/Loghi/L2.bmp")));
    EXPECT_TRUE(Selezionati(s).contains(QStringLiteral("Immagini Documenti/Loghi/Vecchi/Grigi/G.bmp")));

    // unticked: its files go; the parent keeps its tick while a sibling is ticked
    s.SpuntaCartella(loghi, false);
    EXPECT_FALSE(Selezionati(s).contains(QStringLiteral("Immagini Documenti/Loghi/L1.bmp")));
    EXPECT_EQ(s.Nodi()[size_t(loghi)].Immagine, SelezioneArchivio::imgNonSpuntata);
    EXPECT_TRUE(s.Nodi()[1].Spuntato);

    // a top-level folder: unticked, it loses its first image too
    const int altro = s.IndiceNodo(QStringLiteral("Altro"));
    s.SpuntaCartella(altro, true);
    s.SpuntaCartella(altro, false);
    EXPECT_EQ(Albero(s).first(), QStringLiteral("^Altro: -2"));
    EXPECT_FALSE(Selezionati(s).contains(QStringLiteral("Altro/Sotto/Formati.mdb")));
}

TEST(SelezioneArchivio, FileSpuntatiTengonoLaCartella)
{
    SelezioneArchivio s = Standard();
    const int bianche = s.IndiceNodo(QStringLiteral("Immagini Documenti/Pagine Bianche"));
    s.SpuntaCartella(s.IndiceNodo(QStringLiteral("Immagini Documenti/Frontespizio Standard")), false);
    ASSERT_TRUE(s.Nodi()[1].Spuntato);

    s.SpuntaFile(Posizione(s, QStringLiteral("Immagini Documenti/Pagine Bianche/P1.bmp")), false);
    EXPECT_TRUE(s.Nodi()[size_t(bianche)].Spuntato);
    // the last one unticks the folder; the parent, with no sibling ticked, keeps its tick for its own file
    s.SpuntaFile(Posizione(s, QStringLiteral("Immagini Documenti/Pagine Bianche/P2.bmp")), false);
    EXPECT_FALSE(s.Nodi()[size_t(bianche)].Spuntato);
    EXPECT_EQ(s.Nodi()[size_t(bianche)].Immagine, SelezioneArchivio::imgNonSpuntata);
    EXPECT_TRUE(s.Nodi()[1].Spuntato);
    s.SpuntaFile(Posizione(s, QStringLiteral("Immagini Documenti/formati.MDB")), false);
    EXPECT_FALSE(s.Nodi()[1].Spuntato);

    // a file ticked deep down ticks every folder above it
    s.SpuntaFile(Posizione(s, QStringLiteral("Immagini Documenti/Loghi/Vecchi/V.bmp")), true);
    for (const char* chiave : {"Immagini Documenti/Loghi/Vecchi", "Immagini Documenti/Loghi", "Immagini Documenti"})
        EXPECT_TRUE(s.Nodi()[size_t(s.IndiceNodo(QString::fromLatin1(chiave)))].Spuntato) << chiave;
    EXPECT_FALSE(s.Nodi()[size_t(bianche)].Spuntato);
    EXPECT_EQ(Selezionati(s), (QStringList{"Immagini Documenti/Loghi/Vecchi/V.bmp", "Altro/Sotto/Formati.mdb"}));
}
