/*
 * Checks the ordered table through its public calls on lists built by listaConChiavi, where an
 * item is normally ten times its key, so an item separated from its key by an insertion or a
 * removal shows up. The cases go from ordering and searching to removal, clearing and the numbered
 * errors. Each test builds its own list, so they share no state.
 */
#include "components/timer/objSortedList.h"

#include "common/VelmoraError.h"
#include "common/testsupport/NumeroErrore.h"

#include <gtest/gtest.h>

namespace {

// Adds the keys in the order given, so an unsorted argument such as {5, 1, 3} makes Add do the
// sorting.
objSortedList listaConChiavi(std::initializer_list<qint32> chiavi)
{
    // each item is ten times its key; a key too large for that (the ends of the range) is its own item
    objSortedList lista;
    // The product is computed in qint32: 100000000 * 10 still fits, whereas 2147483647 * 10 would
    // overflow before being widened to Item.
    for (qint32 chiave : chiavi)
        lista.Add(chiave >= -100000000 && chiave <= 100000000 ? chiave * 10 : chiave, chiave);
    return lista;
}

} // namespace

TEST(ObjSortedList, TieneLeChiaviInOrdineCrescente)
{
    const objSortedList lista = listaConChiavi({5, 1, 3});
    ASSERT_EQ(lista.Count(), 3);
    const qint32 attese[] = {1, 3, 5};
    for (qint32 posizione = 1; posizione <= 3; ++posizione) {
        SCOPED_TRACE(posizione);
        EXPECT_EQ(lista.KeyByIndex(posizione), attese[posizione - 1]);
        EXPECT_EQ(lista.ItemByIndex(posizione), attese[posizione - 1] * 10);
    }
}

// With keys 1, 3, 5 a search for 4 gives position 3, where 5 now stands, and a search for 9 gives
// 4, one past the end. An empty list gives 1.
TEST(ObjSortedList, FindItemDaLaPosizioneTrovataODiInserimento)
{
    struct Caso {
        std::initializer_list<qint32> chiavi;
        qint32 cercata;
        bool trovata;
        qint32 posizione;
    };
    const Caso casi[] = {
        {{5, 1, 3}, 4, false, 3},
        {{5, 1, 3}, 9, false, 4},
        {{5, 1, 3}, 0, false, 1},
        {{5, 1, 3}, 1, true, 1},
        {{5, 1, 3}, 3, true, 2},
        {{5, 1, 3}, 5, true, 3},
        {{}, 7, false, 1},
        {{2, 4, 6, 8}, 8, true, 4},
        {{2, 4, 6, 8}, 2, true, 1},
        {{2, 4, 6, 8}, 5, false, 3},
        {{-7, 0, 2147483647}, 2147483647, true, 3},
        {{-7, 0, 2147483647}, -2147483647 - 1, false, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cercata);
        const objSortedList lista = listaConChiavi(c.chiavi);
        // No case expects -1, so a search that leaves the position unset fails.
        qint32 posizione = -1;
        EXPECT_EQ(lista.FindItem(c.cercata, posizione), c.trovata);
        EXPECT_EQ(posizione, c.posizione);
    }
}

TEST(ObjSortedList, RemoveRestituisceLItemESpostaIlResto)
{
    objSortedList lista = listaConChiavi({4, 2, 8, 6});
    EXPECT_EQ(lista.Remove(4), 40);
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.KeyByIndex(1), 2);
    EXPECT_EQ(lista.KeyByIndex(2), 6);
    EXPECT_EQ(lista.KeyByIndex(3), 8);
    EXPECT_EQ(lista.Remove(8), 80);
    EXPECT_EQ(lista.Remove(2), 20);
    EXPECT_EQ(lista.ItemByKey(6), 60);
    // Removals leave the storage larger than Count, so this addition checks that insertion goes by
    // Count: key 1 must land before the one remaining key, 6.
    lista.Add(1, 1);
    EXPECT_EQ(lista.KeyByIndex(1), 1);
    EXPECT_EQ(lista.KeyByIndex(2), 6);
}

TEST(ObjSortedList, ClearSvuotaLaTabella)
{
    objSortedList lista = listaConChiavi({1, 2, 3});
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
    qint32 posizione = 0;
    EXPECT_FALSE(lista.FindItem(2, posizione));
    EXPECT_EQ(posizione, 1);
}

// Expects error 457 for a duplicate key, 5 for a missing key and 9 for a position outside 1 to
// Count. A refused call must leave Count as it was.
TEST(ObjSortedList, ErroriNumeratiPerIndiciEChiaviSbagliati)
{
    objSortedList lista = listaConChiavi({5, 1, 3});
    QString descrizione;
    EXPECT_EQ(NumeroErrore([&] { lista.Add(99, 3); }), 457);
    EXPECT_EQ(lista.Count(), 3);
    EXPECT_EQ(NumeroErrore([&] { lista.ItemByKey(7); }, &descrizione), 5);
    EXPECT_EQ(descrizione, QStringLiteral("There is no item with the key 7."));
    EXPECT_EQ(NumeroErrore([&] { lista.Remove(7); }, &descrizione), 5);
    EXPECT_EQ(descrizione, QStringLiteral("There is no item with the key 7."));
    EXPECT_EQ(NumeroErrore([&] { lista.ItemByIndex(lista.Count() + 1); }), 9);
    EXPECT_EQ(NumeroErrore([&] { lista.KeyByIndex(0); }), 9);
    EXPECT_EQ(lista.Count(), 3);
}
