/*
 * Runs the archive migration on files built here in the three older layouts. CreaVecchio writes
 * such a file through the helpers CampiVecchi and Valore, the tests call AggiornaDatabase on it,
 * and the result is compared by columns, rows, log lines or raw bytes. A successful run has to
 * match the schema of a freshly created archive, while a refused or failed one has to leave the
 * file byte for byte as it was. Connections opened to prepare or read a file are closed before the
 * update, except where the test is about a file in use.
 */
#include "console/enginelink/MigrazioneArchivio.h"

#include "console/enginelink/SchemaArchivio.h"
#include "console/enginelink/testsupport/ProvaArchivio.h"

#include <QMap>

namespace {

using SchemaArchivio::TipoCampo;

// An archive of an older layout, as the tests make it: the table Documenti with the fields that version held
// (the fax fields, TipoDocumento, and two of its own), optionally its index SecondaryKey and its query
// DocumentiFax, and three rows.
struct Vecchio {
    const char* versione;
    bool conRapporto;   // FileRapportoTrasmissione
    bool conOre;        // OraDocumentoInserito, OraDocumentoInUscita, OraDocumentoInConferma
    bool conIndiceEVista;
};

// Picks out the three time fields, which only a layout with conOre has.
bool Ora(const QString& nome)
{
    return nome == QLatin1String("OraDocumentoInserito") || nome == QLatin1String("OraDocumentoInUscita")
        || nome == QLatin1String("OraDocumentoInConferma");
}

// The old fields in their order, with their declarations.
QList<QPair<QString, QString>> CampiVecchi(const Vecchio& v)
{
    // Starts from the current fax fields, leaves out those the version did not have yet, and
    // weaves in three that the current layout lacks: TipoDocumento, which the migration drops, and
    // NumeroPagine and Annotazioni, which it must carry over with their defaults.
    QList<QPair<QString, QString>> campi;
    for (const SchemaArchivio::Campo& campo : SchemaArchivio::CampiFax()) {
        const QString nome = QLatin1String(campo.nome);
        if ((Ora(nome) && !v.conOre) || (nome == QLatin1String("FileRapportoTrasmissione") && !v.conRapporto))
            continue;
        QString tipo;
        // These are plain declarations without the current layout's own defaults, so a column that
        // comes out right after the update got its definition from the migration.
        switch (campo.tipo) {
        case TipoCampo::Chiave: tipo = QStringLiteral("TEXT NOT NULL PRIMARY KEY"); break;
        case TipoCampo::Testo:
        case TipoCampo::Memo: tipo = QStringLiteral("TEXT"); break;
        case TipoCampo::Byte: tipo = QStringLiteral("INTEGER"); break;
        case TipoCampo::Data: tipo = QStringLiteral("DATETIME"); break;
        case TipoCampo::File: tipo = QStringLiteral("BLOB"); break;
        }
        campi.append({nome, tipo});
        if (nome == QLatin1String("IDDocumento"))
            campi.append({QStringLiteral("TipoDocumento"), QStringLiteral("INTEGER")});
        if (nome == QLatin1String("NumeroFax"))
            campi.append({QStringLiteral("NumeroPagine"), QStringLiteral("INTEGER NOT NULL DEFAULT 1")});
    }
    campi.append({QStringLiteral("Annotazioni"), QStringLiteral("TEXT DEFAULT 'nessuna'")});
    return campi;
}

// Makes a value that depends on the row, so that swapped or lost rows show up when the contents
// are compared.
QVariant Valore(const QString& nome, const QString& tipo, int riga)
{
    if (nome == QLatin1String("IDDocumento"))
        return QStringLiteral("F%1").arg(3 - riga);   // F3, F2, F1: out of order on purpose
    // A prefix test, because NumeroPagine is declared as INTEGER NOT NULL DEFAULT 1.
    if (tipo.startsWith(QLatin1String("INTEGER")))
        return riga + 1;
    if (tipo == QLatin1String("DATETIME"))
        return QStringLiteral("2001-02-0%1 04:05:06").arg(riga + 1);
    // The length is given because the data begins with a zero byte, which would otherwise end the
    // string at once. It also checks that binary content survives the copy.
    if (tipo == QLatin1String("BLOB"))
        return QByteArray("\x00\xff rapporto ", 12) + QByteArray::number(riga);
    // Cutting the name to six characters keeps the text at eight, such as "Numero 0" for
    // NumeroFax; the failure test below relies on a longer number being refused.
    return QStringLiteral("%1 %2").arg(nome.left(6)).arg(riga);
}

// A failed ASSERT here leaves only this function, not the test that called it. With conVersione
// false the archive gets its tables and rows but no version label.
void CreaVecchio(ProvaArchivio& prova, const Vecchio& v, bool conVersione = true)
{
    const auto aperto = prova.jet.NuovoDatabase();
    ASSERT_TRUE(aperto);
    QSqlDatabase db = aperto->Database();
    const auto campi = CampiVecchi(v);
    // Names, definitions and placeholders are filled in one pass over the fields, so the values
    // bound later in that same order meet their own columns.
    QStringList definizioni, nomi, segnaposti;
    for (const auto& [nome, tipo] : campi) {
        definizioni << nome + QLatin1Char(' ') + tipo;
        nomi << nome;
        segnaposti << QStringLiteral("?");
    }
    Esegui(db, QStringLiteral("CREATE TABLE Documenti (%1)").arg(definizioni.join(QStringLiteral(", "))));
    if (v.conIndiceEVista) {
        Esegui(db, QStringLiteral("CREATE INDEX SecondaryKey ON Documenti (TipoDocumento)"));
        // This view has the very name of the table that the migration creates, so the update works
        // only if it drops the view first.
        Esegui(db, QStringLiteral("CREATE VIEW DocumentiFax AS SELECT * FROM Documenti WHERE TipoDocumento = 1"));
    }
    for (int riga = 0; riga < 3; ++riga) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("INSERT INTO Documenti (%1) VALUES (%2)")
                          .arg(nomi.join(QStringLiteral(", ")), segnaposti.join(QStringLiteral(", "))));
        for (const auto& [nome, tipo] : campi)
            query.addBindValue(Valore(nome, tipo, riga));
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }
    if (conVersione)
        prova.jet.setVersioneDatabase(QString::fromLatin1(v.versione));
}

QSqlDatabase Db(const std::unique_ptr<DatabaseAperto>& aperto)
{
    return aperto->Database();
}

// The columns of a table: name -> "type|notnull|default|pk".
QMap<QString, QString> Colonne(QSqlDatabase db, const QString& tabella)
{
    QMap<QString, QString> colonne;
    for (const QString& riga : Righe(db, QStringLiteral("PRAGMA table_info(%1)").arg(tabella))) {
        QStringList parti = riga.split(QLatin1Char('|'));
        // The first part is the column's position, which may differ between a migrated table and a
        // new one, so it is left out of the comparison.
        parti.removeFirst();
        const QString nome = parti.takeFirst();
        colonne.insert(nome, parti.join(QLatin1Char('|')));
    }
    return colonne;
}

// The lines of one object in a schema dump, its heading included.
QStringList Sezione(const QStringList& schema, const QString& titolo)
{
    // A heading that is not found gives an empty list; otherwise the section runs up to the next
    // heading, the next property line or the end of the dump.
    const qsizetype inizio = schema.indexOf(titolo);
    if (inizio < 0)
        return {};
    qsizetype fine = inizio + 1;
    while (fine < schema.size() && !schema[fine].startsWith(QLatin1String("-- ")) && !schema[fine].startsWith(QLatin1String("Proprieta: ")))
        ++fine;
    return schema.mid(inizio, fine - inizio);
}

const QString kEntra = QStringLiteral("mobjctDb97_CodiceAggiornaDatabase> Entra.");
const QString kErrore = QStringLiteral("mobjctDb97_CodiceAggiornaDatabase> Esce. Errore: ");

} // namespace

TEST(MigrazioneArchivio, OgniVersioneNotaArrivaAlloStatoAttualeConLeSueRighe)
{
    const Vecchio versioni[] = {
        {"01.00.00", false, false, false},
        {"01.01.00", true, false, true},
        {"01.02.00", true, true, true},
    };
    // A newly created archive serves as the model that each migrated one is measured against.
    ProvaArchivio nuovo;
    ASSERT_TRUE(nuovo.jet.CreaDatabase());
    const auto apertoNuovo = nuovo.jet.ApriDatabase();
    const QStringList schemaNuovo = Schema(Db(apertoNuovo));
    const QMap<QString, QString> faxNuovo = Colonne(Db(apertoNuovo), QStringLiteral("DocumentiFax"));

    for (const Vecchio& v : versioni) {
        SCOPED_TRACE(v.versione);
        ProvaArchivio prova;
        CreaVecchio(prova, v);
        // The fields that must come through with their values: those of the old layout except
        // TipoDocumento.
        QStringList vecchie;
        for (const auto& campo : CampiVecchi(v))
            if (campo.first != QLatin1String("TipoDocumento"))
                vecchie << campo.first;
        // The current fields that the old layout did not have, which the migration must add.
        QStringList aggiunte;
        for (const auto& campo : SchemaArchivio::CampiFax())
            if (!vecchie.contains(QLatin1String(campo.nome)))
                aggiunte << QLatin1String(campo.nome);
        // The first arg fills only %1 and leaves %2 for the table or view name, so one query reads
        // the rows before and after. The sorting is needed because the rows went in as F3, F2, F1.
        const QString righeVecchie = QStringLiteral("SELECT %1 FROM %2 ORDER BY IDDocumento").arg(vecchie.join(QStringLiteral(", ")));
        QStringList prima;
        {
            // The inner block closes this connection before the update starts.
            const auto aperto = prova.jet.ApriDatabase();
            prima = Righe(Db(aperto), righeVecchie.arg(QStringLiteral("Documenti")));
        }
        ASSERT_EQ(prima.size(), 3);

        EXPECT_TRUE(prova.jet.AggiornaDatabase());
        EXPECT_EQ(prova.testi(), (QStringList{kEntra, QStringLiteral("mobjctDb97_CodiceAggiornaDatabase> Esce.")}));
        EXPECT_EQ(prova.jet.VersioneDatabase(), QStringLiteral("05.00.00"));

        const auto aperto = prova.jet.ApriDatabase();
        QSqlDatabase db = Db(aperto);
        const QStringList schema = Schema(db);
        // Indexes that SQLite makes by itself for a primary key have no sql text and are filtered
        // out, while SecondaryKey would be listed if it were still there. The check also shows
        // that the objects exist before their sections are compared, since two missing sections
        // would be equal.
        EXPECT_EQ(Righe(db, QStringLiteral("SELECT type || ' ' || name FROM sqlite_schema WHERE sql IS NOT NULL ORDER BY name")),
                  (QStringList{QStringLiteral("table DocumentiEmail"), QStringLiteral("table DocumentiFax"),
                               QStringLiteral("table Proprieta"), QStringLiteral("view QryDocumentiEmail"),
                               QStringLiteral("view QryDocumentiFax")}));
        for (const QString& titolo : {QStringLiteral("-- table DocumentiEmail"), QStringLiteral("-- view QryDocumentiEmail"),
                                      QStringLiteral("-- view QryDocumentiFax")})
            EXPECT_EQ(Sezione(schema, titolo), Sezione(schemaNuovo, titolo));

        // Every field of the current layout, as a new file has it; the old fields of its own kept, TipoDocumento gone.
        const QMap<QString, QString> fax = Colonne(db, QStringLiteral("DocumentiFax"));
        for (auto campo = faxNuovo.cbegin(); campo != faxNuovo.cend(); ++campo)
            EXPECT_EQ(fax.value(campo.key()), campo.value()) << campo.key().toStdString();
        // The migration writes the old default in brackets, as DEFAULT (1), and table_info reports
        // it without them, so the description equals that of the old column.
        EXPECT_EQ(fax.value(QStringLiteral("NumeroPagine")), QStringLiteral("INTEGER|1|1|0"));
        EXPECT_EQ(fax.value(QStringLiteral("Annotazioni")), QStringLiteral("TEXT|0|'nessuna'|0"));
        EXPECT_FALSE(fax.contains(QStringLiteral("TipoDocumento")));
        // Together with the loop above, the count excludes any column beyond the current fields
        // and the two kept ones.
        EXPECT_EQ(fax.size(), faxNuovo.size() + 2);

        // The same rows have to come back from the new table and through its view. All three are
        // expected, though the old view showed only those with TipoDocumento 1.
        EXPECT_EQ(Righe(db, righeVecchie.arg(QStringLiteral("DocumentiFax"))), prima);
        EXPECT_EQ(Righe(db, righeVecchie.arg(QStringLiteral("QryDocumentiFax"))), prima);
        // Version 01.02.00 already had every current fax field, so for it nothing is added and
        // there is nothing to check.
        if (!aggiunte.isEmpty()) {
            const QString nulle = QStringList(QList<QString>(aggiunte.size(), QStringLiteral("<null>"))).join(QLatin1Char('|'));
            EXPECT_EQ(Righe(db, QStringLiteral("SELECT %1 FROM DocumentiFax").arg(aggiunte.join(QStringLiteral(", ")))),
                      QStringList(QList<QString>(3, nulle)));
        }
        // Later rows take the defaults.
        Esegui(db, QStringLiteral("INSERT INTO DocumentiFax (IDDocumento) VALUES ('F9')"));
        EXPECT_EQ(Righe(db, QStringLiteral("SELECT length(OraDocumentoInserito), NumeroFax, NumeroPagine FROM DocumentiFax "
                                           "WHERE IDDocumento = 'F9'")),
                  QStringList{QStringLiteral("19||1")});
        EXPECT_EQ(aperto->ControllaIntegrita(false), QStringLiteral("ok"));
    }
}

TEST(MigrazioneArchivio, UnErroreAMetaLasciaIlFileComEra)
{
    struct Caso {
        const char* nome;
        Vecchio vecchio;
        const char* guasto;
    };
    // The two faults strike at different depths. The eleven-digit number stops the copying of the
    // rows, after the new table was created; the taken view name stops the run later, when
    // DocumentiFax is filled and Documenti already dropped. Both have to be rolled back.
    const Caso casi[] = {
        {"una riga che il nuovo campo non accetta", {"01.00.00", false, false, false},
         "UPDATE Documenti SET NumeroFax = '01234567890' WHERE IDDocumento = 'F2'"},
        {"un oggetto col nome della nuova vista", {"01.02.00", true, true, true},
         "CREATE TABLE QryDocumentiEmail (x)"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ProvaArchivio prova;
        CreaVecchio(prova, c.vecchio);
        {
            const auto aperto = prova.jet.ApriDatabase();
            Esegui(Db(aperto), QString::fromLatin1(c.guasto));
        }
        // Taken after the fault was planted, so that the fault itself is part of the state to be
        // kept.
        const QByteArray prima = prova.byte();
        EXPECT_FALSE(prova.jet.AggiornaDatabase());
        EXPECT_EQ(prova.byte(), prima);
        // One line on entering and one with the error: a failure is reported once.
        ASSERT_EQ(prova.righe.size(), 2u);
        EXPECT_EQ(prova.testi().first(), kEntra);
        EXPECT_TRUE(prova.testi().last().startsWith(kErrore)) << prova.testi().last().toStdString();
        EXPECT_EQ(prova.righe.back().second, lgmErrore);
        EXPECT_EQ(prova.jet.VersioneDatabase(), QString::fromLatin1(c.vecchio.versione));
    }
}

TEST(MigrazioneArchivio, FileCheNonSiMigranoRestanoIntatti)
{
    const Vecchio v{"01.02.00", true, true, true};
    struct Caso {
        const char* nome;
        std::function<void(ProvaArchivio&)> prepara;
        QStringList righe;
    };
    // A current archive is turned down without a log line, whereas a missing or unknown label is
    // logged with the label in quotes. The last case has the tables of a known layout, so the
    // label alone decides. Clearing the lines after CreaDatabase leaves only those of the update.
    const Caso casi[] = {
        {"versione attuale", [](ProvaArchivio& p) { p.jet.CreaDatabase(); p.righe.clear(); }, {}},
        {"senza versione", [&](ProvaArchivio& p) { CreaVecchio(p, v, false); },
         {kEntra, QStringLiteral("mobjctDb97_CodiceAggiornaDatabase> Esce. Versione del database non riconosciuta: ''")}},
        {"versione sconosciuta", [&](ProvaArchivio& p) { CreaVecchio(p, v); p.jet.setVersioneDatabase(QStringLiteral("06.00.00")); },
         {kEntra, QStringLiteral("mobjctDb97_CodiceAggiornaDatabase> Esce. Versione del database non riconosciuta: '06.00.00'")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ProvaArchivio prova;
        c.prepara(prova);
        const QByteArray prima = prova.byte();
        EXPECT_FALSE(prova.jet.AggiornaDatabase());
        EXPECT_EQ(prova.testi(), c.righe);
        EXPECT_EQ(prova.byte(), prima);
    }
}

TEST(MigrazioneArchivio, UnFileTenutoInEsclusivaAltroveNonCambia)
{
    ProvaArchivio prova;
    CreaVecchio(prova, {"01.02.00", true, true, true});
    const QByteArray prima = prova.byte();
    {
        // A second object opens the same file exclusively and holds it while the update is tried;
        // the block's end releases it before the bytes and the version are read.
        CJet351 altro;
        altro.setPercorsoDatabase(prova.cartella.path());
        altro.setNomeDatabase(QStringLiteral("Archivio Documenti"));
        const auto esclusivo = altro.ApriDatabase(true);
        ASSERT_TRUE(esclusivo);
        EXPECT_FALSE(prova.jet.AggiornaDatabase());
    }
    // The update does get as far as its entry line; the refusal comes from opening the file and is
    // logged with its number and path.
    EXPECT_EQ(prova.testi(), (QStringList{kEntra, kErrore + QStringLiteral("3045 - Impossibile utilizzare '") + prova.file()
                                                      + QStringLiteral("'. File già in uso.")}));
    EXPECT_EQ(prova.byte(), prima);
    EXPECT_EQ(prova.jet.VersioneDatabase(), QStringLiteral("01.02.00"));
}
