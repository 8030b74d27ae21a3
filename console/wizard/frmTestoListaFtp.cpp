/*
 * Edits one Windows-1252 text file as a whole in a modal window. Modifica is the way in: it loads
 * the file with Leggi, shows the window and turns m_errore into its result, while cmdSalva_Click
 * checks, converts and writes the text. The editor works with LF line ends and the file gets CR
 * LF, so both directions convert. An empty m_errore stands for success throughout.
 */
#include "console/wizard/frmTestoListaFtp.h"

#include "common/Cp1252.h"
#include "common/Percorsi.h"
#include "console/startup/Operatore.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the window but does not read the file; Leggi must run before it is shown, or Salva would
// replace the file with an empty text.
frmTestoListaFtp::frmTestoListaFtp(const QString& file, QWidget* parent)
    : QDialog(parent), txtTesto(new QPlainTextEdit(this)), cmdSalva(new QPushButton(QStringLiteral("&Salva"), this)),
      cmdAnnulla(new QPushButton(QStringLiteral("&Annulla"), this)), m_file(file)
{
    setObjectName(QStringLiteral("frmTestoListaFtp"));
    setWindowTitle(QFileInfo(file).fileName() + QStringLiteral(" - Velmora 5"));
    txtTesto->setObjectName(QStringLiteral("txtTesto"));
    txtTesto->setAccessibleName(QFileInfo(file).fileName());
    txtTesto->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtTesto->setLineWrapMode(QPlainTextEdit::NoWrap);
    cmdSalva->setObjectName(QStringLiteral("cmdSalva"));
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdSalva->setAutoDefault(false);
    cmdAnnulla->setAutoDefault(false);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(txtTesto, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdSalva);
    pulsanti->addWidget(cmdAnnulla);
    colonna->addLayout(pulsanti);
    connect(cmdSalva, &QPushButton::clicked, this, &frmTestoListaFtp::cmdSalva_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 480);
}

bool frmTestoListaFtp::Leggi()
{
    // A file that does not exist yet is no error: the editor opens empty and saving creates it.
    if (!QFileInfo::exists(m_file))
        return true;
    const auto contenuto = Percorsi::LeggiTutto(m_file);
    if (!contenuto) {
        m_errore = QStringLiteral("Impossibile leggere il file '%1'").arg(m_file);
        return false;
    }
    QString testo = Cp1252::decode(*contenuto);
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtTesto->setPlainText(testo);
    return true;
}

void frmTestoListaFtp::cmdSalva_Click()
{
    QString testo = txtTesto->toPlainText();
    // The check comes before the write, so on a refusal the file is untouched and the window stays
    // open with the text to correct.
    if (!Cp1252::encodable(testo)) {
        Operatore::Chiedi({QStringLiteral("Velmora 5"),
                           QStringLiteral("Il testo contiene caratteri che il file non può contenere"),
                           QMessageBox::Warning, QMessageBox::Ok});
        return;
    }
    // CR LF is first reduced to LF, otherwise the next step would turn an existing CR LF into CR
    // CR LF.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    testo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (!Percorsi::ScriviAtomico(m_file, Cp1252::encode(testo))) {
        m_errore = QStringLiteral("Impossibile scrivere il file '%1'").arg(m_file);
        reject();
        return;
    }
    accept();
}

// The result of exec() is not used: leaving with Annulla keeps m_errore empty and returns true,
// just like a successful save.
bool frmTestoListaFtp::Modifica(const QString& file, QString& errore)
{
    frmTestoListaFtp finestra(file);
    if (!finestra.Leggi()) {
        errore = finestra.m_errore;
        return false;
    }
    finestra.setWindowState(Qt::WindowMaximized);
    finestra.exec();
    errore = finestra.m_errore;
    return errore.isEmpty();
}
