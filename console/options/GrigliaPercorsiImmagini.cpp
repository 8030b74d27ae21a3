/*
 * Edits an ordered list of search paths in a table whose last row is a blank one that takes a new
 * path. A new text is first pending in m_inSospeso, keyed by row number; Conferma then stores it
 * with the result of m_esiste and emits AggiornamentoRiga, which the widget passes on as
 * ListaModificata. A cell edit is confirmed at once, while a browsed folder waits until the
 * current row changes or a toolbar command runs. Row 0 is kept apart: the toolbar does nothing
 * while it is current, Delete spares it and PrimaRigaNonValida skips it.
 */
#include "console/options/GrigliaPercorsiImmagini.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QPixmap Icona(bool esiste)
{
    QPixmap icona(16, 16);
    // A new pixmap holds undefined pixels, so the corners around the disc must be cleared first.
    icona.fill(Qt::transparent);
    QPainter p(&icona);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(esiste ? QColor(0, 140, 0) : QColor(200, 0, 0));
    p.drawEllipse(1, 1, 14, 14);
    p.setPen(QPen(Qt::white, 2));
    if (esiste) {
        p.drawLine(4, 8, 7, 11);
        p.drawLine(7, 11, 12, 5);
    } else {
        p.drawLine(5, 5, 11, 11);
        p.drawLine(11, 5, 5, 11);
    }
    return icona;
}

// Tells when a cell edit starts.
class DelegatoPercorso : public QStyledItemDelegate {
public:
    DelegatoPercorso(std::function<void()> inizio, QObject* genitore)
        : QStyledItemDelegate(genitore), m_inizio(std::move(inizio))
    {
    }
    // The view calls this when it opens an editor in the column, which makes it the place to learn
    // that an edit begins.
    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override
    {
        m_inizio();
        return QStyledItemDelegate::createEditor(genitore, opzione, indice);
    }

private:
    std::function<void()> m_inizio;
};

const QString Specificare = QStringLiteral("Specificare il percorso di ricerca delle immagini");

} // namespace

ModelloPercorsiImmagini::ModelloPercorsiImmagini(std::function<bool(const QString&)> esiste, QObject* parent)
    : QAbstractTableModel(parent), m_esiste(std::move(esiste))
{
}

void ModelloPercorsiImmagini::Imposta(std::vector<RigaPercorso> righe)
{
    // A reset also drops the view's current index, so Carica selects a row afterwards. Pending
    // texts go too, since their row numbers belong to the old list.
    beginResetModel();
    m_righe = std::move(righe);
    m_inSospeso.clear();
    endResetModel();
}

void ModelloPercorsiImmagini::ImpostaInSospeso(int riga, const QString& testo)
{
    // The blank row, NuovaRiga(), is accepted, because a new path is pending there before it has
    // an element in m_righe.
    if (riga < 0 || riga > NuovaRiga())
        return;
    m_inSospeso[riga] = testo;
    emit dataChanged(index(riga, Percorso), index(riga, Percorso));
}

void ModelloPercorsiImmagini::AbbandonaInSospeso(int riga)
{
    // erase tells whether anything was pending, so a row without an edit, or -1 for no current
    // row, causes no repaint. The stored path shows again.
    if (m_inSospeso.erase(riga) > 0)
        emit dataChanged(index(riga, Stato), index(riga, Sfoglia));
}

// Turns the pending text of a row into its stored path; true only when a path was written.
bool ModelloPercorsiImmagini::Conferma(int riga)
{
    const auto sospeso = m_inSospeso.find(riga);
    if (sospeso == m_inSospeso.end())
        return false;
    const QString testo = sospeso->second;
    // An empty text is not stored: it stays pending over the old path until Escape drops it or
    // another text replaces it. The signal still goes out, with false.
    if (testo.isEmpty()) {
        emit AggiornamentoRiga(false);
        return false;
    }
    // The text was copied because erasing ends the life of the entry. Erasing comes before the
    // signals below, so a view that asks for data while they run gets the stored path.
    m_inSospeso.erase(sospeso);
    const RigaPercorso nuova{m_esiste(testo), testo};
    if (riga == NuovaRiga()) {
        // With 3 stored rows the blank row is 3; the path becomes stored row 3 and the blank one
        // moves down to 4.
        beginInsertRows({}, riga, riga);
        m_righe.push_back(nuova);
        endInsertRows();
    } else {
        m_righe[size_t(riga)] = nuova;
        emit dataChanged(index(riga, Stato), index(riga, Sfoglia));
    }
    emit AggiornamentoRiga(true);
    return true;
}

void ModelloPercorsiImmagini::Inserisci(int riga)
{
    // riga may be 0 to NuovaRiga(); the latter appends. The list must change between the begin and
    // end calls, which keep the view's indexes in step with it.
    beginInsertRows({}, riga, riga);
    m_righe.insert(m_righe.begin() + riga, RigaPercorso{});
    endInsertRows();
}

void ModelloPercorsiImmagini::Elimina(int riga)
{
    // riga must be a stored row; the blank one has no element to erase.
    beginRemoveRows({}, riga, riga);
    m_righe.erase(m_righe.begin() + riga);
    endRemoveRows();
}

void ModelloPercorsiImmagini::Scambia(int riga, int altra)
{
    std::swap(m_righe[size_t(riga)], m_righe[size_t(altra)]);
    // dataChanged needs the upper row first, whichever order the caller gave. Both rows must be
    // stored ones.
    emit dataChanged(index(std::min(riga, altra), Stato), index(std::max(riga, altra), Sfoglia));
}

void ModelloPercorsiImmagini::AggiornaStati()
{
    // An empty path counts as not existing without asking m_esiste. Pending texts are not looked
    // at here.
    for (RigaPercorso& r : m_righe)
        r.stato = !r.percorso.isEmpty() && m_esiste(r.percorso);
    // With no stored rows the last index would be row -1.
    if (!m_righe.empty())
        emit dataChanged(index(0, Stato), index(NuovaRiga() - 1, Stato));
}

int ModelloPercorsiImmagini::rowCount(const QModelIndex& genitore) const
{
    // A table has no children under its cells, so a valid parent gives 0. The extra row is the
    // blank one.
    return genitore.isValid() ? 0 : NuovaRiga() + 1;
}

int ModelloPercorsiImmagini::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : 3;
}

QVariant ModelloPercorsiImmagini::data(const QModelIndex& indice, int ruolo) const
{
    const int riga = indice.row();
    const bool nuova = riga == NuovaRiga();
    const auto sospeso = m_inSospeso.find(riga);
    switch (indice.column()) {
    case Stato: {
        // Must come before the access to m_righe, which has no element for the blank row.
        if (nuova)
            return {};
        const bool esiste = m_righe[size_t(riga)].stato;
        if (ruolo == Qt::DecorationRole) {
            // Made at the first request and then reused; a QPixmap needs the running GUI
            // application, so they are not globals.
            static const QPixmap si = Icona(true), no = Icona(false);
            return esiste ? si : no;
        }
        if (ruolo == Qt::ToolTipRole || ruolo == Qt::AccessibleTextRole)
            return esiste ? QStringLiteral("Il percorso esiste") : QStringLiteral("Il percorso non esiste");
        return {};
    }
    case Percorso:
        // A pending text wins over the stored path, in the editor as well, so editing again goes
        // on from the browsed folder.
        if (ruolo == Qt::DisplayRole || ruolo == Qt::EditRole || ruolo == Qt::AccessibleTextRole)
            return sospeso != m_inSospeso.end() ? sospeso->second : nuova ? QString() : m_righe[size_t(riga)].percorso;
        // Italics mark a text that is not confirmed yet.
        if (ruolo == Qt::FontRole && sospeso != m_inSospeso.end()) {
            QFont carattere;
            carattere.setItalic(true);
            return carattere;
        }
        return {};
    default:
        // The browse cell is plain text, not a button widget; the grid's clicked signal and the
        // Space key make it act.
        if (ruolo == Qt::DisplayRole)
            return QStringLiteral("...");
        if (ruolo == Qt::ToolTipRole || ruolo == Qt::AccessibleTextRole)
            return QStringLiteral("Sfoglia");
        if (ruolo == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
}

QVariant ModelloPercorsiImmagini::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento != Qt::Horizontal || ruolo != Qt::DisplayRole)
        return {};
    // The order must match the column values Stato, Percorso and Sfoglia, as the section number is
    // the index.
    const char* const titoli[] = {"Stato", "Percorso", "Sfoglia"};
    return QString::fromLatin1(titoli[sezione]);
}

Qt::ItemFlags ModelloPercorsiImmagini::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags bandiere = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The edit triggers of the view open an editor in this column alone.
    if (indice.column() == Percorso)
        bandiere |= Qt::ItemIsEditable;
    return bandiere;
}

bool ModelloPercorsiImmagini::setData(const QModelIndex& indice, const QVariant& valore, int ruolo)
{
    if (ruolo != Qt::EditRole || indice.column() != Percorso)
        return false;
    // Goes through the pending state so that a typed path and a browsed one are stored by the same
    // code. The result is true even for an empty text, which stays pending.
    ImpostaInSospeso(indice.row(), valore.toString());
    Conferma(indice.row());
    return true;
}

// Members are initialised in the order of their declaration, so m_regole must be declared before
// m_modello, which is given m_regole.esiste.
GrigliaPercorsiImmagini::GrigliaPercorsiImmagini(Regole regole, QWidget* parent)
    : QWidget(parent), actbarPercorsiImmagini(new QToolBar(QStringLiteral("Barra comandi percorsi immagini"), this)),
      tMessaggi(new QLabel(this)), DBGridPercorsiImmagini(new QTableView(this)), m_regole(std::move(regole)),
      m_modello(new ModelloPercorsiImmagini(m_regole.esiste, this))
{
    setObjectName(QStringLiteral("FramePercorsiImmagini"));
    actbarPercorsiImmagini->setObjectName(QStringLiteral("actbarPercorsiImmagini"));
    actbarPercorsiImmagini->setContextMenuPolicy(Qt::PreventContextMenu);
    const auto strumento = [this](const char* nome, const char* testo, const char* suggerimento, const char* descrizione) {
        QAction* azione = actbarPercorsiImmagini->addAction(QString::fromUtf8(testo));
        azione->setObjectName(QString::fromLatin1(nome));
        azione->setToolTip(QString::fromUtf8(suggerimento));
        azione->setStatusTip(QString::fromUtf8(descrizione));
        // All the tools share one handler, which tells them apart by comparing the action pointer
        // with the members set below.
        connect(azione, &QAction::triggered, this, [this, azione] { actbarPercorsiImmagini_ToolClick(azione); });
        return azione;
    };
    tInserisciRigo = strumento("tInserisciRigo", "Inserisci rigo", "Inserisce un rigo",
                               "Inserisce un rigo nella posisione correntemente selezionata.");
    tEliminaRigo = strumento("tEliminaRigo", "Elimina rigo", "Elimina il rigo", "Elimina il rigo correntemente selezionato");
    actbarPercorsiImmagini->addSeparator();
    tMuoviInAlto = strumento("tMuoviInAlto", "Muovi rigo in alto", "Muovi rigo in alto",
                             "Muove il rigo correntemente selezionata in alto");
    tMuoviInBasso = strumento("tMuoviInBasso", "Muovi rigo in basso", "Muovi rigo in basso",
                              "Muove il rigo correntemente selezionato in basso");
    actbarPercorsiImmagini->addSeparator();
    tAggiorna = strumento("tAggiorna", "Aggiorna stato connessione", "Aggiorna lo stato della connessione di tutti i righi",
                          "Aggiorna lo stato della connessione di tutti i righi");
    tMessaggi->setObjectName(QStringLiteral("tMessaggi"));
    tMessaggi->setTextFormat(Qt::PlainText);
    tMessaggi->setAccessibleName(QStringLiteral("Barra di stato"));
    tMessaggi->setFrameShape(QFrame::StyledPanel);

    DBGridPercorsiImmagini->setObjectName(QStringLiteral("DBGridPercorsiImmagini"));
    DBGridPercorsiImmagini->setAccessibleName(QStringLiteral("Percorsi di ricerca delle immagini"));
    // setModel gives the view a new selection model, so the connection to selectionModel() has to
    // come after it.
    DBGridPercorsiImmagini->setModel(m_modello);
    // the row a committed edit leaves behind
    connect(DBGridPercorsiImmagini->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex& precedente) {
                // There is no previous row when the first one is selected. Conferma does nothing
                // if the row left has no pending text.
                if (precedente.isValid())
                    m_modello->Conferma(precedente.row());
            });
    DBGridPercorsiImmagini->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridPercorsiImmagini->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridPercorsiImmagini->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                            | QAbstractItemView::AnyKeyPressed);
    // The view does not own its delegates; this widget is the parent that deletes it.
    DBGridPercorsiImmagini->setItemDelegateForColumn(ModelloPercorsiImmagini::Percorso,
                                                     new DelegatoPercorso([this] { Messaggio(Specificare); }, this));
    DBGridPercorsiImmagini->horizontalHeader()->setSectionResizeMode(ModelloPercorsiImmagini::Stato, QHeaderView::ResizeToContents);
    DBGridPercorsiImmagini->horizontalHeader()->setSectionResizeMode(ModelloPercorsiImmagini::Percorso, QHeaderView::Stretch);
    DBGridPercorsiImmagini->horizontalHeader()->setSectionResizeMode(ModelloPercorsiImmagini::Sfoglia, QHeaderView::ResizeToContents);
    DBGridPercorsiImmagini->verticalHeader()->hide();
    DBGridPercorsiImmagini->installEventFilter(this);
    connect(DBGridPercorsiImmagini, &QTableView::clicked, this, [this](const QModelIndex& indice) {
        if (indice.column() == ModelloPercorsiImmagini::Sfoglia)
            DBGridPercorsiImmagini_ButtonClick();
    });
    connect(m_modello, &ModelloPercorsiImmagini::AggiornamentoRiga, this, [this](bool scritta) {
        // The hint appears only for a path that was written, but a refused empty text also counts
        // as a change of the list.
        if (scritta)
            Messaggio(QStringLiteral("Premere aggiorna per verificare i percorsi"));
        emit ListaModificata();
    });

    auto* disposizione = new QVBoxLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->addWidget(actbarPercorsiImmagini);
    disposizione->addWidget(DBGridPercorsiImmagini, 1);
    disposizione->addWidget(tMessaggi);
}

void GrigliaPercorsiImmagini::Carica(std::vector<RigaPercorso> righe)
{
    m_modello->Imposta(std::move(righe));
    // Row 0 exists even for an empty list, as the blank row. Loading emits no ListaModificata.
    setRigaCorrente(0);
}

int GrigliaPercorsiImmagini::RigaCorrente() const
{
    const QModelIndex corrente = DBGridPercorsiImmagini->currentIndex();
    return corrente.isValid() ? corrente.row() : -1;
}

void GrigliaPercorsiImmagini::setRigaCorrente(int riga)
{
    // Without a current index the column is -1 and the maximum gives Percorso; Stato is also moved
    // to Percorso, while Sfoglia is kept. Changing the row here confirms the pending text of the
    // row left.
    const int colonna = std::max(DBGridPercorsiImmagini->currentIndex().column(), int(ModelloPercorsiImmagini::Percorso));
    DBGridPercorsiImmagini->setCurrentIndex(m_modello->index(riga, colonna));
}

bool GrigliaPercorsiImmagini::PercorsoValido(const QString& percorso)
{
    // Refuses a double quote and control characters anywhere, an empty path and "/" alone; "/img"
    // passes.
    for (const QChar carattere : percorso)
        if (carattere == QLatin1Char('"') || carattere.unicode() < 0x20 || carattere.unicode() == 0x7f)
            return false;
    return !percorso.isEmpty() && percorso != QLatin1String("/");
}

int GrigliaPercorsiImmagini::PrimaRigaNonValida() const
{
    const auto& righe = Righe();
    // Row 0 is not tested. For the paths "", "/img", "/" the result is 2; an empty list gives -1.
    for (size_t n = 1; n < righe.size(); ++n)
        if (!PercorsoValido(righe[n].percorso))
            return int(n);
    return -1;
}

void GrigliaPercorsiImmagini::ConfermaModifiche()
{
    // Starts at the blank row and goes up: confirming it adds a row below, which this loop has
    // already passed, so no row is visited twice or missed.
    for (int riga = m_modello->NuovaRiga(); riga >= 0; --riga)
        if (m_modello->InSospeso(riga))
            m_modello->Conferma(riga);
}

void GrigliaPercorsiImmagini::Messaggio(const QString& testo)
{
    tMessaggi->setText(testo);
    // Paints at once, so the text shows even if the code that follows keeps the event loop busy.
    tMessaggi->repaint();
}

void GrigliaPercorsiImmagini::actbarPercorsiImmagini_ToolClick(QAction* Tool)
{
    const int B = RigaCorrente();
    // No current row, or row 0: none of the tools acts, the refresh included.
    if (B <= 0)
        return;
    // Pending texts are keyed by row number and the operations below do not renumber them, so they
    // are written first. B was read before: with 3 stored rows and a path pending in blank row 3,
    // UB becomes 3 and B now names a stored row.
    ConfermaModifiche();
    const int UB = m_modello->NuovaRiga() - 1;
    const bool suRiga = B <= UB;
    if (Tool == tEliminaRigo && suRiga) {
        m_modello->Elimina(B);
        // With UB 3, deleting row 3 selects row 2, while deleting row 1 stays on 1, where the next
        // path has moved up.
        setRigaCorrente(B == UB ? B - 1 : B);
        emit ListaModificata();
    } else if (Tool == tInserisciRigo) {
        // The empty row takes place B and pushes the old one down; from the blank row it is
        // appended.
        m_modello->Inserisci(B);
        // Normally the inserted row is selected. Under this rule, inserting on the last stored row
        // selects the one above it: with B and UB both 3, row 2.
        setRigaCorrente(B == UB && m_regole.inserendoSullUltimaSaleDiUno ? B - 1 : B);
        emit ListaModificata();
    } else if (Tool == tMuoviInAlto && suRiga && B > 1) {
        // B > 1 keeps row 0 in its place, since row 1 would change with it.
        m_modello->Scambia(B, B - 1);
        setRigaCorrente(B - 1);
        emit ListaModificata();
    } else if (Tool == tMuoviInBasso && B < UB) {
        // B < UB leaves out the last stored row and the blank one, neither of which has a stored
        // row below.
        m_modello->Scambia(B, B + 1);
        setRigaCorrente(B + 1);
        emit ListaModificata();
    } else if (Tool == tAggiorna) {
        // Changes the states and not the paths, so no ListaModificata is emitted.
        m_modello->AggiornaStati();
    }
}

void GrigliaPercorsiImmagini::DBGridPercorsiImmagini_ButtonClick()
{
    const int riga = RigaCorrente();
    // The browse rule may be missing; that and an empty choice both leave the row as it was.
    const QString scelta = m_regole.sfoglia ? m_regole.sfoglia() : QString();
    if (!scelta.isEmpty() && riga >= 0) {
        // Left pending, not stored: the path shows in italics until it is confirmed.
        m_modello->ImpostaInSospeso(riga, scelta);
        Messaggio(Specificare);
    }
    // Moves to the path cell of the same row; as the row does not change, the pending text is not
    // confirmed by this.
    DBGridPercorsiImmagini->setCurrentIndex(m_modello->index(std::max(riga, 0), ModelloPercorsiImmagini::Percorso));
}

bool GrigliaPercorsiImmagini::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Returning true below stops the key; false lets the grid handle it as usual.
    if (oggetto != DBGridPercorsiImmagini || evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(oggetto, evento);
    const auto* tasto = static_cast<QKeyEvent*>(evento);
    const int riga = RigaCorrente();
    switch (tasto->key()) {
    case Qt::Key_Escape:
        // ends the edit of the row; the dialog's cancel is not pressed from inside the grid
        m_modello->AbbandonaInSospeso(riga);
        return true;
    case Qt::Key_Delete:
        // Row 0 and the blank row are not deleted, yet the key is still swallowed for them.
        if (riga > 0 && riga < m_modello->NuovaRiga()) {
            m_modello->Elimina(riga);
            emit ListaModificata();
        }
        return true;
    case Qt::Key_Space:
        // Space on the browse cell works like a click; in the other columns it goes on to the
        // grid.
        if (DBGridPercorsiImmagini->currentIndex().column() == ModelloPercorsiImmagini::Sfoglia) {
            DBGridPercorsiImmagini_ButtonClick();
            return true;
        }
        return false;
    default:
        return false;
    }
}
