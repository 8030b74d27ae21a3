#pragma once

#include <QIcon>
#include <QTimer>
#include <QWidget>

class QListWidget;
class QSystemTrayIcon;
class TelvinoFaxModem;

// "Monitor fax modem": the fax-modem object's log list and its tray icon, shown from the first send and animated
// while a fax goes out. It follows the object's signals (queued: the call's events arrive on its worker) and
// never writes the object. Its close box only hides it.
class frmShowFaxManJr : public QWidget {
    Q_OBJECT
public:
    explicit frmShowFaxManJr(const TelvinoFaxModem& faxModem);
    ~frmShowFaxManJr() override;

    // What the list shows.
    QStringList Righe() const;
    // The tray icon as shown: its tip, and whether it turns.
    QString TipIcona() const { return m_tip; }
    bool Animata() const { return m_animazione.isActive(); }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void aggiornaLista();
    void aggiornaIcona();

    const TelvinoFaxModem& m_faxModem;
    QListWidget* m_lb1;
    QTimer m_animazione;
    QSystemTrayIcon* m_aniTray = nullptr;
    QIcon m_icone[2];
    int m_fotogramma = 0;
    QString m_tip;
};
