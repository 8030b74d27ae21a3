/*
 * Carries out the parts of a fax call that do not depend on the modem class. Esegui() measures the
 * file, sets up the modem with prepara(), hands over to the subclass's trasmetti(), then hangs up
 * and reports the end whatever the outcome. A single m_record is updated along the way and passed
 * with each event, so a receiver also sees what was learned earlier. Cancellation is a flag that
 * is polled between steps.
 */
#include "platform/fax/ChiamataFax.h"

#include "platform/fax/CodiciFax.h"
#include "platform/fax/StreamFax.h"

#include <QDateTime>
#include <QFile>
#include <tiffio.h>

using namespace CodiciFax;
using namespace std::chrono;

namespace {

// Gives one entry per TIFF directory, so the size of the result is the page count. A file that
// cannot be opened gives an empty list, which Esegui() turns into erFile.
std::vector<qint64> misuraPagine(const QString& file)
{
    std::vector<qint64> pagine;
    // This libtiff setting applies to the whole process, not just to this file.
    TIFFSetWarningHandler(nullptr);
    TIFF* tiff = TIFFOpen(QFile::encodeName(file).constData(), "r");
    if (!tiff)
        return pagine;
    do {
        qint64 byte = 0;
        const tstrip_t strisce = TIFFNumberOfStrips(tiff);
        for (tstrip_t s = 0; s < strisce; ++s)
            byte += static_cast<qint64>(TIFFRawStripSize(tiff, s));
        // At least 1, so that the size can serve as a divisor.
        pagine.push_back(std::max<qint64>(byte, 1));
    } while (TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    return pagine;
}

// Refuses control characters: a carriage return inside a configured string would end the command
// and start a second one. The cast matters where char is signed, as bytes from 0x80 up would
// otherwise be negative and count as below 0x20.
bool unaRiga(const QByteArray& comando)
{
    return std::none_of(comando.cbegin(), comando.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

int statoFinale(int errore)
{
    switch (errore) {
    case erNessuno: return stFaxInviato;
    case erOccupato: return stOccupato;
    case erNessunaRisposta: return stNessunaRisposta;
    case erNessunSegnale: return stNessunSegnale;
    case erAnnullato: return stAnnullato;
    default: return stErrore;
    }
}

} // namespace

ChiamataFax::ChiamataFax(ParametriChiamata parametri, EventiFax& eventi, std::atomic<bool>& annulla)
    : m_parametri(std::move(parametri)), m_eventi(eventi), m_annulla(annulla)
{
}

ChiamataFax::~ChiamataFax() = default;

void ChiamataFax::emetti(int tipo)
{
    m_record.tipoEvento = tipo;
    m_eventi.EventoStato(m_record);
}

void ChiamataFax::stato(int codice)
{
    // Repeats are dropped, so callers may set the same status in a loop, as the page progress
    // does, without flooding the receiver.
    if (m_record.codiceStato == codice)
        return;
    m_record.codiceStato = codice;
    m_record.testoStato = DescrizioneStato(codice);
    emetti(RecordStatoFax::teStato);
}

void ChiamataFax::pagina(int completate)
{
    m_record.pagineCompletate = completate;
    emetti(RecordStatoFax::tePagina);
}

void ChiamataFax::parametriNegoziati(qint32 velocita, int risoluzione, const QString& idRemoto)
{
    m_record.velocita = velocita;
    m_record.risoluzione = risoluzione;
    m_record.idRemoto = idRemoto;
    emetti(RecordStatoFax::teParametriNegoziati);
}

void ChiamataFax::testoModem(const QString& testo)
{
    m_eventi.TestoModem(testo, true);
}

int ChiamataFax::erroreRisposta(const CanaleAt::Risposta& risposta) const
{
    if (risposta.portaPersa)
        return erModemPerso;
    return ErroreDaRisposta(risposta.finale, m_remotoHaRisposto);
}

void ChiamataFax::Esegui()
{
    m_bytePagine = misuraPagine(m_parametri.fileFax);
    m_record.pagine = static_cast<int>(m_bytePagine.size());
    m_record.nomeFile.clear();
    m_record.oraInizio = static_cast<qint32>(QDateTime::currentSecsSinceEpoch());
    emetti(RecordStatoFax::teOraInizio);
    stato(stApertura);

    // Without pages the port is never opened, and riaggancia() then returns at once.
    int errore = m_bytePagine.empty() ? erFile : prepara();
    if (errore == erNessuno)
        errore = annullato() ? erAnnullato : trasmetti();
    // A cancelled call may surface as some other error, so cancellation takes its place. A fax
    // that went out completely stays a success even if the flag was set late.
    if (annullato() && errore != erNessuno)
        errore = erAnnullato;
    riaggancia();

    if (primaDellaFine)
        primaDellaFine();
    m_record.oraFine = static_cast<qint32>(QDateTime::currentSecsSinceEpoch());
    m_record.codiceErrore = errore;
    m_record.testoErrore = DescrizioneErrore(errore);
    stato(statoFinale(errore));
    // Set by hand because emetti() would deliver the record to EventoStato(), while the two
    // closing events have methods of their own.
    m_record.tipoEvento = RecordStatoFax::teOraFine;
    m_eventi.EventoOraFine(m_record);
    m_record.tipoEvento = RecordStatoFax::teCompletato;
    m_eventi.FaxCompletato(m_record);
}

int ChiamataFax::prepara()
{
    if (!m_porta.Apri(m_parametri.dispositivo)) {
        testoModem(m_porta.Errore());
        return erPorta;
    }
    stato(stInizializzazione);
    const QByteArray classe = m_parametri.classe == 3 ? QByteArray("2.0") : QByteArray::number(m_parametri.classe);
    // The order counts: the reset comes first because it would undo the settings that follow, and
    // the class is selected last.
    const QByteArray comandi[] = {m_parametri.reset.isEmpty() ? QByteArray("ATZ") : m_parametri.reset,
                                  QByteArray("ATE0V1Q0"), m_parametri.inizializzazione,
                                  QByteArray("AT+FCLASS=") + classe};
    for (const QByteArray& comando : comandi) {
        if (comando.isEmpty())
            continue;
        if (!unaRiga(comando))
            return erComandoRifiutato;
        const CanaleAt::Risposta r = m_at.Comando(comando, m_parametri.rispostaModem);
        for (const QString& riga : r.righe)
            testoModem(riga);
        // Silence or a lost port is told apart from a modem that answered but refused the command.
        if (r.portaPersa || r.Scaduta())
            return erModemNonRisponde;
        if (!r.Ok())
            return erComandoRifiutato;
    }
    return erNessuno;
}

void ChiamataFax::riaggancia()
{
    if (!m_porta.Aperta())
        return;
    stato(stRiaggancio);
    if (!m_at.PortaPersa()) {
        // DLE ETX ends a data phase still open, the CR a wait for a carrier; then the hang-up
        m_at.ScriviDati(QByteArray("\x10\x03\r"), milliseconds(500));
        // Takes in whatever the modem says to the bytes above, so it is not mistaken for the reply
        // to ATH0.
        m_at.Attendi(milliseconds(3000));
        m_at.Comando("ATH0", m_parametri.rispostaModem);
    }
    // Also reached when the modem has vanished: the port is closed, just without the commands.
    m_porta.Chiudi();
}

QByteArray ChiamataFax::datiPagina(int pagina, bool dueD)
{
    // The stream is kept from page to page and rebuilt only if the coding changes, for instance
    // when a later reply alters the remote fax's capabilities.
    if (!m_stream || m_stream->DueD() != dueD)
        m_stream = std::make_unique<StreamFax>(m_parametri.fileFax, dueD);
    return m_stream->Pagina(pagina);
}
