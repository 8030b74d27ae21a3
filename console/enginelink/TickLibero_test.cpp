/*
 * Drives the idle handler against a started engine with a fake window and a captured log. The
 * document waiting in the arrival folder serves as a probe: if it is gone, the pass got as far as
 * the scan, and if it is still there, the pass ended early or skipped it. Each test sets switches
 * on the fake window, the settings or the shared state, runs one or two passes, and reads the
 * outcome from the folder, the log and the recorded window changes.
 */
#include "console/enginelink/TickLibero.h"

#include "console/enginelink/AggiornamentoDifferito.h"
#include "console/enginelink/BlocchiGestore.h"
#include "console/enginelink/StatoCollegamento.h"
#include "console/enginelink/testsupport/FacciaDiProva.h"
#include "console/enginelink/testsupport/LogConsoleDiProva.h"
#include "console/startup/Comuni.h"
#include "console/startup/Settaggi.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kGestore = QStringLiteral("mobjctVelmora_ObjVelmoraLibero> ");

// A started engine, its arrival folder with one print document waiting, and the tick on the main window's face.
class Tick : public ::testing::Test {
protected:
    // tick has already been built when this runs. The folder set here still takes effect because
    // tick holds settaggi by reference and reads it at each pass.
    void SetUp() override
    {
        EvlStampa::PreparaCartella(cartella);
        QDir(cartella.path()).mkpath(QStringLiteral("arrivo"));
        settaggi.DirectoryArrivoFile[0] = cartella.file(QStringLiteral("arrivo"));
        // renamed into the folder: whole at once
        const QString scritto = cartella.scrivi(QStringLiteral("A.evl"), EvlStampa::Documento(QStringLiteral("A"), QStringLiteral("Bolla"),
                                                                                         QStringLiteral("Ufficio"), false, "Riga\r\n"));
        QFile::rename(scritto, cartella.file(QStringLiteral("arrivo/A.evl")));
        engine.InizializzaServer(cartella.file(QStringLiteral("lavoro")), QString(), false);
        faccia.spuntati[QStringLiteral("tMonitor")] = true;
    }

    QStringList Arrivo() const { return QDir(settaggi.DirectoryArrivoFile[0]).entryList(QDir::Files); }
    QStringList Testi() const
    {
        QStringList testi;
        // A captured line starts with its kind and a space, as in "2
        // mobjctVelmora_ObjVelmoraLibero> Riavvio richiesto. Esce ", and mid(2) drops both.
        for (const QString& riga : console.righe)
            testi << riga.mid(2);
        return testi;
    }

    // The members are built from top to bottom, so those that tick refers to must stay above it;
    // the reverse order of destruction then takes tick away first.
    CartellaTemporanea cartella;
    Settaggi settaggi;
    FacciaDiProva faccia;
    LogConsoleDiProva console;
    StatoCollegamento stato;
    AggiornamentoDifferito aggiornamento{faccia};
    BlocchiGestore blocchi{faccia, console.log, aggiornamento};
    ObjVelmora engine;
    TickLibero tick{blocchi, engine, console.log, settaggi, stato, cartella.path()};
};

} // namespace

TEST_F(Tick, ImportaRinfrescaEScriveEntrataEUscita)
{
    tick.mobjctVelmora_ObjVelmoraLibero();
    EXPECT_TRUE(Arrivo().isEmpty());
    ASSERT_EQ(Testi().size(), 2) << Testi().join(u'\n').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^mobjctVelmora_ObjVelmoraLibero> Entra\\. \\d+ giorni, \\d+ ore e \\d+ minuti$"))
                    .match(Testi().first()).hasMatch())
        << Testi().first().toStdString();
    EXPECT_EQ(Testi().last(), kGestore + QStringLiteral("Esce"));
    // The refresh is counted only after the pending events have been handled, since the handler
    // does not wait for it.
    QCoreApplication::processEvents();
    EXPECT_EQ(aggiornamento.Esecuzioni(), 1);
}

TEST_F(Tick, MentreLaConsoleSiChiudeNonImportaELasciaSpentoIlFax)
{
    faccia.chiusura = true;
    // The restart is a minute overdue, so only the closing window can be what holds it back; the
    // date must stay set.
    stato.dtmOraRiavvioServizioFaxPerErrore = VbDate::Now().addSeconds(-60);
    tick.mobjctVelmora_ObjVelmoraLibero();
    EXPECT_EQ(Arrivo(), QStringList{"A.evl"});
    EXPECT_FALSE(stato.dtmOraRiavvioServizioFaxPerErrore.isZero());
    EXPECT_FALSE(faccia.scritture.contains(QStringLiteral("tServizioFaxModem spuntato 1")));
    EXPECT_EQ(Testi().last(), kGestore + QStringLiteral("Esce"));
}

TEST_F(Tick, IlServizioFaxRipartePassatoIlMomento)
{
    stato.dtmOraRiavvioServizioFaxPerErrore = VbDate::Now().addSeconds(60);
    tick.mobjctVelmora_ObjVelmoraLibero();
    EXPECT_FALSE(stato.dtmOraRiavvioServizioFaxPerErrore.isZero());
    stato.dtmOraRiavvioServizioFaxPerErrore = VbDate::Now().addSeconds(-1);
    tick.mobjctVelmora_ObjVelmoraLibero();
    EXPECT_TRUE(stato.dtmOraRiavvioServizioFaxPerErrore.isZero());
    // Whether the service really comes on is up to the engine, so the window is compared with the
    // engine's own answer and not with a fixed true.
    const bool attivo = engine.ProprietaFax()->ServizioFaxModemAttivo();
    EXPECT_EQ(faccia.spuntati.value("tServizioFaxModem"), attivo);
    EXPECT_EQ(faccia.etichette.value("lblInfoFax"), attivo ? QStringLiteral("Servizio fax attivato") : QString());
}

TEST_F(Tick, RichiestaDiShutdownERiavvioFinisconoIlGiroPrimaDegliArrivi)
{
    ProvaObjVelmora::setRichiestoShutdown(engine, true);
    // The pause is cleared first, so that finding it set afterwards proves the handler did it.
    engine.setServerInPausa(false);
    tick.mobjctVelmora_ObjVelmoraLibero();
    EXPECT_EQ(Arrivo(), QStringList{"A.evl"});
    EXPECT_TRUE(engine.ServerInPausa());
    EXPECT_TRUE(faccia.spuntati.value("tPausaServer"));
    EXPECT_TRUE(faccia.scritture.contains(QStringLiteral("TimerShutdown")));
    // mid(1) skips the entry line. A single line left means that the pass ended there, without the
    // closing "Esce".
    EXPECT_EQ(Testi().mid(1), QStringList{kGestore + QStringLiteral("Richiesto shutdown")});

    ProvaObjVelmora::setRichiestoShutdown(engine, false);
    console.righe.clear();
    // The interval must be above 0, or the handler would not ask the face whether a restart is
    // due.
    settaggi.IntervalloRivvioWindows = 4;
    faccia.riavvioDovuto = true;
    tick.mobjctVelmora_ObjVelmoraLibero();
    EXPECT_EQ(Arrivo(), QStringList{"A.evl"});
    EXPECT_EQ(console.righe.mid(1), QStringList{"2 " + kGestore + QStringLiteral("Riavvio richiesto. Esce ")});
}

TEST_F(Tick, UnAggiornamentoWebChiestoFinisceAlGiroDopo)
{
    faccia.spuntati[QStringLiteral("tNovendo32")] = true;
    settaggi.IntervalloRivvioWindows = 4;
    faccia.riavvioDovuto = true;   // not asked while the update runs
    tick.mobjctVelmora_ObjVelmoraLibero();
    ASSERT_NE(tick.Aggiornamento(), nullptr);
    EXPECT_EQ(mobjNovendo.data(), tick.Aggiornamento());
    // The fallback is true, so the check also fails if the handler never wrote the item's state;
    // the later checks for true rely on the fallback false in the same way.
    EXPECT_FALSE(faccia.abilitati.value("tNovendo16", true));
    EXPECT_FALSE(faccia.abilitati.value("tNovendo32", true));
    // The empty folder shows that the pass went on to the scan, although a restart was due.
    EXPECT_TRUE(Arrivo().isEmpty());

    // Once the second pass has ended the update, it asks about the restart again in the same run,
    // so the fake one is withdrawn first.
    faccia.riavvioDovuto = false;
    tick.mobjctVelmora_ObjVelmoraLibero();
    // One more pass is enough only if the update has reached one of its final states by then;
    // otherwise the handler would leave it in place.
    EXPECT_EQ(tick.Aggiornamento(), nullptr);
    EXPECT_EQ(mobjNovendo.data(), nullptr);
    EXPECT_FALSE(faccia.spuntati.value("tNovendo32"));
    EXPECT_TRUE(faccia.abilitati.value("tNovendo16"));
    EXPECT_TRUE(faccia.abilitati.value("tNovendo32"));
}
