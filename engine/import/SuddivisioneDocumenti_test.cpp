#include "engine/import/SuddivisioneDocumenti.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "components/log/ObjLogs.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

struct Esito {
    qint32 blocchi;
    QList<QByteArray> contenuti;
    bool oltre;
};

Esito Suddividi(const QByteArray& file, qint32 massimo = SuddivisioneDocumenti::MassimoDocumenti)
{
    CartellaTemporanea cartella;
    ObjLogs log;
    const QString percorso = cartella.scrivi(QStringLiteral("file.evl"), file);
    SuddivisioneDocumenti s(&log, massimo);
    Esito e{s.SuddividiDocumenti(percorso, cartella.path()), {}, s.OltreIlLimite()};
    for (qint32 i = 1; i <= e.blocchi; ++i)
        e.contenuti << cartella.leggi(SuddivisioneDocumenti::NomeBlocco(i));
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
        EXPECT_FALSE(e.oltre);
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

TEST(SuddivisioneDocumenti, SiFermaAlLimite)
{
    QByteArray file;
    for (int i = 0; i < 5; ++i)
        file += "[INIZIODOCUMENTO]\r\n" + QByteArray::number(i) + "\r\n[FINEDOCUMENTO]\r\n";
    const Esito e = Suddividi(file, 3);
    EXPECT_EQ(e.blocchi, 3);
    EXPECT_TRUE(e.oltre);
    EXPECT_EQ(e.contenuti[2], "[INIZIODOCUMENTO]\r\n2\r\n[FINEDOCUMENTO]\r\n");
}
