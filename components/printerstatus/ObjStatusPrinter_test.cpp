#include "components/printerstatus/ObjStatusPrinter.h"

#include "components/printerstatus/ObjStatusStampante.h"
#include "components/printerstatus/ProssimaStampante.h"
#include "components/printerstatus/testsupport/ProvaStatusPrinter.h"
#include "components/printerstatus/testsupport/ProvaStatusStampante.h"
#include "platform/print/testsupport/CodaDiProva.h"
#include "platform/print/testsupport/StampanteDiProva.h"
#include "platform/system/testsupport/HostMuto.h"

#include <QThreadPool>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

TEST(ProssimaStampante, IlGiroDelleStampanti)
{
    struct Caso {
        QStringList stampanti;
        const char* nome;
        const char* prossima;
    };
    const QStringList abc{"A", "B", "C"};
    const Caso casi[] = {
        {{}, "", ""},              // no printer: the name stays empty
        {{}, "X", ""},
        {{"A"}, "A", "A"},         // one printer is read at every tick
        {abc, "A", "B"},
        {abc, "B", "C"},
        {abc, "C", "A"},           // after the last, the first
        {abc, "", "A"},            // an empty name: the first
        {abc, "X", "A"},           // not installed (a queue removed): the first, not X at every tick
        {abc, "b", "A"},           // names compare exactly
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.stampanti.join(QLatin1Char(',')).toStdString() + " / " + c.nome);
        EXPECT_EQ(ProssimaStampante(c.stampanti, QString::fromUtf8(c.nome)), QString::fromUtf8(c.prossima));
    }
}

namespace {

class PollerCups : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (StampanteDiProva::Coda().isEmpty())
            GTEST_SKIP() << "VELMORA_TEST_PRINTER not set (scripts/start-test-printer starts one)";
    }

    // Keeps what each event carried; a handler of the test's may act during the event.
    void Ascolta(ObjStatusPrinter& poller, std::function<void(ObjStatusStampante&)> durante = {})
    {
        QObject::connect(&poller, &ObjStatusPrinter::StampanteControllata, &poller,
                         [this, durante](ObjStatusStampante* record) {
                             letture << record->PrinterName() + QLatin1Char('|') + record->DescrizioneStatoStampante()
                                            + QLatin1Char('|') + record->IPHost();
                             if (durante)
                                 durante(*record);
                         });
    }

    // The printers the poller walks, the PDF printer last.
    static QStringList Stampanti() { return StampantiInstallate(pdf).Elenco(); }

    // The first printer, read before the poller walked and after: other tests add and remove queues meanwhile.
    static ::testing::AssertionResult LaPrima(const QString& nome, const QStringList& prima)
    {
        const QStringList dopo = Stampanti();
        if (nome == prima.first() || nome == dopo.first())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << nome.toStdString() << " is not " << prima.first().toStdString()
                                             << " nor " << dopo.first().toStdString();
    }

    // The printer after `letta`, in the list read before the tick or in the one read now.
    static ::testing::AssertionResult LaSeguente(const QString& nome, const QString& letta, const QStringList& prima)
    {
        const QStringList dopo = Stampanti();
        for (const QStringList& elenco : {prima, dopo}) {
            const qsizetype posizione = elenco.indexOf(letta);
            if (posizione >= 0 && posizione + 1 < elenco.size() && elenco.at(posizione + 1) == nome)
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << nome.toStdString() << " does not follow " << letta.toStdString();
    }

    // A queue of the test's own, which no other test prints to or stops.
    ::testing::AssertionResult CreaCoda()
    {
        propria.emplace(CodaDiProva::NomeUnico(QStringLiteral("Giro")), QStringLiteral("socket://localhost:9"));
        if (propria->Pronta())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << propria->Errore().toStdString();
    }

    static inline const QString pdf = QStringLiteral("Velmora PDF Giro");
    QStringList letture;
    std::optional<CodaDiProva> propria;
};

} // namespace

TEST_F(PollerCups, OgniTickLeggeLaStampanteNominataENominaLaSeguente)
{
    const QStringList primaDellaCreazione = Stampanti();
    ObjStatusPrinter poller(ProvaStatusStampante::Contesto(false, pdf));
    const objTimer& timer = ProvaStatusPrinter::Timer(poller);
    EXPECT_TRUE(LaPrima(poller.NextDeviceNameToCheck(), primaDellaCreazione));
    EXPECT_EQ(timer.TimerInterval(), 10000);
    EXPECT_FALSE(timer.TimerEnabled());
    poller.StartCheck();
    EXPECT_TRUE(timer.TimerEnabled());
    EXPECT_EQ(timer.TimerInterval(), 10000);
    Ascolta(poller);

    ASSERT_TRUE(CreaCoda());
    const CodaDiProva& coda = *propria;
    poller.setNextDeviceNameToCheck(coda.Nome());
    QStringList prima = Stampanti();
    ASSERT_TRUE(ProvaStatusPrinter::Tick(poller));
    ASSERT_EQ(letture.size(), 1);
    EXPECT_EQ(letture.first(), coda.Nome() + QStringLiteral("|0 Pronto|127.0.0.1"));
    EXPECT_TRUE(LaSeguente(poller.NextDeviceNameToCheck(), coda.Nome(), prima));
    EXPECT_TRUE(timer.TimerEnabled());
    EXPECT_EQ(timer.TimerInterval(), 1500);

    // the PDF printer comes last: after it, the first
    poller.setNextDeviceNameToCheck(pdf);
    prima = Stampanti();
    ASSERT_TRUE(ProvaStatusPrinter::Tick(poller));
    EXPECT_EQ(letture.last(), pdf + QStringLiteral("|0 Pronto|"));
    EXPECT_TRUE(LaPrima(poller.NextDeviceNameToCheck(), prima));

    // an empty name reads nothing and names the first printer
    poller.setNextDeviceNameToCheck(QString());
    prima = Stampanti();
    ASSERT_TRUE(ProvaStatusPrinter::Tick(poller));
    EXPECT_EQ(letture.size(), 2);
    EXPECT_TRUE(LaPrima(poller.NextDeviceNameToCheck(), prima));

    // a name in another case is read (and found empty), then the walk starts over
    poller.setNextDeviceNameToCheck(coda.Nome().toLower());
    prima = Stampanti();
    ASSERT_TRUE(ProvaStatusPrinter::Tick(poller));
    EXPECT_EQ(letture.last(), QStringLiteral("|0 Pronto|"));
    EXPECT_TRUE(LaPrima(poller.NextDeviceNameToCheck(), prima));

    // the next queue removed: read once more, found empty, and the walk goes on over the others
    poller.setNextDeviceNameToCheck(coda.Nome());
    propria.reset();
    prima = Stampanti();
    ASSERT_TRUE(ProvaStatusPrinter::Tick(poller));
    EXPECT_EQ(letture.size(), 4);
    EXPECT_EQ(letture.last(), QStringLiteral("|0 Pronto|"));
    EXPECT_TRUE(LaPrima(poller.NextDeviceNameToCheck(), prima));
}

TEST_F(PollerCups, UnNomeDatoDuranteLEventoContaComeLaStampanteLetta)
{
    ObjStatusPrinter poller(ProvaStatusStampante::Contesto(false, pdf));
    Ascolta(poller, [&](ObjStatusStampante&) { poller.setNextDeviceNameToCheck(pdf); });
    poller.setNextDeviceNameToCheck(StampanteDiProva::Coda());
    const QStringList prima = Stampanti();
    ASSERT_TRUE(ProvaStatusPrinter::Tick(poller));
    EXPECT_EQ(letture.size(), 1);
    EXPECT_TRUE(LaPrima(poller.NextDeviceNameToCheck(), prima));
}

TEST_F(PollerCups, UnNomeDatoMentreSiLeggeSiLeggeAlTickDopo)
{
    ObjStatusPrinter poller(ProvaStatusStampante::Contesto(false, pdf));
    Ascolta(poller);
    ASSERT_TRUE(CreaCoda());
    poller.setNextDeviceNameToCheck(propria->Nome());
    ProvaStatusPrinter::AvviaTick(poller);
    poller.setNextDeviceNameToCheck(pdf);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ProvaStatusPrinter::TickInCorso(poller); }, 30000));
    EXPECT_EQ(letture, QStringList{propria->Nome() + QStringLiteral("|0 Pronto|127.0.0.1")});
    EXPECT_EQ(poller.NextDeviceNameToCheck(), pdf);
}

TEST_F(PollerCups, AvvioEArrestoDuranteUnTick)
{
    ObjStatusPrinter poller(ProvaStatusStampante::Contesto());
    const objTimer& timer = ProvaStatusPrinter::Timer(poller);
    poller.setNextDeviceNameToCheck(StampanteDiProva::Coda());

    // StartCheck while the tick reads arms the timer at once with 1.5 s; a tick then is not a second reading
    ProvaStatusPrinter::AvviaTick(poller);
    poller.StartCheck();
    EXPECT_TRUE(timer.TimerEnabled());
    EXPECT_EQ(timer.TimerInterval(), 1500);
    Ascolta(poller);
    ProvaStatusPrinter::AvviaTick(poller);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ProvaStatusPrinter::TickInCorso(poller); }, 30000));
    EXPECT_EQ(letture.size(), 1);
    EXPECT_TRUE(timer.TimerEnabled());

    // StopCheck during the event leaves the timer off
    QObject::connect(&poller, &ObjStatusPrinter::StampanteControllata, &poller,
                     [&](ObjStatusStampante*) { poller.StopCheck(); });
    ASSERT_TRUE(ProvaStatusPrinter::Tick(poller));
    EXPECT_EQ(letture.size(), 2);
    EXPECT_FALSE(timer.TimerEnabled());
}

TEST_F(PollerCups, UnPollerRilasciatoDuranteLaLetturaNonRiceveNulla)
{
    const HostMuto muto;
    CodaDiProva coda(CodaDiProva::NomeUnico(QStringLiteral("Muta")),
                     QStringLiteral("socket://127.0.0.1:%1").arg(muto.Porta()), QStringLiteral("127.0.0.1 Muta"));
    ASSERT_TRUE(coda.Pronta()) << coda.Errore().toStdString();
    int eventi = 0;
    {
        ObjStatusPrinter poller(ProvaStatusStampante::Contesto(true));
        QObject::connect(&poller, &ObjStatusPrinter::StampanteControllata, [&](ObjStatusStampante*) { ++eventi; });
        poller.setNextDeviceNameToCheck(coda.Nome());
        ProvaStatusPrinter::AvviaTick(poller);
        ASSERT_TRUE(ProvaStatusPrinter::TickInCorso(poller));
    }
    // the reading ends (500 ms without an answer) after its poller has gone
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(eventi, 0);
}
