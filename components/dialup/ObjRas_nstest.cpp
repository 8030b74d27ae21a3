/*
 * Runs whole dials through ObjRas and compares the exact sequence of ConnectionProgress events
 * with the expected one. Each test creates an entry, dials it with a substitute or with a real
 * pppd, and lets qWaitFor or qWait turn the event loop, since the component's timer cannot tick
 * otherwise. Ascolto gathers the events and can cancel at a chosen state. The tests also look at
 * the processes left behind: our pppd must be gone, and one started elsewhere must still be alive.
 */
#include "components/dialup/ObjRas.h"

#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "components/dialup/enmRASCS.h"
#include "platform/dialup/testsupport/ProvePpp.h"
#include "platform/dialup/testsupport/SpazioDiRete.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace ProvePpp;

namespace {

const QString password = QStringLiteral("Segreto-Di-Prova-42");

struct Evento {
    qint32 stato;
    qint32 errore;
    QString testoErrore = {};
    // The error text takes no part in the comparison, so expected sequences are written as number
    // pairs and texts are checked apart.
    bool operator==(const Evento& altro) const { return stato == altro.stato && errore == altro.errore; }
};

// Lets a failed comparison print an event as state/error, for example 4/719.
std::ostream& operator<<(std::ostream& os, const Evento& evento)
{
    return os << evento.stato << "/" << evento.errore;
}

// Records every ConnectionProgress; abortAt answers AbortConnection at that state.
struct Ascolto {
    // The lambda holds this object's address while the connection belongs to ras, so an Ascolto
    // must stay in place for as long as ras can still emit. The default -1 matches no state and
    // never cancels.
    Ascolto(ObjRas& ras, qint32 abortAt = -1)
    {
        QObject::connect(&ras, &ObjRas::ConnectionProgress, &ras,
                         [this, abortAt](qint32 stato, const QString&, qint32 errore, const QString& testo, bool& abort) {
                             eventi.push_back({stato, errore, testo});
                             abort = stato == abortAt;
                         });
    }
    bool Finito(int ms = 10000)
    {
        // Looks at the last event only: the dial is over when Disconnected is the latest thing
        // reported. The wait runs the event loop that the ticks depend on.
        return QTest::qWaitFor([&] { return !eventi.empty() && eventi.back().stato == RASCS_Disconnected; }, ms);
    }
    std::vector<Evento> eventi;
};

// Asks pgrep for the children of this process, whatever their name; pgrep leaves itself out, so
// empty output means that no child remains.
bool PppdFigli()
{
    QProcess ps;
    ps.start(QStringLiteral("/usr/bin/pgrep"), {QStringLiteral("-P"), QString::number(::getpid())});
    ps.waitForFinished();
    return !ps.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

TEST(ObjRasChiamata, DalSostitutoAConnessoERiagganciatoSenzaPppdRimasti)
{
    RICHIEDE_SPAZIO_DI_RETE();
    CreaVoce(QStringLiteral("ufficio"));
    SegretoDelPari(QStringLiteral("mario"), password);
    ObjRas ras(ConSostituto());
    Ascolto ascolto(ras);
    ASSERT_TRUE(ras.DialEntry(QStringLiteral("ufficio"), QStringLiteral("mario"), password));
    // No event loop has run since DialEntry, so these values were set by the call itself and not
    // by a tick.
    EXPECT_EQ(ras.EntryNameUsed(), QStringLiteral("ufficio"));
    EXPECT_EQ(ras.ConnectionErrorDescription(), QStringLiteral("Everything Ok. No Error"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ras.ConnectionStateCode() == RASCS_Connected; }, 10000));
    EXPECT_EQ(ras.InterfacciaCollegamento(), QStringLiteral("ppp0"));
    EXPECT_EQ(ras.IndirizzoCollegamento(), QStringLiteral("192.0.2.1"));
    QTest::qWait(300);  // polling on: no event while nothing changes

    ras.HagupRasEntry();
    ASSERT_TRUE(ascolto.Finito());
    // Four dial steps, the connection, then the loss that follows the hang-up. Each pair appears
    // once although many ticks read the same state.
    const std::vector<Evento> attesi{{2, 0}, {3, 0}, {4, 0}, {14, 0}, {8192, 0}, {8193, 6}};
    EXPECT_EQ(ascolto.eventi, attesi);
    EXPECT_EQ(ascolto.eventi.back().testoErrore, QStringLiteral("Invalid RAS Handle. Connection Lost"));
    EXPECT_EQ(ras.ConnectionStateDescription(), QStringLiteral("Disconnected"));
    EXPECT_EQ(ras.EntryNameUsed(), QString());
    EXPECT_FALSE(PppdFigli());
    QTest::qWait(300);  // the timer is off: nothing more
    EXPECT_EQ(ascolto.eventi.size(), attesi.size());
}

TEST(ObjRasChiamata, UnAnnullamentoDalLEventoRiagganciaEDaUnUltimoEventoDisconnesso)
{
    RICHIEDE_SPAZIO_DI_RETE();
    CreaVoce(QStringLiteral("ufficio"));
    ObjRas ras(ConSostituto());
    // The event for state 3 answers with a cancel, so the hang-up happens inside that tick and the
    // next change reported is 8193 with error 6; states 4 and 14 are never reached.
    Ascolto ascolto(ras, RASCS_DeviceConnected);
    ASSERT_TRUE(ras.DialEntry(QStringLiteral("ufficio"), QString(), QString()));
    ASSERT_TRUE(ascolto.Finito());
    const std::vector<Evento> attesi{{2, 0}, {3, 0}, {8193, 6}};
    EXPECT_EQ(ascolto.eventi, attesi);
    QTest::qWait(300);
    EXPECT_EQ(ascolto.eventi.size(), attesi.size());
}

TEST(ObjRasChiamata, UnaChiamataCheFallisceMostraLErroreAlPassoRaggiuntoPoiDisconnesso)
{
    RICHIEDE_SPAZIO_DI_RETE();
    CreaVoce(QStringLiteral("ufficio"));
    SegretoDelPari(QStringLiteral("mario"), password);
    {
        // The inner block destroys this object and its link before the second part dials the same
        // entry.
        ObjRas ras(ConSostituto());
        Ascolto ascolto(ras);
        ASSERT_TRUE(ras.DialEntry(QStringLiteral("ufficio"), QStringLiteral("mario"), QStringLiteral("sbagliata")));
        ASSERT_TRUE(ascolto.Finito());
        ASSERT_GE(ascolto.eventi.size(), 2u);
        // The cause is in the event before the last: the final one carries 6, the lost link, which
        // has replaced 719 by then.
        EXPECT_EQ(ascolto.eventi[ascolto.eventi.size() - 2], (Evento{4, 719}));
        EXPECT_EQ(ascolto.eventi[ascolto.eventi.size() - 2].testoErrore, QStringLiteral("Authentication To The Peer Failed"));
        EXPECT_EQ(ascolto.eventi.back(), (Evento{8193, 6}));
    }
    // Runs only where the PPP device is missing, because the expected error 704 depends on that.
    if (::access("/dev/ppp", F_OK) != 0) {
        // The real pppd stops at its kernel check.
        ObjRas ras(ImpostazioniPpp{});
        Ascolto ascolto(ras);
        ASSERT_TRUE(ras.DialEntry(QStringLiteral("ufficio"), QStringLiteral("mario"), password));
        ASSERT_TRUE(ascolto.Finito());
        // pppd may end before the first tick: the error then comes with the first event.
        ASSERT_GE(ascolto.eventi.size(), 2u);
        const Evento& errore = ascolto.eventi[ascolto.eventi.size() - 2];
        EXPECT_EQ(errore, (Evento{2, 704}));
        EXPECT_EQ(errore.testoErrore, QStringLiteral("The Kernel Does Not Support PPP"));
        EXPECT_EQ(ascolto.eventi.back(), (Evento{8193, 6}));
    }
}

TEST(ObjRasChiamata, UnPppdCheNonParteArrivaAlChiamanteComeErroreNumerato)
{
    RICHIEDE_SPAZIO_DI_RETE();
    CreaVoce(QStringLiteral("ufficio"));
    ImpostazioniPpp impostazioni;
    impostazioni.ComandoPppd = QStringLiteral("/nonesiste/pppd");
    ObjRas ras(impostazioni);
    try {
        ras.DialEntry(QStringLiteral("ufficio"), QString(), password);
        // Reached only if DialEntry returns, which would mean that the failed start went
        // unreported.
        FAIL() << "no error";
    } catch (const VelmoraError& errore) {
        // The base is 0x80040000 read as a signed number; the code of the failed start, 120, is
        // added to it.
        EXPECT_EQ(errore.Number(), -2147221504 + 120);
        EXPECT_EQ(errore.Source(), QStringLiteral("Connections AddConnection Failed"));
        EXPECT_EQ(errore.Description(), QStringLiteral("RAS Failure"));
    }
}

TEST(ObjRasChiamata, UnaNuovaChiamataEIlRilascioChiudonoSoloIlNostroPppd)
{
    RICHIEDE_SPAZIO_DI_RETE();
    // This pppd does not belong to ObjRas, and has to survive both the second dial and the
    // destructor.
    PppdEstraneo altro;
    ASSERT_TRUE(altro.Vivo());
    CreaVoce(QStringLiteral("ufficio"));
    {
        ObjRas ras(ConSostituto());
        ASSERT_TRUE(ras.DialEntry(QStringLiteral("ufficio"), QString(), QString()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ras.ConnectionStateCode() == RASCS_Connected; }, 10000));
        // Attached after the first dial has connected, so it records the second dial alone.
        Ascolto ascolto(ras);
        ASSERT_TRUE(ras.DialEntry(QStringLiteral("ufficio"), QString(), QString()));
        // The first tick after a dial always reports, even the same state as before.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ascolto.eventi.empty(); }, 5000));
        EXPECT_EQ(ascolto.eventi.front(), (Evento{2, 0}));
        // ConnectionStateCode still holds 8192 from the first dial until a tick has run. Waiting
        // for an event beforehand keeps this wait from passing on the old value.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ras.ConnectionStateCode() == RASCS_Connected; }, 10000));
    }
    // The block above ended with the link connected, so the destructor had to close our pppd
    // without a hang-up call.
    EXPECT_TRUE(altro.Vivo());
    altro.Ferma();
    EXPECT_FALSE(PppdFigli());
}
