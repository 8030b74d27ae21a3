#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// A plain-text window over one file of the console, for editing it as text: Salva writes the text back
// whole (in the console's code page, lines ended by CR LF, under a temporary name and renamed), Annulla
// leaves the file as it was.
class frmTestoListaFtp : public QDialog {
    Q_OBJECT
public:
    explicit frmTestoListaFtp(const QString& file, QWidget* parent = nullptr);

    // Shows the window modally over the application; false when the file could not be read (then nothing is shown)
    // or its new text could not be written. The reason goes to errore.
    static bool Modifica(const QString& file, QString& errore);

    QPlainTextEdit* txtTesto;
    QPushButton* cmdSalva;
    QPushButton* cmdAnnulla;

private:
    bool Leggi();
    void cmdSalva_Click();

    QString m_file;
    QString m_errore;
};
