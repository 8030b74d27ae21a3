#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class objDislego;

// The unregistration window: an introduction, then the lines of the work in a list; "&Rimuovi" starts the
// work and becomes "&Fine", which closes the window, as "&Annulla" (Enter, Esc) does before it. The window
// system cannot close it. It shows what the work reports and never changes it.
class frmUnregister : public QWidget {
    Q_OBJECT
public:
    explicit frmUnregister(objDislego& lavoro, QWidget* parent = nullptr);

    QLabel* lblTitolo;
    QWidget* picText;
    QListWidget* lstMessaggi;
    QPushButton* cmdAnnulla;
    QPushButton* cmdRimuovi;

    // Adds a line to the list and selects it, so that the newest is in view.
    void DumpStr(const QString& testo);

    // The introduction's lines: their texts and how far from the left each starts, in pixels.
    static const QList<std::pair<int, QString>>& Introduzione();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void cmdRimuovi_Click();
    void Chiudi();

    objDislego& m_lavoro;
    QStackedWidget* m_area;
    bool m_chiusura = false;
};
