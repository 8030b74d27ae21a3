/*
 * Sends a fax by running spandsp's T.30 engine against a Class 1 modem. The engine's requests to
 * receive, transmit or send a frame are queued by its callbacks, and the loop in trasmetti carries
 * them out one at a time as AT commands and DLE-framed data. With the queue empty the loop listens
 * to the modem and advances the engine's timers. Finished steps and received frames go back to the
 * engine, which may queue further actions in reply. The first error recorded ends the loop and
 * decides the result.
 */
#include "platform/fax/ChiamataClasse1.h"

#include "platform/fax/CodiciFax.h"

#include <QFile>
#include <spandsp.h>
#include <thread>

using namespace CodiciFax;
using namespace std::chrono;

namespace {

// DLE ETX closes a block of data, so a DLE inside the data is sent twice.
constexpr char DLE = 0x10;
constexpr char ETX = 0x03;
// spandsp counts time in samples at 8000 per second, so 20 ms are 160 samples.
constexpr int campioniPerMs = 8;
// One turn of listening or idling. It also bounds how long a quiet loop takes to notice a
// cancellation.
constexpr milliseconds passo {20};
// Much longer than a command's limit, because the modem may still be sending buffered data at line
// speed when it is asked for its result.
constexpr milliseconds limiteDati {60000};

ChiamataClasse1* chiamata(void* dati)
{
    return static_cast<ChiamataClasse1*>(dati);
}

void suRicezione(void* dati, int tipo, int, int, int hdlc)
{
    chiamata(dati)->richiestaRicezione(tipo, hdlc != 0);
}

void suTrasmissione(void* dati, int tipo, int bitRate, int parametro, int hdlc)
{
    chiamata(dati)->richiestaTrasmissione(tipo, bitRate, parametro, hdlc != 0);
}

void suFrame(void* dati, const uint8_t* frame, int lunghezza)
{
    chiamata(dati)->frameDaInviare(frame, lunghezza);
}

int suFaseB(t30_state_t*, void* dati, int)
{
    chiamata(dati)->faseB();
    return T30_ERR_OK;
}

int suFaseD(t30_state_t*, void* dati, int)
{
    chiamata(dati)->faseD();
    return T30_ERR_OK;
}

void suFaseE(t30_state_t*, void* dati, int esito)
{
    chiamata(dati)->faseE(esito);
}

// The Class 1 modulation code of a modem and bit rate (T.31 table 2).
int codiceModulazione(int modem, int bitRate, bool corto)
{
    switch (modem) {
    case T30_MODEM_V27TER: return bitRate / 100;
    case T30_MODEM_V29: return bitRate / 100;
    case T30_MODEM_V17: {
        // The short training code is the long one plus 1: 9600 bit/s gives 97 or 98. A rate other
        // than the three tested counts as 14400 and gives 145 or 146.
        const int lungo = bitRate == 7200 ? 73 : bitRate == 9600 ? 97 : bitRate == 12000 ? 121 : 145;
        return corto ? lungo + 1 : lungo;
    }
    default: return 0;
    }
}

// Bits from T.30 in line order, packed as the DTE sends them: the first bit of a byte is its lowest.
int prendiDati(t30_state_t* t30, uint8_t* blocco, int massimo)
{
    for (int n = 0; n < massimo; ++n) {
        uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
            const int b = t30_non_ecm_get_bit(t30);
            if (b < 0) {
                if (bit > 0)
                    blocco[n++] = byte;
                return n;
            }
            byte |= static_cast<uint8_t>((b & 1) << bit);
        }
        blocco[n] = byte;
    }
    return massimo;
}

QByteArray conDle(const uint8_t* dati, int lunghezza)
{
    QByteArray uscita;
    // Room for one doubled DLE in 16 bytes is only an estimate; the array grows if there are more.
    uscita.reserve(lunghezza + lunghezza / 16 + 2);
    for (int i = 0; i < lunghezza; ++i) {
        // The bytes 41 10 42 go out as 41 10 10 42.
        if (dati[i] == DLE)
            uscita += DLE;
        uscita += static_cast<char>(dati[i]);
    }
    return uscita;
}

} // namespace

ChiamataClasse1::~ChiamataClasse1()
{
    if (m_t30)
        t30_free(m_t30);
}

void ChiamataClasse1::richiestaRicezione(int modem, bool hdlc)
{
    Azione a;
    a.tipo = Azione::Ricevi;
    // A receive request that is not HDLC becomes T30_MODEM_NONE, which esegui takes as an order to
    // stop listening.
    a.modem = hdlc ? modem : T30_MODEM_NONE;
    m_azioni.push_back(a);
}

void ChiamataClasse1::richiestaTrasmissione(int modem, int bitRate, int parametro, bool)
{
    Azione a;
    a.tipo = Azione::Trasmetti;
    a.modem = modem;
    a.bitRate = bitRate;
    a.parametro = parametro;
    m_azioni.push_back(a);
}

void ChiamataClasse1::frameDaInviare(const uint8_t* frame, int lunghezza)
{
    // The bytes are copied into the action because it runs only after this callback has returned.
    Azione a;
    a.tipo = Azione::Frame;
    // an empty frame ends the HDLC transmission
    if (frame && lunghezza > 0)
        a.frame = QByteArray(reinterpret_cast<const char*>(frame), lunghezza);
    m_azioni.push_back(a);
}

void ChiamataClasse1::faseB()
{
    t30_stats_t statistiche;
    t30_get_transfer_statistics(m_t30, &statistiche);
    stato(stNegoziazione);
    parametriNegoziati(statistiche.bit_rate, statistiche.y_resolution,
                       QString::fromLatin1(t30_get_rx_ident(m_t30)).trimmed());
}

void ChiamataClasse1::faseD()
{
    t30_stats_t statistiche;
    t30_get_transfer_statistics(m_t30, &statistiche);
    stato(stPaginaInviata);
    pagina(statistiche.pages_tx);
    // The count of pages sent is also the zero-based index of the next one: after the first page
    // it is 1, which selects the second entry of bytePagine in inviaDati.
    m_paginaCorrente = statistiche.pages_tx;
}

// Keeps the engine's result for trasmetti. The closing state is reported only if the remote side
// had answered.
void ChiamataClasse1::faseE(int esito)
{
    m_esitoT30 = esito;
    if (remotoHaRisposto())
        stato(stChiusura);
}

// Keeps the first error, since later ones are often its consequences, and stops the loop. It
// returns false so that a step can fail and leave in a single statement.
bool ChiamataClasse1::fallisci(int errore)
{
    if (m_errore == 0)
        m_errore = errore;
    m_fine = true;
    return false;
}

// Runs the whole call and returns its error code. An error noted by fallisci comes before the
// engine's own result.
int ChiamataClasse1::trasmetti()
{
    m_t30 = t30_init(nullptr, TRUE, suRicezione, this, suTrasmissione, this, suFrame, this);
    if (!m_t30)
        return erProtocollo;
    t30_set_tx_file(m_t30, QFile::encodeName(m_parametri.fileFax).constData(), -1, -1);
    // Without error correction the page is a plain bit stream, which is what prendiDati reads
    // through t30_non_ecm_get_bit.
    t30_set_ecm_capability(m_t30, FALSE);
    t30_set_supported_modems(m_t30, T30_SUPPORT_V27TER | T30_SUPPORT_V29 | T30_SUPPORT_V17);
    t30_set_supported_compressions(m_t30, T30_SUPPORT_T4_1D_COMPRESSION | T30_SUPPORT_T4_2D_COMPRESSION);
    t30_set_phase_b_handler(m_t30, suFaseB, this);
    t30_set_phase_d_handler(m_t30, suFaseD, this);
    t30_set_phase_e_handler(m_t30, suFaseE, this);

    stato(stComposizione);
    // The reply to the dial is not awaited here. ascolta picks it up in the Chiamata state, so a
    // cancellation is still noticed while the phone rings.
    if (!m_at.Invia(QByteArray("ATD") + m_parametri.numero))
        return erModemPerso;
    stato(stInAttesaDiRisposta);
    m_ascolto = Ascolto::Chiamata;
    m_orologio = steady_clock::now();

    while (!m_fine) {
        if (annullato()) {
            fallisci(erAnnullato);
            break;
        }
        if (!m_azioni.empty()) {
            const Azione azione = m_azioni.front();
            // Taken off the queue before it runs, because running it can make the engine append
            // new actions.
            m_azioni.pop_front();
            esegui(azione);
            // The clock restarts after each action, so time spent blocked on the modem does not
            // count against the T.30 timers. A page that takes 30 s to send would otherwise make
            // them expire.
            m_orologio = steady_clock::now();
            continue;
        }
        if (m_ascolto != Ascolto::Nessuno)
            ascolta();
        else if (m_ricezioneRichiesta)
            avviaAscolto();
        else
            std::this_thread::sleep_for(passo);
        aggiornaTimer();
    }
    // The loop can end with the engine still in the call, for instance after a cancellation or a
    // modem error.
    if (t30_call_active(m_t30))
        t30_terminate(m_t30);
    if (m_errore != 0)
        return m_errore;
    // Still -1 when phase E was never reached: the call ended without a verdict from the engine.
    if (m_esitoT30 < 0)
        return erChiamataCaduta;
    return ErroreDaT30(m_esitoT30);
}

void ChiamataClasse1::aggiornaTimer()
{
    const auto adesso = steady_clock::now();
    const auto trascorsi = duration_cast<milliseconds>(adesso - m_orologio);
    // The clock is left alone when less than a millisecond has passed, so short turns add up
    // instead of being lost.
    if (trascorsi.count() <= 0)
        return;
    m_orologio = adesso;
    t30_timer_update(m_t30, static_cast<int>(trascorsi.count() * campioniPerMs));
}

bool ChiamataClasse1::esegui(const Azione& azione)
{
    switch (azione.tipo) {
    case Azione::Ricevi:
        if (azione.modem == T30_MODEM_V21) {
            // Only a flag is raised. The loop sends AT+FRH=3 once no action is waiting and nothing
            // is being listened to.
            m_ricezioneRichiesta = true;
            return true;
        }
        m_ricezioneRichiesta = false;
        // While the dial is pending, a request to stop receiving is ignored: the reply is still
        // due, and a byte sent to the modem would abort the dial.
        return m_ascolto == Ascolto::Chiamata || interrompiAscolto();
    case Azione::Frame:
        if (azione.frame.isEmpty()) {
            t30_front_end_status(m_t30, T30_FRONT_END_SEND_STEP_COMPLETE);
            return true;
        }
        return inviaFrame(azione.frame);
    case Azione::Trasmetti:
        break;
    }
    switch (azione.modem) {
    case T30_MODEM_V21: {
        m_ricezioneRichiesta = false;
        if (!interrompiAscolto())
            return false;
        const CanaleAt::Risposta r = m_at.Comando("AT+FTH=3", m_parametri.rispostaModem);
        // CONNECT means that the V.21 carrier is up and the modem expects frame bytes, which come
        // from the Frame actions that follow.
        if (r.finale != QLatin1String("CONNECT"))
            return fallisci(erroreRisposta(r));
        return true;
    }
    case T30_MODEM_V27TER:
    case T30_MODEM_V29:
    case T30_MODEM_V17:
        m_ricezioneRichiesta = false;
        return interrompiAscolto() && inviaDati(azione.modem, azione.bitRate, azione.parametro != 0);
    case T30_MODEM_PAUSE:
        return interrompiAscolto() && pausa(azione.parametro);
    case T30_MODEM_DONE:
        m_fine = true;
        return true;
    default:
        // CNG goes out from the modem itself after the dial; nothing else to do
        return true;
    }
}

bool ChiamataClasse1::inviaFrame(const QByteArray& frame)
{
    const auto* byte = reinterpret_cast<const uint8_t*>(frame.constData());
    // Bit 0x10 of the control byte marks the last frame of a sequence: 0x13 is final, 0x03 is not.
    // The modem answers OK after a final frame and CONNECT when it waits for another one.
    const bool finale = frame.size() > 1 && (byte[1] & 0x10);
    // The mask ignores the lowest bit, so both 0x82 and 0x83 are taken as a DCS.
    if (frame.size() > 2 && (byte[2] & 0xFE) == 0x82)
        m_prossimoTcf = true;  // DCS: the next fast carrier is the training check
    if (!m_at.ScriviDati(conDle(byte, static_cast<int>(frame.size())) + DLE + ETX, m_parametri.rispostaModem))
        return fallisci(erModemPerso);
    const CanaleAt::Risposta r = m_at.Attendi(m_parametri.rispostaModem);
    if (finale ? !r.Ok() : r.finale != QLatin1String("CONNECT"))
        return fallisci(erroreRisposta(r));
    if (finale)
        t30_front_end_status(m_t30, T30_FRONT_END_SEND_STEP_COMPLETE);
    return true;
}

bool ChiamataClasse1::inviaDati(int modem, int bitRate, bool corto)
{
    // Read and cleared at once: the mark covers a single carrier, and the next one carries a page.
    const bool tcf = m_prossimoTcf;
    m_prossimoTcf = false;
    stato(tcf ? stAddestramento : stInizioPagina);
    // 75 ms of silence before a fast carrier
    const CanaleAt::Risposta silenzio = m_at.Comando("AT+FTS=8", m_parametri.rispostaModem);
    if (!silenzio.Ok())
        return fallisci(erroreRisposta(silenzio));
    const CanaleAt::Risposta r =
        m_at.Comando(QByteArray("AT+FTM=") + QByteArray::number(codiceModulazione(modem, bitRate, corto)),
                     m_parametri.rispostaModem);
    if (r.finale != QLatin1String("CONNECT"))
        return fallisci(erroreRisposta(r));
    const auto& misure = bytePagine();
    // Zero turns the progress reports off, for the training check and for a page whose size is not
    // known.
    const qint64 attesi = tcf || m_paginaCorrente >= static_cast<int>(misure.size()) ? 0 : misure[m_paginaCorrente];
    qint64 inviati = 0;
    uint8_t blocco[256];
    for (;;) {
        if (annullato())
            return fallisci(erAnnullato);
        const int n = prendiDati(m_t30, blocco, sizeof blocco);
        if (n > 0 && !m_at.ScriviDati(conDle(blocco, n), limiteDati))
            return fallisci(erModemPerso);
        inviati += n;
        // Progress goes from 1 to 10. With 1000 bytes expected, 256 sent give 2 + 1 = 3, and all
        // 1000 give 11, cut to 10. Doubled DLE bytes are not counted.
        if (attesi > 0)
            stato(StatoPercentuale(static_cast<int>(std::min<qint64>(inviati * 10 / attesi + 1, 10))));
        // A block that is not full is the last one.
        if (n < static_cast<int>(sizeof blocco))
            break;
        // a line that went quiet answers while the data is still going out
        QByteArray risposta;
        // A zero limit only collects what has already arrived, so the check does not hold up the
        // data.
        if (!m_at.LeggiDati(risposta, milliseconds(0)))
            return fallisci(erModemPerso);
        if (risposta.contains("NO CARRIER") || risposta.contains("ERROR"))
            return fallisci(remotoHaRisposto() ? erChiamataCaduta : erNessunaRispostaAlComando);
    }
    if (!m_at.ScriviDati(QByteArray(1, DLE) + ETX, limiteDati))
        return fallisci(erModemPerso);
    // The OK comes after the modem has emptied its buffer, hence the long limit.
    const CanaleAt::Risposta fine = m_at.Attendi(limiteDati);
    if (!fine.Ok())
        return fallisci(erroreRisposta(fine));
    if (!tcf)
        stato(stAttesaConferma);
    // Lets the engine move on to its next step, whose requests then land in the queue.
    t30_front_end_status(m_t30, T30_FRONT_END_SEND_STEP_COMPLETE);
    return true;
}

bool ChiamataClasse1::pausa(int millisecondi)
{
    // AT+FTS counts in units of 10 ms: 200 ms become 20, and anything under 10 ms becomes 1. The
    // modem answers after the silence, so the limit is extended by its length.
    const CanaleAt::Risposta r =
        m_at.Comando(QByteArray("AT+FTS=") + QByteArray::number(std::max(millisecondi / 10, 1)),
                     m_parametri.rispostaModem + milliseconds(millisecondi));
    if (!r.Ok())
        return fallisci(erroreRisposta(r));
    t30_front_end_status(m_t30, T30_FRONT_END_SEND_STEP_COMPLETE);
    return true;
}

bool ChiamataClasse1::avviaAscolto()
{
    // Each request starts one reception; ascolta and consegnaFrame raise the flag again when more
    // is expected.
    m_ricezioneRichiesta = false;
    if (!m_at.Invia("AT+FRH=3"))
        return fallisci(erModemPerso);
    m_ascolto = Ascolto::AttesaConnect;
    return true;
}

bool ChiamataClasse1::interrompiAscolto()
{
    if (m_ascolto == Ascolto::Nessuno)
        return true;
    // Transmitting before the dial has been answered breaks the protocol order, so the call fails.
    if (m_ascolto == Ascolto::Chiamata)
        return fallisci(erProtocollo);
    // any byte ends the wait for a carrier; the modem answers OK (or ends a frame first)
    m_ascolto = Ascolto::Nessuno;
    if (!m_at.ScriviDati(QByteArray("\r"), m_parametri.rispostaModem))
        return fallisci(erModemPerso);
    const CanaleAt::Risposta r = m_at.Attendi(m_parametri.rispostaModem);
    // Any result code will do here, because a frame may have ended just as the wait was
    // interrupted. Only silence or a lost port is an error.
    if (r.portaPersa || r.Scaduta())
        return fallisci(erModemPerso);
    return true;
}

// Does one short turn of listening: raw bytes while a frame is arriving, text lines otherwise. It
// returns true when nothing came, which leaves the loop running.
bool ChiamataClasse1::ascolta()
{
    if (m_ascolto == Ascolto::Frame) {
        QByteArray dati;
        if (!m_at.LeggiDati(dati, passo))
            return fallisci(erModemPerso);
        for (qsizetype i = 0; i < dati.size(); ++i) {
            const char c = dati[i];
            // The mark outlives the call because a DLE and the byte that belongs to it can arrive
            // in two separate reads.
            if (m_dle) {
                m_dle = false;
                if (c == ETX) {
                    // what follows the frame is its result line: put it back for the line reader
                    m_at.Rimetti(dati.mid(i + 1));
                    return consegnaFrame();
                }
                // After a DLE, a byte other than ETX is kept as it is, so DLE DLE yields a single
                // DLE.
                m_ricevuto += c;
            } else if (c == DLE) {
                m_dle = true;
            } else {
                m_ricevuto += c;
            }
        }
        return true;
    }
    QString riga;
    if (!m_at.LeggiRiga(riga, passo)) {
        if (m_at.PortaPersa())
            return fallisci(erModemPerso);
        return true;
    }
    if (riga.isEmpty())
        return true;
    if (riga == QLatin1String("CONNECT")) {
        // The CONNECT that answers the dial also opens the first reception, so no AT+FRH=3 is sent
        // for it.
        if (m_ascolto == Ascolto::Chiamata) {
            setRemotoHaRisposto();
            stato(stCollegato);
        }
        m_ascolto = Ascolto::Frame;
        m_ricevuto.clear();
        m_dle = false;
        return true;
    }
    if (CanaleAt::Finale(riga)) {
        CanaleAt::Risposta r;
        r.finale = riga;
        // During the dial a final code such as BUSY or NO ANSWER ends the call with its own error.
        if (m_ascolto == Ascolto::Chiamata)
            return fallisci(erroreRisposta(r));
        // no frame on this carrier: T.30 decides on its own timers
        m_ascolto = Ascolto::Nessuno;
        // With an answered peer, listening starts again after a failed reception, and the engine's
        // timers decide when to give up.
        m_ricezioneRichiesta = riga != QLatin1String("NO CARRIER") || remotoHaRisposto();
        if (riga == QLatin1String("NO CARRIER") && !remotoHaRisposto())
            return fallisci(erNessunaRispostaAlComando);
        return true;
    }
    testoModem(riga);
    return true;
}

bool ChiamataClasse1::consegnaFrame()
{
    m_ascolto = Ascolto::Nessuno;
    // The line after the frame tells whether its checksum was good; the engine receives that as a
    // flag along with the bytes.
    const CanaleAt::Risposta r = m_at.Attendi(m_parametri.rispostaModem);
    if (r.portaPersa)
        return fallisci(erModemPerso);
    const qsizetype lunghezza = m_ricevuto.size() - 2;  // the modem hands the two FCS bytes as well
    // Address, control and command bytes are the least a frame can have: 5 bytes received leave 3
    // and pass, 4 leave 2 and are dropped.
    if (lunghezza < 3)
        return true;
    const auto* frame = reinterpret_cast<const uint8_t*>(m_ricevuto.constData());
    const bool finale = frame[1] & 0x10;
    // The engine may queue its reply during this call, so m_azioni is examined only afterwards.
    t30_hdlc_accept(m_t30, frame, static_cast<int>(lunghezza), r.Ok() ? TRUE : FALSE);
    // more frames follow on the same carrier: ask for the next one unless T.30 already moved on
    m_ricezioneRichiesta = !finale && m_azioni.empty();
    return true;
}
