#pragma once

#include <QtGlobal>
#include <vector>

// A table of (item, key) pairs kept in ascending order of key, positions 1 to Count; keys are unique.
// The item is wide enough to hold an object's address.
class objSortedList {
public:
    using Item = qintptr;

    qint32 Count() const { return m_count; }
    Item ItemByIndex(qint32 posizione) const;
    qint32 KeyByIndex(qint32 posizione) const;
    Item ItemByKey(qint32 chiave) const;
    void Add(Item item, qint32 chiave);
    Item Remove(qint32 chiave);
    void Clear();
    // Binary search; posizione receives the position found or the position where the key would go.
    bool FindItem(qint32 chiave, qint32& posizione) const;

private:
    struct Voce {
        Item item;
        qint32 chiave;
    };

    const Voce& voce(qint32 posizione) const;
    [[noreturn]] static void chiaveAssente(qint32 chiave);

    // Storage grows to exactly Count entries on each addition and is not shrunk by a removal.
    std::vector<Voce> m_voci;
    qint32 m_count = 0;
};
