/*
 * Simulates a phone call behind a pseudo-terminal: one thread hands the host's bytes to the T.31
 * modem and, at every 20 ms step, exchanges audio between that modem and a T.30 fax receiver.
 * Dialling reaches chiamata through the modem's control callback and schedules a call event, which
 * periodoAudio delivers later, starting a receiver if the line has one. Once the thread runs, the
 * line state belongs to it and needs no lock. The dialled numbers and the on-line flag are shared
 * with callers under the mutex, the page count and end code through atomics.
 */
#include "platform/fax/testsupport/ModemT31.h"

#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
// t31_free leaves the receive queue that t31_init made: the destructor frees it through the state's fields
#define SPANDSP_EXPOSE_INTERNAL_STRUCTURES
#include <spandsp.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

using namespace std::chrono;

namespace {

// 160 samples in 20 ms make 8000 a second, the telephone rate spandsp works at.
constexpr int campioniPerPeriodo = 160;
constexpr milliseconds periodo {20};

} // namespace

struct ModemT31::Stato {
    // Only Fax carries audio between the two ends; in the other states the modem hears zeros.
    // Squilla lasts from the dial to the delayed call event.
    enum class Linea { Libera, Squilla, Fax, Muta };

    ModemT31* harness = nullptr;
    int master = -1;
    QByteArray fileRicevuto;
    t31_state_t* modem = nullptr;
    fax_state_t* ricevente = nullptr;
    Linea linea = Linea::Libera;
    Linea lineaDopoRisposta = Linea::Fax;
    int eventoRitardato = 0;
    int periodiAllEvento = 0;
    bool trattenuto = false;     // the modem asked the host to hold its data (CTS off)
    bool taglio = false;
    int portantiVeloci = 0;
    // Counts down only while positive; -1 means no cut is due.
    int periodiAlTaglio = -1;
    QByteArray comandi;          // what the host sent since the dial, to count its fast carriers
    mutable std::mutex mutex;
    QStringList chiamate;
    bool inLinea = false;

    // Gives up on the rest when the terminal takes nothing for 200 ms, so a host that has stopped
    // reading does not hold up the audio for good. The return value is the whole length in either
    // case.
    int scrivi(const uint8_t* buf, size_t len)
    {
        size_t scritti = 0;
        while (scritti < len) {
            const ssize_t n = ::write(master, buf + scritti, len - scritti);
            if (n > 0) {
                scritti += static_cast<size_t>(n);
                continue;
            }
            pollfd p {master, POLLOUT, 0};
            if (::poll(&p, 1, 200) <= 0)
                break;
        }
        return static_cast<int>(len);
    }

    void pagineRicevute(int pagine) { harness->m_pagineRicevute.store(pagine); }
    void esitoRicevente(int esito) { harness->m_esito.store(esito); }
    void avviaRicevente();
    void chiamata(const char* numero);
    void riaggancio();
    void periodoAudio();
    void leggiHost();
};

namespace {

ModemT31::Stato* stato(void* dati)
{
    return static_cast<ModemT31::Stato*>(dati);
}

int suTrasmissioneAt(at_state_t*, void* dati, const uint8_t* buf, size_t len)
{
    return stato(dati)->scrivi(buf, len);
}

int suFaseDRicevente(t30_state_t* t30, void* dati, int)
{
    t30_stats_t st;
    t30_get_transfer_statistics(t30, &st);
    // The statistics hold a running total, so the stored count is replaced and not added to.
    stato(dati)->pagineRicevute(st.pages_rx);
    return T30_ERR_OK;
}

void suFaseERicevente(t30_state_t*, void* dati, int esito)
{
    stato(dati)->esitoRicevente(esito);
}

int suControllo(t31_state_t*, void* dati, int op, const char* numero)
{
    ModemT31::Stato* s = stato(dati);
    switch (op) {
    case AT_MODEM_CONTROL_CALL:
        s->chiamata(numero);
        break;
    case AT_MODEM_CONTROL_HANGUP:
    case AT_MODEM_CONTROL_ONHOOK:
        s->riaggancio();
        break;
    case AT_MODEM_CONTROL_CTS:
        // For this operation the argument serves as a flag: null asks the host to hold its data,
        // anything else lets it go on.
        s->trattenuto = numero == nullptr;
        break;
    default:
        break;
    }
    return 0;
}

} // namespace

void ModemT31::Stato::avviaRicevente()
{
    // Each answered call gets a fresh receiver, and the one from the call before is freed here or
    // in the destructor. The file name stays the same from call to call.
    if (ricevente)
        fax_free(ricevente);
    // FALSE makes this end the answering party.
    ricevente = fax_init(nullptr, FALSE);
    t30_state_t* t30 = fax_get_t30_state(ricevente);
    t30_set_tx_ident(t30, "VELMORA PROVA");
    // The -1 sets no page at which reception stops.
    t30_set_rx_file(t30, fileRicevuto.constData(), -1);
    // Without error correction the pages travel as a plain T.4 stream, not in numbered frames that
    // can be asked for again.
    t30_set_ecm_capability(t30, FALSE);
    t30_set_supported_modems(t30, T30_SUPPORT_V27TER | T30_SUPPORT_V29 | T30_SUPPORT_V17);
    t30_set_supported_compressions(t30, T30_SUPPORT_T4_1D_COMPRESSION | T30_SUPPORT_T4_2D_COMPRESSION);
    t30_set_phase_d_handler(t30, suFaseDRicevente, this);
    t30_set_phase_e_handler(t30, suFaseERicevente, this);
}

// Runs inside t31_at_rx, so it only sets up the call: the event itself comes 25 periods later, 25
// x 20 ms = 500 ms, from periodoAudio.
void ModemT31::Stato::chiamata(const char* numero)
{
    QString n = QString::fromLatin1(numero ? numero : "");
    {
        std::lock_guard lock(mutex);
        chiamate << n;
        inLinea = true;
    }
    // the line is chosen by the digits: pauses before them (line access) do not change it
    n.remove(QLatin1Char(','));
    // With the commas gone ",,500" matches "500", while the list above keeps the number as it was
    // dialled.
    taglio = n == QLatin1String("500");
    portantiVeloci = 0;
    periodiAlTaglio = -1;
    comandi.clear();
    linea = Linea::Squilla;
    periodiAllEvento = 25;
    // The mute line still reports a connection below; it differs in that no receiver is started
    // and the modem hears silence.
    lineaDopoRisposta = n == QLatin1String("400") ? Linea::Muta : Linea::Fax;
    if (n == QLatin1String("200"))
        eventoRitardato = AT_CALL_EVENT_BUSY;
    else if (n == QLatin1String("300"))
        eventoRitardato = AT_CALL_EVENT_NO_ANSWER;
    else
        eventoRitardato = AT_CALL_EVENT_CONNECTED;
}

// Clearing the event as well means that a call dropped while ringing is never answered. The
// receiver is kept until the next answer, but gets no more audio.
void ModemT31::Stato::riaggancio()
{
    linea = Linea::Libera;
    eventoRitardato = 0;
    std::lock_guard lock(mutex);
    inLinea = false;
}

void ModemT31::Stato::periodoAudio()
{
    int16_t versoRemoto[campioniPerPeriodo];
    int16_t versoModem[campioniPerPeriodo] = {};
    // The modem may have fewer samples than a full period; the rest is filled with silence so that
    // both ends advance by the same 160 samples.
    const int n = t31_tx(modem, versoRemoto, campioniPerPeriodo);
    std::fill(versoRemoto + n, versoRemoto + campioniPerPeriodo, 0);
    if (linea == Linea::Fax) {
        fax_rx(ricevente, versoRemoto, campioniPerPeriodo);
        const int m = fax_tx(ricevente, versoModem, campioniPerPeriodo);
        std::fill(versoModem + m, versoModem + campioniPerPeriodo, 0);
    }
    t31_rx(modem, versoModem, campioniPerPeriodo);

    // Counted after the audio, so the new line state takes effect from the next period.
    if (eventoRitardato && --periodiAllEvento <= 0) {
        const int evento = eventoRitardato;
        // Cleared before the modem is told, since its control callback may run inside
        // t31_call_event and change the call state.
        eventoRitardato = 0;
        if (evento == AT_CALL_EVENT_CONNECTED) {
            linea = lineaDopoRisposta;
            if (linea == Linea::Fax)
                avviaRicevente();
        }
        t31_call_event(modem, evento);
    }
    // the line goes dead: the modem hears nothing more and the fax machine gets nothing more
    if (periodiAlTaglio > 0 && --periodiAlTaglio == 0)
        linea = Linea::Libera;
}

void ModemT31::Stato::leggiHost()
{
    // The bytes stay in the terminal while the modem holds the host off, so none is lost.
    if (trattenuto)
        return;
    char buf[512];
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0)
        return;
    if (taglio && linea == Linea::Fax) {
        // The whole input is kept and counted again, because a command may be split between two
        // reads.
        comandi.append(buf, n);
        const int veloci = static_cast<int>(comandi.count("AT+FTM="));
        if (veloci != portantiVeloci) {
            portantiVeloci = veloci;
            // the training check, page 1, then page 2: the line dies half a second into page 2
            if (portantiVeloci == 3)
                periodiAlTaglio = 25;
        }
    }
    t31_at_rx(modem, buf, static_cast<int>(n));
}

ModemT31::ModemT31(const QString& fileRicevuto) : m_stato(std::make_unique<Stato>())
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ::grantpt(m_master);
    ::unlockpt(m_master);
    m_dispositivo = QString::fromLocal8Bit(::ptsname(m_master));
    termios tio {};
    ::tcgetattr(m_master, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(m_master, TCSANOW, &tio);
    // The state is filled in before t31_init, which receives it as the user data of both
    // callbacks.
    m_stato->harness = this;
    m_stato->master = m_master;
    m_stato->fileRicevuto = QFile::encodeName(fileRicevuto);
    m_stato->modem = t31_init(nullptr, suTrasmissioneAt, m_stato.get(), suControllo, m_stato.get(), nullptr, nullptr);
    // The modem gives silence when it has nothing to send, so the line's audio has no gaps.
    t31_set_transmit_on_idle(m_stato->modem, TRUE);
    m_thread = std::thread([this] { ciclo(); });
}

ModemT31::~ModemT31()
{
    m_ferma = true;
    // The thread uses the modem, the receiver and the descriptor, so it has to end before any of
    // them is released.
    m_thread.join();
    if (m_stato->ricevente)
        fax_free(m_stato->ricevente);
    // The queue pointer lives in the modem's state and must be read before t31_free releases that
    // state.
    queue_free(m_stato->modem->rx_queue);
    t31_free(m_stato->modem);
    ::close(m_master);
}

void ModemT31::ciclo()
{
    auto prossimo = steady_clock::now();
    while (!m_ferma) {
        // The deadline moves by fixed steps from the start and not from the present time, so a
        // late period is made up by shorter waits and the average rate holds.
        prossimo += periodo;
        while (steady_clock::now() < prossimo) {
            pollfd p {m_master, POLLIN, 0};
            const auto resto = duration_cast<milliseconds>(prossimo - steady_clock::now()).count();
            // Host data is handled as soon as it comes, within the period. Otherwise the thread
            // sleeps to the deadline, also when poll returns early for a hang-up, which would make
            // this loop spin.
            if (!m_stato->trattenuto && ::poll(&p, 1, static_cast<int>(std::max<long>(resto, 0))) > 0
                && (p.revents & POLLIN))
                m_stato->leggiHost();
            else
                std::this_thread::sleep_until(prossimo);
        }
        m_stato->periodoAudio();
    }
}

QStringList ModemT31::Chiamate() const
{
    std::lock_guard lock(m_stato->mutex);
    return m_stato->chiamate;
}

// Looks at the flag every 20 ms. It also returns true at once when no dial has reached the modem
// yet, so a caller should know that the call has begun.
bool ModemT31::AttendiFineChiamata(int millisecondi) const
{
    const auto fine = steady_clock::now() + milliseconds(millisecondi);
    while (steady_clock::now() < fine) {
        {
            std::lock_guard lock(m_stato->mutex);
            if (!m_stato->inLinea)
                return true;
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
    return false;
}
