/*
 * Builds the entry form, checks what was typed and hands it back. Chiedi runs the dialog; its OK
 * button leads to conferma, which reads the fields through Dati and closes the dialog only when
 * Controlla gives no reason against them. Cancel closes it without data.
 */
#include "components/dialup/windows/FModelloVoce.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit* Campo(QWidget* genitore, const char* nome, const QString& testo)
{
    auto* campo = new QLineEdit(testo, genitore);
    // The object name lets code outside the class find the field, whose pointer is private.
    campo->setObjectName(QLatin1String(nome));
    return campo;
}

} // namespace

FModelloVoce::FModelloVoce(QWidget* proprietario, const DatiVoce& dati, bool nuova)
    : QDialog(proprietario),
      m_nome(Campo(this, "txtEntryName", dati.Nome)),
      m_dispositivo(Campo(this, "txtDevice", dati.Dispositivo)),
      m_velocita(Campo(this, "txtSpeed", dati.Velocita)),
      m_numero(Campo(this, "txtPhoneNumber", dati.Numero)),
      m_motivo(new QLabel(this))
{
    setWindowTitle(nuova ? QStringLiteral("Create Entry") : QStringLiteral("Edit Entry"));
    // The name tells which entry is being edited, so it can be typed only for a new one.
    m_nome->setReadOnly(!nuova);
    m_motivo->setObjectName(QStringLiteral("lblReason"));
    // Shows the reason literally, even if it holds characters that look like markup.
    m_motivo->setTextFormat(Qt::PlainText);
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* schema = new QFormLayout(this);
    schema->addRow(QStringLiteral("Entry name"), m_nome);
    schema->addRow(QStringLiteral("Device"), m_dispositivo);
    schema->addRow(QStringLiteral("Speed"), m_velocita);
    schema->addRow(QStringLiteral("Phone number"), m_numero);
    schema->addRow(m_motivo);
    schema->addRow(pulsanti);
    // Goes to conferma and not straight to accept, which would close the dialog before the check.
    connect(pulsanti, &QDialogButtonBox::accepted, this, &FModelloVoce::conferma);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

DatiVoce FModelloVoce::Dati() const
{
    DatiVoce dati;
    dati.Nome = m_nome->text().trimmed();
    dati.Dispositivo = m_dispositivo->text().trimmed();
    dati.Velocita = m_velocita->text().trimmed();
    dati.Numero = m_numero->text().trimmed();
    return dati;
}

void FModelloVoce::conferma()
{
    const QString motivo = Dati().Controlla();
    // An empty reason also clears the text left by an earlier refusal.
    m_motivo->setText(motivo);
    if (motivo.isEmpty())
        accept();
}

std::optional<DatiVoce> FModelloVoce::Chiedi(QWidget* proprietario, const DatiVoce& dati, bool nuova)
{
    FModelloVoce finestra(proprietario, dati, nuova);
    if (finestra.exec() != QDialog::Accepted)
        return std::nullopt;
    return finestra.Dati();
}
