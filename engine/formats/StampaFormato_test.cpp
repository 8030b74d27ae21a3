/*
 * Exercises StampaFormato through a test engine: the exits that print nothing, the refusal while
 * busy, the orientation of the page, a printer error and a print to a real queue. Outcomes are
 * read from the engine's log lines, its busy flags and the PDF files made. The last test is
 * skipped when no test queue is set.
 */
#include "engine/formats/ObjFormatoPagina.h"

#include "engine/document/testsupport/ProvaStampaPagine.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(StampaFormato, UscitaSenzaStampaConFlagRipristinati)
{
    struct Caso {
        const char* nome;
        QString stampante;
        const char* riga;
    };
    const Caso casi[] = {
        {"nome vuoto", QString(), "StampaFormato> Stampante non impostata"},
        {"non installata", QStringLiteral("Non installata"),
         "StampaFormato> Stampante non installata nel sistema 'Non installata'"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        MotorePagineProva m;
        // Set to true beforehand so that the check at the end means something: this flag must
        // still be true when ServerOccupato is false again.
        ProvaObjVelmora::setServerOccupatoInterno(m.engine, true);
        m.formato->StampaFormato(c.stampante);
        EXPECT_TRUE(m.HaRiga(QString::fromUtf8(c.riga)));
        EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaFormato> Esce")));
        EXPECT_FALSE(m.engine.ServerOccupato());
        EXPECT_TRUE(ProvaObjVelmora::ServerOccupatoInterno(m.engine));
    }
}

TEST(StampaFormato, OccupatoSoloAvviso)
{
    MotorePagineProva m;
    // Here the public flag is set, unlike in the test above. The call must stop before it logs
    // "Entra", and must leave the flag as it found it.
    ProvaObjVelmora::setServerOccupato(m.engine, true);
    m.formato->StampaFormato(QStringLiteral("x"));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaFormato> Server occupato")));
    EXPECT_FALSE(m.HaRiga(QStringLiteral("StampaFormato> Entra")));
    EXPECT_FALSE(m.HaRiga(QStringLiteral("StampaFormato> Esce")));
    EXPECT_TRUE(m.engine.ServerOccupato());
}

TEST(StampaFormato, OrientamentoDelFormatoSullaStampantePdf)
{
    struct Caso {
        enmOrientamentoPagina orientamento;
        bool orizzontale;
    };
    for (const Caso& c : {Caso{vlopVerticale, false}, Caso{vlopOrizzontale, true}}) {
        SCOPED_TRACE(c.orizzontale);
        MotorePagineProva m;
        const QString pdf = m.StampantePdf();
        m.formato->setDescrizione(QStringLiteral("Fattura"));
        m.formato->setOrientamentoImmagine(c.orientamento);
        m.formato->StampaFormato(pdf);
        const QString file = m.cartella.file(QStringLiteral("pdf/Fattura.pdf"));
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(StampanteDiProva::PaginePdf(file), 1);
        // A text such as "595 x 842 pts" splits into the width at 0, "x" at 1 and the height at 2.
        // 595 is not greater than 842, so that page is upright.
        const QStringList misura = StampanteDiProva::InfoPdf(file, QStringLiteral("Page size")).split(QLatin1Char(' '));
        ASSERT_GE(misura.size(), 3);
        EXPECT_EQ(misura.at(0).toDouble() > misura.at(2).toDouble(), c.orizzontale);
        EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaFormato> Stampante determinata '") + pdf + QLatin1Char('\'')));
        // LeadMain is shared, so the picture of the format must not stay in it after the print.
        EXPECT_FALSE(frmNeed::Istanza().LeadMain().HaBitmap());
        EXPECT_FALSE(m.engine.ServerOccupato());
    }
}

TEST(StampaFormato, ErroreDellaStampanteRegistratoELavoroAnnullato)
{
    MotorePagineProva m;
    const QString pdf = m.StampantePdf();
    m.formato->setDescrizione(QString());   // the PDF printer cannot name a file after an empty job name
    m.formato->StampaFormato(pdf);
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaFormato> Errore Stampante: '%1'").arg(PrintControl::FilePdf)));
    EXPECT_TRUE(QDir(m.cartella.file(QStringLiteral("pdf"))).isEmpty());
    EXPECT_FALSE(m.engine.ServerOccupato());
}

TEST(StampaFormatoCups, CampioneArrivaAllaStampanteDiProva)
{
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "VELMORA_TEST_PRINTER non impostata";
    MotorePagineProva m;
    // The unique name becomes the job's description, by which the arrival is recognised below.
    const QString descrizione = StampanteDiProva::NomeUnico(QStringLiteral("Formato"));
    m.formato->setDescrizione(descrizione);
    m.formato->StampaFormato(StampanteDiProva::Coda());
    const auto arrivo = StampanteDiProva::AttendiArrivo(descrizione);
    ASSERT_TRUE(arrivo);
    EXPECT_EQ(StampanteDiProva::PaginePdf(arrivo->documento), 1);
    // A job that arrives without the "sides" attribute counts as one-sided.
    EXPECT_EQ(arrivo->attributi.value(QStringLiteral("sides"), QStringLiteral("one-sided")), QStringLiteral("one-sided"));
}
