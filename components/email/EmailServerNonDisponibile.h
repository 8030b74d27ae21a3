#pragma once

#include "components/email/CProprietaConnessione.h"
#include "components/email/ObjEmailServer.h"

#include <memory>

class ObjRas;

// The e-mail server while the sending component is not built: it starts and stops as the real one does, keeps
// its settings and its dial-up component, but sends nothing, and MotivoNonDisponibile says so.
class EmailServerNonDisponibile final : public ObjEmailServer {
public:
    EmailServerNonDisponibile();
    ~EmailServerNonDisponibile() override;

    void InizializzaServer(const QString& PercorsoDiLavoroApplizazione) override;
    void TerminaServer() override;
    void setDirectoryRapportiEmail(const QString& valore) override { m_directoryRapportiEmail = valore; }
    CProprietaConnessione& ProprietaConnessione() override { return m_proprietaConnessione; }
    QString Versione() const override { return {}; }
    QString VersioneRas() const override;
    QString VersioneSmtp() const override { return {}; }
    QString MotivoNonDisponibile() const override;

    bool ServerInizializzato() const { return m_inizializzato; }
    QString DirectoryRapportiEmail() const { return m_directoryRapportiEmail; }

private:
    bool m_inizializzato = false;
    QString m_directoryRapportiEmail;
    CProprietaConnessione m_proprietaConnessione;
    std::unique_ptr<ObjRas> m_objRas;
};
