#include "console/mainwindow/frmPrincipale.h"

#include "components/printerinfo/testsupport/ProvaInfoStampanti.h"
#include "console/mainwindow/testsupport/ConsolePrincipale.h"
#include "console/startup/Comuni.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(CollegamentoPrincipale, UnaStampaPostaNellArrivoEImportataDalTickEStampata)
{
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "no test printer (scripts/start-test-printer)";
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    const QString arrivo = console.dati.file(QStringLiteral("Root/Pubblica"));
    ASSERT_TRUE(QDir().mkpath(arrivo));

    const QString descrizione = StampanteDiProva::NomeUnico(QStringLiteral("Bolla"));
    const QByteArray evl = EvlStampa::Documento(QStringLiteral("ARR"), descrizione, StampanteDiProva::Coda(), false,
                                                "Riga della bolla\r\n");
    // written aside and renamed, as a client drops it
    QFile scritto(arrivo + QStringLiteral("/bolla.tmp"));
    ASSERT_TRUE(scritto.open(QIODevice::WriteOnly));
    scritto.write(evl);
    scritto.close();
    ASSERT_TRUE(QFile::rename(scritto.fileName(), arrivo + QStringLiteral("/bolla.evl")));

    // other tests share the test printer: its queue as the engine last read it must not hold the print back
    CampiStampante campi;
    campi.PrinterName = StampanteDiProva::Coda();
    ProvaInfoStampanti::StampanteControllata(*ProvaObjVelmora::PrinterInfo(*mobjVelmora), campi);
    mobjVelmora->setIntervalloServer(1);
    mobjVelmora->setServerInPausa(false);

    ColListaStampe* stampe = mobjVelmora->ListaStampe();
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] {
        return !QFile::exists(arrivo + QStringLiteral("/bolla.evl")) && stampe->StampeEffettuate()->CountDocumenti() == 1;
    })) << console.Log().toStdString();
    const auto arrivato = StampanteDiProva::AttendiArrivo("mario " + descrizione);
    mobjVelmora->setServerInPausa(true);
    ASSERT_TRUE(ConsolePrincipale::Attendi([] { return !mobjVelmora->ServerOccupatoPerCicloInterno(); }));
    ASSERT_TRUE(arrivato);
    EXPECT_EQ(StampanteDiProva::PaginePdf(arrivato->documento), 1);

    // the link followed the engine: the tick logged, nothing put in quarantine, the counts
    // the counts are refreshed once control is back in the event loop
    EXPECT_TRUE(ConsolePrincipale::Attendi(
        [&] { return console.Strumento("tStampeEffettuate")->text() == QStringLiteral("Stampe effettuate (1)"); }))
        << console.Strumento("tStampeEffettuate")->text().toStdString();
    EXPECT_FALSE(QDir(arrivo + QStringLiteral("/Quarantena")).exists());
    EXPECT_TRUE(console.Log().contains("mobjctVelmora_ObjVelmoraLibero> Entra. "));
}
