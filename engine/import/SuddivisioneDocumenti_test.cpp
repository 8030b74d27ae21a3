#include "engine/import/SuddivisioneDocumenti.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "components/log/ObjLogs.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

struct Esito {
    qint64 blocchi;
    QList<QByteArray> contenuti;
    bool troncato;
};

Esito Suddividi(const QByteArray& file)
{
    CartellaTemporanea cartella;
    ObjLogs log;
    const QString percorso = cartella.scrivi(QStringLiteral("file.evl"), file);
    SuddivisioneDocumenti s(&log);
    Esito e{s.SuddividiDocumenti(percorso, cartella.path()), {}, s.Troncato()};
    for (qint64 i = 1; i <= e.blocchi; ++i)
        e.contenuti << cartella.leggi(SuddivisioneDocumenti::NomeBlocco(i));
    return e;
}

// The file given in pieces of misura bytes, as the import reads it: each call gets what the last one did not
// consume and the new bytes.
Esito APezzi(const QByteArray& file, qsizetype misura)
{
    ObjLogs log;
    SuddivisioneDocumenti s(&log);
    Esito e{0, {}, false};
    QByteArray tenuti;
    for (qsizetype letti = 0;;) {
        const QByteArray nuovo = file.mid(letti, misura);
        letti += nuovo.size();
        tenuti += nuovo;
        const qsizetype consumati = s.Scorri(tenuti, nuovo.isEmpty(), [&](qint64 numero, const QByteArray& blocco) {
            EXPECT_EQ(numero, e.contenuti.size() + 1);
            e.contenuti << QByteArray(blocco.constData(), blocco.size());
        });
        if (nuovo.isEmpty())
            break;
        tenuti.remove(0, consumati);
    }
    e.blocchi = s.Blocchi();
    e.troncato = s.Troncato();
    return e;
}

} // namespace

TEST(SuddivisioneDocumenti, NomiDeiBlocchiInQuattroCifre)
{
    EXPECT_EQ(SuddivisioneDocumenti::NomeBlocco(1), QStringLiteral("Tmp_0001.tmp"));
    EXPECT_EQ(SuddivisioneDocumenti::NomeBlocco(12345), QStringLiteral("Tmp_12345.tmp"));
}

TEST(SuddivisioneDocumenti, BlocchiERigheFuori)
{
    struct Caso { const char* file; QList<QByteArray> attesi; };
    const Caso casi[] = {
        {"prima\r\n[INIZIODOCUMENTO]\r\na\r\n[FINEDOCUMENTO]\r\ntra\r\n  [iniziodocumento]  \r\nb\r\n[FineDocumento]\r\ndopo\r\n",
         {"[INIZIODOCUMENTO]\r\na\r\n[FINEDOCUMENTO]\r\n", "  [iniziodocumento]  \r\nb\r\n[FineDocumento]\r\n"}},
        {"[INIZIODOCUMENTO] x\r\na\r\n", {}},
        {"[INIZIODOCUMENTO]\r\na\r\n[INIZIODOCUMENTO]\r\nb\r\n[FINEDOCUMENTO]\r\n",
         {"[INIZIODOCUMENTO]\r\na\r\n", "[INIZIODOCUMENTO]\r\nb\r\n[FINEDOCUMENTO]\r\n"}},
        {"[INIZIODOCUMENTO]\ra\rultima", {"[INIZIODOCUMENTO]\r\na\r\nultima\r\n"}},
        {"[INIZIODOCUMENTO]\r\na\r\nb\rc\r\n[FINEDOCUMENTO]\r\n[INIZIODOCUMENTO]\r\nd\r\n",
         {"[INIZIODOCUMENTO]\r\na\r\nb\r\nc\r\n[FINEDOCUMENTO]\r\n", "[INIZIODOCUMENTO]\r\nd\r\n"}},
        {"[INIZIODOCUMENTO]\na\n[FINEDOCUMENTO]\n", {}},
        {"", {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.file);
        const Esito e = Suddividi(QByteArray(c.file));
        EXPECT_EQ(e.blocchi, c.attesi.size());
        EXPECT_EQ(e.contenuti, c.attesi);
    }
}

TEST(SuddivisioneDocumenti, RigaLungaOltreIlBlocco)
{
    const QByteArray lunga(2500000, 'x');
    const Esito e = Suddividi("[INIZIODOCUMENTO]\r\n" + lunga + "\r\n[FINEDOCUMENTO]\r\n");
    ASSERT_EQ(e.blocchi, 1);
    EXPECT_EQ(e.contenuti[0], "[INIZIODOCUMENTO]\r\n" + lunga + "\r\n[FINEDOCUMENTO]\r\n");
}

// The file is read a mebibyte at a time: a CR LF, a CR or a marker across that edge is still one line end.
TEST(SuddivisioneDocumenti, FineRigaACavalloDellaLettura)
{
    const QByteArray inizio = "[INIZIODOCUMENTO]\r\n";
    constexpr qsizetype lettura = 1024 * 1024;
    for (const qsizetype spostamento : {-2, -1, 0, 1}) {
        SCOPED_TRACE(spostamento);
        const QByteArray riempi(lettura - inizio.size() - 1 + spostamento, 'x');
        for (const char* fine : {"\r\n", "\r", "\n\r"}) {
            const QByteArray file = inizio + riempi + fine + "[FINEDOCUMENTO]\r\ndopo\r\n";
            const Esito e = Suddividi(file);
            ASSERT_EQ(e.blocchi, 1);
            const QByteArray riga = qstrcmp(fine, "\n\r") == 0 ? riempi + "\n" : riempi;
            EXPECT_EQ(e.contenuti[0], inizio + riga + "\r\n[FINEDOCUMENTO]\r\n");
        }
    }
}

// Pieces of any size give the blocks of the whole file: lines, CR LF pairs and markers cut at every place,
// and a line outside the blocks longer than any piece, with a start marker late in it that is no start line.
TEST(SuddivisioneDocumenti, APezziComeIntero)
{
    const QByteArray file = "prima\r\n[INIZIODOCUMENTO]\r\na\r\n[FINEDOCUMENTO]\r\n" + QByteArray(300, 'y')
                            + "[INIZIODOCUMENTO]\r\n  [iniziodocumento]  \r\nb\rc\r\n[INIZIODOCUMENTO]\r\nd\r\n"
                              "[FINEDOCUMENTO]\r\ntra\n\r[INIZIODOCUMENTO]\r\nultimo";
    const Esito intero = Suddividi(file);
    ASSERT_EQ(intero.blocchi, 4);
    EXPECT_TRUE(intero.troncato);
    for (const qsizetype misura : {1, 2, 3, 5, 7, 16, 64, 1000}) {
        SCOPED_TRACE(misura);
        const Esito e = APezzi(file, misura);
        EXPECT_EQ(e.blocchi, intero.blocchi);
        EXPECT_EQ(e.contenuti, intero.contenuti);
        EXPECT_EQ(e.troncato, intero.troncato);
    }
}

// Cut: the file ends inside a block; one that ends between blocks or after its last end line is whole.
TEST(SuddivisioneDocumenti, TroncatoSoloDentroUnBlocco)
{
    struct Caso { const char* file; bool troncato; };
    const Caso casi[] = {
        {"[INIZIODOCUMENTO]\r\na\r\n[FINEDOCUMENTO]\r\n", false},
        {"[INIZIODOCUMENTO]\r\na\r\n[FINEDOCUMENTO]", false},
        {"[INIZIODOCUMENTO]\r\na\r\n[FINEDOCUMENTO]\r\nfuo", false},
        {"[INIZIODOCUMENTO]\r\na\r\n[FINEDOCUMENTO]\r\n[INIZIODOC", false},
        {"[INIZIODOCUMENTO]\r\na\r\n", true},
        {"[INIZIODOCUMENTO]\r\na\r\n[FINEDOC", true},
        {"[INIZIODOCUMENTO]\r\n[INIZIODOCUMENTO]\r\n", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Suddividi(c.file).troncato, c.troncato);
        EXPECT_EQ(APezzi(c.file, 4).troncato, c.troncato);
    }
}
