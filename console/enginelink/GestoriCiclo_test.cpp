/*
 * Calls the cycle handlers directly and checks what the test window recorded: label texts, tool
 * ticks, pane locks and the ordered list of writes. Each test builds its own fixture, so no window
 * state passes from one test to another. Some tests raise several events on the same fixture,
 * because the result of the later event depends on what the earlier one left behind. The engine's
 * state is set through test accessors and the engine itself is never run; the events are raised by
 * hand.
 */
#include "console/enginelink/GestoriCiclo.h"

#include "components/email/testsupport/ProvaEmailServer.h"
#include "console/enginelink/testsupport/ProvaGestori.h"
#include "engine/queues/testsupport/FaxModemDiProva.h"

#include <gtest/gtest.h>

namespace {

// The inherited constructors let a test choose the monitor state, as in ProvaCiclo(false). The
// base is built before gestori, so the objects bound here already exist. The handlers hold
// references to settaggi and stato, so a test may change a setting after construction and the next
// event sees it.
struct ProvaCiclo : ProvaGestori {
    using ProvaGestori::ProvaGestori;
    GestoriCiclo gestori{blocchi, motore.engine, settaggi, stato};
};

} // namespace

TEST(GestoriCiclo, OgniCodiceDiErroreConIlMonitorAccesoESpento)
{
    struct Caso {
        enmObjVelmoraError codice;
        QStringList monitor;     // with the monitor on
        const char* strumento;   // the service tool switched off either way
    };
    // This ending marks a monitor line that was written without a redraw. Having it in the
    // expected text means a handler that starts to redraw fails the test, even if the words stay
    // the same.
    const QString nr = QStringLiteral(" (senza ridisegno)");
    // The lines of a row are compared as a whole list, so their order counts as well as their
    // text. The last two rows expect neither a line nor a tool: those codes must leave the window
    // alone.
    const Caso casi[] = {
        {ovl_ServizioFaxNonDisponibile,
         {"lblInfoFaxPagina = Fax modem non inizializzato" + nr, "lblInfoFaxDocumento = Servizio fax non disponibile" + nr,
          "lblInfoFax = Servizio fax non disponibile" + nr},
         nullptr},
        {ovl_NessunDocumentoStampa, {"lblInfoStampa = Nessun documento da stampare" + nr}, nullptr},
        {ovl_NessunDocumentoEmail, {"lblInfoEmailMessaggio = Nessun documento per generare il 'PDF'" + nr}, nullptr},
        {ovl_ServizioStampaSospeso, {"lblInfoStampa = Servizio stampa disattivato" + nr}, "tServizioStampe"},
        {ovl_ServizioFaxModemSospeso, {"lblInfoFax = Servizio fax disattivato" + nr}, "tServizioFaxModem"},
        {ovl_ServizioNotificaSospeso, {"lblInfoNotifica = Servizio notifica disattivato" + nr}, "tServizioNotifica"},
        {ovl_ServizioEmailSospeso, {"lblInfoEmail = Servizio email disattivato" + nr}, "tServizioEmail"},
        {ovl_StampanteAcrobatNonImpostata, {"lblInfoEmailMessaggio = Stampante 'Acrobat' non impostata" + nr}, nullptr},
        {ovl_PercorsoFilePDFNonValido, {"lblInfoEmailMessaggio = Il percorso dei file 'PDF' non è valido" + nr}, nullptr},
        {ovl_PercorsoFileRiepilogoFaxNonValido,
         {"lblInfoFaxDocumento = Percorso pubblicazione riepilogo fax non valido" + nr}, nullptr},
        {ovl_ErroreInCreazioneImmagine, {}, nullptr},
        {ovl_NessunErrore, {}, nullptr},
    };
    for (const bool monitor : {true, false}) {
        for (const Caso& caso : casi) {
            // Without the trace a failure would not tell which row and which monitor state it came
            // from, since all pairs share the same checks.
            SCOPED_TRACE(QStringLiteral("codice %1, monitor %2").arg(int(caso.codice)).arg(monitor).toStdString());
            ProvaCiclo prova(monitor);
            prova.gestori.mobjctVelmora_ObjVelmoraError(caso.codice);
            EXPECT_EQ(prova.Monitor(), monitor ? caso.monitor : QStringList());
            // With a tool, the untick must be the last write and must happen with the monitor off
            // too. Without one, the monitor lines must be the only writes:
            // ovl_ServizioFaxNonDisponibile gives three writes with the monitor on and none with
            // it off.
            if (caso.strumento)
                EXPECT_EQ(prova.faccia.scritture.last(), QLatin1String(caso.strumento) + QStringLiteral(" spuntato 0"));
            else
                EXPECT_EQ(prova.faccia.scritture.size(), prova.Monitor().size());
        }
    }
}

TEST(GestoriCiclo, LoStatoELErroreDelServerEmail)
{
    ProvaCiclo prova;
    auto server = std::make_shared<ObjEmailServer>();
    ProvaObjVelmora::setEmailServer(prova.motore.engine, server);
    // a server at work: "nothing to send" would hide what it is doing
    ProvaEmailServer::setStatoServer(*server, esssConnesso);
    prova.gestori.mobjctVelmora_ObjVelmoraError(ovl_NessunDocumentoEmail);
    // Asks whether the label was touched at all, because an empty text written to it would also be
    // wrong.
    EXPECT_FALSE(prova.faccia.etichette.contains("lblInfoEmailMessaggio"));
    // a suspension shows the server's last error below its own line
    ProvaEmailServer::setErroreServer(*server, QStringLiteral("Connessione rifiutata"));
    prova.gestori.mobjctVelmora_ObjVelmoraError(ovl_ServizioEmailSospeso);
    const QString nr = QStringLiteral(" (senza ridisegno)");
    // The list also covers the first call: it holds just the two lines of the suspension, so
    // ovl_NessunDocumentoEmail added none.
    EXPECT_EQ(prova.Monitor(), (QStringList{"lblInfoEmail = Servizio email disattivato" + nr,
                                            "lblInfoEmailMessaggio = Connessione rifiutata" + nr}));
    // The default of true makes the check fail if the tool was never written.
    EXPECT_FALSE(prova.faccia.spuntati.value("tServizioEmail", true));
}

TEST(GestoriCiclo, DopoNessunModemUnFaxMancanteMostraLaClasse)
{
    ProvaCiclo prova;
    auto modem = std::make_shared<FaxModemDiProva>();
    // This 2 is the number expected between quotes in the document line below.
    modem->classe = 2;
    ProvaObjVelmora::setAppFaxModem(prova.motore.engine, modem);
    prova.gestori.mobjctVelmora_ObjVelmoraError(ovl_NessunModemRilevato);
    prova.gestori.mobjctVelmora_ObjVelmoraError(ovl_NessunDocumentoFax);
    EXPECT_EQ(prova.faccia.etichette.value("lblInfoFaxPagina"), QStringLiteral("Nessun documento da trasmettere"));
    EXPECT_EQ(prova.faccia.etichette.value("lblInfoFaxDocumento"), QStringLiteral("Classe fax selezionata: '2'"));
    EXPECT_EQ(prova.faccia.etichette.value("lblInfoFax"), QStringLiteral("Servizio fax disponibile"));

    // The same final code now follows another error and the test sets no modem: the service is
    // reported as unavailable and no class is shown.
    ProvaCiclo altra;
    altra.gestori.mobjctVelmora_ObjVelmoraError(ovl_ServizioFaxNonDisponibile);
    altra.gestori.mobjctVelmora_ObjVelmoraError(ovl_NessunDocumentoFax);
    EXPECT_EQ(altra.faccia.etichette.value("lblInfoFaxDocumento"), QStringLiteral("Servizio fax non disponibile"));
    EXPECT_EQ(altra.faccia.etichette.value("lblInfoFax"), QStringLiteral("Servizio fax non disponibile"));
}

TEST(GestoriCiclo, IlRiavvioDelServizioFaxDopoUnErrore)
{
    ProvaCiclo prova;
    prova.settaggi.TempoRipristinoServizioFaxPerErrore = 3;
    const VbDate prima = VbDate::Now();
    prova.gestori.mobjctVelmora_ObjVelmoraError(ovl_ServizioFaxModemSospesoPerErrore);
    const qint64 attesa = prima.secondsTo(prova.stato.dtmOraRiavvioServizioFaxPerErrore);
    // A setting of 3 must put the restart 15 minutes ahead, that is 900 seconds. The start time is
    // taken before the call, so the upper bound leaves two seconds for a slow run.
    EXPECT_GE(attesa, 15 * 60);
    EXPECT_LE(attesa, 15 * 60 + 2);
    prova.settaggi.TempoRipristinoServizioFaxPerErrore = 0;
    prova.gestori.mobjctVelmora_ObjVelmoraError(ovl_ServizioFaxModemSospesoPerErrore);
    // The state still held the time from the first call, so this shows that a setting of 0 clears
    // a restart already planned.
    EXPECT_TRUE(prova.stato.dtmOraRiavvioServizioFaxPerErrore.isZero());
    EXPECT_TRUE(prova.Monitor().isEmpty());
}

TEST(GestoriCiclo, InChiusuraGliErroriNonCambianoNulla)
{
    ProvaCiclo prova;
    // The suspension would otherwise untick a tool even with the monitor off, so an empty list
    // shows that closing stops that write too.
    prova.faccia.chiusura = true;
    prova.gestori.mobjctVelmora_ObjVelmoraError(ovl_ServizioStampaSospeso);
    EXPECT_TRUE(prova.faccia.scritture.isEmpty());
}

TEST(GestoriCiclo, UnGiroBloccaEPoiSblocca)
{
    ProvaCiclo prova;
    prova.gestori.mobjctVelmora_ObjVelmoraInzioCicloInterno();
    EXPECT_EQ(prova.faccia.testi.value("tStatoServer"), QStringLiteral("Occupato"));
    EXPECT_FALSE(prova.faccia.splitter);
    EXPECT_FALSE(prova.faccia.documenti);
    ProvaObjVelmora::setServerOccupatoPerCicloInterno(prova.motore.engine, true);
    prova.gestori.mobjctVelmora_ObjDocumentStatoServer(false);   // inside a pass: the cycle owns the display
    // The state event said the server was free, yet the panes stay locked until the pass ends.
    EXPECT_FALSE(prova.faccia.splitter);
    ProvaObjVelmora::setServerOccupatoPerCicloInterno(prova.motore.engine, false);

    // The window went to the tray during the pass: its end still unlocks.
    prova.faccia.visibile = false;
    prova.gestori.mobjctVelmora_ObjVelmoraFineCicloInterno();
    EXPECT_TRUE(prova.faccia.splitter);
    EXPECT_TRUE(prova.faccia.documenti);
    EXPECT_EQ(prova.faccia.testi.value("tStatoServer"), QStringLiteral("In pausa"));   // the engine was never started
    EXPECT_TRUE(prova.faccia.spuntati.value("tPausaServer"));
    EXPECT_FALSE(prova.faccia.immagini.value("tStatoServer").isNull());

    // In the tray a new pass changes nothing; the state event outside a pass still locks.
    prova.faccia.scritture.clear();
    // The list was emptied just before, so it can only hold writes made by this call.
    prova.gestori.mobjctVelmora_ObjVelmoraInzioCicloInterno();
    EXPECT_TRUE(prova.faccia.scritture.isEmpty());
    prova.gestori.mobjctVelmora_ObjDocumentStatoServer(true);
    EXPECT_FALSE(prova.faccia.splitter);
}
