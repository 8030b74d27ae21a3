/*
 * Reads the whole log file at once, keeps the records that pass the filter and only then replaces
 * the rows of the window with the last of them. Every early return comes before the list is
 * cleared, so a file that cannot be used leaves the old rows in place.
 */
#include "components/log/windows/CaricaLogInLista.h"

#include "common/ListaTesto.h"
#include "components/log/windows/FinestraLog.h"
#include "components/log/FormatoLog.h"
#include "components/log/RecordLog.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <vector>

namespace {

// Only a file that is still empty gets the header, so that a record appended meanwhile is kept.
void ScriviIntestazione(const QString& file, const QString& nomeApplicazione)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append) && f.size() == 0)
        f.write(FormatoLog::RigaIntestazione(QDate::currentDate(), nomeApplicazione));
}

} // namespace

void CaricaLogInLista(const QString& strFileLog, const QString& strNomeApplicazione, FinestraLog& finestra,
                      bool blnTutti)
{
    if (!QFileInfo(strFileLog).isFile())
        return;
    QFile f(strFileLog);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray contenuto = f.readAll();
    f.close();
    if (contenuto.isEmpty()) {
        ScriviIntestazione(strFileLog, strNomeApplicazione);
        return;
    }

    std::vector<RecordLog> filtrati;
    const QStringList righe = ListaTesto::Righe(contenuto);
    // The first line is the header, so the records start at index 1.
    for (qsizetype i = 1; i < righe.size(); ++i) {
        auto record = LeggiRecordLog(righe[i]);
        // Without blnTutti, type 1 and anything below it is left out.
        if (record && (blnTutti || record->tipo > 1))
            filtrati.push_back(std::move(*record));
    }
    const qsizetype limite = qMax<qsizetype>(finestra.intNumeroRigheLog(), 0);
    // With 250 records and a limit of 100 the first 150 are skipped; a limit of zero or less skips
    // none.
    const qsizetype salta = limite > 0 ? qMax<qsizetype>(qsizetype(filtrati.size()) - limite, 0) : 0;

    finestra.SvuotaLista();
    for (auto r = filtrati.begin() + salta; r != filtrati.end(); ++r)
        finestra.AccodaRiga(r->ora, r->testo, FinestraLog::IconaPerTipo(r->tipo),
                            FinestraLog::SuggerimentoPerTipo(r->tipo));
    QTableWidget* lista = finestra.LstVwLog();
    if (lista->rowCount() > 0) {
        lista->selectRow(lista->rowCount() - 1);
        lista->scrollToBottom();
    }
}
