/*
 * Runs FTP logins, listings, renames, deletions, downloads and uploads through libcurl, blocking
 * the caller until each one ends. The public operations check their arguments, then hand a path
 * and a small option-setting callback to Esegui, which builds the URL, drives the transfer and
 * turns the libcurl result into an EsitoFtp. Received bytes land in a memory buffer for listings
 * or in an open descriptor for downloads, depending on the shared Dati. Login has to succeed
 * first: m_stato is zero until then and drops back to zero when the connection is lost, after
 * which operations fail at once.
 */
#include "platform/ftp/SessioneFtp.h"

#include "platform/ftp/ElencoFtp.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

// State shared between the session's methods and the libcurl callbacks, which receive a pointer to
// it as their user data. The multi handle holds the connection pool, so the control connection
// survives from one Esegui call to the next.
struct SessioneFtp::Dati {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    QByteArray host;
    QByteArray utente;
    QByteArray password;
    int timeoutMs = 30000;
    bool ascii = false;
    // Set once a server has refused MLSD, so later detailed listings go straight to the plain one.
    // Login clears it when the host changes.
    bool senzaMlsd = false;
    std::function<void(const QString&)> traccia;
    QByteArray ricevuto;
    // Selects where Scrivi sends data: negative means append to ricevuto, otherwise write to this
    // descriptor. Scarica and Carica own the descriptor and put -1 back before closing it.
    int fd = -1;
    char errore[CURL_ERROR_SIZE] = {};
};

namespace {

struct InizioCurl {
    InizioCurl() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

void Inizializza()
{
    // A function-local static is built once even with several threads, so the global setup runs a
    // single time, before the constructor creates its first handle.
    static InizioCurl inizio;
}

// A host of letters, digits, dots and dashes, or a bracketed IPv6 address, with an optional port: nothing
// in it may change what the URL names.
bool HostValido(const QString& host)
{
    // The first and last characters of a name must be a letter or digit. "ftp.example.org:2121"
    // and "[::1]:21" match, while "user@host" and "host/dir" do not, because '@' and '/' would
    // shift where the URL's host begins or ends.
    static const QRegularExpression forma(
        QStringLiteral(R"(^(?:[A-Za-z0-9](?:[A-Za-z0-9.\-]*[A-Za-z0-9])?|\[[0-9A-Fa-f:.]+\])(?::[0-9]{1,5})?$)"));
    return forma.match(host).hasMatch();
}

// True if the text holds a control character. FTP commands end at a line break, so a CR or LF
// inside a name or password would split one command into two.
bool Controllo(const QString& testo)
{
    return std::any_of(testo.begin(), testo.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// Percent-encodes everything with a meaning in a URL but keeps the slashes as separators: "a
// b/c#1" becomes "a%20b/c%231". Without this, '#' or '?' would cut the path short.
QByteArray PercorsoUrl(const QString& percorso)
{
    return QUrl::toPercentEncoding(percorso, "/");
}

// Returning anything other than n makes libcurl stop the transfer with a write error, so the loop
// finishes short writes itself and retries when a signal interrupts one.
size_t Scrivi(char* dati, size_t, size_t n, void* utente)
{
    auto* d = static_cast<SessioneFtp::Dati*>(utente);
    if (d->fd < 0) {
        d->ricevuto.append(dati, static_cast<qsizetype>(n));
        return n;
    }
    size_t scritti = 0;
    while (scritti < n) {
        const ssize_t r = ::write(d->fd, dati + scritti, n - scritti);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return 0;
        }
        scritti += static_cast<size_t>(r);
    }
    return n;
}

// Feeds an upload from the descriptor. Zero bytes at end of file tells libcurl that the data is
// complete, and a read failure aborts the transfer instead of passing for a normal end.
size_t Leggi(char* dati, size_t, size_t n, void* utente)
{
    auto* d = static_cast<SessioneFtp::Dati*>(utente);
    for (;;) {
        const ssize_t r = ::read(d->fd, dati, n);
        if (r >= 0)
            return static_cast<size_t>(r);
        if (errno != EINTR)
            return CURL_READFUNC_ABORT;
    }
}

int Traccia(CURL*, curl_infotype tipo, char* dati, size_t n, void* utente)
{
    auto* d = static_cast<SessioneFtp::Dati*>(utente);
    if (!d->traccia || (tipo != CURLINFO_HEADER_IN && tipo != CURLINFO_HEADER_OUT))
        return 0;
    QByteArray riga(dati, static_cast<qsizetype>(n));
    while (riga.endsWith('\n') || riga.endsWith('\r'))
        riga.chop(1);
    // The password travels in clear in the PASS command, so it is masked before the line reaches
    // the caller's trace function.
    if (tipo == CURLINFO_HEADER_OUT && riga.left(5).toUpper() == "PASS ")
        riga = "PASS ****";
    d->traccia(QString::fromLatin1(tipo == CURLINFO_HEADER_OUT ? "> " : "< ") + QString::fromLatin1(riga));
    return 0;
}

// True when libcurl names no descriptor to watch: curl_multi_fdset then leaves the maximum at -1.
// Esegui uses it to decide whether to run again without waiting.
bool NienteDaAttendere(CURLM* multi)
{
    fd_set lettura, scrittura, eccezioni;
    FD_ZERO(&lettura);
    FD_ZERO(&scrittura);
    FD_ZERO(&eccezioni);
    int massimo = -1;
    return curl_multi_fdset(multi, &lettura, &scrittura, &eccezioni, &massimo) == CURLM_OK && massimo < 0;
}

// Errors after which the control connection is gone for good; after the others libcurl reconnects.
bool PerditaConnessione(CURLcode codice)
{
    switch (codice) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_URL_MALFORMAT:
        return true;
    default:
        return false;
    }
}

EsitoFtp Errore(long numero, const QString& descrizione)
{
    EsitoFtp esito;
    esito.numero = numero;
    esito.descrizione = descrizione;
    return esito;
}

} // namespace

SessioneFtp::SessioneFtp() : m_dati(new Dati)
{
    Inizializza();
    m_dati->multi = curl_multi_init();
    m_dati->easy = curl_easy_init();
}

SessioneFtp::~SessioneFtp()
{
    Chiudi();
    delete m_dati;
}

void SessioneFtp::setTimeout(int ms)
{
    // Keeps the value at 1 or more, since libcurl reads a zero timeout as its default or as no
    // limit.
    m_dati->timeoutMs = std::max(ms, 1);
}

void SessioneFtp::setTraccia(std::function<void(const QString&)> traccia)
{
    m_dati->traccia = std::move(traccia);
}

void SessioneFtp::setTestoAscii(bool ascii)
{
    m_dati->ascii = ascii;
}

// Frees both handles and leaves them null, so a second call does nothing. Setting m_stato to zero
// is what keeps Esegui from using the null handles.
void SessioneFtp::Chiudi()
{
    if (m_dati->easy)
        curl_easy_cleanup(m_dati->easy);
    if (m_dati->multi)
        curl_multi_cleanup(m_dati->multi);
    m_dati->easy = nullptr;
    m_dati->multi = nullptr;
    m_stato = 0;
}

EsitoFtp SessioneFtp::Login(const QString& host, const QString& utente, const QString& password)
{
    // Drops the old connection and zeroes m_stato first, so a rejected host or user name leaves
    // the session disconnected.
    Abort();
    if (!HostValido(host))
        return Errore(CURLE_URL_MALFORMAT, QStringLiteral("Indirizzo dell'host non valido"));
    if (Controllo(utente) || Controllo(password))
        return Errore(CURLE_LOGIN_DENIED, QStringLiteral("Nome utente o password non validi"));
    // Must compare before the new host is stored, otherwise the difference could not be seen.
    if (m_dati->host != host.toUtf8())
        m_dati->senzaMlsd = false;
    m_dati->host = host.toUtf8();
    m_dati->utente = utente.toUtf8();
    m_dati->password = password.toUtf8();
    m_stato = 1;
    // With NOBODY and an empty path libcurl connects and authenticates without transferring a
    // listing, so the result is that of the login itself.
    return Esegui(QString(), [](void* easy) { curl_easy_setopt(easy, CURLOPT_NOBODY, 1L); });
}

void SessioneFtp::Logout()
{
    Abort();
}

// Closes the connection and creates fresh handles, ready for another Login. Host, credentials and
// options stay in Dati.
void SessioneFtp::Abort()
{
    Chiudi();
    m_dati->multi = curl_multi_init();
    m_dati->easy = curl_easy_init();
}

EsitoFtp SessioneFtp::Elenca(const QString& cartella)
{
    QString percorso = cartella;
    // libcurl treats an FTP URL as a folder only if it ends in a slash: "docs" would be fetched as
    // a file, "docs/" is listed. An empty path lists the login folder.
    if (!percorso.isEmpty() && !percorso.endsWith(u'/'))
        percorso += u'/';
    m_dati->ricevuto.clear();
    EsitoFtp esito = Esegui(percorso, [](void* easy) { curl_easy_setopt(easy, CURLOPT_DIRLISTONLY, 1L); });
    // a folder that is not there holds no file
    if (esito.numero == CURLE_REMOTE_FILE_NOT_FOUND || esito.numero == CURLE_FTP_COULDNT_RETR_FILE ||
        esito.numero == CURLE_REMOTE_ACCESS_DENIED)
        esito = EsitoFtp();
    if (!esito)
        return esito;
    // Accepts both CRLF and LF endings: "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece,
    // giving the names a and b.
    for (const QByteArray& riga : m_dati->ricevuto.split('\n')) {
        QByteArray nome = riga;
        if (nome.endsWith('\r'))
            nome.chop(1);
        if (!nome.isEmpty())
            esito.nomi << QString::fromUtf8(nome);
    }
    m_dati->ricevuto.clear();
    return esito;
}

EsitoFtp SessioneFtp::ElencaDettagli(const QString& cartella)
{
    QString percorso = cartella;
    if (!percorso.isEmpty() && !percorso.endsWith(u'/'))
        percorso += u'/';
    const auto elenca = [&](const char* comando) {
        m_dati->ricevuto.clear();
        EsitoFtp esito = Esegui(percorso, [comando](void* easy) {
            if (comando)
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, comando);
        });
        // CURLE_FTP_COULDNT_RETR_FILE, which Elenca forgives, stays an error here, and that is
        // what lets the fallback from MLSD run.
        if (esito.numero == CURLE_REMOTE_FILE_NOT_FOUND || esito.numero == CURLE_REMOTE_ACCESS_DENIED)
            esito = EsitoFtp();
        return esito;
    };
    EsitoFtp esito;
    bool mlsd = !m_dati->senzaMlsd;
    if (mlsd) {
        esito = elenca("MLSD");
        // a server that does not know the command refuses it and keeps the connection
        if (!esito && m_stato != 0) {
            m_dati->senzaMlsd = true;
            mlsd = false;
        }
    }
    if (!mlsd)
        esito = elenca(nullptr);
    // The parser has to match the command that filled the buffer, which is why mlsd is switched
    // off along with the fallback.
    if (esito)
        esito.voci = mlsd ? ElencoFtp::LeggiMlsd(m_dati->ricevuto)
                          : ElencoFtp::LeggiLungo(m_dati->ricevuto, QDateTime::currentDateTime());
    m_dati->ricevuto.clear();
    return esito;
}

EsitoFtp SessioneFtp::Rinomina(const QString& da, const QString& a)
{
    if (Controllo(da) || Controllo(a) || da.isEmpty() || a.isEmpty())
        return Errore(CURLE_QUOTE_ERROR, QStringLiteral("Nome di file non valido"));
    const QByteArray rnfr = "RNFR " + da.toUtf8();
    const QByteArray rnto = "RNTO " + a.toUtf8();
    curl_slist* comandi = curl_slist_append(nullptr, rnfr.constData());
    comandi = curl_slist_append(comandi, rnto.constData());
    // Quoted commands are sent in list order, RNFR before RNTO as the protocol requires. libcurl
    // keeps only the pointer to the list, so it may be freed only after Esegui returns.
    EsitoFtp esito = Esegui(QString(), [comandi](void* easy) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(easy, CURLOPT_QUOTE, comandi);
    });
    curl_slist_free_all(comandi);
    return esito;
}

EsitoFtp SessioneFtp::Elimina(const QString& percorso)
{
    if (Controllo(percorso) || percorso.isEmpty())
        return Errore(CURLE_QUOTE_ERROR, QStringLiteral("Nome di file non valido"));
    const QByteArray dele = "DELE " + percorso.toUtf8();
    curl_slist* comandi = curl_slist_append(nullptr, dele.constData());
    EsitoFtp esito = Esegui(QString(), [comandi](void* easy) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(easy, CURLOPT_QUOTE, comandi);
    });
    curl_slist_free_all(comandi);
    return esito;
}

EsitoFtp SessioneFtp::Scarica(const QString& remoto, const QString& locale)
{
    if (Controllo(remoto) || remoto.isEmpty() || remoto.endsWith(u'/'))
        return Errore(CURLE_REMOTE_FILE_NOT_FOUND, QStringLiteral("Nome di file non valido"));
    // The local file is created or emptied before the transfer starts, and O_NOFOLLOW makes the
    // open fail if the final name is a symbolic link.
    const int fd = ::open(QFile::encodeName(locale).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                          0666);
    if (fd < 0)
        return Errore(CURLE_WRITE_ERROR, QStringLiteral("Impossibile creare il file '%1': %2")
                                             .arg(locale, QString::fromLocal8Bit(std::strerror(errno))));
    m_dati->fd = fd;
    EsitoFtp esito = Esegui(remoto, [](void*) {});
    m_dati->fd = -1;
    // Some file systems report a failed write only on close. That error replaces a success but
    // never hides an earlier transfer error.
    if (::close(fd) != 0 && esito)
        esito = Errore(CURLE_WRITE_ERROR, QStringLiteral("Impossibile scrivere il file '%1'").arg(locale));
    return esito;
}

EsitoFtp SessioneFtp::Carica(const QString& locale, const QString& remoto)
{
    if (Controllo(remoto) || remoto.isEmpty() || remoto.endsWith(u'/'))
        return Errore(CURLE_UPLOAD_FAILED, QStringLiteral("Nome di file non valido"));
    const int fd = ::open(QFile::encodeName(locale).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // The reason is taken before close can change errno. EISDIR serves for the cases where the
        // open itself worked.
        const QString motivo = QString::fromLocal8Bit(std::strerror(fd < 0 ? errno : EISDIR));
        if (fd >= 0)
            ::close(fd);
        return Errore(CURLE_READ_ERROR, QStringLiteral("Impossibile leggere il file '%1': %2").arg(locale, motivo));
    }
    m_dati->fd = fd;
    const curl_off_t dimensione = info.st_size;
    EsitoFtp esito = Esegui(remoto, [dimensione](void* easy) {
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, dimensione);
    });
    m_dati->fd = -1;
    ::close(fd);
    return esito;
}

// Common path of the operations: sets the shared options, lets imposta add its own, runs the
// transfer to its end and updates m_stato.
EsitoFtp SessioneFtp::Esegui(const QString& percorso, const std::function<void(void*)>& imposta)
{
    if (m_stato == 0)
        return Errore(CURLE_COULDNT_CONNECT, QStringLiteral("Non connesso"));
    Dati& d = *m_dati;
    CURL* easy = d.easy;
    // Clears options left by the previous operation, such as UPLOAD or a freed QUOTE list, while
    // keeping live connections.
    curl_easy_reset(easy);
    const QByteArray url = "ftp://" + d.host + '/' + PercorsoUrl(percorso);
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_USERNAME, d.utente.constData());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, d.password.constData());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
    // Sends the whole path in the command without changing folder, so paths in URLs and those in
    // RNFR or DELE start from the same place.
    curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(d.timeoutMs));
    // Rounds up to whole seconds: 1500 ms gives 2 and 1 ms gives 1, never the 0 that would turn
    // the limit off.
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>((d.timeoutMs + 999) / 1000));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>((d.timeoutMs + 999) / 1000));
    curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, d.ascii ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, 2L * 1024 * 1024);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 512L * 1024);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Scrivi);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &d);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, Leggi);
    curl_easy_setopt(easy, CURLOPT_READDATA, &d);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, d.errore);
    curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, Traccia);
    curl_easy_setopt(easy, CURLOPT_DEBUGDATA, &d);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, d.traccia ? 1L : 0L);
    d.errore[0] = '\0';
    imposta(easy);

    // libcurl's own waits miss the passive data connection's readiness; short polls keep it moving.
    curl_multi_add_handle(d.multi, easy);
    CURLcode codice = CURLE_OK;
    int attivi = 1;
    int ancora = 0;
    while (attivi > 0) {
        if (curl_multi_perform(d.multi, &attivi) != CURLM_OK)
            break;
        if (attivi == 0)
            break;
        // when the server answers PASV or EPSV at once, libcurl leaves the data connection unopened and names
        // nothing to wait for until it runs again
        if (NienteDaAttendere(d.multi) && ++ancora <= 3)
            continue;
        ancora = 0;
        long attesa = 10;
        curl_multi_timeout(d.multi, &attesa);
        // A negative value means libcurl has no timer set. Waits are capped at 10 ms, but a
        // shorter one is respected.
        if (attesa < 0 || attesa > 10)
            attesa = 10;
        curl_multi_poll(d.multi, nullptr, 0, static_cast<int>(attesa), nullptr);
    }
    int restanti = 0;
    // The result has to be read before the handle is removed, because removal discards its pending
    // message.
    while (CURLMsg* messaggio = curl_multi_info_read(d.multi, &restanti)) {
        if (messaggio->msg == CURLMSG_DONE && messaggio->easy_handle == easy)
            codice = messaggio->data.result;
    }
    curl_multi_remove_handle(d.multi, easy);
    if (codice == CURLE_OK)
        return EsitoFtp();
    // Other failures, such as a refused rename, leave m_stato alone and the session usable without
    // a new Login.
    if (PerditaConnessione(codice))
        m_stato = 0;
    const QString descrizione =
        d.errore[0] ? QString::fromUtf8(d.errore) : QString::fromUtf8(curl_easy_strerror(codice));
    return Errore(codice, descrizione);
}
