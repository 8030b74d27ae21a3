// The options dialog: loading, the keyboard, the buttons and the change watch.
#include "console/options/frmOpzioni.h"

#include "common/Versione.h"
#include "console/options/EditoriTesto.h"
#include "console/options/GrigliaPercorsiImmagini.h"
#include "console/options/ListeImpostazioni.h"
#include "console/options/ListeOre.h"
#include "console/options/OrariFtp.h"
#include "console/options/WebUpdate.h"
#include "console/startup/ApplicaSettaggiAlServer.h"
#include "console/startup/Comuni.h"
#include "console/startup/ConfiguraLayout.h"
#include "console/startup/DichiarazioniAPI.h"
#include "console/startup/GestioneErrori.h"
#include "engine/queues/CProprietaRAS.h"
#include "engine/server/ObjVelmora.h"
#include "platform/widgets/CentraForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The pointer of a routine that works: the hourglass until the routine ends.
class Clessidra {
public:
    Clessidra() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Clessidra() { QGuiApplication::restoreOverrideCursor(); }
    Clessidra(const Clessidra&) = delete;
    Clessidra& operator=(const Clessidra&) = delete;
};

} // namespace

frmOpzioni::frmOpzioni(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOpzioni"));
    setWindowTitle(QStringLiteral("Opzioni ..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);
    CreaControlli();
    ListeImpostazioni::CaricaGestioneCopie(cmbGestioneCopie);
    ListeImpostazioni::CaricaStringheModem(cmbStringaInizializzazioneModem, cmbStringaResettaggioModem,
                                           ListeImpostazioni::Modulo::Opzioni);
    CollegaEditori();

    TimerOpzioni.setInterval(500);
    connect(&TimerOpzioni, &QTimer::timeout, this, &frmOpzioni::TimerOpzioni_Timer);
    connect(cmdOk, &QPushButton::clicked, this, &frmOpzioni::cmdOk_Click);
    connect(cmdApplica, &QPushButton::clicked, this, &frmOpzioni::cmdApplica_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    cmdApplica->setEnabled(false);
    // Ctrl+Tab reaches the form before the tab strip under the focus would take it
    qApp->installEventFilter(this);

    Form_Load();
}

frmOpzioni::~frmOpzioni()
{
    TimerOpzioni.stop();
    qApp->removeEventFilter(this);
}

void frmOpzioni::Form_Load()
{
    const Settaggi& r = udtSettaggi;
    mudtSettaggi = r;

    const QStringList stampanti = ListeImpostazioni::StampantiDelSistema(r.NomeStampanteAcrobat);
    for (QComboBox* lista : {cmbStampanteInviati, cmbStampanteRespinti, cmbStCedPeriodico, cmbStCedFax, cmbStCedEmail,
                             cmbStampanteAcrobat})
        ListeImpostazioni::CaricaListaStampanti(lista, stampanti);
    txtSiglaCliente->setText(r.SiglaCliente);
    chkMessaggiClasseServer->setChecked(r.MessaggiClasseServer);
    ListeOre::Carica(lstIntervalloRiavvioWindows, ListeOre::Tipo::RiavvioWindows, r.IntervalloRivvioWindows);
    txtDirectoryArrivoFileEvl->setText(r.DirectoryArrivoFile[0]);
    txtDirectoryRemotaArrivoFileEvl->setText(r.DirectoryArrivoFile[1]);
    txtDirectoryPubblicazioneRiepilogo->setText(r.DirectoryPubblicazioneRiepilogo);
    txtDirectoryCreazioneFilePdf->setText(r.PercorsoFilePdf);
    txtFileSemaforoVelmora->setText(r.FileSemaforoMio);
    txtFileSemaforoHost->setText(r.FileSemaforoHost);
    CaricaListaPercorsiImmagini();
    webUpdate->CaricaImpstazioniWebUpdate(r);
    txtHost->setText(r.FTPHost);
    txtUser->setText(r.FTPUser);
    txtPassword->MostraMemorizzata(r.FTPPassword);
    orariFtp->ImpostaIntervalloTransazioni(r);
    orariFtp->Blocca();
    CaricaListaFTP();
    sldEliminaStampeElaborate->setValue(EditoriTesto::Posizione(r.TempoEliminazioneStampeElaborate, 5));
    sldEliminaStampeRespinte->setValue(EditoriTesto::Posizione(r.TempoEliminazioneStampeRespinte, 5));
    ListeImpostazioni::SelezionaValore(cmbGestioneCopie, r.GestioneCopieStampa);
    sldEliminaFaxInviati->setValue(r.TempoEliminazioneFaxInviati);
    sldEliminaFaxRespinti->setValue(r.TempoEliminazioneFaxRespinti);
    sldRipristinoServizioFaxPerErrore->setValue(r.TempoRipristinoServizioFaxPerErrore);
    ListeImpostazioni::CaricaListaFormatiImmagini(cmbFormatoImmagineFaxModem, r.FormatoImmaginiFaxModem,
                                                  ListeImpostazioni::Modulo::Opzioni);
    chkImmaginiFaxModem->setChecked(r.SoloImmagini);
    txtDestinazioneImmaginiFaxModem->setText(r.DestinazioneImmagini);
    ListeOre::Carica(lstCedPeriodico, ListeOre::Tipo::CedolinoPeriodico, r.IntervalloCedPeriodico);
    chkCedPeriodico->setChecked(r.StampaCedPeriodico);
    ListeImpostazioni::CaricaListaCedoliniFax(cmbCedoliniFax, cmbTipoCedFax, mudtSettaggi.StampaCedFax);
    chkFaxInviati->setChecked(r.StampaFaxInviati);
    chkFaxRespinti->setChecked(r.StampaFaxRespinti);
    txtPrefissoInternazionale->setText(r.PrefissoInternazionale);
    txtPrefissoLocale->setText(r.PrefissoLocale);
    txtAccessoLineaInterurbana->setText(r.AccessoLineaInterrurbana);
    txtAccessoLineaUrbana->setText(r.AccessoLineaUrbana);
    txtNumeroTentativi->setText(QString::number(r.NumeroTentativiInvioFax));
    txtIntervalloTentativi->setText(QString::number(r.IntervalloTentativiInvioFax));
    cmbStringaInizializzazioneModem->setEditText(r.StringaInizializzazioneModem);
    cmbStringaResettaggioModem->setEditText(r.StringaResettaggioModem);
    txtIndirizzoServerEmail->setText(r.SMTPMailServer);
    txtDominioEmail->setText(r.SMTPMailDomain);
    sldEliminaEmailInviate->setValue(r.TempoEliminazioneEmailInviate);
    sldEliminaEmailRespinte->setValue(r.TempoEliminazioneEmailRespinte);
    ListeImpostazioni::SelezionaTesto(cmbStampanteAcrobat, r.NomeStampanteAcrobat);
    ListeImpostazioni::CaricaConnessioniRas(cmbConnessioniRAS,
                                            mobjVelmora ? mobjVelmora->ProprietaRAS()->ConnessioniRas() : QString());
    ListeOre::Carica(lstIntervalloInvioEmail, ListeOre::Tipo::InvioEmail, r.IntervalloInvioEmail);
    ListeOre::Carica(lstFrazioneIntervalloInvioEmail, ListeOre::Tipo::FrazioniInvioEmail, r.FrazioneIntervalloInvioEmail);
    chkConnessioneInternetConModem->setChecked(!r.ConnessioneLan);
    ListeImpostazioni::CaricaListaCedoliniEmail(cmbTipoCedEmail);
    chkCedEmail->setChecked(r.StampaCedEmail);
    chkNotificaSovrascriviPST->setChecked(r.NotificaSovrascriviPST);
    chkNotificaFax->setChecked(r.NotificaFaxModem);
    chkNotificaEmail->setChecked(r.NotificaEmail);

    // what the handlers wrote while the controls were set is dropped: the copy starts equal to the record
    mudtSettaggi = udtSettaggi;
    m_listaFileChange = false;

    for (QTabWidget* strip :
         {TabStripOpzioni, TabStripAvanzate, TabStripProprietaFtp, TabStripProprietaFax, TabStripProprietaEmail})
        strip->setCurrentIndex(0);
    lblTitolo->setText(QStringLiteral("Velmora 5"));
    // each number as it is, without leading zeros
    lblVersione->setText(QStringLiteral(" Versione: %1.%2.%3").arg(Versione::Major).arg(Versione::Minor).arg(Versione::Revision));
    TimerOpzioni.start();
    EnableCloseButton(this, false);
    // every main tab in view
    setMinimumWidth(TabStripOpzioni->tabBar()->sizeHint().width() + 48);
    adjustSize();
    CentraForm(this);
}

bool frmOpzioni::SelezionaScheda(QTabWidget* strip, const QString& chiave)
{
    for (int i = 0; i < strip->count(); ++i)
        if (strip->widget(i)->property("chiave").toString() == chiave) {
            strip->setCurrentIndex(i);
            return true;
        }
    return false;
}

bool frmOpzioni::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && oggetto->isWidgetType() && isActiveWindow()) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        auto* widget = static_cast<QWidget*>(oggetto);
        const bool tab = tasto->key() == Qt::Key_Tab || tasto->key() == Qt::Key_Backtab;
        if (tab && (tasto->modifiers() & Qt::ControlModifier) && (widget == this || isAncestorOf(widget))) {
            keyPressEvent(tasto);
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void frmOpzioni::keyPressEvent(QKeyEvent* evento)
{
    const Qt::KeyboardModifiers m = evento->modifiers() & ~Qt::KeypadModifier;
    if (evento->key() == Qt::Key_Tab && m == Qt::ControlModifier) {
        TabStripOpzioni->setCurrentIndex((TabStripOpzioni->currentIndex() + 1) % TabStripOpzioni->count());
        evento->accept();
        return;
    }
    if ((evento->key() == Qt::Key_Tab || evento->key() == Qt::Key_Backtab) && (m & Qt::ControlModifier)) {
        evento->accept();   // Ctrl+Shift+Tab: nothing
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool frmOpzioni::Salva()
{
    Clessidra clessidra;
    grigliaPercorsi->ConfermaModifiche();
    if (!ControllaudtSettaggi() || !ControllaPercorsiImmagini())
        return false;
    const Settaggi precedenti = udtSettaggi;
    udtSettaggi = mudtSettaggi;
    if (!SalvaSettaggi()) {
        // the record stays as it was saved: the dialog keeps the edits for another try
        udtSettaggi = precedenti;
        return false;
    }
    if (!SalvaListaFTP())
        return false;
    const bool fatto = GestioneErrori::EseguiPassi(QStringLiteral("frmOpzioni"), QStringLiteral("Salva"),
                                                   {[this] { SalvaListaPercorsiImmagini(); },
                                                    [this] { m_listaFileChange = false; },
                                                    [] { ApplicaSettaggiAlServer(); },
                                                    [] { ConfiguraLayout(); }});
    return fatto;
}

void frmOpzioni::cmdOk_Click()
{
    if (Salva())
        accept();
}

void frmOpzioni::cmdApplica_Click()
{
    const bool abilitato = cmdApplica->isEnabled();
    cmdApplica->setEnabled(false);
    if (!Salva())
        cmdApplica->setEnabled(abilitato);
}

void frmOpzioni::TimerOpzioni_Timer()
{
    if (!(mudtSettaggi == udtSettaggi) || m_listaFileChange)
        cmdApplica->setEnabled(true);
    cmdFtpElimina->setEnabled(!lvwFTPFile->selectedItems().isEmpty());
}
