/*
 * Asks for the six fields of a key and copies an existing row of Formati or FormatiRetro under it.
 * A timer runs ControllaChiave, which shows the first obstacle in lblStato and decides whether Ok
 * is enabled. Ok repeats the check and copies with a single INSERT from a SELECT; on success
 * m_rowidNuovo holds the new row's rowid and the dialog is accepted, on failure it stays open with
 * a message.
 */
#include "tools/pagistra/frmCopiaFormato.h"

#include "common/Italiano.h"
#include "engine/formats/SchemaFormati.h"
#include "platform/widgets/CentraForm.h"
#include "tools/pagistra/Interazione.h"
#include "tools/pagistra/ModelloFormati.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

// The box has no parent yet; it passes to the dialog with the layout it is added to.
QLineEdit* Testo(const QString& nome, int massimo)
{
    auto* casella = new QLineEdit;
    casella->setObjectName(nome);
    casella->setAccessibleName(nome);
    casella->setMaxLength(massimo);
    return casella;
}

} // namespace

frmCopiaFormato::frmCopiaFormato(bool retro, const QSqlDatabase& database, qint64 rowidOrigine, QWidget* parent)
    : QDialog(parent), m_retro(retro), m_database(database), m_rowidOrigine(rowidOrigine)
{
    setWindowTitle(retro ? QStringLiteral("Copia formato retro") : QStringLiteral("Copia formato"));
    txtIDFormato = Testo(QStringLiteral("ID Formato"), 2);
    txtSigla = Testo(QStringLiteral("Sigla cliente"), 3);
    txtDitta = Testo(QStringLiteral("Codice ditta"), 3);
    txtSuddivisione = Testo(QStringLiteral("Suddivisione"), 2);
    cmbLingua = new QComboBox;
    cmbLingua->setAccessibleName(QStringLiteral("Lingua"));
    cmbLingua->addItems({QStringLiteral("FR"), QStringLiteral("IN"), QStringLiteral("IT"), QStringLiteral("TE")});
    // Adding items selects the first one; -1 undoes that, so the language must be chosen and
    // ControllaChiave can tell when it was not.
    cmbLingua->setCurrentIndex(-1);
    cmbTipoDocumento = new QComboBox;
    cmbTipoDocumento->setAccessibleName(QStringLiteral("Tipo documento"));
    // The number stored with the item is what goes into the key, not its place in the list: Email
    // stands at index 0 and is written as 3.
    cmbTipoDocumento->addItem(QStringLiteral("Email"), 3);
    cmbTipoDocumento->addItem(QStringLiteral("Fax"), 1);
    cmbTipoDocumento->addItem(QStringLiteral("Stampa"), 2);
    cmbTipoDocumento->setCurrentIndex(-1);
    cmdOk = new QPushButton(QStringLiteral("Ok"));
    cmdOk->setAccessibleName(QStringLiteral("Ok"));
    cmdOk->setDefault(true);
    // Stays disabled until the first tick, half a second after opening.
    cmdOk->setEnabled(false);
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"));
    cmdAnnulla->setAccessibleName(QStringLiteral("Annulla"));
    lblStato = new QLabel(QStringLiteral("Adesso è possibile copiare il formato"));
    lblStato->setAccessibleName(QStringLiteral("Stato"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("ID Formato"), txtIDFormato);
    form->addRow(QStringLiteral("Sigla cliente"), txtSigla);
    form->addRow(QStringLiteral("Codice ditta"), txtDitta);
    form->addRow(QStringLiteral("Suddivisione"), txtSuddivisione);
    form->addRow(QStringLiteral("Lingua"), cmbLingua);
    form->addRow(QStringLiteral("Tipo documento"), cmbTipoDocumento);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOk);
    pulsanti->addWidget(cmdAnnulla);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(pulsanti);
    layout->addWidget(lblStato);

    connect(cmdOk, &QPushButton::clicked, this, &frmCopiaFormato::Ok);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    tmrCheck.setInterval(500);
    // Checking by timer rather than on edits also notices a key that was taken or freed in the
    // database while the dialog stands open.
    connect(&tmrCheck, &QTimer::timeout, this, [this] { cmdOk->setEnabled(ControllaChiave()); });
    tmrCheck.start();
    CentraForm(this);
}

QString frmCopiaFormato::Tabella() const
{
    return m_retro ? QStringLiteral("FormatiRetro") : QStringLiteral("Formati");
}

bool frmCopiaFormato::ControllaChiave()
{
    // Listed in the order of the form, so the message leads the user from top to bottom.
    // Suddivisione is not required. Trimming serves this test alone: a field of blanks counts as
    // missing, but " A" goes on with its blank.
    const struct {
        bool manca;
        const char* stato;
    } prove[] = {
        {Italiano::Trim(txtIDFormato->text()).isEmpty(), "Inserire l'ID formato di destinazione"},
        {Italiano::Trim(txtSigla->text()).isEmpty(), "Inserire la sigla cliente di destinazione"},
        {Italiano::Trim(txtDitta->text()).isEmpty(), "Inserire il codice ditta di destinazione"},
        {cmbLingua->currentIndex() < 0, "Selezionare la lingua di destinazione"},
        {cmbTipoDocumento->currentIndex() < 0, "Selezionare il tipo documento di destinazione"},
    };
    for (const auto& prova : prove) {
        if (prova.manca) {
            lblStato->setText(QString::fromUtf8(prova.stato));
            return false;
        }
    }
    // the key as typed, blanks kept, sought with bound values
    QSqlQuery query(m_database);
    // Only the table name, one of the two fixed ones, is joined into the text.
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + Tabella()
                  + QStringLiteral(" WHERE IDFormato = ? AND SiglaCliente = ? AND CodiceDitta = ? AND "
                                   "CodiceSuddivisione = ? AND Lingua = ? AND TipoDocumento = ?"));
    // The values must follow the order of the placeholders, the type as its stored number and the
    // language as its text.
    for (const QVariant& valore : {QVariant(txtIDFormato->text()), QVariant(txtSigla->text()),
                                   QVariant(txtDitta->text()), QVariant(txtSuddivisione->text()),
                                   QVariant(cmbLingua->currentText()), cmbTipoDocumento->currentData()})
        query.addBindValue(valore);
    // COUNT gives one row even when nothing matches, so a missing row means a failed reading; the
    // key is then treated as not usable.
    if (!query.exec() || !query.next()) {
        lblStato->setText(QStringLiteral("Impossibile leggere il database dei formati"));
        return false;
    }
    if (query.value(0).toInt() > 0) {
        lblStato->setText(QStringLiteral("Il formato specificato è già esistente"));
        return false;
    }
    lblStato->setText(QStringLiteral("Adesso è possibile copiare il formato"));
    return true;
}

void frmCopiaFormato::Ok()
{
    // The timer's last answer can be half a second old, and the fields or the table may have
    // changed since.
    if (!ControllaChiave())
        return;
    // every field of the row copied, the key replaced by the typed one
    const QStringList chiave = {QStringLiteral("IDFormato"), QStringLiteral("SiglaCliente"), QStringLiteral("CodiceDitta"),
                                QStringLiteral("CodiceSuddivisione"), QStringLiteral("Lingua"),
                                QStringLiteral("TipoDocumento")};
    QStringList altri;
    // The other fields come from the schema's list, so they need not be named here. The quotes
    // make each name an identifier even where it would clash with an SQL word.
    for (const QString& campo : SchemaFormati::Campi(m_retro)) {
        if (!chiave.contains(campo))
            altri << QLatin1Char('"') + campo + QLatin1Char('"');
    }
    const QString elenco = altri.join(QStringLiteral(", "));
    QSqlQuery query(m_database);
    // The same list stands in the column list and in the SELECT, so each value returns to its own
    // field. With other fields A and B it reads: six key names, "A", "B", then SELECT six
    // placeholders, "A", "B".
    query.prepare(QStringLiteral("INSERT INTO ") + Tabella() + QStringLiteral(" (") + chiave.join(QStringLiteral(", "))
                  + QStringLiteral(", ") + elenco + QStringLiteral(") SELECT ?, ?, ?, ?, ?, ?, ") + elenco
                  + QStringLiteral(" FROM ") + Tabella() + QStringLiteral(" WHERE rowid = ?"));
    for (const QVariant& valore : {QVariant(txtIDFormato->text()), QVariant(txtSigla->text()),
                                   QVariant(txtDitta->text()), QVariant(txtSuddivisione->text()),
                                   QVariant(cmbLingua->currentText()), cmbTipoDocumento->currentData()})
        query.addBindValue(valore);
    // Bound last, as the seventh placeholder is the one in the WHERE clause.
    query.addBindValue(m_rowidOrigine);
    // If the origin row is gone the statement succeeds but inserts nothing, so the number of rows
    // is tested as well.
    if (!query.exec() || query.numRowsAffected() != 1) {
        lblStato->setText(ModelloFormati::MessaggioDatabase(query.lastError().databaseText()));
        return;
    }
    m_rowidNuovo = query.lastInsertId().toLongLong();
    // Another tick would find the key just written and report it as already existing.
    tmrCheck.stop();
    accept();
}
