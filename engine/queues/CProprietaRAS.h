#pragma once

#include <QString>
#include <memory>

class CProprietaConnessione;
class MotoreCode;
class ObjVelmora;

// The dial-up settings that the engine hands to the e-mail server at each start of a sending. The four settings
// are kept in memory only and never checked, saved or logged here; every other member asks the e-mail server's
// connection settings at each call.
class CProprietaRAS {
public:
    CProprietaRAS() = default;

    QString ConnessioniRas() const;
    bool ConvalidaConnessioneRas(const QString& ConnessioneRas) const;
    bool ConnessioneLAN() const { return m_blnConnessioneLAN; }
    QString NomeUtente() const { return m_strNomeUtente; }
    bool Connesso() const;
    QString DescrizioneStatoConnessione() const;
    QString DescrizioneErroreConnessione() const;
    qint32 CodiceStatoConnessione() const;
    // The server's decimal text as a number; an empty or non-numeric text gives 0.
    qint32 CodiceErroreConnessione() const;
    QString NomeConnessione() const { return m_strNomeConnessione; }
    void setConnessioneLAN(bool Nuovo_ConnessioneLAN) { m_blnConnessioneLAN = Nuovo_ConnessioneLAN; }
    void setNomeUtente(const QString& Nuovo_NomeUtente) { m_strNomeUtente = Nuovo_NomeUtente; }
    void setPassword(const QString& Nuovo_Password) { m_strPassword = Nuovo_Password; }
    void setNomeConnessione(const QString& Nuovo_NomeConnessione) { m_strNomeConnessione = Nuovo_NomeConnessione; }

private:
    friend class ObjVelmora;
    friend class ProvaObjVelmora;   // test access (engine/server/testsupport)

    // Only the engine reads the password, to hand it to the e-mail server.
    QString Password() const { return m_strPassword; }
    void setContainer_ObjVelmora(std::weak_ptr<MotoreCode> legame) { m_motore = std::move(legame); }
    const CProprietaConnessione* connessione() const;

    std::weak_ptr<MotoreCode> m_motore;
    QString m_strNomeConnessione;
    QString m_strNomeUtente;
    QString m_strPassword;
    bool m_blnConnessioneLAN = false;
};
