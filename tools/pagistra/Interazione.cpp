/*
 * Answers the editor's questions with Qt's standard dialogs, through one replaceable object.
 * Callers go through Interazione::Corrente() each time, so an object given to Imposta takes effect
 * from the next question. Avviso is the short way to a message with OK alone.
 */
#include "tools/pagistra/Interazione.h"

#include "tools/pagistra/Comuni.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>

namespace {

class InterazioneQt final : public Interazione {
public:
    QMessageBox::StandardButton Messaggio(QWidget* padre, const QString& testo, QMessageBox::Icon icona,
                                          QMessageBox::StandardButtons pulsanti, const QString& titolo) override
    {
        QMessageBox box(icona, titolo, testo, pulsanti, padre);
        // Plain text keeps a file name or an error containing "<" from being drawn as markup.
        box.setTextFormat(Qt::PlainText);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

    QString Domanda(QWidget* padre, const QString& testo, const QString& titolo, const QString& predefinito,
                    bool* annullato) override
    {
        bool ok = false;
        const QString risposta = QInputDialog::getText(padre, titolo, testo, QLineEdit::Normal, predefinito, &ok);
        // The caller may pass null when a Cancel and an empty answer mean the same to it.
        if (annullato)
            *annullato = !ok;
        return ok ? risposta : QString();
    }

    QString ApriFile(QWidget* padre, const QString& titolo, const QString& filtro, const QString& cartella) override
    {
        return QFileDialog::getOpenFileName(padre, titolo, cartella, filtro);
    }

    bool ScegliCarattere(QWidget* padre, QFont& carattere) override
    {
        bool ok = false;
        const QFont scelto = QFontDialog::getFont(&ok, carattere, padre, QString(), QFontDialog::DontUseNativeDialog);
        if (ok)
            carattere = scelto;
        return ok;
    }

    bool ScegliStampante(QWidget* padre, const QStringList& stampanti, QString& scelta) override
    {
        bool ok = false;
        // A printer that is not in the list gives -1, raised to 0 so that the first one is
        // proposed.
        const int corrente = std::max<int>(0, static_cast<int>(stampanti.indexOf(scelta)));
        const QString nome = QInputDialog::getItem(padre, QStringLiteral("Stampa"), QStringLiteral("Stampante:"),
                                                   stampanti, corrente, false, &ok);
        if (ok)
            scelta = nome;
        return ok && !nome.isEmpty();
    }
};

// Defined before corrente, which points to it from the start.
InterazioneQt qt;
Interazione* corrente = &qt;

} // namespace

Interazione& Interazione::Corrente()
{
    return *corrente;
}

void Interazione::Imposta(Interazione* interazione)
{
    // Null goes back to Qt's dialogs. The object is not owned: whoever sets it must keep it alive
    // until another is set.
    corrente = interazione ? interazione : &qt;
}

void Avviso(QWidget* padre, const QString& testo, QMessageBox::Icon icona)
{
    Interazione::Corrente().Messaggio(padre, testo, icona, QMessageBox::Ok, Pagistra::Comuni::TitoloMessaggi());
}
