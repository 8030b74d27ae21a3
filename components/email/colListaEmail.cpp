/*
 * Adds e-mails to the queue and takes them out, keeping three structures in step: the list keyed
 * by id, the groups by sender, and the map from each folded id to its group's key. Adding checks
 * the fields first and then fills all three; removing uses the map to find the group and undoes
 * them. Removals give up with a logged warning while the server is busy.
 */
#include "components/email/colListaEmail.h"

#include "common/Italiano.h"
#include "components/email/ObjEmailServer.h"

colListaEmail::~colListaEmail()
{
    // a record still held elsewhere must not reach a server that is gone
    for (const auto& email : m_lista.Elementi())
        email->setContainer_ObjEmailServer(nullptr);
}

void colListaEmail::Log(const QString& testo, int tipo) const
{
    if (m_server)
        m_server->EventoLog(testo, LogTipiEventi(tipo));
}

void colListaEmail::AggiornaMonitor() const
{
    if (m_server)
        m_server->AggiornaMonitor();
}

// The member's name opens the logged line. A queue without a server counts as free.
bool colListaEmail::Occupato(const QString& membro) const
{
    if (m_server && m_server->ServerOccupato()) {
        Log(membro + QStringLiteral("> Server occupato"), lgmAvviso);
        return true;
    }
    return false;
}

// Counted afresh at each call, because the server changes the records' states without telling the
// queue.
qint32 colListaEmail::Conta(enmStatoEmail stato) const
{
    qint32 n = 0;
    for (const auto& email : m_lista.Elementi())
        if (email->StatoEmail() == stato)
            ++n;
    return n;
}

// A missing field returns false and leaves its code in the record; a duplicate id raises an error
// instead. The pointer must not be null, as it is dereferenced at once.
bool colListaEmail::AddEmail(const std::shared_ptr<ObjEmail>& NewObjEmail)
{
    Log(QStringLiteral("AddEmail> Entra"), lgmInformazione);
    ObjEmail& e = *NewObjEmail;
    const QString id = e.IdEmail();
    const QString coda = QStringLiteral(". IdEmail: '") + id + u'\'';
    struct Controllo { bool manca; qint32 codice; QString riga; };
    // The first failing row decides, so the order matters: an e-mail without id and From gets
    // 15100, not 15104. The recipient row fails only when To, Cc and Bcc are all blank.
    const Controllo controlli[] = {
        {Italiano::Trim(id).isEmpty(), 15100, QStringLiteral("AddEmail> IdEmail non impostato")},
        {Italiano::Trim(e.MailServer()).isEmpty(), 15101, QStringLiteral("AddEmail> MailServer non impostato") + coda},
        {Italiano::Trim(e.From()).isEmpty(), 15104, QStringLiteral("AddEmail> From non impostato") + coda},
        {Italiano::Trim(e.FromAddr()).isEmpty(), 15105, QStringLiteral("AddEmail> FromAddr non impostato") + coda},
        {Italiano::Trim(e.SendToAddr()).isEmpty() && Italiano::Trim(e.SendToCCAddr()).isEmpty()
             && Italiano::Trim(e.SendToBCCAddr()).isEmpty(),
         15102, QStringLiteral("AddEmail> Nessun destinatario impostato") + coda},
    };
    for (const Controllo& c : controlli)
        if (c.manca) {
            e.ImpostaErrorCode(c.codice);
            Log(c.riga, lgmErrore);
            Log(QStringLiteral("AddEmail> Esce"), lgmInformazione);
            return false;
        }
    if (Italiano::Trim(e.Subject()).isEmpty())
        Log(QStringLiteral("AddEmail> Subject non impostato") + coda, lgmAvviso);
    e.setContainer_ObjEmailServer(m_server);
    // Inserted before the grouping, so a duplicate id stops here with the groups and the map
    // untouched.
    if (!m_lista.Aggiungi(id, NewObjEmail))
        ErroreChiaveDoppia();
    const QString gruppo = e.FromAddr();
    // Ids match without regard to case, so the map's key is folded: "Doc" and "DOC" lead to the
    // same entry.
    m_chiaveGruppo.insert(id.toCaseFolded(), gruppo);
    std::shared_ptr<ObjFromAddr> from = m_listaFromAddr.ExistsFromAddr(gruppo) ? m_listaFromAddr.ItemFromAddr(gruppo)
                                                                                : m_listaFromAddr.AddFromAddr(gruppo);
    from->ListaEmailFromAddr().AddEmail(NewObjEmail);
    AggiornaMonitor();
    Log(QStringLiteral("AddEmail> Esce"), lgmInformazione);
    return true;
}

void colListaEmail::RemoveEmail(const QString& KeyEmail)
{
    Log(QStringLiteral("RemoveEmail> Entra. IdEmail '") + KeyEmail + u'\'', lgmInformazione);
    if (Occupato(QStringLiteral("RemoveEmail")))
        return;
    // This copy of the pointer keeps the record alive while the lists below let go of it.
    const std::shared_ptr<ObjEmail> e = m_lista.Trova(KeyEmail);
    if (!e)
        ErroreChiaveMancante();
    // the group it was put in, whatever its FromAddr says now
    const QString piegato = e->IdEmail().toCaseFolded();
    const std::shared_ptr<ObjFromAddr> gruppo = m_listaFromAddr.ItemFromAddr(m_chiaveGruppo.value(piegato));
    if (!gruppo)
        ErroreChiaveMancante();
    // Only the e-mail leaves the group; an emptied group stays and is used again by the next
    // e-mail from that address.
    gruppo->ListaEmailFromAddr().RemoveEmail(e->IdEmail());
    m_lista.Rimuovi(e->IdEmail());
    m_chiaveGruppo.remove(piegato);
    AggiornaMonitor();
    Log(QStringLiteral("RemoveEmail> Esce. IdEmail '") + KeyEmail + u'\'', lgmInformazione);
}

void colListaEmail::RemoveAllEmail()
{
    if (Occupato(QStringLiteral("RemoveAllEmail")))
        return;
    Log(QStringLiteral("RemoveAllEmail> Entra"), lgmInformazione);
    // Each call repeats the busy check and writes its own log lines.
    for (const auto& e : m_lista.Elementi())
        RemoveEmail(e->IdEmail());
    AggiornaMonitor();
    Log(QStringLiteral("RemoveAllEmail> Esce"), lgmInformazione);
}

void colListaEmail::RemoveEmailInviateRespinte()
{
    if (Occupato(QStringLiteral("RemoveEmailInviateRespinte")))
        return;
    Log(QStringLiteral("RemoveEmailInviateRespinte> Entra"), lgmInformazione);
    for (const auto& e : m_lista.Elementi())
        if (e->StatoEmail() == esseInviato || e->StatoEmail() == esseRespinto)
            RemoveEmail(e->IdEmail());
    AggiornaMonitor();
    Log(QStringLiteral("RemoveEmailInviateRespinte> Esce"), lgmInformazione);
}
