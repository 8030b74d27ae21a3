#pragma once

#include "engine/document/CContainer.h"

#include <QString>
#include <memory>

class ObjVelmora;

// The dial-up settings that the engine hands to the e-mail server. Kept in memory only: they are neither
// saved nor checked here, and the password is never written or logged.
class CProprietaRAS {
public:
    CProprietaRAS() = default;

    bool ConnessioneLAN() const { return m_blnConnessioneLAN; }
    void setConnessioneLAN(bool valore) { m_blnConnessioneLAN = valore; }
    QString NomeConnessione() const { return m_strNomeConnessione; }
    void setNomeConnessione(const QString& valore) { m_strNomeConnessione = valore; }
    QString NomeUtente() const { return m_strNomeUtente; }
    void setNomeUtente(const QString& valore) { m_strNomeUtente = valore; }
    QString Password() const { return m_strPassword; }
    void setPassword(const QString& valore) { m_strPassword = valore; }

private:
    friend class ObjVelmora;

    void setContainer_ObjVelmora(ObjVelmora* engine);

    std::shared_ptr<CContainer> m_container;
    bool m_blnConnessioneLAN = false;
    QString m_strNomeConnessione;
    QString m_strNomeUtente;
    QString m_strPassword;
};
