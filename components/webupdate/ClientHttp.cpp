/*
 * Runs a list of downloads on a worker thread, one libcurl transfer after another, writing each
 * reply straight to its file. Scarica starts the worker, Lavora does the work, and Riporta queues
 * each event to the object's own thread. Every run has a generation number; an event is delivered
 * only if its number is still the current one, so Abort or a new run silences what is left in the
 * queue. m_inCorso and m_generazione are touched only on the owner's side, while m_annulla is
 * atomic and the URL has its mutex.
 */
#include "components/webupdate/ClientHttp.h"

#include "common/Percorsi.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMetaObject>

#include <curl/curl.h>

namespace {

constexpr qint64 intervalloProgressoMs = 50;

void InizializzaCurl()
{
    // curl_global_init must not be run by several threads at once, and the clients share one
    // initialization.
    static std::once_flag una;
    std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// State of one transfer, handed to the libcurl callbacks by address. It lives on Lavora's stack
// and so outlasts the easy handle that points to it.
struct ClientHttp::Trasferimento {
    ClientHttp* client;
    quint64 generazione;
    int fd = -1;
    qint64 massimo = 0;
    qint64 scritti = 0;
    bool troppoGrande = false;
    bool erroreScrittura = false;
    QElapsedTimer ultimoProgresso;
};

ClientHttp::ClientHttp(ImpostazioniNovendo impostazioni, QObject* parent)
    : QObject(parent), m_impostazioni(std::move(impostazioni))
{
    InizializzaCurl();
    m_multi = curl_multi_init();
}

ClientHttp::~ClientHttp()
{
    Abort();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

QString ClientHttp::URL() const
{
    std::lock_guard blocco(m_mutex);
    return m_url;
}

// The generation is compared when the event runs, not when it is queued, so an event already
// waiting is dropped too.
template <typename F>
void ClientHttp::Riporta(quint64 generazione, F evento)
{
    QMetaObject::invokeMethod(
        this,
        [this, generazione, evento = std::move(evento)] {
            if (generazione == m_generazione)
                evento();
        },
        Qt::QueuedConnection);
}

// If an earlier worker is still running, this waits for it to end; that run's undelivered events
// are then dropped by the new number.
void ClientHttp::Scarica(QList<Richiesta> richieste)
{
    Attendi();
    m_inCorso = true;
    const quint64 generazione = ++m_generazione;
    m_thread = std::thread([this, richieste = std::move(richieste), generazione] { Lavora(richieste, generazione); });
}

void ClientHttp::Abort()
{
    // The order matters: the number goes up first to void queued events, the flag and the wakeup
    // then get the worker out of its poll, and the flag is cleared only after the join, or the
    // worker could miss it.
    ++m_generazione;
    m_annulla = true;
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    Attendi();
    m_annulla = false;
    m_inCorso = false;
}

void ClientHttp::Attendi()
{
    if (m_thread.joinable())
        m_thread.join();
}

void ClientHttp::Lavora(QList<Richiesta> richieste, quint64 generazione)
{
    auto* multi = static_cast<CURLM*>(m_multi);
    const auto errore = [this, generazione](int numero, const QString& descrizione) {
        Riporta(generazione, [this, numero, descrizione] {
            // Cleared before the signal, so that a handler finds the client free and can start the
            // next run. The same holds for Fine.
            m_inCorso = false;
            emit Error(numero, descrizione);
        });
    };
    for (const Richiesta& r : richieste) {
        {
            std::lock_guard blocco(m_mutex);
            m_url = r.url;
        }
        QFile file;
        if (!Percorsi::ApriFileDiLavoro(file, r.file)) {
            errore(CURLE_WRITE_ERROR, QStringLiteral("Impossibile creare il file '%1'").arg(r.file));
            return;
        }
        Trasferimento t{this, generazione, file.handle(), r.massimo, 0, false, false, {}};
        t.ultimoProgresso.start();
        char descrizione[CURL_ERROR_SIZE] = {};
        CURL* easy = curl_easy_init();
        const QByteArray url = r.url.toUtf8();
        curl_easy_setopt(easy, CURLOPT_URL, url.constData());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        const QByteArray ca = QFile::encodeName(m_impostazioni.FileCa);
        if (!ca.isEmpty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, ca.constData());
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(m_impostazioni.AttesaConnessioneMs));
        // Less than one byte per second for SecondiSenzaDati seconds ends the transfer; a slow one
        // that keeps moving has no overall time limit.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(m_impostazioni.SecondiSenzaDati));
        // Works when the server announces the size; the write callback below enforces the same
        // limit on the bytes that really arrive.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(r.massimo));
        // Keeps libcurl from using signals for timeouts, which is needed in a program with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Novendo");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, descrizione);
        // The unary plus turns the lambda into a plain function pointer, which a variadic call
        // such as curl_easy_setopt needs. Returning 0 for a non-empty block makes libcurl end the
        // transfer.
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char* dati, size_t, size_t n, void* utente) -> size_t {
            auto* tr = static_cast<Trasferimento*>(utente);
            // Checked before writing, so the file never exceeds the limit: with a limit of 100 and
            // 90 written, a block of 11 is refused whole.
            if (tr->scritti + qint64(n) > tr->massimo) {
                tr->troppoGrande = true;
                return 0;
            }
            if (!Percorsi::ScriviTutto(tr->fd, QByteArray::fromRawData(dati, qsizetype(n)))) {
                tr->erroreScrittura = true;
                return 0;
            }
            tr->scritti += qint64(n);
            return n;
        });
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION,
                         +[](void* utente, curl_off_t totale, curl_off_t ricevuti, curl_off_t, curl_off_t) -> int {
                             auto* tr = static_cast<Trasferimento*>(utente);
                             if (tr->client->m_annulla)
                                 return 1;
                             // At most one progress event every 50 ms, so that a fast transfer
                             // does not flood the owner's queue. The last amount may therefore go
                             // unreported.
                             if (tr->ultimoProgresso.elapsed() >= intervalloProgressoMs) {
                                 tr->ultimoProgresso.restart();
                                 ClientHttp* c = tr->client;
                                 c->Riporta(tr->generazione, [c, ricevuti, totale] { emit c->Progress(ricevuti, totale); });
                             }
                             return 0;
                         });
        curl_multi_add_handle(multi, easy);
        CURLcode esito = CURLE_OK;
        for (int attivi = 1; attivi > 0 && !m_annulla;) {
            curl_multi_perform(multi, &attivi);
            int rimasti = 0;
            while (CURLMsg* messaggio = curl_multi_info_read(multi, &rimasti))
                if (messaggio->msg == CURLMSG_DONE)
                    esito = messaggio->data.result;
            // Sleeps until there is network activity, a wakeup from Abort, or one second has
            // passed.
            if (attivi > 0)
                curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        long codice = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &codice);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        file.close();
        // An aborted run ends without an event.
        if (m_annulla)
            return;
        // The two flags come before the libcurl result, because a refusal by the write callback
        // reaches it only as a general write error.
        if (t.troppoGrande) {
            errore(CURLE_FILESIZE_EXCEEDED, QStringLiteral("Il file '%1' supera %2 byte").arg(r.url).arg(r.massimo));
            return;
        }
        if (t.erroreScrittura) {
            errore(CURLE_WRITE_ERROR, QStringLiteral("Impossibile scrivere il file '%1'").arg(r.file));
            return;
        }
        if (esito != CURLE_OK) {
            const QString testo = QString::fromUtf8(descrizione[0] ? descrizione : curl_easy_strerror(esito));
            errore(int(esito), testo);
            return;
        }
        // A reply such as 404 is a completed transfer for libcurl, so its body is already in the
        // file when Fine reports the code.
        if (codice != 200) {
            Riporta(generazione, [this, codice] {
                m_inCorso = false;
                emit Fine(codice);
            });
            return;
        }
    }
    // One Fine(200) closes the whole run, not each file.
    Riporta(generazione, [this] {
        m_inCorso = false;
        emit Fine(200);
    });
}
