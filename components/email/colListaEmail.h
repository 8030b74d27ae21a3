#pragma once

#include "components/email/colListaEmailFromAddr.h"

#include <QHash>


class ObjEmailServer;

// The queue of the e-mail server: e-mails keyed by id (a text key is always an id; positions are numbers),
// their grouping by sender, the counts per state and the removals.
class colListaEmail {
public:
    colListaEmail() = default;
    ~colListaEmail();
    colListaEmail(const colListaEmail&) = delete;
    colListaEmail& operator=(const colListaEmail&) = delete;

    bool AddEmail(const std::shared_ptr<ObjEmail>& NewObjEmail);
    bool ExistsEmail(const QString& KeyEmail) const { return bool(m_lista.Trova(KeyEmail)); }
    std::shared_ptr<ObjEmail> ItemEmail(const QString& KeyEmail) const { return m_lista.Trova(KeyEmail); }
    std::shared_ptr<ObjEmail> ItemEmail(qint32 posizione) const { return m_lista.Trova(qsizetype(posizione)); }
    qint32 Count() const { return m_lista.Count(); }
    void RemoveEmail(const QString& KeyEmail);
    void RemoveAllEmail();
    void RemoveEmailInviateRespinte();
    QList<std::shared_ptr<ObjEmail>> NewEnum() const { return m_lista.Elementi(); }
    colListaFromAddr& ListaFromAddr() { return m_listaFromAddr; }

    qint32 CountInviate() const { return Conta(esseInviato); }
    qint32 CountRespinte() const { return Conta(esseRespinto); }
    qint32 CountInTrasmissione() const { return Conta(esseInTrasmissione); }
    qint32 CountDaNotificare() const { return Conta(esseDaNotificare); }
    qint32 CountNotificaInTrasmissione() const { return Conta(esseNotificaInTrasmissione); }
    qint32 CountInCoda() const { return Conta(esseInCoda); }

private:
    friend class ObjEmailServer;
    void setContainer_ObjEmailServer(ObjEmailServer* server) { m_server = server; }
    qint32 Conta(enmStatoEmail stato) const;
    bool Occupato(const QString& membro) const;
    void Log(const QString& testo, int tipo) const;
    void AggiornaMonitor() const;

    ListaConChiave<ObjEmail> m_lista;
    QHash<QString, QString> m_chiaveGruppo;   // folded id -> the FromAddr it was grouped under
    colListaFromAddr m_listaFromAddr;
    ObjEmailServer* m_server = nullptr;   // non-owning; cleared when the queue goes
};
