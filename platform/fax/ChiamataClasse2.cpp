/*
 * Sends a fax through a modem that runs the fax protocol itself, so the host only dials, feeds
 * page data and interprets text lines. trasmetti() dials and then loops over the pages;
 * inviaPagina() takes one page from AT+FDT to its verdict. Both read replies through attendi(),
 * which leaves what the modem reported in m_dueD, m_esitoPagina and m_causa. Decisions rest on
 * those fields as well as on the final result code, so they are checked after each wait. The first
 * error returned ends the call.
 */
#include "platform/fax/ChiamataClasse2.h"

#include "platform/fax/CodiciFax.h"

using namespace CodiciFax;
using namespace std::chrono;

namespace {

constexpr char DLE = 0x10;
constexpr char ETX = 0x03;
constexpr milliseconds limiteChiamata {90000};
constexpr milliseconds limiteDati {60000};

// Bit rates of the "br" field of +FDCS/+FCS.
qint32 velocita(int br)
{
    // The code is the index: 3 gives 9600. Codes outside 0 to 5 give 0 instead of reading past the
    // table.
    static const qint32 valori[] = {2400, 4800, 7200, 9600, 12000, 14400};
    return br >= 0 && br < 6 ? valori[br] : 0;
}

QString valore(const QString& riga)
{
    // Without a colon indexOf() gives -1, so the whole line comes back trimmed.
    return riga.mid(riga.indexOf(QLatin1Char(':')) + 1).trimmed();
}

} // namespace

int ChiamataClasse2::ErroreDaCausa(int causa)
{
    if (causa == 0)
        return erNessuno;
    if (causa == 2)
        return erAnnullato;
    // A printed "11" arrives as 11 when read in decimal and as 17 when read in hex, so both values
    // mean the same cause.
    if (causa == 0x11 || causa == 11)
        return erNessunaRispostaAlComando;
    return erProtocollo;
}

CanaleAt::Risposta ChiamataClasse2::attendi(milliseconds limite)
{
    CanaleAt::Risposta r = m_at.Attendi(limite);
    for (const QString& riga : r.righe) {
        // The prefixes below keep their colon so that "+FCS:" cannot match a "+FCSI:" line.
        if (riga.startsWith(QLatin1String("+FCON")) || riga.startsWith(QLatin1String("+FCO"))) {
            setRemotoHaRisposto();
            stato(stCollegato);
        } else if (riga.startsWith(QLatin1String("+FCSI:")) || riga.startsWith(QLatin1String("+FCI:"))) {
            m_record.idRemoto = valore(riga).remove(QLatin1Char('"')).trimmed();
        } else if (riga.startsWith(QLatin1String("+FDIS:")) || riga.startsWith(QLatin1String("+FIS:"))) {
            const QStringList campi = valore(riga).split(QLatin1Char(','));
            // The fifth field decides: "1,5,0,2,1,0,0,0" has 1 there and allows two-dimensional
            // coding. A shorter list turns it off.
            m_dueD = campi.size() > 4 && campi.at(4).trimmed().toInt() >= 1;
        } else if (riga.startsWith(QLatin1String("+FDCS:")) || riga.startsWith(QLatin1String("+FCS:"))) {
            const QStringList campi = valore(riga).split(QLatin1Char(','));
            stato(stNegoziazione);
            parametriNegoziati(campi.size() > 1 ? velocita(campi.at(1).trimmed().toInt()) : 0,
                               campi.isEmpty() ? 0 : campi.at(0).trimmed().toInt(), m_record.idRemoto);
        } else if (riga.startsWith(QLatin1String("+FPTS:")) || riga.startsWith(QLatin1String("+FPS:"))) {
            m_esitoPagina = valore(riga).section(QLatin1Char(','), 0, 0).trimmed().toInt();
        } else if (riga.startsWith(QLatin1String("+FHNG:")) || riga.startsWith(QLatin1String("+FHS:"))) {
            m_causa = valore(riga).toInt(nullptr, classe20() ? 16 : 10);
        } else {
            testoModem(riga);
        }
    }
    return r;
}

int ChiamataClasse2::trasmetti()
{
    stato(stComposizione);
    if (!m_at.Invia(QByteArray("ATD") + m_parametri.numero))
        return erModemPerso;
    stato(stInAttesaDiRisposta);
    const CanaleAt::Risposta r = attendi(limiteChiamata);
    // Checked before the result code, because a hang-up report can come in a reply that still ends
    // in OK. The field starts at -1 and a normal end is 0, so only values above 0 are failures.
    if (m_causa > 0)
        return ErroreDaCausa(m_causa);
    if (!r.Ok())
        return erroreRisposta(r);
    const int pagine = static_cast<int>(bytePagine().size());
    for (int p = 0; p < pagine; ++p) {
        if (annullato())
            return erAnnullato;
        const int errore = inviaPagina(p, p == pagine - 1);
        if (errore != erNessuno)
            return errore;
    }
    stato(stChiusura);
    return m_causa > 0 ? ErroreDaCausa(m_causa) : erNessuno;
}

int ChiamataClasse2::inviaPagina(int numero, bool ultima)
{
    stato(stInizioPagina);
    const CanaleAt::Risposta connessione = [this] {
        m_at.Invia("AT+FDT");
        return attendi(limiteChiamata);
    }();
    if (m_causa > 0)
        return ErroreDaCausa(m_causa);
    if (connessione.finale != QLatin1String("CONNECT"))
        return erroreRisposta(connessione);

    // Fetched after the replies have been read, since m_dueD selects the coding of the stream.
    const QByteArray dati = datiPagina(numero, m_dueD);
    const qsizetype blocco = 256;
    for (qsizetype inizio = 0; inizio < dati.size(); inizio += blocco) {
        if (annullato())
            return erAnnullato;
        QByteArray pezzo = dati.mid(inizio, blocco);
        // A DLE in the data would be taken as the start of a control sequence, so each one is
        // doubled. The copy grows, while inizio keeps counting the original bytes.
        pezzo.replace(QByteArray(1, DLE), QByteArray(2, DLE));
        if (!m_at.ScriviDati(pezzo, limiteDati))
            return erModemPerso;
        // For 1000 bytes the first block gives 2560 / 1000 + 1 = 3 tenths; the last gives 11,
        // capped at 10.
        stato(StatoPercentuale(static_cast<int>(std::min<qint64>((inizio + blocco) * 10 / dati.size() + 1, 10))));
    }
    QByteArray fine;
    // Class 2.0 carries the page ending in the data: 10 2C 10 03 when more pages follow, 10 2E 10
    // 03 after the last.
    if (classe20())
        fine = QByteArray(1, DLE) + (ultima ? '.' : ',') + DLE + ETX;
    else
        fine = QByteArray(1, DLE) + ETX;
    if (!m_at.ScriviDati(fine, limiteDati))
        return erModemPerso;
    stato(stAttesaConferma);
    // Cleared before waiting, so the previous page's good result cannot pass for this one's.
    m_esitoPagina = 0;
    CanaleAt::Risposta esito = attendi(limiteDati);
    // In Class 2 the first OK only closes the data phase; AT+FET is what brings the page verdict.
    if (!classe20() && esito.Ok()) {
        m_at.Invia(ultima ? "AT+FET=2" : "AT+FET=0");
        esito = attendi(limiteDati);
    }
    if (!esito.Ok())
        return m_causa > 0 ? ErroreDaCausa(m_causa) : erroreRisposta(esito);
    // An OK is not enough: the page counts only if the modem reported result 1.
    if (m_esitoPagina != 1)
        return m_causa > 0 ? ErroreDaCausa(m_causa) : erProtocollo;
    stato(stPaginaInviata);
    pagina(numero + 1);
    return erNessuno;
}
