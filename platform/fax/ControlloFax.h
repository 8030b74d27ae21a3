#pragma once

#include "platform/fax/RecordStatoFax.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

// The fax control: the job's settings written before each send, the send on a worker thread of its own, its
// cancel, and the device state. Events reach the receiver on the worker thread.
class ControlloFax {
public:
    explicit ControlloFax(EventiFax& eventi);
    ~ControlloFax();
    ControlloFax(const ControlloFax&) = delete;
    ControlloFax& operator=(const ControlloFax&) = delete;

    void setPort(int porta) { m_porta = porta; }
    int Port() const { return m_porta; }
    void setClass(int classe) { m_classe = classe; }
    int Class() const { return m_classe; }
    void setDeviceInit(const QString& testo) { m_init = testo; }
    QString DeviceInit() const { return m_init; }
    void setDeviceReset(const QString& testo) { m_reset = testo; }
    QString DeviceReset() const { return m_reset; }
    void setFaxFiles(const QString& file) { m_file = file; }
    QString FaxFiles() const { return m_file; }
    void setFaxNumber(const QString& numero) { m_numero = numero; }
    QString FaxNumber() const { return m_numero; }
    void setFaxResolution(int risoluzione) { m_risoluzione = risoluzione; }
    int FaxResolution() const { return m_risoluzione; }

    // 3 ready, 2 in a call, 4 when no modem sits on the port.
    int DeviceState() const;

    // Starts the call and returns; 0, or the error that kept it from starting (nothing reached the port):
    // a number with other than dial characters, a fax file that cannot be opened, a modem string of more than
    // one line, a port without a device, a call already running.
    int SendFax();
    void CancelFax();
    // Waits for the call's end (tests and shutdown).
    void Attendi();

private:
    void termina();

    EventiFax& m_eventi;
    int m_porta = 0;
    int m_classe = 0;
    QString m_init;
    QString m_reset;
    QString m_file;
    QString m_numero;
    int m_risoluzione = 1;
    std::atomic<bool> m_inChiamata {false};
    std::atomic<bool> m_annulla {false};
    std::thread m_thread;
};
