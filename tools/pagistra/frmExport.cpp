#include "tools/pagistra/frmExport.h"

#include "components/jet/DatabaseAperto.h"
#include "platform/widgets/CentraForm.h"
#include "tools/pagistra/CopiaDatabase.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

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
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstClientiExport, 1);
    layout->addWidget(cmdExport, 0, Qt::AlignLeft);
    layout->addWidget(lblInfo);
    connect(cmdExport, &QPushButton::clicked, this, &frmExport::Esporta);

    if (const auto database = DatabaseAperto::Apri(m_cartella + QStringLiteral("/Formati.mdb"), false)) {
        QSqlQuery query(database->Database());
        if (query.exec(QStringLiteral("SELECT SiglaCliente FROM QrySiglaClienteGlobale"))) {
            while (query.next()) {
                auto* voce = new QListWidgetItem(query.value(0).toString(), lstClientiExport);
                voce->setSelected(voce->text() == QLatin1String("000"));
            }
        }
    }
    resize(320, 420);
    CentraForm(this);
}

void frmExport::Info(const QString& testo)
{
    lblInfo->setText(testo);
    lblInfo->repaint();
}

bool frmExport::Esporta()
{
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_chiudiEditor)
        m_chiudiEditor();
    const QString errore = EseguiExport();
    QApplication::restoreOverrideCursor();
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
        QFile::remove(temporaneo);
        QSqlQuery copia(database->Database());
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
            db.transaction();
            for (const char* tabella : {"Formati", "FormatiRetro"}) {
                QSqlQuery elimina(db);
                elimina.prepare(QStringLiteral("DELETE FROM ") + QLatin1String(tabella)
                                + QStringLiteral(" WHERE SiglaCliente = ?"));
                for (const QString& sigla : tolti) {
                    elimina.addBindValue(sigla);
                    if (errore.isEmpty() && !elimina.exec())
                        errore = elimina.lastError().text();
                }
            }
            if (errore.isEmpty() && !db.commit())
                errore = db.lastError().text();
            if (!errore.isEmpty())
                db.rollback();
            Info(QStringLiteral("Compattazione database in corso..."));
            QSqlQuery compatta(db);
            if (errore.isEmpty() && !compatta.exec(QStringLiteral("VACUUM")))
                errore = compatta.lastError().text();
        }
    }
    if (errore.isEmpty())
        errore = CopiaDatabase::Sostituisci(temporaneo, destinazione);
    if (!errore.isEmpty())
        QFile::remove(temporaneo);
    return errore;
}
