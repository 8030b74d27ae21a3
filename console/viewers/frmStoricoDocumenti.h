#pragma once

#include "console/viewers/ModelloStorico.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <span>

class DatabaseAperto;
class QAction;
class QMenu;
class QPlainTextEdit;
class QSqlQuery;
class QSplitter;
class QTableView;
class QTemporaryDir;
class QTimer;

// A history window: the archived documents of one channel in a grid and, for the record the grid stands on,
// its log as a list of events and its transmission report as plain text. It only reads the archive, through a
// read-only connection of its own. The window object lives for the whole console run: closing it lets go of
// the archive and of the record's files, and keeps the number of events chosen for the log list.
class frmStoricoDocumenti : public QWidget {
    Q_OBJECT
public:
    // What the two windows differ in.
    struct Canale {
        const char* form;
        const char* caption;
        const char* tabella;    // the table of the stored files
        const char* vista;      // the grid's rows
        const char* prefisso;   // of the record's files: prefisso "FileLog.txt" and prefisso "FileTrasmissione.txt"
        std::span<const ColonnaStorico> colonne;
    };

    ~frmStoricoDocumenti() override;

    // Pauses the engine when it runs, opens the archive, shows its rows with the first one current, centres.
    void Form_Load();

    QTableView* TDBGrid() const { return m_griglia; }
    QTableView* LstVwLog() const { return m_lista; }
    QPlainTextEdit* rtbRapportoTrasmissione() const { return m_rapporto; }
    QMenu* mnuPopUp() const { return m_menu; }
    // An entry of the pop-up menu by name ("mnuPulisciLista" ...; "mnuElementi0" to "mnuElementi5").
    QAction* VoceMenu(const QString& nome) const;
    qint16 intNumeroRigheLog() const { return m_numeroRigheLog; }
    // The two files of the current record; empty while the window is closed.
    QString FileLog() const;
    QString FileRapporto() const;

protected:
    frmStoricoDocumenti(const Canale& canale, QAction* strumento);

    // Form_Unload
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CreaMenu();
    void ApriArchivio();
    int RighePrimaSchermata() const;
    // The grid's rows from the first, at most limite of them (all for a negative one).
    bool Righe(QSqlQuery& query, int limite) const;
    // After the first screen, the grid takes every row.
    void CompletaGriglia();
    void ChiudiArchivio();
    // DataDocumenti_Reposition: both views emptied, then the record's files written and shown, each on its own.
    void Reposition(int riga);
    void CaricaLog();
    void MostraMenu(const QPoint& dove);
    void mnuElementi_Click(int Index);
    void Log(const QString& testo, bool errore) const;
    QString FileTemporaneo(const char* nome) const;

    const Canale& m_canale;
    QPointer<QAction> m_strumento;
    QSplitter* m_splitter;
    QTableView* m_griglia;
    QTableView* m_lista;
    QPlainTextEdit* m_rapporto;
    QMenu* m_menu;
    QTimer* m_completaGriglia;   // runs CompletaGriglia after the grid's first paint
    QAction* m_griglie = nullptr;
    std::array<QAction*, 6> m_elementi{};
    qint16 m_numeroRigheLog = 32000;
    bool m_grigliaCompleta = true;
    bool m_completandoGriglia = false;
    std::unique_ptr<QTemporaryDir> m_cartella;
    std::unique_ptr<DatabaseAperto> m_database;
    std::unique_ptr<ModelloStorico> m_modello;   // over m_database: goes first
};

class frmStoricoDocumentiEmail final : public frmStoricoDocumenti {
    Q_OBJECT
public:
    // strumento: the main window's tool, unticked at every close.
    explicit frmStoricoDocumentiEmail(QAction* strumento = nullptr);
};

class frmStoricoDocumentiFax final : public frmStoricoDocumenti {
    Q_OBJECT
public:
    explicit frmStoricoDocumentiFax(QAction* strumento = nullptr);
};
