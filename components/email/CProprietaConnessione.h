#pragma once


#include <QString>

class ObjEmailServer;

// The connection settings of the e-mail server: the local network, or a dial-up entry with its account;
// the state and error of the connection come from the server's dial-up object. The password is kept only in
// memory: it goes to the dial alone, is never written or logged, and cannot be read back.
class CProprietaConnessione {
public:
    bool ConnessioneLAN() const { return m_connessioneLAN; }
    void setConnessioneLAN(bool valore) { m_connessioneLAN = valore; }
    QString NomeConnessione() const { return m_nomeConnessione; }
    void setNomeConnessione(const QString& valore) { m_nomeConnessione = valore; }
    QString NomeUtente() const { return m_nomeUtente; }
    void setNomeUtente(const QString& valore) { m_nomeUtente = valore; }
    void setPassword(const QString& valore) { m_password = valore; }

    bool CheckRasEntry(const QString& EntryRasName) const;
    bool Connesso() const { return CodiceStatoConnessione() == 8192; }
    qint32 CodiceStatoConnessione() const;
    QString DescrizioneStatoConnessione() const;
    QString EnumRasEntries() const;
    QString CodiceErroreConnessione() const;
    QString DescrizioneErroreConnessione() const;

    bool Connetti(bool blnVisualizzaFinestraConnessione = false);
    bool Disconnetti(bool blnForzaDisconnessione = false);

private:
    friend class ObjEmailServer;
    void setContainer_ObjEmailServer(ObjEmailServer* server) { m_server = server; }
    void Log(const QString& testo, int tipo) const;
    bool Fallisci(const QString& testo);

    QString m_nomeConnessione;
    QString m_nomeUtente;
    QString m_password;
    bool m_connessioneLAN = false;
    ObjEmailServer* m_server = nullptr;   // non-owning; cleared when the queue goes
};
