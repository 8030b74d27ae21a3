#include "console/viewers/LogStorico.h"

#include "common/Cp1252.h"
#include "common/ListaTesto.h"
#include "components/log/RecordLog.h"
#include "components/log/windows/FinestraLog.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QStyle>
#include <QTableWidget>

#include <array>
#include <deque>

namespace {

// One icon per kind of event: information, warning, error, any other.
const std::array<QIcon, 4>& IconeLog()
{
    static const std::array<QIcon, 4> icone = [] {
        QStyle* stile = QApplication::style();
        return std::array<QIcon, 4>{stile->standardIcon(QStyle::SP_MessageBoxInformation),
                                    stile->standardIcon(QStyle::SP_MessageBoxWarning),
                                    stile->standardIcon(QStyle::SP_MessageBoxCritical),
                                    stile->standardIcon(QStyle::SP_MessageBoxQuestion)};
    }();
    return icone;
}

QTableWidgetItem* Cella(const QString& testo, const QString& suggerimento)
{
    auto* cella = new QTableWidgetItem(testo);
    cella->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    cella->setToolTip(suggerimento);
    return cella;
}

} // namespace

void PreparaListaLog(QTableWidget& LstVwLog)
{
    LstVwLog.setColumnCount(2);
    LstVwLog.setHorizontalHeaderLabels({QStringLiteral("Data ed ora"), QStringLiteral("Descrizione")});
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

EsitoLogStorico CaricaFileLog(const QString& strFileLog, qint16 intNumeroRigheLog, QTableWidget& LstVwLog)
{
    EsitoLogStorico esito;
    LstVwLog.setRowCount(0);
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
        if (ultimi.size() > limite)
            ultimi.pop_front();
    }

    const std::array<QIcon, 4>& icone = IconeLog();
    LstVwLog.setRowCount(int(ultimi.size()));
    int riga = 0;
    for (const RecordLog& evento : ultimi) {
        const QString suggerimento = FinestraLog::SuggerimentoPerTipo(evento.tipo);
        QTableWidgetItem* ora = Cella(evento.ora, suggerimento);
        ora->setIcon(icone[size_t(FinestraLog::IconaPerTipo(evento.tipo) - 1)]);
        LstVwLog.setItem(riga, 0, ora);
        LstVwLog.setItem(riga, 1, Cella(evento.testo, suggerimento));
        ++riga;
    }
    esito.mostrati = riga;
    if (riga > 0) {
        LstVwLog.selectRow(riga - 1);
        LstVwLog.scrollToBottom();
    }
    return esito;
}
