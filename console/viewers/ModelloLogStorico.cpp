/*
 * Serves a list of log events to a table view as two columns. The events are replaced as a whole
 * through Mostra(), and the view then asks data() for the text, icon and tooltip of the cells it
 * needs. The kind of an event is translated by FinestraLog, so icons and tooltips follow its
 * numbering.
 */
#include "console/viewers/ModelloLogStorico.h"

#include "components/log/windows/FinestraLog.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <array>

namespace {

// One icon per kind of event: information, warning, error, any other.
const std::array<QIcon, 4>& IconeLog()
{
    // Built at the first call and not at program start, since the style needs a running
    // QApplication. The icons are then kept, even if the style changes later.
    static const std::array<QIcon, 4> icone = [] {
        QStyle* stile = QApplication::style();
        return std::array<QIcon, 4>{stile->standardIcon(QStyle::SP_MessageBoxInformation),
                                    stile->standardIcon(QStyle::SP_MessageBoxWarning),
                                    stile->standardIcon(QStyle::SP_MessageBoxCritical),
                                    stile->standardIcon(QStyle::SP_MessageBoxQuestion)};
    }();
    return icone;
}

} // namespace

void ModelloLogStorico::Mostra(std::vector<RecordLog> eventi)
{
    // The swap must stay between the two reset calls: views drop their indexes and selection, and
    // ask for the row count again.
    beginResetModel();
    m_eventi = std::move(eventi);
    endResetModel();
}

void ModelloLogStorico::Svuota()
{
    Mostra({});
}

int ModelloLogStorico::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : int(m_eventi.size());
}

int ModelloLogStorico::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ModelloLogStorico::data(const QModelIndex& item, int role) const
{
    if (!item.isValid() || item.row() >= rowCount())
        return QVariant();
    const RecordLog& evento = m_eventi[size_t(item.row())];
    switch (role) {
    case Qt::DisplayRole:
        return item.column() == 0 ? evento.ora : evento.testo;
    case Qt::DecorationRole:
        // IconaPerTipo() counts from 1 and the array from 0, so icon 1 is the information one at
        // index 0. Its result must stay within 1 to 4, as the array access is unchecked.
        if (item.column() == 0)
            return IconeLog()[size_t(FinestraLog::IconaPerTipo(evento.tipo) - 1)];
        return QVariant();
    case Qt::ToolTipRole:
        return FinestraLog::SuggerimentoPerTipo(evento.tipo);
    default:
        return QVariant();
    }
}

QVariant ModelloLogStorico::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("Data ed ora") : QStringLiteral("Descrizione");
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ModelloLogStorico::flags(const QModelIndex& item) const
{
    // Without ItemIsEditable the cells are read-only whatever edit triggers the view has.
    return item.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
