/*
 * Tests the queue without running a sending cycle: the field checks, the lookup by id and by
 * position, the grouping by sender, the error texts and the text of the notice. The fixture starts
 * a server in a temporary folder, because the queue is reached through it. Email builds a complete
 * record that a test then spoils, and Errore turns a raised error into its number for comparison.
 */
#include "components/email/DescrizioneErroreSmtp.h"
#include "components/email/ObjEmailServer.h"

#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<ObjEmail> Email(const QString& id, const QString& from = QStringLiteral("ufficio@velmora.localhost"))
{
    auto e = std::make_shared<ObjEmail>();
    e->setIdEmail(id);
    e->setMailServer(QStringLiteral("127.0.0.1:2525"));
    e->setFrom(QStringLiteral("Ufficio"));
    e->setFromAddr(from);
    e->setSendToAddr(QStringLiteral("mario@example.it"));
    e->setSubject(QStringLiteral("Oggetto ") + id);
    return e;
}

// 0 means that nothing was raised. An exception of another type passes through and fails the test.
long Errore(const std::function<void()>& azione)
{
    try {
        azione();
    } catch (const VelmoraError& e) {
        return e.Number();
    }
    return 0;
}

class Coda : public ::testing::Test {
protected:
    void SetUp() override { server.InizializzaServer(cartella.path()); }
    CartellaTemporanea cartella;
    ObjEmailServer server;
    colListaEmail& lista() { return server.ListaEmail(); }
};

} // namespace

TEST(DescrizioneErroreSmtp, TestiDeiCodici)
{
    EXPECT_EQ(DescrizioneErroreSmtp(0), QString());
    EXPECT_EQ(DescrizioneErroreSmtp(17), QStringLiteral("Could not resolve host"));
    EXPECT_EQ(DescrizioneErroreSmtp(15106), QStringLiteral("Invalid paramter"));
    // These codes have no text of their own and share the general one.
    for (int codice : {1, 13, 14, 23, 15103})
        EXPECT_EQ(DescrizioneErroreSmtp(codice), QStringLiteral("An unknown error has occurred")) << codice;
}

TEST_F(Coda, AddEmailControllaICampiNellOrdine)
{
    struct Caso { const char* nome; std::function<void(ObjEmail&)> guasta; qint32 codice; };
    const Caso casi[] = {
        {"id e From mancanti: decide l'id", [](ObjEmail& e) { e.setIdEmail(QStringLiteral("  ")); e.setFrom({}); }, 15100},
        {"server di soli spazi", [](ObjEmail& e) { e.setMailServer(QStringLiteral("   ")); }, 15101},
        {"From", [](ObjEmail& e) { e.setFrom({}); }, 15104},
        {"FromAddr", [](ObjEmail& e) { e.setFromAddr(QStringLiteral(" ")); }, 15105},
        {"nessun destinatario", [](ObjEmail& e) { e.setSendToAddr({}); }, 15102},
        {"solo Bcc", [](ObjEmail& e) { e.setSendToAddr({}); e.setSendToBCCAddr(QStringLiteral("b@example.it")); }, 0},
        {"senza oggetto", [](ObjEmail& e) { e.setSubject({}); }, 0},
    };
    int n = 0;
    for (const Caso& c : casi) {
        // Each case gets its own id, E1 to E7, so an accepted e-mail cannot make a later one fail
        // as a duplicate.
        auto e = Email(QStringLiteral("E%1").arg(++n));
        c.guasta(*e);
        EXPECT_EQ(lista().AddEmail(e), c.codice == 0) << c.nome;
        EXPECT_EQ(e->ErrorCode(), c.codice) << c.nome;
        EXPECT_EQ(e->ErrorCodeDescription(), DescrizioneErroreSmtp(c.codice)) << c.nome;
    }
    // Five of the seven cases are refused; only the one with just a Bcc and the one without a
    // subject enter the queue.
    EXPECT_EQ(lista().Count(), 2);
}

TEST_F(Coda, ChiaviTestualiSonoSempreId)
{
    ASSERT_TRUE(lista().AddEmail(Email(QStringLiteral("12"))));
    ASSERT_TRUE(lista().AddEmail(Email(QStringLiteral("0"))));
    ASSERT_TRUE(lista().AddEmail(Email(QStringLiteral("Doc"))));
    // "DOC" equals "Doc" once folded, so it is a duplicate, and the refused e-mail leaves the
    // count at 3.
    EXPECT_EQ(Errore([&] { lista().AddEmail(Email(QStringLiteral("DOC"))); }), 457);
    EXPECT_EQ(lista().Count(), 3);
    EXPECT_EQ(lista().ItemEmail(QStringLiteral("0"))->IdEmail(), QStringLiteral("0"));
    // The number 0 is the first position, where "12" sits; the text "0" above found the second
    // e-mail by its id.
    EXPECT_EQ(lista().ItemEmail(qint32(0))->IdEmail(), QStringLiteral("12"));
    EXPECT_EQ(lista().ItemEmail(QStringLiteral("doc"))->IdEmail(), QStringLiteral("Doc"));
    // Position 1 is taken, but no e-mail has the id "1", so the text finds nothing.
    EXPECT_FALSE(lista().ExistsEmail(QStringLiteral("1")));
    EXPECT_EQ(lista().ItemEmail(QStringLiteral("1")), nullptr);
    EXPECT_EQ(Errore([&] { lista().RemoveEmail(QStringLiteral("1")); }), 5);
    lista().RemoveEmail(QStringLiteral("0"));
    // Positions close up after a removal: with "0" gone, "Doc" moves from 2 to 1.
    EXPECT_EQ(lista().ItemEmail(qint32(1))->IdEmail(), QStringLiteral("Doc"));
}

TEST_F(Coda, GruppiPerMittenteRestanoERimozioneUsaLaChiaveDiAggiunta)
{
    auto a = Email(QStringLiteral("A"), QStringLiteral("Ufficio@Velmora.localhost"));
    auto b = Email(QStringLiteral("B"), QStringLiteral("ufficio@velmora.localhost"));
    ASSERT_TRUE(lista().AddEmail(a));
    ASSERT_TRUE(lista().AddEmail(b));
    colListaFromAddr& gruppi = lista().ListaFromAddr();
    // The two addresses differ only in case, so they share one group, which keeps the spelling of
    // the first.
    ASSERT_EQ(gruppi.Count(), 1);
    EXPECT_EQ(gruppi.ItemFromAddr(qint32(0))->FromAddr(), QStringLiteral("Ufficio@Velmora.localhost"));
    EXPECT_EQ(gruppi.ItemFromAddr(QStringLiteral("UFFICIO@velmora.localhost"))->ListaEmailFromAddr().ItemEmail(QStringLiteral("b")), b);
    a->setFromAddr(QStringLiteral("altro@example.it"));   // changed after it was queued
    // Still found in its old group, because the removal uses the address noted when the e-mail was
    // queued.
    lista().RemoveEmail(QStringLiteral("A"));
    lista().RemoveEmail(QStringLiteral("B"));
    EXPECT_EQ(lista().Count(), 0);
    ASSERT_TRUE(gruppi.ExistsFromAddr(QStringLiteral("ufficio@velmora.localhost")));
    // The group outlives its last e-mail and is left empty.
    EXPECT_EQ(gruppi.ItemFromAddr(QStringLiteral("ufficio@velmora.localhost"))->ListaEmailFromAddr().Count(), 0);
    EXPECT_EQ(Errore([&] { gruppi.RemoveFromAddr(QStringLiteral("nessuno@example.it")); }), 5);
}

TEST(ObjEmail, AllegatiPerdonoUnSoloPiuFinaleETestoDellaNotifica)
{
    ObjEmail e;
    // Only one final plus is dropped, so "a.pdf++" keeps one, and a plus between two names is
    // untouched.
    for (auto [valore, atteso] : {std::pair{"a.pdf+", "a.pdf"}, {"a.pdf++", "a.pdf+"}, {"", ""}, {"a+b", "a+b"}}) {
        e.setAttachFiles(QString::fromLatin1(valore));
        EXPECT_EQ(e.AttachFiles(), QString::fromLatin1(atteso));
    }
    // Names and addresses pair up by position: two names for three addresses give N1(A1), N2(A2)
    // and a bare A3. The Cc address has no name and also stands alone.
    e.setSendTo(QStringLiteral("N1+N2"));
    e.setSendToAddr(QStringLiteral("A1+A2+A3"));
    e.setSendToCCAddr(QStringLiteral("C1"));
    e.setSubject(QStringLiteral("Fattura"));
    // The 16 spaces are the width of "Destinatari To: ", so the further recipients line up under
    // the first.
    const QString blocco = QStringLiteral("\r\n\r\nDestinatari To: N1(A1)\r\n") + QString(16, u' ') + QStringLiteral("N2(A2)\r\n")
        + QString(16, u' ') + QStringLiteral("A3\r\nDestinatari ToCC: C1\r\n\r\nOggetto: Fattura\r\n\r\n") + QString(50, u'=')
        + QStringLiteral("\r\n");
    // A new record has not been sent and has code 0, whose description is empty; hence nothing
    // follows the dash.
    EXPECT_EQ(e.TestoNotifica(), QStringLiteral("L'email non è stata inviata. (Errore: 0 - )") + blocco);
}

