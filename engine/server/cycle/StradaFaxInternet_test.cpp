#include "common/Cp1252.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "engine/channels/testsupport/ProvaCedolini.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/server/cycle/testsupport/ClienteFaxInternet.h"
#include "engine/server/cycle/testsupport/EvlFax.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// One fax document of an ".evl" file.
QByteArray Fax(const QString& id, const QString& numero)
{
    return EvlFax::Documento(id, {{QStringLiteral("[NumeroFax]=1234567"), numero},
                                  {QStringLiteral("[InviaFrontespizioFax]=S"), QStringLiteral("N")},
                                  {QStringLiteral("[NomeStampanteCedolinoFax]=Cedolini"), QString()}});
}

QStringList RigheRiepilogo(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList righe = Cp1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    righe.removeLast();
    return righe;
}

} // namespace

TEST(StradaFaxInternet, TreFaxDallEvlAlServizioEAllaStampante)
{
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "VELMORA_TEST_PRINTER not set (scripts/start-test-printer starts one)";
    CartellaTemporanea cartella;
    for (const char* c : {"lavoro", "pubblicazione", "riepilogo", "arrivo"})
        QDir(cartella.path()).mkpath(QString::fromLatin1(c));
    const QString pubblicazione = cartella.file(QStringLiteral("pubblicazione"));
    const QString arrivo = cartella.file(QStringLiteral("arrivo"));
    ObjVelmora engine;
    engine.InizializzaServer(cartella.file(QStringLiteral("lavoro")), QString(), false);
    CProprietaFax& fax = *engine.ProprietaFax();
    fax.setServizioFaxModemAbilitato(true);
    fax.setCreaSoloImmagini(true);
    fax.setPercorsoPubblicazioneRiepilogo(cartella.file(QStringLiteral("riepilogo")));
    fax.setStampaCedolinoFax(vlscfSempre);
    fax.setNomeStampanteCedolinoFax(StampanteDiProva::Coda());
    fax.setCopiaCartaceaFax(vlcfSempre);
    fax.setNomeStampanteFaxInviati(StampanteDiProva::Coda());
    fax.setNomeStampanteFaxRespinti(StampanteDiProva::Coda());
    fax.setStampaCedolinoPeriodico(true);
    fax.setIntervalloCedolinoPeriodico(16777215);
    fax.setNomeStampanteCedolinoPeriodico(StampanteDiProva::Coda());

    QStringList eventi;
    ClienteFaxInternet cliente(engine, pubblicazione, eventi);
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoAccodato, &engine,
                     [&](ObjDocumento* d) { eventi << QStringLiteral("accodato ") + d->IdDocumento(); });
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoSelezionato, &engine,
                     [&](ObjDocumento* d, bool&) { eventi << QStringLiteral("selezionato ") + d->IdDocumento(); });
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoNuovoStato, &engine, [&](ObjDocumento* d, enmStatoDocumento) {
        eventi << QStringLiteral("stato %1 %2").arg(d->IdDocumento()).arg(int(d->StatoDocumento()));
    });
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraRiepilogoFaxPubblicato, &engine,
                     [&](const QString&, const QString&) { eventi << QStringLiteral("riepilogo"); });
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoStampaCedolino, &engine,
                     [&](ObjDocumento* d) { eventi << QStringLiteral("cedolino ") + d->IdDocumento(); });
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoStampaCopiaCartacea, &engine,
                     [&](ObjDocumento* d) { eventi << QStringLiteral("copia ") + d->IdDocumento(); });

    // Ids no earlier run used: the test printer keeps its jobs.
    const QString base = QString::number(QRandomGenerator::global()->bounded(100000, 999999));
    const QString a = base + u'A', b = base + u'B', c = base + u'C';
    const QString evl = cartella.scrivi(QStringLiteral("fax.evl"), Fax(a, QStringLiteral("1234567"))
                                                                      + Fax(b, QStringLiteral("7654321"))
                                                                      + Fax(c, QStringLiteral("1234567")));
    ASSERT_EQ(engine.ImportaFileEvl(evl), vleiImportato);
    const QString ka = u'0' + a, kb = u'0' + b, kc = u'0' + c;
    const auto id9 = [](const QString& id) { return (QStringLiteral("000000000") + id).right(9); };
    ASSERT_EQ(eventi, (QStringList{"accodato " + ka, "accodato " + kb, "accodato " + kc}));

    // The first tick runs turn 2 for the batch of A and C (one number), then turn 5 in the same tick.
    eventi.clear();
    ProvaObjVelmora::TimerServer_TimerEvent(engine);
    EXPECT_EQ(eventi.mid(0, 7), (QStringList{"selezionato " + ka, "selezionato " + kc, "immagini " + ka, "stato " + ka + " 2",
                                              "immagini " + kc, "stato " + kc + " 2", "pubblicati 1"}));
    EXPECT_EQ(eventi.mid(7), QStringList{"riepilogo"});
    const QString riepilogo = cartella.file(QStringLiteral("riepilogo/VlCRiepilogo.txt"));
    QStringList stati;
    for (const QString& riga : RigheRiepilogo(riepilogo))
        stati << riga.left(11);
    EXPECT_EQ(stati, (QStringList{id9(ka) + "02", id9(kb) + "00", id9(kc) + "02"}));
    EXPECT_TRUE(QFileInfo::exists(pubblicazione + u'/' + ka + QStringLiteral(".ifr")));
    EXPECT_TRUE(QFileInfo::exists(pubblicazione + u'/' + ka + u'/' + ka + QStringLiteral(".ifp")));

    // The service answers for A and C alone; the client hands the outcomes over.
    ServizioFaxInternet servizio;
    EXPECT_EQ(servizio.Rispondi(pubblicazione, arrivo,
                                {{ka, {true, QString()}}, {kc, {false, QStringLiteral("Numero non raggiungibile")}}}),
              (QStringList{ka, kc}));
    eventi.clear();
    cliente.ConsegnaEsiti(arrivo);
    EXPECT_EQ(eventi, (QStringList{"stato " + ka + " 3", "stato " + kc + " 4"}));
    EXPECT_EQ(engine.ListaFax()->ItemDocumento(kc)->ErroreDocumento(), QStringLiteral("Numero non raggiungibile"));
    EXPECT_FALSE(QFileInfo::exists(pubblicazione + u'/' + ka + QStringLiteral(".ifr")));
    EXPECT_TRUE(QDir(arrivo).isEmpty());

    // The next ticks: B goes out alone, then turn 5 reports 03 and 04, prints receipts, copies and, an hour on,
    // the periodic receipt once.
    VbDate::setScostamentoOrologio(3600);
    eventi.clear();
    ProvaObjVelmora::TimerServer_TimerEvent(engine);
    VbDate::setScostamentoOrologio(0);
    EXPECT_TRUE(eventi.contains("cedolino " + ka));
    EXPECT_TRUE(eventi.contains("cedolino " + kc));
    EXPECT_TRUE(eventi.contains("copia " + ka));
    EXPECT_TRUE(eventi.contains("copia " + kc));
    stati.clear();
    for (const QString& riga : RigheRiepilogo(riepilogo).mid(3))
        stati << riga.left(11);
    EXPECT_TRUE(stati.contains(id9(ka) + "03"));
    EXPECT_TRUE(stati.contains(id9(kc) + "04"));
    const QString cedolinoA = MotoreCedoliniProva::RicevutoCon(QStringLiteral("Stampa cedolino del documento '%1'").arg(ka), ka);
    EXPECT_TRUE(cedolinoA.simplified().contains(QStringLiteral("| E S I T O : Inviato |")));
    const QString periodico = MotoreCedoliniProva::RicevutoCon(QStringLiteral("Stampa cedolino periodico fax"), kc);
    EXPECT_TRUE(periodico.simplified().contains(QStringLiteral("|Numero non raggiungibile |")));
    EXPECT_EQ(engine.ListaFax()->ItemDocumento(kb)->StatoDocumento(), vlsdInConferma);
    engine.TerminaServer();
}
