#include "console/startup/Operatore.h"

#include <QAbstractButton>

namespace {

Operatore::Risponditore& risponditore()
{
    static Operatore::Risponditore r;
    return r;
}

// The buttons' Italian captions: the console carries no Qt translation.
void Didascalie(QMessageBox& finestra)
{
    const std::pair<QMessageBox::StandardButton, const char*> didascalie[] = {
        {QMessageBox::Yes, "Sì"},          {QMessageBox::No, "No"},         {QMessageBox::Cancel, "Annulla"},
        {QMessageBox::Abort, "Interrompi"}, {QMessageBox::Retry, "Riprova"}, {QMessageBox::Ignore, "Ignora"},
    };
    for (const auto& [pulsante, testo] : didascalie)
        if (QAbstractButton* b = finestra.button(pulsante))
            b->setText(QString::fromUtf8(testo));
}

} // namespace

namespace Operatore {

void setRisponditore(Risponditore r)
{
    risponditore() = std::move(r);
}

QMessageBox::StandardButton Chiedi(const Domanda& domanda)
{
    if (risponditore())
        return risponditore()(domanda);
    QMessageBox finestra(domanda.icona, domanda.titolo, domanda.testo, domanda.pulsanti);
    finestra.setTextFormat(Qt::PlainText);
    Didascalie(finestra);
    return QMessageBox::StandardButton(finestra.exec());
}

} // namespace Operatore
