#pragma once

#include <QObject>
#include <map>

// Windowless periodic timers of one thread, over Qt timers: the SetTimer/KillTimer pair the library is built on.
// An id names a timer for its whole life, also when it is re-armed with a new interval.
class PiattaformaTimer : public QObject {
    Q_OBJECT
public:
    using ProceduraTimer = void (*)(qint32 id);

    // The calling thread's timers (created on first use).
    static PiattaformaTimer& DelThread();

    // idRichiesto 0 asks for a new timer; the id of a running timer re-arms it. Returns the id, 0 on failure.
    qint32 SetTimer(qint32 idRichiesto, qint32 intervallo, ProceduraTimer procedura);
    bool KillTimer(qint32 id);
    int NumeroTimer() const { return int(m_timer.size()); }

protected:
    void timerEvent(QTimerEvent* evento) override;

private:
    PiattaformaTimer() = default;

    struct Armato {
        int idQt;
        ProceduraTimer procedura;
    };

    qint32 nuovoId();

    std::map<qint32, Armato> m_timer;
    std::map<int, qint32> m_idDaQt;
    qint32 m_ultimoId = 0;
};
