#pragma once

#include "components/dialup/ObjRas.h"
#include "components/dialup/enmRASCS.h"

#include <QString>

// The connection settings of the e-mail server: the local network, or a dial-up entry with its account.
// The password is kept only in memory and is never written or logged. The connection's entries, state and error
// are the dial-up component's, read at each call.
class CProprietaConnessione {
public:
    bool ConnessioneLAN() const { return m_connessioneLAN; }
    void setConnessioneLAN(bool valore) { m_connessioneLAN = valore; }
    QString NomeConnessione() const { return m_nomeConnessione; }
    void setNomeConnessione(const QString& valore) { m_nomeConnessione = valore; }
    QString NomeUtente() const { return m_nomeUtente; }
    void setNomeUtente(const QString& valore) { m_nomeUtente = valore; }
    void setPassword(const QString& valore) { m_password = valore; }

    bool CheckRasEntry(const QString& EntryRasName) const { return m_ras && m_ras->CheckRasEntry(EntryRasName); }
    QString EnumRasEntries() const { return m_ras ? m_ras->EnumRasEntries() : QString(); }
    bool Connesso() const { return CodiceStatoConnessione() == RASCS_Connected; }
    qint32 CodiceStatoConnessione() const { return m_ras ? m_ras->ConnectionStateCode() : 0; }
    QString DescrizioneStatoConnessione() const { return m_ras ? m_ras->ConnectionStateDescription() : QString(); }
    QString CodiceErroreConnessione() const { return QString::number(m_ras ? m_ras->ConnectionErrorCode() : 0); }
    QString DescrizioneErroreConnessione() const { return m_ras ? m_ras->ConnectionErrorDescription() : QString(); }

private:
    friend class EmailServerNonDisponibile;

    // The dial-up component that the server created; nothing while the server is not started.
    void setObjRas(ObjRas* ras) { m_ras = ras; }

    bool m_connessioneLAN = false;
    QString m_nomeConnessione;
    QString m_nomeUtente;
    QString m_password;
    ObjRas* m_ras = nullptr;
};
