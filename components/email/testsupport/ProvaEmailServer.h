#pragma once

#include "components/email/ObjEmailServer.h"

// Test access to the e-mail server's state, for the engine tests that read it, and its monitor's lines and animation.
class ProvaEmailServer {
public:
    static void setStatoServer(ObjEmailServer& server, enmStatoServer stato) { server.ImpostaStatoServer(stato); }
    static void setErroreServer(ObjEmailServer& server, const QString& testo) { server.ImpostaErroreServer(testo); }
    static void AggiungiRigaMonitor(ObjEmailServer& server, const QString& testo) { server.AggiungiRigaMonitor(testo); }
    static void SospendiServer(ObjEmailServer& server, bool flag) { server.SospendiServer(flag); }
};
