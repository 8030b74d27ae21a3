/*
 * Answers questions about the dial-up connection by forwarding them to the e-mail server's
 * connection settings. One private lookup reaches those settings through the engine and gives
 * nullptr when the engine is gone, has no e-mail server, or the server is not started. The queries
 * turn that nullptr into a neutral answer: an empty text, false or 0.
 */
#include "engine/queues/CProprietaRAS.h"

#include "components/email/CProprietaConnessione.h"
#include "components/email/ObjEmailServer.h"
#include "engine/queues/MotoreCode.h"

const CProprietaConnessione* CProprietaRAS::connessione() const
{
    // The lock holds the engine only during this lookup. The pointer returned is not owned, so
    // callers use it at once and never store it.
    const std::shared_ptr<MotoreCode> motore = m_motore.lock();
    if (!motore || !motore->EmailServer() || !motore->EmailServer()->ServerInizializzato())
        return nullptr;
    return &motore->EmailServer()->ProprietaConnessione();
}

QString CProprietaRAS::ConnessioniRas() const
{
    const CProprietaConnessione* c = connessione();
    return c ? c->EnumRasEntries() : QString();
}

bool CProprietaRAS::ConvalidaConnessioneRas(const QString& ConnessioneRas) const
{
    const CProprietaConnessione* c = connessione();
    return c && c->CheckRasEntry(ConnessioneRas);
}

bool CProprietaRAS::Connesso() const
{
    const CProprietaConnessione* c = connessione();
    return c && c->Connesso();
}

QString CProprietaRAS::DescrizioneStatoConnessione() const
{
    const CProprietaConnessione* c = connessione();
    return c ? c->DescrizioneStatoConnessione() : QString();
}

QString CProprietaRAS::DescrizioneErroreConnessione() const
{
    const CProprietaConnessione* c = connessione();
    return c ? c->DescrizioneErroreConnessione() : QString();
}

qint32 CProprietaRAS::CodiceStatoConnessione() const
{
    const CProprietaConnessione* c = connessione();
    return c ? c->CodiceStatoConnessione() : 0;
}

qint32 CProprietaRAS::CodiceErroreConnessione() const
{
    const CProprietaConnessione* c = connessione();
    if (!c)
        return 0;
    // A text too large for 32 bits also counts as non-numeric: " 12 " gives 12, "99999999999"
    // gives 0.
    bool numero = false;
    const qint32 codice = c->CodiceErroreConnessione().trimmed().toInt(&numero);
    return numero ? codice : 0;
}
