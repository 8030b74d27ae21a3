/*
 * Starts and ends the dial-up connection for the e-mail server and reports its state. Connetti
 * marks the server busy, checks the entry name and dials; a failure after that point goes through
 * Fallisci, which undoes the busy mark. The readers ask the server's ObjRas at each call and fall
 * back to false, zero or empty text without one. Connetti and Disconnetti need the server to be
 * set.
 */
#include "components/email/CProprietaConnessione.h"

#include "common/FinestreOggetto.h"
#include "common/VelmoraError.h"
#include "components/dialup/ObjRas.h"
#include "components/email/ObjEmailServer.h"

void CProprietaConnessione::Log(const QString& testo, int tipo) const
{
    if (m_server)
        m_server->EventoLog(testo, LogTipiEventi(tipo));
}

bool CProprietaConnessione::CheckRasEntry(const QString& EntryRasName) const
{
    return m_server && m_server->Ras() && m_server->Ras()->CheckRasEntry(EntryRasName);
}

qint32 CProprietaConnessione::CodiceStatoConnessione() const
{
    return m_server && m_server->Ras() ? m_server->Ras()->ConnectionStateCode() : 0;
}

QString CProprietaConnessione::DescrizioneStatoConnessione() const
{
    return m_server && m_server->Ras() ? m_server->Ras()->ConnectionStateDescription() : QString();
}

QString CProprietaConnessione::EnumRasEntries() const
{
    return m_server && m_server->Ras() ? m_server->Ras()->EnumRasEntries() : QString();
}

QString CProprietaConnessione::CodiceErroreConnessione() const
{
    return QString::number(m_server && m_server->Ras() ? m_server->Ras()->ConnectionErrorCode() : 0);
}

QString CProprietaConnessione::DescrizioneErroreConnessione() const
{
    return m_server && m_server->Ras() ? m_server->Ras()->ConnectionErrorDescription() : QString();
}

bool CProprietaConnessione::Fallisci(const QString& testo)
{
    Log(QStringLiteral("CProprietaConnessione_Connetti> ") + testo, lgmErrore);
    // Records the reason, then frees the server and suspends it. Without the release the next
    // Connetti would stop at its busy check.
    m_server->ImpostaErroreServer(testo);
    m_server->ImpostaServerOccupato(false);
    m_server->SospendiServer(true);
    Log(QStringLiteral("CProprietaConnessione_Connetti> Esce"), lgmInformazione);
    return false;
}

bool CProprietaConnessione::Connetti(bool blnVisualizzaFinestraConnessione)
{
    ObjEmailServer& server = *m_server;
    if (server.ServerOccupato()) {
        Log(QStringLiteral("CProprietaConnessione_Connetti> Server occupato"), lgmAvviso);
        // Returns directly and not through Fallisci, which would clear the busy mark of the cycle
        // already running.
        return false;
    }
    Log(QStringLiteral("CProprietaConnessione_Connetti> Entra"), lgmInformazione);
    server.ImpostaErroreServer(QString());
    server.ImpostaInvioAnnullato(false);
    server.ImpostaServerOccupato(true);
    server.SospendiServer(false);
    const QString voci = EnumRasEntries();
    // Tested before the split: splitting an empty text gives one empty name, which an empty
    // m_nomeConnessione would match.
    if (voci.isEmpty())
        return Fallisci(QStringLiteral("Impossibile eseguire la connessione. Non esiste nessuna connessione definta"));
    const QString nonEsiste = QStringLiteral("Impossibile eseguire la connessione. L'accesso '") + m_nomeConnessione
                              + QStringLiteral("' non esiste");
    // Compares whole names, with case: "casa+ufficio" gives "casa" and "ufficio", so neither
    // "Casa" nor "uff" is accepted.
    if (!voci.split(u'+').contains(m_nomeConnessione, Qt::CaseSensitive))
        return Fallisci(nonEsiste);
    server.ImpostaStatoServer(esssConnessione);
    if (blnVisualizzaFinestraConnessione)
        FinestreOggetto<ObjRas>::Carica(*server.Ras());
    // A dial that does not start ends the cycle here: no later state of the link would ever end it.
    try {
        if (!server.Ras()->DialEntry(m_nomeConnessione, m_nomeUtente, m_password))
            return Fallisci(nonEsiste);
    } catch (const VelmoraError& errore) {
        // The last two texts are filled in by a single arg call, so a "%3" inside the description
        // is not taken for a place marker.
        return Fallisci(QStringLiteral("Impossibile eseguire la connessione. %1 - %2 (%3)")
                            .arg(errore.Number())
                            .arg(errore.Description(), errore.Source()));
    }
    // Reached only when the dial has started; the server stays busy on return, as the connection
    // is still to come.
    server.ImpostaChiamataAvviata();
    Log(QStringLiteral("CProprietaConnessione_Connetti> Esce"), lgmInformazione);
    return true;
}

bool CProprietaConnessione::Disconnetti(bool blnForzaDisconnessione)
{
    ObjEmailServer& server = *m_server;
    Log(QStringLiteral("CProprietaConnessione_Disconnetti> Entra"), lgmInformazione);
    if (blnForzaDisconnessione) {
        Log(QStringLiteral("CProprietaConnessione_Disconnetti> Disconnessione forzata"), lgmAvviso);
        // A forced request hangs up even while the server is busy, and whatever its state.
        server.Ras()->HagupRasEntry();
        server.ImpostaStatoServer(esssDisconnessione);
    } else if (server.ServerOccupato()) {
        Log(QStringLiteral("CProprietaConnessione_Disconnetti> Server occupato"), lgmAvviso);
        // The busy check comes before the connected one, so an unforced request cannot cut the
        // line under a cycle in progress.
        return false;
    } else if (server.StatoServer() == esssConnesso) {
        server.Ras()->HagupRasEntry();
        server.ImpostaStatoServer(esssDisconnessione);
    }
    Log(QStringLiteral("CProprietaConnessione_Disconnetti> Esce"), lgmInformazione);
    // Also true when there was no connection to end.
    return true;
}
