#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QLabel;
class QTableView;
class QToolBar;

// One row of the image folder grid: whether the folder existed at its last test, and its path.
struct RigaPercorso {
    bool stato = false;
    QString percorso;
};

// The rows behind the grid: the folders (row 0 the standard one), then an empty new row. An edit is kept
// pending until it is committed: an empty path never is.
class ModelloPercorsiImmagini : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Colonna { Stato, Percorso, Sfoglia };

    explicit ModelloPercorsiImmagini(std::function<bool(const QString&)> esiste, QObject* parent = nullptr);

    void Imposta(std::vector<RigaPercorso> righe);
    const std::vector<RigaPercorso>& Righe() const { return m_righe; }
    int NuovaRiga() const { return int(m_righe.size()); }

    // The pending text of a row (the new row included), as an edit in progress.
    void ImpostaInSospeso(int riga, const QString& testo);
    bool InSospeso(int riga) const { return m_inSospeso.count(riga) > 0; }
    bool QualcosaInSospeso() const { return !m_inSospeso.empty(); }
    void AbbandonaInSospeso(int riga);
    // The row's pending edit committed: an empty path stays pending (false); a new row's path appends it.
    // True when the row was written.
    bool Conferma(int riga);

    void Inserisci(int riga);
    void Elimina(int riga);
    void Scambia(int riga, int altra);
    void AggiornaStati();

    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valore, int ruolo) override;

signals:
    // A commit was tried (written or refused): the list has a change to save.
    void AggiornamentoRiga(bool scritta);

private:
    std::function<bool(const QString&)> m_esiste;
    std::vector<RigaPercorso> m_righe;
    std::map<int, QString> m_inSospeso;
};

// The image folder grid with its command bar and status line, shared by both editors of the settings.
// Row 0 is the standard folder: no tool acts on it, it cannot be deleted, nothing moves above it.
class GrigliaPercorsiImmagini : public QWidget {
    Q_OBJECT
public:
    struct Regole {
        std::function<bool(const QString&)> esiste;   // the folder test
        std::function<QString()> sfoglia;             // the folder browser: "" when cancelled
        // inserting on the last row makes the row above the new one current (the wizard), else the new row
        bool inserendoSullUltimaSaleDiUno = false;
    };

    GrigliaPercorsiImmagini(Regole regole, QWidget* parent);

    void Carica(std::vector<RigaPercorso> righe);
    const std::vector<RigaPercorso>& Righe() const { return m_modello->Righe(); }
    // Commits the pending edits that can be (an empty one stays pending).
    void ConfermaModifiche();
    bool ModificaInSospeso() const { return m_modello->QualcosaInSospeso(); }
    int RigaCorrente() const;
    void setRigaCorrente(int riga);
    // A folder the engine reads back: not empty, not a lone "/", without a quote or a control character.
    static bool PercorsoValido(const QString& percorso);
    // The first row after the standard one that PercorsoValido refuses; -1 when there is none.
    int PrimaRigaNonValida() const;

    ModelloPercorsiImmagini* Modello() const { return m_modello; }

    QToolBar* actbarPercorsiImmagini;
    QAction* tInserisciRigo;
    QAction* tEliminaRigo;
    QAction* tMuoviInAlto;
    QAction* tMuoviInBasso;
    QAction* tAggiorna;
    QLabel* tMessaggi;
    QTableView* DBGridPercorsiImmagini;

signals:
    // Rows changed: inserted, deleted, moved or updated (also an update refused for an empty path).
    void ListaModificata();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void actbarPercorsiImmagini_ToolClick(QAction* Tool);
    void DBGridPercorsiImmagini_ButtonClick();
    void Messaggio(const QString& testo);

    Regole m_regole;
    ModelloPercorsiImmagini* m_modello;
};
