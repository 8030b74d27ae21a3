#include "engine/server/ObjVelmora.h"

#include "common/Cp1252.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/CProprietaStampa.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/print/RawPrintJob.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray DocumentoStampa(const QString& id, const QString& descrizione, const QString& stampante, bool diretta,
                           const QByteArray& corpo)
{
    QByteArray evl = "[INIZIODOCUMENTO]\r\n[FormatoDocumento]=2\r\n[VersioneFileDocumento]=1.0.4\r\n";
    evl += "[IDDocumento]=" + id.toLatin1() + "\r\n[DataDocumento]=16/12/2026\r\n";
    evl += "[DescrizioneDocumento]=" + Cp1252::encode(descrizione) + "\r\n";
    evl += "[PrioritaDocumento]=3\r\n[SiglaClienteDocumento]=ROSSI\r\n[CodiceDittaDocumento]=01\r\n"
           "[CodiceSuddivisioneDocumento]=MI\r\n[UtenteDocumento]=mario\r\n"
           "[IndirizzoNotificaDocumento]=mario@esempio.it\r\n[CodiceIntestatarioDocumento]=C001\r\n"
           "[RagSocIntestatarioDocumento]=Rossi S.p.A.\r\n[LinguaDocumento]=IT\r\n"
           "[InizioCatalogoDocumento]\r\n[Grassetto]=27;69;0;0;0;0;0;27;70;0;0;0;0;0;\r\n"
           "[Compresso]=15;0;0;0;0;0;0;18;0;0;0;0;0;0;\r\n[Doppio]=27;119;49;0;0;0;0;27;119;48;0;0;0;0;\r\n"
           "[Ripassa]=27;71;0;0;0;0;0;27;72;0;0;0;0;0;\r\n[Dodicesimi]=27;77;0;0;0;0;0;27;80;0;0;0;0;0;\r\n"
           "[LetterQuality]=27;120;49;0;0;0;0;27;120;48;0;0;0;0;\r\n"
           "[Sottolineato]=27;45;49;0;0;0;0;27;45;48;0;0;0;0;\r\n[Custom-A]=27;52;0;0;0;0;0;27;53;0;0;0;0;0;\r\n"
           "[Custom-B]=27;67;0;0;0;0;0;27;68;0;0;0;0;0;\r\n[Custom-C]=27;83;0;0;0;0;0;27;84;0;0;0;0;0;\r\n"
           "[CatalogoEbcdic]=N\r\n[FineCatalogoDocumento]\r\n"
           "[IPDelPCDelDocumento]=127.0.0.1\r\n[AnteprimaDocumento]=N\r\n[InizioDatiStampa]\r\n";
    evl += "[NomeStampante]=" + stampante.toLatin1() + "\r\n[NumeroCopie]=1\r\n[StampareBanner]=N\r\n"
           "[DimensioneStampa]=1\r\n[OrientamentoStampa]=1\r\n[BinStampante]=7\r\n";
    evl += QByteArray("[StampaDiretta]=") + (diretta ? "S" : "N") + "\r\n";
    evl += QByteArray("[StampaDirettaFinePagina]=") + (diretta ? "S" : "N") + "\r\n";
    evl += QByteArray("[StampaDirettaFoglioBianco]=N\r\n[StampaDirettaRigheBianche]=") + (diretta ? "1" : "0")
           + "\r\n[StampaFronteRetro]=1\r\n[InizioCorpoDocumento]\r\n";
    evl += corpo + "[FineCorpoDocumento]\r\n[FINEDOCUMENTO]\r\n";
    return evl;
}

// A started engine whose events are written down in order, with the print service on and the cycle running
// every second.
class StradaStampa : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (StampanteDiProva::Coda().isEmpty())
            GTEST_SKIP() << "no test printer (scripts/start-test-printer)";
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
        QDir(cartella.path()).mkpath(QStringLiteral("lavoro"));
        const auto nota = [this](const QString& e) { eventi << e; };
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAccodato, [=](ObjDocumento* d) { nota("Accodato " + d->IdDocumento()); });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraInzioCicloInterno, [=] { nota("InzioCicloInterno"); });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoSelezionato,
                         [=](ObjDocumento* d, bool&) { nota("Selezionato " + d->IdDocumento()); });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraInizializzaPrintServer,
                         [=](ObjDocumento* d, bool&) { nota("InizializzaPrintServer " + d->IdDocumento()); });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAperturaJobDiStampa, [=] { nota("AperturaJobDiStampa"); });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAvanzamentoStampa,
                         [=](qint32 p, ObjDocumento*, bool&) { nota(QStringLiteral("AvanzamentoStampa %1").arg(p)); });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAvanzamentoStampaDiretta,
                         [=](qint32 kb, qint32 tot, ObjDocumento*, bool&) {
                             nota(QStringLiteral("AvanzamentoStampaDiretta %1 %2").arg(kb).arg(tot));
                         });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoNuovoStato, [=](ObjDocumento* d, enmStatoDocumento) {
            nota(QStringLiteral("NuovoStato %1 %2").arg(d->IdDocumento()).arg(d->StatoDocumento()));
        });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraTerminaPrintServer,
                         [=](ObjDocumento* d, const QString&, qint32 codice, bool stampato) {
                             nota(QStringLiteral("TerminaPrintServer %1 %2 %3").arg(d->IdDocumento()).arg(codice).arg(stampato));
                         });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraLibero, [=] { nota("Libero"); });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraFineCicloInterno, [=] { nota("FineCicloInterno"); });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoEliminazione,
                         [=](ObjDocumento* d, bool&) { nota("Eliminazione " + d->IdDocumento()); });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoEliminato, [=](const QString& id) { nota("Eliminato " + id); });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraEventoLog,
                         [this](const QString& riga, LogTipiEventi tipo) { righe << QString::number(tipo) + " " + riga; });
    }
    void TearDown() override { VbDate::setScostamentoOrologio(0); }

    QString Lavoro(const QString& relativo = {}) const
    {
        return cartella.file(QStringLiteral("lavoro")) + (relativo.isEmpty() ? QString() : "/" + relativo);
    }
    // Waits, with the event loop running, until the condition holds.
    static bool Attendi(const std::function<bool()>& condizione, int secondi = 90)
    {
        QElapsedTimer orologio;
        orologio.start();
        while (!condizione() && orologio.elapsed() < secondi * 1000)
            QTest::qWait(50);
        return condizione();
    }
    // The events from the first of `primo` on, without the repeated ones a second tick may add.
    QStringList Da(const QString& primo) const { return eventi.mid(eventi.indexOf(primo)); }

    CartellaTemporanea cartella;
    ObjVelmora engine;
    QStringList eventi;
    QStringList righe;   // the engine log, shown when a step fails
};

TEST_F(StradaStampa, ImmaginiERawStampatiDalCicloEPoiEliminatiDallaManutenzione)
{
    const QString raw = qEnvironmentVariable("VELMORA_TEST_RAW_PRINTER");
    const QString descrizione = StampanteDiProva::NomeUnico(QStringLiteral("Bolla"));
    QByteArray corpoImmagini;
    for (int riga = 1; riga <= 70; ++riga)   // more than one page
        corpoImmagini += "Riga " + QByteArray::number(riga) + " della bolla\r\n";
    const QByteArray corpoRaw = "Riga \"uno\" per\xF2\r\n\x1B" "Egrassetto\r\n";
    const QByteArray evl = DocumentoStampa("IMG", descrizione, StampanteDiProva::Coda(), false, corpoImmagini)
                           + DocumentoStampa("RAW", descrizione + " raw", raw, true, corpoRaw);

    engine.InizializzaServer(Lavoro(), QString(), true);
    CProprietaStampa* stampa = engine.ProprietaStampa();
    stampa->setServizioStampaAbilitato(true);
    stampa->setTempoEliminazioneStampeEffettuate(1);
    engine.setModoAsincrono(true);
    engine.setIntervalloServer(1);
    ASSERT_EQ(engine.ImportaFileEvl(cartella.scrivi(QStringLiteral("arrivo.evl"), evl)), vleiImportato);
    engine.setServerInPausa(false);

    ColListaStampe* lista = engine.ListaStampe();
    ASSERT_TRUE(Attendi([&] { return eventi.contains("FineCicloInterno") && lista->StampeEffettuate()->CountDocumenti() == 2; }))
        << eventi.join('\n').toStdString() << "\n" << righe.join('\n').toStdString();
    engine.setServerInPausa(true);
    ASSERT_TRUE(Attendi([&] { return !engine.ServerOccupatoPerCicloInterno(); }));

    const QStringList attesi = {
        "Accodato 0IMG", "Accodato 0RAW", "InzioCicloInterno",
        "Selezionato 0IMG", "InizializzaPrintServer 0IMG", "AperturaJobDiStampa",
        "AvanzamentoStampa 0", "AvanzamentoStampa 1", "AvanzamentoStampa 2",
        "NuovoStato 0IMG 3", "TerminaPrintServer 0IMG 0 1",
        "Selezionato 0RAW", "InizializzaPrintServer 0RAW", "AvanzamentoStampaDiretta 1 1",
        "NuovoStato 0RAW 3", "TerminaPrintServer 0RAW 0 1",
        "Libero", "FineCicloInterno",
    };
    EXPECT_EQ(eventi.mid(0, attesi.size()), attesi);

    // the jobs as the printers received them
    const auto arrivo = StampanteDiProva::AttendiArrivo("mario " + descrizione);
    ASSERT_TRUE(arrivo);
    EXPECT_EQ(StampanteDiProva::PaginePdf(arrivo->documento), 2);
    const RawPrintJob* diretta = ProvaObjVelmora::PrintDirect(engine);
    QFile spool(QStringLiteral("%1/d%2-001").arg(qEnvironmentVariable("VELMORA_TEST_CUPS_SPOOL"))
                    .arg(diretta->JobId(), 5, 10, QLatin1Char('0')));
    ASSERT_TRUE(Attendi([&] { return spool.exists(); }, 30));
    ASSERT_TRUE(spool.open(QIODevice::ReadOnly));
    EXPECT_EQ(spool.readAll().toHex(' '), (corpoRaw + "\f \r\n").toHex(' '));

    // past the retention and the five-minute mark the next tick deletes both
    eventi.clear();
    VbDate::setScostamentoOrologio(6 * 60);
    ProvaObjVelmora::TimerServer_TimerEvent(engine);
    for (const QString id : {"0IMG", "0RAW"}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_LT(eventi.indexOf("Eliminazione " + id), eventi.indexOf("Eliminato " + id));
        EXPECT_GE(eventi.indexOf("Eliminazione " + id), 0);
    }
    EXPECT_EQ(lista->CountDocumenti(), 0);
    for (const QString& cartellaDocumenti : {QStringLiteral("FileDocumenti"), QStringLiteral("FileDocumenti/FileCorpiOriginali"),
                                           QStringLiteral("FileDocumenti/FileCorpiImmagini")})
        EXPECT_EQ(QDir(Lavoro(cartellaDocumenti)).entryList(QDir::Files), QStringList()) << cartellaDocumenti.toStdString();
    // no page folder is left behind either
    EXPECT_EQ(QDir(Lavoro("TmpVelSrv")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
