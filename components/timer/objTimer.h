#pragma once

#include "components/timer/Comuni.h"

#include <QObject>
#include <QString>

// A windowless periodic tick: set TimerInterval, switch TimerEnabled on and handle TimerEvent.
// Ticks arrive through the event loop of the thread that switched the timer on.
class objTimer : public QObject {
    Q_OBJECT
public:
    explicit objTimer(QObject* parent = nullptr);
    ~objTimer() override;

    QString Versione() const;

    qint32 TimerInterval() const { return m_intervallo; }
    void setTimerInterval(qint32 Nuovo_TimerInterval);

    bool TimerEnabled() const { return m_attivo; }
    void setTimerEnabled(bool Nuovo_TimerEnabled);

signals:
    void TimerEvent();

private:
    friend void Cronello::Comuni::TimerProc(qint32 id);
    void GeneraTimerEvent() { emit TimerEvent(); }

    qint32 m_intervallo = 3000;
    bool m_attivo = false;
    qint32 m_idTimer = 0;  // kept after a stop, replaced at the next start
};
