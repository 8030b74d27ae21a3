#include "console/options/ProvaConnessioneFtp.h"

#include "platform/ftp/ClientFtp.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QTreeWidget>

namespace ProvaConnessioneFtp {

namespace {

constexpr int RuoloDimensione = Qt::UserRole;
// The sort column and order kept on the list: the first column, ascending, until a click changes them.
const char* const ColonnaOrdinamento = "colonnaOrdinamento";
const char* const OrdineOrdinamento = "ordineOrdinamento";

// Sorts the size column by the number, the others by their texts.
class RigaFile : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& altra) const override
    {
        const int colonna = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (colonna == 1)
            return data(1, RuoloDimensione).toLongLong() < altra.data(1, RuoloDimensione).toLongLong();
        return text(colonna) < altra.text(colonna);
    }
};

bool Prt(const QString& nome)
{
    static const QRegularExpression modello(QRegularExpression::wildcardToRegularExpression(QStringLiteral("*.prt")),
                                            QRegularExpression::CaseInsensitiveOption);
    return modello.match(nome).hasMatch();
}

} // namespace

Esito Prova(const QString& host, const QString& utente, const QString& password, int timeoutMs)
{
    Esito esito;
    ClientFtp client;
    client.setTimeout(timeoutMs);
    esito.errore = client.Login(host, utente, password);
    if (esito.errore.numero != 0 || client.Stato() == 0)
        return esito;
    esito.connesso = true;
    EsitoFtp elenco = client.ElencaDettagli(QString());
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
    const bool connesso = client.Login(host, utente, password) && client.Stato() != 0;
    client.Logout();
    return connesso;
}

QString TestoDimensione(qint64 dimensione)
{
    return QStringLiteral("%1 bytes").arg(dimensione, 8);
}

QString TestoData(const QDateTime& data)
{
    return data.toString(QStringLiteral("dd/MM/yyyy HH.mm"));
}

void RiempiElencoFile(QTreeWidget* lvwFile, const std::vector<VoceFtp>& file, Qt::CaseSensitivity sensibilita)
{
    lvwFile->clear();
    QHash<QString, QTreeWidgetItem*> righe;
    righe.reserve(qsizetype(file.size()));
    QList<QTreeWidgetItem*> nuove;
    for (const VoceFtp& voce : file) {
        const QString chiave = sensibilita == Qt::CaseSensitive ? voce.nome : voce.nome.toCaseFolded();
        QTreeWidgetItem*& riga = righe[chiave];
        if (!riga) {
            riga = new RigaFile;
            riga->setText(0, voce.nome);
            riga->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            riga->setTextAlignment(2, Qt::AlignCenter);
            nuove.append(riga);
        }
        riga->setText(1, TestoDimensione(voce.dimensione));
        riga->setData(1, RuoloDimensione, voce.dimensione);
        riga->setText(2, TestoData(voce.data));
    }
    lvwFile->addTopLevelItems(nuove);
    lvwFile->sortItems(lvwFile->property(ColonnaOrdinamento).toInt(),
                       Qt::SortOrder(lvwFile->property(OrdineOrdinamento).toInt()));
}

OrdinamentoElencoFile::OrdinamentoElencoFile(QTreeWidget* lvwFile) : QObject(lvwFile), m_elenco(lvwFile)
{
    lvwFile->header()->setSectionsClickable(true);
    lvwFile->header()->setSortIndicatorShown(true);
    lvwFile->header()->setSortIndicator(0, Qt::AscendingOrder);
    connect(lvwFile->header(), &QHeaderView::sectionClicked, this, &OrdinamentoElencoFile::lvwFile_ColumnClick);
}

void OrdinamentoElencoFile::lvwFile_ColumnClick(int colonna)
{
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
