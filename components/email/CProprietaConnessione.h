#pragma once

#include <QString>

// The connection settings of the e-mail server: the local network, or a dial-up entry with its account.
// The password is kept only in memory and is never written or logged.
class CProprietaConnessione {
public:
    bool ConnessioneLAN() const { return m_connessioneLAN; }
    void setConnessioneLAN(bool valore) { m_connessioneLAN = valore; }
    QString NomeConnessione() const { return m_nomeConnessione; }
    void setNomeConnessione(const QString& valore) { m_nomeConnessione = valore; }
    QString NomeUtente() const { return m_nomeUtente; }
    void setNomeUtente(const QString& valore) { m_nomeUtente = valore; }
    void setPassword(const QString& valore) { m_password = valore; }

private:
    bool m_connessioneLAN = false;
    QString m_nomeConnessione;
    QString m_nomeUtente;
    QString m_password;
};
