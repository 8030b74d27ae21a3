/*
 * Checks the schema on real SQLite files in temporary folders. The Schema fixture creates a new
 * database before each of its tests, which then opens a Connessione on it and judges a rule by the
 * error text of a statement, where empty text means accepted. The last test does without the
 * fixture, since it covers the cases in which no database may be made.
 */
#include "engine/formats/SchemaFormati.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// One connection to a database file for the length of a test.
class Connessione {
public:
    // The fresh UUID gives each object a connection of its own, since Qt finds connections by name
    // and replaces one whose name is used again.
    explicit Connessione(const QString& file) : m_nome(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
        db.setDatabaseName(file);
        db.open();
    }
    ~Connessione()
    {
        // The false argument fetches the connection without opening it again. The handle is a
        // temporary that ends with this statement, so it does not hold the connection when the
        // name is removed.
        QSqlDatabase::database(m_nome, false).close();
        QSqlDatabase::removeDatabase(m_nome);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_nome); }

    // The error text of the statement; "" when it ran.
    QString Esegui(const QString& sql, const QVariantList& valori = {}) const
    {
        // Values are bound by position, so valori must follow the order of the question marks in
        // the statement.
        QSqlQuery q(db());
        q.prepare(sql);
        for (const QVariant& v : valori)
            q.addBindValue(v);
        return q.exec() ? QString() : q.lastError().text();
    }
    QSqlRecord Riga(const QString& sql) const
    {
        QSqlQuery q(db());
        // A failed statement and one without rows both give an empty record, whose values are
        // invalid QVariants. When there are several rows, only the first is returned.
        if (!q.exec(sql) || !q.next())
            return {};
        return q.record();
    }

private:
    QString m_nome;
};

// The path in file is built from cartella, so cartella must stay declared before it. The ASSERT in
// SetUp keeps a test body from running when the database could not be created.
class Schema : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SchemaFormati::CreaDatabaseFormati(file)); }
    CartellaTemporanea cartella;
    QString file = cartella.file(QStringLiteral("Formati.mdb"));
};

TEST_F(Schema, UnDatabaseNuovoHaTabelleVisteVersioneEUnaRigaDiComandi)
{
    Connessione c(file);
    EXPECT_EQ(c.Riga(QStringLiteral("SELECT Valore FROM Proprieta WHERE Nome = 'Versione'")).value(0).toString(),
              QStringLiteral("1.0.0"));
    // The two tables must differ by one field, and the search for RetroFormato shows that it is
    // this one. Campi is held to the same count, so that its list matches the real columns.
    EXPECT_EQ(c.db().record(QStringLiteral("Formati")).count(), 61);
    EXPECT_EQ(c.db().record(QStringLiteral("FormatiRetro")).count(), 60);
    EXPECT_EQ(c.db().record(QStringLiteral("FormatiRetro")).indexOf(QStringLiteral("RetroFormato")), -1);
    EXPECT_EQ(SchemaFormati::Campi(false).size(), 61);
    for (const char* vista :
         {"QryFormato", "QryFormatoRetro", "QrySiglaCliente", "QrySiglaClienteRetro", "QrySiglaClienteGlobale"})
        EXPECT_TRUE(c.db().tables(QSql::Views).contains(QLatin1String(vista))) << vista;

    EXPECT_EQ(c.Riga(QStringLiteral("SELECT COUNT(*) FROM ComandiCaratteri")).value(0).toInt(), 1);
    const QSqlRecord comandi = c.Riga(QStringLiteral("SELECT * FROM ComandiCaratteri"));
    // Stops the test on a wrong count, since the lookups by name below would then say little.
    ASSERT_EQ(comandi.count(), 14);
    EXPECT_EQ(comandi.value(QStringLiteral("CodiceAttivazioneDodicesimi")).toString(), QStringLiteral("[%$DO1]"));
    EXPECT_EQ(comandi.value(QStringLiteral("CodiceDisattivazioneBarrato")).toString(), QStringLiteral("[%$BR0]"));
    EXPECT_EQ(comandi.value(QStringLiteral("CodiceAttivazioneDoppiaAltezza")).toString(), QStringLiteral("[%$DA1]"));
    EXPECT_EQ(comandi.value(QStringLiteral("CodiceDisattivazioneDoppiaAltezza")).toString(), QStringLiteral("[%$DA0]"));
    EXPECT_EQ(c.Riga(QStringLiteral("SELECT COUNT(*) FROM Formati")).value(0).toInt(), 0);
}

TEST_F(Schema, UnaRigaNuovaPrendeIValoriPredefiniti)
{
    Connessione c(file);
    // These three fields are the only required ones without a default. The other key parts and
    // OrientamentoImmagine are required too, but have defaults that fill them.
    ASSERT_EQ(c.Esegui(QStringLiteral("INSERT INTO Formati (IDFormato, SiglaCliente, CodiceDitta) VALUES ('01', 'AB', 'X')")),
              QString());
    const QSqlRecord r = c.Riga(QStringLiteral("SELECT * FROM QryFormato"));
    EXPECT_EQ(r.value("Lingua").toString(), QStringLiteral("IT"));
    EXPECT_EQ(r.value("TipoDocumento").toInt(), 1);
    EXPECT_EQ(r.value("OrientamentoImmagine").toString(), QStringLiteral("Verticale"));
    EXPECT_EQ(r.value("CodiceSuddivisione").toString(), QString());
    // NULL would also read as an empty QString, so only isNull shows that the default is really
    // the empty text.
    EXPECT_FALSE(r.value("CodiceSuddivisione").isNull());
    EXPECT_EQ(r.value("DescrizioneFormato").toString(), QString());
    EXPECT_EQ(r.value("ContatorePaginaTesto").toString(), QStringLiteral("Pagina %p di %pt"));
    for (const char* modo : {"Decimi", "Dodicesimi", "Compresso"}) {
        EXPECT_EQ(r.value(QLatin1String(modo) + "NomeCarattere").toString(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(r.value(QLatin1String(modo) + "DimesioneCarattere").toDouble(), 8);
        EXPECT_EQ(r.value(QLatin1String(modo) + "Grassetto").toInt(), 0);
    }
    EXPECT_EQ(r.value("LarghezzaDecimi").toInt(), 187);
    EXPECT_EQ(r.value("LarghezzaDodicesimi").toInt(), 155);
    EXPECT_EQ(r.value("LarghezzaCompresso").toInt(), 109);
    EXPECT_EQ(r.value("AltezzaCarattere").toInt(), 255);
    EXPECT_EQ(r.value("MargineSinistro").toInt(), 120);
    EXPECT_EQ(r.value("MargineSuperiore").toInt(), 120);
    EXPECT_EQ(r.value("RigheModulo").toInt(), 0);
    EXPECT_EQ(r.value("ContatorePaginaAbilitato").toInt(), 0);
    EXPECT_EQ(r.value("ContatorePaginaDimensioneCarattere").toDouble(), 8);
    // Immagine and DataUltimaModifica are neither required nor given a default, so a new row holds
    // NULL there.
    EXPECT_TRUE(r.value("Immagine").isNull());
    EXPECT_TRUE(r.value("DataUltimaModifica").isNull());
}

// One value tried in one column, and whether the row must be accepted. An invalid QVariant is
// bound as NULL.
struct CasoRegola {
    const char* campo;
    QVariant valore;
    bool accettato;
};

TEST_F(Schema, RegoleLunghezzeERichiesti)
{
    // Several cases sit right at a limit: 2147483647 is accepted and one more is refused, and 256
    // characters are one too many for DescrizioneFormato. The LL suffix carries the larger number
    // to the database in 64 bits, so that the CHECK is what refuses it. For a Yes/No field -1 is
    // valid and 1 is not.
    const CasoRegola casi[] = {
        {"Lingua", "FR", true},           {"Lingua", "TE", true},           {"Lingua", "XX", false},
        {"Lingua", QVariant(), false},    {"OrientamentoImmagine", "Orizzontale", true},
        {"OrientamentoImmagine", "Obliquo", false},                         {"IDFormato", "ABC", false},
        {"IDFormato", "", false},         {"IDFormato", QVariant(), false}, {"SiglaCliente", "ABCD", false},
        {"CodiceDitta", "", false},       {"CodiceSuddivisione", "", true}, {"CodiceSuddivisione", "123", false},
        {"DecimiGrassetto", -1, true},    {"DecimiGrassetto", 1, false},    {"ContatorePaginaAbilitato", QVariant(), false},
        {"TipoDocumento", 40000, false},  {"ContatorePaginaMargineSinistro", 2147483647LL, true},
        {"ContatorePaginaMargineSinistro", 2147483648LL, false},            {"TipoElaborazioneTesto", 4, false},
        {"DescrizioneFormato", QString(256, QLatin1Char('x')), false},      {"DecimiDimesioneCarattere", "grande", false},
    };
    Connessione c(file);
    int n = 0;
    for (const CasoRegola& caso : casi) {
        SCOPED_TRACE(caso.campo);
        SCOPED_TRACE(caso.valore.toString().toStdString());
        // Each case gets a new IDFormato, so that a row accepted earlier cannot cause a key clash.
        // The 22 cases use "0" to "21"; IDFormato holds two characters, so the numbering works up
        // to "99".
        const QString id = QString::number(n++);
        const QString campo = QLatin1String(caso.campo);
        // the key parts are given apart from the value under test
        QVariantList valori = {id, QStringLiteral("AB"), QStringLiteral("X"), caso.valore};
        QString sql = QStringLiteral("INSERT INTO Formati (IDFormato, SiglaCliente, CodiceDitta, ") + campo
                      + QStringLiteral(") VALUES (?, ?, ?, ?)");
        if (campo == QLatin1String("IDFormato") || campo == QLatin1String("SiglaCliente")
            || campo == QLatin1String("CodiceDitta")) {
            valori = {id, QStringLiteral("AB"), QStringLiteral("X"), caso.valore};
            // A key part under test takes the place of its usual value, because a column may not
            // be named twice in the INSERT. For SiglaCliente "ABCD" the list {"9", "AB", "X",
            // "ABCD"} becomes {"9", "ABCD", "X", "ABCD"}, and dropping the last item leaves the
            // three values the shorter statement needs.
            valori.replace(campo == QLatin1String("IDFormato") ? 0 : campo == QLatin1String("SiglaCliente") ? 1 : 2,
                           caso.valore);
            valori.removeLast();
            sql = QStringLiteral("INSERT INTO Formati (IDFormato, SiglaCliente, CodiceDitta) VALUES (?, ?, ?)");
        }
        // The part after << is evaluated only when the expectation fails, so normally the
        // statement runs once; the second run is there to get the error text for the report.
        EXPECT_EQ(c.Esegui(sql, valori).isEmpty(), caso.accettato) << c.Esegui(sql, valori).toStdString();
    }
    // Eight characters are one over the limit of the marker columns; the seven of the next
    // statement just fit.
    EXPECT_NE(c.Esegui(QStringLiteral("UPDATE ComandiCaratteri SET CodiceAttivazioneGrassetto = '12345678'")), QString());
    EXPECT_EQ(c.Esegui(QStringLiteral("UPDATE ComandiCaratteri SET CodiceAttivazioneGrassetto = '1234567'")), QString());
}

TEST_F(Schema, LeChiaviDifferentiSoloPerMaiuscoleSonoLaStessa)
{
    Connessione c(file);
    const QString sql = QStringLiteral("INSERT INTO %1 (IDFormato, SiglaCliente, CodiceDitta, CodiceSuddivisione, "
                                       "Lingua, TipoDocumento) VALUES (?, ?, ?, ?, ?, ?)");
    for (const char* tabella : {"Formati", "FormatiRetro"}) {
        SCOPED_TRACE(tabella);
        const QString s = sql.arg(QLatin1String(tabella));
        ASSERT_EQ(c.Esegui(s, {"aa", "abc", "x", "s", "IT", 1}), QString());
        // All five text parts differ from the first row in letter case only, and the number is the
        // same, so the key must refuse the row.
        EXPECT_NE(c.Esegui(s, {"AA", "ABC", "X", "S", "it", 1}), QString());
        // apart in one part: another format
        EXPECT_EQ(c.Esegui(s, {"aa", "abc", "x", "", "IT", 1}), QString());
        EXPECT_EQ(c.Esegui(s, {"aa", "abc", "x", "s", "FR", 1}), QString());
        EXPECT_EQ(c.Esegui(s, {"aa", "abc", "x", "s", "IT", 2}), QString());
    }
    // Each table now holds four rows, all with "abc"; the UNION in the view reduces the eight to
    // one.
    EXPECT_EQ(c.Riga(QStringLiteral("SELECT COUNT(*) FROM QrySiglaClienteGlobale")).value(0).toInt(), 1);
}

TEST(CreaDatabaseFormati, NonSovrascriveENonLasciaNullaQuandoNonPuo)
{
    CartellaTemporanea cartella;
    // The content is not a database, so reading back the same bytes proves that the file was left
    // alone.
    const QString esistente = cartella.scrivi(QStringLiteral("Formati.mdb"), "mio");
    EXPECT_FALSE(SchemaFormati::CreaDatabaseFormati(esistente));
    EXPECT_EQ(cartella.leggi(QStringLiteral("Formati.mdb")), QByteArray("mio"));

    // a file where the folder should be (root writes into any folder)
    cartella.scrivi(QStringLiteral("file"), "x");
    // Here the parent is a regular file, and in the next line it does not exist. Both are refused
    // by the folder check, before a temporary file is made.
    EXPECT_FALSE(SchemaFormati::CreaDatabaseFormati(cartella.file(QStringLiteral("file/Formati.mdb"))));
    EXPECT_FALSE(SchemaFormati::CreaDatabaseFormati(cartella.file(QStringLiteral("manca/Formati.mdb"))));
    // The full listing also shows that no "~Formati.mdb" was left. QDir sorts by name without
    // regard to case, which puts "file" before "Formati.mdb".
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              (QStringList{"file", "Formati.mdb"}));
}

} // namespace
