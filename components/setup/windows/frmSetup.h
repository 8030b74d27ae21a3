#pragma once

#include "components/setup/Installazione.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

// The installation window: shows the archive's folders and files as its Installazione lists them and passes
// the operator's ticks, folder choice and buttons on to it. Only Annulla or a complete installation close it.
class frmSetup : public QDialog {
    Q_OBJECT
public:
    explicit frmSetup(Installazione& setup, QWidget* parent = nullptr);

    QLabel* lblInstallazione;
    QLineEdit* txtPercorsoFileZip;
    QPushButton* cmbPercorsoFileZip;
    QSplitter* SSSplitter;
    QTreeWidget* TreeView;
    QTreeWidget* ListView;
    QLabel* lblMessaggi;
    QProgressBar* ProgressBar;
    QPushButton* cmdInstalla;
    QPushButton* cmdAnnulla;
    QTimer TimerVerify;

    // The shell's folder browser with the prompt as its title; "" when cancelled.
    static QString SelezionaCartella(QWidget* proprietario, const QString& prompt);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

private:
    void cmbPercorsoFileZip_Click();
    void cmdAnnulla_Click();
    void MostraNome(const QString& nome);
    void CaricaAlbero();
    void AggiornaSpunte();
    void CaricaListaFile(const QString& cartella);
    void TreeView_ItemChanged(QTreeWidgetItem* item);
    void ListView_ItemChanged(QTreeWidgetItem* item);
    void MostraAvviso(const QString& testo, Installazione::Icona icona);
    void Chiedi(const QString& testo, bool& si);
    void Chiudi();

    Installazione& m_setup;
    bool m_chiusura = false;
    bool m_caricato = false;
};
