/*
 * Checks the busy convention on a real engine: who sets and clears the two busy flags, which log
 * lines appear and when the state event is raised. Motore collects the events and log lines, and
 * each test opens guards in inner scopes so that their destructors run before the final checks.
 * Nested cases also use ServerLibero, which lowers the busy flag for a while and raises it again.
 */
#include "engine/document/OccupatoGuard.h"

#include "engine/document/ServerLibero.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "engine/server/testsupport/RigheLog.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// The engine comes first because documenti and log are built from it.
struct Motore {
    ObjVelmora engine;
    MotoreDocumenti& documenti = ProvaObjVelmora::Documenti(engine);
    RigheLog log{engine};
    std::vector<bool> stati;

    Motore()
    {
        // A direct connection runs the handler inside the guard's constructor or destructor, so
        // stati is up to date at the next line. The handler captures this, so a Motore must stay
        // where it was built.
        QObject::connect(&engine, &ObjVelmora::ObjDocumentStatoServer, &engine,
                         [this](bool Occupato) { stati.push_back(Occupato); }, Qt::DirectConnection);
    }
};

} // namespace

TEST(ConvenzioneOccupato, MotoreOccupatoRifiutaConRigaDiAvviso)
{
    Motore m;
    ProvaObjVelmora::setServerOccupato(m.engine, true);
    EXPECT_TRUE(OccupatoGuard::Rifiuta(m.documenti, QStringLiteral("ImportaFile")));
    EXPECT_TRUE(m.log.contiene(QStringLiteral("ImportaFile> Server occupato"), lgmAvviso));
    EXPECT_TRUE(m.stati.empty());
}

TEST(ConvenzioneOccupato, MotoreLiberoNonRifiutaENonScrive)
{
    Motore m;
    EXPECT_FALSE(OccupatoGuard::Rifiuta(m.documenti, QStringLiteral("ImportaFile")));
    EXPECT_TRUE(m.log.righe().empty());
}

TEST(ConvenzioneOccupato, RoutineEsternaSegnalaLoStatoAllInizioEAllaFine)
{
    Motore m;
    {
        OccupatoGuard occupato(m.documenti, QStringLiteral("ImportaFile"));
        EXPECT_TRUE(m.engine.ServerOccupato());
        EXPECT_TRUE(ProvaObjVelmora::ServerOccupatoInterno(m.engine));
        EXPECT_EQ(m.stati, std::vector<bool>{true});
    }
    EXPECT_FALSE(m.engine.ServerOccupato());
    EXPECT_FALSE(ProvaObjVelmora::ServerOccupatoInterno(m.engine));
    EXPECT_EQ(m.stati, (std::vector<bool>{true, false}));
    EXPECT_EQ(m.log.testi(), (QStringList{"ImportaFile> Entra", "ImportaFile> Esce"}));
}

TEST(ConvenzioneOccupato, RoutineAnnidataNonSegnalaLoStato)
{
    Motore m;
    {
        OccupatoGuard esterna(m.documenti);
        {
            // The window is needed before the nested guard. At the closing brace the order is
            // reversed: interna clears the flag, then libero raises it again for the outer
            // routine.
            ServerLibero libero(m.documenti);
            EXPECT_FALSE(m.engine.ServerOccupato());
            OccupatoGuard interna(m.documenti, QStringLiteral("CreaPagine"));
            EXPECT_TRUE(m.engine.ServerOccupato());
        }
        // the nested routine restored the internal flag; the busy window set the flag again
        EXPECT_TRUE(ProvaObjVelmora::ServerOccupatoInterno(m.engine));
        EXPECT_TRUE(m.engine.ServerOccupato());
        EXPECT_EQ(m.stati, std::vector<bool>{true});
    }
    EXPECT_EQ(m.stati, (std::vector<bool>{true, false}));
}

// Without a window nothing raises ServerOccupato again after the nested guard clears it. The
// internal flag stays on because the nested guard found it on, so no closing event is raised yet.
TEST(ConvenzioneOccupato, RoutineAnnidataSenzaFinestraLasciaIlFlagSpento)
{
    Motore m;
    OccupatoGuard esterna(m.documenti);
    { OccupatoGuard interna(m.documenti); }
    EXPECT_FALSE(m.engine.ServerOccupato());
    EXPECT_TRUE(ProvaObjVelmora::ServerOccupatoInterno(m.engine));
    EXPECT_EQ(m.stati, std::vector<bool>{true});
}

TEST(ConvenzioneOccupato, UnEccezioneRipristinaIFlagESegnalaLaFine)
{
    Motore m;
    // The guard is destroyed while the exception unwinds, so the flags, the event and the exit
    // line are all done before EXPECT_THROW catches it.
    EXPECT_THROW(
        {
            OccupatoGuard occupato(m.documenti, QStringLiteral("ImportaFile"));
            throw std::runtime_error("guasto");
        },
        std::runtime_error);
    EXPECT_FALSE(m.engine.ServerOccupato());
    EXPECT_FALSE(ProvaObjVelmora::ServerOccupatoInterno(m.engine));
    EXPECT_EQ(m.stati, (std::vector<bool>{true, false}));
    EXPECT_TRUE(m.log.contiene(QStringLiteral("ImportaFile> Esce"), lgmInformazione));
}

TEST(ConvenzioneOccupato, UnGestoreCheLanciaAllaFineNonChiudeIlProcesso)
{
    Motore m;
    QObject::connect(&m.engine, &ObjVelmora::ObjDocumentStatoServer, &m.engine,
                     [](bool Occupato) {
                         // Throws only at the end: the event raised by the constructor is outside
                         // the destructor's try block, and an exception there would reach the
                         // caller.
                         if (!Occupato)
                             throw std::runtime_error("gestore guasto");
                     },
                     Qt::DirectConnection);
    { OccupatoGuard occupato(m.documenti); }
    EXPECT_FALSE(m.engine.ServerOccupato());
    EXPECT_FALSE(ProvaObjVelmora::ServerOccupatoInterno(m.engine));
}

// With the internal cycle flag on, the closing event still carries True, although the guard has
// released its own flags. A listener must read the event's value and not take the second event as
// free.
TEST(ConvenzioneOccupato, LaFineRiportaAncheIlCicloInCorso)
{
    Motore m;
    ProvaObjVelmora::setServerOccupatoPerCicloInterno(m.engine, true);
    { OccupatoGuard occupato(m.documenti); }
    EXPECT_EQ(m.stati, (std::vector<bool>{true, true}));
}

// The window changes only the flag and raises no state event, so listeners do not see a short free
// period.
TEST(ConvenzioneOccupato, FinestraLiberaAbbassaERialzaIlFlag)
{
    Motore m;
    ProvaObjVelmora::setServerOccupato(m.engine, true);
    {
        ServerLibero libero(m.documenti);
        EXPECT_FALSE(m.engine.ServerOccupato());
    }
    EXPECT_TRUE(m.engine.ServerOccupato());
    EXPECT_TRUE(m.stati.empty());
}
