/*
 * Carries the main window from construction to orderly shutdown. The constructor creates the
 * components and wires the signals, and Carica then starts them one by one and links their events.
 * A close request goes to Form_QueryUnload, which for modes 0 and 2 arms m_timerShutdown; the
 * timer's tick calls it again with mode 1 to do the real closing. m_tagShutdown carries the reason
 * between the two passes, m_inChiusura turns away later requests, and m_fermato keeps the
 * destructor from stopping the components a second time.
 */
#include "console/mainwindow/frmPrincipale.h"

#include "common/VelmoraError.h"
#include "components/ftpclient/ObjFTPClientServer.h"
#include "components/ftpserver/objFTPServer.h"
#include "components/greeting/windows/CIo.h"
#include "components/jet/CJet351.h"
#include "components/log/ObjLogs.h"
#include "components/sysinfo/objInfoSystem.h"
#include "components/webupdate/objNovendo.h"
#include "console/enginelink/ArchivioDocumenti.h"
#include "console/enginelink/CollegamentoMotore.h"
#include "console/enginelink/NotificatoreFinestre.h"
#include "console/mainwindow/FinestraLista.h"
#include "console/mainwindow/Immagini.h"
#include "console/mainwindow/InibizioneArresto.h"
#include "console/mainwindow/SegnaliTerminazione.h"
#include "console/mainwindow/frmShutDown.h"
#include "console/mainwindow/frmSplash.h"
#include "console/startup/ApplicaSettaggiAlServer.h"
#include "console/startup/Comuni.h"
#include "console/startup/FinestreComuni.h"
#include "platform/widgets/CentraForm.h"
#include "console/startup/GestioneErrori.h"
#include "platform/system/IstanzaUnica.h"
#include "console/startup/Operatore.h"
#include "console/startup/WindowsShutDown.h"
#include "console/viewers/frmStoricoDocumenti.h"
#include "engine/server/ObjVelmora.h"
#include "platform/print/CupsPrintControl.h"
#include "platform/system/TempoDaAvvio.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSessionManager>
#include <QSystemTrayIcon>

namespace {

// Not an owner: the constructor sets it, and the destructor clears it only if it still names the
// window being destroyed.
frmPrincipale* istanza = nullptr;

const QString modulo = QStringLiteral("frmPrincipale");
const QString titolo = QStringLiteral("Velmora 5");

// One step of a routine: its error is reported and the routine goes on.
template <typename Passo>
bool Esegui(const QString& routine, Passo passo)
{
    // Only exceptions derived from std::exception are caught here; anything else leaves the
    // routine. The result tells whether the step ran to its end.
    try {
        passo();
        return true;
    } catch (const std::exception& errore) {
        GestioneErrori::Segnala(modulo, routine, GestioneErrori::Descrizione(errore));
        return false;
    }
}

// The notification mail-store template over the program folder's copy, written aside and renamed.
void CopiaModelloPst()
{
    const QString modello = CartellaProgramma() + QStringLiteral("/FileSetup/Velmora.pst");
    if (!udtSettaggi.NotificaSovrascriviPST || !QFile::exists(modello))
        return;
    const QString destinazione = CartellaProgramma() + QStringLiteral("/Velmora.pst");
    const QString provvisorio = destinazione + QStringLiteral(".tmp");
    // QFile::copy refuses to overwrite, so a temporary file left by an interrupted run would block
    // every later copy.
    QFile::remove(provvisorio);
    if (!QFile::copy(modello, provvisorio))
        return;
    // The old file goes only after the copy has succeeded, and it has to go because QFile::rename
    // does not replace an existing file.
    QFile::remove(destinazione);
    QFile::rename(provvisorio, destinazione);
}

} // namespace

frmPrincipale::frmPrincipale(SegnaliTerminazione* segnali)
    : actbar(new actbarMDI(this)), SplitterMDI(new SplitterPannelli(QStringLiteral("PannelloForm"), this)),
      AniTray(new QSystemTrayIcon(Immagini::Tray(false), this)), m_segnali(segnali),
      m_adesso(&QDateTime::currentDateTime)
{
    istanza = this;
    setObjectName(QStringLiteral("frmPrincipale"));
    setWindowTitle(titolo);
    setCentralWidget(SplitterMDI);
    resize(900, 640);
    Form_Initialize();

    m_timerShutdown.setInterval(250);
    connect(&m_timerShutdown, &QTimer::timeout, this, &frmPrincipale::TimerShutdown_Timer);
    m_animazione.setInterval(500);
    connect(&m_animazione, &QTimer::timeout, this, [this] {
        // The frame flag is a dynamic property of the timer. An unset property reads as false, so
        // the first tick shows Tray(false) and stores true, the second shows Tray(true), and so
        // on.
        AniTray->setIcon(Immagini::Tray(m_animazione.property("fotogramma").toBool()));
        m_animazione.setProperty("fotogramma", !m_animazione.property("fotogramma").toBool());
    });
    connect(AniTray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason motivo) {
        if (motivo == QSystemTrayIcon::DoubleClick)
            AniTray_DblClick();
        else if (motivo == QSystemTrayIcon::Context)
            AniTray_Context();
    });
    connect(actbar, &actbarMDI::ToolClick, this, &frmPrincipale::actbarMDI_ToolClick);
    connect(actbar, &actbarMDI::BandOpen, this, &frmPrincipale::actbarMDI_BandOpen);
    connect(actbar, &actbarMDI::ChildBandChange, this, &frmPrincipale::actbarMDI_ChildBandChange);
    if (m_segnali)
        connect(m_segnali, &SegnaliTerminazione::Richiesta, this, [this] { Form_QueryUnload(2); });
    // The cast gives null under a plain QCoreApplication, which has no session manager to follow.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& sessione) {
            // the console refuses the end of the session, closes in order and then ends
            sessione.cancel();
            Form_QueryUnload(2);
        });
}

void frmPrincipale::Form_Initialize()
{
    // the windows the objects load where they start: monitors, tray icons, the web update's progress
    ObjVelmora::InstallaFinestre();
    ObjFTPClientServer::InstallaFinestre();
    objFTPServer::InstallaFinestre();
    objNovendo::InstallaFinestre();
    // From here on the unique_ptr is the owner, while the raw member and the global are aliases of
    // the same object. Neither alias may be deleted, and both are valid only as long as the owner
    // lives.
    m_infoSistema = std::make_unique<objInfoSystem>();
    mobjInfoSistema = m_infoSistema.get();
    m_velmora = std::make_unique<ObjVelmora>();
    mobjctVelmora = m_velmora.get();
    mobjVelmora = mobjctVelmora;
    m_log = std::make_unique<ObjLogs>();
    mobjctLog = m_log.get();
    mobjLog = mobjctLog;
    m_ftpClient = std::make_unique<ObjFTPClientServer>();
    mobjctFTPClientServer = m_ftpClient.get();
    mobjFTPClientServer = mobjctFTPClientServer;
    m_ftpServer = std::make_unique<objFTPServer>();
    mobjctFTPServer = m_ftpServer.get();
    mobjFTPServer = mobjctFTPServer;
    m_db97 = std::make_unique<CJet351>();
    mobjctDb97 = m_db97.get();
    mobjDb97 = mobjctDb97;
    m_io = std::make_unique<CIo>();
    mobjctIo = m_io.get();
    m_stampa = std::make_unique<CupsPrintControl>();
}

frmPrincipale::~frmPrincipale()
{
    // a window deleted without its close still stops what it started
    if (!m_fermato)
        Ferma();
    Form_Terminate();
    // The QPointer reads as null if the history window is already gone, and deleting null does
    // nothing.
    delete m_storicoFax;
    delete m_storicoEmail;
    if (istanza == this)
        istanza = nullptr;
}

frmPrincipale* frmPrincipale::Istanza()
{
    return istanza;
}

void frmPrincipale::TieniIstanza(std::unique_ptr<IstanzaUnica> istanza)
{
    m_istanza = std::move(istanza);
}

void frmPrincipale::Log(const QString& testo, int tipo)
{
    // Form_Terminate sets the global to null, so messages that arrive after it are dropped.
    if (mobjLog)
        mobjLog->EventoLog(testo, LogTipiEventi(tipo));
}

// A failure inside an Esegui step is reported and the load continues. Only the engine's start is
// fatal: it returns false before Collega runs, so m_collegamento and m_archivio are still null in
// that case.
bool frmPrincipale::Carica(frmSplash* splash)
{
    const QString routine = QStringLiteral("Form_Load");
    const QString cartella = CartellaConsole();
    Esegui(routine, [this] {
        m_infoSistema->Inizializza();
        m_infoSistema->setTimerInterval(1000);
        m_infoSistema->setTimerEnabled(true);
    });
    Esegui(routine, [&] {
        m_log->InizializzaLog(QStringLiteral("Velmora"), cartella, true);
        // Reached only if the log opened without an exception. It comes early so that errors of
        // the following steps can also reach the log.
        GestioneErrori::setLogConsole(m_log.get());
        Log(QStringLiteral("Form_Load> Entra"), lgmInformazione);
        Log(QStringLiteral("Applicazione avviata 'Velmora 5'"), lgmInformazione);
    });
    Esegui(routine, [&] {
        m_db97->setPercorsoDatabase(cartella);
        m_db97->setNomeDatabase(QStringLiteral("Archivio Documenti.mdb"));
    });
    Esegui(routine, [&] { m_ftpClient->InizializzaServer(cartella); });
    Esegui(routine, [&] { m_ftpServer->InizializzaServer(cartella); });
    Esegui(routine, CopiaModelloPst);
    // the end of the machine's session waits for the orderly close, where logind lets it
    m_inibizione = new InibizioneArresto(this);
    connect(m_inibizione, &InibizioneArresto::Arresto, this, [this] { Form_QueryUnload(2); });
    // Kept outside Esegui because a failure here must also tell the operator and end the load, not
    // just be reported.
    try {
        m_velmora->InizializzaServer(cartella, udtSettaggi.SiglaCliente, udtSettaggi.MessaggiClasseServer);
    } catch (const std::exception& errore) {
        const QString descrizione = GestioneErrori::Descrizione(errore);
        GestioneErrori::Segnala(modulo, routine, descrizione);
        Operatore::Chiedi({titolo,
                           QStringLiteral("Impossibile avviare il server di Velmora sulla cartella '%1': %2. "
                                          "L'applicazione verrà chiusa.")
                               .arg(cartella, descrizione),
                           QMessageBox::Critical});
        return false;
    }
    Esegui(routine, [this] { Collega(); });
    // The splash is held through a QPointer because it may be destroyed while the archive
    // maintenance is still sending progress texts; those texts are then ignored.
    const auto lblCaricamento = [splash = QPointer<frmSplash>(splash)](const QString& testo) {
        if (splash)
            splash->lblCaricamento->setText(testo);
    };
    Esegui(routine, [&] {
        m_archivio = std::make_unique<ArchivioDocumenti>(*m_db97, *m_log, ImpostazioniArchivio());
        m_archivio->ManutenzioneArchivio(lblCaricamento);
    });
    Esegui(routine, [] { ApplicaSettaggiAlServer(); });
    Esegui(routine, [this] {
        actbar->setCaptionBanda(QStringLiteral("tbSlide"), QStringLiteral("Barra di 'Velmora 5'"));
        StatoServer(203, QStringLiteral("In pausa"));
        const TempoDaAvvio avvio = TempoDaAvvio::Adesso();
        actbar->Strumento(QStringLiteral("tAvvioWindows"))
            ->setText(QStringLiteral("%1 giorni, %2 ore e %3 minuti").arg(avvio.giorni).arg(avvio.ore).arg(avvio.minuti));
        setWindowTitle(titolo);
        AniTray->setToolTip(titolo);
        AggiornaBarra(QStringLiteral("Benvenuti in 'Velmora 5'"));
        if (QSystemTrayIcon::isSystemTrayAvailable())
            AniTray->show();
        AggiornaBarraApplicazione();
        CentraForm(this);
        actbar->RecalcLayout();
    });
    Log(QStringLiteral("Form_Load> Esce"), lgmInformazione);
    return true;
}

void frmPrincipale::Collega()
{
    // The notifier must exist before the link, which is built from a reference to it. The members
    // are declared in the same order, so destruction runs the other way and the link goes first.
    m_notificatore = std::make_unique<NotificatoreFinestre>();
    m_collegamento = std::make_unique<CollegamentoMotore>(CollegamentoMotore::Parti{
        *m_velmora, *this, *m_log, *m_notificatore, *m_db97, udtSettaggi, CartellaConsole()});
    m_collegamento->CollegaMotore();
    m_collegamento->CollegaFTPClient(*m_ftpClient);
    m_collegamento->CollegaFTPServer(*m_ftpServer);
    m_collegamento->CollegaLog(*m_log);
    m_collegamento->CollegaInfoSistema(*m_infoSistema);
}

void frmPrincipale::StatoServer(int luce, const QString& testo)
{
    actbar->setStatoServer(luce, testo);
}

Velmora::frmMonitor* frmPrincipale::Monitor()
{
    // The window has no parent and is tracked by a QPointer, so once it has been deleted the next
    // call builds a new one.
    if (!m_monitor)
        m_monitor = new Velmora::frmMonitor;
    return m_monitor;
}

void frmPrincipale::paintEvent(QPaintEvent* evento)
{
    QMainWindow::paintEvent(evento);
    // each repaint asks the shown list window for one refresh, once the paint is over
    if (m_timerAggiornaFinestra)
        return;
    // Repaints that come before the zero timer fires share one refresh. The flag is cleared before
    // the refresh runs, so a paint caused by the refresh can queue another.
    m_timerAggiornaFinestra = true;
    QTimer::singleShot(0, this, [this] {
        m_timerAggiornaFinestra = false;
        // The current window is looked up when the timer fires, not when the paint happened. The
        // cast gives null when there is no window or it is not a list.
        if (auto* lista = dynamic_cast<FinestraLista*>(frmFinestraCorrente.data()))
            Esegui(QStringLiteral("TimerAggiornaFinestra_Timer"), [lista] { lista->AggiornaFinestra(); });
    });
}

void frmPrincipale::keyReleaseEvent(QKeyEvent* evento)
{
    // Shift, Ctrl and Alt with the letter I show the greeting window
    const Qt::KeyboardModifiers tutti = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // The mask requires all three modifiers but tolerates others, such as Meta. The event is
    // passed on to the base class in either case.
    if ((evento->modifiers() & tutti) == tutti && evento->key() == Qt::Key_I)
        m_io->ShowIo();
    QMainWindow::keyReleaseEvent(evento);
}

QMenu* frmPrincipale::createPopupMenu()
{
    // the bar's own customising menu is always refused; the marks are refreshed all the same
    bool annulla = false;
    actbarMDI_BandOpen(QStringLiteral("SysCustomize"), annulla);
    return nullptr;
}

void frmPrincipale::closeEvent(QCloseEvent* evento)
{
    // Ignoring the event keeps Qt from closing the window at once; the real close happens later,
    // from the timer's tick.
    evento->ignore();
    Form_QueryUnload(0);
}

void frmPrincipale::AttivaTimerShutdown(const QString& tag)
{
    if (m_inChiusura)
        return;
    m_tagShutdown = tag;
    // Starting a running timer restarts its 250 ms interval, and the newest tag has already
    // replaced the earlier reason.
    m_timerShutdown.start();
}

void frmPrincipale::AttivaTimerShutdown()
{
    if (!m_inChiusura)
        m_timerShutdown.start();
}

// For the close box, mode 0 stores "Chiedi Conferma", arms the timer and returns true. The tick
// then calls mode 1, which finds that tag and asks: Cancel returns true and the window stays,
// while OK falls through to the closing and returns false.
bool frmPrincipale::Form_QueryUnload(qint16 UnloadMode)
{
    if (m_inChiusura)
        return true;
    if (UnloadMode == 0) {
        AttivaTimerShutdown(QStringLiteral("Chiedi Conferma"));
        // Closing the window by hand ends the program only, so a Windows exit or reboot requested
        // earlier is dropped.
        blnChiudiWindows = 0;
        return true;
    }
    if (m_tagShutdown == QLatin1String("Chiedi Conferma")
        && Operatore::Chiedi({titolo, QStringLiteral("Terminare l'applicazione 'Velmora 5'?"), QMessageBox::Question,
                              QMessageBox::Ok | QMessageBox::Cancel})
            != QMessageBox::Ok)
        return true;
    if (UnloadMode == 2) {
        // the end of the session closes in order and then just ends: it never powers the machine off
        AttivaTimerShutdown(QStringLiteral("Windows in arresto"));
        return true;
    }
    // Set before any other closing work, so that a request arriving in the middle returns at the
    // top of this method.
    m_inChiusura = true;
    // The three pauses share one step: an exception in the first skips the other two, yet the
    // close still goes on.
    Esegui(QStringLiteral("Form_QueryUnload"), [this] {
        if (m_velmora->ServerInizializzato())
            m_velmora->setServerInPausa(true);
        if (m_ftpClient->ServerInizializzato())
            m_ftpClient->setServerInPausa(true);
        if (m_ftpServer->ServerInizializzato())
            m_ftpServer->setStatus(fssPause);
    });
    setEnabled(false);
    m_shutdown = new frmShutDown;
    m_shutdown->show();
    // Paints at once, because the closing work below runs without returning to the event loop that
    // would deliver a normal update.
    m_shutdown->repaint();
    if (DocumentiAperti())
        ChiudiDocumentiAperti();
    if (RapportiTrasmissioniFaxAperti())
        ChiudiRapportiTrasmissioniFaxAperti();
    if (RapportiTrasmissioniEmailAperti())
        ChiudiRapportiTrasmissioniEmailAperti();
    if (actbar->Strumento(QStringLiteral("tStoricoDocumentiFax"))->isChecked() && m_storicoFax)
        m_storicoFax->close();
    if (actbar->Strumento(QStringLiteral("tStoricoDocumentiEmail"))->isChecked() && m_storicoEmail)
        m_storicoEmail->close();
    hide();
    m_tag = QStringLiteral("Shutdown");
    return false;
}

void frmPrincipale::TimerShutdown_Timer()
{
    // Returning without stopping the timer leaves it armed, so the close is tried again at the
    // next tick, 250 ms later, until the engine is free.
    if (m_velmora->ServerOccupatoPerCicloInterno())
        return;
    // the close never comes under a timed question or a modal window that is still open: the question is
    // waited for, the modal window closed, and the next tick goes on
    if (m_domandaAperta)
        return;
    if (QWidget* modale = QApplication::activeModalWidget()) {
        modale->close();
        return;
    }
    // Stopped first, so that no further tick can come in while Form_QueryUnload is asking its
    // question. If the operator cancels, the timer stays off until the next request.
    m_timerShutdown.stop();
    if (Form_QueryUnload(1))
        return;
    Form_Unload();
    Form_Terminate();
    // A direct delete would destroy m_timerShutdown while its own signal is still being handled.
    // The destructor later skips Ferma, because m_fermato is set by then.
    deleteLater();
}

void frmPrincipale::Form_Unload()
{
    // The tag is tested before waiting because a Terminato already emitted would not be seen by
    // the local loop, which would then have nothing to end it.
    if (m_shutdown && m_shutdown->Tag() != QLatin1String("Shutdown")) {
        QEventLoop attesa;
        connect(m_shutdown.data(), &frmShutDown::Terminato, &attesa, &QEventLoop::quit);
        attesa.exec();
    }
    Ferma();
}

void frmPrincipale::Ferma()
{
    // Set at the start, so the destructor does not repeat the stop even if a step below reports an
    // error.
    m_fermato = true;
    const QString routine = QStringLiteral("Form_Unload");
    VisualizzaMonitor(false);
    VisualizzaLogVelmora(false);
    VisualizzaLogVelcore(false);
    VisualizzaLogPortalba(false);
    VisualizzaInfoStampanti(false);
    if (frmFinestraCorrente) {
        SplitterMDI->Stacca(QStringLiteral("PannelloForm"));
        delete frmFinestraCorrente.data();
    }
    // Both FTP components stop before the engine, and separate steps let the others stop when one
    // fails. The ServerInizializzato test passes over a component whose start did not succeed in
    // Carica.
    Esegui(routine, [this] {
        if (m_ftpClient->ServerInizializzato())
            m_ftpClient->TerminaServer();
    });
    Esegui(routine, [this] {
        if (m_ftpServer->ServerInizializzato())
            m_ftpServer->TerminaServer();
    });
    Esegui(routine, [this] {
        if (m_velmora->ServerInizializzato())
            m_velmora->TerminaServer();
    });
    Log(QStringLiteral("Applicazione terminata 'Velmora 5'"), lgmInformazione);
    // The console log is detached before the log closes, so errors reported after this point no
    // longer go to it.
    GestioneErrori::setLogConsole(nullptr);
    m_log->TerminaLog();
    Esegui(routine, [this] {
        if (m_infoSistema->Inizializzato())
            m_infoSistema->Termina();
    });
    m_animazione.stop();
    AniTray->hide();
    // Null if Carica was not called. It is released last, so that the machine's shutdown is held
    // back until the components have been stopped.
    if (m_inibizione)
        m_inibizione->Rilascia();
}

// Runs twice in a normal close, from the timer's tick and again from the destructor, so each step
// must bear repetition.
void frmPrincipale::Form_Terminate()
{
    mobjVelmora = nullptr;
    mobjFTPClientServer = nullptr;
    mobjFTPServer = nullptr;
    mobjLog = nullptr;
    mobjDb97 = nullptr;
    delete m_shutdown.data();
    // Reading and clearing in one move makes the request act once: with a value of 2 the first
    // call reboots, and the destructor's call finds 0 and does nothing.
    const qint16 chiudi = std::exchange(blnChiudiWindows, qint16(0));
    if (chiudi == 1)
        WinExitDefault();
    else if (chiudi == 2)
        WinReboot(true);
}
