/*
 * Keeps items sorted by unique integer key in an array, with positions counted from 1. FindItem is
 * the binary search behind every access by key; when it fails it still gives the position where
 * the key belongs, and Add inserts there.
 */
#include "components/timer/objSortedList.h"

#include "common/VelmoraError.h"

#include <algorithm>

namespace {

const QString sorgente = QStringLiteral("Cronello.objSortedList");

// (a + b) / 2 rounded to the nearest whole number, halves to even.
qint32 mediaPari(qint32 a, qint32 b)
{
    // Summed in 64 bits so that large positions cannot overflow.
    const qint64 somma = qint64(a) + b;
    const qint64 meta = somma / 2;
    if (somma % 2 == 0)
        return qint32(meta);
    // 1 and 2 give 2, and 2 and 3 also give 2.
    return qint32(meta % 2 == 0 ? meta : meta + 1);
}

} // namespace

const objSortedList::Voce& objSortedList::voce(qint32 posizione) const
{
    if (posizione < 1 || posizione > m_count)
        GeneraErrore(9, sorgente, QStringLiteral("Indice non compreso nell'intervallo"));
    return m_voci[std::size_t(posizione - 1)];
}

void objSortedList::chiaveAssente(qint32 chiave)
{
    GeneraErrore(5, sorgente, QStringLiteral("There is no item with the key %1.").arg(chiave));
}

objSortedList::Item objSortedList::ItemByIndex(qint32 posizione) const
{
    return voce(posizione).item;
}

qint32 objSortedList::KeyByIndex(qint32 posizione) const
{
    return voce(posizione).chiave;
}

objSortedList::Item objSortedList::ItemByKey(qint32 chiave) const
{
    qint32 posizione = 0;
    if (!FindItem(chiave, posizione))
        chiaveAssente(chiave);
    return m_voci[std::size_t(posizione - 1)].item;
}

void objSortedList::Add(Item item, qint32 chiave)
{
    qint32 posizione = 0;
    if (FindItem(chiave, posizione))
        GeneraErrore(457, sorgente, QStringLiteral("Questa chiave è già associata ad un elemento dell'insieme"));
    ++m_count;
    m_voci.resize(std::size_t(m_count));
    const auto inizio = m_voci.begin() + (posizione - 1);
    // Moved from the end backwards because the two ranges overlap.
    if (posizione < m_count)
        std::move_backward(inizio, m_voci.begin() + (m_count - 1), m_voci.begin() + m_count);
    *inizio = Voce{item, chiave};
}

objSortedList::Item objSortedList::Remove(qint32 chiave)
{
    qint32 posizione = 0;
    if (!FindItem(chiave, posizione))
        chiaveAssente(chiave);
    const Item item = m_voci[std::size_t(posizione - 1)].item;
    if (posizione < m_count)
        std::move(m_voci.begin() + posizione, m_voci.begin() + m_count, m_voci.begin() + (posizione - 1));
    // The array is not shortened, so m_count, not its size, tells how many entries are valid.
    --m_count;
    return item;
}

void objSortedList::Clear()
{
    m_voci = {};
    m_count = 0;
}

bool objSortedList::FindItem(qint32 chiave, qint32& posizione) const
{
    qint32 basso = 1;
    qint32 alto = m_count;
    qint32 sonda = 0;
    while (basso <= alto) {
        sonda = mediaPari(basso, alto);
        const qint32 trovata = m_voci[std::size_t(sonda - 1)].chiave;
        if (trovata == chiave) {
            posizione = sonda;
            return true;
        }
        if (trovata < chiave)
            basso = sonda + 1;
        else
            alto = sonda - 1;
    }
    // The insertion position. With keys 10, 20, 30, a search for 25 probes 2, then 3, and ends
    // with 3. An empty list gives 1.
    posizione = std::max(sonda, basso);
    return false;
}
