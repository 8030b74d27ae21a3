#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

// The greeting window: a slide show of the library's pictures, one every 10 seconds, that closes itself at its
// first change of picture on 12 November. There is at most one, shared by every CIo.
class frmIo : public QWidget {
    Q_OBJECT
public:
    using Oggi = std::function<QDate()>;

    // The loaded window, nullptr when none.
    static frmIo* Caricata();
    // The loaded window, loading it when there is none.
    static frmIo* Carica(Oggi oggi);

    ~frmIo() override;

protected:
    void closeEvent(QCloseEvent* evento) override;

private slots:
    void TimerIo_Timer();

private:
    explicit frmIo(Oggi oggi);
    void Form_Load();
    void Form_Unload();
    void mostra(int identificativo);

    Oggi m_oggi;
    QLabel* m_immagine;
    QTimer* m_timer;
    qint16 m_contatore = 0;
};
