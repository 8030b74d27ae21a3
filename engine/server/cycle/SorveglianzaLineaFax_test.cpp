/*
 * Drives the line watch against a fake modem whose device state, status, pages and error are set
 * by hand. Linea adds documents to the engine's batch, records progress and busy events, and plays
 * cycle ticks through Tick. The tests then read the effects from the logs, the documents' states
 * and the number of CancelFax calls. They cover an inactive line, progress, a call that stops
 * moving, the outcomes once the modem leaves the call, and the client's cancel.
 */
#include "engine/server/cycle/SorveglianzaLineaFax.h"

#include "engine/server/testsupport/ChiamataDiProva.h"
#include "platform/fax/CandidatiSeriali.h"

#include <gtest/gtest.h>

namespace {

// The watch of a call of the fake modem; a tick is the snapshot then the watch of each of its passes.
struct Linea : ChiamataDiProva {
    // Works on the engine's own cycle data, so a test can read the counter or set a flag through
    // DatiCiclo and the watch sees it.
    SorveglianzaLineaFax sorveglianza {ProvaObjVelmora::Fax(engine), ProvaObjVelmora::DatiCiclo(engine)};
    QStringList eventi;   // progress events and busy-state changes
    bool annullaAlProgresso = false;

    Linea()
    {
        // a component made again finds no modem, at once
        CandidatiSeriali::Imposta({cartella.file(QStringLiteral("nessun-modem"))});
        Proprieta().setServizioFaxModemAbilitato(true);
        Proprieta().setNumeroTentativi(1);   // a counted failure rejects: counted and not counted tell apart
        // Starts the fake inside a call, so the first pass reports progress instead of settling an
        // outcome.
        modem->statoDevice = 2;
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraAvanzamentoFaxModem, &engine,
                         [this](qint32, const QString&, qint32 tot, qint32 ass, qint32 rel, quint8 perc, ObjDocumento* d,
                                bool& annulla) {
                             eventi << QStringLiteral("avanzamento %1 %2/%3 %4 %5%")
                                           .arg(d->IdDocumento())
                                           .arg(ass)
                                           .arg(tot)
                                           .arg(rel)
                                           .arg(perc);
                             // Only ever sets the flag. Turning annullaAlProgresso off does not
                             // withdraw a cancel already asked for.
                             if (annullaAlProgresso)
                                 annulla = true;
                         });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentStatoServer, &engine,
                         [this](bool occupato) { eventi << (occupato ? QStringLiteral("occupato") : QStringLiteral("libero")); });
    }
    // Undoes the candidates set in the constructor; the setting is static and would reach later
    // tests.
    ~Linea() { CandidatiSeriali::Imposta({}); }

    // The count of unchanged ticks advances with the snapshot, so raising giri adds passes without
    // bringing the stall limits closer.
    void Tick(int giri = 1)
    {
        sorveglianza.FotografiaLinea();
        for (int i = 0; i < giri; ++i)
            sorveglianza.SorveglianzaLinea();
    }
    qsizetype Conta(const QString& azione) const { return modem->azioni.count(azione); }
    // The entry line of the initialisation is the trace that tells whether the component was made
    // again.
    bool Ricreato() const { return HaRiga(QStringLiteral("InizializzaAppFaxModem> Entra")); }
};

} // namespace

TEST(SorveglianzaLineaFax, SpentaSenzaBatchOSenzaServizio)
{
    for (const bool conBatch : {false, true}) {
        SCOPED_TRACE(conBatch);
        Linea l;
        if (conBatch) {
            l.Documento(QStringLiteral("A1"), 1);
            l.Proprieta().setServizioFaxModemAbilitato(false);
        }
        // Taken after the set-up, so only lines written by the watch itself would change the
        // number.
        const qsizetype righe = l.righe.size();
        l.Tick(3);
        EXPECT_EQ(l.righe.size(), righe);
        EXPECT_TRUE(l.eventi.isEmpty());
        // The snapshot is off as well: three passes later the counter has not moved.
        EXPECT_EQ(ProvaObjVelmora::DatiCiclo(l.engine).bytCicliTrascorsiFax, 0);
    }
}

TEST(SorveglianzaLineaFax, ProgressoAOgniGiroEStatoNeiLog)
{
    Linea l;
    ObjDocumento* a = l.Documento(QStringLiteral("A1"), 1);
    // A1 has 1 page and B2 has 2, three in the batch. With 1 page sent the current one is page 2
    // of 3, which is B2's first, hence "2/3 1" in the event.
    ObjDocumento* b = l.Documento(QStringLiteral("B2"), 2);
    auto righeB = ProvaDocumenti::Registra(ProvaDocumenti::LogDocumento(*b));
    l.modem->pagineInviate = 1;
    l.modem->stato = 28;
    l.modem->descrizioneStato = QStringLiteral("Pagina al 30%");
    l.Tick(2);
    // Two passes give two events with the same content, each between its own busy and free:
    // progress is reported at each pass, not only on change.
    EXPECT_EQ(l.eventi, (QStringList{"occupato", "avanzamento 0B2 2/3 1 30%", "libero", "occupato",
                                     "avanzamento 0B2 2/3 1 30%", "libero"}));
    EXPECT_TRUE(l.HaRiga(QStringLiteral("TimerServer_TimerEvent> Stato: 28 = Pagina al 30%")));
    EXPECT_TRUE(righeB->contains(QStringLiteral("TimerServer_TimerEvent> Stato: 28 = Pagina al 30%")));

    // past the batch's last page no document holds it: an error line, no event
    l.modem->pagine = 5;
    // Four pages sent point to a fifth in a batch of three, so no document is found. The lock is
    // still taken, which leaves the busy and free events alone in the list.
    l.modem->pagineInviate = 4;
    l.eventi.clear();
    l.Tick();
    EXPECT_EQ(l.eventi, (QStringList{"occupato", "libero"}));
    EXPECT_TRUE(l.HaRiga(QStringLiteral(
        "TimerServer_TimerEvent> Impossibile determinare il documento in trasmissione. PaginaRelativaCorrente = '2'")));
    EXPECT_EQ(a->StatoDocumento(), vlsdInCoda);
}

TEST(SorveglianzaLineaFax, FermaA15TickAnnullaA20Rinuncia)
{
    Linea l;
    ObjDocumento* a = l.Documento(QStringLiteral("A1"), 1);
    auto righeA = ProvaDocumenti::Registra(ProvaDocumenti::LogDocumento(*a));
    l.modem->stato = 17;
    l.modem->descrizioneStato = QStringLiteral("Inizio pagina");
    // Tick 0 only stores the first readings, so these 15 ticks bring the count to 14, one short of
    // the limit.
    for (int tick = 0; tick <= 14; ++tick)
        l.Tick(2);
    EXPECT_EQ(l.Conta(QStringLiteral("CancelFax")), 0);
    l.Tick(2);   // the 15th tick without change: every pass of it cancels
    EXPECT_EQ(l.Conta(QStringLiteral("CancelFax")), 2);
    EXPECT_TRUE(ProvaObjVelmora::DatiCiclo(l.engine).blnFaxBloccato);
    const QString inizio = QStringLiteral("TimerServer_TimerEvent> Fax bloccato. Ciclo 15. Il fax viene annullato. ");
    for (const QString& riga : {inizio + "StatoDevice: 2", inizio + "Pagine inviate: 0", inizio + "Stato: 17 = Inizio pagina"}) {
        // Two passes at count 15 write the lines twice, both in the engine log and in the
        // document's.
        EXPECT_EQ(l.righe.count(riga), 2) << riga.toStdString();
        EXPECT_EQ(righeA->count(riga), 2) << riga.toStdString();
    }
    l.eventi.clear();
    // Between the two limits the watch returns to plain progress: one event for each of the four
    // ticks and no further cancel, so the total stays at 2.
    for (int tick = 16; tick <= 19; ++tick)
        l.Tick();
    EXPECT_EQ(l.eventi.filter(QStringLiteral("avanzamento")).size(), 4);
    EXPECT_EQ(l.Conta(QStringLiteral("CancelFax")), 2);
    EXPECT_FALSE(l.Ricreato());
    // At count 20 the call is given up although the modem still reports device state 2. With a
    // single attempt allowed, the counted failure rejects the document.
    l.Tick();
    EXPECT_TRUE(l.HaRiga(QStringLiteral("TimerServer_TimerEvent> Fax bloccato. Ciclo 20. Il fax viene resettato. StatoDevice: 2")));
    EXPECT_EQ(a->StatoDocumento(), vlsdRespinto);
    EXPECT_EQ(a->ErroreDocumento(),
              QStringLiteral("Invio fax fallito. Errore: Errore in fase di trasmissione. Protocollo non valido per il fax ricevente"));
    EXPECT_TRUE(l.Ricreato());
    EXPECT_EQ(l.Batch().CountDocumenti(), 0);
}

TEST(SorveglianzaLineaFax, UnModemCheSiMuoveNonVieneAnnullato)
{
    Linea l;
    l.Documento(QStringLiteral("A1"), 1);
    for (int tick = 0; tick < 60; ++tick) {
        // The status changes at ticks 0, 14, 28 and so on, from 26 up to 30. Between two changes
        // the count reaches 13 at most, so 60 ticks in the call never come to the limit of 15.
        if (tick % 14 == 0)
            l.modem->stato = 26 + (tick / 14) % 10;
        l.Tick();
    }
    EXPECT_EQ(l.Conta(QStringLiteral("CancelFax")), 0);
    EXPECT_LT(ProvaObjVelmora::DatiCiclo(l.engine).bytCicliTrascorsiFax, 15);
}

TEST(SorveglianzaLineaFax, EsitoQuandoIlModemLasciaLaChiamata)
{
    struct Caso {
        const char* nome;
        bool bloccato, annulla, valido;
        qint32 errore;
        const char* testo;
        qint16 inviate;
        enmStatoDocumento stato;
        const char* erroreDocumento;   // its start
        bool ricreato;
    };
    // Several rows differ in one value to fix a boundary. Error 21 makes the component again only
    // if no page was sent; error 18 is an unanswered call only with its usual text; a cancel that
    // arrives after both pages went through without error still ends as completed.
    const Caso casi[] = {
        {"bloccato", true, false, true, 0, "", 2, vlsdRespinto,
         "Invio fax fallito. Errore: Errore in fase di trasmissione. Protocollo", false},
        {"errore 14", false, false, true, 14, "Annullato", 0, vlsdRespinto, "Annullato manualmente", false},
        {"errore dopo l'annullo", false, true, true, 5, "Portante", 1, vlsdRespinto, "Annullato manualmente", false},
        {"annullo senza errore: le pagine", false, true, true, 0, "", 2, vlsdElaborato, "", false},
        {"modem perso prima di una pagina", false, false, true, 21, "Modem perso", 0, vlsdRespinto,
         "Invio fax fallito. Errore: 21 = Modem perso", true},
        {"modem perso dopo una pagina", false, false, true, 21, "Modem perso", 1, vlsdRespinto,
         "Invio fax fallito. Errore: 21 = Modem perso", false},
        {"remoto muto, mai oltre 12", false, false, false, 18, "No Response to Command", 0, vlsdInCoda,
         "Invio fax fallito. Tentativo non valido.", false},
        {"remoto muto dopo il 12", false, false, true, 18, "No Response to Command", 0, vlsdRespinto,
         "Invio fax fallito. Errore: 18 = No Response to Command", false},
        {"18 con altro testo", false, false, false, 18, "Altro", 0, vlsdRespinto, "Invio fax fallito. Errore: 18 = Altro",
         false},
        {"completato", false, false, true, 0, "", 2, vlsdElaborato, "", false},
        {"pagine mancanti", false, false, true, 0, "", 1, vlsdRespinto, "Invio fax fallito. Errore: Pagine inviate 1 su 2",
         true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Linea l;
        ObjDocumento* a = l.Documento(QStringLiteral("A1"), 2);
        // Status 13 lets the snapshot mark the attempt as valid, while 5 stays within 12 and
        // leaves it unmarked.
        l.modem->stato = c.valido ? 13 : 5;
        l.Tick();
        DatiCicloInterno& dati = ProvaObjVelmora::DatiCiclo(l.engine);
        // Set after the first tick on purpose: with the cancel flag already up, that tick would
        // have called CancelFax.
        dati.blnFaxBloccato = c.bloccato;
        dati.blnAnnullaFaxModem = c.annulla;
        // Any device state other than 2 sends the pass to Esito. Status 12 is not above the
        // threshold, so the second snapshot cannot mark the attempt as valid by itself.
        l.modem->statoDevice = 3;
        l.modem->stato = 12;
        l.modem->pagineInviate = c.inviate;
        l.Errore(c.errore, QString::fromUtf8(c.testo));
        l.Tick();
        EXPECT_EQ(a->StatoDocumento(), c.stato);
        const QString errore = QString::fromUtf8(c.erroreDocumento);
        // An empty expectation is checked separately, because startsWith with an empty text is
        // true for any error.
        EXPECT_TRUE(errore.isEmpty() ? a->ErroreDocumento().isEmpty() : a->ErroreDocumento().startsWith(errore))
            << a->ErroreDocumento().toStdString();
        EXPECT_EQ(l.Ricreato(), c.ricreato);
        // Whatever the outcome, one pass closes the call: the batch is empty and a single end is
        // recorded.
        EXPECT_EQ(l.Batch().CountDocumenti(), 0);
        EXPECT_EQ(l.fine.size(), 1);
    }
}

TEST(SorveglianzaLineaFax, AnnulloDelClienteAOgniGiroPoiEsitoAnnullato)
{
    Linea l;
    ObjDocumento* a = l.Documento(QStringLiteral("A1"), 1);
    // The client asks once, in the first pass. The two passes after it cancel again because the
    // flag stays set, which makes three cancels and three log lines.
    l.annullaAlProgresso = true;
    l.Tick();
    l.annullaAlProgresso = false;
    l.Tick(2);
    EXPECT_EQ(l.Conta(QStringLiteral("CancelFax")), 3);
    EXPECT_EQ(l.righe.count(QStringLiteral("TimerServer_TimerEvent> L'untente ha richiesto all'annullamento dell'invio")), 3);
    l.modem->statoDevice = 3;
    // The outcome is settled only now that the modem has left the call; until then the document
    // stayed in the batch.
    l.Errore(14, QStringLiteral("Annullato"));
    l.Tick();
    EXPECT_EQ(a->StatoDocumento(), vlsdRespinto);
    EXPECT_EQ(l.fine, QStringList{QStringLiteral("11 14 Annullato 1 0")});
}
