/*
 * Keeps a table of document rows in step with the engine's documents and tells the views only what
 * differs. A refresh walks the documents, finds their rows through a position hint or the id hash,
 * and rewrites those whose signature or context changed. It then drops the rows the walk did not
 * reach, appends the new ones and announces the changed cells, in that order. m_righe owns the
 * entries while m_indice holds plain pointers to them, so the two have to change together. The
 * first text of a row serves as the document's id throughout.
 */
#include "console/lists/ModelloListaDocumenti.h"

#include "engine/document/ObjDocumento.h"

#include <QTextDocument>
#include <algorithm>

namespace {

// Cells and headings both take their alignment from here, so a column and its heading line up
// alike.
QVariant Allineamento(const ColonnaLista& colonna)
{
    return int((colonna.allineamento | Qt::AlignVCenter).toInt());
}

} // namespace

// Folds each character so that ids equal under Chiave's comparison hash alike: with seed 0, "Ab"
// and "aB" both give 97 * 31 + 98 = 3105.
size_t qHash(const ModelloListaDocumenti::Chiave& chiave, size_t seme)
{
    size_t h = seme;
    for (const QChar c : chiave.id)
        h = h * 31 + QChar::toCaseFolded(c.unicode());
    return h;
}

ModelloListaDocumenti::ModelloListaDocumenti(std::span<const ColonnaLista> colonne, QList<QIcon> icone, QObject* parent)
    : QAbstractTableModel(parent), m_colonne(colonne), m_icone(std::move(icone))
{
    // a row's changed columns are one bit each
    Q_ASSERT(colonne.size() <= 64);
}

void ModelloListaDocumenti::Aggiorna(const DocumentiLista& documenti, const Lettura& lettura)
{
    // The walk stamps this number on the rows it finds; a row left with an older number has lost
    // its document.
    ++m_giro;
    const bool tutte = lettura.contesto != m_contesto;
    std::vector<std::unique_ptr<Voce>> nuove;
    std::vector<std::pair<Voce*, quint64>> cambiate;
    // One buffer serves all rows and keeps leftovers of the row before, so lettura.scrivi has to
    // set every field, with the id as the first text.
    RigaDocumento letta;
    int seguente = 0;
    try {
        for (const auto& documento : documenti) {
            const quint64 firma = lettura.firma(*documento);
            Voce* voce = Trova(documento->IdDocumento(), seguente);
            if (voce) {
                seguente = voce->indice + 1;
                // Stamped before the signature test, or unchanged rows would be removed as gone.
                voce->visita = m_giro;
                if (!tutte && voce->firma == firma)
                    continue;
            }
            letta.testi.resize(m_colonne.size());
            lettura.scrivi(*documento, letta);
            if (!voce) {
                // The index 0 is provisional: Accoda sets the real one once the removals are done.
                nuove.push_back(std::make_unique<Voce>(Voce{std::move(letta), 0, firma, m_giro}));
                letta = RigaDocumento();
                continue;
            }
            // Stored only after scrivi has returned: if it throws, the old signature stays and the
            // next refresh writes the row again.
            voce->firma = firma;
            if (const quint64 colonne = Confronta(voce->riga, letta))
                cambiate.emplace_back(voce, colonne);
        }
    } catch (...) {
        // a walk cut short removes and adds nothing; the cells it took over are announced, and a new context
        // is taken only by a walk that reached every row
        SegnalaCambiate(cambiate);
        throw;
    }
    m_contesto = lettura.contesto;
    // rows are removed and added before the changes are announced, with the rows' new indexes: a view that
    // lays its rows out again anyway then has nothing more to do for them
    RimuoviNonVisitate();
    Accoda(nuove);
    // The pointers are still valid here: these entries were stamped in this walk, so
    // RimuoviNonVisitate kept them.
    SegnalaCambiate(cambiate);
}

// The hint is compared exactly, which is cheaper than hashing; an id that differs only in case, or
// a hint past the last row, falls through to the hash.
ModelloListaDocumenti::Voce* ModelloListaDocumenti::Trova(const QString& id, int seguente) const
{
    if (size_t(seguente) < m_righe.size() && m_righe[size_t(seguente)]->riga.testi.front() == id)
        return m_righe[size_t(seguente)].get();
    return m_indice.value(Chiave{id});
}

// Differing texts are swapped rather than copied, so letta comes back holding the old ones. Both
// rows need the same number of texts. Changes in columns 0 and 2 return 1 + 4 = 5, and 0 means
// nothing to announce.
quint64 ModelloListaDocumenti::Confronta(RigaDocumento& memorizzata, RigaDocumento& letta)
{
    quint64 colonne = 0;
    if (memorizzata.icona != letta.icona) {
        memorizzata.icona = letta.icona;
        colonne |= 1;
    }
    if (memorizzata.suggerimento != letta.suggerimento) {
        memorizzata.suggerimento.swap(letta.suggerimento);
        colonne |= 1;
    }
    for (size_t colonna = 0; colonna < letta.testi.size(); ++colonna) {
        if (memorizzata.testi[colonna] != letta.testi[colonna]) {
            memorizzata.testi[colonna].swap(letta.testi[colonna]);
            colonne |= quint64(1) << colonna;
        }
    }
    return colonne;
}

// A span announces the union of its rows' columns. With rows 3, 4 and 6 changed in columns 0, 2
// and 0, rows 3 to 4 get one signal for column 0 and one for column 2, then row 6 gets its own for
// column 0.
void ModelloListaDocumenti::SegnalaCambiate(std::vector<std::pair<Voce*, quint64>>& voci)
{
    std::vector<std::pair<int, quint64>> cambiate;
    cambiate.reserve(voci.size());
    for (const auto& [voce, colonne] : voci)
        cambiate.emplace_back(voce->indice, colonne);
    // Documents may come in another order than their rows, and only neighbours in this vector are
    // joined into a span.
    std::sort(cambiate.begin(), cambiate.end());
    for (size_t inizio = 0; inizio < cambiate.size();) {
        size_t fine = inizio;
        quint64 colonne = cambiate[inizio].second;
        while (fine + 1 < cambiate.size() && cambiate[fine + 1].first == cambiate[fine].first + 1)
            colonne |= cambiate[++fine].second;
        for (int prima = 0; prima < 64; ++prima) {
            if (!(colonne >> prima & 1))
                continue;
            int ultima = prima;
            while (ultima + 1 < 64 && (colonne >> (ultima + 1) & 1))
                ++ultima;
            emit dataChanged(index(cambiate[inizio].first, prima), index(cambiate[fine].first, ultima));
            prima = ultima;
        }
        inizio = fine + 1;
    }
}

// Works from the end so that the positions still to be examined do not shift. With rows 1, 2 and 4
// of six gone, it removes 4, then 1 to 2, and renumbers from row 1 on; with none gone, nothing is
// renumbered.
void ModelloListaDocumenti::RimuoviNonVisitate()
{
    const auto visitata = [this](int riga) { return m_righe[size_t(riga)]->visita == m_giro; };
    int prima = int(m_righe.size());
    for (int fine = int(m_righe.size()) - 1; fine >= 0;) {
        if (visitata(fine)) {
            --fine;
            continue;
        }
        int inizio = fine;
        while (inizio > 0 && !visitata(inizio - 1))
            --inizio;
        beginRemoveRows({}, inizio, fine);
        // The ids leave the hash first, because the erase below destroys the entries that it
        // points to and that hold the ids.
        for (int riga = inizio; riga <= fine; ++riga)
            m_indice.remove(Chiave{m_righe[size_t(riga)]->riga.testi.front()});
        m_righe.erase(m_righe.begin() + inizio, m_righe.begin() + fine + 1);
        endRemoveRows();
        prima = inizio;
        fine = inizio - 1;
    }
    for (size_t riga = size_t(prima); riga < m_righe.size(); ++riga)
        m_righe[riga]->indice = int(riga);
}

void ModelloListaDocumenti::Accoda(std::vector<std::unique_ptr<Voce>>& nuove)
{
    // beginInsertRows needs a last row not before the first, which an empty list could not give.
    if (nuove.empty())
        return;
    const int prima = int(m_righe.size());
    beginInsertRows({}, prima, prima + int(nuove.size()) - 1);
    m_righe.reserve(m_righe.size() + nuove.size());
    for (auto& voce : nuove) {
        voce->indice = int(m_righe.size());
        // The pointer is taken before the move empties voce; the entry itself stays where it is in
        // memory.
        m_indice.insert(Chiave{voce->riga.testi.front()}, voce.get());
        m_righe.push_back(std::move(voce));
    }
    endInsertRows();
}

// The row is this model's own, not the position a sorting proxy shows it at.
int ModelloListaDocumenti::RigaDi(const QString& id) const
{
    const Voce* voce = m_indice.value(Chiave{id});
    return voce ? voce->indice : -1;
}

int ModelloListaDocumenti::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_righe.size());
}

int ModelloListaDocumenti::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colonne.size());
}

QVariant ModelloListaDocumenti::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || size_t(indice.row()) >= m_righe.size())
        return {};
    const RigaDocumento& riga = m_righe[size_t(indice.row())]->riga;
    switch (ruolo) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return riga.testi[size_t(indice.column())];
    case Qt::DecorationRole:
        // Pictures count from 1: icona 1 is m_icone[0], and 0 or a number past the list shows
        // none.
        if (indice.column() == 0 && riga.icona >= 1 && riga.icona <= m_icone.size())
            return m_icone[riga.icona - 1];
        return {};
    case Qt::ToolTipRole:
        // a tooltip that looks like markup would be shown as rich text: it is shown as typed
        return Qt::mightBeRichText(riga.suggerimento) ? Qt::convertFromPlainText(riga.suggerimento) : riga.suggerimento;
    case Qt::TextAlignmentRole:
        return Allineamento(m_colonne[size_t(indice.column())]);
    default:
        return {};
    }
}

QVariant ModelloListaDocumenti::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento != Qt::Horizontal || sezione < 0 || size_t(sezione) >= m_colonne.size())
        return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
    if (ruolo == Qt::DisplayRole)
        return QString::fromUtf8(m_colonne[size_t(sezione)].intestazione);
    if (ruolo == Qt::TextAlignmentRole)
        return Allineamento(m_colonne[size_t(sezione)]);
    return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
}
