#pragma once

#include <QMainWindow>
#include <QString>

class QAction;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QSystemTrayIcon;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// The FTP server's window: its connections with their state, a status band, the day's protocol log on
// demand and the tray icon, as the server's signals tell them. Closing it by its close box only hides it.
class frmMonitor : public QMainWindow {
    Q_OBJECT
public:
    // Columns of the connection list.
    enum Colonna { IndirizzoIP = 0, Utente, DataOra, IdConnessione, OperazioneSuFile };

    explicit frmMonitor(QWidget* parent = nullptr);
    ~frmMonitor() override;

    // The folder whose day file "Dart" + ddmmyyyy + ".log" the log pane shows.
    void setCartellaLog(const QString& cartella) { m_cartellaLog = cartella; }
    void VisualizzaLog(bool blnMostraLog);
    bool LogVisibile() const { return m_pannelloLog != nullptr; }

    // Rows, keyed by the session id; a session opening while more than 40 rows are shown drops the oldest.
    void NuovaRiga(const QString& id, const QString& indirizzo, const QString& dataOra);
    int IconaRiga(const QString& id) const;  // 0 for a row that is not there
    void setIconaRiga(const QString& id, int icona);
    void setColonnaRiga(const QString& id, Colonna colonna, const QString& testo);
    QTreeWidget* lstvwConnessioni() const { return m_lista; }

    // The status band: picture 101 (off), 102 (listening) or 103 (paused) with its text; the open
    // connections; the address and port listened on.
    void setStatoServer(int immagine, const QString& testo);
    void setMessaggi(const QString& testo);
    void setIndirizzo(const QString& testo);
    void setPorta(const QString& testo);
    void AggiornaBarraStato();
    QString TestoStatoServer() const;
    int ImmagineStatoServer() const { return m_immagineStato; }
    QString TestoMessaggi() const;
    QString TestoIndirizzo() const;
    QString TestoPorta() const;
    QString TestoLog() const;

    // The tray icon: its tip, shown with its animation while the server listens.
    void setTrayTip(const QString& testo);
    QString TrayTip() const { return m_trayTip; }
    void MostraTray();
    void AnimaTray(bool anima);
    bool TrayAnimato() const;

    static QPixmap Immagine(int risorsa);

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    QTreeWidgetItem* Riga(const QString& id) const;
    void CambiaFotogramma();

    QString m_cartellaLog;
    QToolBar* m_tbStandard = nullptr;
    QToolBar* m_tbStato = nullptr;
    QAction* m_tLogServer = nullptr;
    QLabel* m_tStatoServerImmagine = nullptr;
    QLabel* m_tStatoServer = nullptr;
    QLabel* m_tMessaggi = nullptr;
    QLabel* m_tLocalAddress = nullptr;
    QLabel* m_tPort = nullptr;
    QSplitter* m_splitter = nullptr;
    QTreeWidget* m_lista = nullptr;
    QPlainTextEdit* m_pannelloLog = nullptr;
    int m_immagineStato = 0;
    QSystemTrayIcon* m_tray = nullptr;
    QTimer* m_animazione = nullptr;
    QString m_trayTip;
    int m_fotogramma = 0;
};
