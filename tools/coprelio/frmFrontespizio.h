#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The cover-page preview window "Frontespizio preview": an RTF file and a background BMP picked by the
// operator, drawn into "TmpFrontespizio.bmp" in the data folder and shown.
class frmFrontespizio : public QWidget {
    Q_OBJECT
public:
    explicit frmFrontespizio(QWidget* parent = nullptr);

    // What the file dialogs hand back: the RTF proposes the BMP of the same name.
    void ImpostaFileRtf(const QString& nome);
    void ImpostaFileBmp(const QString& nome);
    QString FileRtf() const;
    QString FileBmp() const;

    // Draws, writes and shows the page; false with the message shown when it fails.
    bool CreaImmagineFrontespizio();
    QString UltimoErrore() const { return m_ultimoErrore; }
    static QString FileAnteprima();
    QWidget* IXPFrontespizio() const;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    QString scegli(const QString& titolo, const QString& filtro, const QString& attuale);
    void apriRtf();
    void apriBmp();

    QLineEdit* m_txtFileRtf;
    QLineEdit* m_txtFileBmp;
    QLabel* m_ixpFrontespizio;
    QString m_ultimoErrore;
};
