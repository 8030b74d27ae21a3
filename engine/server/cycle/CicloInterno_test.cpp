/*
 * Drives the cycle of a real engine by calling its timer event directly, with scripted turns in
 * place of those that print, fax or mail. Turns, log lines and engine events all append to one
 * register, so a test compares the exact order of a whole tick with a list. Flags, pass number and
 * timer state are then read back from the engine. Tests that depend on elapsed time move the clock
 * by an offset instead of waiting.
 */
#include "engine/server/cycle/CicloInterno.h"

#include "components/log/ObjLogs.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaNotifica.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/server/cycle/testsupport/TurniDiProva.h"
#include "engine/server/testsupport/RigheLog.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// An engine with its settings, a timer and scripted turns; the periodic turn is the engine's own. The
// register holds, in order, the turns' calls, "giro N" for each pass and the framing events.
class Ciclo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProvaObjVelmora::Prepara(engine, cartella.path());
        ProvaObjVelmora::CreaClassi(engine);
        ProvaObjVelmora::setListaEmail(engine, std::make_shared<ColListaEmail>());
        ProvaObjVelmora::setTimerServer(engine, std::make_shared<objTimer>());
        engine.setIntervalloServer(1);
        engine.setServerInPausa(false);
        // The lambda looks at the member on each call, so a test can set or clear the print script
        // after SetUp; with none set the turn answers Prosegui.
        TurniDiProva::Installa(engine, registro, [this] { return stampa ? stampa() : EsitoTurnoStampa::Prosegui; });
        QObject::connect(ProvaObjVelmora::objLog(engine), &ObjLogs::ObjLogsAventoAccodato, &engine,
                         [this](const QString& testo, LogTipiEventi) {
                             static const QString giro = QStringLiteral("TimerServer_TimerEvent> Elaborazione per il giro '");
                             // Cuts the pass number out of the log line: what follows the prefix
                             // is "3'", and dropping the closing quote gives "giro 3".
                             if (testo.startsWith(giro))
                                 registro << QStringLiteral("giro ") + testo.mid(giro.size()).chopped(1);
                         });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraInzioCicloInterno, [this] { registro << "inizio"; });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraFineCicloInterno, [this] { registro << "fine"; });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraLibero, [this] {
            registro << "libero";
            // The event is recorded before the test's own handler runs, so "libero" stands in the
            // register even if the handler starts something else.
            if (libero)
                libero();
        });
    }
    // The clock offset is shared by the whole process; left in place it would shift the time of
    // the tests that follow.
    void TearDown() override { VbDate::setScostamentoOrologio(0); }

    Registro Tick()
    {
        // Cleared first and returned by value, so the result holds the entries of this tick alone.
        registro.clear();
        ProvaObjVelmora::TimerServer_TimerEvent(engine);
        return registro;
    }
    quint8 Giri() { return ProvaObjVelmora::DatiCiclo(engine).bytNumeroGiri; }
    bool TimerAttivo() { return ProvaObjVelmora::TimerServer(engine)->TimerEnabled(); }

    // The passes of a tick with no turn enabled, from turn `da` to turn `a`.
    static Registro Passi(int da, int a, bool manutenzioneNelGiro5 = false)
    {
        Registro r;
        for (int g = da; g <= a; ++g) {
            // Both watches run in each pass, before its turn. Passi(1, 9) therefore gives 28
            // entries: nine times three, and "libero" in pass 6.
            r << QStringLiteral("giro %1").arg(g) << "sorveglianza fax" << "sorveglianza email";
            if (g == 5 && manutenzioneNelGiro5)
                r << "manutenzione";
            if (g == 6)
                r << "libero";
        }
        return r;
    }

    // The engine goes after what its handlers write into.
    CartellaTemporanea cartella;
    Registro registro;
    std::function<EsitoTurnoStampa()> stampa;
    std::function<void()> libero;
    ObjVelmora engine;
    RigheLog log {engine};
};

// The first tick finds no maintenance date and runs the job before pass 1. It stores midnight as
// the date, so pass 5 of the same tick finds the interval elapsed and runs it again.
TEST_F(Ciclo, PrimoTickManutenzionePrimaDelPrimoGiroEDiNuovoNelGiro5)
{
    const Registro atteso = Registro {"inizio", "fotografia linea", "manutenzione"} + Passi(1, 9, true)
                            + Registro {"fine"};
    EXPECT_EQ(Tick(), atteso);
    // The number stays at 9 after a full run; the wrap to 1 comes with the next pass.
    EXPECT_EQ(Giri(), 9);
    EXPECT_TRUE(TimerAttivo());
    EXPECT_FALSE(engine.ServerOccupatoPerCicloInterno());
    EXPECT_TRUE(log.contiene("TimerServer_TimerEvent> Entra", lgmInformazione));
    EXPECT_TRUE(log.contiene("TimerServer_TimerEvent> Esce.", lgmInformazione));

    // within five minutes no maintenance; past them the next turn 5 runs it
    EXPECT_EQ(Tick(), (Registro {"inizio", "fotografia linea"} + Passi(1, 9) + Registro {"fine"}));
    // Moves the clock 301 seconds forward, one second past the five minutes.
    VbDate::setScostamentoOrologio(5 * 60 + 1);
    EXPECT_EQ(Tick(), (Registro {"inizio", "fotografia linea"} + Passi(1, 9, true) + Registro {"fine"}));
}

TEST_F(Ciclo, TickConServerOccupatoNonCambiaNulla)
{
    // With the flag set the timer event returns before Tick, so no event is raised, no pass is
    // counted and the warning is the only trace.
    ProvaObjVelmora::setServerOccupato(engine, true);
    EXPECT_TRUE(Tick().isEmpty());
    EXPECT_EQ(Giri(), 0);
    EXPECT_TRUE(log.contiene("TimerServer_TimerEvent> Server occupato", lgmAvviso));
    EXPECT_FALSE(log.contiene("TimerServer_TimerEvent> Entra", lgmInformazione));
}

TEST_F(Ciclo, StampaCheTrattaUnDocumentoRipeteIlGiro1)
{
    // Enabling is enough here: the test relies on the service being active by default.
    engine.ProprietaStampa()->setServizioStampaAbilitato(true);
    int chiamate = 0;
    stampa = [&] {
        // Stands for a turn that handled a document: Giro adds one to the 0, so pass 1 comes round
        // again. The second call leaves the number at 1 and the run moves on to 2.
        if (++chiamate == 1)
            ProvaObjVelmora::DatiCiclo(engine).bytNumeroGiri = 0;
        return EsitoTurnoStampa::Prosegui;
    };
    Registro passi;
    for (const QString& voce : Tick())
        if (voce.startsWith("giro") || voce == "stampa")
            passi << voce;
    // Three print calls: two in the repeated pass 1 and one in pass 7.
    EXPECT_EQ(passi, (Registro {"giro 1", "stampa", "giro 1", "stampa", "giro 2", "giro 3", "giro 4", "giro 5",
                                "giro 6", "giro 7", "stampa", "giro 8", "giro 9"}));
}

TEST_F(Ciclo, PausaDuranteIlTickFinisceDopoIlGiro6)
{
    Tick();   // the first tick's maintenance out of the way
    // Pauses the engine from inside pass 6, the moment after which TurnoLibero looks at the pause
    // flag.
    libero = [this] { engine.setServerInPausa(true); };
    EXPECT_EQ(Tick(), (Registro {"inizio", "fotografia linea"} + Passi(1, 6) + Registro {"fine"}));
    // The 9 was put there by TurnoLibero, not reached by passes: the register stops at 6.
    EXPECT_EQ(Giri(), 9);
    // RiavviaTimer leaves the timer stopped while the engine is paused.
    EXPECT_FALSE(TimerAttivo());
    libero = {};
    engine.setServerInPausa(false);
    // Skipping the two opening entries leaves the first pass: 9 has wrapped to 1, so the run
    // starts afresh instead of resuming at 7.
    EXPECT_TRUE(Tick().mid(2).startsWith("giro 1"));
}

TEST_F(Ciclo, ShutdownFermaOgniTickDopoIPrimiQuattroBlocchi)
{
    engine.ProprietaStampa()->setServizioStampaAbilitato(true);
    ProvaObjVelmora::setRichiestoShutdown(engine, true);
    // Pass 1 still prints, because the shutdown check comes after the print block, and the tick
    // then closes in the normal way with its end event.
    EXPECT_EQ(Tick(), (Registro {"inizio", "fotografia linea", "manutenzione", "giro 1", "sorveglianza fax",
                                 "sorveglianza email", "stampa", "fine"}));
    // One pass per tick, each going on from the number the last one left, until all nine have been
    // seen.
    for (int g = 2; g <= 9; ++g) {
        SCOPED_TRACE(g);
        const Registro r = Tick();
        // Only the pass and its two watches are compared, since pass 7 adds "stampa" after them.
        EXPECT_EQ(r.mid(2, 3), Passi(g, g).mid(0, 3));
        EXPECT_FALSE(r.contains("libero"));
        EXPECT_FALSE(r.contains("manutenzione"));
        EXPECT_EQ(r.last(), "fine");
    }
    // Shutdown ends the run of passes but does not itself stop the ticks.
    EXPECT_TRUE(TimerAttivo());
}

TEST_F(Ciclo, ServizioSospesoAllaSelezioneChiudeIlTick)
{
    engine.ProprietaStampa()->setServizioStampaAbilitato(true);
    // The answer ends the run inside pass 1, yet the tick still closes with "fine".
    stampa = [] { return EsitoTurnoStampa::ServizioSospeso; };
    const Registro r = Tick();
    EXPECT_EQ(r.mid(r.size() - 2), (Registro {"stampa", "fine"}));
    // The number is not reset, so the next tick takes up pass 2.
    EXPECT_EQ(Giri(), 1);
    stampa = {};
    EXPECT_EQ(Tick().mid(2, 1), Registro {"giro 2"});
}

TEST_F(Ciclo, ErroreImprevistoRipristinaFlagETimer)
{
    engine.ProprietaStampa()->setServizioStampaAbilitato(true);
    // Leaves both busy flags set and throws, as a failure in the middle of a working block would.
    stampa = [this]() -> EsitoTurnoStampa {
        ProvaObjVelmora::setServerOccupato(engine, true);
        ProvaObjVelmora::setServerOccupatoInterno(engine, true);
        throw std::runtime_error("guasto");
    };
    const Registro r = Tick();
    // The exception leaves Tick before the end event; flags and timer are put right by the guard
    // instead.
    EXPECT_FALSE(r.contains("fine"));
    EXPECT_FALSE(engine.ServerOccupato());
    EXPECT_FALSE(ProvaObjVelmora::ServerOccupatoInterno(engine));
    EXPECT_FALSE(engine.ServerOccupatoPerCicloInterno());
    EXPECT_TRUE(TimerAttivo());
    EXPECT_TRUE(log.contiene("TimerServer_TimerEvent> Ciclo interrotto da un errore imprevisto", lgmErrore));
    stampa = {};
    const Registro dopo = Tick();
    // The number was raised before the failure, so the failed pass is not repeated and the run
    // continues at 2.
    EXPECT_EQ(dopo.mid(2, 1), Registro {"giro 2"});
    EXPECT_EQ(dopo.last(), "fine");
}

TEST_F(Ciclo, LiberoFuoriDaOgniBloccoETickRientranteTrattenuto)
{
    // Each value starts as the opposite of what is expected, so a handler that never ran would
    // fail the checks.
    bool occupato = true, interno = true, perCiclo = false;
    libero = [&] {
        occupato = engine.ServerOccupato();
        interno = ProvaObjVelmora::ServerOccupatoInterno(engine);
        perCiclo = engine.ServerOccupatoPerCicloInterno();
        // ServerOccupato is false at this point, so the nested tick gets past the first check and
        // is held by the second, the flag of the running cycle. A second "inizio" would show that
        // it got through.
        ProvaObjVelmora::TimerServer_TimerEvent(engine);   // a tick let in by a resume inside the handler
    };
    const Registro r = Tick();
    EXPECT_FALSE(occupato);
    EXPECT_FALSE(interno);
    EXPECT_TRUE(perCiclo);
    EXPECT_EQ(r.count("inizio"), 1);
    EXPECT_EQ(r.count("libero"), 1);
}

TEST_F(Ciclo, GuardieDeiGiriPerServizio)
{
    // Takes the maintenance of the first tick out of the way, so it does not appear among the
    // calls below.
    Tick();
    struct Caso {
        const char* nome;
        std::function<void()> imposta;
        Registro chiamate;   // the turns' own calls of one tick, in order
    };
    const std::vector<Caso> casi = {
        {"nessun servizio", [] {}, {}},
        {"stampa abilitata ma sospesa",
         [this] {
             engine.ProprietaStampa()->setServizioStampaAbilitato(true);
             engine.ProprietaStampa()->setServizioStampaAttivo(false);
         },
         {}},
        {"stampa", [this] { engine.ProprietaStampa()->setServizioStampaAbilitato(true); }, {"stampa", "stampa"}},
        {"fax", [this] { engine.ProprietaFax()->setServizioFaxModemAbilitato(true); }, {"fax", "riepilogo"}},
        {"fax sospeso",
         [this] {
             // Suspension silences pass 2 only. The summary comes from the periodic turn in pass
             // 5, which asks just whether the service is enabled.
             engine.ProprietaFax()->setServizioFaxModemAbilitato(true);
             engine.ProprietaFax()->setServizioFaxModemAttivo(false);
         },
         {"riepilogo"}},
        {"email", [this] { engine.ProprietaEmail()->setServizioEmailAbilitato(true); }, {"avvio pdf", "invio email"}},
        {"email con server non pronto",
         [this] {
             engine.ProprietaEmail()->setServizioEmailAbilitato(true);
             // The raw pointer allows the setting to be changed before the engine takes ownership.
             // A server not ready stops pass 4, while pass 8 does not ask and still sends.
             TurniDiProva::Email* email = new TurniDiProva::Email(registro);
             email->pronto = false;
             ProvaObjVelmora::setTurnoEmail(engine, std::unique_ptr<TurnoEmail>(email));
         },
         {"invio email"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // New settings for each case, so a service enabled by one case is off again in the next;
        // the scripted turns are put back as well.
        ProvaObjVelmora::CreaClassi(engine);
        TurniDiProva::Installa(engine, registro);
        c.imposta();
        Registro chiamate;
        // Drops passes, watches and framing events, leaving the turns' own calls.
        for (const QString& voce : Tick())
            if (!voce.startsWith("giro") && !voce.startsWith("sorveglianza") && voce != "inizio" && voce != "fine"
                && voce != "fotografia linea" && voce != "libero")
                chiamate << voce;
        EXPECT_EQ(chiamate, c.chiamate);
    }
}

// The periodic turn's jobs for one turn 5 under the settings given.
class Periodico : public Ciclo {
protected:
    // Runs a whole tick but keeps only the six periodic jobs, in the order they ran.
    Registro Lavori()
    {
        Registro lavori;
        for (const QString& voce : Tick())
            if (voce == "cedolini fax" || voce == "copie cartacee" || voce == "cedolino periodico" || voce == "riepilogo"
                || voce == "cedolini email" || voce == "notifiche")
                lavori << voce;
        return lavori;
    }
};

TEST_F(Periodico, LavoriSecondoLeImpostazioni)
{
    CProprietaFax* fax = engine.ProprietaFax();
    fax->setStampaCedolinoFax(vlscfSempre);
    fax->setCopiaCartaceaFax(vlcfSempre);
    fax->setStampaCedolinoPeriodico(true);
    // The three fax settings are on, but without the service enabled none of them counts.
    EXPECT_EQ(Lavori(), Registro {}) << "fax-modem service not enabled";
    fax->setServizioFaxModemAbilitato(true);
    fax->setServizioFaxModemAttivo(false);
    // A suspended fax service still gets its periodic jobs; being enabled is what matters.
    EXPECT_EQ(Lavori(), (Registro {"cedolini fax", "copie cartacee", "cedolino periodico", "riepilogo"}));

    fax->setServizioFaxModemAbilitato(false);
    CProprietaEmail* email = engine.ProprietaEmail();
    email->setStampaCedolinoEmail(true);
    email->setServizioEmailAbilitato(true);
    // The same holds for the e-mail slips, which are printed with the service suspended.
    email->setServizioEmailAttivo(false);
    CProprietaNotifica* notifica = engine.ProprietaNotifica();
    notifica->setServizioNotificaAbilitato(true);
    EXPECT_EQ(Lavori(), (Registro {"cedolini email", "notifiche"}));
    // Notifications differ: suspending the service stops them, while the e-mail slips go on.
    notifica->setServizioNotificaAttivo(false);
    EXPECT_EQ(Lavori(), Registro {"cedolini email"});
}

TEST_F(Periodico, CedolinoPeriodicoFallitoRiprovatoAlGiro5Seguente)
{
    // The pointer is kept after ownership passes to the engine, so the outcome can be changed
    // between ticks.
    auto* lavori = new TurniDiProva::FaxPeriodici(registro);
    lavori->riuscita = false;
    ProvaObjVelmora::setLavoriFaxPeriodici(engine, std::unique_ptr<LavoriFaxPeriodici>(lavori));
    engine.ProprietaFax()->setServizioFaxModemAbilitato(true);
    engine.ProprietaFax()->setStampaCedolinoPeriodico(true);
    // The first tick runs with the clock an hour back; the date it leaves is the mark for the
    // later comparisons.
    VbDate::setScostamentoOrologio(-3600);
    Tick();
    const VbDate primo = ProvaObjVelmora::DatiCiclo(engine).dtmUltimoCedolinoPeriodico;
    VbDate::setScostamentoOrologio(0);
    EXPECT_TRUE(Lavori().contains("cedolino periodico"));
    // A failed job leaves the date as it was and so stays due; the next tick tries it again, and
    // only the success moves the date.
    EXPECT_EQ(ProvaObjVelmora::DatiCiclo(engine).dtmUltimoCedolinoPeriodico, primo);
    lavori->riuscita = true;
    EXPECT_TRUE(Lavori().contains("cedolino periodico"));
    EXPECT_GT(ProvaObjVelmora::DatiCiclo(engine).dtmUltimoCedolinoPeriodico, primo);
}

} // namespace
