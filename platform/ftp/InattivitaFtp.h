#pragma once

#include <QBasicTimer>
#include <QDeadlineTimer>
#include <QObject>
#include <functional>

// An idle limit that activity pushes back without re-arming a timer each time: the timer runs to the first
// limit and, when there was activity since, on to the limit of the last.
class InattivitaFtp : public QObject {
public:
    InattivitaFtp(int ms, std::function<void()> scaduta);

    // The limit counts again from now.
    void Avvia();
    void Ferma();

protected:
    void timerEvent(QTimerEvent* evento) override;

private:
    int m_ms;
    std::function<void()> m_scaduta;
    QBasicTimer m_timer;
    QDeadlineTimer m_limite;
};
