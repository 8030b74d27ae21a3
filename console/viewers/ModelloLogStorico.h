#pragma once

#include "components/log/RecordLog.h"

#include <QAbstractTableModel>
#include <vector>

// The events of a history window's log list, oldest first: "Data ed ora" with the event's icon, then
// "Descrizione"; each row's tooltip names its type. Only the rows painted are ever turned into cells.
class ModelloLogStorico : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Mostra(std::vector<RecordLog> eventi);
    void Svuota();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& item) const override;

private:
    std::vector<RecordLog> m_eventi;
};
