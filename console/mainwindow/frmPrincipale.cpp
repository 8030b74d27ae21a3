#include "console/mainwindow/frmPrincipale.h"

#include "components/ftpclient/ObjFTPClientServer.h"
#include "components/ftpserver/objFTPServer.h"
#include "components/log/ObjLogs.h"
#include "console/startup/ApplicaSettaggiAlServer.h"
#include "console/startup/Comuni.h"
#include "console/startup/FinestreComuni.h"
#include "console/startup/GestioneErrori.h"
#include "console/startup/IstanzaUnica.h"
#include "console/startup/Operatore.h"
#include "console/startup/WindowsShutDown.h"
#include "common/VelmoraError.h"
#include "engine/server/ObjVelmora.h"

#include <QCloseEvent>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

namespace {

frmPrincipale* istanza = nullptr;

const QString modulo = QStringLiteral("frmPrincipale");

// A component's start error names the folder it was started on.
template <typename Avvio>
void AvviaSu(const QString& cartella, Avvio avvio)
{
    try {
        avvio();
    } catch (const VelmoraError& errore) {
        GeneraErrore(errore.Number(), errore.Source(),
                     errore.Description() + QStringLiteral(" ('") + cartella + QStringLiteral("')"));
    }
}

} // namespace

frmPrincipale::frmPrincipale()
    : actbar(new actbarMDI(this)), SplitterMDI(new QSplitter(this)), PannelloForm(new QWidget(SplitterMDI)),
      Monitor(new Velmora::frmMonitor(SplitterMDI)), m_log(std::make_unique<ObjLogs>()),
      m_ftpClient(std::make_unique<ObjFTPClientServer>()), m_ftpServer(std::make_unique<objFTPServer>()),
      m_velmora(std::make_unique<ObjVelmora>())
{
    istanza = this;
    setObjectName(QStringLiteral("frmPrincipale"));
    setWindowTitle(QStringLiteral("Velmora 5"));
    SplitterMDI->setObjectName(QStringLiteral("SplitterMDI"));
    PannelloForm->setObjectName(QStringLiteral("PannelloForm"));
    new QVBoxLayout(PannelloForm);
    Monitor->hide();
    setCentralWidget(SplitterMDI);
    mobjLog = m_log.get();
    mobjFTPClientServer = m_ftpClient.get();
    mobjFTPServer = m_ftpServer.get();
    mobjVelmora = m_velmora.get();
}

frmPrincipale::~frmPrincipale()
{
    Termina();
    if (istanza == this)
        istanza = nullptr;
}

frmPrincipale* frmPrincipale::Istanza()
{
    return istanza;
}

bool frmPrincipale::Carica()
{
    return GestioneErrori::EseguiPassi(
        modulo, QStringLiteral("Form_Load"),
        {[this] {
             if (!m_log->InizializzaLog(QStringLiteral("Velmora"), CartellaConsole(), true))
                 throw std::runtime_error("Impossibile aprire il log della console in "
                                          + CartellaConsole().toStdString());
             GestioneErrori::setLogConsole(m_log.get());
             m_log->EventoLog(QStringLiteral("Form_Load> Entra"), lgmInformazione);
         },
         [this] { AvviaSu(CartellaProgramma(), [this] { m_ftpClient->InizializzaServer(CartellaProgramma()); }); },
         [this] { AvviaSu(CartellaProgramma(), [this] { m_ftpServer->InizializzaServer(CartellaProgramma()); }); },
         [this] {
             AvviaSu(CartellaProgramma(), [this] {
                 m_velmora->InizializzaServer(CartellaProgramma(), udtSettaggi.SiglaCliente,
                                              udtSettaggi.MessaggiClasseServer);
             });
         },
         [] { ApplicaSettaggiAlServer(); },
         [this] { m_log->EventoLog(QStringLiteral("Form_Load> Esce"), lgmInformazione); }});
}

void frmPrincipale::TieniIstanza(std::unique_ptr<IstanzaUnica> istanza)
{
    m_istanza = std::move(istanza);
}

void frmPrincipale::VisualizzaMonitor(bool blnMostraFinestra)
{
    Monitor->setVisible(blnMostraFinestra);
}

void frmPrincipale::RiduciAIconaVl()
{
    const std::pair<bool (*)(), const char*> aperti[] = {
        {DocumentiAperti, "Prima di riavviare il server è necessario chiudere tutti i documenti"},
        {RapportiTrasmissioniFaxAperti,
         "Prima di riavviare il server è necessario chiudere tutti i rapporti di trasmissione fax"},
        {RapportiTrasmissioniEmailAperti,
         "Prima di riavviare il server è necessario chiudere tutti i rapporti di trasmissione email"},
    };
    for (const auto& [aperto, messaggio] : aperti) {
        if (aperto()) {
            Operatore::Chiedi({QStringLiteral("Velmora 5"), QString::fromUtf8(messaggio), QMessageBox::Information});
            return;
        }
    }
    // without a tray on the desktop the window is minimised instead of hidden
    if (QSystemTrayIcon::isSystemTrayAvailable())
        hide();
    else
        showMinimized();
    GestioneErrori::EseguiPassi(modulo, QStringLiteral("RiduciAIconaVl"),
                                {[this] {
                                     if (m_velmora->ServerInizializzato())
                                         m_velmora->setServerInPausa(false);
                                 },
                                 [this] {
                                     if (m_ftpClient->ServerInizializzato())
                                         m_ftpClient->setServerInPausa(false);
                                 }});
}

void frmPrincipale::closeEvent(QCloseEvent* evento)
{
    Termina();
    evento->accept();
}

void frmPrincipale::Termina()
{
    if (m_terminata)
        return;
    m_terminata = true;
    if (m_ftpClient->ServerInizializzato())
        m_ftpClient->TerminaServer();
    mobjFTPClientServer = nullptr;
    if (m_ftpServer->ServerInizializzato())
        m_ftpServer->TerminaServer();
    mobjFTPServer = nullptr;
    if (m_velmora->ServerInizializzato())
        m_velmora->TerminaServer();
    mobjVelmora = nullptr;
    m_log->EventoLog(QStringLiteral("Form_Unload> Console terminata"), lgmInformazione);
    GestioneErrori::setLogConsole(nullptr);
    m_log->TerminaLog();
    mobjLog = nullptr;
    if (blnChiudiWindows == 1)
        WinExitDefault();
    else if (blnChiudiWindows == 2)
        WinReboot(true);
}
