#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>

// A question that answers itself "No" after 15 seconds of the clock (not of ticks). The answer is the Tag:
// "Si" (cmdOk), "No" (cmdAnnulla or time out), empty while none is given. The caller shows it, lets events
// run until the Tag is set, reads it and deletes the window; the operator cannot close it otherwise.
class frmMessaggioATempo : public QDialog {
    Q_OBJECT
public:
    // orologio: milliseconds of a monotonic clock (by default the process's own).
    explicit frmMessaggioATempo(std::function<qint64()> orologio = {}, QWidget* parent = nullptr);
    ~frmMessaggioATempo() override;

    void VisualizzaFinestra();
    QString Tag() const { return m_tag; }

    QLabel* lblInfo;
    QProgressBar* prgbarTempo;
    QPushButton* cmdOk;
    QPushButton* cmdAnnulla;

signals:
    void Risposta(const QString& Tag);

protected:
    void reject() override;

private:
    void TimerPausa_Timer();
    void Rispondi(const QString& tag);

    std::function<qint64()> m_orologio;
    QTimer m_timerPausa;
    qint64 m_tempoInizio = 0;
    bool m_iniziato = false;
    QString m_tag;
};
