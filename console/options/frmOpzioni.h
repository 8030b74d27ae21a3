#pragma once

#include "console/startup/Settaggi.h"

#include <QDialog>
#include <QTimer>

class CasellaPassword;
class GrigliaPercorsiImmagini;
class OrariFtp;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTabWidget;
class QTreeWidget;
class WebUpdate;

// The options dialog: edits a working copy of the console settings record, the FTP client's transaction list
// and the engine's image folders while the console runs; OK and Apply check the copy, save all three and hand
// them to the engine and the FTP components, Cancel drops them. The engine must be initialised.
class frmOpzioni : public QDialog {
    Q_OBJECT
public:
    explicit frmOpzioni(QWidget* parent = nullptr);
    ~frmOpzioni() override;

    // The working copy and the lists' change flag, as the change watch reads them.
    const Settaggi& Copia() const { return mudtSettaggi; }
    bool ListaFileChange() const { return m_listaFileChange; }

    // One tick of the change watch.
    void TimerOpzioni_Timer();
    // The tab of that key selected in the strip.
    static bool SelezionaScheda(QTabWidget* strip, const QString& chiave);

    // ---- the controls, by their names ----
    QTabWidget* TabStripOpzioni;
    QTabWidget* TabStripAvanzate;
    QTabWidget* TabStripProprietaFtp;
    QTabWidget* TabStripProprietaFax;
    QTabWidget* TabStripProprietaEmail;
    QPushButton* cmdOk;
    QPushButton* cmdAnnulla;
    QPushButton* cmdApplica;
    QLabel* lblTitolo;
    QLabel* lblVersione;
    QTimer TimerOpzioni;

    // Generale
    QLineEdit* txtSiglaCliente;
    QCheckBox* chkMessaggiClasseServer;
    QListWidget* lstIntervalloRiavvioWindows;
    // Avanzate
    QLineEdit* txtDirectoryArrivoFileEvl;
    QLineEdit* txtDirectoryRemotaArrivoFileEvl;
    QLineEdit* txtDirectoryPubblicazioneRiepilogo;
    QLineEdit* txtDirectoryCreazioneFilePdf;
    QPushButton* cmdDirectoryEvl;
    QPushButton* cmdDirectoryRemotaEvl;
    QPushButton* cmdDirectoryRiepilogo;
    QPushButton* cmdDirectoryCreazioneFilePdf;
    QLineEdit* txtFileSemaforoVelmora;
    QLineEdit* txtFileSemaforoHost;
    GrigliaPercorsiImmagini* grigliaPercorsi;
    WebUpdate* webUpdate;
    // Servizio ftp
    QLineEdit* txtHost;
    QLineEdit* txtUser;
    CasellaPassword* txtPassword;
    QPushButton* cmdProvaConnessione;
    QTreeWidget* lvwFile;
    OrariFtp* orariFtp;
    QComboBox* cmbFTPVerso;
    QLineEdit* txtFTPFileHost;
    QLineEdit* txtFTPFilePc;
    QPushButton* cmdFtpAggiungi;
    QPushButton* cmdFtpElimina;
    QTreeWidget* lvwFTPFile;
    // Servizo stampe
    QComboBox* cmbGestioneCopie;
    QLabel* picCopieStampaEsempio;
    QSlider* sldEliminaStampeElaborate;
    QSlider* sldEliminaStampeRespinte;
    // Servizio fax
    QCheckBox* chkImmaginiFaxModem;
    QGroupBox* FrameImmaginiFax;
    QComboBox* cmbFormatoImmagineFaxModem;
    QLineEdit* txtDestinazioneImmaginiFaxModem;
    QPushButton* cmdDestinazioneImmaginiFaxModem;
    QSlider* sldEliminaFaxInviati;
    QSlider* sldEliminaFaxRespinti;
    QSlider* sldRipristinoServizioFaxPerErrore;
    QComboBox* cmbCedoliniFax;
    QGroupBox* FrameCedFax;
    QComboBox* cmbStCedFax;
    QComboBox* cmbTipoCedFax;
    QLabel* picCedFaxEsempio;
    QCheckBox* chkCedPeriodico;
    QGroupBox* FrameCedPeriodico;
    QListWidget* lstCedPeriodico;
    QComboBox* cmbStCedPeriodico;
    QCheckBox* chkFaxInviati;
    QGroupBox* FrameFaxInviati;
    QComboBox* cmbStampanteInviati;
    QCheckBox* chkFaxRespinti;
    QGroupBox* FrameFaxRespinti;
    QComboBox* cmbStampanteRespinti;
    QLineEdit* txtPrefissoInternazionale;
    QLineEdit* txtPrefissoLocale;
    QLineEdit* txtAccessoLineaInterurbana;
    QLineEdit* txtAccessoLineaUrbana;
    QLineEdit* txtNumeroTentativi;
    QLineEdit* txtIntervalloTentativi;
    QComboBox* cmbStringaInizializzazioneModem;
    QComboBox* cmbStringaResettaggioModem;
    // Servizio email
    QLineEdit* txtIndirizzoServerEmail;
    QLineEdit* txtDominioEmail;
    QPushButton* cmdDominioEmail;
    QComboBox* cmbStampanteAcrobat;
    QSlider* sldEliminaEmailInviate;
    QSlider* sldEliminaEmailRespinte;
    QCheckBox* chkConnessioneInternetConModem;
    QGroupBox* FrameCollegamentoRAS;
    QComboBox* cmbConnessioniRAS;
    QLineEdit* txtUtenteRas;
    CasellaPassword* txtPasswordRas;
    QListWidget* lstIntervalloInvioEmail;
    QListWidget* lstFrazioneIntervalloInvioEmail;
    QCheckBox* chkCedEmail;
    QGroupBox* FrameCedEmail;
    QComboBox* cmbStCedEmail;
    QComboBox* cmbTipoCedEmail;
    QLabel* picCedEmailEsempio;
    // Servizio Notifica
    QCheckBox* chkNotificaSovrascriviPST;
    QCheckBox* chkNotificaFax;
    QCheckBox* chkNotificaEmail;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // frmOpzioniPagine.cpp
    void CreaControlli();
    QWidget* PaginaGenerale();
    QWidget* PaginaAvanzate();
    QWidget* PaginaFtp();
    QWidget* PaginaStampe();
    QWidget* PaginaFax();
    QWidget* PaginaEmail();
    QWidget* PaginaNotifica();
    // frmOpzioniEditori.cpp
    void CollegaEditori();
    void StampanteInFrame(QCheckBox* casella, QGroupBox* cornice, QComboBox* stampanti, QString Settaggi::*stampante,
                          bool Settaggi::*flag);
    void chkCedEmail_Click();
    void cmbCedoliniFax_Click();
    void chkConnessioneInternetConModem_Click();
    void Sfoglia(QPushButton* pulsante, QLineEdit* casella, const char* titolo);
    // frmOpzioni.cpp
    void Form_Load();
    bool Salva();
    void cmdOk_Click();
    void cmdApplica_Click();
    // frmOpzioniControllo.cpp
    bool ControllaudtSettaggi();
    bool ControllaPercorsiImmagini();
    // frmOpzioniFtp.cpp
    void CaricaListaFTP();
    bool SalvaListaFTP();
    void cmdFtpAggiungi_Click();
    void cmdFtpElimina_Click();
    void cmdProvaConnessione_Click();
    void CaricaListaPercorsiImmagini();
    void SalvaListaPercorsiImmagini();

    Settaggi mudtSettaggi;
    bool m_listaFileChange = false;
    // "ListFtp.txt" as loaded: not whole (another version, a bad record) it is written only after an edit
    // of the list and the operator's yes
    bool m_listaFtpIntera = true;
    bool m_listaFtpModificata = false;
};
