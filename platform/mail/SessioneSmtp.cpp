/*
 * Turns a MessaggioEmail into one SMTP session and sums up how it went. LeggiServer parses the
 * server text for both UrlServerSmtp and ServerSmtpNominato, so sending and comparing servers read
 * hosts and ports alike. InviaMessaggioSmtp checks server, domain and addresses first, then sets
 * up one libcurl handle and drives it with a multi loop. During the loop Debug passes commands and
 * replies to RapportoSmtp and Avanzamento reports the bytes sent, both through a shared Contesto.
 * The final code comes from the CURLcode together with the state RapportoSmtp gathered on the way.
 */
#include "platform/mail/SessioneSmtp.h"

#include "platform/mail/CorpoMime.h"
#include "platform/mail/IntestazioniEmail.h"
#include "platform/mail/RapportoSmtp.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <curl/curl.h>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

bool NomeHost(const QString& host)
{
    static const QRegularExpression etichette(
        QStringLiteral("^(?=.{1,253}$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return etichette.match(host).hasMatch();
}

// A server as the settings name it: host (an IPv6 address in brackets), port, TLS from the start or not.
struct ServerSmtp {
    QString host;
    int porta = 25;
    // True when a port was written out: "relay.local" and "relay.local:25" both have porta 25 and
    // differ only here, which ServerSmtpNominato needs.
    bool portaData = false;
    bool implicita = false;
};

std::optional<ServerSmtp> LeggiServer(const QString& testo)
{
    ServerSmtp s;
    QString server = testo;
    if (server.startsWith(QLatin1String("smtps://"), Qt::CaseInsensitive)) {
        s.implicita = true;
        s.porta = 465;
        server = server.mid(8);
    } else if (server.startsWith(QLatin1String("smtp://"), Qt::CaseInsensitive)) {
        server = server.mid(7);
    }
    QString porta;
    if (server.startsWith(u'[')) {
        const qsizetype chiusa = server.indexOf(u']');
        // The brackets set the address's own colons apart from the one before the port. For
        // "[::1]:2525" chiusa is 4, the host keeps its brackets for the URL and resto is ":2525".
        if (chiusa < 0 || QHostAddress(server.mid(1, chiusa - 1)).protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
        s.host = server.left(chiusa + 1);
        const QString resto = server.mid(chiusa + 1);
        if (!resto.isEmpty() && !resto.startsWith(u':'))
            return std::nullopt;
        s.portaData = !resto.isEmpty();
        porta = resto.mid(1);
    } else {
        const qsizetype dueipunti = server.indexOf(u':');
        // Without a colon dueipunti is -1, and left(-1) returns the whole text.
        s.host = server.left(dueipunti);
        s.portaData = dueipunti >= 0;
        porta = s.portaData ? server.mid(dueipunti + 1) : QString();
        if (!NomeHost(s.host))
            return std::nullopt;
    }
    // "relay.local:" has portaData set and an empty port, so toInt fails and the server is refused
    // rather than given port 25. toInt itself would take a leading sign, hence the extra test.
    if (s.portaData) {
        bool ok = false;
        s.porta = porta.toInt(&ok);
        if (!ok || porta.startsWith(u'+') || porta.startsWith(u'-'))
            return std::nullopt;
    }
    if (s.porta < 1 || s.porta > 65535)
        return std::nullopt;
    // the port of SMTP over TLS
    s.implicita = s.implicita || s.porta == 465;
    return s;
}

// The user pointer of both callbacks. ultimoValore at -1 means that no progress event has gone out
// yet.
struct Contesto {
    RapportoSmtp* rapporto;
    const EventiSessioneSmtp* eventi;
    qint64 stima = 0;   // libcurl cannot size an encoded MIME message
    qint64 ultimoValore = -1;
    qint64 ultimoMassimo = -1;
};

int Debug(CURL*, curl_infotype tipo, char* dati, size_t dimensione, void* utente)
{
    // the message data passes here too: only the commands and replies are looked at
    auto* contesto = static_cast<Contesto*>(utente);
    if (tipo == CURLINFO_HEADER_OUT)
        contesto->rapporto->Comando(QByteArray(dati, qsizetype(dimensione)));
    else if (tipo == CURLINFO_HEADER_IN)
        contesto->rapporto->Risposta(QByteArray(dati, qsizetype(dimensione)));
    return 0;
}

// A non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which
// InviaMessaggioSmtp counts as a cancel.
int Avanzamento(void* utente, curl_off_t, curl_off_t, curl_off_t totale, curl_off_t inviati)
{
    auto* contesto = static_cast<Contesto*>(utente);
    if (contesto->eventi->annullato && contesto->eventi->annullato())
        return 1;
    // Without a total from libcurl the estimate stands in, raised to inviati once the message
    // outgrows it, so the value reported never passes the maximum.
    if (totale <= 0)
        totale = std::max<qint64>(contesto->stima, inviati);
    inviati = std::min<qint64>(inviati, totale);
    // A step of at least a hundredth, the end or a new total: each event crosses to the owner's thread, and
    // libcurl calls here hundreds of times a message.
    const bool passo = contesto->ultimoValore < 0 || inviati == totale || totale != contesto->ultimoMassimo
        || (inviati - contesto->ultimoValore) * 100 >= totale;
    // With a total of 10000 and 500 last reported, 599 is held back (99 * 100 < 10000) and 600
    // goes out. The second test keeps an unchanged pair from being repeated, which inviati ==
    // totale alone would let through.
    if (contesto->eventi->avanzamento && passo && (inviati != contesto->ultimoValore || totale != contesto->ultimoMassimo)) {
        contesto->ultimoValore = inviati;
        contesto->ultimoMassimo = totale;
        contesto->eventi->avanzamento(inviati, totale);
    }
    return 0;
}

struct LiberaCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberaMulti {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct LiberaLista {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// The size of the message as it goes out: quoted-printable text, base64 attachments, the header.
qint64 StimaDimensione(const MessaggioEmail& messaggio)
{
    // A body of 1000 bytes counts 2048 + 1100 = 3148. An attachment of 3000 bytes adds 4000 for
    // base64, 4105 with a CRLF after every 76 characters, and 256 for its part header: 7509 in
    // all.
    qint64 stima = 2048 + messaggio.corpo.toUtf8().size() * 11 / 10;
    for (const QString& allegato : messaggio.allegati)
        stima += QFileInfo(allegato).size() * 4 / 3 * 78 / 76 + 256;
    return stima;
}

// For failures found before the transfer starts, so cifrata is false.
EsitoSessioneSmtp Errore(long codice, const QString& dettaglio)
{
    return {codice, false, dettaglio};
}

} // namespace

QString UrlServerSmtp(const QString& server, const QString& dominio)
{
    const std::optional<ServerSmtp> s = LeggiServer(server);
    if (!s || (!dominio.isEmpty() && !NomeHost(dominio)))
        return {};
    return QStringLiteral("%1://%2:%3/%4")
        .arg(s->implicita ? QStringLiteral("smtps") : QStringLiteral("smtp"), s->host)
        .arg(s->porta)
        .arg(dominio);
}

bool ServerSmtpNominato(const QString& server, const QString& voce)
{
    const std::optional<ServerSmtp> s = LeggiServer(server);
    const std::optional<ServerSmtp> v = LeggiServer(voce);
    // A default port counts as given on the server's side: "relay.local" matches the entry
    // "relay.local:25" but not "relay.local:2525". A text LeggiServer refuses, the empty one
    // included, matches nothing.
    return s && v && s->host.compare(v->host, Qt::CaseInsensitive) == 0 && (!v->portaData || s->porta == v->porta);
}

EsitoSessioneSmtp InviaMessaggioSmtp(const MessaggioEmail& messaggio, const EventiSessioneSmtp& eventi)
{
    if (messaggio.server.isEmpty())
        return Errore(15, QStringLiteral("Nessun server SMTP"));
    // Tried first without the domain, so that an empty URL here can only mean the server (9) and
    // one from the next call only the domain (5).
    if (UrlServerSmtp(messaggio.server, QString()).isEmpty())
        return Errore(9, QStringLiteral("Server SMTP non valido: ") + IntestazioniEmail::Pulisci(messaggio.server));
    const QString url = UrlServerSmtp(messaggio.server, messaggio.dominio);
    if (url.isEmpty())
        return Errore(5, QStringLiteral("Dominio non valido: ") + IntestazioniEmail::Pulisci(messaggio.dominio));
    if (!IntestazioniEmail::IndirizzoValido(messaggio.indirizzoMittente))
        return Errore(7, QStringLiteral("Mittente non valido: ") + IntestazioniEmail::Pulisci(messaggio.indirizzoMittente));
    if (messaggio.destinatari.isEmpty())
        return Errore(8, QStringLiteral("Nessun destinatario"));
    for (const DestinatarioEmail& d : messaggio.destinatari)
        if (!IntestazioniEmail::IndirizzoValido(d.indirizzo))
            return Errore(8, QStringLiteral("Destinatario non valido: ") + IntestazioniEmail::Pulisci(d.indirizzo));
    if (!messaggio.indirizzoRisposta.isEmpty() && !IntestazioniEmail::IndirizzoValido(messaggio.indirizzoRisposta))
        return Errore(7, QStringLiteral("Indirizzo di risposta non valido: ")
                             + IntestazioniEmail::Pulisci(messaggio.indirizzoRisposta));

    std::unique_ptr<CURL, LiberaCurl> curl(curl_easy_init());
    std::unique_ptr<CURLM, LiberaMulti> multi(curl_multi_init());
    if (!curl || !multi)
        return Errore(16, QStringLiteral("libcurl non disponibile"));

    RapportoSmtp rapporto(messaggio.fileRapporto, eventi.riga);
    Contesto contesto{&rapporto, &eventi, StimaDimensione(messaggio)};
    rapporto.Inizio(messaggio.server);
    if (url.startsWith(QLatin1String("smtps:")))
        rapporto.CifrataDallInizio();

    CURL* c = curl.get();
    const QByteArray urlBytes = url.toLatin1();
    const QByteArray mittente = "<" + messaggio.indirizzoMittente.toLatin1() + ">";
    std::unique_ptr<curl_slist, LiberaLista> destinatari;
    // Hidden recipients go into this envelope list like the others. curl_slist_append returns the
    // head of the list, so ownership leaves with release and comes back with reset.
    for (const DestinatarioEmail& d : messaggio.destinatari)
        destinatari.reset(curl_slist_append(destinatari.release(), ("<" + d.indirizzo.toLatin1() + ">").constData()));
    CorpoMime corpo(c, messaggio);
    if (!corpo.Errore().isEmpty())
        return Errore(corpo.Codice(), corpo.Errore());

    char erroreCurl[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mittente.constData());
    // libcurl does not copy this list, so destinatari has to live until the transfer is over.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinatari.get());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, corpo.Intestazioni());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, corpo.Mime());
    // a login goes only over TLS; without one, TLS when the server offers it
    const bool soloCifrata = !messaggio.utente.isEmpty() && !messaggio.loginInChiaroAmmesso;
    // With ALL a server that gives no TLS ends the session with CURLE_USE_SSL_FAILED before any
    // AUTH; with TRY the session goes on in clear.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(soloCifrata ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = messaggio.fileCa.toLocal8Bit();
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    const QByteArray utente = messaggio.utente.toUtf8();
    const QByteArray password = messaggio.password.toUtf8();
    // A password without a user name is ignored: no login is set up.
    if (!utente.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, utente.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(messaggio.secondiConnessione));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(messaggio.secondiRisposta));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // one session per message: the connection closes with this handle and its callbacks, so a cancel
    // also ends the QUIT of a stalled server
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erroreCurl);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, Debug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &contesto);
    // libcurl has progress off by default and would not call Avanzamento without this.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Avanzamento);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &contesto);

    // The multi loop lets a cancel end the session in any phase, not only while data moves.
    curl_multi_add_handle(multi.get(), c);
    CURLcode risultato = CURLE_OK;
    // Each round lets libcurl do what it can without blocking, then looks for the end, then for a
    // cancel, and waits up to 100 ms for network activity. A cancel during a silent wait is thus
    // seen within about a tenth of a second.
    for (;;) {
        int attivi = 0;
        curl_multi_perform(multi.get(), &attivi);
        if (attivi == 0) {
            int rimasti = 0;
            while (CURLMsg* m = curl_multi_info_read(multi.get(), &rimasti))
                if (m->msg == CURLMSG_DONE)
                    risultato = m->data.result;
            break;
        }
        // Leaving here keeps risultato at CURLE_OK, so the flag in the state is the only trace of
        // the cancel and must be set before CodiceEsitoSmtp runs.
        if (eventi.annullato && eventi.annullato()) {
            rapporto.Stato().annullato = true;
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, 100, nullptr);
    }
    // The handle leaves the multi before either is cleaned up, and while rapporto and contesto,
    // which the callbacks point at, still exist.
    curl_multi_remove_handle(multi.get(), c);
    if (risultato == CURLE_ABORTED_BY_CALLBACK)
        rapporto.Stato().annullato = true;

    EsitoSessioneSmtp esito;
    esito.codice = CodiceEsitoSmtp(risultato, rapporto.Stato());
    esito.cifrata = rapporto.Cifrata();
    esito.startTls = rapporto.StartTlsOfferto();
    esito.loginInChiaro = rapporto.LoginInChiaro();
    // The cancel comes first because risultato may be CURLE_OK then, with no words from libcurl. A
    // missing TLS gets our own text only when a login demanded it.
    if (esito.codice == 20)
        esito.dettaglio = QStringLiteral("Invio annullato");
    else if (risultato == CURLE_USE_SSL_FAILED && soloCifrata)
        esito.dettaglio = QString::fromUtf8(SenzaCifratura);
    else if (risultato != CURLE_OK)
        esito.dettaglio = IntestazioniEmail::Pulisci(QString::fromUtf8(*erroreCurl ? erroreCurl : curl_easy_strerror(risultato)));
    if (!esito.dettaglio.isEmpty())
        rapporto.Nota(QStringLiteral("Esito %1: %2").arg(esito.codice).arg(esito.dettaglio));
    return esito;
}
