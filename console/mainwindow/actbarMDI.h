#pragma once

#include <QAction>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QMainWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolBox;
class QWidget;

// The main window's command bar: the menu bar and its pop-up menus, the slide bar's groups, the tray menu
// and the status bar, all made of one QAction per tool name; a tool that stands in several bands is the same
// action in each. Bands, groups and tools are looked up by name; none is added or removed at run time.
class actbarMDI : public QObject {
    Q_OBJECT
public:
    static inline const QString separatore = QStringLiteral("tSeparatore");

    explicit actbarMDI(QMainWindow* finestra);

    // nullptr for a name the bar does not have.
    QAction* Strumento(const QString& nome) const { return m_strumenti.value(nome); }
    // A pop-up band (tmServizi, tmStampe, tmStrumenti, tmInformazioni, tmSysTray).
    QMenu* Menu(const QString& banda) const { return m_menu.value(banda); }

    // The bands in their stored order, their captions and tools (separators as tSeparatore).
    QStringList Bande() const;
    QString CaptionBanda(const QString& banda) const;
    void setCaptionBanda(const QString& banda, const QString& caption);
    QStringList StrumentiBanda(const QString& banda) const;

    // The groups of tbSlide, in their order, their captions, tools and visibility.
    QStringList Gruppi() const;
    QString CaptionGruppo(const QString& gruppo) const;
    QStringList StrumentiGruppo(const QString& gruppo) const;
    bool GruppoVisibile(const QString& gruppo) const;
    void setGruppoVisibile(const QString& gruppo, bool visibile);
    // The group shown, by name; false when no group of that name is visible.
    QString GruppoCorrente() const;
    bool setGruppoCorrente(const QString& gruppo);

    // The status band's light and its state text.
    void setStatoServer(int luce, const QString& testo);

    QToolBox* tbSlide() const { return m_slide; }
    QStatusBar* tbStato() const { return m_stato; }

    // Lays the bar out again after changes.
    void RecalcLayout();

signals:
    // A tool was clicked, from whichever band; its check mark is the dispatcher's to change.
    void ToolClick(QAction* Tool);
    // A band is opening; Cancel keeps it closed.
    void BandOpen(const QString& Band, bool& Cancel);
    // Another group of the slide bar became current.
    void ChildBandChange(const QString& Band);

private:
    QAction* Crea(const char* nome);
    QWidget* CreaGruppo(const char* nome);
    void CreaMenuBar(QMainWindow* finestra);
    void CreaStato(QMainWindow* finestra);
    void Aggiungi(QWidget* banda, const QString& nome);
    int IndiceInSlide(const QString& gruppo) const;

    QMainWindow* m_finestra;
    QHash<QString, QAction*> m_strumenti;
    QHash<QString, QMenu*> m_menu;
    QHash<QString, QString> m_caption;
    QHash<QString, QWidget*> m_gruppi;
    QToolBox* m_slide = nullptr;
    QToolBar* m_standard = nullptr;
    QStatusBar* m_stato = nullptr;
    QTimer* m_orologio = nullptr;
    bool m_riordino = false;
};
