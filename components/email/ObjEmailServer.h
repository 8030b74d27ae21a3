#pragma once

#include <QString>
#include <memory>

class CProprietaConnessione;

// The e-mail server component: it takes the engine's e-mails and sends them, over the local network or a
// dial-up connection.
class ObjEmailServer {
public:
    virtual ~ObjEmailServer() = default;

    // The component as this build has it.
    static std::unique_ptr<ObjEmailServer> Crea();

    // Starts the component on the working folder; 440 when already started, 76 for a missing folder.
    virtual void InizializzaServer(const QString& PercorsoDiLavoroApplizazione) = 0;
    virtual void TerminaServer() = 0;
    virtual void setDirectoryRapportiEmail(const QString& valore) = 0;
    virtual CProprietaConnessione& ProprietaConnessione() = 0;
    virtual QString Versione() const = 0;
    virtual QString VersioneRas() const = 0;
    virtual QString VersioneSmtp() const = 0;

    // "" when the component works; otherwise why it cannot, for its owner's log.
    virtual QString MotivoNonDisponibile() const = 0;
};
