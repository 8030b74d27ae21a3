/*
 * Lists the customer codes of the formats database and writes a copy of it without the rows of the
 * unmarked codes. The button leads to Esporta, which locks the dialog, has the editor closed and
 * runs EseguiExport; that returns an empty text on success or the reason for a failure, which
 * Esporta turns into the final message. The work runs in the calling thread from start to end,
 * with Info painting each stage. Each database connection lives in its own block, so it is closed
 * before the next step touches the file.
 */
#include "tools/pagistra/frmExport.h"

#include "components/jet/DatabaseAperto.h"
#include "platform/widgets/CentraForm.h"
#include "platform/widgets/Clessidra.h"
#include "tools/pagistra/CopiaDatabase.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

constexpr int twipsPerPixel = 15;
// Below this client width or height, in twips, the controls stay where they are.
constexpr int limiteTwips = 2000;
// The band under the list that holds the button and the progress text.
constexpr int fascia = 1500 / twipsPerPixel;
constexpr int margine = 8;
constexpr int altezzaPulsante = 30;
// What is left of the band after the button and three margins: 100 - 30 - 24 = 46 pixels. The
// margins go above the button, between button and text, and under the text.
constexpr int altezzaInfo = fascia - altezzaPulsante - 3 * margine;

} // namespace

frmExport::frmExport(QString cartella, std::function<void()> chiudiEditor, QWidget* parent)
    : QDialog(parent), m_cartella(std::move(cartella)), m_chiudiEditor(std::move(chiudiEditor))
{
    setWindowTitle(QStringLiteral("Export"));
    lstClientiExport = new QListWidget(this);
    lstClientiExport->setAccessibleName(QStringLiteral("Clienti da esportare"));
    lstClientiExport->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdExport = new QPushButton(QStringLiteral("Export"), this);
    cmdExport->setAccessibleName(QStringLiteral("Export"));
    lblInfo = new QLabel(this);
    lblInfo->setAccessibleName(QStringLiteral("Informazioni"));
    lblInfo->setTextFormat(Qt::PlainText);
    lblInfo->setWordWrap(true);
    lblInfo->setIndent(margine);   // the label spans the width; its text keeps off the edge
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The size must be set before the geometries below, which are computed from width() and
    // height(). At 420 pixels high the list gets 320, the button starts at 328 and the text at
    // 366.
    resize(320, 420);
    cmdExport->setGeometry(margine, height() - fascia + margine, std::max(96, cmdExport->sizeHint().width()),
                           altezzaPulsante);
    lblInfo->setGeometry(0, cmdExport->geometry().bottom() + 1 + margine, width(), altezzaInfo);
    lstClientiExport->setGeometry(0, 0, width(), height() - fascia);
    connect(cmdExport, &QPushButton::clicked, this, &frmExport::Esporta);

    // When the database does not open or the query fails, the list simply stays empty.
    if (const auto database = DatabaseAperto::Apri(m_cartella + QStringLiteral("/Formati.mdb"), false)) {
        QSqlQuery query(database->Database());
        if (query.exec(QStringLiteral("SELECT SiglaCliente FROM QrySiglaClienteGlobale"))) {
            while (query.next()) {
                auto* voce = new QListWidgetItem(query.value(0).toString(), lstClientiExport);
                voce->setSelected(voce->text() == QLatin1String("000"));
            }
        }
    }
    CentraForm(this);
}

void frmExport::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    // 133 pixels are 1995 twips and stop here; 134 are 2010 and go on.
    if (width() * twipsPerPixel < limiteTwips || height() * twipsPerPixel < limiteTwips)
        return;
    // the button and the text keep their place in the band under the list, so the list never covers them
    const int scostamento = height() - fascia - lstClientiExport->height();
    // The shift above has to be measured before this line changes the list's height. It is taken
    // from the list and not from the event's old size, because resizes skipped by the limit leave
    // the controls behind the window: with the list still 34 high, a window of 300 gives 300 - 100
    // - 34 = 166.
    lstClientiExport->setGeometry(0, 0, width(), height() - fascia);
    cmdExport->move(cmdExport->x(), cmdExport->y() + scostamento);
    lblInfo->setGeometry(0, lblInfo->y() + scostamento, width(), lblInfo->height());
}

void frmExport::Info(const QString& testo)
{
    lblInfo->setText(testo);
    // setText alone only schedules a paint, and the event loop does not run during the export; the
    // text has to be painted at once to be seen.
    lblInfo->repaint();
}

bool frmExport::Esporta()
{
    setEnabled(false);
    QString errore;
    {
        // The block ends the wait cursor object before the dialog is enabled again and the outcome
        // is shown.
        const Clessidra clessidra;
        // Calling an empty std::function throws, so this test is what lets a caller pass none.
        if (m_chiudiEditor)
            m_chiudiEditor();
        errore = EseguiExport();
    }
    setEnabled(true);
    if (!errore.isEmpty()) {
        Info(QStringLiteral("Export non riuscito: ") + errore);
        return false;
    }
    Info(QStringLiteral("Export completato"));
    return true;
}

QString frmExport::EseguiExport()
{
    const QString sorgente = m_cartella + QStringLiteral("/Formati.mdb");
    const QString destinazione = m_cartella + QStringLiteral("/FormatiExp.mdb");
    const QString temporaneo = CopiaDatabase::NomeTemporaneo(destinazione);
    Info(QStringLiteral("Copia database in corso..."));
    {
        const auto database = DatabaseAperto::Apri(sorgente, false);
        if (!database)
            return QStringLiteral("impossibile aprire '") + sorgente + QLatin1Char('\'');
        // VACUUM INTO refuses a target that already has content, so a leftover from an interrupted
        // run must go first.
        QFile::remove(temporaneo);
        QSqlQuery copia(database->Database());
        // The name is bound as a value, so an apostrophe in the folder's path needs no escaping.
        // The statement reads the source and writes a new, compact file with its tables, views and
        // triggers.
        copia.prepare(QStringLiteral("VACUUM INTO ?"));
        copia.addBindValue(temporaneo);
        if (!copia.exec())
            return copia.lastError().text();
    }
    // the first entry of a code decides whether its formats go
    QSet<QString> visti;
    QStringList tenuti;
    QStringList tolti;
    for (int k = 0; k < lstClientiExport->count(); ++k) {
        const QListWidgetItem* voce = lstClientiExport->item(k);
        // If AB is listed twice, marked first and unmarked later, the second entry is skipped and
        // the rows of AB stay.
        if (visti.contains(voce->text()))
            continue;
        visti.insert(voce->text());
        (voce->isSelected() ? tenuti : tolti) << voce->text();
    }
    Info(QStringLiteral("Eliminazione dei formati non necessari in corso..."));
    QString errore;
    {
        const auto copia = DatabaseAperto::ApriCopiaDiLavoro(temporaneo);
        if (!copia) {
            errore = QStringLiteral("impossibile aprire la copia");
        } else {
            QSqlDatabase db = copia->Database();
            // Both tables are thinned in one transaction, so a refused delete in the second also
            // undoes those in the first.
            db.transaction();
            for (const char* tabella : {"Formati", "FormatiRetro"}) {
                QSqlQuery elimina(db);
                elimina.prepare(QStringLiteral("DELETE FROM ") + QLatin1String(tabella)
                                + QStringLiteral(" WHERE SiglaCliente = ?"));
                for (const QString& sigla : tolti) {
                    elimina.addBindValue(sigla);
                    // After the first error no further delete runs, so the text returned is that
                    // of the original cause.
                    if (errore.isEmpty() && !elimina.exec())
                        errore = elimina.lastError().text();
                }
            }
            // A failed commit sets the error too and therefore falls into the rollback below.
            if (errore.isEmpty() && !db.commit())
                errore = db.lastError().text();
            if (!errore.isEmpty())
                db.rollback();
            Info(QStringLiteral("Compattazione database in corso..."));
            // Deleted rows leave free pages in the file, which VACUUM gives back. It cannot run
            // inside a transaction, hence its place after the commit.
            QSqlQuery compatta(db);
            if (errore.isEmpty() && !compatta.exec(QStringLiteral("VACUUM")))
                errore = compatta.lastError().text();
        }
    }
    // Reached with the copy's connection closed, since the block above has ended; only a complete
    // copy is handed over to the final name.
    if (errore.isEmpty())
        errore = CopiaDatabase::Sostituisci(temporaneo, destinazione);
    if (!errore.isEmpty())
        QFile::remove(temporaneo);
    return errore;
}
