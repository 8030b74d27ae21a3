#pragma once

#include "console/enginelink/FacciaPrincipale.h"
#include "console/mainwindow/actbarMDI.h"
#include "console/mainwindow/frmMonitor.h"
#include "console/mainwindow/SplitterPannelli.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class CIo;
class CJet351;
class ArchivioDocumenti;
class IstanzaUnica;
class ObjVelmora;
class ObjLogs;
class ObjFTPClientServer;
class objFTPServer;
class objInfoSystem;
class frmShutDown;
class frmStoricoDocumenti;
class frmSplash;
class CupsPrintControl;
class CollegamentoMotore;
class NotificatoreFinestre;
class QSystemTrayIcon;
class SegnaliTerminazione;
class InibizioneArresto;

// The console's main window and the owner of its component objects. Its initialisation creates them into the
// console's globals; its load starts them step by step (each step reports its own error; an engine that does
// not start ends the console); between load and close it carries the command bar, the tray icon and the
// splitter panes; every request to close only arms TimerShutdown, and the close stops everything in order.
class frmPrincipale : public QMainWindow, public FacciaPrincipale {
    Q_OBJECT
public:
    // segnali: the process's termination signals, which start the orderly close (none: not followed).
    explicit frmPrincipale(SegnaliTerminazione* segnali);
    ~frmPrincipale() override;

    // The one main window of the process; nullptr while there is none.
    static frmPrincipale* Istanza();

    // Form_Load. False when the engine could not start: the operator was told, and the console ends.
    bool Carica(frmSplash* splash = nullptr);
    // The console's claim on its data folder, held while the window lives.
    void TieniIstanza(std::unique_ptr<IstanzaUnica> istanza);

    actbarMDI* actbar;
    SplitterPannelli* SplitterMDI;
    QSystemTrayIcon* AniTray;
    QPointer<QWidget> frmFinestraCorrente;

    // The component objects, held with their events; the globals name the same objects.
    objInfoSystem* mobjInfoSistema;
    ObjVelmora* mobjctVelmora;
    ObjLogs* mobjctLog;
    ObjFTPClientServer* mobjctFTPClientServer;
    objFTPServer* mobjctFTPServer;
    CJet351* mobjctDb97;
    CIo* mobjctIo;
    QPointer<QObject> mobjctNovendo;

    // "Shutdown" from the moment the close has put up the shutdown window; empty before.
    QString Tag() const { return m_tag; }
    // The one closing state: set when the close handler starts closing; from then on close requests, the
    // shutdown timer, the restart prompt, reduce and restore do nothing.
    bool InChiusura() const override { return m_inChiusura; }

    // The service monitor, created on first use without being shown; VisualizzaMonitor(false) unloads it.
    Velmora::frmMonitor* Monitor();
    bool MonitorCaricato() const { return !m_monitor.isNull(); }

    // Command bar.
    void AggiornaBarraApplicazione() override;
    void actbarMDI_BandOpen(const QString& Band, bool& Cancel);
    void actbarMDI_ChildBandChange(const QString& Band);
    void actbarMDI_ToolClick(QAction* Tool);

    // Tray: the engine and the FTP client run while the window is in the tray and are paused when it comes
    // back, behind the timed question. Without a tray on the desktop the window is minimised instead.
    void RiduciAIconaVl();
    void RipristinaVl();
    bool InTray() const { return m_inTray; }
    void AniTray_DblClick();
    void AniTray_Context();

    // Panes, each rebuilt in the canonical order at every call.
    void VisualizzaLogVelmora(bool blnMostraFinestra);
    void VisualizzaLogVelcore(bool blnMostraFinestra);
    void VisualizzaLogPortalba(bool blnMostraFinestra);
    void VisualizzaInfoStampanti(bool blnMostraFinestra);
    void VisualizzaMonitor(bool blnMostraFinestra);
    void AggiornaFinestreLog();

    // The list windows: the one of that form name goes into "PannelloForm".
    void Mostra_Lista(const QString& nomeForm);
    void Mostra_ListaStampeInCoda() { Mostra_Lista(QStringLiteral("frmListaStampeInCoda")); }
    void Mostra_ListaStampeEffettuate() { Mostra_Lista(QStringLiteral("frmListaStampeEffettuate")); }
    void Mostra_ListaStampeRespinte() { Mostra_Lista(QStringLiteral("frmListaStampeRespinte")); }
    void Mostra_ListaStampeCompleta() { Mostra_Lista(QStringLiteral("frmListaStampeCompleta")); }
    void Mostra_ListaFaxInCoda() { Mostra_Lista(QStringLiteral("frmListaFaxInCoda")); }
    void Mostra_ListaFaxInConferma() { Mostra_Lista(QStringLiteral("frmListaFaxInConferma")); }
    void Mostra_ListaFaxInviati() { Mostra_Lista(QStringLiteral("frmListaFaxInviati")); }
    void Mostra_ListaFaxRespinti() { Mostra_Lista(QStringLiteral("frmListaFaxRespinti")); }
    void Mostra_ListaFaxCompleta() { Mostra_Lista(QStringLiteral("frmListaFaxCompleta")); }
    void Mostra_ListaEmailInCoda() { Mostra_Lista(QStringLiteral("frmListaEmailInCoda")); }
    void Mostra_ListaEmailInUscita() { Mostra_Lista(QStringLiteral("frmListaEmailInUscita")); }
    void Mostra_ListaEmailInviate() { Mostra_Lista(QStringLiteral("frmListaEmailInviate")); }
    void Mostra_ListaEmailRespinte() { Mostra_Lista(QStringLiteral("frmListaEmailRespinte")); }
    void Mostra_ListaEmailCompleta() { Mostra_Lista(QStringLiteral("frmListaEmailCompleta")); }
    void Mostra_AggiungiStampante();

    // Restart and web-update timing, asked by the idle tick.
    bool CalcolaInizioWebUpdate() override;
    bool RiavvioPeriodicoWindows() override;

    // Reports.
    void ImpostaStampante();
    void StampaCedolinoPeriodicoFaxModem();
    void StampaInformazioniStampanti();
    CupsPrintControl& ControlloStampa() { return *m_stampa; }

    // TimerShutdown: armed with the reason's tag, or keeping the tag it has; nothing while closing.
    void AttivaTimerShutdown(const QString& tag);
    void AttivaTimerShutdown();
    QString TagTimerShutdown() const { return m_tagShutdown; }
    bool TimerShutdownAttivo() const { return m_timerShutdown.isActive(); }

    // A request to close, by mode: 0 the close box, 1 the unload of the program, 2 the end of the session
    // (SIGTERM, SIGHUP, the session manager). True when the window stays.
    bool Form_QueryUnload(qint16 UnloadMode);

    // The status light and tooltip of tStatoServer: 202 "Libero"/"Occupato", 203 "In pausa".
    void StatoServer(int luce, const QString& testo);

    // The engine link's face (frmPrincipaleFaccia.cpp).
    bool Spuntato(const QString& strumento) const override;
    void setSpuntato(const QString& strumento, bool valore) override;
    bool Abilitato(const QString& strumento) const override;
    void setAbilitato(const QString& strumento, bool valore) override;
    QString TestoStrumento(const QString& strumento) const override;
    void setTestoStrumento(const QString& strumento, const QString& testo) override;
    void setImmagineStrumento(const QString& strumento, const QImage& immagine) override;
    QString Etichetta(const QString& etichetta) const override;
    void setEtichetta(const QString& etichetta, const QString& testo, bool ridisegna) override;
    void setBarra(const QString& barra, float minimo, float massimo, float valore, bool ridisegna) override;
    void Ridisegna(const QString& controllo) override;
    void AggiornaListaDocumenti() override;
    bool Visibile() const override { return !m_inTray; }
    void setSplitterAbilitato(bool valore) override;
    void setFinestreDocumentoAbilitate(bool valore) override;
    void AvviaTimerShutdown() override { AttivaTimerShutdown(); }
    // The link of the engine's events, made by the load once the engine runs; nullptr before.
    CollegamentoMotore* Collegamento() const { return m_collegamento.get(); }

    // Clocks: the date and time of the restart and update timing, and the milliseconds of the timed questions.
    void setOrologio(std::function<QDateTime()> adesso) { m_adesso = std::move(adesso); }
    void setOrologioDomande(std::function<qint64()> orologio) { m_orologioDomande = std::move(orologio); }

signals:
    void DomandaChiusa();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    QMenu* createPopupMenu() override;

private:
    void Form_Initialize();
    // Waits for the shutdown window, then Ferma.
    void Form_Unload();
    // The panes closed, the list window unloaded, the components stopped in order, the log closed.
    void Ferma();
    void Form_Terminate();
    void TimerShutdown_Timer();
    void TimerRiavvioPeriodico_Timer();
    void Transizione(QAction* Tool);
    void TransitionPrincipaleMDI_TransitionPrepare(QAction* Tool);
    void Pannelli(const QString& proprio, bool blnMostraFinestra);
    void ArmaRipristino();
    // The timed question, one at a time; empty texts keep the window's own. Its answer, "Si" or "No".
    QString DomandaATempo(const QString& info = {}, const QString& ok = {}, const QString& annulla = {});
    void Log(const QString& testo, int tipo);
    // No printer installed: logged and told; true.
    bool NessunaStampante(const QString& routine);

    // Dispatcher rows.
    void Annullamento(QAction* Tool);
    void ServizioFTPClient(QAction* Tool);
    void ServizioFTPServer(QAction* Tool);
    void ServizioMotore(QAction* Tool);
    void InterruttorePausa();
    void FinestraInPausa(const std::function<void()>& mostra);
    void Storico(QAction* Tool);

    std::unique_ptr<IstanzaUnica> m_istanza;
    std::unique_ptr<objInfoSystem> m_infoSistema;
    std::unique_ptr<ObjVelmora> m_velmora;
    std::unique_ptr<ObjLogs> m_log;
    std::unique_ptr<ObjFTPClientServer> m_ftpClient;
    std::unique_ptr<objFTPServer> m_ftpServer;
    std::unique_ptr<CJet351> m_db97;
    std::unique_ptr<CIo> m_io;
    std::unique_ptr<ArchivioDocumenti> m_archivio;
    std::unique_ptr<CupsPrintControl> m_stampa;
    SegnaliTerminazione* m_segnali;
    InibizioneArresto* m_inibizione = nullptr;
    QPointer<Velmora::frmMonitor> m_monitor;
    QPointer<frmShutDown> m_shutdown;
    // the history windows, made at their first opening and kept until the end
    QPointer<frmStoricoDocumenti> m_storicoFax;
    QPointer<frmStoricoDocumenti> m_storicoEmail;

    // after the components: the link goes first
    std::unique_ptr<NotificatoreFinestre> m_notificatore;
    std::unique_ptr<CollegamentoMotore> m_collegamento;
    // A control of the monitor, the start-up or the shutdown window by its name.
    template <typename T> T* Controllo(const QString& nome) const;
    void Collega();

    QTimer m_timerShutdown;
    QTimer m_animazione;
    QString m_tagShutdown;
    QString m_tag;
    bool m_inChiusura = false;
    bool m_fermato = false;
    bool m_inTray = false;
    bool m_ripristinoInCorso = false;
    bool m_domandaAperta = false;
    // the one-shot 1 ms timers: pending flags, each run by a zero timer
    bool m_timerRipristinaVl = false;
    bool m_timerPopUpAniTray = false;
    bool m_timerAggiornaFinestra = false;
    bool m_timerRiavvioPeriodico = false;

    QDateTime m_ultimoRiavvioWindows;
    QDate m_ultimoWebUpdate;
    std::function<QDateTime()> m_adesso;
    std::function<qint64()> m_orologioDomande;
};
