/*
 * Filters and orders the grid's rows by reading their fields from the source model. setSigla
 * drives both: it refilters through filterAcceptsRow, then sorts through lessThan or goes back to
 * the source order.
 */
#include "tools/pagistra/FiltroFormati.h"

#include "tools/pagistra/ModelloFormati.h"

FiltroFormati::FiltroFormati(bool ordina, QObject* parent) : QSortFilterProxyModel(parent), m_ordina(ordina)
{
    // Without this an edited row could move or vanish while the operator is typing in it.
    setDynamicSortFilter(false);
}

bool FiltroFormati::Nuova(int riga) const
{
    return static_cast<const ModelloFormati*>(sourceModel())->NuovaRiga(riga);
}

QString FiltroFormati::Campo(int riga, const char* nome) const
{
    const auto* tabella = static_cast<const ModelloFormati*>(sourceModel());
    return tabella->data(tabella->index(riga, tabella->fieldIndex(QLatin1String(nome))), Qt::EditRole).toString();
}

void FiltroFormati::setSigla(const QString& sigla)
{
    m_sigla = sigla;
    invalidateFilter();
    if (m_ordina && !m_sigla.isEmpty())
        sort(0);
    else
        sort(-1);
}

bool FiltroFormati::filterAcceptsRow(int riga, const QModelIndex&) const
{
    // the database compares texts regardless of case
    return m_sigla.isEmpty() || Nuova(riga) || Campo(riga, "SiglaCliente").compare(m_sigla, Qt::CaseInsensitive) == 0;
}

bool FiltroFormati::lessThan(const QModelIndex& sinistra, const QModelIndex& destra) const
{
    // When just one row is new, it compares as the greater and lands last.
    if (Nuova(sinistra.row()) != Nuova(destra.row()))
        return Nuova(destra.row());
    for (const char* campo : {"SiglaCliente", "CodiceDitta", "CodiceSuddivisione", "IDFormato"}) {
        const int confronto = Campo(sinistra.row(), campo).compare(Campo(destra.row(), campo), Qt::CaseInsensitive);
        if (confronto != 0)
            return confronto < 0;
    }
    return sinistra.row() < destra.row();
}
