#pragma once

#include "common/LogTipiEventi.h"
#include "console/lists/DescrittoreLista.h"
#include "console/mainwindow/FinestraLista.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

class ModelloListaDocumenti;
class ObjLogs;
class ObjVelmora;
class QAction;
class QLabel;
class QMenu;
class QSortFilterProxyModel;
class QStatusBar;
class QToolBar;
class VistaListaDocumenti;
struct Settaggi;

// A queue list window, made from its descriptor: the command band over the list of the queue's documents,
// the "Sposta in" band and the list's pop-up menu sharing the same tools, and the status band of counters.
// Its rows follow the engine at each AggiornaListaDocumenti; the commands act on the engine only, whose events
// bring the refresh.
class frmListaDocumenti : public QWidget, public FinestraLista {
    Q_OBJECT
public:
    struct Contesto {
        ObjVelmora& engine;
        ObjLogs* log;              // the console log; nullptr: none
        const Settaggi& settaggi;
    };

    // Form_Load: the window of that form name and caption, filled from the engine.
    frmListaDocumenti(const QString& form, const QString& caption, const DescrittoreLista& descrittore,
                      const Contesto& contesto, QWidget* parent = nullptr);
    ~frmListaDocumenti() override;

    void AggiornaFinestra() override;
    void AggiornaListaDocumenti() override;
    void AttivaPulsantiActiveBar() override;

    // A tool or a label of the bars by name; nullptr for a name the window does not have.
    QAction* Strumento(const QString& nome) const { return m_strumenti.value(nome); }
    QLabel* Etichetta(const QString& nome) const { return m_etichette.value(nome); }
    VistaListaDocumenti* Lista() const { return m_lista; }
    const ModelloListaDocumenti& Modello() const { return *m_modello; }
    QMenu* Banda(const QString& nome) const;

    void actbarForm_ToolClick(QAction* Tool);

private:
    void CreaBarre(const QString& caption);
    QAction* CreaStrumento(const StrumentoLista& strumento);
    void AggiornaBarraDiStato();
    void ImpostaEtichetta(const QString& nome, const QString& testo);
    // The tools, and with conEtichette the counters, shown only in images-only mode.
    void MostraSoloImmagini(bool conEtichette);

    void lstvw_ColumnClick(int colonna);
    void lstvw_DblClick();
    void lstvw_MouseDown(Qt::MouseButton Button, const QPoint& posizione);
    void lstvw_MouseUp(Qt::MouseButton Button);

    // The commands (frmListaDocumentiComandi.cpp).
    void Sposta(enmStatoDocumento destinazione);
    void Elimina();
    // The current row's id; empty when the list has no current row.
    QString IdCorrente() const;
    // The ids of the selected rows, the last row of the list first.
    QStringList IdSelezionati() const;
    // The document of a selected row, or nullptr when no command may touch it (logged when it is gone).
    ObjDocumento* DaTrattare(const QString& id, const QString& routine) const;
    void Log(const QString& testo, LogTipiEventi tipo) const;

    const DescrittoreLista& m_descrittore;
    ObjVelmora& m_engine;
    ObjLogs* m_log;
    const Settaggi& m_settaggi;
    QToolBar* m_comandi = nullptr;
    QMenu* m_sposta = nullptr;
    QMenu* m_popup = nullptr;
    QStatusBar* m_stato = nullptr;
    VistaListaDocumenti* m_lista = nullptr;
    ModelloListaDocumenti* m_modello = nullptr;
    QSortFilterProxyModel* m_ordinamento = nullptr;
    QHash<QString, QAction*> m_strumenti;
    QHash<QString, QLabel*> m_etichette;
    QStringList m_governati;
    int m_colonnaOrdine = 0;
    Qt::SortOrder m_ordine = Qt::AscendingOrder;
};
