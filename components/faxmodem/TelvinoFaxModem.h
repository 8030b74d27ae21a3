#pragma once

#include "components/faxmodem/ObjFaxModem.h"
#include "components/faxmodem/TelvinoFaxModemFinder.h"
#include "platform/fax/ControlloFax.h"
#include "platform/fax/RecordStatoFax.h"
#include "platform/fax/RilevaModem.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <mutex>
#include <vector>

class frmShowFaxManJr;

// The fax job: the settings of the next send, the send, its cancel, the fax file's import and the log's save.
// It owns the fax control: the call runs on the control's worker, whose events become the log list and the
// status properties under one lock, which every read takes, so a caller that polls without handling events
// sees the call move. The monitor window watches it through its signals (windows/TelvinoFaxModemFinestra.cpp).
class TelvinoFaxModem final : public QObject, public ObjFaxModem, public EventiFax {
    Q_OBJECT
public:
    TelvinoFaxModem();
    ~TelvinoFaxModem() override;
    TelvinoFaxModem(const TelvinoFaxModem&) = delete;
    TelvinoFaxModem& operator=(const TelvinoFaxModem&) = delete;

    TelvinoFaxModemFinder& FaxModemFinder() override { return *m_finder; }
    void setFaxModemFinder(std::unique_ptr<TelvinoFaxModemFinder> finder) { m_finder = std::move(finder); }
    qint32 DeviceClass() const override;
    void setDeviceClass(qint32 valore) override;
    QString DeviceInit() const override;
    void setDeviceInit(const QString& valore) override;
    QString DeviceReset() const override;
    void setDeviceReset(const QString& valore) override;
    QString FaxFiles() const override;
    void setFaxFiles(const QString& valore) override;
    QString FaxNumber() const override;
    void setFaxNumber(const QString& valore) override;
    qint32 FaxResolution() const;
    void setFaxResolution(qint32 valore);

    QString ErrorDesc() const override;
    qint32 ConnectSpeed() const override;
    qint32 LastEventType() const;
    qint32 ErrorCode() const override;
    qint32 CurrentStatus() const override;
    qint32 StartTime() const override;
    qint16 Pages() const override;
    qint16 PagesCompleted() const override;
    qint32 EndTime() const override;
    qint32 DeviceState() const override;
    QString CurrentStatusDesc() const override;

    void SendFax() override;
    void CancelFax() override;
    void ImportFiles(QString& strFileFMF, QString& strFileSorgenti) override;
    void SaveLogFile(const QString& PercorsoFile, const QString& NomeFile) override;

    // The fax control and the modem finder.
    ControlloFax& FaxmanJr() { return m_faxmanJr; }
    std::vector<ModemTrovato> FaxFinder() const { return RilevaModem::Cerca(); }

    // The log list: what was written since the last send. Every log line is written through DumpStr.
    QStringList Log() const;
    void DumpStr(const QString& strBuffer);
    // The log line of one status event; it updates the current fax-modem object.
    QString GetFaxStatus(const RecordStatoFax& record);

    // The tray icon the monitor shows: there from the first send, animated while a fax goes out, and its tip.
    bool IconaMostrata() const;
    bool Animata() const;
    QString TipIcona() const;
    // The device-state timer: runs until the modem is seen free, again after each completed fax.
    bool TimerAttivo() const { return m_timer.isActive(); }

    // The control's events, on its worker.
    void EventoStato(const RecordStatoFax& record) override;
    void EventoOraFine(const RecordStatoFax& record) override;
    void FaxCompletato(const RecordStatoFax& record) override;
    void TestoModem(const QString& testo, bool fineRiga) override;

    // The monitor window "Monitor fax modem", loaded when there is none; and, for a program with windows, every
    // fax-modem object made from then on loads it hidden (windows/TelvinoFaxModemFinestra.cpp).
    frmShowFaxManJr& Finestra();
    static void InstallaFinestre();

signals:
    // Emitted on the thread that changed them: the log list, and the tray icon's state.
    void RigheCambiate();
    void IconaCambiata();
    void faxCompletato();

private:
    // Setters of the component, under the lock.
    void setConnectSpeed(qint32 v) { m_connectSpeed = v; }
    void setLastEventType(qint32 v) { m_lastEventType = v; }
    void setErrore(qint32 codice, const QString& testo)
    {
        m_errorCode = codice;
        m_errorDesc = testo;
    }
    void setStato(qint32 codice, const QString& testo)
    {
        m_currentStatus = codice;
        m_currentStatusDesc = testo;
    }
    void setStartTime(qint32 v) { m_startTime = v; }
    void setEndTime(qint32 v) { m_endTime = v; }
    void setPagine(qint16 pagine, qint16 completate)
    {
        m_pages = pagine;
        m_pagesCompleted = completate;
    }
    void setDeviceState(qint32 v) { m_deviceState = v; }
    std::unique_lock<std::recursive_mutex> blocca() const { return std::unique_lock(m_mutex); }

    void SvuotaLog();
    void MostraIcona();
    void ImpostaAnimazione(bool animata, const QString& tip);
    void suFaxCompletato();
    void tickTimer();
    void aggiornaStatoDispositivo();

    mutable std::recursive_mutex m_mutex;
    std::unique_ptr<TelvinoFaxModemFinder> m_finder;
    bool m_importFallito = false;
    qint32 m_deviceClass = 0;
    QString m_deviceInit;
    QString m_deviceReset;
    QString m_faxFiles;
    QString m_faxNumber;
    qint32 m_faxResolution = 1;
    QString m_errorDesc;
    qint32 m_connectSpeed = 0;
    qint32 m_lastEventType = 0;
    qint32 m_errorCode = 0;
    qint32 m_currentStatus = 0;
    qint32 m_startTime = 0;
    qint16 m_pages = 0;
    qint16 m_pagesCompleted = 0;
    qint32 m_endTime = 0;
    qint32 m_deviceState = 0;
    QString m_currentStatusDesc;

    QStringList m_righe;
    QString m_bufferModem;
    bool m_iconaMostrata = false;
    bool m_animata = false;
    QString m_tipIcona;
    QTimer m_timer;
    QPointer<QObject> m_finestra;
    ControlloFax m_faxmanJr {*this};
};
