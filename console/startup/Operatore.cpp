/*
 * Gets the operator's answer from the first source available: an installed answerer, the scripted
 * list in the environment, or a modal message box. Chiedi makes that choice anew at each call, so
 * an answerer can be set or removed between questions. The scripted list is shared by the whole
 * process and is used up question by question.
 */
#include "console/startup/Operatore.h"

#include <QAbstractButton>
#include <QStringList>
#include <cstdio>

namespace {

// Built on first use, so it is ready even for a call made during static initialisation.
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
    // button() returns null for a button that the box does not have, so one table serves every
    // combination.
    for (const auto& [pulsante, testo] : didascalie)
        if (QAbstractButton* b = finestra.button(pulsante))
            b->setText(QString::fromUtf8(testo));
}

// The order counts: when neither Ok nor Annulla is offered, the fallback takes the first entry
// here that the question has.
const std::pair<QMessageBox::StandardButton, const char*> nomi[] = {
    {QMessageBox::Ok, "Ok"},           {QMessageBox::Yes, "Sì"},        {QMessageBox::No, "No"},
    {QMessageBox::Cancel, "Annulla"},  {QMessageBox::Abort, "Interrompi"}, {QMessageBox::Retry, "Riprova"},
    {QMessageBox::Ignore, "Ignora"},
};

QMessageBox::StandardButton RispostaScritta(const Operatore::Domanda& domanda)
{
    // Read once, at the first scripted question; later changes to the variable have no effect.
    static QStringList risposte = qEnvironmentVariable("VELMORA_RISPOSTE").split(QLatin1Char(','), Qt::SkipEmptyParts);
    QMessageBox::StandardButton risposta = QMessageBox::NoButton;
    if (!risposte.isEmpty()) {
        const QString nome = risposte.takeFirst().trimmed();
        for (const auto& [pulsante, testo] : nomi)
            if (nome.compare(QString::fromUtf8(testo), Qt::CaseInsensitive) == 0)
                risposta = pulsante;
    }
    // An unknown name or a button not offered uses up its entry and falls back. "Sì" given to an
    // Abort, Retry, Ignore question finds no Ok and no Annulla, so the loop picks Interrompi.
    if (risposta == QMessageBox::NoButton || !domanda.pulsanti.testFlag(risposta)) {
        risposta = domanda.pulsanti.testFlag(QMessageBox::Ok)       ? QMessageBox::Ok
                   : domanda.pulsanti.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel
                                                                    : QMessageBox::NoButton;
        for (const auto& [pulsante, testo] : nomi)
            if (risposta == QMessageBox::NoButton && domanda.pulsanti.testFlag(pulsante))
                risposta = pulsante;
    }
    QString nome;
    for (const auto& [pulsante, testo] : nomi)
        if (pulsante == risposta)
            nome = QString::fromUtf8(testo);
    std::fprintf(stderr, "%s: %s -> %s\n", domanda.titolo.toLocal8Bit().constData(),
                 domanda.testo.toLocal8Bit().constData(), nome.toLocal8Bit().constData());
    return risposta;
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
    // A variable that is set but empty also counts: no box opens and each question gets its
    // fallback.
    if (qEnvironmentVariableIsSet("VELMORA_RISPOSTE"))
        return RispostaScritta(domanda);
    QMessageBox finestra(domanda.icona, domanda.titolo, domanda.testo, domanda.pulsanti);
    // Otherwise Qt guesses the format, and a path or error text that looks like markup would be
    // rendered as such.
    finestra.setTextFormat(Qt::PlainText);
    Didascalie(finestra);
    return QMessageBox::StandardButton(finestra.exec());
}

} // namespace Operatore
