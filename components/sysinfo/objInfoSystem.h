/*
 * Declares the object that publishes machine usage through properties and a signal. Callers run
 * Inizializza first, then set the interval and enable the timer, and receive Aggiornamento at each
 * good tick until Termina or a failed sample.
 */
#pragma once

#include "components/sysinfo/ObjUnitaDiMisura.h"
#include "components/sysinfo/StatoMemoria.h"

#include <QObject>
#include <QString>
#include <memory>

class clsCPUUsage;
class objTimer;

// Processor and memory usage of the machine, sampled at every tick of an internal timer.
class objInfoSystem : public QObject {
    Q_OBJECT
public:
    explicit objInfoSystem(QObject* parent = nullptr);
    // Readings from other files than the kernel's /proc/stat and /proc/meminfo.
    objInfoSystem(QString fileStat, QString fileMeminfo, QObject* parent = nullptr);
    ~objInfoSystem() override;

    void Inizializza();
    // Raises error 91 when not initialized, as the four timer accessors below do.
    void Termina();
    bool Inizializzato() const { return m_inizializzato; }

    bool TimerEnabled() const;
    void setTimerEnabled(bool valore);
    qint32 TimerInterval() const;
    void setTimerInterval(qint32 valore);

    // -1 after a sample that could not be read.
    qint32 CpuUsataPrc() const { return m_cpuUsataPrc; }
    // Set by Inizializza only; ticks do not refresh it.
    int NumeroCpu() const { return m_numeroCpu; }

    // The amounts from here to MemoriaVirtualeUsata are in the unit held by UnitaDiMisura at the
    // time of the call, and 0 before the first reading.
    qint64 MemoriaFisicaTotale() const;
    qint64 MemoriaFisicaDisponibile() const;
    qint64 MemoriaFisicaUsata() const;
    qint64 MemoriaPaginataTotale() const;
    qint64 MemoriaPaginataDisponibile() const;
    qint64 MemoriaPaginataUsata() const;
    qint64 MemoriaVirtualeTotale() const;
    qint64 MemoriaVirtualeDisponibile() const;
    qint64 MemoriaVirtualeUsata() const;

    // Owned by this object and never null; changing its code changes the amounts at once, without
    // a new reading.
    ObjUnitaDiMisura* UnitaDiMisura() const { return m_unitaDiMisura; }

    qint32 MemoriaFisicaUsataPrc() const;
    qint32 MemoriaPaginataUsataPrc() const;
    qint32 MemoriaVirtualeUsataPrc() const;

signals:
    void Aggiornamento(qint32 CpuUsataPrc, qint32 MemoriaFisicaUsataPrc, qint32 MemoriaPaginataUsataPrc,
                       qint32 MemoriaVirtualeUsataPrc);

private slots:
    void objTimer_TimerEvent();

private:
    void richiediInizializzato() const;
    void leggiMemoria();
    qint64 inUnita(qint64 byte) const;

    QString m_fileStat;
    QString m_fileMeminfo;
    // In bytes, whatever the chosen unit.
    StatoMemoria m_memoria;
    qint32 m_cpuUsataPrc = 0;
    int m_numeroCpu = 0;
    bool m_inizializzato = false;
    // Both pointers are set from Inizializza to Termina and null otherwise.
    std::unique_ptr<clsCPUUsage> m_campionatore;
    std::unique_ptr<objTimer> m_timer;
    ObjUnitaDiMisura* m_unitaDiMisura;
};
