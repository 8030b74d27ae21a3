/*
 * Shows the source's rows under their own numbers and one more row after the last. Signals of the
 * source are passed on, and m_righe, the count the views know, changes between the begin and end
 * calls that announce it; RigaNuova asks the source directly, so the two can differ in the middle
 * of a change. Typing in the extra row makes setData append to the source, and PrimaDiInserire and
 * Inserite then present that insertion as a change of the row already there plus a row opened
 * below it.
 */
#include "tools/pagistra/RigaNuovaGriglia.h"

#include <QScopedValueRollback>

#include <utility>

RigaNuovaGriglia::RigaNuovaGriglia(QObject* parent) : QAbstractProxyModel(parent) {}

void RigaNuovaGriglia::setSourceModel(QAbstractItemModel* sorgente)
{
    beginResetModel();
    // The former source must be cut off first, or its later insertions and removals would still
    // alter m_righe.
    if (QAbstractItemModel* prima = sourceModel())
        disconnect(prima, nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(sorgente);
    // An empty source gives 1, the new row alone; no source gives 0 and no new row.
    m_righe = sorgente ? sorgente->rowCount() + 1 : 0;
    if (sorgente) {
        connect(sorgente, &QAbstractItemModel::rowsAboutToBeInserted, this, &RigaNuovaGriglia::PrimaDiInserire);
        connect(sorgente, &QAbstractItemModel::rowsInserted, this, &RigaNuovaGriglia::Inserite);
        connect(sorgente, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex&, int prima, int ultima) { beginRemoveRows(QModelIndex(), prima, ultima); });
        // The count is lowered before endRemoveRows, because views ask for it from there on. With
        // 5 source rows m_righe is 6; removing rows 1 to 2 leaves 4.
        connect(sorgente, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int prima, int ultima) {
            m_righe -= ultima - prima + 1;
            endRemoveRows();
        });
        connect(sorgente, &QAbstractItemModel::columnsAboutToBeInserted, this,
                [this](const QModelIndex&, int prima, int ultima) { beginInsertColumns(QModelIndex(), prima, ultima); });
        connect(sorgente, &QAbstractItemModel::columnsInserted, this, [this] { endInsertColumns(); });
        connect(sorgente, &QAbstractItemModel::columnsAboutToBeRemoved, this,
                [this](const QModelIndex&, int prima, int ultima) { beginRemoveColumns(QModelIndex(), prima, ultima); });
        connect(sorgente, &QAbstractItemModel::columnsRemoved, this, [this] { endRemoveColumns(); });
        connect(sorgente, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        // A reset does not say how many rows came or went, so the count is taken afresh.
        connect(sorgente, &QAbstractItemModel::modelReset, this, [this] {
            m_righe = sourceModel()->rowCount() + 1;
            endResetModel();
        });
        connect(sorgente, &QAbstractItemModel::layoutAboutToBeChanged, this,
                &RigaNuovaGriglia::PrimaDelCambioDisposizione);
        connect(sorgente, &QAbstractItemModel::layoutChanged, this, &RigaNuovaGriglia::CambioDisposizione);
        connect(sorgente, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& da, const QModelIndex& a, const QList<int>& ruoli) {
                    emit dataChanged(mapFromSource(da), mapFromSource(a), ruoli);
                });
        connect(sorgente, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    }
    endResetModel();
}

int RigaNuovaGriglia::RigaNuova() const
{
    return sourceModel() ? sourceModel()->rowCount() : 0;
}

bool RigaNuovaGriglia::ERigaNuova(const QModelIndex& indice) const
{
    // The model is compared too, so an index of the source with the same row number is not taken
    // for the new row.
    return indice.isValid() && indice.model() == this && indice.row() == RigaNuova();
}

QModelIndex RigaNuovaGriglia::index(int riga, int colonna, const QModelIndex& padre) const
{
    // The bound is m_righe, not the source's count, so that indexes agree with what the views were
    // last told.
    if (padre.isValid() || riga < 0 || riga >= rowCount() || colonna < 0 || colonna >= columnCount())
        return QModelIndex();
    return createIndex(riga, colonna);
}

QModelIndex RigaNuovaGriglia::parent(const QModelIndex&) const
{
    return QModelIndex();
}

QModelIndex RigaNuovaGriglia::sibling(int riga, int colonna, const QModelIndex&) const
{
    return index(riga, colonna);
}

// The base class looks for the buddy through the source, where a cell of the new row has no
// counterpart; the view would get an invalid index and could not edit it.
QModelIndex RigaNuovaGriglia::buddy(const QModelIndex& indice) const
{
    return indice;
}

// True even for an empty source, since the new row is still there.
bool RigaNuovaGriglia::hasChildren(const QModelIndex& padre) const
{
    return !padre.isValid() && sourceModel();
}

int RigaNuovaGriglia::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : m_righe;
}

int RigaNuovaGriglia::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

QModelIndex RigaNuovaGriglia::mapToSource(const QModelIndex& indice) const
{
    // The new row maps to an invalid index; callers that pass it on to the source reach no record.
    if (!indice.isValid() || !sourceModel() || indice.row() >= RigaNuova())
        return QModelIndex();
    return sourceModel()->index(indice.row(), indice.column());
}

QModelIndex RigaNuovaGriglia::mapFromSource(const QModelIndex& indiceSorgente) const
{
    return indiceSorgente.isValid() ? index(indiceSorgente.row(), indiceSorgente.column()) : QModelIndex();
}

QVariant RigaNuovaGriglia::data(const QModelIndex& indice, int ruolo) const
{
    if (!ERigaNuova(indice))
        return QAbstractProxyModel::data(indice, ruolo);
    // a cell of the new row opens as a text box, whatever its column's type
    return ruolo == Qt::EditRole ? QVariant(QString()) : QVariant();
}

QVariant RigaNuovaGriglia::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (!sourceModel())
        return QVariant();
    // Columns are asked for by number, not through a cell of row 0, which in an empty source is
    // the new row and maps to nothing.
    if (orientamento == Qt::Horizontal)
        return sourceModel()->headerData(sezione, orientamento, ruolo);
    if (sezione == RigaNuova())
        return ruolo == Qt::DisplayRole ? QVariant(QStringLiteral("*")) : QVariant();
    return sourceModel()->headerData(sezione, orientamento, ruolo);
}

Qt::ItemFlags RigaNuovaGriglia::flags(const QModelIndex& indice) const
{
    if (ERigaNuova(indice))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    return QAbstractProxyModel::flags(indice);
}

bool RigaNuovaGriglia::setData(const QModelIndex& indice, const QVariant& valore, int ruolo)
{
    if (!ERigaNuova(indice))
        return QAbstractProxyModel::setData(indice, valore, ruolo);
    // Leaving an editor empty begins no record. Blanks or a number 0 are values and do begin one.
    const bool vuoto = valore.isNull() || (valore.metaType().id() == QMetaType::QString && valore.toString().isEmpty());
    if (ruolo != Qt::EditRole || vuoto)
        return false;
    if (!sourceModel()->submit())
        return false;
    // Read after the submit, which may itself change the number of rows.
    const int riga = RigaNuova();
    {
        // The flag covers insertRow alone and falls back on the early return as well, so other
        // insertions are not mistaken for this one.
        const QScopedValueRollback inizio(m_inizio, true);
        // The source must have grown by exactly one: with 5 rows, riga is 5 and the new row must
        // now be 6. Otherwise the value could land in another record.
        if (!sourceModel()->insertRow(riga) || RigaNuova() != riga + 1)
            return false;
    }
    return sourceModel()->setData(sourceModel()->index(riga, indice.column()), valore, ruolo);
}

void RigaNuovaGriglia::PrimaDiInserire(const QModelIndex&, int prima, int ultima)
{
    // The source has not grown yet, so RigaNuova is still the old position. When the record takes
    // that place nothing is announced here; Inserite announces the row below instead.
    m_alPosto = m_inizio && prima == RigaNuova();
    if (!m_alPosto)
        beginInsertRows(QModelIndex(), prima, ultima);
}

void RigaNuovaGriglia::Inserite(const QModelIndex&, int prima, int ultima)
{
    const int quante = ultima - prima + 1;
    // With 5 source rows and m_righe 6, the record appended is row 5, already known to the views
    // as the new row. Its cells and header are told as changed, row 6 is told as inserted, and
    // m_righe becomes 7.
    if (std::exchange(m_alPosto, false)) {
        // the record begun stands where the new row stood (the cell being typed and the current row stay on
        // it), and the new row opens again below
        emit dataChanged(index(prima, 0), index(prima, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, prima, prima);
        beginInsertRows(QModelIndex(), prima + 1, ultima + 1);
    }
    m_righe += quante;
    endInsertRows();
}

void RigaNuovaGriglia::PrimaDelCambioDisposizione()
{
    // Emitted before the list is read, because selection models and views may create persistent
    // indexes in answer to it, and these must be carried over too.
    emit layoutAboutToBeChanged();
    m_indiciPrimaDelCambio = persistentIndexList();
    m_primaDelCambio.clear();
    m_colonneRigaNuova.clear();
    // The lists run in step. The source moves its own persistent indexes during the change; those
    // of the new row have none there, so their column is kept.
    for (const QModelIndex& indice : std::as_const(m_indiciPrimaDelCambio)) {
        m_primaDelCambio << QPersistentModelIndex(mapToSource(indice));
        m_colonneRigaNuova << (ERigaNuova(indice) ? indice.column() : -1);
    }
}

void RigaNuovaGriglia::CambioDisposizione()
{
    QModelIndexList dopo;
    for (qsizetype k = 0; k < m_indiciPrimaDelCambio.size(); ++k) {
        dopo << (m_colonneRigaNuova[k] >= 0 ? index(RigaNuova(), m_colonneRigaNuova[k])
                                            : mapFromSource(m_primaDelCambio[k]));
    }
    // The indexes must be moved before layoutChanged, when the views start to use them again.
    changePersistentIndexList(m_indiciPrimaDelCambio, dopo);
    m_indiciPrimaDelCambio.clear();
    m_primaDelCambio.clear();
    m_colonneRigaNuova.clear();
    emit layoutChanged();
}
