/*
 * Serves the formats of one side of the page, front or back, as an editable table kept in the
 * database. Edits enter through setData, which turns check marks and Italian number text into the
 * values to store, and wait in the model until the row is submitted. Both write methods then pass
 * the row to Prepara, which checks it and stamps the date, before the base class writes. A refusal
 * by the checks or by the database is shown, sent out as RigaRifiutata and returned as false,
 * which leaves the edit pending.
 */
#include "tools/pagistra/ModelloFormati.h"

#include "common/Italiano.h"
#include "tools/pagistra/Interazione.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The order must match the placeholders of the query in RowId, which binds these five in turn and
// then TipoDocumento.
const char* const campiChiave[] = {"IDFormato", "SiglaCliente", "CodiceDitta", "CodiceSuddivisione", "Lingua"};

// Null, missing and blank fields all come out as an empty text, so a key of spaces fails the empty
// test.
QString Valore(const QSqlRecord& riga, const char* campo)
{
    return Italiano::Trim(riga.value(QLatin1String(campo)).toString());
}

// A key part ends up in the name of the format's image file: it must not name another folder.
bool ParteDiNome(const QString& testo)
{
    for (const QChar c : testo) {
        // Both slashes are refused whatever the platform, along with control characters (below
        // 0x20) and DEL (0x7f): A/B would point into a folder A.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

} // namespace

// Pairs of field name and heading, in grid order. Prepara also reads this list to decide when a
// back-side write gets a new date, so adding a column changes the stamping too.
const std::vector<std::pair<const char*, const char*>>& ModelloFormati::ColonneGriglia(bool retro)
{
    static const std::vector<std::pair<const char*, const char*>> fronte = {
        {"IDFormato", "ID formato"},
        {"SiglaCliente", "Sigla cliente"},
        {"CodiceDitta", "Codice ditta"},
        {"CodiceSuddivisione", "Suddivisione"},
        {"Lingua", "Lingua"},
        {"TipoDocumento", "Tipo documento"},
        {"DescrizioneFormato", "Descrizione"},
        {"TipoElaborazioneTesto", "Elaborazione testo"},
        {"RetroFormato", "Id formato retro"},
        {"OrientamentoImmagine", "Orientamento"},
        {"DimensionePaginaImmagine", "Dimensione pagina"},
        {"DataUltimaModifica", "Data modifica"},
    };
    static const std::vector<std::pair<const char*, const char*>> dietro = [] {
        auto colonne = fronte;
        // The back side has no back of its own, so this column is dropped. The names are compared
        // as text, since equal literals need not share an address.
        std::erase_if(colonne, [](const auto& c) { return qstrcmp(c.first, "RetroFormato") == 0; });
        return colonne;
    }();
    return retro ? dietro : fronte;
}

ModelloFormati::ModelloFormati(const QSqlDatabase& database, bool retro, QObject* parent)
    : QSqlTableModel(parent, database), m_retro(retro)
{
    setTable(retro ? QStringLiteral("FormatiRetro") : QStringLiteral("Formati"));
    // Edits are held in the model and written when the user moves on to another row, so a row is
    // checked as a whole rather than box by box.
    setEditStrategy(QSqlTableModel::OnRowChange);
}

// Replaces the base class's clause, so setSort has no effect on the order: AB with format 02 comes
// before CD with format 01.
QString ModelloFormati::orderByClause() const
{
    return QStringLiteral("ORDER BY SiglaCliente, IDFormato");
}

// Finds the database's own row number through the six key fields, because the model does not
// select it. 0 means no such row: an index out of range, a failed query, a new row not yet
// written, or a null in the key, which never equals anything in SQL.
qint64 ModelloFormati::RowId(int riga) const
{
    if (riga < 0 || riga >= rowCount())
        return 0;
    const QSqlRecord r = record(riga);
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT rowid FROM ") + tableName()
                  + QStringLiteral(" WHERE IDFormato = ? AND SiglaCliente = ? AND CodiceDitta = ? AND "
                                   "CodiceSuddivisione = ? AND Lingua = ? AND TipoDocumento = ?"));
    for (const char* campo : campiChiave)
        query.addBindValue(r.value(QLatin1String(campo)));
    query.addBindValue(r.value(QStringLiteral("TipoDocumento")));
    if (!query.exec() || !query.next())
        return 0;
    return query.value(0).toLongLong();
}

// QSqlTableModel marks an inserted, unwritten row with an asterisk in its vertical header. The
// base method is named outright because this class's headerData calls NuovaRiga and would recurse
// without end.
bool ModelloFormati::NuovaRiga(int riga) const
{
    return QSqlTableModel::headerData(riga, Qt::Vertical).toString() == QLatin1String("*");
}

QVariant ModelloFormati::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    // A pencil takes the place of the asterisk on screen; other headers stay the base class's.
    if (orientamento == Qt::Vertical && ruolo == Qt::DisplayRole && NuovaRiga(sezione))
        return QStringLiteral("\u270E");
    return QSqlTableModel::headerData(sezione, orientamento, ruolo);
}

// A new row counts as modified even before anything is typed in it.
bool ModelloFormati::RigaModificata(int riga) const
{
    for (int k = 0; k < columnCount(); ++k) {
        if (isDirty(index(riga, k)))
            return true;
    }
    return NuovaRiga(riga);
}

bool ModelloFormati::select()
{
    if (!QSqlTableModel::select())
        return false;
    // With a database that does not report the size of a result, such as SQLite, the base class
    // fetches rows in batches. The rest is fetched here so that rowCount is the full count and
    // RigaDi can reach the last row.
    while (canFetchMore())
        fetchMore();
    return true;
}

// Asks the database once per row until it finds a match, so the cost grows with the table. Pass a
// real rowid: 0 is also what RowId gives for a row it cannot find. -1 when there is none.
int ModelloFormati::RigaDi(qint64 rowid) const
{
    for (int riga = 0; riga < rowCount(); ++riga) {
        if (RowId(riga) == rowid)
            return riga;
    }
    return -1;
}

// Returns the first failure, or an empty message when the row is accepted.
ModelloFormati::Rifiuto ModelloFormati::ControllaRiga(const QSqlRecord& riga, bool retro)
{
    using Icona = QMessageBox::Icon;
    struct Controllo {
        const char* campo;
        int massimo;   // 0: the empty test
        const char* messaggio;
        Icona icona;
        bool retro;    // the back-side editor runs it too
    };
    // The order decides which message is seen, and the empty test of a field comes before its
    // length. The back side skips the rows marked false, and an empty CodiceSuddivisione passes on
    // either side.
    const Controllo controlli[] = {
        {"IDFormato", 0, "E' necessario specificare l'id del formato", Icona::Warning, true},
        {"IDFormato", 2, "L'id del formato è troppo lungo, massimo 2 caratteri", Icona::Information, true},
        {"SiglaCliente", 0, "E' necessario specificare la sigla del cliente del formato", Icona::Warning, false},
        {"SiglaCliente", 3, "La sigla cliente del formato è troppo lungo, massimo 3 caratteri", Icona::Information,
         false},
        {"CodiceDitta", 0, "E' necessario specificare il codice della ditta del formato", Icona::Warning, true},
        {"CodiceDitta", 3, "Il codice della ditta del formato è troppo lungo, massimo 3 caratteri", Icona::Information,
         true},
        {"CodiceSuddivisione", 2,
         "Il codice suddivisione della ditta del formato è troppo lungo, massimo 2 caratteri", Icona::Information,
         false},
    };
    for (const Controllo& c : controlli) {
        if (retro && !c.retro)
            continue;
        const QString valore = Valore(riga, c.campo);
        // Lengths are taken after trimming: an IDFormato of 123 is refused with 3 > 2, while 01
        // followed by a space passes.
        const bool fallito = c.massimo == 0 ? valore.isEmpty() : valore.size() > c.massimo;
        if (fallito)
            return {QString::fromUtf8(c.messaggio), c.icona};
    }
    for (const char* campo : campiChiave) {
        // Here the text is tested untrimmed, as it will be stored, and for both sides.
        if (!ParteDiNome(riga.value(QLatin1String(campo)).toString()))
            return {QStringLiteral("Il campo '") + QLatin1String(campo)
                        + QStringLiteral("' non può contenere i caratteri '/' e '\\' né caratteri di controllo"),
                    Icona::Information};
    }
    return {};
}

QString ModelloFormati::MessaggioDatabase(const QString& errore)
{
    // Tested first because SQLite's text for a duplicate lists the key's fields, and the search
    // below would then blame one of them.
    if (errore.contains(QLatin1String("UNIQUE")))
        return QStringLiteral("Esiste già un formato con la stessa chiave (maiuscole e minuscole non contano)");
    // the field named first in the engine's text
    QString campo;
    qsizetype posizione = -1;
    static const QStringList nomi = [] {
        QStringList n;
        for (const char* c : {"IDFormato", "SiglaCliente", "CodiceDitta", "CodiceSuddivisione", "Lingua",
                              "TipoDocumento", "OrientamentoImmagine", "TipoElaborazioneTesto", "DescrizioneFormato",
                              "ContatorePaginaTesto", "ContatorePaginaMargineSinistro",
                              "ContatorePaginaMargineSuperiore", "RetroFormato", "DimensionePaginaImmagine"})
            n << QLatin1String(c);
        return n;
    }();
    for (const QString& nome : nomi) {
        // Word boundaries keep a name from matching inside a longer one, yet still find it after
        // the dot in Formati.Lingua.
        const QRegularExpressionMatch trovato =
            QRegularExpression(QStringLiteral("\\b") + nome + QStringLiteral("\\b")).match(errore);
        // The earliest position in the text wins, whatever the order of the list. For "NOT NULL
        // constraint failed: Formati.Lingua" the field is Lingua and the user is asked to fill it
        // in.
        if (trovato.hasMatch() && (posizione < 0 || trovato.capturedStart() < posizione)) {
            posizione = trovato.capturedStart();
            campo = nome;
        }
    }
    if (campo.isEmpty())
        return QStringLiteral("Il formato non è stato salvato: ") + errore;
    if (errore.contains(QLatin1String("NOT NULL")))
        return QStringLiteral("E' necessario specificare il campo '") + campo + QLatin1Char('\'');
    return QStringLiteral("Il valore del campo '") + campo + QStringLiteral("' non è ammesso");
}

// Goes by the ending of the field's name, so a new column ending in one of these words is treated
// as Yes/No with no change here.
bool ModelloFormati::SiNo(int colonna) const
{
    const QString nome = record().fieldName(colonna);
    for (const char* fine : {"Grassetto", "Italico", "Sottolineato", "Barrato", "Abilitato"}) {
        if (nome.endsWith(QLatin1String(fine)))
            return true;
    }
    return false;
}

QVariant ModelloFormati::data(const QModelIndex& indice, int ruolo) const
{
    const QVariant valore = QSqlTableModel::data(indice, ruolo);
    // Just the displayed text is reformatted: an editor still gets the stored ISO text, and a text
    // that does not parse is shown as it is.
    if (ruolo == Qt::DisplayRole && indice.column() == Colonna("DataUltimaModifica") && !valore.isNull()) {
        const QDateTime momento = QDateTime::fromString(valore.toString(), Qt::ISODate);
        if (momento.isValid())
            return momento.toString(QStringLiteral("dd/MM/yyyy HH.mm.ss"));
    }
    return valore;
}

bool ModelloFormati::setData(const QModelIndex& indice, const QVariant& valore, int ruolo)
{
    // A null value skips this branch and is stored as null, not as No.
    if (ruolo == Qt::EditRole && SiNo(indice.column()) && valore.isValid() && !valore.isNull()) {
        // a check box's 1 and a bool's true are Yes: -1
        const bool si = valore.metaType().id() == QMetaType::Bool ? valore.toBool() : valore.toInt() != 0;
        return QSqlTableModel::setData(indice, si ? -1 : 0, ruolo);
    }
    const QMetaType::Type tipo = static_cast<QMetaType::Type>(record().field(indice.column()).metaType().id());
    const bool numero = tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::Double;
    // The null carries the column's type. Without this branch the empty text would fail the number
    // conversion below and reach the database as text.
    if (ruolo == Qt::EditRole && numero && valore.metaType().id() == QMetaType::QString
        && Italiano::Trim(valore.toString()).isEmpty())
        return QSqlTableModel::setData(indice, QVariant(QMetaType(tipo)), ruolo);   // an emptied box: no value
    if (ruolo == Qt::EditRole && numero && valore.metaType().id() == QMetaType::QString) {
        // a box's text in the Italian format; what is no number goes as typed, for the database to refuse
        bool ok = false;
        // In the Italian format the dot groups thousands and the comma marks decimals: 1.234,5 is
        // read as 1234.5. A whole-number column gets it through Arrotonda.
        const double letto = QLocale(QLocale::Italian, QLocale::Italy).toDouble(valore.toString().trimmed(), &ok);
        if (ok)
            return QSqlTableModel::setData(indice, tipo == QMetaType::Double ? QVariant(letto)
                                                                             : QVariant(Italiano::Arrotonda(letto)),
                                           ruolo);
    }
    return QSqlTableModel::setData(indice, valore, ruolo);
}

// completa is the whole row, for the checks; valori is what will be written, and is changed here
// to carry the date.
bool ModelloFormati::Prepara(QSqlRecord& valori, const QSqlRecord& completa)
{
    const Rifiuto rifiuto = ControllaRiga(completa, m_retro);
    if (!rifiuto.messaggio.isEmpty()) {
        Avviso(nullptr, rifiuto.messaggio, rifiuto.icona);
        emit RigaRifiutata(rifiuto.messaggio);
        return false;
    }
    // The front side stamps every write; the back side the writes of its grid's columns.
    bool stampa = !m_retro;
    for (const auto& colonna : ColonneGriglia(m_retro)) {
        const int k = valori.indexOf(QLatin1String(colonna.first));
        // A field marked as generated takes part in the write. On the back side a changed
        // DescrizioneFormato therefore brings a new date, while a change confined to fields
        // outside the grid leaves the old one.
        stampa = stampa || (k >= 0 && valori.isGenerated(k));
    }
    if (stampa) {
        const int data = valori.indexOf(QStringLiteral("DataUltimaModifica"));
        valori.setValue(data, QDateTime::currentDateTime().toString(Qt::ISODate));
        // setValue does not mark the field, and the base class writes marked fields alone, so
        // without this the date would be lost.
        valori.setGenerated(data, true);
    }
    return true;
}

bool ModelloFormati::insertRowIntoTable(const QSqlRecord& values)
{
    // The argument is const, and Prepara has to add the date, so a copy goes to the base class. A
    // new row has no earlier values to merge, so the same record serves for the checks.
    QSqlRecord valori = values;
    if (!Prepara(valori, values))
        return false;
    if (QSqlTableModel::insertRowIntoTable(valori))
        return true;
    const QString messaggio = MessaggioDatabase(lastError().databaseText());
    Avviso(nullptr, messaggio, QMessageBox::Information);
    emit RigaRifiutata(messaggio);
    return false;
}

bool ModelloFormati::updateRowInTable(int row, const QSqlRecord& values)
{
    // An update marks just the changed fields. They are laid over the current row so that the
    // checks see the key fields the user did not touch as well.
    QSqlRecord completa = record(row);
    QSqlRecord valori = values;
    for (int k = 0; k < values.count(); ++k) {
        if (values.isGenerated(k))
            completa.setValue(k, values.value(k));
    }
    if (!Prepara(valori, completa))
        return false;
    if (QSqlTableModel::updateRowInTable(row, valori))
        return true;
    // lastError was set by the base class's failed write, so it is read before anything else uses
    // the model.
    const QString messaggio = MessaggioDatabase(lastError().databaseText());
    Avviso(nullptr, messaggio, QMessageBox::Information);
    emit RigaRifiutata(messaggio);
    return false;
}
