/*
 * Answers dial-up queries by passing them to the connection properties of the engine's e-mail
 * server. Each query looks the server up again through the container, so no pointer to it is kept
 * here. Without an engine or an e-mail server the answers are an empty string, false or 0.
 */
#include "engine/server/CProprietaRAS.h"

#include "components/email/CProprietaConnessione.h"
#include "components/email/ObjEmailServer.h"
#include "engine/server/ObjVelmora.h"

void CProprietaRAS::setContainer_ObjVelmora(ObjVelmora* engine)
{
    m_container = engine ? engine->GetContainerSubObject() : nullptr;
}

// Null when the container leads to no engine or the engine has no e-mail server, so every caller
// tests it before use.
const CProprietaConnessione* CProprietaRAS::connessione() const
{
    const ObjVelmora* engine = CContainer::Proprietario<ObjVelmora>(m_container);
    if (!engine || !engine->m_objAppEmailServer)
        return nullptr;
    return &engine->m_objAppEmailServer->ProprietaConnessione();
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
    bool numero = false;
    // The code arrives as text: " 629 " gives 629, while empty, non-numeric or out-of-range text
    // gives 0, the same answer as without a server.
    const qint32 codice = c->CodiceErroreConnessione().trimmed().toInt(&numero);
    return numero ? codice : 0;
}
