#pragma once

#include "engine/queues/ColCodaDocumenti.h"

#include <QHash>
#include <QString>

// The state of an e-mail at the e-mail server, value for value the server's own.
enum enmStatoEmailSulServer : qint32 {
    vlsessInCoda = 0,
    vlsessInTrasmissione = 1,
    vlsessDaNotificare = 2,
    vlsessNotificaInTrasmissione = 3,
    vlsessInviato = 4,
    vlsessRespinto = 5,
    vlsessSconosciuto = 6,
};

// The e-mails the e-mail server works on; their state is asked of the server at each call.
class ColEmailInTrasm final : public ColCodaDocumenti {
public:
    enmStatoEmailSulServer StatoEmail(const QString& IdEmail) const;
    QString IdEmailInTrasmissione() const;

private:
    friend class TurnoEmailVelmora;

    bool AddDocumento(const std::shared_ptr<ObjDocumento>& OggettoDocumento) override;
    bool RimuoviDocumento(const std::shared_ptr<ObjDocumento>& documento) override;
    // The e-mail server changes an e-mail's state on its own: each e-mail whose state moved since the last look
    // counts as a change of its document, so that a client that skips unchanged documents sees it.
    void SeguiStatiSulServer();

    QHash<const ObjDocumento*, enmStatoEmailSulServer> m_statiVisti;
};
