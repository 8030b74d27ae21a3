/*
 * Checks the engine object from outside: its state before the start, the refusals and errors it
 * raises, its stop sequence, and the signals it sends to a client. Each test builds its own
 * ObjVelmora, and those that need a started engine let ProvaObjVelmora::Prepara start it on a
 * temporary folder. ProvaObjVelmora also reaches the setters and raisers that the tests drive
 * directly, while RigheLog collects log lines to compare. Signals are connected with
 * Qt::DirectConnection, so a handler has finished by the time the raising call returns and its
 * results can be checked at once, without an event loop.
 */
#include "engine/server/ObjVelmora.h"

#include "common/VelmoraError.h"
#include "common/Versione.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/OccupatoGuard.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "engine/server/testsupport/RigheLog.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs the call and compares number, source and description of the VelmoraError it must raise.
// Another exception type is not caught here and leaves the helper.
void AttesoErrore(const std::function<void()>& chiamata, long numero, const QString& descrizione)
{
    try {
        chiamata();
        // Reached only when the call returned normally. The failure is not fatal, so the remaining
        // cases of a table still run.
        ADD_FAILURE() << "no error raised";
    } catch (const VelmoraError& errore) {
        EXPECT_EQ(errore.Number(), numero);
        EXPECT_EQ(errore.Source(), QStringLiteral("ObjVelmora"));
        EXPECT_EQ(errore.Description(), descrizione);
    }
}

} // namespace

TEST(ObjVelmora, UnNuovoOggettoEInPausaNonAvviatoESenzaErrore)
{
    ObjVelmora engine;
    EXPECT_TRUE(engine.ServerInPausa());
    EXPECT_FALSE(engine.ServerInizializzato());
    EXPECT_FALSE(engine.ServerOccupato());
    EXPECT_FALSE(engine.ServerOccupatoPerCicloInterno());
    EXPECT_FALSE(engine.ModoAsincrono());
    EXPECT_FALSE(engine.RichiestoShutdown());
    EXPECT_EQ(engine.IntervalloServer(), 0);
    EXPECT_EQ(engine.ErroreVelmora(), ovl_NessunErrore);
    EXPECT_TRUE(engine.PercorsoApplicazione().isEmpty());
    // The weak link to the documents has no owner before the start, so locking it gives null.
    EXPECT_EQ(ProvaObjVelmora::LegameDocumenti(&engine).lock(), nullptr);
}

TEST(ObjVelmora, IMembriDelMotoreAvviatoRifiutanoPrimaDellAvvio)
{
    ObjVelmora engine;
    // Each entry pairs a name for the failure trace with a call that needs a started engine. The
    // lambdas hold the engine by reference and run later, in the loop. For ServerInPausa it is the
    // setter that must refuse: the getter answers before the start too.
    const std::vector<std::pair<const char*, std::function<void()>>> membri = {
        {"ComandiCaratteri", [&] { engine.ComandiCaratteri(); }},
        {"ListaDocumenti", [&] { engine.ListaDocumenti(); }},
        {"ListaStampe", [&] { engine.ListaStampe(); }},
        {"ListaFax", [&] { engine.ListaFax(); }},
        {"ListaEmail", [&] { engine.ListaEmail(); }},
        {"FormatiPagine", [&] { engine.FormatiPagine(); }},
        {"PercorsiImmagini", [&] { engine.PercorsiImmagini(); }},
        {"ImportaFileEvl", [&] { engine.ImportaFileEvl(QStringLiteral("a.evl")); }},
        {"ServerInPausa", [&] { engine.setServerInPausa(false); }},
        {"ProprietaFax", [&] { engine.ProprietaFax(); }},
        {"ProprietaNotifica", [&] { engine.ProprietaNotifica(); }},
        {"ProprietaStampa", [&] { engine.ProprietaStampa(); }},
        {"ProprietaEmail", [&] { engine.ProprietaEmail(); }},
        {"ProprietaRAS", [&] { engine.ProprietaRAS(); }},
    };
    for (const auto& [nome, chiamata] : membri) {
        SCOPED_TRACE(nome);
        AttesoErrore(chiamata, 440, QStringLiteral("Il server non è stato inizializzato"));
    }
    // The refused setServerInPausa(false) must leave the pause as it was.
    EXPECT_TRUE(engine.ServerInPausa());
}

TEST(ObjVelmora, ErroreVelmoraDescDaIlTestoDiOgniCodice)
{
    struct Caso {
        qint32 codice;
        const char* testo;
    };
    // The last three rows are codes without a text of their own: 7 and 99 fall in gaps between
    // known codes and -1 lies below them. Each must give the generic text with its number, for
    // example "Errore sconosciuto: 99".
    const Caso casi[] = {
        {0, "Nessun errore"},
        {1, "File esterno non trovato"},
        {2, "Tipo documento sconosciuto"},
        {3, "Versione database dei formati errata"},
        {4, "Servizio fax non disponibile"},
        {5, "Nessun modem rilevato"},
        {6, "File '.nef' non trovato"},
        {100, "Nessun documento da stampare"},
        {101, "Nessun documento da trasmettere"},
        {102, "Nessun documento per generare il 'PDF'"},
        {200, "Servizio stampa disattivato"},
        {201, "Servizio fax disattivato"},
        {202, "Servizio notifica disattivato"},
        {203, "Servizio email disattivato"},
        {204, "Servizio fax disattivato per errore. Il servizio verrà ripristinato tra breve"},
        {301, "Errore interno nella creazione delle immagini. Il Pc sarà riavviato"},
        {400, "Stampante 'Acrobat' non impostata"},
        {500, "Il percorso dei file 'PDF' non è stato impostato"},
        {501, "Il percorso dei file 'PDF' non è valido"},
        {502, "Percorso pubblicazione riepilogo fax non impostato"},
        {503, "Percorso pubblicazione riepilogo fax non valido"},
        {7, "Errore sconosciuto: 7"},
        {-1, "Errore sconosciuto: -1"},
        {99, "Errore sconosciuto: 99"},
    };
    const ObjVelmora engine;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        // The texts hold accented letters, so they are decoded as UTF-8 before the comparison.
        EXPECT_EQ(engine.ErroreVelmoraDesc(static_cast<enmObjVelmoraError>(c.codice)), QString::fromUtf8(c.testo));
    }
}

TEST(ObjVelmora, RegistrareUnCodiceDiversoDaZeroSollevaObjVelmoraError)
{
    ObjVelmora engine;
    std::vector<enmObjVelmoraError> eventi;
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraError, &engine,
                     [&](enmObjVelmoraError codice) { eventi.push_back(codice); }, Qt::DirectConnection);
    ProvaObjVelmora::setErroreVelmora(engine, ovl_ServizioFaxNonDisponibile);
    // The same code is registered again on purpose: the event follows each registration, not a
    // change of value, so two events are expected.
    ProvaObjVelmora::setErroreVelmora(engine, ovl_ServizioFaxNonDisponibile);
    EXPECT_EQ(engine.ErroreVelmora(), ovl_ServizioFaxNonDisponibile);
    // Zero replaces the stored code but raises no event, which is why the list still ends at two
    // entries.
    ProvaObjVelmora::setErroreVelmora(engine, ovl_NessunErrore);
    EXPECT_EQ(engine.ErroreVelmora(), ovl_NessunErrore);
    EXPECT_EQ(eventi, (std::vector<enmObjVelmoraError>{ovl_ServizioFaxNonDisponibile, ovl_ServizioFaxNonDisponibile}));
}

TEST(ObjVelmora, IntervalloServerRestituisceIlValoreImpostato)
{
    ObjVelmora engine;
    // Covers both ends of quint8, and sets 0 last, after 255, so that it must really replace a
    // stored value instead of matching the initial 0.
    for (quint8 valore : {quint8(60), quint8(61), quint8(255), quint8(0)}) {
        engine.setIntervalloServer(valore);
        EXPECT_EQ(engine.IntervalloServer(), valore);
    }
}

TEST(ObjVelmora, ModoAsincronoRifiutatoMentreIlMotoreEOccupato)
{
    ObjVelmora engine;
    RigheLog log(engine);
    ProvaObjVelmora::setServerOccupato(engine, true);
    // A busy engine does not raise an error here: it keeps the old mode and writes a warning to
    // the log. The same call succeeds once the flag is cleared.
    engine.setModoAsincrono(true);
    EXPECT_FALSE(engine.ModoAsincrono());
    EXPECT_TRUE(log.contiene(QStringLiteral("ModoAsincrono> Server occupato"), lgmAvviso));
    ProvaObjVelmora::setServerOccupato(engine, false);
    engine.setModoAsincrono(true);
    EXPECT_TRUE(engine.ModoAsincrono());
}

TEST(ObjVelmora, VersioniDelMotoreEDeiFormatiEvl)
{
    const ObjVelmora engine;
    EXPECT_EQ(engine.Versione(), Versione::Testo(Versione::Major, Versione::Minor, Versione::Revision));
    // Each part is padded to two digits, so 5, 3, 47 becomes 05.03.47. Fixed numbers keep this
    // check independent of the current version.
    EXPECT_EQ(Versione::Testo(5, 3, 47), QStringLiteral("05.03.47"));
    EXPECT_EQ(engine.VersioneEvlTipoFax(), QStringLiteral("1.0.4"));
    EXPECT_EQ(engine.VersioneEvlTipoStampa(), QStringLiteral("1.0.4"));
    EXPECT_EQ(engine.VersioneEvlTipoEmail(), QStringLiteral("1.0.2"));
    EXPECT_EQ(engine.VersioneEvlTipoComando(), QStringLiteral("1.0.0"));
    EXPECT_TRUE(engine.VersioneTimer().isEmpty());
}

TEST(ObjVelmora, InizializzaServerRifiutaUnaCartellaMancanteEUnSecondoAvvio)
{
    CartellaTemporanea cartella;
    ObjVelmora engine;
    // The folder "manca" is never created, so the start fails with 76. The failure must leave the
    // engine not started, or the Prepara that follows on the same object could not start it.
    AttesoErrore([&] { engine.InizializzaServer(cartella.file("manca"), QString(), false); }, 76,
                 QStringLiteral("Impossibile trovare il percorso"));
    ProvaObjVelmora::Prepara(engine, cartella.path());
    // The folder is valid this time; what is refused is the second start, with 440 and a text of
    // its own.
    AttesoErrore([&] { engine.InizializzaServer(cartella.path(), QString(), false); }, 440,
                 QStringLiteral("Server già inizializzato"));
}

TEST(ObjVelmora, TerminaServerRifiutatoMentreIlMotoreEOccupato)
{
    CartellaTemporanea cartella;
    ObjVelmora engine;
    RigheLog log(engine);
    ProvaObjVelmora::Prepara(engine, cartella.path());
    ProvaObjVelmora::setServerOccupato(engine, true);
    // The refusal is a logged warning and not an exception, so a caller learns that the stop did
    // not happen by reading ServerInizializzato.
    engine.TerminaServer();
    EXPECT_TRUE(engine.ServerInizializzato());
    EXPECT_TRUE(log.contiene(QStringLiteral("ObjVelmora_TerminaServer> Server occupato"), lgmAvviso));
    // Clears the flag before the engine is destroyed at the end of the scope.
    ProvaObjVelmora::setServerOccupato(engine, false);
}

TEST(ObjVelmora, TerminaServerAnnunciaOgniPassoERendeIlMotoreNonAvviato)
{
    CartellaTemporanea cartella;
    ObjVelmora engine;
    RigheLog log(engine);
    ProvaObjVelmora::Prepara(engine, cartella.path());
    std::vector<int> percentuali;
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraArresto, &engine,
                     [&](const QString&, quint8 p) { percentuali.push_back(p); }, Qt::DirectConnection);
    // The link is taken before the stop and kept by the test, so it can show afterwards that the
    // engine let go of it: its owner goes from this engine to null.
    const auto link = ProvaObjVelmora::LegameDocumenti(&engine);
    ASSERT_EQ(ProvaObjVelmora::Proprietario(link), &engine);

    engine.TerminaServer();

    // The whole sequence is compared, so a step added, dropped or reordered in TerminaServer must
    // be changed here as well. It starts at 0, rises strictly and ends at 100; there is no 40
    // between 35 and 45.
    EXPECT_EQ(percentuali,
              (std::vector<int>{0, 10, 15, 20, 25, 30, 35, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 99, 100}));
    EXPECT_FALSE(engine.ServerInizializzato());
    EXPECT_EQ(ProvaObjVelmora::Proprietario(link), nullptr);
    EXPECT_TRUE(log.contiene(QStringLiteral("ObjVelmora_TerminaServer> Server terminato"), lgmInformazione));
    // After the stop the members refuse again with the same error as before the first start.
    AttesoErrore([&] { engine.ListaFax(); }, 440, QStringLiteral("Il server non è stato inizializzato"));
}

TEST(ObjVelmora, InoltroDelLogSoloQuandoRichiesto)
{
    ObjVelmora engine;
    RigheLog log(engine);
    std::vector<QString> inoltrate;
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraEventoLog, &engine,
                     [&](const QString& testo, LogTipiEventi) { inoltrate.push_back(testo); }, Qt::DirectConnection);
    // A busy engine makes every setModoAsincrono(true) write one log line, which serves as the
    // event to be forwarded or not.
    ProvaObjVelmora::setServerOccupato(engine, true);
    engine.setModoAsincrono(true);   // logs a refusal
    EXPECT_TRUE(inoltrate.empty());
    ProvaObjVelmora::setGeneraEventoLog(engine, true);
    engine.setModoAsincrono(true);
    // One line only: the refusal logged while forwarding was off is not delivered later.
    EXPECT_EQ(inoltrate, std::vector<QString>{QStringLiteral("ModoAsincrono> Server occupato")});
    ProvaObjVelmora::setGeneraEventoLog(engine, false);
    engine.setModoAsincrono(true);
    // The third refusal comes with forwarding off again, so the count stays at 1.
    EXPECT_EQ(inoltrate.size(), 1u);
    ProvaObjVelmora::setServerOccupato(engine, false);
}

TEST(ObjVelmora, LoStatoServerRiportaIlCicloInCorso)
{
    ObjVelmora engine;
    std::vector<bool> stati;
    QObject::connect(&engine, &ObjVelmora::ObjDocumentStatoServer, &engine,
                     [&](bool Occupato) { stati.push_back(Occupato); }, Qt::DirectConnection);
    // The signal carries the internal cycle's flag as it stands when raised: false here, true
    // after the flag is set.
    ProvaObjVelmora::GeneraObjVelmoraStatoServer(engine);
    ProvaObjVelmora::setServerOccupatoPerCicloInterno(engine, true);
    ProvaObjVelmora::GeneraObjVelmoraStatoServer(engine);
    EXPECT_EQ(stati, (std::vector<bool>{false, true}));
}

TEST(ObjVelmora, LaDistruzioneCancellaLaCartellaTemporaneaSoloConUnPercorso)
{
    CartellaTemporanea cartella;
    QDir(cartella.path()).mkpath(QStringLiteral("TmpVelSrv/Pagine"));
    cartella.scrivi(QStringLiteral("TmpVelSrv/Pagine/Pag_001.txt"), "x");
    { ObjVelmora mai; }
    // The engine just destroyed was never started and had no application path, so it must leave
    // this folder alone.
    EXPECT_TRUE(QDir(cartella.file("TmpVelSrv")).exists());
    {
        // The inner scope matters, as the deletion is expected by the time the destructor has
        // finished.
        ObjVelmora engine;
        ProvaObjVelmora::Prepara(engine, cartella.path());
    }
    EXPECT_FALSE(QDir(cartella.file("TmpVelSrv")).exists());
}

TEST(EventiVelmora, LeRisposteDelClienteTornanoAlChiamante)
{
    ObjVelmora engine;
    // The raisers only pass the document on, so a null pointer is enough for these cases.
    ObjDocumento* const documento = nullptr;
    using Generatore = std::function<void(bool&)>;
    struct Caso {
        const char* evento;
        std::function<void()> collega;
        Generatore genera;
    };
    // Builds, for a signal of any argument list, a function that connects a handler answering
    // true. The connection is made only when that function is called, so each case can first be
    // raised with nobody listening.
    const auto rispondi = [&](auto segnale) {
        return [&engine, segnale] {
            QObject::connect(&engine, segnale, &engine, [](auto&&... argomenti) {
                ((void)argomenti, ...);
                // The answer is the last argument of each of these signals, a bool by reference.
                // The tuple holds references, not copies, so the assignment reaches the caller's
                // variable; for a signal with three arguments it is element 2.
                std::get<sizeof...(argomenti) - 1>(std::forward_as_tuple(argomenti...)) = true;
            }, Qt::DirectConnection);
        };
    };
    const std::vector<Caso> casi = {
        {"ObjDocumentoEliminazione", rispondi(&ObjVelmora::ObjDocumentoEliminazione),
         [&](bool& a) { ProvaObjVelmora::GeneraObjDocumentoEliminazione(engine, documento, a); }},
        {"ObjDocumentoSelezionato", rispondi(&ObjVelmora::ObjDocumentoSelezionato),
         [&](bool& a) { ProvaObjVelmora::GeneraObjDocumentoSelezionato(engine, documento, a); }},
        {"ObjDocumentoAvanzamentoStampaDiretta", rispondi(&ObjVelmora::ObjDocumentoAvanzamentoStampaDiretta),
         [&](bool& a) { ProvaObjVelmora::GeneraObjDocumentoAvanzamentoStampaDiretta(engine, 1, 2, documento, a); }},
        {"ObjVelmoraInizializzaPrintServer", rispondi(&ObjVelmora::ObjVelmoraInizializzaPrintServer),
         [&](bool& a) { ProvaObjVelmora::GeneraObjVelmoraInizializzaPrintServer(engine, documento, a); }},
        {"ObjDocumentoAvanzamentoStampa", rispondi(&ObjVelmora::ObjDocumentoAvanzamentoStampa),
         [&](bool& a) { ProvaObjVelmora::GeneraObjDocumentoAvanzamentoStampa(engine, 3, documento, a); }},
        {"ObjVelmoraInizializzaPDFServer", rispondi(&ObjVelmora::ObjVelmoraInizializzaPDFServer),
         [&](bool& a) { ProvaObjVelmora::GeneraObjVelmoraInizializzaPDFServer(engine, documento, a); }},
        {"ObjDocumentoAvanzamentoStampaAcrobat", rispondi(&ObjVelmora::ObjDocumentoAvanzamentoStampaAcrobat),
         [&](bool& a) { ProvaObjVelmora::GeneraObjDocumentoAvanzamentoStampaAcrobat(engine, 4, documento, a); }},
        {"ObjVelmoraAvanzamentoFaxModem", rispondi(&ObjVelmora::ObjVelmoraAvanzamentoFaxModem),
         [&](bool& a) {
             // This raiser is called on the engine itself, while the others go through
             // ProvaObjVelmora.
             engine.GeneraObjVelmoraAvanzamentoFaxModem(2, QStringLiteral("Invio"), 3, 2, 1, 50, documento, a);
         }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.evento);
        bool senzaRisposta = false;
        // Without a listener the flag must come back as it went in, so an unanswered event counts
        // as false.
        c.genera(senzaRisposta);
        EXPECT_FALSE(senzaRisposta);
        c.collega();
        bool risposta = false;
        c.genera(risposta);
        EXPECT_TRUE(risposta);
    }
}

TEST(EventiVelmora, IRaiserPassanoGliArgomentiInvariati)
{
    ObjVelmora engine;
    std::vector<QString> ricevuti;
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraAvanzamentoFaxModem, &engine,
                     [&](qint32 stato, const QString& descrizione, qint32 totale, qint32 assoluta, qint32 pagina,
                         quint8 percentuale, ObjDocumento*, bool&) {
                         // The chained arg calls fill the lowest remaining marker in turn, so the
                         // order of the calls is the order in the text. A description containing a
                         // marker such as %3 would disturb it; "Invio" has none.
                         ricevuti.push_back(QStringLiteral("%1 %2 %3 %4 %5 %6")
                                                .arg(stato)
                                                .arg(descrizione)
                                                .arg(totale)
                                                .arg(assoluta)
                                                .arg(pagina)
                                                .arg(percentuale));
                     },
                     Qt::DirectConnection);
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraInizializzazione, &engine,
                     [&](const QString& messaggio, quint8 p) { ricevuti.push_back(messaggio + QString::number(p)); },
                     Qt::DirectConnection);
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoEliminato, &engine,
                     [&](const QString& id) { ricevuti.push_back(id); }, Qt::DirectConnection);
    bool annulla = false;
    // All the numbers differ, so two swapped arguments would show in the text: 2, 7, 5, 2 and 40
    // give "2 Invio 7 5 2 40", where the two equal values are the state and the page.
    engine.GeneraObjVelmoraAvanzamentoFaxModem(2, QStringLiteral("Invio"), 7, 5, 2, 40, nullptr, annulla);
    ProvaObjVelmora::GeneraObjVelmoraInizializzazione(engine, QStringLiteral("Creazione ambiente di lavoro in corso..."), 70);
    ProvaObjVelmora::GeneraObjDocumentoEliminato(engine, QStringLiteral("0A1"));
    // The three handlers share one list, so this also checks that the events arrive in the order
    // they were raised.
    EXPECT_EQ(ricevuti, (std::vector<QString>{QStringLiteral("2 Invio 7 5 2 40"),
                                              QStringLiteral("Creazione ambiente di lavoro in corso...70"),
                                              QStringLiteral("0A1")}));
}
