/*
 * Tests the making of the reduced formats database on real files in a temporary folder. The
 * fixture builds a master with known codes, runs the extraction, and reads back both format
 * tables, the phases announced and the files left over. Two tests cover the list of codes and the
 * choice of those to delete. The other two run the whole extraction, once to succeed and once to
 * fail, and compare bytes before and after.
 */
#include "console/wizard/EstrazioneFormati.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "components/jet/DatabaseAperto.h"
#include "engine/formats/testsupport/DatabaseFormatiProva.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// A program folder with a master: front and back formats of 000, AAA, BBB and CCC, a front format of "bbb"
// (another code by its text) and a back format of RRR, a code the master's view does not list.
class Estrazione {
public:
    Estrazione()
    {
        QDir().mkpath(cartella.file(QStringLiteral("Immagini Documenti")));
        DatabaseFormatiProva db(master);
        for (const char* sigla : {"000", "AAA", "BBB", "CCC"}) {
            db.Aggiungi(QStringLiteral("Formati"), DatabaseFormatiProva::Record(QStringLiteral("F1"), QLatin1String(sigla)));
            db.Aggiungi(QStringLiteral("FormatiRetro"),
                        DatabaseFormatiProva::Record(QStringLiteral("R1"), QLatin1String(sigla)));
        }
        db.Aggiungi(QStringLiteral("Formati"), DatabaseFormatiProva::Record(QStringLiteral("F2"), QStringLiteral("bbb")));
        db.Aggiungi(QStringLiteral("FormatiRetro"), DatabaseFormatiProva::Record(QStringLiteral("R2"), QStringLiteral("RRR")));
    }

    // The codes of a table, each once, in their text's order.
    static QStringList Sigle(const QString& file, const char* tabella)
    {
        const auto db = DatabaseAperto::Apri(file, false);
        if (!db)
            return {QStringLiteral("(non apribile)")};
        QSqlQuery q(db->Database());
        // BINARY keeps BBB and bbb apart: under a collation that ignores case, DISTINCT would
        // merge them and hide a wrong deletion. It also fixes the order, digits before capitals
        // before small letters, so the expected lists read 000, AAA, bbb.
        q.exec(QStringLiteral("SELECT DISTINCT SiglaCliente COLLATE BINARY FROM %1 ORDER BY 1 COLLATE BINARY")
                   .arg(QLatin1String(tabella)));
        QStringList sigle;
        while (q.next())
            sigle << q.value(0).toString();
        return sigle;
    }

    QString Estrai(const QStringList& via)
    {
        // Each run starts its own list, otherwise the second pass of a loop would compare six
        // phases with three.
        fasi.clear();
        return EstrazioneFormati::Estrai(cartella.path(), via, [this](const QString& f) { fasi << f; });
    }

    // What the folder holds besides the master's folder and the result.
    QStringList Avanzi() const
    {
        QStringList nomi = QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden);
        nomi.removeAll(QStringLiteral("Formati.mdb"));
        nomi.removeAll(QStringLiteral("Formati.ldb"));
        return nomi;
    }

    // Declared first because the two paths below are built from it: members are initialised in
    // this order, before the constructor body uses master.
    CartellaTemporanea cartella;
    const QString master = EstrazioneFormati::FileMaster(cartella.path());
    const QString risultato = EstrazioneFormati::FileRisultato(cartella.path());
    QStringList fasi;
};

// A missing file gives a fixed text, so one equality checks both unchanged bytes and a file that
// is still absent.
QByteArray Contenuto(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(mancante)");
}

} // namespace

TEST(EstrazioneFormati, LeSigleDelMasterNellOrdineDellaVista)
{
    Estrazione e;
    const QString& master = e.master;
    CartellaTemporanea& cartella = e.cartella;
    EXPECT_EQ(EstrazioneFormati::Sigle(master),
              (QStringList{"000", "AAA", "BBB", "CCC"}));
    EXPECT_EQ(EstrazioneFormati::Sigle(cartella.file(QStringLiteral("manca.mdb"))), std::nullopt);
    cartella.scrivi(QStringLiteral("rotto.mdb"), "non un database");
    EXPECT_EQ(EstrazioneFormati::Sigle(cartella.file(QStringLiteral("rotto.mdb"))), std::nullopt);
}

TEST(EstrazioneFormati, DecideLaPrimaVoceDiOgniSigla)
{
    using V = std::vector<std::pair<QString, bool>>;
    // A is ticked first, so its later unticked item changes nothing; B is unticked first, so its
    // later tick does not save it; C has one unticked item. That leaves B and C.
    EXPECT_EQ(EstrazioneFormati::DaEliminare(V{{"A", true}, {"B", false}, {"A", false}, {"B", true}, {"C", false}}),
              (QStringList{"B", "C"}));
    EXPECT_EQ(EstrazioneFormati::DaEliminare(V{}), QStringList{});
}

// The ticked codes keep their formats in both tables, by their exact text; codes no item lists stay; the master
// is not touched and nothing is left behind, also over the leftovers of an earlier run.
TEST(EstrazioneFormati, TieneLeSigleSpuntateInEntrambeLeTabelle)
{
    Estrazione e;
    e.cartella.scrivi(QStringLiteral("FormatiTmp.mdb"), "avanzo di una compattazione");
    e.cartella.scrivi(QStringLiteral("~Formati.mdb-journal"), "giornale di una copia precedente");
    const QByteArray prima = Contenuto(e.master);
    // The fixture outlives the loop: the first pass meets the planted leftovers and no result, the
    // second replaces the result of the first.
    for (const bool esistente : {false, true}) {
        SCOPED_TRACE(esistente ? "sopra il database di prima" : "primo database");
        ASSERT_EQ(e.Estrai({QStringLiteral("BBB"), QStringLiteral("CCC")}), QString());
        EXPECT_EQ(e.fasi, (QStringList{"Copia database in corso...", "Eliminazione dei formati non necessari in corso...",
                                     "Compattazione database in corso..."}));
        // Of the five front codes BBB and CCC go, while bbb stays because the match is by exact
        // text. RRR stays in the back table because it was not among the codes passed.
        EXPECT_EQ(Estrazione::Sigle(e.risultato, "Formati"), (QStringList{"000", "AAA", "bbb"}));
        EXPECT_EQ(Estrazione::Sigle(e.risultato, "FormatiRetro"), (QStringList{"000", "AAA", "RRR"}));
        EXPECT_EQ(DatabaseAperto::Apri(e.risultato, false)->ControllaIntegrita(false), QStringLiteral("ok"));
        EXPECT_EQ(Contenuto(e.master), prima);
        EXPECT_EQ(e.Avanzi(), QStringList{});
    }
}

// Whatever fails, the database of before stays byte for byte, and so does its absence.
TEST(EstrazioneFormati, UnFallimentoLasciaIlDatabaseComEra)
{
    struct Caso {
        const char* nome;
        std::function<void(Estrazione&)> prepara;
        const char* errore;
    };
    // Kept outside the cases so that the database opened by prepara is still held while Estrai
    // runs.
    std::unique_ptr<DatabaseAperto> editore;
    const std::vector<Caso> casi = {
        {"tenuto aperto da un altro",
         [&](Estrazione& e) { editore = DatabaseAperto::Apri(e.risultato, false); },
         "Il database 'Formati.mdb' è in uso: chiuderlo e riprovare"},
        {"una tabella mancante a metà",
         [](Estrazione& e) {
             // A named connection leaves the default one alone. The local handle ends with the
             // lambda, which lets the loop remove the connection by name.
             QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("guasto"));
             db.setDatabaseName(e.master);
             ASSERT_TRUE(db.open());
             QSqlQuery(db).exec(QStringLiteral("DROP TABLE FormatiRetro"));
             db.close();
         },
         "Impossibile eliminare i formati del cliente 'BBB' dalla tabella FormatiRetro"},
        {"master illeggibile",
         [](Estrazione& e) { QFile::remove(e.master); e.cartella.scrivi(QStringLiteral("Immagini Documenti/Formati.mdb"), "rotto"); },
         "non è un database valido"},
    };
    for (const bool esistente : {true, false}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (esistente ? ", sopra il database di prima" : ", senza database"));
            Estrazione e;
            if (esistente) {
                ASSERT_EQ(e.Estrai({QStringLiteral("CCC")}), QString());
            }
            // Taken before prepara does its damage. Without an earlier result it is the text for a
            // missing file, so the comparison below then requires that none was created.
            const QByteArray prima = Contenuto(e.risultato);
            if (!esistente && std::string(c.nome) == "tenuto aperto da un altro")
                continue;
            c.prepara(e);
            // The earlier result still holds BBB, so a replacement that went through would show in
            // the bytes.
            const QString errore = e.Estrai({QStringLiteral("BBB")});
            // The file must stay held until Estrai has returned, and be released before the
            // fixture is destroyed.
            editore.reset();
            QSqlDatabase::removeDatabase(QStringLiteral("guasto"));
            EXPECT_TRUE(errore.contains(QString::fromUtf8(c.errore))) << errore.toStdString();
            EXPECT_EQ(Contenuto(e.risultato), prima);
            EXPECT_EQ(e.Avanzi(), QStringList{});
        }
    }
}
