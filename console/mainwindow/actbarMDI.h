#pragma once

#include <QAction>
#include <QHash>
#include <QObject>
#include <QString>
#include <QToolBar>

class QMainWindow;

// The main window's command bar: its bands and tools, looked up by key.
class actbarMDI : public QObject {
    Q_OBJECT
public:
    explicit actbarMDI(QMainWindow* finestra);

    // nullptr for a key the bar does not have.
    QToolBar* Banda(const QString& chiave) const { return m_bande.value(chiave); }
    QAction* Strumento(const QString& chiave) const { return m_strumenti.value(chiave); }
    // Lays the bar out again after changes.
    void RecalcLayout();

private:
    QHash<QString, QToolBar*> m_bande;
    QHash<QString, QAction*> m_strumenti;
    QMainWindow* m_finestra;
};
