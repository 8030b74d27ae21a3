/*
 * Sends one outgoing e-mail to a local SMTP sink that refuses the recipient, then follows the
 * refusal back to the document. TurnoInvio hands the message to the e-mail server and returns with
 * the send still open, while SorveglianzaEmail later turns the server's final state into a
 * document state, an error text and the closing event. The test therefore has to wait for the
 * server between the two calls.
 */
#include "common/testsupport/CartellaTemporanea.h"
#include "components/email/ObjEmailServer.h"
#include "engine/document/testsupport/ProvaDocumenti.h"
#include "engine/queues/CProprietaRAS.h"
#include "engine/server/cycle/TurnoEmail.h"
#include "platform/mail/testsupport/SinkSmtp.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The caller keeps the returned pointer, so the document's final state can still be read once it
// has left the in-transmission list.
std::shared_ptr<ObjDocumento> Uscente(ColListaDocumenti& lista, const QString& id, const QString& server)
{
    auto d = std::make_shared<ObjDocumento>();
    ProvaDocumenti::setIdDocumento(*d, id);
    ProvaDocumenti::setTipoDocumento(*d, vltdEmail);
    ProvaDocumenti::setStatoDocumento(*d, vlsdInUscita);
    ProvaDocumenti::setIndirizziEmail(*d, server, QStringLiteral("ufficio@velmora.localhost"), QStringLiteral("mario@example.it"));
    ProvaDocumenti::setRigoTestoEmail(*d, 0, QStringLiteral("Testo di ") + id);
    ProvaDocumenti::AddDocumento(lista, d, false);
    return d;
}

} // namespace

TEST(TurnoEmail, InvioSuLanEdEsitiApplicatiDallaSorveglianza)
{
    // A 550 reply to RCPT is a permanent refusal, so the send ends with a rejected recipient.
    SinkSmtp sink({"--reply", "RCPT=550"});
    CartellaTemporanea cartella;
    ObjVelmora engine;
    ColListaDocumenti& lista = ProvaDocumenti::Prepara(engine, cartella.path());
    ProvaObjVelmora::CreaClassi(engine);
    engine.ProprietaRAS()->setConnessioneLAN(true);
    auto server = std::make_shared<ObjEmailServer>();
    server->InizializzaServer(cartella.path());
    server->setIntervalloServer(1);
    ProvaObjVelmora::setEmailServer(engine, server);
    auto respinta = Uscente(lista, QStringLiteral("R1"), sink.Server());
    ASSERT_EQ(server->ListaEmail().Count(), 1);

    QStringList eventi;
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraInizializzaEmailServer, [&](bool&) { eventi << "inizializza"; });
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraTerminaEmailServer, [&](const QString&, qint32, const QString&) { eventi << "termina"; });
    auto turno = TurnoEmail::Crea(ProvaObjVelmora::Email(engine), ProvaObjVelmora::DatiCiclo(engine));
    ProvaObjVelmora::setServerOccupato(engine, false);
    turno->TurnoInvio();
    // Only the start event has fired so far: the turn does not wait for the outcome.
    EXPECT_EQ(eventi, QStringList{"inizializza"});
    EXPECT_EQ(ProvaDocumenti::ListaEmail(engine).EmailInTrasm()->CountDocumenti(), 1);
    // the hand-over is written down until its outcome, for a start after a crash
    const QString consegne = cartella.file(QStringLiteral("ConsegneEmailInCorso.txt"));
    EXPECT_EQ(cartella.leggi(QStringLiteral("ConsegneEmailInCorso.txt")), QByteArray("R1\n"));
    // qWaitFor keeps the Qt event loop turning while it polls, which a plain sleep would not do;
    // 30 seconds is only the upper limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->StatoServer() == esssDisconnesso; }, 30000));
    turno->SorveglianzaEmail();
    EXPECT_EQ(eventi, (QStringList{"inizializza", "termina"}));
    EXPECT_EQ(respinta->StatoDocumento(), vlsdRespinto);
    EXPECT_EQ(respinta->ErroreDocumento(), QStringLiteral("8 - An error was reported in response to a recipient address. "
                                                         "The SMTP server may refuse to handle mail for unknown recipients"));
    EXPECT_FALSE(respinta->DatiEmail()->OraFineTrasmissione().isZero());
    // The watch also brings the server back from esssDisconnesso to esssPronto and leaves both
    // lists empty.
    EXPECT_EQ(server->StatoServer(), esssPronto);
    EXPECT_EQ(server->ListaEmail().Count(), 0);
    EXPECT_EQ(ProvaDocumenti::ListaEmail(engine).EmailInTrasm()->CountDocumenti(), 0);
    EXPECT_FALSE(QFileInfo::exists(consegne));
}
