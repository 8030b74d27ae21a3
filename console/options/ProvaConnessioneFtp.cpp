/*
 * Logs in to an FTP host, keeps the "*.prt" entries of its listing and shows them in a sortable
 * tree. Prova gathers the entries, RiempiElencoFile merges them by name and builds the rows, and
 * OrdinamentoElencoFile re-sorts them on header clicks. The last two share the sort column and
 * order through dynamic properties on the tree itself, so a refill keeps the operator's sort.
 */
#include "console/options/ProvaConnessioneFtp.h"

#include "platform/ftp/ClientFtp.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

namespace ProvaConnessioneFtp {

namespace {

// The sort column and order kept on the list: the first column, ascending, until a click changes them.
const char* const ColonnaOrdinamento = "colonnaOrdinamento";
// Neither property needs setting at the start: an unset one reads as an invalid variant whose
// toInt() is 0, which is both column 0 and Qt::AscendingOrder.
const char* const OrdineOrdinamento = "ordineOrdinamento";

// Sorts the size column by the number, the others by their texts; the alignments are the columns'.
class RigaFile : public QTreeWidgetItem {
public:
    explicit RigaFile(qint64 dimensione) : m_dimensione(dimensione) {}
    bool operator<(const QTreeWidgetItem& altra) const override
    {
        // An item outside a tree has no sort column and compares by name.
        const int colonna = treeWidget() ? treeWidget()->sortColumn() : 0;
        // The cast relies on every item of the list being a RigaFile; a plain QTreeWidgetItem
        // added to it would break the size sort.
        if (colonna == 1)
            return m_dimensione < static_cast<const RigaFile&>(altra).m_dimensione;
        return text(colonna) < altra.text(colonna);
    }
    QVariant data(int colonna, int ruolo) const override
    {
        if (ruolo == Qt::TextAlignmentRole && colonna > 0)
            return int(colonna == 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        return QTreeWidgetItem::data(colonna, ruolo);
    }

private:
    qint64 m_dimensione;
};

// One row of the list before it is shown: the name of its first file, the facts of its last.
struct Riga {
    QString nome;
    qint64 dimensione;
    QString testoDimensione;
    QString testoData;
};

// The rows in the order the item sort would give them (stable, as it is), so the list needs no sort.
void Ordina(std::vector<Riga>& righe, int colonna, Qt::SortOrder ordine)
{
    // These comparisons have to match RigaFile::operator<, or a refilled list would stand in
    // another order than the same list after a click.
    const auto minore = [colonna](const Riga& a, const Riga& b) {
        if (colonna == 1)
            return a.dimensione < b.dimensione;
        return colonna == 2 ? a.testoData < b.testoData : a.nome < b.nome;
    };
    // Descending swaps the arguments instead of negating the result: equal rows keep their order
    // and the comparison stays a strict one, as stable_sort requires.
    if (ordine == Qt::AscendingOrder)
        std::stable_sort(righe.begin(), righe.end(), minore);
    else
        std::stable_sort(righe.begin(), righe.end(), [&minore](const Riga& a, const Riga& b) { return minore(b, a); });
}

// "*.prt" in any case.
bool Prt(const QString& nome)
{
    return nome.endsWith(QLatin1String(".prt"), Qt::CaseInsensitive);
}

} // namespace

Esito Prova(const QString& host, const QString& utente, const QString& password, int timeoutMs)
{
    Esito esito;
    ClientFtp client;
    client.setTimeout(timeoutMs);
    esito.errore = client.Login(host, utente, password);
    // A log-in without an error number still fails when Stato() is 0. Then errore.numero is 0 as
    // well, so callers have to look at connesso to know the outcome.
    if (esito.errore.numero != 0 || client.Stato() == 0)
        return esito;
    esito.connesso = true;
    EsitoFtp elenco = client.ElencaDettagli(QString());
    // A failed listing leaves connesso true with the reason in errore. The copy is made before the
    // loop moves entries out of elenco.
    if (!elenco)
        esito.errore = elenco;
    for (VoceFtp& voce : elenco.voci)
        if (Prt(voce.nome))
            esito.file.push_back(std::move(voce));
    client.Logout();
    return esito;
}

bool Connetti(const QString& host, const QString& utente, const QString& password, int timeoutMs)
{
    ClientFtp client;
    client.setTimeout(timeoutMs);
    // Stato() is asked only once Login has succeeded.
    const bool connesso = client.Login(host, utente, password) && client.Stato() != 0;
    client.Logout();
    return connesso;
}

QString TestoDimensione(qint64 dimensione)
{
    // The number is padded with spaces on the left: 123456 becomes "  123456 bytes".
    return QStringLiteral("%1 bytes").arg(dimensione, 8);
}

QString TestoData(const QDateTime& data)
{
    if (!data.isValid())
        return QString();
    // by hand: the general formatter is the slowest step of a long list
    const QDate giorno = data.date();
    const QTime ora = data.time();
    // Sixteen characters and the closing null, as in "31/12/2024 08.05".
    char testo[17];
    std::snprintf(testo, sizeof testo, "%02d/%02d/%04d %02d.%02d", giorno.day(), giorno.month(), giorno.year(),
                  ora.hour(), ora.minute());
    return QString::fromLatin1(testo);
}

void RiempiElencoFile(QTreeWidget* lvwFile, const std::vector<VoceFtp>& file, Qt::CaseSensitivity sensibilita)
{
    lvwFile->clear();
    std::vector<Riga> righe;
    righe.reserve(file.size());
    // Maps each name to its position in righe, not to a pointer, so an entry stays good even if
    // the vector moves its rows.
    QHash<QString, size_t> perNome;
    perNome.reserve(qsizetype(file.size()));
    for (const VoceFtp& voce : file) {
        // Ignoring case, "A.PRT" followed by "a.prt" gives one key and one row, named "A.PRT" with
        // the size and date of the second.
        const QString chiave = sensibilita == Qt::CaseSensitive ? voce.nome : voce.nome.toCaseFolded();
        const auto trovata = perNome.constFind(chiave);
        Riga* riga = nullptr;
        if (trovata == perNome.constEnd()) {
            perNome.insert(chiave, righe.size());
            riga = &righe.emplace_back();
            riga->nome = voce.nome;
        } else {
            riga = &righe[*trovata];
        }
        riga->dimensione = voce.dimensione;
        riga->testoDimensione = TestoDimensione(voce.dimensione);
        riga->testoData = TestoData(voce.data);
    }
    Ordina(righe, lvwFile->property(ColonnaOrdinamento).toInt(),
           Qt::SortOrder(lvwFile->property(OrdineOrdinamento).toInt()));
    QList<QTreeWidgetItem*> nuove;
    nuove.reserve(qsizetype(righe.size()));
    for (const Riga& riga : righe) {
        auto* elemento = new RigaFile(riga.dimensione);
        elemento->setText(0, riga.nome);
        elemento->setText(1, riga.testoDimensione);
        elemento->setText(2, riga.testoData);
        nuove.append(elemento);
    }
    // The tree takes ownership of the items, and the next clear() deletes them.
    lvwFile->addTopLevelItems(nuove);
}

// The list is the parent and deletes this object, so a caller can create it with new and keep no
// pointer.
OrdinamentoElencoFile::OrdinamentoElencoFile(QTreeWidget* lvwFile) : QObject(lvwFile), m_elenco(lvwFile)
{
    lvwFile->header()->setSectionsClickable(true);
    lvwFile->header()->setSortIndicatorShown(true);
    lvwFile->header()->setSortIndicator(0, Qt::AscendingOrder);
    connect(lvwFile->header(), &QHeaderView::sectionClicked, this, &OrdinamentoElencoFile::lvwFile_ColumnClick);
}

void OrdinamentoElencoFile::lvwFile_ColumnClick(int colonna)
{
    // From the first column ascending, a click on column 1 sorts it ascending, a second click
    // descending, and a click on column 2 then stays descending.
    auto ordine = Qt::SortOrder(m_elenco->property(OrdineOrdinamento).toInt());
    if (colonna == m_elenco->property(ColonnaOrdinamento).toInt())
        ordine = ordine == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_elenco->setProperty(ColonnaOrdinamento, colonna);
    m_elenco->setProperty(OrdineOrdinamento, int(ordine));
    m_elenco->sortItems(colonna, ordine);
    // after the header's own flip
    m_elenco->header()->setSortIndicator(colonna, ordine);
}

} // namespace ProvaConnessioneFtp
