/*
 * Carries AT commands and raw data over a serial port, with one buffer shared by the line reader
 * and the data reader. Bytes that arrive after a line stay there for whichever reader comes next.
 * A failed read or write marks the port as lost, and nothing here resets that mark, whereas a
 * time-out leaves the channel usable.
 */
#include "platform/fax/CanaleAt.h"

using namespace std::chrono;

namespace {

constexpr milliseconds limiteScrittura {5000};

} // namespace

bool CanaleAt::Finale(const QString& riga)
{
    static const char* const codici[] = {"OK", "CONNECT", "ERROR", "NO CARRIER", "BUSY", "NO ANSWER", "NO DIALTONE",
                                         "NO DIAL TONE", "+FCERROR"};
    for (const char* c : codici) {
        if (riga == QLatin1String(c))
            return true;
    }
    return riga.startsWith(QLatin1String("CONNECT ")) || riga.startsWith(QLatin1String("+CME ERROR"));
}

bool CanaleAt::Invia(const QByteArray& comando)
{
    // Kept so that Attendi can recognise the modem's echo of the command and drop it.
    m_ultimoComando = comando;
    if (!m_porta.Scrivi(comando + '\r', limiteScrittura)) {
        m_persa = true;
        return false;
    }
    return true;
}

bool CanaleAt::riempi(milliseconds limite)
{
    QByteArray arrivati;
    // A successful read with no bytes is a time-out; only a failed read means that the port is
    // lost.
    if (!m_porta.Leggi(arrivati, limite)) {
        m_persa = true;
        return false;
    }
    m_buffer += arrivati;
    return !arrivati.isEmpty();
}

bool CanaleAt::LeggiRiga(QString& riga, milliseconds limite)
{
    const auto fine = steady_clock::now() + limite;
    for (;;) {
        // The buffer is searched before the clock is checked, so a complete line already received
        // is returned even with a limit of 0. A partial line stays buffered for the next call.
        const qsizetype fineRiga = m_buffer.indexOf('\n');
        if (fineRiga >= 0) {
            riga = QString::fromLatin1(m_buffer.left(fineRiga)).trimmed();
            m_buffer.remove(0, fineRiga + 1);
            return true;
        }
        const auto resto = duration_cast<milliseconds>(fine - steady_clock::now());
        if (resto.count() <= 0 || m_persa)
            return false;
        riempi(resto);
    }
}

CanaleAt::Risposta CanaleAt::Attendi(milliseconds limite)
{
    Risposta r;
    const auto fine = steady_clock::now() + limite;
    QString riga;
    for (;;) {
        const auto resto = duration_cast<milliseconds>(fine - steady_clock::now());
        // The limit covers the whole reply, so each line gets only the time that is left.
        if (!LeggiRiga(riga, std::max(resto, milliseconds(0)))) {
            r.portaPersa = m_persa;
            return r;
        }
        if (riga.isEmpty() || riga.toLatin1() == m_ultimoComando)
            continue;
        if (Finale(riga)) {
            r.finale = riga;
            return r;
        }
        r.righe << riga;
    }
}

CanaleAt::Risposta CanaleAt::Comando(const QByteArray& comando, milliseconds limite)
{
    if (!Invia(comando)) {
        Risposta r;
        r.portaPersa = true;
        return r;
    }
    return Attendi(limite);
}

bool CanaleAt::LeggiDati(QByteArray& dati, milliseconds limite)
{
    if (m_buffer.isEmpty())
        riempi(limite);
    dati = m_buffer;
    m_buffer.clear();
    // A time-out returns true with empty data; callers must look at the size.
    return !m_persa;
}

bool CanaleAt::ScriviDati(const QByteArray& dati, milliseconds limite)
{
    if (!m_porta.Scrivi(dati, limite)) {
        m_persa = true;
        return false;
    }
    return true;
}

void CanaleAt::Svuota()
{
    m_buffer.clear();
    m_porta.Svuota();
}
