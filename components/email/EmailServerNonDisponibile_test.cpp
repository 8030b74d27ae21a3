/*
 * Takes one server through a refused start, a good one, a repeated one and a restart after the
 * stop.
 */
#include "components/email/EmailServerNonDisponibile.h"

#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"

#include <gtest/gtest.h>

namespace {

// Gives the number of the error raised by the start, or 0 when it succeeds, and checks the error's
// source on the way.
long NumeroErrore(EmailServerNonDisponibile& server, const QString& percorso)
{
    try {
        server.InizializzaServer(percorso);
    } catch (const VelmoraError& errore) {
        EXPECT_EQ(errore.Source(), QStringLiteral("ObjEmailServer"));
        return errore.Number();
    }
    return 0;
}

} // namespace

TEST(EmailServerNonDisponibile, SiAvviaESiFermaComeIlServerVeroMaDichiaraDiNonInviare)
{
    CartellaTemporanea cartella;
    EmailServerNonDisponibile server;
    EXPECT_EQ(NumeroErrore(server, cartella.file(QStringLiteral("manca"))), 76);
    EXPECT_FALSE(server.ServerInizializzato());
    EXPECT_EQ(NumeroErrore(server, cartella.path()), 0);
    EXPECT_TRUE(server.ServerInizializzato());
    // The path is good this time: the refusal comes from the server being already started.
    EXPECT_EQ(NumeroErrore(server, cartella.path()), 440);
    server.TerminaServer();
    // Succeeds only because TerminaServer has cleared the started mark.
    EXPECT_EQ(NumeroErrore(server, cartella.path()), 0);
    EXPECT_EQ(server.MotivoNonDisponibile(), QStringLiteral("Componente server email non disponibile"));
}
