/*
 * Checks what the outcome of a fax call leaves on the documents of its batch and in the end event.
 * Each test builds a ChiamataDiProva, sets the modem's error and usually adds documents, then
 * raises one outcome: completed, cancelled, or failed with the attempt counted or not. It then
 * reads the documents' state, counters and texts, and the events collected in c.fine. The outcome
 * takes the documents out of the batch, so a further round has to put them back.
 */
#include "engine/channels/testsupport/ProvaDatiFax.h"
#include "engine/document/Comuni.h"
#include "engine/server/testsupport/ChiamataDiProva.h"

#include <gtest/gtest.h>

TEST(EsitoFax, PercentualeDellaPagina)
{
    // Between 26 and 35 the expected value is (stato - 25) * 10, so 30 gives 50 and 34 gives 90.
    // Outside that band 15 alone gives 100, 36 falls back to 0 instead of 110, and -26 shows that
    // the sign counts.
    const std::pair<qint32, int> casi[] = {{0, 0},   {14, 0},  {15, 100}, {16, 0},   {25, 0},  {26, 10},
                                           {30, 50}, {34, 90}, {35, 100}, {36, 0},   {-26, 0}, {-1, 0}};
    for (const auto& [stato, atteso] : casi) {
        SCOPED_TRACE(stato);
        EXPECT_EQ(ProvaObjVelmora::CalcolaPercentualePagina(stato), atteso);
    }
}

TEST(EsitoFax, CompletatoInviaOgniDocumentoConOrariERapporto)
{
    ChiamataDiProva c;
    // The expected end event begins with this number.
    c.modem->stato = 21;
    c.Errore(0, QStringLiteral("Nessun Errore"));
    ObjDocumento* a = c.Documento(QStringLiteral("A1"), 1);
    ObjDocumento* b = c.Documento(QStringLiteral("B2"), 2);
    c.Completato();
    // One event for the whole call, though it carried two documents.
    EXPECT_EQ(c.fine, QStringList{QStringLiteral("21 0 Nessun Errore 0 0")});
    for (ObjDocumento* d : {a, b}) {
        SCOPED_TRACE(d->IdDocumento().toStdString());
        EXPECT_EQ(d->StatoDocumento(), vlsdElaborato);
        // Each document gets its own page count, 1 and 2, not the 3 pages of the call.
        EXPECT_EQ(d->DatiFaxModem()->PagineInviate(), d->Pagine()->CountPagine());
        EXPECT_EQ(d->NumeroVolteElaborato(), 1);
        EXPECT_TRUE(ProvaDatiFax::MarcatoPerCedolino(*d->DatiFaxModem()));
        EXPECT_TRUE(ProvaDatiFax::MarcatoPerCedolinoPeriodico(*d->DatiFaxModem()));
        EXPECT_EQ(d->DatiFaxModem()->OraInizioTrasmissione(), Comuni::ConvertiDataFaxManJr(1'800'000'000));
        EXPECT_EQ(d->DatiFaxModem()->DurataTrasmissione(), 90);
        // Every document of the call receives the modem's whole log as its report.
        EXPECT_EQ(c.Rapporto(*d), c.modem->registro);
    }
    EXPECT_EQ(c.Batch().CountDocumenti(), 0);
    EXPECT_TRUE(c.HaRiga(QStringLiteral("InvioFaxCompletato> Esce")));
}

// A cancelled call rejects the document at once: it counts as processed, but not as a failed
// attempt.
TEST(EsitoFax, AnnullatoRespingeSubito)
{
    ChiamataDiProva c;
    c.Errore(14, QStringLiteral("Annullato"));
    ObjDocumento* a = c.Documento(QStringLiteral("A1"), 1);
    c.Annullato();
    // The 1 after the text sets a cancelled call apart; completed and failed calls have 0 there.
    EXPECT_EQ(c.fine, QStringList{QStringLiteral("11 14 Annullato 1 0")});
    EXPECT_EQ(a->StatoDocumento(), vlsdRespinto);
    EXPECT_EQ(a->ErroreDocumento(), QStringLiteral("Annullato manualmente dall'utente"));
    EXPECT_EQ(a->NumeroVolteElaborato(), 1);
    EXPECT_EQ(a->DatiFaxModem()->TentativiInvio(), 0);
    EXPECT_EQ(c.Rapporto(*a).size(), 2);
    EXPECT_EQ(c.Batch().CountDocumenti(), 0);
}

TEST(EsitoFax, FallitoNonContatoRimandaSoltanto)
{
    ChiamataDiProva c;
    // The same 10 minutes come back below in the hour of the message and in the bound on the next
    // attempt.
    c.Proprieta().setIntervalloTentativi(10);
    c.Errore(18, QStringLiteral("No Response to Command"));
    ObjDocumento* a = c.Documento(QStringLiteral("A1"), 1);
    ObjDocumento* b = c.Documento(QStringLiteral("B2"), 1);
    for (int volta = 0; volta < 3; ++volta) {
        // Documento fills the batch for the first round; each failure empties it, so later rounds
        // add both documents again.
        if (volta > 0) {
            ASSERT_TRUE(ProvaFaxInTrasm::Aggiungi(c.Batch(), a));
            ASSERT_TRUE(ProvaFaxInTrasm::Aggiungi(c.Batch(), b));
        }
        c.Fallito(false);
    }
    const QString ora = ChiamataDiProva::OraTra(10);
    for (ObjDocumento* d : {a, b}) {
        SCOPED_TRACE(d->IdDocumento().toStdString());
        EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
        // Three uncounted failures leave both counters at 0, so they bring the document no nearer
        // to its limit of attempts.
        EXPECT_EQ(d->DatiFaxModem()->TentativiInvio(), 0);
        EXPECT_EQ(d->NumeroVolteElaborato(), 0);
        EXPECT_FALSE(ProvaDatiFax::MarcatoPerCedolino(*d->DatiFaxModem()));
        EXPECT_TRUE(d->DatiFaxModem()->OraInizioTrasmissione().isZero());
        EXPECT_EQ(d->ErroreDocumento(),
                  QStringLiteral("Invio fax fallito. Tentativo non valido. Il documento sara' rinviato dopo le '%1'").arg(ora));
        // 10 minutes less 10 seconds of slack, because Now() is read here later than when the next
        // attempt was set.
        EXPECT_GE(d->DatiFaxModem()->ProssimoTentativoInvio(), VbDate::Now().addSeconds(9 * 60 + 50));
        // each call's log, one after the other
        EXPECT_EQ(c.Rapporto(*d).size(), 6);
    }
    EXPECT_EQ(c.fine.size(), 3);
}

TEST(EsitoFax, FallitoDuranteIlSecondoDocumentoSalvaIlPrimo)
{
    ChiamataDiProva c;
    // With a limit of 3 a first counted failure still sends the document back to the queue.
    c.Proprieta().setNumeroTentativi(3);
    c.Errore(16, QStringLiteral("Chiamata caduta"));
    ObjDocumento* a = c.Documento(QStringLiteral("A1"), 1);
    ObjDocumento* b = c.Documento(QStringLiteral("B2"), 2);
    ObjDocumento* d3 = c.Documento(QStringLiteral("C3"), 1);
    c.modem->pagineInviate = 1;   // page 2 of 4 under way: B2's first
    // Attached before the failure, whose line about A1 it has to catch.
    auto righeA = ProvaDocumenti::Registra(ProvaDocumenti::LogDocumento(*a));
    c.Fallito(true);
    // One page went out and A1 is one page long, so A1 is complete. B2 would need pages 2 and 3
    // and C3 page 4, so those two are queued again.
    EXPECT_EQ(a->StatoDocumento(), vlsdElaborato);
    EXPECT_EQ(a->DatiFaxModem()->PagineInviate(), 1);
    EXPECT_EQ(a->ErroreDocumento(), QString());
    EXPECT_TRUE(righeA->contains(QStringLiteral("Il documento è stato comunque inviato correttamente")));
    EXPECT_EQ(a->DatiFaxModem()->TentativiInvio(), 0);
    const QString ora = ChiamataDiProva::OraTra(c.Proprieta().IntervalloTentativi());
    for (ObjDocumento* d : {b, d3}) {
        SCOPED_TRACE(d->IdDocumento().toStdString());
        EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
        EXPECT_EQ(d->DatiFaxModem()->TentativiInvio(), 1);
        EXPECT_EQ(d->ErroreDocumento(),
                  QStringLiteral("Invio fax fallito. Il documento sara' rinviato dopo le '%1'").arg(ora));
    }
    // A1 too counts one processing and gets an end time, although the call as a whole failed.
    for (ObjDocumento* d : {a, b, d3}) {
        EXPECT_EQ(d->NumeroVolteElaborato(), 1);
        EXPECT_TRUE(ProvaDatiFax::MarcatoPerCedolinoPeriodico(*d->DatiFaxModem()));
        EXPECT_FALSE(d->DatiFaxModem()->OraFineTrasmissione().isZero());
    }
    EXPECT_EQ(c.fine, QStringList{QStringLiteral("11 16 Chiamata caduta 0 0")});
    EXPECT_EQ(c.Batch().CountDocumenti(), 0);
}

TEST(EsitoFax, FallitoRespingeAlLimiteOSenzaDocumentoInInvio)
{
    struct Caso { const char* nome; quint8 tentativi; qint16 pagineInviate; const char* descrizione; const char* errore; };
    // The first two cases reach their limit with the first failure. In the third, one page is sent
    // and page 2 is under way, but A1 has only page 1: it is rejected in spite of a limit of 5,
    // and the modem's text replaces the caller's "Altro".
    const Caso casi[] = {
        {"limite 0 vale 1, testo del modem", 0, 0, "", "Invio fax fallito. Errore: 18 = No Response to Command"},
        {"limite 1, testo del chiamante", 1, 0, "Pagine inviate 0 su 1", "Invio fax fallito. Errore: Pagine inviate 0 su 1"},
        {"nessun documento alla pagina, tentativi a parte", 5, 1, "Altro",
         "Invio fax fallito. Errore: 18 = No Response to Command"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        ChiamataDiProva c;
        c.Proprieta().setNumeroTentativi(k.tentativi);
        c.Errore(18, QStringLiteral("No Response to Command"));
        ObjDocumento* a = c.Documento(QStringLiteral("A1"), 1);
        c.modem->pagine = 2;   // one page more than the batch holds
        c.modem->pagineInviate = k.pagineInviate;
        c.Fallito(true, QString::fromUtf8(k.descrizione));
        EXPECT_EQ(a->StatoDocumento(), vlsdRespinto);
        EXPECT_EQ(a->ErroreDocumento(), QString::fromUtf8(k.errore));
        EXPECT_EQ(a->NumeroVolteElaborato(), 1);
        // the end event has the modem's own code and text
        EXPECT_EQ(c.fine, QStringList{QStringLiteral("11 18 No Response to Command 0 0")});
    }
}

TEST(EsitoFax, NoveErroriDelModemDiFilaSospendonoIlServizio)
{
    ChiamataDiProva c;
    // No document is needed here: the run of errors is counted by call.
    const auto fallisci = [&c](qint32 codice, int volte) {
        c.Errore(codice, QStringLiteral("Errore"));
        for (int i = 0; i < volte; ++i) {
            c.Fallito(true);
        }
    };
    fallisci(10, 8);
    // Code 5 ends the run of 8. Had it counted, it would have been the ninth; had it been ignored,
    // the first of the next four would have been.
    fallisci(5, 1);
    fallisci(2, 4);
    c.Errore(0, QString());
    c.Completato();   // a completed fax leaves the run as it was
    // 4 failures with code 2 and 4 with code 12 make a run of 8, one short of the suspension, so
    // different codes add up.
    fallisci(12, 4);
    EXPECT_TRUE(c.Proprieta().ServizioFaxModemAttivo());
    EXPECT_TRUE(c.errori.isEmpty());
    fallisci(2, 1);
    EXPECT_FALSE(c.Proprieta().ServizioFaxModemAttivo());
    EXPECT_EQ(c.errori, (QList<int>{201, 204}));
    EXPECT_EQ(c.Proprieta().ErroreVelmora(), ovl_ServizioFaxModemSospesoPerErrore);
    // the run starts again from nothing
    c.Proprieta().setServizioFaxModemAttivo(true);
    // Eight more failures pass only because the suspension cleared the count.
    fallisci(2, 8);
    EXPECT_TRUE(c.Proprieta().ServizioFaxModemAttivo());
}
