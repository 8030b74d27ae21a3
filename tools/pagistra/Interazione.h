#pragma once

#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

// Everything the editor asks the operator through a standard dialog: messages, input boxes, the open-file, font
// and printer dialogs. The program answers with Qt's dialogs; tests put their own answers in its place.
class Interazione {
public:
    virtual ~Interazione() = default;

    virtual QMessageBox::StandardButton Messaggio(QWidget* padre, const QString& testo, QMessageBox::Icon icona,
                                                  QMessageBox::StandardButtons pulsanti, const QString& titolo) = 0;
    // The answer; annullato tells a Cancel apart from an empty answer.
    virtual QString Domanda(QWidget* padre, const QString& testo, const QString& titolo, const QString& predefinito,
                            bool* annullato) = 0;
    // A chosen existing file; "" when cancelled.
    virtual QString ApriFile(QWidget* padre, const QString& titolo, const QString& filtro, const QString& cartella) = 0;
    // The font chosen from the screen fonts; false (and the font as it was) when cancelled.
    virtual bool ScegliCarattere(QWidget* padre, QFont& carattere) = 0;
    // One of the printers; false when cancelled.
    virtual bool ScegliStampante(QWidget* padre, const QStringList& stampanti, QString& scelta) = 0;

    // The one in use: Qt's dialogs unless a test set its own.
    static Interazione& Corrente();
    static void Imposta(Interazione* interazione);
};

// A message titled "Pagistra 5" with OK alone.
void Avviso(QWidget* padre, const QString& testo, QMessageBox::Icon icona);
