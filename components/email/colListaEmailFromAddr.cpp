/*
 * Adds and removes entries in the sender groups, turning the keyed list's plain refusal into an
 * error: a key already present when adding, a key not found when removing.
 */
#include "components/email/colListaEmailFromAddr.h"

void colListaEmailFromAddr::AddEmail(const std::shared_ptr<ObjEmail>& NewObjEmail)
{
    if (!m_lista.Aggiungi(NewObjEmail->IdEmail(), NewObjEmail))
        ErroreChiaveDoppia();
}

void colListaEmailFromAddr::RemoveEmail(const QString& KeyEmail)
{
    if (!m_lista.Rimuovi(KeyEmail))
        ErroreChiaveMancante();
}

void colListaFromAddr::RemoveFromAddr(const QString& KeyFromAddr)
{
    if (!m_lista.Rimuovi(KeyFromAddr))
        ErroreChiaveMancante();
}

std::shared_ptr<ObjFromAddr> colListaFromAddr::AddFromAddr(const QString& FromAddr)
{
    auto gruppo = std::make_shared<ObjFromAddr>(FromAddr);
    // Keyed by the address as first given.
    if (!m_lista.Aggiungi(gruppo->FromAddr(), gruppo))
        ErroreChiaveDoppia();
    return gruppo;
}
