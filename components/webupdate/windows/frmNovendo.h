#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

// The web update's progress window, on top at the top left of the screen: the step, the file being fetched
// and the run's progress; Annulla (or Esc) asks the run to stop. It cannot be closed by the operator.
class frmNovendo : public QWidget {
    Q_OBJECT
public:
    explicit frmNovendo(const QString& NomeApplicazione);

    QLabel* lblTitolo;
    QLabel* lblFamiglia;
    QLabel* lblStatoDownload;
    QGroupBox* frameDownload;
    QLabel* lblDownload;
    QProgressBar* prgbarDownload;
    QLabel* lblAggiornamento;
    QProgressBar* prgbarAggiornamento;
    QPushButton* cmdAnnulla;

    void MostraStato(const QString& descrizione);
    void MostraDownload(const QString& testo);
    void MostraAvanzamentoDownload(int massimo, int valore);
    void MostraAvanzamento(int valore);

signals:
    void Annulla();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void cmdAnnulla_Click();
};
