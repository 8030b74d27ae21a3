/*
 * Fills a history window's list from a log file. PreparaListaLog() gives the view its model and
 * must come before the other two functions, which take that model for granted. CaricaFileLog()
 * reads the whole file, decodes it line by line, keeps the newest events and hands them to the
 * model in one go.
 */
#include "console/viewers/LogStorico.h"

#include "common/Cp1252.h"
#include "common/ListaTesto.h"
#include "components/log/RecordLog.h"
#include "console/viewers/ModelloLogStorico.h"

#include <QFile>
#include <QHeaderView>
#include <QTableView>

#include <deque>
#include <iterator>

namespace {

ModelloLogStorico& Eventi(QTableView& LstVwLog)
{
    // The cast is unchecked: it holds only for a view whose model was set by PreparaListaLog().
    return *static_cast<ModelloLogStorico*>(LstVwLog.model());
}

} // namespace

void PreparaListaLog(QTableView& LstVwLog)
{
    // The view does not take ownership through setModel(); the model is freed with it because it
    // is its child. The column width below needs the model in place, as the columns come from it.
    LstVwLog.setModel(new ModelloLogStorico(&LstVwLog));
    LstVwLog.setFont(QFont(QStringLiteral("Courier")));
    LstVwLog.setSelectionBehavior(QAbstractItemView::SelectRows);
    LstVwLog.setSelectionMode(QAbstractItemView::SingleSelection);
    LstVwLog.setEditTriggers(QAbstractItemView::NoEditTriggers);
    LstVwLog.setWordWrap(false);
    LstVwLog.setShowGrid(false);
    LstVwLog.verticalHeader()->hide();
    LstVwLog.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    LstVwLog.verticalHeader()->setDefaultSectionSize(LstVwLog.fontMetrics().height() + 4);
    LstVwLog.horizontalHeader()->setStretchLastSection(true);
    LstVwLog.setColumnWidth(0, LstVwLog.fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 32);
}

void SvuotaListaLog(QTableView& LstVwLog)
{
    Eventi(LstVwLog).Svuota();
}

EsitoLogStorico CaricaFileLog(const QString& strFileLog, qint16 intNumeroRigheLog, QTableView& LstVwLog)
{
    EsitoLogStorico esito;
    ModelloLogStorico& eventi = Eventi(LstVwLog);
    // Emptied before the file is opened, so a failed load does not leave another log's events on
    // show.
    eventi.Svuota();
    QFile file(strFileLog);
    if (!file.open(QIODevice::ReadOnly))
        return esito;
    const QByteArray contenuto = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return esito;
    esito.letto = true;

    // only the events to show are kept
    const size_t limite = intNumeroRigheLog > 0 ? size_t(intNumeroRigheLog) : SIZE_MAX;
    std::deque<RecordLog> ultimi;
    // The lines are views into contenuto, which must stay alive and unchanged through the loop.
    const std::vector<QByteArrayView> righe = ListaTesto::RigheDi(QByteArrayView(contenuto));
    for (size_t i = 1; i < righe.size(); ++i) {
        if (righe[i].trimmed().isEmpty())
            continue;
        auto record = LeggiRecordLog(Cp1252::decode(righe[i]));
        if (!record || record->tipo < INT16_MIN || record->tipo > INT16_MAX) {
            esito.rigaIllegibile = qint32(i + 1);
            break;
        }
        ultimi.push_back(std::move(*record));
        // With a limit of 3 and five events, the first two are dropped and 3, 4 and 5 remain in
        // order.
        if (ultimi.size() > limite)
            ultimi.pop_front();
    }

    esito.mostrati = qint32(ultimi.size());
    eventi.Mostra({std::make_move_iterator(ultimi.begin()), std::make_move_iterator(ultimi.end())});
    if (esito.mostrati > 0) {
        // The selection has to follow Mostra(), whose model reset clears it.
        LstVwLog.selectRow(esito.mostrati - 1);
        LstVwLog.scrollToBottom();
    }
    return esito;
}
