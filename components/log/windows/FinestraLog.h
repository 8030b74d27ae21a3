#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>
#include <array>

class ObjLogs;
class QAction;
class QMenu;
class QTableWidget;

// What both log windows share: the list of records, its pop-up menu and the members the loading routine reads
// and writes. A window follows its log object's signals and never writes the object.
class FinestraLog : public QWidget {
    Q_OBJECT
public:
    QString mstrFileLog() const { return m_fileLog; }
    void setMstrFileLog(const QString& valore) { m_fileLog = valore; }
    QString mstrNomeApplicazione() const { return m_nomeApplicazione; }
    void setMstrNomeApplicazione(const QString& valore) { m_nomeApplicazione = valore; }
    qint16 intNumeroRigheLog() const { return m_numeroRighe; }
    void setIntNumeroRigheLog(qint16 valore) { m_numeroRighe = valore; }
    bool mblnMessaggiBloccanti() const { return m_messaggiBloccanti; }
    void setMblnMessaggiBloccanti(bool valore) { m_messaggiBloccanti = valore; }
    QString Tag() const { return m_tag; }
    void setTag(const QString& valore) { m_tag = valore; }

    QTableWidget* LstVwLog() const { return m_lista; }
    QMenu* mnuPopUp() const { return m_menu; }

    // Lists the object's records from now on, keeps title and tag to its caption and file.
    void Osserva(const ObjLogs& log);

    // "Tutti" is checked
    bool Tutti() const;
    // The window's filter: every type with "Tutti", else warnings, errors and other types.
    bool Passa(int tipo) const;

    // Adds a row at the end, selects it and scrolls to it, then drops the oldest row beyond the limit.
    void AggiungiRiga(const QString& ora, const QString& testo, int icona, const QString& suggerimento);
    // Adds a row while the list is being loaded: no scrolling and no trimming.
    void AccodaRiga(const QString& ora, const QString& testo, int icona, const QString& suggerimento);
    void SvuotaLista();
    void Ridisegna();
    void Ricarica();

    // Icon 1 to 3 for the known types, 4 for any other; the row's tool tip.
    static int IconaPerTipo(int tipo);
    static QString SuggerimentoPerTipo(int tipo);

signals:
    void Scaricata(FinestraLog* finestra);

protected:
    struct Didascalie {
        QString tipiEventi;
        QString avvisiEErrori;
        bool primoPiano;
    };
    FinestraLog(const Didascalie& didascalie, QWidget* parent);

    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CreaMenu(const Didascalie& didascalie);
    QAction* NuovaVoce(QMenu* menu, const QString& nome, const QString& testo);
    void MostraMenu(const QPoint& posizione);
    void ImpostaPrimoPiano(bool primoPiano);
    void MostraRecord(const QString& caption, const QString& titoloMessaggio, const QString& testo);

    QString m_fileLog;
    QString m_nomeApplicazione;
    qint16 m_numeroRighe = 100;
    bool m_messaggiBloccanti = false;
    QString m_tag;

    QTableWidget* m_lista = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_griglia = nullptr;
    QAction* m_messaggi = nullptr;
    QAction* m_tutti = nullptr;
    std::array<QIcon, 4> m_icone;
};
