#pragma once

#include <QAbstractProxyModel>
#include <QList>
#include <QPersistentModelIndex>

// The rows of a grid and, after them, the new row: an empty row where typing a cell starts a new record. The
// value typed goes to a row appended to the source, which takes the new row's place, while a new row opens
// below it; the cell being typed and the grid's current row so stay on the record begun.
class RigaNuovaGriglia : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit RigaNuovaGriglia(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* sorgente) override;

    // The row number of the new row: the source's row count.
    int RigaNuova() const;
    bool ERigaNuova(const QModelIndex& indice) const;

    QModelIndex index(int riga, int colonna, const QModelIndex& padre = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& figlio) const override;
    QModelIndex sibling(int riga, int colonna, const QModelIndex& indice) const override;
    QModelIndex buddy(const QModelIndex& indice) const override;
    bool hasChildren(const QModelIndex& padre = QModelIndex()) const override;
    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex& indice) const override;
    QModelIndex mapFromSource(const QModelIndex& indiceSorgente) const override;

    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // On the new row: a value that is not empty begins the record (the source's pending changes are written
    // first; false when they are refused).
    bool setData(const QModelIndex& indice, const QVariant& valore, int ruolo = Qt::EditRole) override;

private:
    void PrimaDiInserire(const QModelIndex& padre, int prima, int ultima);
    void Inserite(const QModelIndex& padre, int prima, int ultima);
    void PrimaDelCambioDisposizione();
    void CambioDisposizione();

    int m_righe = 0;         // the rows as the views know them: the source's, then the new row
    bool m_inizio = false;   // the new row's record is being appended to the source
    bool m_alPosto = false;  // the rows being inserted take the new row's place
    QList<QPersistentModelIndex> m_primaDelCambio;
    QList<QModelIndex> m_indiciPrimaDelCambio;
    QList<int> m_colonneRigaNuova;   // the new row's persistent indexes: their columns, -1 for the others
};
