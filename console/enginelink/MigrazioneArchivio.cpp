#include "console/enginelink/MigrazioneArchivio.h"

#include "console/enginelink/SchemaArchivio.h"

#include <QSqlQuery>

#include <algorithm>

namespace MigrazioneArchivio {

namespace {

using SchemaArchivio::Nome;

// A column of the old table as SQLite describes it.
struct Colonna {
    QString nome;
    QString tipo;
    bool richiesta;
    QString predefinito;
};

QSqlError Colonne(QSqlDatabase& database, const QString& tabella, QList<Colonna>& colonne)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(Nome(tabella))))
        return query.lastError();
    while (query.next())
        colonne.append({query.value(1).toString(), query.value(2).toString(), query.value(3).toInt() != 0,
                        query.value(4).isNull() ? QString() : query.value(4).toString()});
    if (colonne.isEmpty())
        return QSqlError(QString(), QStringLiteral("Tabella %1 mancante").arg(tabella), QSqlError::StatementError);
    return QSqlError();
}

// A field the current layout does not know keeps its own type, requirement and default.
QString DefinizioneVecchia(const Colonna& colonna)
{
    QString definizione = Nome(colonna.nome);
    if (!colonna.tipo.isEmpty())
        definizione += QLatin1Char(' ') + colonna.tipo;
    if (colonna.richiesta)
        definizione += QStringLiteral(" NOT NULL");
    if (!colonna.predefinito.isEmpty())
        definizione += QStringLiteral(" DEFAULT (%1)").arg(colonna.predefinito);
    return definizione;
}

// SQLite adds no column with a default of now to a table with rows: DocumentiFax is built anew from
// Documenti, its fields in their old order and the missing ones after them.
QSqlError RicostruisciFax(QSqlDatabase& database)
{
    QList<Colonna> vecchie;
    if (QSqlError errore = Colonne(database, QStringLiteral("Documenti"), vecchie); errore.isValid())
        return errore;
    const auto campi = SchemaArchivio::CampiFax();
    QStringList definizioni, copiate, sorgenti;
    for (const Colonna& colonna : vecchie) {
        if (colonna.nome.compare(QLatin1String("TipoDocumento"), Qt::CaseInsensitive) == 0)
            continue;
        const SchemaArchivio::Campo* campo = SchemaArchivio::CercaCampo(campi, colonna.nome);
        definizioni << (campo ? SchemaArchivio::DefinizioneColonna(*campo) : DefinizioneVecchia(colonna));
        copiate << Nome(colonna.nome);
        sorgenti << Nome(colonna.nome);
    }
    for (const SchemaArchivio::Campo& campo : campi) {
        const QString nome = QLatin1String(campo.nome);
        const bool presente = std::any_of(vecchie.cbegin(), vecchie.cend(), [&](const Colonna& c) {
            return c.nome.compare(nome, Qt::CaseInsensitive) == 0;
        });
        if (presente)
            continue;
        definizioni << SchemaArchivio::DefinizioneColonna(campo);
        // The rows there already get no value: defaults are for the rows to come.
        copiate << Nome(nome);
        sorgenti << QStringLiteral("NULL");
    }
    return SchemaArchivio::Esegui(database, {
        QStringLiteral("DROP VIEW IF EXISTS DocumentiFax"),
        QStringLiteral("CREATE TABLE DocumentiFax (\n    %1\n)").arg(definizioni.join(QStringLiteral(",\n    "))),
        QStringLiteral("INSERT INTO DocumentiFax (%1) SELECT %2 FROM Documenti")
            .arg(copiate.join(QStringLiteral(", ")), sorgenti.join(QStringLiteral(", "))),
        QStringLiteral("DROP TABLE Documenti"),   // SecondaryKey goes with it
    });
}

} // namespace

bool VersioneNota(const QString& versione)
{
    return versione == QLatin1String("01.00.00") || versione == QLatin1String("01.01.00")
        || versione == QLatin1String("01.02.00");
}

QSqlError Migra(QSqlDatabase& database)
{
    return SchemaArchivio::InTransazione(database, [&] {
        if (QSqlError errore = RicostruisciFax(database); errore.isValid())
            return errore;
        return SchemaArchivio::Esegui(database, QStringList{SchemaArchivio::VistaFax()} + SchemaArchivio::TabellaEmail());
    });
}

} // namespace MigrazioneArchivio
