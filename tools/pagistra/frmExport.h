#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

// "Export": "FormatiExp.mdb" with the front and back formats of the marked customer codes alone. The copy is
// made and thinned under a temporary name and takes its name last, so a failure keeps the former export.
class frmExport : public QDialog {
    Q_OBJECT
public:
    // chiudiEditor closes the front-side editor before the copy.
    frmExport(QString cartella, std::function<void()> chiudiEditor, QWidget* parent = nullptr);

    QListWidget* lstClientiExport;
    QPushButton* cmdExport;
    QLabel* lblInfo;

    // The export of the marked codes; false (and the reason in lblInfo) when it failed.
    bool Esporta();

protected:
    // The list takes the client area but the band along the bottom; the button and the text stay in that band.
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Info(const QString& testo);
    QString EseguiExport();

    QString m_cartella;
    std::function<void()> m_chiudiEditor;
};
