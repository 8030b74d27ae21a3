/*
 * Groups the queue's e-mails by sender: a list of groups keyed by address, each with its own list
 * of e-mails keyed by id. The records are shared with the queue, so a change of state shows on
 * both sides. The queue creates and fills the groups, while other code looks them up by key or by
 * position.
 */
#pragma once

#include "components/email/ListaConChiave.h"
#include "components/email/ObjEmail.h"

// The e-mails of one sender address, the queue's own records.
class colListaEmailFromAddr {
public:
    void AddEmail(const std::shared_ptr<ObjEmail>& NewObjEmail);
    bool ExistsEmail(const QString& KeyEmail) const { return bool(m_lista.Trova(KeyEmail)); }
    std::shared_ptr<ObjEmail> ItemEmail(const QString& KeyEmail) const { return m_lista.Trova(KeyEmail); }
    // The cast picks the lookup by position, counted from 0; the overload above takes even "0" as
    // an id.
    std::shared_ptr<ObjEmail> ItemEmail(qint32 posizione) const { return m_lista.Trova(qsizetype(posizione)); }
    qint32 Count() const { return m_lista.Count(); }
    void RemoveEmail(const QString& KeyEmail);
    QList<std::shared_ptr<ObjEmail>> NewEnum() const { return m_lista.Elementi(); }

private:
    ListaConChiave<ObjEmail> m_lista;
};

// One sender address and its e-mails.
class ObjFromAddr {
public:
    explicit ObjFromAddr(const QString& fromAddr) : m_fromAddr(fromAddr) {}
    QString FromAddr() const { return m_fromAddr; }
    colListaEmailFromAddr& ListaEmailFromAddr() { return m_lista; }

private:
    // Never changed after construction, so it stays equal to the key the group is stored under.
    QString m_fromAddr;
    colListaEmailFromAddr m_lista;
};

// The queue's e-mails grouped by sender address; a group lives as long as the queue.
class colListaFromAddr {
public:
    bool ExistsFromAddr(const QString& KeyFromAddr) const { return bool(m_lista.Trova(KeyFromAddr)); }
    std::shared_ptr<ObjFromAddr> ItemFromAddr(const QString& KeyFromAddr) const { return m_lista.Trova(KeyFromAddr); }
    std::shared_ptr<ObjFromAddr> ItemFromAddr(qint32 posizione) const { return m_lista.Trova(qsizetype(posizione)); }
    qint32 Count() const { return m_lista.Count(); }
    void RemoveFromAddr(const QString& KeyFromAddr);
    QList<std::shared_ptr<ObjFromAddr>> NewEnum() const { return m_lista.Elementi(); }

private:
    friend class colListaEmail;
    // Private, so that a group comes into being only when the queue takes in an e-mail.
    std::shared_ptr<ObjFromAddr> AddFromAddr(const QString& FromAddr);

    ListaConChiave<ObjFromAddr> m_lista;
};
