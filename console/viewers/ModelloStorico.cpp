#include "console/viewers/ModelloStorico.h"

#include "console/enginelink/SchemaArchivio.h"

#include <QDateTime>
#include <QStringList>
#include <iterator>

namespace {

// Dates are stored as local "yyyy-MM-dd hh:mm:ss" texts.
QDateTime DataArchiviata(const QVariant& valore)
{
    if (valore.typeId() == QMetaType::QDateTime)
        return valore.toDateTime();
    return QDateTime::fromString(valore.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

ModelloStorico::ModelloStorico(std::span<const ColonnaStorico> colonne, QObject* parent)
    : QSqlQueryModel(parent), m_colonne(colonne)
{
}

QString ModelloStorico::Sql(const QString& vista, std::span<const ColonnaStorico> colonne)
{
    QStringList campi;
    for (const ColonnaStorico& colonna : colonne)
        campi << SchemaArchivio::Nome(QLatin1String(colonna.campo));
    return QStringLiteral("SELECT %1 FROM %2").arg(campi.join(QStringLiteral(", ")), SchemaArchivio::Nome(vista));
}

QString ModelloStorico::Stato(const QVariant& valore)
{
    static const char* const testi[] = {"In coda",   "In uscita", "In conferma ",   "Elaborato",
                                        "Respinto", "In attesa PDF", "In trasmissione"};
    bool numero = false;
    const int stato = valore.toInt(&numero);
    if (numero && stato >= 0 && stato < int(std::size(testi)))
        return QString::fromLatin1(testi[stato]);
    return valore.toString();
}

QVariant ModelloStorico::data(const QModelIndex& item, int role) const
{
    const QVariant valore = QSqlQueryModel::data(item, role);
    if (role != Qt::DisplayRole || !item.isValid() || item.column() >= int(m_colonne.size()))
        return valore;
    if (valore.isNull())
        return QString();
    switch (m_colonne[size_t(item.column())].formato) {
    case FormatoStorico::Testo:
        return valore;
    case FormatoStorico::Stato:
        return Stato(valore);
    case FormatoStorico::Data:
    case FormatoStorico::DataOra: {
        const QDateTime data = DataArchiviata(valore);
        if (!data.isValid())
            return valore;
        return data.toString(m_colonne[size_t(item.column())].formato == FormatoStorico::Data
                                 ? QStringLiteral("dd/MM/yyyy")
                                 : QStringLiteral("dd/MM/yyyy hh.mm"));
    }
    }
    return valore;
}

QVariant ModelloStorico::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(m_colonne.size()))
        return QString::fromUtf8(m_colonne[size_t(section)].caption);
    return QSqlQueryModel::headerData(section, orientation, role);
}
