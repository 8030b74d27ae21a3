#pragma once

#include "console/options/ControlliImpostazioni.h"

#include <QDialog>
#include <QTimer>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

// The options dialog: edits a working copy of the console settings record, the FTP client's transaction list
// and the engine's image folders while the console runs; OK and Apply check the copy, save all three and hand
// them to the engine and the FTP components, Cancel drops them. The engine must be initialised.
class frmOpzioni : public QDialog, public ControlliImpostazioni {
    Q_OBJECT
public:
    explicit frmOpzioni(QWidget* parent = nullptr);
    ~frmOpzioni() override;

    // The lists' change flag, as the change watch reads it.
    bool ListaFileChange() const { return m_listaFileChange; }

    // One tick of the change watch.
    void TimerOpzioni_Timer();
    // The tab of that key selected in the strip.
    static bool SelezionaScheda(QTabWidget* strip, const QString& chiave);

    // ---- the dialog's own controls, by their names ----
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
    QCheckBox* chkMessaggiClasseServer;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void ListaFtpModificata() override { m_listaFileChange = true; }

private:
    // frmOpzioniPagine.cpp
    void CreaControlli();
    QWidget* PaginaGenerale();
    QWidget* PaginaAvanzate();
    QWidget* PaginaFtp();
    QWidget* PaginaFax();
    QWidget* PaginaEmail();
    // frmOpzioni.cpp
    void Form_Load();
    bool Salva();
    void cmdOk_Click();
    void cmdApplica_Click();
    void CaricaListaPercorsiImmagini();
    void SalvaListaPercorsiImmagini();
    // frmOpzioniControllo.cpp
    bool ControllaudtSettaggi();
    bool ControllaPercorsiImmagini();

    bool m_listaFileChange = false;
};
