#pragma once

#include "console/mainwindow/actbarMDI.h"
#include "console/mainwindow/frmMonitor.h"

#include <QMainWindow>
#include <QPointer>
#include <QSplitter>
#include <memory>

class IstanzaUnica;
class ObjVelmora;
class ObjLogs;
class ObjFTPClientServer;
class objFTPServer;

// The main window, as far as the start-up needs it: the command bar, the pane that holds the current window,
// the service monitor, reduction to the tray. Its initialisation creates the components into the console's
// globals; its load opens the console log, starts the components and pushes the settings; its close stops
// them and ends the machine's session as blnChiudiWindows asks.
class frmPrincipale : public QMainWindow {
    Q_OBJECT
public:
    frmPrincipale();
    ~frmPrincipale() override;

    // The one main window of the process; nullptr while there is none.
    static frmPrincipale* Istanza();

    // The load; false when a component could not start (the error went to the common error handling).
    bool Carica();

    actbarMDI* actbar;
    QSplitter* SplitterMDI;
    QWidget* PannelloForm;
    Velmora::frmMonitor* Monitor;
    QPointer<QWidget> frmFinestraCorrente;

    void VisualizzaMonitor(bool blnMostraFinestra);
    // Refused while a document or report window is open; else the window goes (minimised, without a tray)
    // and the engine and the FTP client resume.
    void RiduciAIconaVl();

    // The console's claim on its data folder, held while the window lives.
    void TieniIstanza(std::unique_ptr<IstanzaUnica> istanza);

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void Termina();

    std::unique_ptr<IstanzaUnica> m_istanza;
    std::unique_ptr<ObjLogs> m_log;
    std::unique_ptr<ObjFTPClientServer> m_ftpClient;
    std::unique_ptr<objFTPServer> m_ftpServer;
    std::unique_ptr<ObjVelmora> m_velmora;
    bool m_terminata = false;
};
