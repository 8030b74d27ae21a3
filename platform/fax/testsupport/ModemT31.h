#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

// spandsp's T.31 modem on a pseudo-terminal, with a line behind it chosen by the number dialled:
// (pauses left out) "200" busy, "300" no answer, "400" a line that never speaks T.30, "500" a fax machine whose line goes dead once the
// host starts the third fast carrier (the second page), any other number a fax machine that stores what it gets.
// The audio runs in real time, 160 samples every 20 ms, so both ends' T.30 timers agree.
class ModemT31 {
public:
    explicit ModemT31(const QString& fileRicevuto);
    ~ModemT31();
    ModemT31(const ModemT31&) = delete;
    ModemT31& operator=(const ModemT31&) = delete;

    QString Dispositivo() const { return m_dispositivo; }
    // The dialled numbers, in order.
    QStringList Chiamate() const;
    // Pages the fax machine stored and the T.30 end code of its side (-1 before any end).
    int PagineRicevute() const { return m_pagineRicevute.load(); }
    int EsitoRicevente() const { return m_esito.load(); }
    // Waits until the line is back on hook after a call; false when the time runs out.
    bool AttendiFineChiamata(int millisecondi) const;

    struct Stato;

private:
    friend struct Stato;
    void ciclo();

    QString m_dispositivo;
    int m_master = -1;
    std::unique_ptr<Stato> m_stato;
    std::atomic<bool> m_ferma {false};
    std::atomic<int> m_pagineRicevute {0};
    std::atomic<int> m_esito {-1};
    std::thread m_thread;
};
