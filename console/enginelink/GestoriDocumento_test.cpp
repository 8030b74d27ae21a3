/*
 * Exercises the document handlers against the fake window, console and engine of ProvaGestori. The
 * cases cover the joining of faxes on one monitor line, the suspension of images-only faxing, the
 * cancelled PDF wait and the gathering of refreshes. They read both the final labels and the
 * recorded sequence of writes, because some rules concern what is not written.
 */
#include "console/enginelink/GestoriDocumento.h"

#include "console/enginelink/testsupport/ProvaGestori.h"
#include "engine/queues/ColFaxInTrasm.h"

#include <gtest/gtest.h>

namespace {

// The handlers share the fixture's settings object, so a case can change settaggi after
// construction and the next event sees it.
struct ProvaDocumento : ProvaGestori {
    using ProvaGestori::ProvaGestori;
    GestoriDocumento gestori{blocchi, motore.engine, settaggi};
};

} // namespace

TEST(GestoriDocumento, TreFaxDiUnLottoSuUnaRiga)
{
    ProvaDocumento prova;
    QStringList ids;
    for (const char* id : {"F1", "F2", "F3"}) {
        // All three go to the same number, and the page label is left alone between them, which is
        // the condition for sharing a line.
        ObjDocumento* fax = prova.motore.FaxA(QLatin1String(id), QStringLiteral("555"));
        bool sospendi = false;
        prova.gestori.mobjctVelmora_ObjDocumentoSelezionato(fax, sospendi);
        EXPECT_FALSE(sospendi);
        ids << fax->IdDocumento();
    }
    EXPECT_EQ(prova.faccia.etichette.value("lblInfoFaxDocumento"), QStringLiteral("Documento '0F1', '0F2', '0F3'"));
    EXPECT_EQ(prova.faccia.etichette.value("lblInfoFaxPagina"), QStringLiteral("Creazione pagine documenti in corso..."));
    // The count is 0 because the faxes are handed straight to the handler and were never put in
    // transmission.
    EXPECT_TRUE(prova.faccia.etichette.value("lblInfoFax").startsWith(QStringLiteral("Selezionati '0' documenti da inviare al numero '")));
    // Selections refresh the list immediately: three are recorded without the event loop having
    // run.
    EXPECT_EQ(prova.faccia.scritture.count(QStringLiteral("AggiornaListaDocumenti")), 3);
    EXPECT_EQ(prova.console.righe.last(), QStringLiteral("1 mobjctVelmora_ObjDocumentoSelezionato> Documento selezionato '0F3'"));

    // Once another handler rewrote the page line, the next fax starts a new line with empty bars.
    prova.faccia.etichette["lblInfoFaxPagina"] = QStringLiteral("1 - Connessione");
    // Clearing the record makes sure that the bar writes checked below come from the fourth fax.
    prova.faccia.scritture.clear();
    bool sospendi = false;
    prova.gestori.mobjctVelmora_ObjDocumentoSelezionato(prova.motore.FaxA(QStringLiteral("F4"), QStringLiteral("555")), sospendi);
    EXPECT_EQ(prova.faccia.etichette.value("lblInfoFaxDocumento"), QStringLiteral("Documento '0F4'"));
    EXPECT_TRUE(prova.faccia.scritture.contains(QStringLiteral("prgbarFax 0..1 at 0 (senza ridisegno)")));
    EXPECT_TRUE(prova.faccia.scritture.contains(QStringLiteral("prgbarFaxPagina ridisegnato")));
}

TEST(GestoriDocumento, SoloImmaginiSenzaCartellaSospendeAncheColMonitorSpento)
{
    for (const bool monitor : {true, false}) {
        SCOPED_TRACE(monitor);
        ProvaDocumento prova(monitor);
        prova.settaggi.SoloImmagini = true;
        // This path is inside the test's own directory and has not been created yet, so the folder
        // check fails at first.
        prova.settaggi.DestinazioneImmagini = prova.motore.cartella.file(QStringLiteral("manca"));
        ObjDocumento* fax = prova.motore.FaxA(QStringLiteral("F1"), QStringLiteral("555"));
        bool sospendi = false;
        prova.gestori.mobjctVelmora_ObjDocumentoSelezionato(fax, sospendi);
        EXPECT_TRUE(sospendi);
        // With the monitor off the label stays empty, yet the suspension above still holds.
        EXPECT_EQ(prova.faccia.etichette.value("lblInfoFax"), monitor ? QStringLiteral("Servizio fax sospeso") : QString());

        // The same fax is selected again once the folder exists; the flag is reset by hand because
        // the handler does not clear it in this mode.
        QDir().mkpath(prova.settaggi.DestinazioneImmagini);
        prova.faccia.etichette.clear();
        sospendi = false;
        prova.gestori.mobjctVelmora_ObjDocumentoSelezionato(fax, sospendi);
        EXPECT_FALSE(sospendi);
        // In images-only mode a successful selection writes no labels, even with the monitor on.
        EXPECT_TRUE(prova.faccia.etichette.isEmpty());
    }
}

TEST(GestoriDocumento, AttesaPdfAnnullataSpegneLaCoppia)
{
    ProvaDocumento prova;
    ObjDocumento* email = prova.motore.Email(QStringLiteral("E1"), 5);
    bool annulla = false;
    prova.gestori.mobjctVelmora_ObjVelmoraInAttesaPDF(email, annulla);
    EXPECT_FALSE(annulla);
    // Waiting without a cancel must leave the window untouched, since the engine may ask many
    // times.
    EXPECT_TRUE(prova.faccia.scritture.isEmpty());
    // Both boxes are ticked so that the checks below show each one being cleared.
    prova.faccia.spuntati["tAnnullaPDF32"] = prova.faccia.spuntati["tAnnullaPDF16"] = true;
    prova.gestori.mobjctVelmora_ObjVelmoraInAttesaPDF(email, annulla);
    EXPECT_TRUE(annulla);
    EXPECT_FALSE(prova.faccia.spuntati.value("tAnnullaPDF32"));
    EXPECT_FALSE(prova.faccia.spuntati.value("tAnnullaPDF16"));
    EXPECT_EQ(prova.faccia.etichette.value("lblInfoEmail"), QStringLiteral("Attesa creazione file '.pdf' annullata dall'utente"));
}

// Thousands of queued documents ask for one refresh with the counts, once the event loop runs again; each
// still has its log line.
TEST(GestoriDocumento, IRinfreschiSiRaccolgonoInUno)
{
    ProvaDocumento prova;
    ObjDocumento* stampa = prova.motore.Stampa(QStringLiteral("S1"), QStringLiteral("Ufficio"), 5);
    for (int i = 0; i < 1000; ++i) {
        prova.gestori.mobjctVelmora_ObjDocumentoAccodato(stampa);
        prova.gestori.mobjctVelmora_ObjDocumentoNuovoStato(stampa, vlsdInCoda);
    }
    prova.gestori.mobjctVelmora_ObjDocumentoEliminato(QStringLiteral("0S9"));
    // No refresh may run inside the handlers: all 2001 requests are still pending here.
    EXPECT_EQ(prova.aggiornamento.Esecuzioni(), 0);
    // A thousand queued lines plus one for the removal; the state changes add none.
    EXPECT_EQ(prova.console.righe.size(), 1001);
    QCoreApplication::processEvents();
    EXPECT_EQ(prova.aggiornamento.Esecuzioni(), 1);
    // The exact list shows one list update followed by one update of the application bar.
    EXPECT_EQ(prova.faccia.scritture, (QStringList{"AggiornaListaDocumenti", "AggiornaBarraApplicazione"}));
}
