#include "common/testsupport/CartellaTemporanea.h"
#include "components/email/ObjEmailServer.h"
#include "engine/document/testsupport/ProvaDocumenti.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaRAS.h"
#include "engine/server/cycle/TurnoEmail.h"
#include "platform/dialup/testsupport/ProvePpp.h"
#include "platform/dialup/testsupport/SpazioDiRete.h"
#include "platform/mail/testsupport/SinkSmtp.h"

#include <QDirIterator>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>
#include <unistd.h>

namespace {

const QString password = QStringLiteral("Segreto-Della-Linea-7");

// Our children that run the pppd stand-in (the sink is a child too).
bool PppdVivi()
{
    QProcess ps;
    ps.start(QStringLiteral("/usr/bin/pgrep"),
             {QStringLiteral("-f"), QStringLiteral("-P"), QString::number(::getpid()), QStringLiteral("pppd-sostituto")});
    ps.waitForFinished();
    // pgrep prints one pid per line and nothing when no process matches.
    return !ps.readAllStandardOutput().trimmed().isEmpty();
}

bool UnFileContiene(const QString& cartella, const QByteArray& testo)
{
    // The search compares raw bytes, so the caller picks the encoding, and it stops at the first
    // match. A file that cannot be opened is passed over.
    QDirIterator file(cartella, QDir::Files, QDirIterator::Subdirectories);
    while (file.hasNext()) {
        QFile f(file.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(testo))
            return true;
    }
    return false;
}

// An engine of a dial-up office with one e-mail in its outgoing queue; the pppd stand-in dials the entry.
class StradaEmailChiamata : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A reason that is not empty skips the test: the macro returns from SetUp before any
        // setting is written, and the test body does not run.
        if (!SpazioDiRete::Motivo().isEmpty())
            GTEST_SKIP() << SpazioDiRete::Motivo().toStdString();
        // setPath has no effect on QSettings objects that already exist, so it comes before the
        // first one. The settings then land in the temporary folder and not in the user's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
        {
            // The inner block destroys this object, which writes the values out before the engine
            // is prepared.
            QSettings dialvo(QStringLiteral("Rizazo Orbalis"), QStringLiteral("Dialvo"));
            dialvo.setValue(QStringLiteral("ComandoPppd"), ProvePpp::Sostituto());
            dialvo.setValue(QStringLiteral("AttesaTerminazioneMs"), 2000);
        }
        // The entry, the user and the secret must match the name, user and password given to the
        // RAS properties below.
        ProvePpp::CreaVoce(QStringLiteral("ufficio"));
        ProvePpp::SegretoDelPari(QStringLiteral("mario"), password);

        ColListaDocumenti& lista = ProvaDocumenti::Prepara(engine, cartella.path());
        ProvaObjVelmora::CreaClassi(engine);
        CProprietaRAS& ras = *engine.ProprietaRAS();
        ras.setConnessioneLAN(false);
        ras.setNomeConnessione(QStringLiteral("ufficio"));
        ras.setNomeUtente(QStringLiteral("mario"));
        ras.setPassword(password);
        CProprietaEmail& proprieta = ProvaDocumenti::ProprietaEmail(engine);
        proprieta.setIntervalloInvioEmail(16777215);
        proprieta.setFrazioneIntervalloInvioEmail(1);
        ProvaObjVelmora::DatiCiclo(engine).dtmUltimoInvioEmail = VbDate(VbDate::Now().date(), QTime(0, 0));
        server->InizializzaServer(cartella.path());
        server->setIntervalloServer(1);
        // The engine now works with the test's own server, whose state and list the tests can
        // read. This must come before the document is added, or the e-mail would not reach this
        // server's list.
        ProvaObjVelmora::setEmailServer(engine, server);

        ProvaDocumenti::setIdDocumento(*documento, QStringLiteral("CH1"));
        ProvaDocumenti::setTipoDocumento(*documento, vltdEmail);
        ProvaDocumenti::setStatoDocumento(*documento, vlsdInUscita);
        ProvaDocumenti::setIndirizziEmail(*documento, sink.Server(), QStringLiteral("ufficio@velmora.localhost"),
                                          QStringLiteral("mario@example.it"));
        ProvaDocumenti::setRigoTestoEmail(*documento, 0, QStringLiteral("Testo sulla linea commutata"));
        ProvaDocumenti::AddDocumento(lista, documento, false);
        // The document was added to the engine's list; the count shows that it also reached the
        // server's list. A failure here stops the test before its body.
        ASSERT_EQ(server->ListaEmail().Count(), 1);

        QObject::connect(&engine, &ObjVelmora::ObjVelmoraInizializzaEmailServer, [&](bool&) { Annota("inizializza"); });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraAvanzamentoRas,
                         [&](qint32 stato, const QString&, qint32, const QString&, bool& annulla) {
                             Annota("chiamata");
                             // The signal may repeat a state, so a state is stored when it differs
                             // from the last one: 2, 2, 3 becomes 2, 3.
                             if (statiRas.isEmpty() || statiRas.back() != stato)
                                 statiRas << stato;
                             // The default of -1 matches none of the dial states these tests
                             // expect, so a test that leaves it alone never cancels.
                             if (stato == annullaA)
                                 annulla = true;
                         });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraAvanzamentoEmail,
                         [&](qint32, qint32, qint32, qint32, qint32, ObjDocumento*, qint32, qint32, bool&) { Annota("invio"); });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoNuovoStato, [&](ObjDocumento* d, enmStatoDocumento) {
            // The number is read from the document, not from the signal's argument. In the tests
            // below 3 goes with vlsdElaborato and 4 with vlsdRespinto.
            Annota(QStringLiteral("stato %1").arg(int(d->StatoDocumento())));
        });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraTerminaEmailServer,
                         [&](const QString& testo, qint32 codice, const QString&) {
                             Annota("termina");
                             errore = testo;
                             codiceErrore = codice;
                         });
    }
    void Annota(const QString& evento)
    {
        // Neighbouring repeats are merged, so the lists do not depend on how many progress signals
        // arrive: chiamata, chiamata, invio, invio becomes chiamata, invio. An event that returns
        // after a different one is noted again.
        if (eventi.isEmpty() || eventi.back() != evento)
            eventi << evento;
    }
    // The engine's e-mail turn starts the sending; its watch runs at every pass of the cycle until the outcome.
    void Invia()
    {
        auto turno = TurnoEmail::Crea(ProvaObjVelmora::Email(engine), ProvaObjVelmora::DatiCiclo(engine));
        turno->TurnoInvio();
        // TurnoInvio returns while the link is still being set up; the rest happens in the wait
        // below.
        EXPECT_EQ(server->StatoServer(), esssConnessione);
        // qWaitFor processes events between its calls, so signals arrive while the watch is
        // polled. On a timeout the events seen so far are printed.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            turno->SorveglianzaEmail();
            return eventi.contains("termina");
        }, 30000)) << eventi.join(", ").toStdString();
    }

    // Folder and sink are declared before the engine, so they are destroyed after it.
    CartellaTemporanea cartella;
    SinkSmtp sink;
    ObjVelmora engine;
    std::shared_ptr<ObjEmailServer> server = std::make_shared<ObjEmailServer>();
    std::shared_ptr<ObjDocumento> documento = std::make_shared<ObjDocumento>();
    qint32 annullaA = -1;   // the dial state at which the client cancels
    QStringList eventi;
    QList<qint32> statiRas;
    // These starting values differ from the outcomes the tests expect, so a closing signal that
    // never came cannot pass for one.
    QString errore = QStringLiteral("nessuna fine");
    qint32 codiceErrore = -1;
};

} // namespace

// The e-mail goes out once the link is up; the link is hung up after, and the document is done.
TEST_F(StradaEmailChiamata, UnEmailSuChiamataArrivaAlSinkERiaggancia)
{
    Invia();
    EXPECT_EQ(eventi, (QStringList{"inizializza", "chiamata", "invio", "stato 3", "termina"}));
    // The watch sees the dial's steps in their order, from the first; the last may pass between two watches.
    if (!statiRas.isEmpty() && statiRas.front() == 0)
        statiRas.removeFirst();
    ASSERT_FALSE(statiRas.isEmpty());
    EXPECT_EQ(statiRas.front(), 2);
    const QList<qint32> passi{2, 3, 4, 14, 8192};
    // Each state must be a known step and higher than the one before, but steps may be missing: 2,
    // 3, 14 passes, 2, 4, 3 fails.
    for (int i = 0; i < statiRas.size(); ++i)
        EXPECT_TRUE(passi.contains(statiRas[i]) && (i == 0 || statiRas[i] > statiRas[i - 1])) << statiRas[i];
    const QList<QJsonObject> messaggi = sink.Attendi(1);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(SinkSmtp::Destinatari(messaggi[0]), QStringList{QStringLiteral("mario@example.it")});
    EXPECT_EQ(SinkSmtp::Valori(messaggi[0], "Subject"), QStringList{QStringLiteral("Documento CH1")});
    EXPECT_EQ(documento->StatoDocumento(), vlsdElaborato);
    EXPECT_EQ(errore, QString());
    EXPECT_EQ(codiceErrore, 6);   // the ended link's handle is gone
    EXPECT_EQ(server->ProprietaConnessione().CodiceStatoConnessione(), 8193);
    EXPECT_EQ(server->StatoServer(), esssPronto);
    EXPECT_FALSE(PppdVivi());
    // The settings folder and the engine's folder both lie under this path, so a password written
    // there in clear would be found.
    EXPECT_FALSE(UnFileContiene(cartella.path(), password.toUtf8()));
}

// The client's cancel while the line is dialled hangs up: nothing is sent, the e-mail is rejected with 20.
TEST_F(StradaEmailChiamata, UnAnnulloDuranteLaChiamataRiagganciaERespingeLEmail)
{
    // The handler reads this member at each signal, so it has to be set before the turn starts.
    annullaA = 3;
    Invia();
    EXPECT_EQ(eventi, (QStringList{"inizializza", "chiamata", "stato 4", "termina"}));
    // Without this check, a cycle that ended for another reason before state 3 could be taken for
    // the cancel.
    EXPECT_TRUE(statiRas.contains(3));
    EXPECT_EQ(errore, QStringLiteral("Invio annullato dall'utente"));
    EXPECT_EQ(documento->StatoDocumento(), vlsdRespinto);
    EXPECT_TRUE(documento->ErroreDocumento().startsWith(QStringLiteral("20 - "))) << documento->ErroreDocumento().toStdString();
    EXPECT_TRUE(sink.Messaggi().isEmpty());
    EXPECT_EQ(server->StatoServer(), esssPronto);
    EXPECT_TRUE(ProvaDocumenti::ProprietaEmail(engine).ServizioEmailAttivo());
    EXPECT_FALSE(PppdVivi());
}

// The line drops while the e-mail is being sent: the cycle ends disconnected at once, and the send's own end,
// which comes later, must not revive the ended cycle.
TEST_F(StradaEmailChiamata, LaLineaCadutaDuranteLInvioChiudeIlCicloCheLaFineDellInvioNonRiapre)
{
    // The sink is held by pointer so that the test can end it at a chosen moment.
    auto lento = std::make_unique<SinkSmtp>(QStringList{QStringLiteral("--stall"), QStringLiteral("MAIL")});
    const std::shared_ptr<ObjEmail> email = server->ListaEmail().ItemEmail(QStringLiteral("CH1"));
    ASSERT_TRUE(email);
    // This replaces the fixture's sink, and must happen before the turn starts sending.
    email->setMailServer(lento->Server());
    // Invia would wait for the end of the cycle, while this test has to step in halfway, so it
    // drives the turn itself.
    auto turno = TurnoEmail::Crea(ProvaObjVelmora::Email(engine), ProvaObjVelmora::DatiCiclo(engine));
    turno->TurnoInvio();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        turno->SorveglianzaEmail();
        return server->StatoServer() == esssInvioEmail;
    }, 20000));

    QFile filePid(QStringLiteral("/run/ppp0.pid"));
    ASSERT_TRUE(filePid.open(QIODevice::ReadOnly));
    const pid_t sostituto = pid_t(filePid.readLine().trimmed().toLongLong());
    // Text that is not a number converts to 0, and kill with pid 0 would signal the test's own
    // process group.
    ASSERT_GT(sostituto, 0);
    ASSERT_EQ(::kill(sostituto, SIGTERM), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        turno->SorveglianzaEmail();
        return eventi.contains("termina");
    }, 20000)) << eventi.join(", ").toStdString();
    EXPECT_EQ(server->StatoServer(), esssPronto);
    // The server is ready again while the e-mail is still in transmission: the late end of the
    // send, provoked next, meets a cycle that is already closed.
    EXPECT_EQ(email->StatoEmail(), esseInTrasmissione);

    lento.reset();   // the stalled session ends with an error
    ASSERT_TRUE(QTest::qWaitFor([&] { return email->StatoEmail() == esseRespinto; }, 20000));
    // Signals still queued after the rejection are delivered here, so the last watch sees their
    // effects.
    QTest::qWait(200);
    turno->SorveglianzaEmail();
    EXPECT_EQ(server->StatoServer(), esssPronto);
    EXPECT_TRUE(turno->ServerEmailPronto());
    EXPECT_FALSE(PppdVivi());
}
