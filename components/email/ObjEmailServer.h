#pragma once

#include "components/email/CProprietaConnessione.h"
#include "components/email/EnumerazioniEmail.h"
#include "components/email/colListaEmail.h"
#include "common/LogTipiEventi.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class ObjLogs;
class ObjRas;
class objAppSmpt;
class objTimer;
class frmShowPostrel;

class QWidget;

// The e-mail server: its queue, its connection settings, and the timed cycle that connects, hands the
// e-mails and the notices to their senders one at a time to the SMTP component, records each outcome and
// disconnects. Its monitor window "Monitor email" watches it through its signals
// (windows/ObjEmailServerFinestre.cpp).
class ObjEmailServer : public QObject {
    Q_OBJECT
public:
    explicit ObjEmailServer(QObject* parent = nullptr);
    ~ObjEmailServer() override;

    QString Versione() const;
    QString VersioneSmtp() const;
    QString VersioneRas() const;
    qint16 ProgressBarMax() const { return m_progressBarMax == 0 ? 1 : m_progressBarMax; }
    qint16 ProgressBarValue() const { return m_progressBarValue; }
    CProprietaConnessione& ProprietaConnessione();
    bool ServerInizializzato() const { return m_serverInizializzato; }
    enmStatoServer StatoServer() const { return m_statoServer; }
    QString ErroreServer() const { return m_erroreServer; }
    void TerminaServer();
    colListaEmail& ListaEmail();
    void setIntervalloServer(quint8 secondi);
    quint8 IntervalloServer() const { return m_intervalloServer; }
    bool ServerOccupato() const { return m_serverOccupato; }
    QWidget* VisualizzaLog(bool blnMostraFinestra, bool FinestraSplitter);
    void setIndirizzoEmailServer(const QString& v) { m_indirizzoEmailServer = v; }
    void setIndirizzoEmailServerAddr(const QString& v) { m_indirizzoEmailServerAddr = v; }
    void setDirectoryRapportiEmail(const QString& valore);
    void InizializzaServer(const QString& PercorsoDiLavoroApplizazione);
    QString PercorsoApplicazione() const { return m_percorsoApplicazione; }
    QString IdEmailInTrasmissione() const { return m_idEmailInTrasmissione; }
    QString IndirizzoEmailServer() const { return m_indirizzoEmailServer; }
    QString IndirizzoEmailServerAddr() const { return m_indirizzoEmailServerAddr; }
    QString DirectoryRapportiEmail() const { return m_directoryRapportiEmail; }
    void InviaListaEmail(bool blnVisualizzaFinestraConnessione = false);
    void ImpostaStatoServerSuPronto();
    void AnnullaInvioEmail();

    // The CA bundle that checks the SMTP servers' certificates; empty: the system store.
    void setFileCaSmtp(const QString& percorso) { m_fileCaSmtp = percorso; }
    QString FileCaSmtp() const { return m_fileCaSmtp; }
    // The old relays that may take a login without TLS ("host" or "host:port"); none by default.
    void setServerSmtpInChiaro(const QStringList& server) { m_serverSmtpInChiaro = server; }
    // Whether the server of an e-mail is one of them.
    bool LoginInChiaroAmmesso(const QString& server) const;
    // The monitor while the server is initialised (loaded when there is none), else nullptr; and, for a program
    // with windows, every server loads it at its start, and shows the connection window of a dial that asks for
    // it (windows/ObjEmailServerFinestre.cpp).
    frmShowPostrel* Monitor();
    static void InstallaFinestre();

    // What the monitor shows: its message lines since the last sending cycle began, and its tray icon, there from
    // the first resume and animated while the server runs.
    QStringList RigheMonitor() const { return m_righeMonitor; }
    bool TrayMonitor() const { return m_trayMonitor; }
    bool AnimazioneMonitor() const { return m_animazioneMonitor; }

signals:
    // The queue changed; a message line; the lines cleared; the tray icon's animation.
    void MonitorAggiornato();
    void RigaMonitorAggiunta(const QString& testo);
    void MonitorSvuotato();
    void AnimazioneMonitorCambiata(bool animata);

private:
    friend class ObjEmail;
    friend class colListaEmail;
    friend class CProprietaConnessione;
    friend class ProvaEmailServer;   // test access (components/email/testsupport)

    void ImpostaStatoServer(enmStatoServer stato);
    void ImpostaErroreServer(const QString& testo);
    void ImpostaServerOccupato(bool flag) { m_serverOccupato = flag; }
    void SospendiServer(bool flag);
    void SospendiAnimazione(bool flag);
    void ImpostaIdEmailInTrasmissione(const QString& id);
    void ImpostaInvioAnnullato(bool flag) { m_invioAnnullato = flag; }
    void ImpostaChiamataAvviata() { m_chiamataAvviata = true; }
    bool InvioAnnullato() const { return m_invioAnnullato; }
    void AggiornaMonitor();
    void AggiungiRigaMonitor(const QString& testo);
    void EventoLog(const QString& testo, LogTipiEventi tipo);
    // The warnings of the session that has just ended for the e-mail id: a login in clear, no TLS, the detail
    // of a failure.
    void AvvisiSessione(const QString& id, qint32 codice);
    objAppSmpt& SmtpComponente() { return *m_objAppSmtp; }
    ObjRas* Ras() const { return m_objRas.get(); }
    void Rilascia();

    void TimerServer_TimerEvent();
    void mobjAppSmtp_SmptChangeStatus(qint32 NewSmptStatus);
    void mobjAppSmtp_SmptProgress(qint16 intValue, qint16 intMax, bool& blnCancel);
    void mobjAppSmtp_SmptEmailSended(qint32 lngErrorCode);
    void mobjRas_ConnectionProgress(qint32 codiceStato, const QString& descrizioneStato, qint32 codiceErrore,
                                    const QString& descrizioneErrore, bool& AbortConnection);
    std::shared_ptr<ObjEmail> PrimaInStato(enmStatoEmail stato) const;

    std::unique_ptr<ObjLogs> m_objLogs;
    bool m_serverInizializzato = false;
    QString m_percorsoApplicazione;
    std::unique_ptr<colListaEmail> m_listaEmail;
    std::unique_ptr<CProprietaConnessione> m_proprietaConnessione;
    enmStatoServer m_statoServer = esssPronto;
    QString m_erroreServer;
    bool m_serverOccupato = false;
    quint8 m_intervalloServer = 0;
    qint16 m_progressBarMax = 0;
    qint16 m_progressBarValue = 0;
    QString m_idEmailInTrasmissione;
    QString m_directoryRapportiEmail;
    QString m_indirizzoEmailServer;
    QString m_indirizzoEmailServerAddr;
    QString m_fileCaSmtp;
    QStringList m_serverSmtpInChiaro;
    bool m_invioAnnullato = false;
    // This cycle has dialled: only then is a disconnected dial-up state this cycle's, not one left by the last.
    bool m_chiamataAvviata = false;
    bool m_smtpOccupato = false;
    std::unique_ptr<objTimer> m_timerServer;
    std::unique_ptr<objAppSmpt> m_objAppSmtp;
    std::unique_ptr<ObjRas> m_objRas;
    QStringList m_righeMonitor;
    bool m_trayMonitor = false;
    bool m_animazioneMonitor = false;
    QPointer<QObject> m_monitor;
};
