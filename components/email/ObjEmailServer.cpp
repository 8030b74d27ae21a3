#include "components/email/ObjEmailServer.h"

#include "components/email/EmailServerNonDisponibile.h"

std::unique_ptr<ObjEmailServer> ObjEmailServer::Crea()
{
    return std::make_unique<EmailServerNonDisponibile>();
}
