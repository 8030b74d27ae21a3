#pragma once

#include "components/setup/ObjVlSetup.h"
#include "console/options/ControlliImpostazioni.h"

#include <QDialog>
#include <QString>
#include <QTimer>

class CasellaPassword;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class SegnaliTerminazione;

// The configuration wizard: walks the operator through the console settings in 18 steps, each checked before
// Next leaves it, and on Finish stores the record, the FTP transaction list and the image folder list. It
// edits a working copy; nothing reaches the record before Finish. It never closes itself: it hides and leaves
// its outcome in Tag, "Ok" (Finish), "Cancel" (the operator confirmed leaving) or "Cancel by windows" (the
// system ends the session or the process is asked to end), for the start-up to read before deleting it.
class frmConfigurazioneGuidata : public QDialog, public ControlliImpostazioni {
    Q_OBJECT
public:
    // segnali: the process's termination signals (none: they are not followed).
    explicit frmConfigurazioneGuidata(SegnaliTerminazione* segnali = nullptr);
    ~frmConfigurazioneGuidata() override;

    QString Tag;

    // Whether the current step's data may be left; with AbilitaDomande (Next) it may ask, create folders,
    // complete their paths and run the FTP test. Writes its verdict into lblInfo.
    bool ConvaildaDati(bool AbilitaDomande);
    int Passo() const { return bytPasso; }

    void cmdAvanti_Click();
    void cmdIndietro_Click();
    void cmdFine_Click();
    void cmdAnnulla_Click();
    void cmdOpzioniInstallazioni_Click();
    void cmdCreaFormatiPersonalizzato_Click();
    void cmdFTPEdit_Click();
    // One tick of the readiness check.
    void TimerCheck_Timer();

    // ---- the wizard's own controls, by their names ----
    QStackedWidget* Transition;
    QLabel* lblTitolo;
    QLabel* lblInfo;
    QPushButton* cmdAnnulla;
    QPushButton* cmdIndietro;
    QPushButton* cmdAvanti;
    QPushButton* cmdFine;
    QPushButton* cmdOpzioniInstallazioni;
    QTimer TimerCheck;
    // Step 2
    QListWidget* lstvwClientiExport;
    QPushButton* cmdCreaFormatiPersonalizzato;
    // Steps 3 and 6: the FTP server
    QLineEdit* txtDirectoryFTPServer;
    QPushButton* cmdDirectoryFTPServer;
    QComboBox* cmbFTPServerLocalAddress;
    QComboBox* cmbFTPServerPort;
    QLineEdit* txtFTPServerUser;
    CasellaPassword* txtFTPServerPassword;
    QLineEdit* txtFTPServerWelcomeMessage;
    QLineEdit* txtFTPServerQuitMessage;
    // Step 8
    QPushButton* cmdFTPEdit;
    // Step 18
    QLabel* lblFineConfigurazione;

protected:
    void closeEvent(QCloseEvent* evento) override;
    // Esc: the cancel button.
    void reject() override;

private:
    // frmConfigurazioneGuidataPagine.cpp
    void CreaControlli();
    QWidget* PaginaGenerale();
    QWidget* PaginaEstrazioneFormati();
    QWidget* PaginaFTPServer();
    QWidget* PaginaFineConfigurazione();
    // frmConfigurazioneGuidata.cpp
    void Form_Load();
    void CaricaFTPServer(const Settaggi& r);
    void MostraPasso(bool avanti);
    // UnloadMode: 0 the window's close, 1 the program's own, 2 the end of the session; true when refused.
    bool Form_QueryUnload(int UnloadMode);
    // frmConfigurazioneGuidataFile.cpp
    bool CaricaListaClientiExport();
    void lstvwClientiExport_ItemCheck();
    void CaricaPercorsiImmagini();
    bool SalvaPercorsiImmagini();
    void cmbFTPServerPort_Change(const QString& testo);
    // frmConfigurazioneGuidataControllo.cpp
    bool Cartella(QLineEdit* casella, const char* vuota, const char* domanda, const char* nonCreata,
                  bool AbilitaDomande, bool separatore);
    bool Informa(const QString& testo, bool esito);

    quint8 bytPasso = 1;
    bool blnPersonalizzaFormati = false;
    enum class Estrazione { Nessuna, Completata, Fallita };
    Estrazione m_estrazione = Estrazione::Nessuna;
    QString m_erroreEstrazione;
    ObjVlSetup mobjSetup;
};
