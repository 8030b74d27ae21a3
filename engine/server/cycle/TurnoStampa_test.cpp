/*
 * Runs the print turn inside an initialized engine with a test printer, one timer tick at a time.
 * Handlers write the engine's events into a list in order of arrival; Tick empties it, fires the
 * timer and returns what was recorded, so a test can compare the exact sequence of one tick. The
 * printer status is set by the test, which can change it in the middle of a turn through two
 * hooks. Image-only printing, a pending shutdown and a document that stays queued are covered.
 */
#include "engine/server/cycle/TurnoStampa.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "components/printerinfo/testsupport/ProvaInfoStampanti.h"
#include "components/printerstatus/StatoStampante.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A started engine, left paused, whose ticks the test gives one by one, with the print service on; the events
// of the print turn are written down in order.
class GiroStampa : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip leaves SetUp before the engine is initialized and the test body does not run,
        // but TearDown is still called and must cope with that engine.
        if (StampanteDiProva::Coda().isEmpty())
            GTEST_SKIP() << "no test printer (scripts/start-test-printer)";
        engine.InizializzaServer(EvlStampa::PreparaCartella(cartella), QString(), true);
        engine.ProprietaStampa()->setServizioStampaAbilitato(true);
        Stato(PS_PRONTO);
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoSelezionato, [this](ObjDocumento* d, bool& sospendi) {
            eventi << "Selezionato " + d->IdDocumento();
            // The hook runs after the selection has made its choice and before the printing
            // starts, so a test can change the printer in between.
            if (selezionato)
                selezionato();
            // Tick empties the list, so the limit applies to one tick. The entry just added counts
            // too: the twenty-first selection of the same document suspends the service.
            sospendi = eventi.count("Selezionato " + d->IdDocumento()) > 20;   // a turn that never ends
        });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraInizializzaPrintServer,
                         [this](ObjDocumento* d, bool&) { eventi << "InizializzaPrintServer " + d->IdDocumento(); });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraImmaginiDocumentoCreate, [this](ObjDocumento* d) {
            eventi << "ImmaginiDocumentoCreate " + d->IdDocumento();
            // The files must be checked during the event, since the turn deletes the folder before
            // Tick returns. One missing image keeps the flag false for the rest of the test.
            for (const auto& pagina : *d->Pagine())
                immaginiPresenti = immaginiPresenti && QFileInfo::exists(pagina->FileImmagine());
        });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoNuovoStato, [this](ObjDocumento* d, enmStatoDocumento) {
            eventi << QStringLiteral("NuovoStato %1 %2").arg(d->IdDocumento()).arg(d->StatoDocumento());
        });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraTerminaPrintServer,
                         [this](ObjDocumento*, const QString&, qint32, bool) {
                             if (terminato)
                                 terminato();
                         });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraFineCicloInterno, [this] { eventi << "FineCicloInterno"; });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraEventoLog,
                         [this](const QString& riga, LogTipiEventi) { righe << riga; });
    }
    void TearDown() override { ProvaObjVelmora::setRichiestoShutdown(engine, false); }

    ObjDocumento* Importa(const QString& id)
    {
        QByteArray corpo;
        for (int riga = 1; riga <= 70; ++riga)   // two pages
            corpo += "Riga " + QByteArray::number(riga) + "\r\n";
        const QByteArray evl = EvlStampa::Documento(id, StampanteDiProva::NomeUnico(id), StampanteDiProva::Coda(), false, corpo);
        engine.ImportaFileEvl(cartella.scrivi(id + QStringLiteral(".evl"), evl));
        // The list knows the document by its id with a 0 in front: SI is found as 0SI.
        return engine.ListaDocumenti()->ItemDocumento(QStringLiteral("0") + id);
    }
    // The test printer's status as the engine last read it, with no job waiting.
    void Stato(qint32 status)
    {
        CampiStampante campi;
        campi.PrinterName = StampanteDiProva::Coda();
        campi.status = status;
        ProvaInfoStampanti::StampanteControllata(*ProvaObjVelmora::PrinterInfo(engine), campi);
    }
    QStringList Tick()
    {
        // The log lines in righe are not emptied here, so a line found by a test may come from an
        // earlier tick.
        eventi.clear();
        ProvaObjVelmora::TimerServer_TimerEvent(engine);
        return eventi;
    }
    bool CartellaPagine(const ObjDocumento& d) const
    {
        return QFileInfo::exists(cartella.file(QStringLiteral("lavoro/TmpVelSrv/")) + d.IdDocumento());
    }

    // The engine goes first: its stop still reaches the handlers that write into these.
    CartellaTemporanea cartella;
    QStringList eventi;
    QStringList righe;
    std::function<void()> selezionato;
    std::function<void()> terminato;
    bool immaginiPresenti = true;
    ObjVelmora engine;
};

TEST_F(GiroStampa, SoloImmaginiSenzaStampanteEPoiTraLeEffettuate)
{
    engine.ProprietaStampa()->setCreaSoloImmagini(true);
    ObjDocumento* d = Importa("SI");
    ASSERT_TRUE(d);
    // The images are announced before the change of state, in the order that SoloImmagini follows,
    // and one tick completes the document.
    EXPECT_EQ(Tick(), (QStringList {"Selezionato 0SI", "ImmaginiDocumentoCreate 0SI", "NuovoStato 0SI 3", "FineCicloInterno"}));
    EXPECT_TRUE(immaginiPresenti);
    EXPECT_EQ(d->Pagine()->CountPagine(), 2);
    EXPECT_FALSE(CartellaPagine(*d));
    EXPECT_FALSE(righe.contains("StampaDocumento> Entra"));
    EXPECT_TRUE(righe.contains("TimerServer_TimerEvent> La stampa del documento '0SI' sarà solo simulata creando le immagini"));
    EXPECT_TRUE(righe.contains("TimerServer_TimerEvent> Stampa simulata"));
    // the repeated turn 1 finds nothing more
    EXPECT_TRUE(righe.contains("TimerServer_TimerEvent> Nessun documento da stampare"));
}

TEST_F(GiroStampa, ConShutdownRichiestoNonAvviaNulla)
{
    for (const bool soloImmagini : {false, true}) {
        SCOPED_TRACE(soloImmagini ? "solo immagini" : "stampa");
        engine.ProprietaStampa()->setCreaSoloImmagini(soloImmagini);
        ObjDocumento* d = Importa(soloImmagini ? "SHI" : "SHS");
        ASSERT_TRUE(d);
        ProvaObjVelmora::setRichiestoShutdown(engine, true);
        // The end of the cycle as sole event means that not even a selection was announced, in
        // either mode.
        for (int tick = 0; tick < 9; ++tick)   // every turn once, 1 and 7 included
            EXPECT_EQ(Tick(), QStringList {"FineCicloInterno"});
        EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
        EXPECT_EQ(d->NumeroVolteElaborato(), 0);
        EXPECT_FALSE(CartellaPagine(*d));
        ProvaObjVelmora::setRichiestoShutdown(engine, false);
        // With the request withdrawn a single tick completes the document, which shows that the
        // shutdown was what held it.
        Tick();
        EXPECT_EQ(d->StatoDocumento(), vlsdElaborato);
    }
}

TEST_F(GiroStampa, DocumentoRimastoInCodaNonTrattieneIlGiro1)
{
    // ready when the selection looks, in need of the user when the printing does: the document stays queued
    selezionato = [this] { Stato(PS_PAPER_OUT); };
    // The printer is ready again once the print ends, so that the repeated turn can select the
    // document a second time.
    terminato = [this] { Stato(PS_PRONTO); };
    ObjDocumento* d = Importa("RC");
    ASSERT_TRUE(d);
    const QStringList eventi = Tick();
    // turn 1 once more for the one document queued when it first ran; the paused engine ends the tick at turn 6
    EXPECT_EQ(eventi, (QStringList {"Selezionato 0RC", "Selezionato 0RC", "FineCicloInterno"}));
    // Both attempts count. The limit of 1 taken at the start drops to 0 after the first attempt,
    // so the second does not set the turn back and the tick can end with the document still
    // queued.
    EXPECT_EQ(d->NumeroVolteElaborato(), 2);
    EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
    EXPECT_EQ(d->ErroreDocumento(), "Richiesto intervento utente");
    // A printer that needs the user is recorded as an error of the document and does not switch
    // the service off.
    EXPECT_TRUE(engine.ProprietaStampa()->ServizioStampaAttivo());
}

} // namespace
