#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

// The shutdown window: every 2 seconds it switches the fax-modem, print and notification services off, lets
// the engine run so that the work under way can end, and names what still runs; once nothing does it pauses
// the engine and sets its Tag to "Shutdown", on which the main window stops the components.
class frmShutDown : public QWidget {
    Q_OBJECT
public:
    explicit frmShutDown(QWidget* parent = nullptr);

    // The ticks an open FTP connection may hold the shutdown back.
    static constexpr int tickConnessioniFtp = 20;

    QString Tag() const { return m_tag; }
    // One 2-second tick.
    void TimerShutdown_Timer();

    QLabel* lblInformazioni;
    QLabel* lblGrazie;
    QLabel* lblArresto;
    QProgressBar* prgbarArresto;

signals:
    void Terminato();

private:
    QString InAttesa();

    QTimer m_timer;
    int m_tickConnessioni = 0;
    QString m_tag;
};
