/*
 * Shows the rows of an archive query in a grid, with captions and formats taken from a table of
 * columns. Sql() builds the SELECT from that table, and data() and headerData() look up the same
 * table by column number. The query set on the model must therefore list its fields in the table's
 * order, as Sql() does. Only the displayed text is changed; the other roles give what the query
 * model holds.
 */
#include "console/viewers/ModelloStorico.h"

#include "console/enginelink/SchemaArchivio.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QStringList>
#include <iterator>

namespace {

// Dates are stored as local "yyyy-MM-dd hh:mm:ss" texts: read by position, as the grid asks for every cell it
// paints. The day and the time are checked; anything else is shown as stored.
QString DataArchiviata(const QVariant& valore, FormatoStorico formato)
{
    if (valore.typeId() == QMetaType::QDateTime)
        return valore.toDateTime().toString(formato == FormatoStorico::Data ? QStringLiteral("dd/MM/yyyy")
                                                                             : QStringLiteral("dd/MM/yyyy hh.mm"));
    const QString testo = valore.toString();
    static constexpr char kForma[] = "0000-00-00 00:00:00";
    // sizeof counts the closing NUL, so the length asked for is 19. Past this check the fixed
    // positions used below are all within the text.
    if (testo.size() != qsizetype(sizeof kForma - 1))
        return testo;
    int campi[6] = {};
    int campo = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t c = testo[i].unicode();
        // A '0' in the pattern stands for a digit, and anything else must match exactly and starts
        // the next field. "2024-03-05 14:07:09" gives 2024, 3, 5, 14, 7, 9; the five separators
        // keep campo within the six fields.
        if (kForma[i] != '0') {
            if (c != char16_t(kForma[i]))
                return testo;
            ++campo;
        } else if (c >= u'0' && c <= u'9') {
            campi[campo] = campi[campo] * 10 + (c - u'0');
        } else {
            return testo;
        }
    }
    // Right in form is not enough: "2023-02-30 10:00:00" passes the loop but is no real day, so it
    // is shown as stored.
    if (!QDate::isValid(campi[0], campi[1], campi[2]) || !QTime::isValid(campi[3], campi[4], campi[5]))
        return testo;
    // dd/MM/yyyy, then " hh.mm"
    QString mostrata = testo.mid(8, 2) + QLatin1Char('/') + testo.mid(5, 2) + QLatin1Char('/') + testo.left(4);
    // For the example above the result is "05/03/2024 14.07"; the seconds are checked but not
    // shown.
    if (formato == FormatoStorico::DataOra)
        mostrata += QLatin1Char(' ') + testo.mid(11, 2) + QLatin1Char('.') + testo.mid(14, 2);
    return mostrata;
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
    // Both names go into one arg() call, which replaces them in a single pass, so a '%' within a
    // name is not taken for a placeholder.
    return QStringLiteral("SELECT %1 FROM %2").arg(campi.join(QStringLiteral(", ")), SchemaArchivio::Nome(vista));
}

QString ModelloStorico::Stato(const QVariant& valore)
{
    // The position is the stored status number, so the order must not change: 0 is "In coda", 6
    // "In trasmissione".
    static const char* const testi[] = {"In coda",   "In uscita", "In conferma ",   "Elaborato",
                                        "Respinto", "In attesa PDF", "In trasmissione"};
    bool numero = false;
    const int stato = valore.toInt(&numero);
    // A text such as "3" converts too and gives "Elaborato"; 7, -1 or a word is shown as stored.
    if (numero && stato >= 0 && stato < int(std::size(testi)))
        return QString::fromLatin1(testi[stato]);
    return valore.toString();
}

QVariant ModelloStorico::data(const QModelIndex& item, int role) const
{
    const QVariant valore = QSqlQueryModel::data(item, role);
    // Query columns beyond the table have no format and pass through unchanged.
    if (role != Qt::DisplayRole || !item.isValid() || item.column() >= int(m_colonne.size()))
        return valore;
    // Must come before the formats: a null of an integer type converts to 0, and Stato() would
    // show it as "In coda".
    if (valore.isNull())
        return QString();
    switch (m_colonne[size_t(item.column())].formato) {
    case FormatoStorico::Testo:
        return valore;
    case FormatoStorico::Stato:
        return Stato(valore);
    case FormatoStorico::Data:
    case FormatoStorico::DataOra:
        return DataArchiviata(valore, m_colonne[size_t(item.column())].formato);
    }
    return valore;
}

QVariant ModelloStorico::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections outside the table fall back to the query's own header.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(m_colonne.size()))
        return QString::fromUtf8(m_colonne[size_t(section)].caption);
    return QSqlQueryModel::headerData(section, orientation, role);
}
