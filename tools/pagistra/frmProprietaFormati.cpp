/*
 * Edits the page format records of a database, front or back side, in a grid and three further
 * tabs, and mirrors the current record's page counter in an optional frmFormati view. The grid
 * reads m_modello through m_filtro and then m_righe, while the tabs' controls are bound by
 * m_mapper straight to m_modello, so row numbers must be translated between the two. A change of
 * grid row moves the mapper at once, and two single-shot timers then refresh the preview and write
 * the row that was left. Actions that reload the model or read the database directly call
 * SalvaRecordCorrente first.
 */
#include "tools/pagistra/frmProprietaFormati.h"

#include "common/Italiano.h"
#include "components/jet/DatabaseAperto.h"
#include "engine/formats/ChiaveFormato.h"
#include "engine/formats/ColFormatiPagine.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/formats/SchemaFormati.h"
#include "engine/server/MotoreEditorFormati.h"
#include "platform/print/CupsPrinters.h"
#include "platform/widgets/CentraForm.h"
#include "tools/pagistra/BlobImmagine.h"
#include "tools/pagistra/Comuni.h"
#include "tools/pagistra/CoordinatePagina.h"
#include "tools/pagistra/FiltroFormati.h"
#include "tools/pagistra/Interazione.h"
#include "tools/pagistra/ModelloFormati.h"
#include "tools/pagistra/RigaNuovaGriglia.h"
#include "tools/pagistra/frmCopiaFormato.h"
#include "tools/pagistra/frmFormati.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Both arrays share one index, the modo used throughout the window: modi gives the part of the
// column names, nomiModi the text shown. Reordering one alone would pair a label with another
// mode's columns.
const char* const modi[] = {"Decimi", "Dodicesimi", "Compresso", "DoppiaAltezza"};
const char* const nomiModi[] = {"Decimi", "Dodicesimi", "Compresso", "Doppia altezza"};

QString Campo(const char* prefisso, const char* parte)
{
    return QLatin1String(prefisso) + QLatin1String(parte);
}

void Nomina(QWidget* controllo, const QString& nome)
{
    controllo->setObjectName(nome);
    controllo->setAccessibleName(nome);
}

} // namespace

// ---- the grid ----

// The grid's delegate: it tells the grid which editor is open.
class DelegatoGriglia : public QStyledItemDelegate {
public:
    explicit DelegatoGriglia(GrigliaFormati* griglia) : QStyledItemDelegate(griglia), m_griglia(griglia) {}
    // The method is const, but the grid is reached through a pointer, so the new editor can be
    // recorded there. ConfermaCella depends on that record to commit a cell still being typed.
    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzioni,
                          const QModelIndex& indice) const override
    {
        QWidget* cella = QStyledItemDelegate::createEditor(genitore, opzioni, indice);
        m_griglia->m_cella = cella;
        return cella;
    }

private:
    GrigliaFormati* m_griglia;
};

GrigliaFormati::GrigliaFormati(QWidget* genitore) : QTableView(genitore)
{
    setItemDelegate(new DelegatoGriglia(this));
}

// The signal goes out only when the base class reports success, so a click on a cell that cannot
// be edited does not count as editing.
bool GrigliaFormati::edit(const QModelIndex& indice, EditTrigger trigger, QEvent* evento)
{
    const bool aperto = QTableView::edit(indice, trigger, evento);
    if (aperto)
        emit Modifica(true);
    return aperto;
}

// The base class may open the next cell's editor before it returns, so the state is read
// afterwards: true if editing went on in another cell, false if it ended.
void GrigliaFormati::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint suggerimento)
{
    // Enter in a cell goes on to the next cell: the row is written when it is left, not at every cell
    if (suggerimento == QAbstractItemDelegate::SubmitModelCache)
        suggerimento = QAbstractItemDelegate::EditNextItem;
    QTableView::closeEditor(editor, suggerimento);
    emit Modifica(state() == EditingState);
}

// While a cell is open, Escape goes to the base handling. Otherwise it asks the model to revert
// the pending changes, and the key is accepted so that it goes no further.
void GrigliaFormati::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape && state() != EditingState && model()) {
        model()->revert();
        evento->accept();
        return;
    }
    QTableView::keyPressEvent(evento);
}

// Writes the open editor's text to the model and closes it. The base closeEditor is called with
// NoHint so that no neighbouring cell opens, as the override would do after Enter. Without an open
// editor nothing happens.
void GrigliaFormati::ConfermaCella()
{
    if (QWidget* cella = Cella()) {
        commitData(cella);
        QTableView::closeEditor(cella, QAbstractItemDelegate::NoHint);
        emit Modifica(state() == EditingState);
    }
}

// ---- opening ----

frmProprietaFormati::frmProprietaFormati(bool retro, const QString& database, PrincipaleEditor principale,
                                         frmFormati* vista, QWidget* parent)
    : QWidget(parent, Qt::Window), m_retro(retro), m_principale(std::move(principale)), m_vista(vista)
{
    setWindowTitle(retro ? QStringLiteral("Proprietà formati retro") : QStringLiteral("Proprietà formati"));
    setAccessibleName(windowTitle());
    // The file must exist with its tables before it is opened, so a missing one is created first.
    if (!QFileInfo::exists(database))
        SchemaFormati::CreaDatabaseFormati(database);
    // Opened shared: the engine's weekly compaction cannot replace the file while the editor has it open.
    m_database = DatabaseAperto::Apri(database, false);
    const QSqlDatabase db = m_database ? m_database->Database() : QSqlDatabase();

    m_comandi = new QSqlTableModel(this, db);
    m_comandi->setTable(QStringLiteral("ComandiCaratteri"));
    // A command code goes to the database as soon as the model receives it. SalvaRecordCorrente
    // therefore deals only with m_modello.
    m_comandi->setEditStrategy(QSqlTableModel::OnFieldChange);
    m_comandi->select();
    m_modello = new ModelloFormati(db, retro, this);
    m_modello->select();
    m_filtro = new FiltroFormati(!retro, this);
    m_filtro->setSourceModel(m_modello);
    m_righe = new RigaNuovaGriglia(this);
    // The grid shows m_righe, which takes its rows from m_filtro, which takes them from m_modello.
    // RigaSorgente walks this chain down and setRigaCorrente walks it up.
    m_righe->setSourceModel(m_filtro);
    // The mapper works on m_modello itself, so its index is a source row, not a grid row. Its
    // model is set before the tabs are built because QDataWidgetMapper::setModel clears existing
    // mappings.
    m_mapper.setModel(m_modello);
    m_mapper.setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    m_mapperComandi.setModel(m_comandi);
    m_mapperComandi.setSubmitPolicy(QDataWidgetMapper::AutoSubmit);

    auto* layout = new QVBoxLayout(this);
    CreaBarra();
    layout->addWidget(m_barra);
    m_tab = new QTabWidget(this);
    Nomina(m_tab, QStringLiteral("SSTabProprietà"));
    m_tab->addTab(CreaTabFormati(), QStringLiteral("Formati"));
    m_tab->addTab(CreaTabComandi(), QStringLiteral("Comandi caratteri"));
    m_tab->addTab(CreaTabCaratteri(), QStringLiteral("Proprietà caratteri"));
    m_tab->addTab(CreaTabImmagine(), QStringLiteral("Proprietà immagine"));
    layout->addWidget(m_tab);
    // The command codes are edited on the table's first row. The call comes after the tabs are
    // built, so that the mapped boxes get filled.
    m_mapperComandi.toFirst();

    // Single shot: a restart before it fires replaces the pending tick, so a quick run of row
    // changes costs one refresh of fonts and preview.
    m_timerAggiorna.setInterval(1);
    m_timerAggiorna.setSingleShot(true);
    connect(&m_timerAggiorna, &QTimer::timeout, this, &frmProprietaFormati::Aggiorna);
    // An interval of 0 puts the write off until control is back in the event loop. Submitting can
    // reload the model, which must not happen while the view is still changing its current row.
    m_timerRigaLasciata.setInterval(0);
    m_timerRigaLasciata.setSingleShot(true);
    connect(&m_timerRigaLasciata, &QTimer::timeout, this, &frmProprietaFormati::ScriviRigaLasciata);
    // The selection model is created when the grid receives its model, so this must follow
    // CreaTabFormati. A later setModel on the grid would bring a new selection model and leave
    // this connection on the old one.
    connect(m_griglia->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frmProprietaFormati::CambioRecord);
    // m_inModifica follows the open cell editor and is one of the conditions TabAbilitate tests.
    connect(m_griglia, &GrigliaFormati::Modifica, this, [this](bool inCorso) {
        m_inModifica = inCorso;
        RegolaTab();
    });
    connect(m_modello, &QAbstractItemModel::dataChanged, this, &frmProprietaFormati::RegolaTab);
    connect(m_modello, &QAbstractItemModel::rowsInserted, this, &frmProprietaFormati::RegolaTab);
    connect(m_modello, &QAbstractItemModel::modelReset, this, &frmProprietaFormati::RegolaTab);
    // Asked once, at construction. A callback that was not supplied leaves the action disabled.
    m_tAggiorna->setEnabled(m_principale.AggiornaDisponibile && m_principale.AggiornaDisponibile());
    m_tab->setCurrentIndex(0);
    resize(900, 620);
    CentraForm(this);
    // The connections are already in place, so selecting the first visible format runs
    // CambioRecord and fills the tabs. With an empty list no row becomes current, and the call to
    // RegolaTab below disables them.
    if (m_filtro->rowCount() > 0)
        setRigaCorrente(m_filtro->mapToSource(m_filtro->index(0, 0)).row());
    RegolaTab();
}

// The models are children of this widget, and QWidget's destructor would delete them only after
// the members, m_database included, are gone. They are deleted here while the connection is still
// held.
frmProprietaFormati::~frmProprietaFormati()
{
    // the models' queries go before the connection they run on
    delete m_modello;
    delete m_comandi;
    m_modello = nullptr;
    m_comandi = nullptr;
}

void frmProprietaFormati::CreaBarra()
{
    m_barra = new QToolBar(QStringLiteral("Proprietà"), this);
    Nomina(m_barra, QStringLiteral("tbToolbar"));
    // Adds one button to the toolbar. The texts are read as UTF-8, the object name as Latin-1, so
    // names must stay plain.
    const auto azione = [this](const char* nome, const char* titolo, const char* descrizione) {
        QAction* a = m_barra->addAction(QString::fromUtf8(titolo));
        a->setObjectName(QLatin1String(nome));
        a->setToolTip(QString::fromUtf8(descrizione));
        return a;
    };
    m_tPrimoPiano = azione("tPrimoPiano", "Primo piano", "Sempre in primo piano");
    m_tPrimoPiano->setCheckable(true);
    connect(m_tPrimoPiano, &QAction::toggled, this, &frmProprietaFormati::FinestraInPrimoPiano);
    m_tAggiorna = azione("tAggiornaImmagine", "Aggiorna immagine", "Aggiorna l'immagine");
    connect(m_tAggiorna, &QAction::triggered, this, [this] {
        if (m_principale.AggiornaImmagine)
            m_principale.AggiornaImmagine();
    });
    if (!m_retro) {
        connect(azione("tStampaFormato", "Stampa formato", "Stampa l'immagine del formato corrente"),
                &QAction::triggered, this, &frmProprietaFormati::StampaFormatoCorrente);
    }
    m_barra->addSeparator();
    connect(azione("tCopiaFormato", "Copia", "Copia il formato correntemente selezionato"), &QAction::triggered, this,
            &frmProprietaFormati::CopiaFormato);
    connect(azione("tEliminaFormato", "Elimina", "Elimina il formato correntemente selezionato"), &QAction::triggered,
            this, &frmProprietaFormati::EliminaFormato);
    m_barra->addSeparator();
    QAction* lista = m_retro ? azione("tStampaFormati", "StampaFormati", "")
                             : azione("tStampaFormati", "Stampa Formati", "Stampa la lista dei formati visualizzati");
    connect(lista, &QAction::triggered, this, &frmProprietaFormati::StampaListaFormati);
}

// Creates m_griglia and m_sigla, which the current-record methods, the filter and the
// constructor's connections use, so it has to run before any of them.
QWidget* frmProprietaFormati::CreaTabFormati()
{
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    auto* riga = new QHBoxLayout;
    auto* etichetta = new QLabel(QStringLiteral("Sigla cliente"));
    m_sigla = new QComboBox;
    m_sigla->setEditable(true);
    Nomina(m_sigla, QStringLiteral("Sigla cliente"));
    etichetta->setBuddy(m_sigla);
    auto* applica = new QPushButton(QStringLiteral("Applica"));
    Nomina(applica, QStringLiteral("Applica"));
    connect(applica, &QPushButton::clicked, this, &frmProprietaFormati::ApplicaFiltro);
    riga->addWidget(etichetta);
    riga->addWidget(m_sigla, 1);
    riga->addWidget(applica);
    layout->addLayout(riga);
    CaricaSigle();

    m_griglia = new GrigliaFormati;
    Nomina(m_griglia, QStringLiteral("Formati"));
    m_griglia->setModel(m_righe);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    // All columns start hidden and the loop below shows those listed by ColonneGriglia, so a
    // column missing from that list stays out of sight.
    for (int k = 0; k < m_modello->columnCount(); ++k)
        m_griglia->setColumnHidden(k, true);
    int posizione = 0;
    for (const auto& [campo, titolo] : ModelloFormati::ColonneGriglia(m_retro)) {
        // A listed column that the table lacks is skipped without using up a position.
        const int colonna = m_modello->Colonna(campo);
        if (colonna < 0)
            continue;
        m_modello->setHeaderData(colonna, Qt::Horizontal, QString::fromUtf8(titolo));
        m_griglia->setColumnHidden(colonna, false);
        // moveSection works on visual positions, so the column's present one is looked up each
        // time, as earlier moves have shifted it. If the first listed field is column 7, it goes
        // from 7 to 0 and the others slide right. Model column numbers do not change.
        m_griglia->horizontalHeader()->moveSection(m_griglia->horizontalHeader()->visualIndex(colonna), posizione++);
    }
    m_griglia->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_griglia, 1);
    return pagina;
}

// Makes a line edit bound to a column of the current record. A massimo of 0 or less leaves Qt's
// own length limit. The pointer campo must not be kept, because callers pass the data of a
// temporary that dies when their statement ends.
QLineEdit* frmProprietaFormati::Casella(const char* campo, const QString& nome, int massimo)
{
    auto* casella = new QLineEdit;
    Nomina(casella, nome);
    if (massimo > 0)
        casella->setMaxLength(massimo);
    m_mapper.addMapping(casella, m_modello->Colonna(campo));
    return casella;
}

QWidget* frmProprietaFormati::CreaTabComandi()
{
    auto* pagina = new QWidget;
    auto* layout = new QHBoxLayout(pagina);
    // The first of each pair is the end of the column name, the second the label shown. They
    // differ only for double height.
    const char* const coppie[][2] = {{"Dodicesimi", "Dodicesimi"},
                                     {"Compresso", "Compresso"},
                                     {"Grassetto", "Grassetto"},
                                     {"Sottolineato", "Sottolineato"},
                                     {"DoppiaAltezza", "Doppia altezza"}};
    for (const char* tipo : {"Attivazione", "Disattivazione"}) {
        auto* gruppo = new QGroupBox(qstrcmp(tipo, "Attivazione") == 0 ? QStringLiteral("Codici di attivazione caratteri")
                                                                       : QStringLiteral("Codici di disattivazione caratteri"));
        auto* form = new QFormLayout(gruppo);
        for (const auto& coppia : coppie) {
            auto* casella = new QLineEdit;
            casella->setMaxLength(7);
            Nomina(casella, QString::fromUtf8(tipo) + QLatin1Char(' ') + QLatin1String(coppia[1]));
            // The name is put together from its parts: "Codice" + "Attivazione" + "Compresso"
            // gives CodiceAttivazioneCompresso.
            const int colonna =
                m_comandi->fieldIndex(QStringLiteral("Codice") + QLatin1String(tipo) + QLatin1String(coppia[0]));
            // fieldIndex gives -1 for a column the table lacks. The box is still shown, but bound
            // to nothing.
            if (colonna >= 0)
                m_mapperComandi.addMapping(casella, colonna);
            form->addRow(QLatin1String(coppia[1]), casella);
        }
        layout->addWidget(gruppo);
    }
    return pagina;
}

QWidget* frmProprietaFormati::CreaTabCaratteri()
{
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    for (int modo = 0; modo < 4; ++modo) {
        auto* gruppo = new QGroupBox(QLatin1String(nomiModi[modo]));
        auto* riga = new QHBoxLayout(gruppo);
        m_font[modo] = new QPushButton;
        m_font[modo]->setFlat(true);
        m_font[modo]->setCursor(Qt::PointingHandCursor);
        Nomina(m_font[modo], QStringLiteral("Carattere ") + QLatin1String(nomiModi[modo]));
        // Bound to the button's text, so the button shows the font name of the record. The user
        // cannot type into it: ScegliCarattereModo changes the record and then reloads the
        // controls.
        m_mapper.addMapping(m_font[modo], m_modello->Colonna(Campo(modi[modo], "NomeCarattere").toLatin1().constData()),
                            "text");
        connect(m_font[modo], &QPushButton::clicked, this, [this, modo] { ScegliCarattereModo(modo); });
        riga->addWidget(m_font[modo], 1);
        riga->addWidget(new QLabel(QStringLiteral("Dimensione")));
        m_dimensione[modo] = Casella(Campo(modi[modo], "DimesioneCarattere").toLatin1().constData(),
                                     QStringLiteral("Dimensione ") + QLatin1String(nomiModi[modo]), 4);
        riga->addWidget(m_dimensione[modo]);
        // Here the mode comes last, as in LarghezzaCompresso, while the other columns begin with
        // it, as in CompressoNomeCarattere. Campo(modi[modo], ...) would therefore build the wrong
        // name.
        const QString larghezza = modo == 3 ? QStringLiteral("LarghezzaDoppiaAltezza")
                                            : QStringLiteral("Larghezza") + QLatin1String(modi[modo]);
        riga->addWidget(new QLabel(QStringLiteral("Larghezza")));
        riga->addWidget(Casella(larghezza.toLatin1().constData(), QStringLiteral("Larghezza ") + QLatin1String(nomiModi[modo]), 4));
        auto* ignora = new QCheckBox(QStringLiteral("Ignora grassetto"));
        Nomina(ignora, QStringLiteral("Ignora grassetto ") + QLatin1String(nomiModi[modo]));
        m_mapper.addMapping(ignora, m_modello->Colonna(Campo(modi[modo], "IngnoraComandiGrassetto").toLatin1().constData()));
        riga->addWidget(ignora);
        layout->addWidget(gruppo);
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Altezza carattere"), Casella("AltezzaCarattere", QStringLiteral("Altezza carattere"), 5));
    form->addRow(QStringLiteral("Righe modulo"), Casella("RigheModulo", QStringLiteral("Righe modulo"), 5));
    layout->addLayout(form);
    layout->addStretch();
    return pagina;
}

QWidget* frmProprietaFormati::CreaTabImmagine()
{
    auto* pagina = new QWidget;
    auto* layout = new QHBoxLayout(pagina);
    auto* sinistra = new QVBoxLayout;
    m_anteprima = new QLabel;
    Nomina(m_anteprima, QStringLiteral("Anteprima"));
    m_anteprima->setMinimumSize(240, 320);
    m_anteprima->setFrameShape(QFrame::Box);
    m_anteprima->setAlignment(Qt::AlignCenter);
    // QLabel has no clicked signal, so the release of the mouse is caught in eventFilter.
    m_anteprima->installEventFilter(this);
    sinistra->addWidget(m_anteprima, 1);
    auto* apri = new QPushButton(QStringLiteral("Apri immagine"));
    Nomina(apri, QStringLiteral("Apri immagine"));
    connect(apri, &QPushButton::clicked, this, &frmProprietaFormati::CaricaImmagine);
    sinistra->addWidget(apri);
    if (!m_retro) {
        auto* descrizione = new QLabel;
        // Plain text keeps a description that contains tags from being rendered as HTML.
        descrizione->setTextFormat(Qt::PlainText);
        Nomina(descrizione, QStringLiteral("Descrizione formato"));
        m_mapper.addMapping(descrizione, m_modello->Colonna("DescrizioneFormato"), "text");
        sinistra->addWidget(descrizione);
    }
    layout->addLayout(sinistra, 1);

    auto* destra = new QVBoxLayout;
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Larghezza immagine"), Casella("LarghezzaImmagine", QStringLiteral("Larghezza immagine")));
    form->addRow(QStringLiteral("Altezza immagine"), Casella("AltezzaImmagine", QStringLiteral("Altezza immagine")));
    auto* orientamento = new QComboBox;
    orientamento->addItems({QStringLiteral("Verticale"), QStringLiteral("Orizzontale")});
    Nomina(orientamento, QStringLiteral("Orientamento"));
    // Binding currentText stores the word, "Verticale" or "Orizzontale", not the item's index.
    // Changing the item texts would change what is stored.
    m_mapper.addMapping(orientamento, m_modello->Colonna("OrientamentoImmagine"), "currentText");
    form->addRow(QStringLiteral("Orientamento"), orientamento);
    form->addRow(QStringLiteral("Margine sinistro"), Casella("MargineSinistro", QStringLiteral("Margine sinistro")));
    form->addRow(QStringLiteral("Margine superiore"), Casella("MargineSuperiore", QStringLiteral("Margine superiore")));
    destra->addLayout(form);

    m_chkContatore = new QCheckBox(QStringLiteral("Contatore pagina"));
    Nomina(m_chkContatore, QStringLiteral("Contatore pagina"));
    m_mapper.addMapping(m_chkContatore, m_modello->Colonna("ContatorePaginaAbilitato"));
    destra->addWidget(m_chkContatore);
    m_frameContatore = new QGroupBox(QStringLiteral("Contatore"));
    auto* contatore = new QFormLayout(m_frameContatore);
    m_testoContatore = Casella("ContatorePaginaTesto", QStringLiteral("Testo contatore"), 50);
    m_mrgLeft = Casella("ContatorePaginaMargineSinistro", QStringLiteral("Margine sinistro contatore"));
    m_mrgTop = Casella("ContatorePaginaMargineSuperiore", QStringLiteral("Margine superiore contatore"));
    contatore->addRow(QStringLiteral("Testo"), m_testoContatore);
    contatore->addRow(QStringLiteral("Sinistra"), m_mrgLeft);
    contatore->addRow(QStringLiteral("Alto"), m_mrgTop);
    destra->addWidget(m_frameContatore);
    destra->addStretch();
    layout->addLayout(destra, 1);

    // These signals also fire when m_mapper loads a record, not only when the user types. That is
    // how a change of row brings the counter's visibility, text and place into the view.
    connect(m_chkContatore, &QCheckBox::toggled, this, &frmProprietaFormati::Contatore);
    connect(m_testoContatore, &QLineEdit::textChanged, this, &frmProprietaFormati::TestoContatore);
    connect(m_mrgLeft, &QLineEdit::textChanged, this, [this] { MargineContatore(m_mrgLeft, true); });
    connect(m_mrgTop, &QLineEdit::textChanged, this, [this] { MargineContatore(m_mrgTop, false); });
    // toggled comes only on a change, and a new check box starts unchecked. A first record without
    // a counter would send no signal, so the frame has to start disabled.
    m_frameContatore->setEnabled(false);
    return pagina;
}

// Refills the list of client codes from the query of this side and keeps what the user had typed.
// Without a database the list is left empty.
void frmProprietaFormati::CaricaSigle()
{
    const QString scritta = m_sigla->currentText();
    m_sigla->clear();
    if (!m_database)
        return;
    QSqlQuery query(m_database->Database());
    if (query.exec(m_retro ? QStringLiteral("SELECT SiglaCliente FROM QrySiglaClienteRetro")
                           : QStringLiteral("SELECT SiglaCliente FROM QrySiglaCliente"))) {
        while (query.next())
            m_sigla->addItem(query.value(0).toString());
    }
    // clear() wipes the edit text and the first item added becomes current, so the typed text is
    // put back last.
    m_sigla->setCurrentText(scritta);
}

// ---- the current record ----

int frmProprietaFormati::RigaSorgente(const QModelIndex& indice) const
{
    // The grid's row for a new record has no counterpart in the source, so it gives -1, as does an
    // invalid index. Callers take -1 as no current record.
    const QModelIndex filtrato = m_righe->mapToSource(indice);
    return filtrato.isValid() ? m_filtro->mapToSource(filtrato).row() : -1;
}

int frmProprietaFormati::RigaCorrente() const
{
    return RigaSorgente(m_griglia->currentIndex());
}

// Takes a row of m_modello and maps it up to the grid, where the change of current row triggers
// CambioRecord. A row that the filter leaves out has no index in m_filtro and cannot become
// current.
void frmProprietaFormati::setRigaCorrente(int riga)
{
    const QModelIndex indice = m_filtro->mapFromSource(m_modello->index(riga, m_modello->Colonna("IDFormato")));
    m_griglia->setCurrentIndex(m_righe->mapFromSource(indice));
}

// Without a current record the result is an invalid QVariant, which reads as an empty string or 0.
// Aggiorna relies on this to run with no row selected.
QVariant frmProprietaFormati::Valore(const char* campo) const
{
    const int riga = RigaCorrente();
    return riga < 0 ? QVariant() : m_modello->data(m_modello->index(riga, m_modello->Colonna(campo)), Qt::EditRole);
}

// Changes the model alone and does not submit. Without a current record the call does nothing.
void frmProprietaFormati::setValore(const char* campo, const QVariant& valore)
{
    const int riga = RigaCorrente();
    if (riga >= 0)
        m_modello->setData(m_modello->index(riga, m_modello->Colonna(campo)), valore);
}

// Gives an empty key both when no record is current and when the key cannot be built from its
// fields. StampaFormatoCorrente stops on an empty key.
QString frmProprietaFormati::ChiaveFormato() const
{
    const int riga = RigaCorrente();
    if (riga < 0)
        return QString();
    try {
        // The leading :: picks the free function. Without it the name would resolve to this
        // method, which takes no arguments.
        return ::ChiaveFormato(m_modello->record(riga), m_retro);
    } catch (const std::exception&) {
        return QString();
    }
}

bool frmProprietaFormati::SalvaRecordCorrente()
{
    // the text of a cell being typed counts; a new row has no tabs: its fields come from the grid alone
    m_griglia->ConfermaCella();
    const int riga = RigaCorrente();
    // The mapper stays on the earlier record while a new row is current, see CambioRecord.
    // Submitting then would write the controls of a record that is not the current one, so both
    // rows must agree.
    if (riga >= 0 && riga == m_mapper.currentIndex() && !m_modello->NuovaRiga(riga))
        m_mapper.submit();
    // True also when there was nothing to write. False means the submit was refused, and callers
    // give up whatever they were about to do.
    return !m_modello->isDirty() || m_modello->submitAll();
}

void frmProprietaFormati::CambioRecord()
{
    const int riga = RigaCorrente();
    // A new row leaves the mapper where it was, and RegolaTab closes the tabs meanwhile.
    if (riga >= 0 && !m_modello->NuovaRiga(riga))
        m_mapper.setCurrentIndex(riga);
    RegolaTab();
    // the bound controls' handlers have placed the counter; the fonts and the preview follow at the tick
    m_timerAggiorna.start();
    m_timerRigaLasciata.start();
}

void frmProprietaFormati::ScriviRigaLasciata()
{
    // A row left with changes is written, as a record is when the grid leaves it; a refused one (its message
    // told) becomes current again for correction. Rows gone meanwhile (deleted, reverted) have no changes.
    if (!m_modello->isDirty())
        return;
    // Both rows are found before submitting, since the submit can reload the model. The search
    // takes the first changed row other than the current one, because the current one may still be
    // in the middle of editing.
    const int corrente = RigaCorrente();
    int lasciata = -1;
    for (int riga = 0; riga < m_modello->rowCount() && lasciata < 0; ++riga) {
        if (riga != corrente && m_modello->RigaModificata(riga))
            lasciata = riga;
    }
    // Going back to the refused row runs CambioRecord and starts this timer again. That row is
    // then the current one and the search passes over it, so it is not submitted again straight
    // away.
    if (lasciata >= 0 && !m_modello->submitAll())
        setRigaCorrente(lasciata);
}

bool frmProprietaFormati::TabAbilitate() const
{
    const int riga = RigaCorrente();
    // no current record (the grid's new row included), a cell being typed, a row added and not yet written, or
    // a row with unsaved changes
    return riga >= 0 && !m_inModifica && !m_modello->RigaModificata(riga);
}

// Called after every event that can change the answer of TabAbilitate: a change of row, a cell
// opened or closed, data changed, rows inserted or a model reset.
void frmProprietaFormati::RegolaTab()
{
    const bool abilitate = TabAbilitate();
    // Starts at 1 because tab 0 holds the grid, which must stay reachable to finish or correct the
    // row.
    for (int k = 1; k < m_tab->count(); ++k)
        m_tab->setTabEnabled(k, abilitate);
}

void frmProprietaFormati::ApplicaFiltro()
{
    // select() below reloads the table and drops unsubmitted changes, so a refused save leaves
    // both the filter and the row as they are.
    if (!SalvaRecordCorrente())
        return;
    m_modello->select();
    m_filtro->setSigla(m_sigla->currentText());
    if (m_filtro->rowCount() > 0)
        setRigaCorrente(m_filtro->mapToSource(m_filtro->index(0, 0)).row());
    RegolaTab();
}

// ---- the preview, the fonts and the counter ----

void frmProprietaFormati::Aggiorna()
{
    // Runs from m_timerAggiorna. With no current record the font buttons fall back to plain
    // defaults, while the view's counter and the preview are left alone.
    const int riga = RigaCorrente();
    for (int modo = 0; modo < 4; ++modo) {
        QFont carattere(Valore(Campo(modi[modo], "NomeCarattere").toLatin1().constData()).toString());
        const auto punti = CoordinatePagina::LeggiMargine(m_dimensione[modo]->text());
        // setPointSizeF accepts only sizes above zero. An empty, unreadable or zero size therefore
        // keeps the default size of the font.
        if (punti && *punti > 0)
            carattere.setPointSizeF(*punti);
        carattere.setBold(Valore(Campo(modi[modo], "Grassetto").toLatin1().constData()).toInt() != 0);
        carattere.setItalic(Valore(Campo(modi[modo], "Italico").toLatin1().constData()).toInt() != 0);
        carattere.setStrikeOut(Valore(Campo(modi[modo], "Barrato").toLatin1().constData()).toInt() != 0);
        carattere.setUnderline(Valore(Campo(modi[modo], "Sottolineato").toLatin1().constData()).toInt() != 0);
        m_font[modo]->setFont(carattere);
    }
    if (m_vista && riga >= 0) {
        QFont contatore(Valore("ContatorePaginaNomeCarattere").toString());
        const double punti = Valore("ContatorePaginaDimensioneCarattere").toDouble();
        if (punti > 0)
            contatore.setPointSizeF(punti);
        contatore.setBold(Valore("ContatorePaginaGrassetto").toInt() != 0);
        contatore.setItalic(Valore("ContatorePaginaItalico").toInt() != 0);
        contatore.setStrikeOut(Valore("ContatorePaginaBarrato").toInt() != 0);
        contatore.setUnderline(Valore("ContatorePaginaSottolineato").toInt() != 0);
        m_vista->setCarattereContatore(contatore);
    }
    if (riga < 0)
        return;   // the preview keeps what it showed
    const qint64 rowid = m_modello->RowId(riga);
    // Row id 0 is taken as no stored row, so there is no image to fetch.
    if (rowid == 0)
        return;
    // The file needs to be opened before use, because the X's of the template are replaced by a
    // unique name only then. It is deleted when the method returns.
    QTemporaryFile file(Pagistra::Comuni::CartellaLavoro() + QStringLiteral("/Tmp~ImgTarvilXXXXXX.tif"));
    if (!file.open())
        return;
    const qint64 scritti = BlobImmagine::WriteBLOB(file.fileName(), {m_database->Database(), m_modello->tableName(), rowid},
                                                   QStringLiteral("Immagine"));
    // A negative count is a failure and keeps the old preview. Zero means that the record has no
    // image, and the null QImage made below clears the label.
    if (scritti < 0)
        return;
    m_immagineAnteprima = scritti > 0 ? QImage(file.fileName()) : QImage();
    MostraAnteprima();
}

void frmProprietaFormati::ScambiaAnteprima()
{
    // each click switches between the whole image fitted and its top-left corner at full size
    m_anteprimaAdattata = !m_anteprimaAdattata;
    MostraAnteprima();
}

// The click is only observed: the event still goes on through the base class to the label.
bool frmProprietaFormati::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == m_anteprima && evento->type() == QEvent::MouseButtonRelease)
        ScambiaAnteprima();
    return QWidget::eventFilter(oggetto, evento);
}

void frmProprietaFormati::MostraAnteprima()
{
    if (m_immagineAnteprima.isNull()) {
        m_anteprima->clear();
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(m_immagineAnteprima);
    // Fitting keeps the proportions: in a 240 by 320 label, a 1600 by 2200 image is limited by its
    // height and becomes about 232 by 320. The other branch cuts a piece of the label's size from
    // the corner (0, 0).
    m_anteprima->setPixmap(m_anteprimaAdattata ? pixmap.scaled(m_anteprima->size(), Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation)
                                               : pixmap.copy(QRect(QPoint(), m_anteprima->size())));
}

void frmProprietaFormati::Contatore(bool attivo)
{
    m_frameContatore->setEnabled(attivo);
    if (m_vista)
        m_vista->lblContatorePagina()->setVisible(attivo);
}

// setText does not resize a label that no layout manages, so adjustSize makes it fit the new text.
void frmProprietaFormati::TestoContatore(const QString& testo)
{
    if (!m_vista)
        return;
    m_vista->lblContatorePagina()->setText(testo);
    m_vista->lblContatorePagina()->adjustSize();
}

// Runs at each change of either margin box. The view takes both margins together, so the box that
// did not change supplies the other one, or the view's present value if that box holds no number.
void frmProprietaFormati::MargineContatore(QLineEdit* casella, bool orizzontale)
{
    if (!m_vista)
        return;
    const auto margine = CoordinatePagina::LeggiMargine(casella->text());
    const auto altro = CoordinatePagina::LeggiMargine((orizzontale ? m_mrgTop : m_mrgLeft)->text());
    const double sinistro = orizzontale ? margine.value_or(0) : altro.value_or(m_vista->MargineSinistro());
    const double superiore = orizzontale ? altro.value_or(m_vista->MargineSuperiore()) : margine.value_or(0);
    // The 0 put in for an unreadable margin never reaches the view, because the test on margine
    // comes first.
    if (margine && m_vista->PosizionaContatore(sinistro, superiore))
        return;
    // no number, or one beyond 32 bits: the box takes back the counter's present margin
    const double presente = orizzontale ? m_vista->MargineSinistro() : m_vista->MargineSuperiore();
    // Without the blocker, setText would send textChanged and enter this method again.
    const QSignalBlocker blocco(casella);
    casella->setText(CoordinatePagina::ScriviMargine(presente));
}

// Takes margins from outside, such as those of a dragged counter, into the boxes. Each setText
// that changes a text also runs MargineContatore, so after the second one the view has been given
// both values.
void frmProprietaFormati::ScriviMarginiContatore(double sinistro, double superiore)
{
    m_mrgTop->setText(CoordinatePagina::ScriviMargine(superiore));
    m_mrgLeft->setText(CoordinatePagina::ScriviMargine(sinistro));
    // A text set from code does not trigger the mapper's automatic submit, so the boxes are
    // written to the model here.
    m_mapper.submit();
}

// Puts the font into the record only. The view's label gets it from there when Aggiorna next runs.
// A font sized in pixels has a pointSizeF of -1, which Aggiorna ignores.
void frmProprietaFormati::ScriviCarattereContatore(const QFont& carattere)
{
    setValore("ContatorePaginaNomeCarattere", carattere.family());
    setValore("ContatorePaginaDimensioneCarattere", carattere.pointSizeF());
    setValore("ContatorePaginaGrassetto", carattere.bold());
    setValore("ContatorePaginaItalico", carattere.italic());
    setValore("ContatorePaginaBarrato", carattere.strikeOut());
    setValore("ContatorePaginaSottolineato", carattere.underline());
}

// The choice starts from the font on the button and the size in the box, so a size typed a moment
// ago counts even if it is not stored yet.
void frmProprietaFormati::ScegliCarattereModo(int modo)
{
    QFont carattere = m_font[modo]->font();
    if (const auto punti = CoordinatePagina::LeggiMargine(m_dimensione[modo]->text()); punti && *punti > 0)
        carattere.setPointSizeF(*punti);
    const bool scelto = Interazione::Corrente().ScegliCarattere(this, carattere);
    if (scelto) {
        m_font[modo]->setFont(carattere);
        setValore(Campo(modi[modo], "NomeCarattere").toLatin1().constData(), carattere.family());
        setValore(Campo(modi[modo], "Grassetto").toLatin1().constData(), carattere.bold());
        setValore(Campo(modi[modo], "Italico").toLatin1().constData(), carattere.italic());
        setValore(Campo(modi[modo], "Barrato").toLatin1().constData(), carattere.strikeOut());
        setValore(Campo(modi[modo], "Sottolineato").toLatin1().constData(), carattere.underline());
        // Reloads the controls from the record. Otherwise the button would still carry the old
        // font name, and the submit at the end would write it back over the new one. The size box
        // is reloaded too, so it must be set after this.
        m_mapper.revert();
    }
    // the size box shows whole points, after a cancel too
    m_dimensione[modo]->setText(QString::number(qRound(carattere.pointSizeF())));
    // Stores the rounded size: 9.75 points is shown and written as 10.
    m_mapper.submit();
}

// ---- the image ----

void frmProprietaFormati::CaricaImmagine()
{
    const QString scelto = Interazione::Corrente().ApriFile(
        this, QStringLiteral("Apri immagine"), QStringLiteral("Bitmap (*.bmp);;Tiff (*.tif);;Jpeg (*.jpg);;Tutti i file (*)"),
        Pagistra::Comuni::CartellaFormati());
    // The image is attached by row id directly in the database, and the row is read again
    // afterwards, so pending changes have to be written first.
    if (scelto.isEmpty() || !SalvaRecordCorrente())
        return;
    const int riga = RigaCorrente();
    const qint64 rowid = m_modello->RowId(riga);
    QImage immagine;
    if (rowid == 0 || !immagine.load(scelto))
        return;
    // stored as a TIFF, which the preview and the engine both read
    QTemporaryFile temporaneo(Pagistra::Comuni::CartellaLavoro() + QStringLiteral("/Tmp~XXXXXX.tif"));
    // ReadBLOB receives only the file name, so the bytes still in this object's buffer must reach
    // the disk before the call.
    if (!temporaneo.open() || !immagine.save(&temporaneo, "TIFF") || !temporaneo.flush())
        return;
    // The size in pixels goes along with the image, so that both are handed over in one call. Only
    // the front side carries a date of last change.
    QVariantMap altri = {{QStringLiteral("LarghezzaImmagine"), immagine.width()},
                         {QStringLiteral("AltezzaImmagine"), immagine.height()}};
    if (!m_retro)
        altri.insert(QStringLiteral("DataUltimaModifica"), QDateTime::currentDateTime().toString(Qt::ISODate));
    const qint64 esito = BlobImmagine::ReadBLOB(temporaneo.fileName(), {m_database->Database(), m_modello->tableName(), rowid},
                                                QStringLiteral("Immagine"), altri);
    // A negative result carries the error number with its sign turned: -5 is shown as 5.
    if (esito < 0)
        Avviso(this, QStringLiteral("Impossibile salvare l'immagine nel formato (errore %1)").arg(-esito),
               QMessageBox::Critical);
    // The image was written past the model, which still holds the old values. The row is read
    // again, then the mapper refills the boxes, and the timer brings the new preview.
    m_modello->selectRow(riga);
    m_mapper.setCurrentIndex(riga);
    m_timerAggiorna.start();
}

// ---- copy, delete, printing ----

void frmProprietaFormati::EliminaFormato()
{
    if (Interazione::Corrente().Messaggio(this, QStringLiteral("Eliminare il formato selezionato"), QMessageBox::Question,
                                          QMessageBox::Ok | QMessageBox::Cancel, Pagistra::Comuni::TitoloMessaggi())
        != QMessageBox::Ok)
        return;
    const int riga = RigaCorrente();
    // Deleting acts only from the grid's tab, where the user can see which row is selected.
    if (riga < 0 || m_tab->currentIndex() != 0)
        return;
    // The removal is submitted and the table is then read again, so row numbers taken before this
    // point are no longer valid.
    m_modello->removeRow(riga);
    m_modello->submitAll();
    m_modello->select();
    if (m_retro)
        m_filtro->setSigla(QString());   // the back side runs its source again: the filter goes
    // The deleted record may have been the last one with its client code, so the list is rebuilt.
    CaricaSigle();
    RegolaTab();
}

void frmProprietaFormati::CopiaFormato()
{
    const int riga = RigaCorrente();
    // The dialog gets the connection and a row id, not the model, so changes must be in the
    // database for it to find them.
    if (riga < 0 || m_tab->currentIndex() != 0 || !SalvaRecordCorrente())
        return;
    frmCopiaFormato copia(m_retro, m_database->Database(), m_modello->RowId(riga), this);
    if (copia.exec() != QDialog::Accepted)
        return;
    m_modello->select();
    m_filtro->setSigla(m_filtro->Sigla());
    // The reload can change row numbers, so the copy is looked up by its row id, which stays the
    // same.
    const int nuova = m_modello->RigaDi(copia.RowIdNuovo());
    if (nuova >= 0)
        setRigaCorrente(nuova);
    CaricaSigle();
}

void frmProprietaFormati::StampaFormatoCorrente()
{
    // A failed query for the printers is treated like an empty list, and both end in the message
    // below.
    const QStringList stampanti = CupsPrinters::Elenco().value_or(QStringList());
    if (stampanti.isEmpty()) {
        Avviso(this, QStringLiteral("Nessuna stampante installata nel sistema. Impossibile effettuare la stampa"),
               QMessageBox::Critical);
        return;
    }
    // The first printer is the proposal. ScegliStampante receives the variable and can replace it
    // with the user's choice.
    QString stampante = stampanti.first();
    if (!Interazione::Corrente().ScegliStampante(this, stampanti, stampante))
        return;
    const QString chiave = ChiaveFormato();
    MotoreEditorFormati* motore = m_principale.motore ? m_principale.motore() : nullptr;
    // The engine is tested for null and for a running server before its formats are asked for. Any
    // miss ends the print without a message.
    if (chiave.isEmpty() || !motore || !motore->ServerInizializzato())
        return;
    if (const auto formato = motore->FormatiPagine()->ItemFormato(chiave))
        formato->StampaFormato(stampante);
}

void frmProprietaFormati::StampaListaFormati()
{
    const QStringList stampanti = CupsPrinters::Elenco().value_or(QStringList());
    // value(0) gives an empty string for an empty list, where first() would need at least one
    // entry. The test that follows can then cover both cases.
    QString stampante = stampanti.value(0);
    if (stampanti.isEmpty() || !Interazione::Corrente().ScegliStampante(this, stampanti, stampante))
        return;
    QString testo;
    // Goes through m_filtro, not m_righe, so the printout has the records that pass the filter and
    // not the grid's row for a new one. Each becomes one line, with its cells joined as "a  |  b".
    for (int r = 0; r < m_filtro->rowCount(); ++r) {
        QStringList celle;
        for (const auto& colonnaGriglia : ModelloFormati::ColonneGriglia(m_retro)) {
            const int colonna = m_modello->Colonna(colonnaGriglia.first);
            // The same column number serves the model, the filter and the grid, since moving
            // header sections changes only the visual order.
            if (colonna >= 0 && !m_griglia->isColumnHidden(colonna))
                celle << m_filtro->data(m_filtro->index(r, colonna)).toString();
        }
        testo += celle.join(QStringLiteral("  |  ")) + QLatin1Char('\n');
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(stampante);
    printer.setDocName(windowTitle());
    QTextDocument documento;
    documento.setPlainText(testo);
    documento.print(&printer);
}

void frmProprietaFormati::FinestraInPrimoPiano(bool primoPiano)
{
    // Changing a window flag hides the window in Qt, hence the show() at the end. The attribute
    // set in between lets it reappear without taking the focus.
    setWindowFlag(Qt::WindowStaysOnTopHint, primoPiano);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
}

void frmProprietaFormati::closeEvent(QCloseEvent* evento)
{
    // Unticking the action runs FinestraInPrimoPiano, which shows the window again, so it has to
    // happen before the base class handles the close.
    if (m_tPrimoPiano->isChecked())
        m_tPrimoPiano->setChecked(false);
    SalvaRecordCorrente();
    QWidget::closeEvent(evento);
}
