/*
 * Drives the notification turn through the engine's timer event, with a local SMTP sink in place
 * of a mail server. A fax is imported, moved to the done queue and left to the ticks; the test
 * then checks the message, the mark in memory and on disk, and the event sent to the client.
 */
#include "engine/server/cycle/TurnoNotifica.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "components/timer/objTimer.h"
#include "engine/document/testsupport/FilePrivatoDiProva.h"
#include "engine/document/testsupport/ProvaDocumenti.h"
#include "engine/queues/CDatiNotifica.h"
#include "engine/queues/CProprietaNotifica.h"
#include "engine/server/cycle/testsupport/TurniDiProva.h"
#include "platform/mail/testsupport/SinkSmtp.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

// A fax that reached the done queue with a notification address: the next periodic turn of the engine's
// cycle mails its outcome, unmarks it on disk and tells the client.
TEST(TurnoNotifica, IlGiroPeriodicoNotificaIlFaxTrasmesso)
{
    SinkSmtp sink;
    CartellaTemporanea cartella;
    // Comes before the engine is built because setPath has no effect on QSettings objects that
    // already exist; the settings then stay in the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
    ObjVelmora engine;
    ColListaDocumenti& lista = ProvaDocumenti::Prepara(engine, cartella.path());
    ProvaObjVelmora::CreaClassi(engine);
    ProvaObjVelmora::setTimerServer(engine, std::make_shared<objTimer>());
    engine.setIntervalloServer(1);
    engine.setServerInPausa(false);
    Registro registro;
    TurniDiProva::Installa(engine, registro);
    // Set after Installa so that this turn is the one that stays in place.
    ProvaObjVelmora::setTurnoNotifica(engine, TurnoNotifica::Crea(ProvaObjVelmora::Code(engine)));
    ProvaDocumenti::ProprietaEmail(engine).setMailServer(sink.Server());
    ProvaDocumenti::ProprietaEmail(engine).setMailDomain(QStringLiteral("localhost"));
    CProprietaNotifica* notifica = engine.ProprietaNotifica();
    notifica->setServizioNotificaAbilitato(true);
    notifica->setNotificaFaxModem(true);
    QStringList notificati;
    // With a direct connection the handler runs inside the emitting call, so the id is recorded by
    // the time the tick returns.
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoNotificato, &engine,
                     [&](ObjDocumento* d) { notificati << d->IdDocumento(); }, Qt::DirectConnection);

    ObjDocumento* fax = ProvaDocumenti::ImportaFax(
        lista, cartella.scrivi(QStringLiteral("F1.fpr"), FilePrivatoDiProva::Fax(QStringLiteral("F1")).bytes()));
    ASSERT_TRUE(fax);
    ASSERT_TRUE(fax->SpostaDocumentoIn(vlsdElaborato));
    ASSERT_TRUE(fax->DatiNotifica()->Notificare());

    // The test does not rely on which tick runs the periodic turn: it gives up to ten and stops at
    // the first message.
    for (int giro = 0; giro < 10 && sink.Messaggi().isEmpty(); ++giro)
        ProvaObjVelmora::TimerServer_TimerEvent(engine);
    const QList<QJsonObject> messaggi = sink.Attendi(1);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(SinkSmtp::Destinatari(messaggi[0]), QStringList{QStringLiteral("notifiche@example.com")});
    EXPECT_EQ(SinkSmtp::Valori(messaggi[0], QStringLiteral("Subject")),
              QStringList{QStringLiteral("Il fax '") + fax->DescrizioneDocumento() + QStringLiteral("' è stato trasmesso")});
    EXPECT_TRUE(messaggi[0].value(QStringLiteral("text")).toString().startsWith(QStringLiteral("Trasmesso alle '")));
    EXPECT_FALSE(fax->DatiNotifica()->Notificare());
    // The mark is read from the file as well, since a change made in memory alone would be lost
    // and the fax notified again after a restart.
    QFile testata(fax->FileDocumento());
    ASSERT_TRUE(testata.open(QIODevice::ReadOnly));
    EXPECT_TRUE(testata.readAll().contains("\"Da notificare\",0"));
    EXPECT_EQ(notificati, QStringList{fax->IdDocumento()});
    EXPECT_TRUE(notifica->ServizioNotificaAttivo());
}
