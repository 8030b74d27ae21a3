#pragma once

#include "console/options/ListeImpostazioni.h"
#include "console/startup/Settaggi.h"

#include <QString>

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
class QTreeWidget;
class QWidget;
class WebUpdate;

// The controls both editors of the settings carry under the same names, with their editors: each writes its key
// of the form's working copy at every change, the operator's or the code's, and keeps the controls that depend on
// it consistent. Also the FTP transaction list, its additions and the FTP connection test, and the pages both
// forms lay out alike. The few ways the two editors differ are the Differenze.
class ControlliImpostazioni {
public:
    struct Differenze {
        ListeImpostazioni::Modulo modulo = ListeImpostazioni::Modulo::Opzioni;
        // the numeric boxes take only digits and Backspace
        bool filtroTasti = true;
        // the folder boxes are filled by their browse buttons only
        bool cartelleSolaLettura = true;
        // sldEliminaEmailRespinte is taken when the mouse lets it go, not at every move
        bool emailRespinteAlRilascio = false;
        // unticking the dial-up empties the entry of the working copy as well as the user and the password
        bool rasSvuotaVoce = false;
        // the image grid: inserting on the last row makes the row above the new one current
        bool inserendoSullUltimaSaleDiUno = false;
    };

    ControlliImpostazioni(const ControlliImpostazioni&) = delete;
    ControlliImpostazioni& operator=(const ControlliImpostazioni&) = delete;

    // The working copy, as the form's checks and the tests read it.
    const Settaggi& Copia() const { return mudtSettaggi; }

    // Generale
    QLineEdit* txtSiglaCliente;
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
    // Creates the controls as children of modulo (the form, which lays them out) and connects their editors.
    ControlliImpostazioni(QWidget* modulo, const Differenze& differenze);
    virtual ~ControlliImpostazioni();

    // The six printer lists, each filled once; first of every load.
    void CaricaListeStampanti(const Settaggi& r);
    // The arrival, summary and PDF folders and the two semaphore files from the record.
    void CaricaPercorsiAmbiente(const Settaggi& r);
    // The FTP client's log-in from the record, its schedule from orari, then its transaction list.
    void CaricaFtpClient(const Settaggi& r, const Settaggi& orari);
    // The controls of the print, fax, e-mail and notification services from the record, in the order both
    // loads use; the dial-up entries as their list joined by "+".
    void CaricaServizi(const Settaggi& r, const QString& connessioniRas);

    // "ListFtp.txt" into lvwFTPFile; a list not read whole is noted, so that saving asks first.
    void CaricaListaFTP();
    // lvwFTPFile into "ListFtp.txt"; false (after its message) when it cannot be written.
    bool SalvaListaFTP();
    // The transaction of the three boxes checked, completed and added; false after a refusal.
    bool cmdFtpAggiungi_Click();
    // The selected transaction removed; false when none is selected.
    bool cmdFtpElimina_Click();
    // The FTP test with the page's host, user and password: lvwFile filled from the host's "*.prt" files, or
    // the failure told. The form takes no input meanwhile.
    bool ProvaConnessioneFTP();
    // An edit of the FTP list by one of the two buttons.
    virtual void ListaFtpModificata() {}
    // The browse button sets its box to the folder chosen; nothing when the operator cancels.
    void Sfoglia(QPushButton* pulsante, QLineEdit* casella, const char* titolo);

    // The pages both forms lay out alike, each named and keyed as the form wants it.
    // The folders; extra (with its label) after the two arrival folders when not null.
    QWidget* PaginaPercorsiAmbiente(const char* nome, const char* chiave, const char* etichettaExtra, QWidget* extra);
    QWidget* PaginaPercorsiImmagini(const char* nome, const char* chiave);
    QWidget* PaginaWebUpdate(const char* nome, const char* chiave);
    // The connection page; the lists of the schedule under the log-in and its file list.
    QWidget* PaginaFtpConnessione(const char* nome, const char* chiave);
    // The transactions page; extra: a button beside Aggiungi and Elimina (none when null).
    QWidget* PaginaFtpTransazioni(const char* nome, const char* chiave, QPushButton* extra);
    QWidget* PaginaStampe(const char* nome, const char* chiave);
    QWidget* PaginaFaxProprieta(const char* chiave);
    QWidget* PaginaFaxCedolini(const char* chiave);
    QWidget* PaginaFaxSupportoCartaceo(const char* chiave);
    QWidget* PaginaFaxComposizioneNumero(const char* chiave);
    QWidget* PaginaEmailProprieta(const char* chiave);
    QWidget* PaginaEmailConnessione(const char* chiave);
    QWidget* PaginaEmailCedolini(const char* chiave);
    QWidget* PaginaNotifica(const char* nome, const char* chiave);

    Settaggi mudtSettaggi;

private:
    void CreaControlli();
    void CollegaEditori();
    void StampanteInFrame(QCheckBox* casella, QGroupBox* cornice, QComboBox* stampanti, QString Settaggi::*stampante,
                          bool Settaggi::*flag);
    void chkCedEmail_Click();
    void cmbCedoliniFax_Click();
    void chkConnessioneInternetConModem_Click();

    QWidget* m_modulo;
    Differenze m_differenze;
    // "ListFtp.txt" as loaded: not whole (another version, a bad record) it is written only after an edit
    // of the list and the operator's yes
    bool m_listaFtpIntera = true;
    bool m_listaFtpModificata = false;
};
