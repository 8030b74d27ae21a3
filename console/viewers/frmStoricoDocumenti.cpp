/*
 * Browses the archive of past documents: a grid of records above, the selected record's log and
 * transmission report below. A Canale record supplies table, view, columns and file prefix, so
 * email and fax share all the code. Form_Load opens the archive with one screen of rows, and the
 * grid's first paint starts a timer that reads the rest. Each change of row runs Reposition, which
 * extracts the record's two stored files into the window's temporary folder and loads the panes
 * from there. ChiudiArchivio undoes the opening, and runs before a new one, on close and on
 * destruction.
 */
#include "console/viewers/frmStoricoDocumenti.h"

#include "components/jet/CJet351.h"
#include "components/jet/DatabaseAperto.h"
#include "components/log/ObjLogs.h"
#include "console/enginelink/CursoreAttesa.h"
#include "console/enginelink/SchemaArchivio.h"
#include "console/startup/Comuni.h"
#include "console/startup/FinestreComuni.h"
#include "console/startup/GestioneErrori.h"
#include "console/startup/Operatore.h"
#include "console/viewers/CaricaRapporto.h"
#include "console/viewers/LogStorico.h"
#include "platform/widgets/CentraForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Row limits behind mnuElementi0 to mnuElementi5, in the order of the captions in CreaMenu: index
// 2 is "300 righe". The last, 32000, belongs to "Il massimo possibile" and still fits a qint16.
constexpr qint16 kRigheElementi[] = {100, 200, 300, 400, 500, 32000};

} // namespace

frmStoricoDocumenti::frmStoricoDocumenti(const Canale& canale, QAction* strumento)
    : m_canale(canale), m_strumento(strumento), m_splitter(new QSplitter(Qt::Vertical, this)),
      m_griglia(new QTableView(m_splitter)),
      m_lista(new QTableView(m_splitter)), m_rapporto(new QPlainTextEdit(m_splitter)), m_menu(new QMenu(this)),
      m_completaGriglia(new QTimer(this))
{
    setObjectName(QString::fromLatin1(canale.form));
    setWindowTitle(QString::fromLatin1(canale.caption));
    resize(860, 600);

    m_splitter->setObjectName(QStringLiteral("SSSplitterStorico"));
    m_splitter->setChildrenCollapsible(false);
    m_griglia->setObjectName(QStringLiteral("TDBGrid"));
    m_griglia->setAccessibleName(QStringLiteral("Documenti archiviati"));
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->setWordWrap(false);
    m_griglia->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row has the same fixed height, which lets RighePrimaSchermata find the rows per screen
    // by a division.
    m_griglia->verticalHeader()->setDefaultSectionSize(m_griglia->fontMetrics().height() + 6);
    m_griglia->verticalHeader()->hide();
    // A scroll area paints on its viewport, so the filter has to sit there to see the first paint.
    m_griglia->viewport()->installEventFilter(this);
    // A single shot with no delay fires when the event loop is reached again, after the paint that
    // started it. Further paints before that restart the same timer, so the rows are still read
    // once.
    m_completaGriglia->setSingleShot(true);
    m_completaGriglia->setInterval(0);
    connect(m_completaGriglia, &QTimer::timeout, this,
            [this] { Protetto(*this, "Form_Load", [this] { CompletaGriglia(); }); });
    m_lista->setObjectName(QStringLiteral("LstVwLog"));
    m_lista->setAccessibleName(QStringLiteral("Log del documento"));
    PreparaListaLog(*m_lista);
    // Two filters because the events arrive at different widgets: mouse releases at the viewport,
    // the keyboard's menu request at the list that has the focus.
    m_lista->viewport()->installEventFilter(this);
    m_lista->installEventFilter(this);
    PreparaRapporto(*m_rapporto);

    auto* basso = new QSplitter(Qt::Horizontal, m_splitter);
    basso->setChildrenCollapsible(false);
    // The list and the report were created inside m_splitter; adding them here moves them into the
    // lower splitter.
    basso->addWidget(m_lista);
    basso->addWidget(m_rapporto);
    // Adding the grid and then the lower splitter fixes their positions as 0 and 1, which the
    // stretch factors below refer to.
    m_splitter->addWidget(m_griglia);
    m_splitter->addWidget(basso);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 1);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->addWidget(m_splitter);
    CreaMenu();
}

frmStoricoDocumenti::~frmStoricoDocumenti()
{
    // Also covers a window destroyed without being closed. The members go before the base class
    // deletes the grid, so the grid must let go of the model first. After a close there is nothing
    // left to release and the call does no harm.
    ChiudiArchivio();
}

void frmStoricoDocumenti::CreaMenu()
{
    m_menu->setObjectName(QStringLiteral("mnuPopUp"));
    m_menu->setTitle(QStringLiteral("PopUp"));
    const auto voce = [this](QMenu* menu, const char* nome, const char* caption) {
        QAction* azione = menu->addAction(QString::fromUtf8(caption));
        azione->setObjectName(QString::fromLatin1(nome));
        return azione;
    };
    // Empties just the list; the extracted file stays in the folder, so "Ricarica file" can bring
    // the events back.
    connect(voce(m_menu, "mnuPulisciLista", "Pulisci lista"), &QAction::triggered, this,
            [this] { SvuotaListaLog(*m_lista); });
    connect(voce(m_menu, "mnuRicaricaFile", "Ricarica file"), &QAction::triggered, this,
            [this] { Protetto(*this, "mnuRicaricaFile_Click", [this] { CaricaLog(); }); });
    m_griglie = voce(m_menu, "mnuVisualizzaGriglia", "Visualizza griglia");
    m_griglie->setCheckable(true);
    connect(m_griglie, &QAction::triggered, this, [this](bool griglie) { m_lista->setShowGrid(griglie); });
    QMenu* numero = m_menu->addMenu(QStringLiteral("Numero eventi"));
    numero->setObjectName(QStringLiteral("mnuNumeroEventi"));
    // The action that opens the submenu needs the name as well, because VoceMenu searches actions
    // and not menus.
    numero->menuAction()->setObjectName(QStringLiteral("mnuNumeroEventi"));
    static const char* const captions[] = {"100 righe", "200 righe", "300 righe", "400 righe", "500 righe",
                                           "Il massimo possibile"};
    // captions and kRigheElementi are both indexed by the position in m_elementi, so the three
    // must keep the same length and order.
    for (int i = 0; i < int(m_elementi.size()); ++i) {
        QAction* elemento = voce(numero, "", captions[i]);
        elemento->setObjectName(QStringLiteral("mnuElementi%1").arg(i));
        elemento->setCheckable(true);
        connect(elemento, &QAction::triggered, this,
                [this, i] { Protetto(*this, "mnuElementi_Click", [this, i] { mnuElementi_Click(i); }); });
        m_elementi[size_t(i)] = elemento;
    }
    m_menu->addSeparator()->setObjectName(QStringLiteral("mnuLinea"));
    // Repaints what the list already holds; reading the file again is the job of "Ricarica file".
    connect(voce(m_menu, "mnuAggiorna", "Aggiorna"), &QAction::triggered, this,
            [this] { m_lista->viewport()->update(); });
}

QAction* frmStoricoDocumenti::VoceMenu(const QString& nome) const
{
    // findChildren goes down into the submenu too, so the mnuElementi entries are found like the
    // others.
    for (QAction* azione : m_menu->findChildren<QAction*>())
        if (azione->objectName() == nome)
            return azione;
    return nullptr;
}

void frmStoricoDocumenti::Form_Load()
{
    // The pause is requested when an engine is set; the archive opens either way. Setting a tick
    // with setChecked does not emit triggered, so no log is loaded at this point: that waits for
    // ApriArchivio to select the first row.
    Protetto(*this, "Form_Load", [this] {
        if (mobjVelmora)
            PausaServer();
        // the count kept from an earlier opening is the one ticked
        for (size_t i = 0; i < m_elementi.size(); ++i)
            m_elementi[i]->setChecked(kRigheElementi[i] == m_numeroRigheLog);
        m_lista->setShowGrid(false);
        ApriArchivio();
        CentraForm(this);
    });
}

void frmStoricoDocumenti::ApriArchivio()
{
    // Makes the opening repeatable: whatever an earlier one left is released before the members
    // are filled again.
    ChiudiArchivio();
    // the record's files go into a folder of this window's own, readable by its user alone
    m_cartella = std::make_unique<QTemporaryDir>(CartellaConsole() + QLatin1Char('/') +
                                                 QLatin1String(m_canale.prefisso) + QStringLiteral("-XXXXXX"));
    // Lack of a folder does not stop the opening. The grid still lists the documents, but
    // FileTemporaneo then returns an empty path and Reposition leaves both panes empty.
    if (!m_cartella->isValid()) {
        Log(QStringLiteral("Form_Load> Impossibile creare la cartella temporanea: %1").arg(m_cartella->errorString()),
            true);
        m_cartella.reset();
    }
    const QString file = CartellaConsole() + QStringLiteral("/Archivio Documenti.mdb");
    m_database = DatabaseAperto::Apri(file, false);
    // the first screen reads only the rows the grid can show; the others follow its first paint
    const int primaSchermata = RighePrimaSchermata();
    QSqlQuery query;
    if (m_database) {
        query = QSqlQuery(m_database->Database());
        // With query_only on, SQLite refuses changes to the data through this connection. A
        // failure here or in the first read drops the database, so all three ways to fail meet in
        // the one error branch below.
        if (!query.exec(QStringLiteral("PRAGMA query_only = ON")) || !Righe(query, primaSchermata))
            m_database.reset();
    }
    if (!m_database) {
        // The text is taken before the query is replaced. It stays empty when the database itself
        // did not open, since no statement was run then.
        const QString errore = query.lastError().isValid() ? query.lastError().text() : QString();
        query = QSqlQuery();
        GestioneErrori::Segnala(objectName(), QStringLiteral("Form_Load"),
                                QStringLiteral("Impossibile aprire l'archivio '%1' %2").arg(file, errore));
        Operatore::Chiedi({QStringLiteral("Velmora 5"),
                           QStringLiteral("Impossibile aprire l'archivio dei documenti '%1'.").arg(file),
                           QMessageBox::Warning});
        return;
    }
    m_modello = std::make_unique<ModelloStorico>(m_canale.colonne);
    m_modello->setQuery(std::move(query));
    // Fewer rows than the limit means the archive has ended: 12 rows on a limit of 51 are all
    // there is, while a full 51 may have more behind them and leaves the grid incomplete.
    m_grigliaCompleta = m_modello->rowCount() < primaSchermata;
    m_griglia->setModel(m_modello.get());
    // setModel gives the grid a new selection model, so the connection has to be made after it and
    // again at each opening.
    connect(m_griglia->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& corrente) {
                // While CompletaGriglia swaps the rows the flag is on, and the changes of current
                // row caused by the swap do not load the record again.
                if (!m_completandoGriglia)
                    Protetto(*this, "DataDocumenti_Reposition", [&] { Reposition(corrente.row()); });
            });
    // each column as wide as its caption, dates as wide as a date: the rows are never measured
    const QFontMetrics misure = m_griglia->fontMetrics();
    const int data = misure.horizontalAdvance(QStringLiteral("00/00/0000 00.00")) + 16;
    for (int i = 0; i < int(m_canale.colonne.size()); ++i) {
        const ColonnaStorico& colonna = m_canale.colonne[size_t(i)];
        const int caption = misure.horizontalAdvance(QString::fromUtf8(colonna.caption)) + 24;
        // A text column with a caption 50 pixels wide would get 74 and is raised to 90. A DataOra
        // column takes the width of the sample date if that exceeds its caption.
        m_griglia->setColumnWidth(i, qMax(caption, colonna.formato == FormatoStorico::DataOra ? data : 90));
    }
    // Selecting the first row fires the connection made above and so loads its log and report; it
    // has to come after the connect. An empty archive selects nothing.
    if (m_modello->rowCount() > 0)
        m_griglia->setCurrentIndex(m_modello->index(0, 0));
}

int frmStoricoDocumenti::RighePrimaSchermata() const
{
    // as many as the grid's rows on its whole screen, whatever the window's size
    const QScreen* schermo = m_griglia->screen();
    const int altezza = schermo ? schermo->availableGeometry().height() : 1200;
    // On a screen 1080 high with rows of 22, the division gives 49 and the limit is 51: the extra
    // two cover the partial row that the integer division drops. qMax keeps the divisor from being
    // zero.
    return altezza / qMax(1, m_griglia->verticalHeader()->defaultSectionSize()) + 2;
}

bool frmStoricoDocumenti::Righe(QSqlQuery& query, int limite) const
{
    // a negative limit reads every row
    const QString sql = ModelloStorico::Sql(QLatin1String(m_canale.vista), m_canale.colonne);
    // Both reads use this one statement with a different limit, which is what makes the second a
    // longer run of the first. On failure the reason stays in query.lastError() for the caller to
    // report.
    if (!query.prepare(sql + QStringLiteral(" LIMIT ?")))
        return false;
    query.addBindValue(limite);
    return query.exec();
}

void frmStoricoDocumenti::CompletaGriglia()
{
    if (m_grigliaCompleta || !m_modello)
        return;
    // Set before the read, not after it: if the read fails, the next paint would otherwise start
    // the timer again, and the same error would be logged over and over.
    m_grigliaCompleta = true;
    QSqlQuery query(m_database->Database());
    if (!Righe(query, -1)) {
        Log(QStringLiteral("Form_Load> Impossibile leggere i documenti archiviati: %1").arg(query.lastError().text()),
            true);
        return;
    }
    // the same rows again and more: the operator keeps the record, the columns and the place
    const QModelIndex corrente = m_griglia->currentIndex();
    // The id and the scroll positions must be read before setQuery, which resets the model and
    // makes the grid lose its current row.
    const QVariant id = m_modello->record(corrente.row()).value(QStringLiteral("IDDocumento"));
    const int verticale = m_griglia->verticalScrollBar()->value();
    const int orizzontale = m_griglia->horizontalScrollBar()->value();
    {
        // The flag goes back to its former value when the block ends, however it is left.
        const QScopedValueRollback completando(m_completandoGriglia, true);
        m_modello->setQuery(std::move(query));
    }
    // If row 5 holds the same id as before, the flag is on, the selection returns silently and the
    // panes keep their content. If another document now has row 5, the flag is off and
    // setCurrentIndex runs Reposition for it.
    if (corrente.isValid()) {
        // the record shown stays, unless a document archived meanwhile took its row
        const QScopedValueRollback completando(
            m_completandoGriglia, m_modello->record(corrente.row()).value(QStringLiteral("IDDocumento")) == id);
        // The old index no longer belongs to the model's rows; just its row and column numbers are
        // used to ask for a new one.
        m_griglia->setCurrentIndex(m_modello->index(corrente.row(), corrente.column()));
    }
    // Lays the rows out at once, so that the scroll bars have their new range. A value set before
    // that would be cut to the old one.
    m_griglia->doItemsLayout();
    m_griglia->verticalScrollBar()->setValue(verticale);
    m_griglia->horizontalScrollBar()->setValue(orizzontale);
}

void frmStoricoDocumenti::ChiudiArchivio()
{
    // A completion still waiting must not run once the database is gone. Marking the grid complete
    // also keeps later paints of the empty grid from starting the timer again.
    m_completaGriglia->stop();
    m_grigliaCompleta = true;
    // the rows go before their connection, and the grid lets go of them first
    if (m_modello) {
        // Fetched before setModel, which replaces it but does not delete it. Without the delete,
        // each opening would leave one more selection model behind in the grid.
        QItemSelectionModel* selezione = m_griglia->selectionModel();
        m_griglia->setModel(nullptr);
        delete selezione;
        m_modello.reset();
    }
    m_database.reset();
}

QString frmStoricoDocumenti::FileTemporaneo(const char* nome) const
{
    // The prefix goes before the name, so the email window's log is StoricoEmailFileLog.txt. The
    // path is empty when there is no folder, and callers have to test for that.
    return m_cartella ? m_cartella->filePath(QLatin1String(m_canale.prefisso) + QLatin1String(nome)) : QString();
}

QString frmStoricoDocumenti::FileLog() const
{
    return FileTemporaneo("FileLog.txt");
}

QString frmStoricoDocumenti::FileRapporto() const
{
    return FileTemporaneo("FileTrasmissione.txt");
}

void frmStoricoDocumenti::Reposition(int riga)
{
    // A change to no current row arrives as row -1.
    if (riga < 0 || !m_modello)
        return;
    CursoreAttesa attesa;
    SvuotaListaLog(*m_lista);
    m_rapporto->clear();
    m_rapporto->setPlaceholderText(QString());
    // The previous record's files are deleted before anything new is read. If a later step fails,
    // neither the panes nor "Ricarica file" can then show them under the wrong document.
    const QString log = FileLog();
    const QString rapporto = FileRapporto();
    for (const QString& file : {log, rapporto})
        if (!file.isEmpty())
            QFile::remove(file);
    if (!m_cartella)
        return;

    const QString id = m_modello->record(riga).value(QStringLiteral("IDDocumento")).toString();
    // The two stored files are fetched here for one record at a time and straight from the table;
    // the grid's own query reads just the columns listed for the channel.
    QSqlQuery query(m_database->Database());
    query.setForwardOnly(true);
    // A table name cannot be a bound parameter, so it goes into the text through
    // SchemaArchivio::Nome, while the id is bound.
    query.prepare(QStringLiteral("SELECT FileLog, FileRapportoTrasmissione FROM %1 WHERE IDDocumento = ?")
                      .arg(SchemaArchivio::Nome(QLatin1String(m_canale.tabella))));
    query.addBindValue(id);
    if (!query.exec() || !query.next()) {
        // Tells the two failures apart: a valid error means the query failed, otherwise it ran and
        // returned no row.
        const QString errore = query.lastError().isValid() ? query.lastError().text()
                                                           : QStringLiteral("record non trovato");
        Log(QStringLiteral("DataDocumenti_Reposition> Documento '%1': %2").arg(id, errore), true);
        return;
    }
    // Fields 0 and 1 follow the order of the SELECT: first the log, then the report.
    const QSqlRecord record = query.record();
    CJet351 archivio;
    Protetto(*this, "SalvaFileDaDatabase", [&] { archivio.SalvaFileDaDatabase(record.field(0), log); });
    // Saving and loading share one guarded call because CaricaRapporto reads the file that the
    // line before it writes.
    Protetto(*this, "SalvaFileDaDatabase", [&] {
        archivio.SalvaFileDaDatabase(record.field(1), rapporto);
        const QString errore = CaricaRapporto(*m_rapporto, rapporto);
        if (!errore.isEmpty())
            Log(QStringLiteral("DataDocumenti_Reposition> ") + errore, true);
    });
    CaricaLog();
}

void frmStoricoDocumenti::CaricaLog()
{
    const QString file = FileLog();
    // Without a temporary folder there is no file to read, and the list stays as it is.
    if (file.isEmpty())
        return;
    CursoreAttesa attesa;
    // Works from the file that Reposition extracted, so reloading or changing the limit does not
    // query the archive again.
    const EsitoLogStorico esito = CaricaFileLog(file, m_numeroRigheLog, *m_lista);
    if (!esito.letto)
        Log(QStringLiteral("CaricaFileLog> Impossibile leggere il file '%1'").arg(file), true);
    else if (esito.rigaIllegibile > 0)
        Log(QStringLiteral("CaricaFileLog> Il file '%1' non è leggibile dalla riga %2: mostrati gli eventi precedenti")
                .arg(file)
                .arg(esito.rigaIllegibile),
            false);
}

void frmStoricoDocumenti::mnuElementi_Click(int Index)
{
    // The entries are not in an exclusive group, and a click toggles the one clicked, so choosing
    // the ticked entry would untick it. Clearing all and ticking the chosen one leaves exactly one
    // tick.
    for (QAction* elemento : m_elementi)
        elemento->setChecked(false);
    // Stored before CaricaLog, which reads it: Index 1 loads the file again with a limit of 200.
    m_numeroRigheLog = kRigheElementi[Index];
    m_elementi[size_t(Index)]->setChecked(true);
    CaricaLog();
}

void frmStoricoDocumenti::MostraMenu(const QPoint& dove)
{
    // The tick is taken from the list each time, since Form_Load turns the grid lines off without
    // touching the menu.
    m_griglie->setChecked(m_lista->showGrid());
    m_menu->popup(dove);
}

// LstVwLog_MouseUp: the menu on a right release; the keyboard's menu key opens it too.
bool frmStoricoDocumenti::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The paint is not consumed: it goes on to the viewport, and the remaining rows are read
    // afterwards from the timer. Once CompletaGriglia has marked the grid complete, paints pass
    // with no effect here.
    if (oggetto == m_griglia->viewport() && evento->type() == QEvent::Paint && !m_grigliaCompleta)
        m_completaGriglia->start();
    else if (oggetto == m_lista->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        if (mouse->button() == Qt::RightButton) {
            MostraMenu(mouse->globalPosition().toPoint());
            return true;
        }
    } else if (oggetto == m_lista && evento->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(evento);
        // A right click produces a context menu event too, but its menu is opened by the release
        // above. Taking just the keyboard's event keeps the menu from opening twice.
        if (menu->reason() == QContextMenuEvent::Keyboard) {
            MostraMenu(m_lista->mapToGlobal(m_lista->visualRect(m_lista->currentIndex()).center()));
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

void frmStoricoDocumenti::closeEvent(QCloseEvent* evento)
{
    Protetto(*this, "Form_Unload", [this] {
        ChiudiArchivio();
        SvuotaListaLog(*m_lista);
        m_rapporto->clear();
        m_rapporto->setPlaceholderText(QString());
        // Deletes the folder together with the extracted log and report. m_numeroRigheLog is left
        // alone, unlike the ticks cleared below, so Form_Load can tick the same count again.
        m_cartella.reset();
        for (QAction* elemento : m_elementi)
            elemento->setChecked(false);
        if (m_strumento)
            m_strumento->setChecked(false);
    });
    evento->accept();
}

void frmStoricoDocumenti::Log(const QString& testo, bool errore) const
{
    // Without a log object the message is dropped silently.
    if (mobjLog)
        mobjLog->EventoLog(testo, errore ? lgmErrore : lgmAvviso);
}

namespace {

using enum FormatoStorico;

// The ten columns both windows open with, the subject's caption and field apart, and the two they close with.
#define COLONNE_INIZIO(oggetto, campo)                                                                             \
    {"Id Documento", "IDDocumento", Testo}, {"Stato", "StatoDocumento", Stato}, {"Del", "DataDocumento", Data},    \
        {oggetto, campo, Testo}, {"Utente", "UtenteDocumento", Testo},                                             \
        {"Inserito alle", "OraDocumentoInserito", DataOra}, {"In coda alle", "OraDocumentoInCoda", DataOra},       \
        {"In uscita alle", "OraDocumentoInUscita", DataOra},                                                       \
        {"In conferma alle", "OraDocumentoInConferma", DataOra},                                                   \
        {"Elaborato alle", "OraDocumentoElaborato", DataOra}
#define COLONNE_FINE {"Errore", "ErroreDocumento", Testo}, {"Descrizione", "DescrizioneDocumento", Testo}

// The order here is the order of the grid's columns: ten shared, ten for email and two shared, 22
// in all. IDDocumento has to stay among them, because Reposition and CompletaGriglia look it up by
// that name in the model's records.
constexpr ColonnaStorico kColonneEmail[] = {
    COLONNE_INIZIO("Oggetto dell'email", "Subject"),
    {"Destinatari principali", "SendTo", Testo},
    {"Indirizzi destinatari principali", "SendToAddr", Testo},
    {"Destinatari CC", "SendToCC", Testo},
    {"Indirizzi destinatari CC", "SendToCCAddr", Testo},
    {"Destinatari principali BCC", "SendToBCC", Testo},
    {"Indirizzi destinatari BCC", "SendToBCCAddr", Testo},
    {"Da", "From", Testo},
    {"Inidirizzo da", "FromAddr", Testo},
    {"Trasmesso alle", "OraFineTrasmissione", DataOra},
    {"Server SMPT", "MailServer", Testo},
    COLONNE_FINE,
};

// Ten shared columns, seven for fax and the closing two make 19. The end of transmission has its
// own field name here, OraFineTrasmissioneFax.
constexpr ColonnaStorico kColonneFax[] = {
    COLONNE_INIZIO("Oggetto del fax", "OggettoFax"),
    {"Prefisso internazionale", "PrefissoInternazionaleFax", Testo},
    {"Prefisso locale", "PrefissoLocaleFax", Testo},
    {"Numero fax", "NumeroFax", Testo},
    {"Nome destinatario", "NomeDestinatarioFax", Testo},
    {"Societa destinatario", "SocietaDestinatarioFax", Testo},
    {"Mittente", "MittenteFax", Testo},
    {"Trasmesso alle", "OraFineTrasmissioneFax", DataOra},
    COLONNE_FINE,
};
#undef COLONNE_INIZIO
#undef COLONNE_FINE

const frmStoricoDocumenti::Canale kEmail{"frmStoricoDocumentiEmail", "Storico documenti email", "DocumentiEmail",
                                         "QryDocumentiEmail", "StoricoEmail", kColonneEmail};
const frmStoricoDocumenti::Canale kFax{"frmStoricoDocumentiFax", "Storico documenti fax", "DocumentiFax",
                                       "QryDocumentiFax", "StoricoFax", kColonneFax};

} // namespace

frmStoricoDocumentiEmail::frmStoricoDocumentiEmail(QAction* strumento) : frmStoricoDocumenti(kEmail, strumento) {}

frmStoricoDocumentiFax::frmStoricoDocumentiFax(QAction* strumento) : frmStoricoDocumenti(kFax, strumento) {}
