#pragma once

#include <QDataWidgetMapper>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class DatabaseAperto;
class FiltroFormati;
class ModelloFormati;
class MotoreEditorFormati;
class RigaNuovaGriglia;
class frmFormati;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlTableModel;
class QTabWidget;
class QToolBar;

// The grid of an editor: it tells when a cell starts and ends being edited; Enter in a cell goes on to the next
// cell of the row, Escape outside a cell drops the unsaved changes (a record begun in the new row included).
class GrigliaFormati : public QTableView {
    Q_OBJECT
public:
    explicit GrigliaFormati(QWidget* genitore = nullptr);
    using QTableView::edit;
    // The cell being typed, if any, gives its text to the row and closes.
    void ConfermaCella();
    // The editor of the cell being typed; null when none.
    QWidget* Cella() const { return state() == EditingState ? m_cella.data() : nullptr; }
signals:
    void Modifica(bool inCorso);

protected:
    bool edit(const QModelIndex& indice, EditTrigger trigger, QEvent* evento) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint suggerimento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    friend class DelegatoGriglia;
    QPointer<QWidget> m_cella;
};

// What an editor uses of the main window.
struct PrincipaleEditor {
    std::function<MotoreEditorFormati*()> motore;
    std::function<void()> AggiornaImmagine;
    std::function<bool()> AggiornaDisponibile;
};

// The editor of the front-side formats "Proprietà formati" (or, with retro, of the back-side formats "Proprietà
// formati retro"): the grid with its filter, the tabs of the current format, the image, the fonts, the page
// counter mirrored on the page view, copy, delete and printing.
class frmProprietaFormati : public QWidget {
    Q_OBJECT
public:
    // Opens (and when missing creates) "Formati.mdb" at the path; a failed open leaves the window without rows.
    frmProprietaFormati(bool retro, const QString& database, PrincipaleEditor principale, frmFormati* vista,
                        QWidget* parent = nullptr);
    ~frmProprietaFormati() override;

    bool Retro() const { return m_retro; }
    ModelloFormati* Modello() const { return m_modello; }
    FiltroFormati* Filtro() const { return m_filtro; }
    // The grid's rows: those of the filter, then the new row.
    RigaNuovaGriglia* Righe() const { return m_righe; }
    GrigliaFormati* TDBGridFormati() const { return m_griglia; }
    QTabWidget* SSTabProprieta() const { return m_tab; }
    QComboBox* TDBCmbSiglaCliente() const { return m_sigla; }
    QAction* tAggiornaImmagine() const { return m_tAggiorna; }
    QLineEdit* txtMrgLeftContatorePagina() const { return m_mrgLeft; }
    QLineEdit* txtMrgTopContatorePagina() const { return m_mrgTop; }
    QCheckBox* chkContatorePagina() const { return m_chkContatore; }
    QLineEdit* txtTestoContatorePagina() const { return m_testoContatore; }
    QLabel* imgAnteprima() const { return m_anteprima; }
    QPushButton* FontLabel(int modo) const { return m_font[modo]; }
    QTimer& TimerAggiorna() { return m_timerAggiorna; }

    // The source row of the grid's current row; -1 when none.
    int RigaCorrente() const;
    void setRigaCorrente(int riga);
    // The current row's key as the engine files it; "" without a current row.
    QString ChiaveFormato() const;
    // Writes the current record (the tabs' values included); false when it was refused.
    bool SalvaRecordCorrente();

    void ApplicaFiltro();
    void CaricaImmagine();
    void EliminaFormato();
    void CopiaFormato();
    void StampaFormatoCorrente();
    void StampaListaFormati();
    void FinestraInPrimoPiano(bool primoPiano);
    // The page view's drop and font choice, written into the counter fields.
    void ScriviMarginiContatore(double sinistro, double superiore);
    void ScriviCarattereContatore(const QFont& carattere);
    // The font label of a mode (0 tenths, 1 twelfths, 2 compressed, 3 double height): the dialog and the fields.
    void ScegliCarattereModo(int modo);
    bool TabAbilitate() const;

    bool AnteprimaAdattata() const { return m_anteprimaAdattata; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CreaBarra();
    QWidget* CreaTabFormati();
    QWidget* CreaTabComandi();
    QWidget* CreaTabCaratteri();
    QWidget* CreaTabImmagine();
    QLineEdit* Casella(const char* campo, const QString& nome, int massimo = 0);
    void CambioRecord();
    void ScriviRigaLasciata();
    // The source row of an index of the grid; -1 for the new row or none.
    int RigaSorgente(const QModelIndex& indice) const;
    void RegolaTab();
    void Aggiorna();
    void CaricaSigle();
    void Contatore(bool attivo);
    void TestoContatore(const QString& testo);
    void MargineContatore(QLineEdit* casella, bool orizzontale);
    void ScambiaAnteprima();
    void MostraAnteprima();
    QVariant Valore(const char* campo) const;
    void setValore(const char* campo, const QVariant& valore);

    bool m_retro;
    PrincipaleEditor m_principale;
    QPointer<frmFormati> m_vista;
    std::unique_ptr<DatabaseAperto> m_database;
    ModelloFormati* m_modello = nullptr;
    FiltroFormati* m_filtro = nullptr;
    RigaNuovaGriglia* m_righe = nullptr;
    QSqlTableModel* m_comandi = nullptr;
    QDataWidgetMapper m_mapper;
    QDataWidgetMapper m_mapperComandi;
    QToolBar* m_barra = nullptr;
    QAction* m_tPrimoPiano = nullptr;
    QAction* m_tAggiorna = nullptr;
    QTabWidget* m_tab = nullptr;
    QComboBox* m_sigla = nullptr;
    GrigliaFormati* m_griglia = nullptr;
    QLabel* m_anteprima = nullptr;
    QImage m_immagineAnteprima;
    bool m_anteprimaAdattata = true;
    QPushButton* m_font[4] = {};
    QLineEdit* m_dimensione[4] = {};
    QCheckBox* m_chkContatore = nullptr;
    QGroupBox* m_frameContatore = nullptr;
    QLineEdit* m_testoContatore = nullptr;
    QLineEdit* m_mrgLeft = nullptr;
    QLineEdit* m_mrgTop = nullptr;
    QTimer m_timerAggiorna;
    QTimer m_timerRigaLasciata;
    bool m_inModifica = false;
};
