#pragma once

#include "components/email/ObjEmailServer.h"

// Test access to the e-mail server's state, for the engine tests that read it.
class ProvaEmailServer {
public:
    static void setStatoServer(ObjEmailServer& server, enmStatoServer stato) { server.ImpostaStatoServer(stato); }
    static void setErroreServer(ObjEmailServer& server, const QString& testo) { server.ImpostaErroreServer(testo); }
};
