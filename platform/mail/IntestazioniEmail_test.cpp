/*
 * Table-driven tests of the header values and addresses, the server URL and the result code of a
 * session. They call plain functions with fixed input and compare what comes back, so no server or
 * network is involved. A new rule in one of these functions is best pinned by another row in its
 * table.
 */
#include "platform/mail/EsitoSmtp.h"
#include "platform/mail/IntestazioniEmail.h"
#include "platform/mail/SessioneSmtp.h"

#include <gtest/gtest.h>

using namespace IntestazioniEmail;

// Runs each value through both Testo and Nome, because they part ways on specials: "Rossi, Mario"
// stays bare as a subject and is quoted as a name. In the Bcc row the text survives but the line
// end is gone, so it remains part of one value.
TEST(IntestazioniEmail, ValoriSenzaFineRigaNeControlliECodificatiQuandoNonAscii)
{
    struct Caso { QString valore; QByteArray testo; QByteArray nome; };
    const Caso casi[] = {
        {QStringLiteral("Fattura 12"), "Fattura 12", "Fattura 12"},
        {QStringLiteral("x\r\nBcc: a@b.it"), "xBcc: a@b.it", "\"xBcc: a@b.it\""},
        {QStringLiteral("tab\there\x7f\u0085"), "tabhere", "tabhere"},
        {QStringLiteral("Rossi, Mario"), "Rossi, Mario", "\"Rossi, Mario\""},
        {QStringLiteral("a \"b\" \\"), "a \"b\" \\", "\"a \\\"b\\\" \\\\\""},
        {QStringLiteral("Però"), "=?UTF-8?B?UGVyw7I=?=", "=?UTF-8?B?UGVyw7I=?="},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore.toStdString());
        EXPECT_EQ(Testo(c.valore), c.testo);
        EXPECT_EQ(Nome(c.valore), c.nome);
    }
    // long non-ASCII text: words of at most 75 characters, no character split
    const QByteArray lungo = Testo(QString(40, QChar(0x20AC)));
    // Forty euro signs are 120 bytes of UTF-8, which Testo splits into words of 45, 45 and 30
    // bytes.
    for (const QByteArray& parola : lungo.split(' ')) {
        EXPECT_LE(parola.size(), 75);
        // Skips the 10 characters of the prefix and leaves out the 2 of the ending. A euro sign
        // takes three bytes, so a remainder would reveal a character cut between two words.
        EXPECT_EQ(QByteArray::fromBase64(parola.mid(10, parola.size() - 12)).size() % 3, 0);
    }
}

TEST(IntestazioniEmail, IndirizziComeAddrSpec)
{
    // The good rows include a domain literal and the atom characters '+' and '_', which a stricter
    // check could easily refuse.
    const QString buoni[] = {QStringLiteral("mario.rossi@example.it"), QStringLiteral("a+b@[127.0.0.1]"),
                             QStringLiteral("x_y@sub.example.com")};
    // These rows hold what would break out of a single address in an SMTP command: blanks, angle
    // brackets, a comma, a line end followed by another RCPT TO. The others lack a part, double a
    // dot or leave ASCII.
    const QString cattivi[] = {QString(), QStringLiteral("senza-chiocciola"), QStringLiteral("@example.it"),
                               QStringLiteral("a@"), QStringLiteral("a b@example.it"), QStringLiteral("a@b.it>\r\nRCPT TO:<c@d.it"),
                               QStringLiteral("a..b@example.it"), QStringLiteral("<a@b.it>"), QStringLiteral("però@example.it"),
                               QStringLiteral("a@b.it,c@d.it")};
    for (const QString& i : buoni)
        EXPECT_TRUE(IndirizzoValido(i)) << i.toStdString();
    for (const QString& i : cattivi)
        EXPECT_FALSE(IndirizzoValido(i)) << i.toStdString();
}

// An empty URL is the expected answer for refused input. Without a port the result uses 25, or 465
// for smtps, and port 465 given alone switches the scheme to smtps. The domain becomes the path of
// the URL.
TEST(SessioneSmtp, UrlSoloDaHostEPortaControllati)
{
    struct Caso { const char* server; const char* dominio; const char* url; };
    // Ports 0 and 70000 lie outside 1 to 65535, and "+25" is refused although a number parser
    // might take the sign. Brackets must hold an IPv6 address, so "[mail]" fails.
    const Caso casi[] = {
        {"mail.example.it", "", "smtp://mail.example.it:25/"},
        {"127.0.0.1:2525", "velmora.it", "smtp://127.0.0.1:2525/velmora.it"},
        {"[::1]:587", "", "smtp://[::1]:587/"},
        {"mail.example.it:0", "", ""},
        {"mail.example.it:70000", "", ""},
        {"mail.example.it:+25", "", ""},
        {"smtp://mail.example.it", "", "smtp://mail.example.it:25/"},
        {"mail.example.it:465", "", "smtps://mail.example.it:465/"},
        {"smtps://mail.example.it", "", "smtps://mail.example.it:465/"},
        {"SMTPS://[::1]:2465", "", "smtps://[::1]:2465/"},
        {"smtps://", "", ""},
        {"imap://mail.example.it", "", ""},
        {"[::1]x", "", ""},
        {"mail.example.it/x", "", ""},
        {"user@mail.example.it", "", ""},
        {"mail.example.it", "bad domain\r\n", ""},
        {"[mail]:25", "", ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(UrlServerSmtp(QString::fromLatin1(c.server), QString::fromLatin1(c.dominio)), QString::fromLatin1(c.url))
            << c.server;
}

TEST(EsitoSmtp, CodiciDaRisultatoEFase)
{
    struct Caso { CURLcode risultato; FaseSmtp fase; bool connesso; bool rifiuto; long codice; };
    // The rows pair equal libcurl results with different states: CURLE_LOGIN_DENIED gives 24 with
    // a refusal and 25 without. CURLE_RECV_ERROR in Destinatario gives 18 and not 8, since no
    // refusal was seen.
    const Caso casi[] = {
        {CURLE_OK, FaseSmtp::Chiusura, true, false, 0},
        {CURLE_COULDNT_RESOLVE_HOST, FaseSmtp::Connessione, false, false, 17},
        {CURLE_COULDNT_CONNECT, FaseSmtp::Connessione, false, false, 9},
        {CURLE_OPERATION_TIMEDOUT, FaseSmtp::Connessione, false, false, 22},
        {CURLE_OPERATION_TIMEDOUT, FaseSmtp::Mittente, true, false, 27},
        {CURLE_PEER_FAILED_VERIFICATION, FaseSmtp::StartTls, true, false, 9},
        {CURLE_LOGIN_DENIED, FaseSmtp::Autenticazione, true, true, 24},
        {CURLE_LOGIN_DENIED, FaseSmtp::Saluto, true, false, 25},
        {CURLE_WEIRD_SERVER_REPLY, FaseSmtp::Autenticazione, true, true, 26},
        {CURLE_SEND_ERROR, FaseSmtp::Mittente, true, true, 7},
        {CURLE_SEND_ERROR, FaseSmtp::Destinatario, true, true, 8},
        {CURLE_WEIRD_SERVER_REPLY, FaseSmtp::Saluto, true, true, 5},
        {CURLE_SEND_ERROR, FaseSmtp::Dati, true, true, 18},
        {CURLE_RECV_ERROR, FaseSmtp::Destinatario, true, false, 18},
        {CURLE_READ_ERROR, FaseSmtp::Dati, true, false, 11},
        {CURLE_ABORTED_BY_CALLBACK, FaseSmtp::Dati, true, false, 20},
    };
    for (const Caso& c : casi) {
        // annullato keeps its default of false, so the 20 of the last row comes from libcurl's
        // result alone.
        StatoSessioneSmtp stato;
        stato.fase = c.fase;
        stato.connesso = c.connesso;
        stato.rifiuto = c.rifiuto;
        EXPECT_EQ(CodiceEsitoSmtp(c.risultato, stato), c.codice) << curl_easy_strerror(c.risultato);
    }
}
