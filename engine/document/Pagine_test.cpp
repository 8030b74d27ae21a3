/*
 * Exercises a document's page collection and its page objects without printing: the defaults of a
 * lone page, adding, finding and clearing pages of a document imported into a temporary folder,
 * and the range and path rules of the page setters. The steps of the collection test depend on
 * their order, since each count and file check relies on the pages and files put there before it.
 */
#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/testsupport/FilePrivatoDiProva.h"
#include "engine/document/testsupport/ProvaDocumenti.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(PaginaDocumento, NuovaPagina)
{
    ObjPaginaDocumento pagina;
    EXPECT_TRUE(pagina.FileImmagine().isEmpty());
    // A new page answers "/" for its text file, not an empty string as for its image, so isEmpty()
    // can't tell whether a text file was set.
    EXPECT_EQ(pagina.FileTesto(), QStringLiteral("/"));
    EXPECT_EQ(pagina.CopiaDiInizioStampa(), -1);
    EXPECT_EQ(pagina.ColoriPrevisti(), vlbpBit1);
    EXPECT_EQ(pagina.TipoFascicolazione(), vltfAutomatico);
    EXPECT_EQ(pagina.NumeroPagina(), 0);
    EXPECT_EQ(pagina.FormatoPagina(), nullptr);
    EXPECT_EQ(pagina.Container_ObjDocumento(), nullptr);
}

TEST(PaginaDocumento, PagineDiUnDocumento)
{
    CartellaTemporanea cartella;
    ObjVelmora engine;
    ColListaDocumenti& lista = ProvaDocumenti::Prepara(engine, cartella.path());
    ObjDocumento* d = ProvaDocumenti::ImportaStampa(lista, cartella.scrivi(QStringLiteral("p"),
                                                                          FilePrivatoDiProva::Stampa(QStringLiteral("17")).bytes()));
    ASSERT_NE(d, nullptr);
    ColPagineDocumento& pagine = *d->Pagine();
    for (int numero = 1; numero <= 2; ++numero)
        ProvaPagine::Aggiungi(pagine, numero);
    EXPECT_EQ(pagine.CountPagine(), 2);
    EXPECT_EQ(pagine.ItemPagina(0)->NumeroPagina(), 1);
    EXPECT_EQ(pagine.ItemPagina(2), nullptr);
    EXPECT_EQ(pagine.ItemPagina(0)->Container_ObjDocumento(), d);
    EXPECT_TRUE(ProvaPagine::Esiste(pagine, 2));
    EXPECT_FALSE(ProvaPagine::Esiste(pagine, 3));
    // Adding number 2 again raises error 457 and must not change the collection: the count is
    // still 2 after the catch.
    try {
        ProvaPagine::Aggiungi(pagine, 2);
        FAIL();
    } catch (const VelmoraError& e) {
        EXPECT_EQ(e.Number(), 457);
    }
    EXPECT_EQ(pagine.CountPagine(), 2);
    // Clearing the pages removes the document's own folder with what is in it, 017 for document 17
    // padded to three digits, but leaves its neighbours in TmpVelSrv.
    cartella.scrivi(QStringLiteral("TmpVelSrv/017/Pag_001.txt"), "testo");
    cartella.scrivi(QStringLiteral("TmpVelSrv/altro.txt"), "resta");
    pagine.RemoveAllPagine();
    EXPECT_EQ(pagine.CountPagine(), 0);
    EXPECT_FALSE(QFileInfo::exists(cartella.path() + QStringLiteral("/TmpVelSrv/017")));
    EXPECT_TRUE(QFileInfo::exists(cartella.path() + QStringLiteral("/TmpVelSrv/altro.txt")));
}

TEST(PaginaDocumento, RegoleDeiSetter)
{
    ObjPaginaDocumento pagina;
    // Values outside the range are folded into 3 instead of being refused: 0 and 2 are kept, while
    // 4, 7 and -1 all become 3.
    for (const auto& [valore, atteso] : {std::pair{0, 0}, {2, 2}, {4, 3}, {7, 3}, {-1, 3}}) {
        ProvaPagine::Fascicolazione(pagina, valore);
        EXPECT_EQ(pagina.TipoFascicolazione(), atteso) << valore;
    }
    ProvaPagine::Colori(pagina, vlbpBits24);
    // The automatic depth is no depth of its own, so setting it keeps the 24 bits set before.
    ProvaPagine::Colori(pagina, vlbpAutoBit);
    EXPECT_EQ(pagina.ColoriPrevisti(), vlbpBits24);
    ProvaPagine::Numero(pagina, 32767);
    EXPECT_EQ(pagina.NumeroPagina(), 32767);
    // 32767 is the largest signed 16-bit number; one more throws, and the page keeps its old
    // number.
    EXPECT_THROW(ProvaPagine::Numero(pagina, 32768), VelmoraError);
    EXPECT_EQ(pagina.NumeroPagina(), 32767);
    ProvaPagine::Immagine(pagina, QStringLiteral("/w/TmpVelSrv/17"), QStringLiteral("Pag_002.tif"));
    EXPECT_EQ(pagina.FileImmagine(), QStringLiteral("/w/TmpVelSrv/17/Pag_002.tif"));
    // An empty name clears the whole path, rather than leaving the folder with a slash after it.
    ProvaPagine::Immagine(pagina, QStringLiteral("/w/TmpVelSrv/17"), QString());
    EXPECT_TRUE(pagina.FileImmagine().isEmpty());
}

} // namespace
