#pragma once

#include "components/email/colListaEmail.h"

#include <QHash>
#include <QMainWindow>

class QLabel;
class QListWidget;
class QSplitter;
class QSystemTrayIcon;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// "Monitor email": the queue with each e-mail's state, the message lines, six counters and the animated
// tray icon, following the e-mail server's signals. Its close box only hides it.
class frmShowPostrel : public QMainWindow {
    Q_OBJECT
public:
    explicit frmShowPostrel(QWidget* parent = nullptr);
    ~frmShowPostrel() override;

    void AggiornaMonitor(const colListaEmail& lista);
    void AggiungiRigaMonitor(const QString& testo);
    void SvuotaMonitor();

    void MostraTray();
    void AvviaAnimazione();
    void FermaAnimazione();
    bool Animata() const;

    QTreeWidget* lstvwCoda() const { return m_coda; }
    QListWidget* lstMonitor() const { return m_monitor; }
    QString TestoPannello(const QString& chiave) const;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void Riempi(QTreeWidgetItem* riga, const ObjEmail& email, int icona, const QString& testoStato);
    void CambiaFotogramma();

    QSplitter* m_splitter;
    QListWidget* m_monitor;
    QTreeWidget* m_coda;
    QHash<QString, QLabel*> m_pannelli;
    QHash<QString, QTreeWidgetItem*> m_righe;   // exact id -> its row
    QSystemTrayIcon* m_tray;
    QTimer* m_animazione;
    int m_fotogramma = 0;
};
