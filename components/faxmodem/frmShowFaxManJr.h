#pragma once

#include "platform/fax/ControlloFax.h"
#include "platform/fax/RecordStatoFax.h"
#include "platform/fax/RilevaModem.h"

#include <QIcon>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <vector>

class QListWidget;
class QSystemTrayIcon;
class TelvinoFaxModem;

// The host window of the fax control, "Monitor fax modem": the log list, the handlers that turn the control's
// events into log lines and status properties, the device-state timer and the tray icon. The handlers run on
// the control's worker; the list on screen follows by queued signals.
class frmShowFaxManJr : public QWidget, public EventiFax {
    Q_OBJECT
public:
    explicit frmShowFaxManJr(TelvinoFaxModem& faxModem);
    ~frmShowFaxManJr() override;

    ControlloFax& FaxmanJr() { return m_faxmanJr; }
    std::vector<ModemTrovato> FaxFinder() const { return RilevaModem::Cerca(); }

    void DumpStr(const QString& strBuffer);
    QString GetFaxStatus(const RecordStatoFax& record);
    QStringList Righe() const;
    void SvuotaLog();

    // The tray icon: shown from the first send, animated while a fax goes out.
    void MostraIcona();
    void AvviaAnimazione(const QString& tip);
    void FermaAnimazione(const QString& tip);
    bool Animata() const { return m_animazione.isActive(); }
    QString TipIcona() const { return m_tip; }
    bool TimerAttivo() const { return m_timer.isActive(); }

    // EventiFax, on the worker
    void EventoStato(const RecordStatoFax& record) override;
    void EventoOraFine(const RecordStatoFax& record) override;
    void FaxCompletato(const RecordStatoFax& record) override;
    void TestoModem(const QString& testo, bool fineRiga) override;

signals:
    void righeCambiate();
    void faxCompletato();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void aggiornaLista();
    void suFaxCompletato();
    void tickTimer();
    void aggiornaStatoDispositivo();

    TelvinoFaxModem& m_faxModem;
    QListWidget* m_lb1;
    QTimer m_timer;
    QTimer m_animazione;
    QSystemTrayIcon* m_aniTray = nullptr;
    QIcon m_icone[2];
    int m_fotogramma = 0;
    QString m_tip;
    QStringList m_righe;
    QString m_bufferModem;
    ControlloFax m_faxmanJr {*this};
};
