/*
 * Tests the notification service from the single notice up to the batch over the fax list. Most
 * tests use PostaDiProva, whose shared state holds the scripted answers and records what was sent;
 * the last two put PostaSmtp in its place and talk to a local SinkSmtp. The fixture gathers the
 * engine's log lines, its service and document errors and the ids of the notified documents, so a
 * test can tell a fault of the recipient from a fault of the way. Marks are checked both in memory
 * and in the saved file.
 */
#include "engine/queues/CProprietaNotifica.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "engine/document/testsupport/FilePrivatoDiProva.h"
#include "engine/queues/PostaSmtp.h"
#include "engine/queues/TestoNotifica.h"
#include "engine/queues/testsupport/ProvaNotifica.h"
#include "platform/mail/testsupport/SinkSmtp.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// An engine that was not started, with its lists and a notification service on a transport of the test.
class Notifica : public ::testing::Test {
protected:
    CartellaTemporanea cartella;
    ObjVelmora engine;
    // The initialisers run in declaration order, and the order counts: the folder gives the path,
    // Prepara sets up the engine, and Registra further down needs that engine's log.
    ColListaDocumenti& lista = ProvaDocumenti::Prepara(engine, cartella.path());
    // Shared with the transport, which the service owns: the test can still script answers and
    // read counters after handing the transport over, even when the service is replaced.
    std::shared_ptr<PostaDiProva::Stato> posta = std::make_shared<PostaDiProva::Stato>();
    std::shared_ptr<CProprietaNotifica> servizio;
    std::shared_ptr<QStringList> righe = ProvaDocumenti::Registra(ProvaObjVelmora::objLog(engine));
    std::vector<int> errori;
    std::vector<std::pair<int, QString>> erroriDocumento;
    QStringList notificati;

    Notifica()
    {
        // Where native settings are files, this moves "MittenteNotifica" into the temporary
        // folder, so a test neither reads nor changes the user's own sender. It acts only on
        // QSettings objects made later, which is enough because the service makes a new one for
        // each read.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
        Servizio(std::make_unique<PostaDiProva>(posta));
        ProvaDocumenti::ProprietaEmail(engine).setMailServer(QStringLiteral("127.0.0.1:2525"));
        ProvaDocumenti::ProprietaEmail(engine).setMailDomain(QStringLiteral("example.com"));
        // Direct connections here and below: the handlers run inside the raising call, so the
        // lists are complete when it returns.
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraError, &engine,
                         [this](enmObjVelmoraError c) { errori.push_back(c); }, Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoError, &engine,
                         [this](enmObjDocumentoError c, ObjDocumento* d) { erroriDocumento.emplace_back(c, d->IdDocumento()); },
                         Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoNotificato, &engine,
                         [this](ObjDocumento* d) { notificati << d->IdDocumento(); }, Qt::DirectConnection);
    }

    void Servizio(std::unique_ptr<PostaNotifica> trasporto)
    {
        // Also called by tests in mid-run to get a fresh service: active, without a session and
        // without an error.
        servizio = std::make_shared<CProprietaNotifica>(std::move(trasporto));
        ProvaObjVelmora::setProprietaNotifica(engine, servizio);
        ProvaNotifica::Collega(*servizio, engine);
        // Off by default; without it InviaNotificheDocumenti would skip the whole fax list.
        servizio->setNotificaFaxModem(true);
    }

    // A fax that ended in the given state, marked for the address.
    ObjDocumento* Fax(const QString& id, const QString& indirizzo, enmStatoDocumento stato = vlsdElaborato)
    {
        ObjDocumento* d = ProvaDocumenti::ImportaFax(lista, cartella.scrivi(id + QStringLiteral(".fpr"),
                                                                            FilePrivatoDiProva::Fax(id).bytes()));
        EXPECT_TRUE(d) << id.toStdString();
        // The state is set directly, so a finished or rejected fax needs no transmission.
        ProvaDocumenti::setStatoDocumento(*d, stato);
        ProvaNotifica::Segna(*d, indirizzo);
        // Saved after marking, so the file holds the mark that later checks expect to see removed.
        d->SalvaDocumento();
        // A check of the starting point: without it a later "no mark on disk" could pass simply
        // because none was ever written. An empty address means an unmarked fax.
        EXPECT_EQ(SegnatoSuDisco(d), !indirizzo.isEmpty());
        return d;
    }

    bool SegnatoSuDisco(ObjDocumento* d) const
    {
        QFile file(d->FileDocumento());
        // Looks for the raw entry of a set mark, written as -1. A file that can't be opened also
        // answers false.
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("\"Da notificare\",-1");
    }
};

} // namespace

TEST_F(Notifica, SpegnereIlServizioRiportaIlDuecentodueUnaVolta)
{
    servizio->setServizioNotificaAttivo(false);
    servizio->setServizioNotificaAttivo(false);
    EXPECT_EQ(errori, std::vector<int>{ovl_ServizioNotificaSospeso});
    servizio->setServizioNotificaAttivo(true);
    // Switching on doesn't clear the error: the property keeps the last code stored.
    EXPECT_EQ(servizio->ErroreVelmora(), ovl_ServizioNotificaSospeso);
}

TEST_F(Notifica, LogOnDueVolteSalutaIlServerUnaVolta)
{
    // Sent before any LogOn, so it must fail on the missing session and leave its line in the log.
    EXPECT_FALSE(servizio->InviaNotifica(QStringLiteral("a@example.com"), QStringLiteral("x"), QString()));
    EXPECT_TRUE(righe->contains(QStringLiteral("InviaNotifica> Non connesso")));
    ASSERT_TRUE(servizio->LogOn());
    EXPECT_TRUE(servizio->LogOn());
    // The second LogOn returns true from the open session without greeting the server again.
    EXPECT_EQ(posta->saluti, 1);
    EXPECT_EQ(servizio->Profilo(), QStringLiteral("velmora@example.com"));
    EXPECT_TRUE(righe->contains(QStringLiteral("CProprietaNotifica.LogOn> Gia connesso. Profilo 'velmora@example.com'")));
    EXPECT_TRUE(errori.empty());
    // Changed while a session is open: Profilo takes the new sender only after LogOff and a new
    // LogOn.
    QSettings(QStringLiteral("Rizazo Orbalis"), QStringLiteral("Velcore"))
        .setValue(QStringLiteral("MittenteNotifica"), QStringLiteral("avvisi@example.com"));
    servizio->LogOff();
    EXPECT_FALSE(servizio->Connesso());
    ASSERT_TRUE(servizio->LogOn());
    EXPECT_EQ(servizio->Profilo(), QStringLiteral("avvisi@example.com"));
}

TEST_F(Notifica, SenzaLivelloPostaOConServerRifiutatoIlServizioSiSpegne)
{
    ProvaDocumenti::ProprietaEmail(engine).setMailServer(QString());
    EXPECT_FALSE(servizio->LogOn());
    EXPECT_TRUE(righe->contains(QStringLiteral("CProprietaNotifica.LogOn> Attenzione: 'Cdo.dll' non registrata")));
    EXPECT_FALSE(servizio->ServizioNotificaAttivo());
    // An empty MailServer is caught before the greeting, so the transport never sees the attempt.
    EXPECT_EQ(posta->saluti, 0);
    posta->motivo = QStringLiteral("nessun livello");
    EXPECT_EQ(servizio->VersioneOutlook(), QStringLiteral("Non installato"));
    posta->motivo.clear();
    ProvaDocumenti::ProprietaEmail(engine).setMailServer(QStringLiteral("127.0.0.1:2525"));

    // A fresh service is needed because the first is already off: a second failure there would be
    // no change and raise no code. This is why two codes are expected at the end.
    Servizio(std::make_unique<PostaDiProva>(posta));
    posta->saluto = 9;
    EXPECT_FALSE(servizio->LogOn());
    // The profile is empty because this service has never completed a LogOn.
    EXPECT_TRUE(righe->contains(QStringLiteral("CProprietaNotifica.LogOn> Errore in fase connessione. Profilo ''")));
    EXPECT_FALSE(servizio->Connesso());
    EXPECT_EQ(errori, (std::vector<int>{ovl_ServizioNotificaSospeso, ovl_ServizioNotificaSospeso}));
}

TEST_F(Notifica, UnIndirizzoSoloERifiutiDelDestinatarioSonoDestinatarioNonValido)
{
    ASSERT_TRUE(servizio->LogOn());
    // Answers are scripted by recipient: one gives the refusal code, the other, 22, stands for any
    // different failure and must produce a different log line.
    posta->risposte[QStringLiteral("rifiutato@example.com")] = PostaNotifica::DestinatarioRifiutato;
    posta->risposte[QStringLiteral("guasto@example.com")] = 22;
    struct Caso {
        const char* destinatario;
        bool inviata;
        const char* riga;
    };
    const Caso casi[] = {
        {"mario@example.com", true, "InviaNotifica> Notifica inviata a 'mario@example.com'. Oggetto: 'Ciao'"},
        {"a@example.com, b@example.com", false, "InviaNotifica> Destinatario non valido: 'a@example.com, b@example.com'"},
        {"a@example.com\r\nRCPT TO:<b@example.com>", false, "InviaNotifica> Destinatario non valido: 'a@example.comRCPT TO:<b@example.com>'"},
        {"Mario Rossi", false, "InviaNotifica> Destinatario non valido: 'Mario Rossi'"},
        {"rifiutato@example.com", false, "InviaNotifica> Destinatario non valido: 'rifiutato@example.com'"},
        {"guasto@example.com", false, "InviaNotifica> Errore sconosciuto. Invio notifica fallito. 22 risposta"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.destinatario);
        // The subject carries a line break in every case; "Ci\r\nao" must reach the log and the
        // transport as "Ciao".
        EXPECT_EQ(servizio->InviaNotifica(QString::fromLatin1(caso.destinatario), QStringLiteral("Ci\r\nao"), QStringLiteral("t")),
                  caso.inviata);
        EXPECT_TRUE(righe->contains(QString::fromLatin1(caso.riga))) << righe->join('\n').toStdString();
    }
    // Of the six, only mario, rifiutato and guasto reach the transport; the list, the address with
    // a line break and the bare name are stopped by the address check.
    ASSERT_EQ(posta->inviati.size(), 3u);
    EXPECT_EQ(posta->inviati[0].Oggetto, QStringLiteral("Ciao"));
    EXPECT_EQ(posta->inviati[0].Mittente, QStringLiteral("velmora@example.com"));
    EXPECT_EQ(posta->inviati[0].Server, QStringLiteral("127.0.0.1:2525"));
}

TEST_F(Notifica, IlGiroNotificaIFaxSegnatiESalvaIlSegnoTolto)
{
    ObjDocumento* fatto = Fax(QStringLiteral("F1"), QStringLiteral("mario@example.com"));
    ObjDocumento* nonSegnato = Fax(QStringLiteral("F2"), QString());
    // There is no LogOn in this test: the session is opened on the way to the first notice.
    servizio->InviaNotificheDocumenti();
    ASSERT_EQ(posta->inviati.size(), 1u);
    EXPECT_EQ(posta->inviati[0].Destinatario, QStringLiteral("mario@example.com"));
    EXPECT_EQ(posta->inviati[0].Oggetto, QStringLiteral("Il fax 'Documento F1' è stato trasmesso"));
    EXPECT_TRUE(posta->inviati[0].Testo.startsWith(QStringLiteral("Trasmesso alle '")));
    EXPECT_FALSE(fatto->DatiNotifica()->Notificare());
    // The cleared mark must be saved too, or the fax would be notified again once it was read back
    // from its file.
    EXPECT_FALSE(SegnatoSuDisco(fatto));
    EXPECT_FALSE(nonSegnato->DatiNotifica()->Notificare());
    EXPECT_EQ(notificati, QStringList{fatto->IdDocumento()});
    EXPECT_TRUE(righe->contains(QStringLiteral("NotificaDocumento> Documento '") + fatto->IdDocumento()
                                + QStringLiteral("' notificato a 'mario@example.com'")));
    EXPECT_FALSE(engine.ServerOccupato());
    EXPECT_TRUE(servizio->ServizioNotificaAttivo());

    servizio->setNotificaFaxModem(false);
    Fax(QStringLiteral("F3"), QStringLiteral("mario@example.com"));
    servizio->InviaNotificheDocumenti();
    // F3 is marked, but the fax switch is off, so the count stays at 1.
    EXPECT_EQ(posta->inviati.size(), 1u);
}

TEST_F(Notifica, UnDestinatarioRifiutatoEDelDocumentoEIlGiroProsegue)
{
    posta->risposte[QStringLiteral("rifiutato@example.com")] = PostaNotifica::DestinatarioRifiutato;
    ObjDocumento* rifiutato = Fax(QStringLiteral("F1"), QStringLiteral("rifiutato@example.com"));
    ObjDocumento* secondo = Fax(QStringLiteral("F2"), QStringLiteral("mario@example.com"));
    servizio->InviaNotificheDocumenti();
    EXPECT_EQ(erroriDocumento, (std::vector<std::pair<int, QString>>{{od_ErroreNotifica, rifiutato->IdDocumento()}}));
    // A refused address loses its mark as well, so the next round doesn't try it again; the
    // document's error is the only trace of the failure.
    EXPECT_FALSE(rifiutato->DatiNotifica()->Notificare());
    EXPECT_FALSE(SegnatoSuDisco(rifiutato));
    EXPECT_FALSE(secondo->DatiNotifica()->Notificare());
    EXPECT_EQ(notificati, QStringList{secondo->IdDocumento()});
    // The refusal belongs to the document: the service stays on and raises no error of its own.
    EXPECT_TRUE(servizio->ServizioNotificaAttivo());
    EXPECT_TRUE(errori.empty());
}

TEST_F(Notifica, UnGuastoDellaViaFermaIlGiroESpegneIlServizio)
{
    // Any code other than 0 and the refusal is a fault of the way.
    posta->risposte[QStringLiteral("mario@example.com")] = 9;
    ObjDocumento* primo = Fax(QStringLiteral("F1"), QStringLiteral("mario@example.com"));
    ObjDocumento* secondo = Fax(QStringLiteral("F2"), QStringLiteral("anna@example.com"));
    servizio->InviaNotificheDocumenti();
    // One attempt only: F2 has a good address but is never tried, because the walk stops at F1.
    EXPECT_EQ(posta->inviati.size(), 1u);
    // Both marks survive, the failed one and the untried one, so a later round can send them.
    EXPECT_TRUE(primo->DatiNotifica()->Notificare());
    EXPECT_TRUE(secondo->DatiNotifica()->Notificare());
    EXPECT_EQ(erroriDocumento, (std::vector<std::pair<int, QString>>{{od_ErroreNotifica, primo->IdDocumento()}}));
    EXPECT_FALSE(servizio->ServizioNotificaAttivo());
    EXPECT_EQ(errori, std::vector<int>{ovl_ServizioNotificaSospeso});
    EXPECT_FALSE(engine.ServerOccupato());
}

TEST_F(Notifica, DirettamenteConUnAltroIndirizzoEAMotoreOccupato)
{
    ObjDocumento* stampa = Fax(QStringLiteral("F1"), QStringLiteral("mario@example.com"), vlsdInTrasmissione);
    ProvaObjVelmora::setServerOccupato(engine, true);
    // A busy engine refuses the direct call too, before anything is sent.
    EXPECT_FALSE(stampa->DatiNotifica()->NotificaDocumento(QStringLiteral("anna@example.com")));
    EXPECT_TRUE(righe->contains(QStringLiteral("NotificaDocumento> Server occupato")));
    ProvaObjVelmora::setServerOccupato(engine, false);
    // The address passed here takes the place of mario's, the one the fax was marked with.
    ASSERT_TRUE(stampa->DatiNotifica()->NotificaDocumento(QStringLiteral("anna@example.com")));
    ASSERT_EQ(posta->inviati.size(), 1u);
    EXPECT_EQ(posta->inviati[0].Destinatario, QStringLiteral("anna@example.com"));
    // The fax is still in transmission, neither done nor rejected, and its notice goes out with an
    // empty subject.
    EXPECT_EQ(posta->inviati[0].Oggetto, QString());
}

TEST_F(Notifica, AlSinkArrivanoOggettoETestoDecodificatiSenzaRigheAggiunte)
{
    SinkSmtp sink;
    Servizio(std::make_unique<PostaSmtp>());
    ProvaDocumenti::ProprietaEmail(engine).setMailServer(sink.Server());
    // The default sender follows the domain, hence the "velmora@localhost" expected below.
    ProvaDocumenti::ProprietaEmail(engine).setMailDomain(QStringLiteral("localhost"));
    ASSERT_TRUE(servizio->LogOn()) << righe->join('\n').toStdString();
    EXPECT_TRUE(servizio->LogOn());
    // LogOn only greets the server; it must not leave a message behind.
    EXPECT_TRUE(sink.Messaggi().isEmpty());

    const VbDate ora(QDate(2003, 3, 3), QTime(14, 5));
    struct Caso {
        enmStatoDocumento stato;
        enmTipoDocumento tipo;
        const char* descrizione;
        const char* errore;
    };
    // The first row has characters outside ASCII, the second tries to add a Bcc header through a
    // line break in the description, the third is a print instead of a fax.
    const Caso casi[] = {
        {vlsdElaborato, vltdFax, "Ordine n° 5 – città", ""},
        {vlsdRespinto, vltdFax, "Ordine\r\nBcc: spia@example.com", "Linea\r\noccupata"},
        {vlsdElaborato, vltdStampa, "Fattura", ""},
    };
    int inviati = 0;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.descrizione);
        const TestoNotifica t = TestoNotifica::Componi(caso.stato, caso.tipo, QString::fromUtf8(caso.descrizione),
                                                       QString::fromUtf8(caso.errore), ora);
        ASSERT_TRUE(servizio->InviaNotifica(QStringLiteral("mario@example.com"), t.Oggetto, t.Testo))
            << righe->join('\n').toStdString();
        // Attendi gets the running total, not 1, because the sink keeps all messages; the newest
        // is the last.
        const QList<QJsonObject> messaggi = sink.Attendi(++inviati);
        ASSERT_EQ(messaggi.size(), inviati);
        const QJsonObject& arrivato = messaggi.last();
        EXPECT_EQ(SinkSmtp::Valori(arrivato, QStringLiteral("Subject")), QStringList{t.Oggetto});
        // The description's line break was removed, so "Bcc:" stays inside the subject and no
        // header or extra recipient comes of it.
        EXPECT_TRUE(SinkSmtp::Valori(arrivato, QStringLiteral("Bcc")).isEmpty());
        EXPECT_EQ(SinkSmtp::Destinatari(arrivato), QStringList{QStringLiteral("mario@example.com")});
        EXPECT_EQ(arrivato.value(QStringLiteral("mail_from")).toString(), QStringLiteral("velmora@localhost"));
        // Trimmed on both sides, so blank space or line ends around the text don't count.
        EXPECT_EQ(arrivato.value(QStringLiteral("text")).toString().trimmed(), t.Testo.trimmed());
    }
    EXPECT_EQ(SinkSmtp::Valori(sink.Messaggi().first(), QStringLiteral("Subject")),
              QStringList{QStringLiteral("Il fax 'Ordine n° 5 – città' è stato trasmesso")});
    EXPECT_EQ(sink.Messaggi().first().value(QStringLiteral("text")).toString().trimmed(),
              QStringLiteral("Trasmesso alle '03/03/2003 14.05'"));
    // InviaNotifica keeps the line feeds of a text, so the one in "Linea\r\noccupata" must already
    // be removed when TestoNotifica composes the notice.
    EXPECT_EQ(sink.Messaggi().at(1).value(QStringLiteral("text")).toString().trimmed(),
              QStringLiteral("Errore: 'Lineaoccupata'"));
}

TEST_F(Notifica, UnServerCheRifiutaIlDestinatarioLoDiceNonValido)
{
    // The sink answers 550 to RCPT, the step that names the recipient; the greeting isn't
    // affected, so LogOn still succeeds.
    SinkSmtp sink({QStringLiteral("--reply"), QStringLiteral("RCPT=550")});
    Servizio(std::make_unique<PostaSmtp>());
    ProvaDocumenti::ProprietaEmail(engine).setMailServer(sink.Server());
    ASSERT_TRUE(servizio->LogOn());
    EXPECT_FALSE(servizio->InviaNotifica(QStringLiteral("mario@example.com"), QStringLiteral("x"), QStringLiteral("y")));
    // The SMTP transport must turn that answer into DestinatarioRifiutato; as a plain error code
    // it would be logged as "Errore sconosciuto" and stop a batch.
    EXPECT_TRUE(righe->contains(QStringLiteral("InviaNotifica> Destinatario non valido: 'mario@example.com'")))
        << righe->join('\n').toStdString();
}
