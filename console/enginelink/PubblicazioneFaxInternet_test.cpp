/*
 * Drives the console's publishing handlers over temporary folders and compares the files, labels,
 * messages and log lines they leave. One test joins the handlers to an engine's signals and
 * follows a fax from import through publication and the service's answer to its finished state.
 * The others call the handlers directly, to check the conditions that stop a publication, two
 * failures of the request handler and the way summary lines pile up from one event to the next. A
 * shared fixture wires the handlers to test doubles and to settings that a test may change between
 * calls.
 */
#include "console/enginelink/PubblicazioneFaxInternet.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "console/enginelink/ScansioneArrivi.h"
#include "console/enginelink/testsupport/FacciaDiProva.h"
#include "console/enginelink/testsupport/LogConsoleDiProva.h"
#include "console/enginelink/testsupport/NotificatoreDiProva.h"
#include "console/enginelink/testsupport/OsservatoreCartella.h"
#include "console/startup/Settaggi.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/server/cycle/testsupport/ClienteFaxInternet.h"
#include "engine/server/cycle/testsupport/EvlFax.h"
#include "engine/document/testsupport/ProvaDocumenti.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QString kImmagini = QStringLiteral("mobjctVelmora_ObjVelmoraImmaginiDocumentoCreate> ");
// Start of the request handler's entry and exit lines, which the expected lists show after "1 ".
// Error lines show "3 " and the error text without this prefix.
const QString kPubblicati = QStringLiteral("mobjctVelmora_ObjVelmoraDocumentiPubblicati> ");

// The publishing handlers on an engine of their own, with the folders "pubblicazione", "arrivo" and "riepilogo".
struct ProvaPubblicazione {
    CartellaTemporanea cartella;
    // The handlers keep a const reference to these settings, so a value changed by a test counts
    // at the next call without building the fixture anew.
    Settaggi settaggi;
    LogConsoleDiProva console;
    NotificatoreDiProva notificatore;
    FacciaDiProva faccia;
    ObjVelmora engine;
    // Must stay the last member: members are initialised in declaration order, and this one binds
    // references to those above and takes the folder's path. The cumulative "VlRiepilogo.txt"
    // therefore lies in the root of the temporary folder.
    PubblicazioneFaxInternet pubblicazione{engine, console.log, notificatore, faccia, settaggi, cartella.path()};

    ProvaPubblicazione()
    {
        // The engine's summary file belongs in "motore" and the published one in "riepilogo", so a
        // handler has to carry the lines from one to the other.
        for (const char* c : {"lavoro", "pubblicazione", "riepilogo", "arrivo", "motore"})
            QDir(cartella.path()).mkpath(QString::fromLatin1(c));
        settaggi.SoloImmagini = true;
        settaggi.DestinazioneImmagini = cartella.file(QStringLiteral("pubblicazione"));
        settaggi.DirectoryPubblicazioneRiepilogo = cartella.file(QStringLiteral("riepilogo"));
        settaggi.DirectoryArrivoFile[0] = cartella.file(QStringLiteral("arrivo"));
    }
};

} // namespace

// The images-only road through the console: the engine draws, the console publishes, the service answers into
// the publication folder and the next idle tick takes the outcome in and clears what was published.
TEST(PubblicazioneFaxInternet, LaStradaDelFaxInternetConLaConsole)
{
    ProvaPubblicazione prova;
    prova.engine.InizializzaServer(prova.cartella.file(QStringLiteral("lavoro")), QString(), false);
    CProprietaFax& fax = *prova.engine.ProprietaFax();
    fax.setServizioFaxModemAbilitato(true);
    // Engine and console each have an images-only switch. The fixture has set the console's; this
    // road needs both.
    fax.setCreaSoloImmagini(true);
    fax.setPercorsoPubblicazioneRiepilogo(prova.cartella.file(QStringLiteral("motore")));
    PubblicazioneFaxInternet& p = prova.pubblicazione;
    ScansioneArrivi scansione(prova.engine, prova.console.log);
    // Sender and context are the same object, so a signal emitted in its thread runs the handler
    // at once and the checks can follow a tick without an event loop.
    QObject::connect(&prova.engine, &ObjVelmora::ObjVelmoraImmaginiDocumentoCreate, &prova.engine,
                     [&](ObjDocumento* d) { p.mobjctVelmora_ObjVelmoraImmaginiDocumentoCreate(d); });
    QObject::connect(&prova.engine, &ObjVelmora::ObjVelmoraDocumentiPubblicati, &prova.engine,
                     [&](enmTipoDocumento t) { p.mobjctVelmora_ObjVelmoraDocumentiPubblicati(t); });
    QObject::connect(&prova.engine, &ObjVelmora::ObjVelmoraRiepilogoFaxPubblicato, &prova.engine,
                     [&](const QString& c, const QString& n) { p.mobjctVelmora_ObjVelmoraRiepilogoFaxPubblicato(c, n); });
    // The scan for answers hangs on the engine's idle signal; this is what lets the second tick
    // below take the outcome in.
    QObject::connect(&prova.engine, &ObjVelmora::ObjVelmoraLibero, &prova.engine, [&] { scansione.Scansiona(prova.settaggi); });

    const QString pubblicazione = prova.settaggi.DestinazioneImmagini;
    ASSERT_TRUE(QDir(pubblicazione).mkpath(QStringLiteral("0PUB1")));   // a folder there already is reused
    // Watching starts before the import, or the renames would be missed. Folders are watched one
    // by one, and "0PUB1" can be watched this early because it was made beforehand.
    OsservatoreCartella osservatore;
    ASSERT_TRUE(osservatore.Osserva(pubblicazione));
    ASSERT_TRUE(osservatore.Osserva(prova.settaggi.DirectoryPubblicazioneRiepilogo));
    ASSERT_TRUE(osservatore.Osserva(pubblicazione + QStringLiteral("/0PUB1")));
    // A leftover inside the reused folder, which the publication must clear away. Its name ends in
    // ".unk", so the event check further down accepts that it was written in place.
    prova.cartella.scrivi(QStringLiteral("pubblicazione/0PUB1/VlIfp.unk"), "resto di un errore");

    // The document is "PUB1" in the imported file but "0PUB1" in the engine's list and in the
    // published names.
    ASSERT_EQ(prova.engine.ImportaFileEvl(prova.cartella.scrivi(QStringLiteral("fax.evl"),
                                                                 EvlFax::Documento(QStringLiteral("PUB1"), QStringLiteral("555")))),
              vleiImportato);
    ProvaObjVelmora::TimerServer_TimerEvent(prova.engine);
    ObjDocumento* documento = prova.engine.ListaFax()->ItemDocumento(QStringLiteral("0PUB1"));
    ASSERT_NE(documento, nullptr);
    ASSERT_EQ(documento->StatoDocumento(), vlsdInConferma) << prova.console.righe.join(u'\n').toStdString();
    QStringList pubblicati = QDir(pubblicazione + QStringLiteral("/0PUB1")).entryList(QDir::Files, QDir::Name);
    EXPECT_TRUE(pubblicati.contains(QStringLiteral("0PUB1.ifp")));
    EXPECT_FALSE(pubblicati.contains(QStringLiteral("VlIfp.unk")));
    // The request lies beside the fax's folder, while the index file lies inside it.
    EXPECT_TRUE(QFileInfo::exists(pubblicazione + QStringLiteral("/0PUB1.ifr")));
    EXPECT_EQ(prova.faccia.Etichetta(QStringLiteral("lblInfoFax")), u'\'' + pubblicazione + QStringLiteral("/0PUB1'"));
    EXPECT_EQ(prova.faccia.Etichetta(QStringLiteral("lblInfoFaxPagina")), QStringLiteral("Immagini pubblicate"));
    EXPECT_TRUE(prova.notificatore.messaggi.isEmpty()) << prova.notificatore.messaggi.join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(prova.settaggi.DirectoryPubblicazioneRiepilogo + QStringLiteral("/Riepilogo.txt")));

    // Every name the other sides read arrived by a rename; only work names were written in place.
    // Our work names and the copy's own unnamed file ("#<inode>").
    const auto nomeDiLavoro = [](const QString& nome) {
        return nome.startsWith(u'#') || nome.endsWith(QStringLiteral(".unk")) || nome.startsWith(QStringLiteral("Tmp~")) ||
               nome.startsWith(QStringLiteral("qt_temp"));
    };
    const QStringList eventi = osservatore.Eventi();
    EXPECT_TRUE(eventi.contains(QStringLiteral("arrivato 0PUB1.ifr")));
    EXPECT_TRUE(eventi.contains(QStringLiteral("arrivato 0PUB1.ifp")));
    EXPECT_TRUE(eventi.contains(QStringLiteral("arrivato Riepilogo.txt")));
    for (const QString& evento : eventi) {
        // An event is a kind, a space and a name. Taking the sections from 1 on keeps what follows
        // the first space, so "arrivato 0PUB1.ifr" gives "0PUB1.ifr".
        const QString nome = evento.section(u' ', 1);
        // An event that is no arrival passes only for a work name: an "0PUB1.ifp" written in place
        // would fail here even with the right content.
        EXPECT_TRUE(evento.startsWith(QStringLiteral("arrivato ")) || nomeDiLavoro(nome)) << evento.toStdString();
    }

    ServizioFaxInternet servizio;
    // The service answers in the same folder the request was published in, and the returned list
    // shows that "0PUB1" alone was answered.
    EXPECT_EQ(servizio.Rispondi(pubblicazione, {{QStringLiteral("0PUB1"), {true, QString()}}}), QStringList{"0PUB1"});
    ProvaObjVelmora::TimerServer_TimerEvent(prova.engine);
    EXPECT_EQ(documento->StatoDocumento(), vlsdElaborato);
    // The folder "0PUB1" must go too, although it existed before the publication.
    EXPECT_TRUE(QDir(pubblicazione).isEmpty());
    EXPECT_TRUE(QDir(prova.settaggi.DirectoryArrivoFile[0]).isEmpty());
}

// Each call misses one of the two conditions: first a fax with the mode off, then a print with the
// mode on. The publication folder exists both times, so a missing folder cannot be what stops the
// handler.
TEST(PubblicazioneFaxInternet, FuoriDalModoSoloImmaginiSoloEntraEdEsce)
{
    ProvaPubblicazione prova;
    prova.settaggi.SoloImmagini = false;
    prova.pubblicazione.mobjctVelmora_ObjVelmoraDocumentiPubblicati(vltdFax);
    prova.settaggi.SoloImmagini = true;
    prova.pubblicazione.mobjctVelmora_ObjVelmoraDocumentiPubblicati(vltdStampa);
    EXPECT_EQ(prova.console.righe, (QStringList{"1 " + kPubblicati + "Entra", "1 " + kPubblicati + "Esce",
                                                "1 " + kPubblicati + "Entra", "1 " + kPubblicati + "Esce"}));
    EXPECT_TRUE(prova.notificatore.messaggi.isEmpty());
}

TEST(PubblicazioneFaxInternet, CartellaMancanteOLottoVuotoSonoErroriConMessaggio)
{
    ProvaPubblicazione prova;
    ProvaDocumenti::Prepara(prova.engine, prova.cartella.file(QStringLiteral("lavoro")));
    // The publication folder exists here, so the handler gets as far as the request file and fails
    // there with error 53.
    prova.pubblicazione.mobjctVelmora_ObjVelmoraDocumentiPubblicati(vltdFax);   // nothing in transmission
    const QString vuoto = QStringLiteral("Errore in fase di pubblicazione del file 'ifr'. Err: 53 "
                                         "Impossibile trovare il file della richiesta");
    // With an empty path the failure comes from the folder check, so the text names the path and
    // has no error number.
    prova.settaggi.DestinazioneImmagini.clear();
    prova.pubblicazione.mobjctVelmora_ObjVelmoraDocumentiPubblicati(vltdFax);
    const QString mancante = QStringLiteral("Errore in fase di pubblicazione del file 'ifr'. Il percorso '' non è raggiungibile");
    // The exit line follows the error line both times: a failure does not cut the handler's frame
    // short.
    EXPECT_EQ(prova.console.righe, (QStringList{"1 " + kPubblicati + "Entra", "3 " + vuoto, "1 " + kPubblicati + "Esce",
                                                "1 " + kPubblicati + "Entra", "3 " + mancante, "1 " + kPubblicati + "Esce"}));
    EXPECT_EQ(prova.notificatore.messaggi, (QStringList{"Velmora 5 | " + vuoto, "Velmora 5 | " + mancante}));
}

// The summary over several events: each step may add engine lines (none: the engine's file is missing),
// take the summary folder away, let the host fetch "Riepilogo.txt", or make the publication fail.
TEST(PubblicazioneFaxInternet, IlRiepilogoTieneOgniRigaNonRitirataUnaVolta)
{
    struct Passo {
        const char* righe;   // nullptr: no engine file
        bool cartella = true;
        bool ritirato = false;   // the host fetched the last publication before this event
        bool guasto = false;     // the publication's work name is taken by a folder
        const char* pubblicato;  // "Riepilogo.txt" after the event; nullptr: none
    };
    struct Caso {
        const char* nome;
        // Content of "VlRiepilogo.txt" before the first step; nullptr leaves the file absent.
        const char* cumulativoIniziale;
        std::vector<Passo> passi;
    };
    // In the case without a folder, "a" and "b" wait in the cumulative file and the third event
    // publishes "a", "b" and "c" together. In the last case "a" is already merged when the
    // publication fails, so the next event gives "a", "b" and not "a", "a", "b".
    const Caso casi[] = {
        {"un cumulativo lasciato va pubblicato intero", "vecchia\r\n", {{"a\r\n", true, false, false, "vecchia\r\na\r\n"}}},
        {"non ritirato: le righe si sommano", nullptr,
         {{"a\r\n", true, false, false, "a\r\n"}, {"b\r\n", true, false, false, "a\r\nb\r\n"}}},
        {"ritirato: solo le nuove", nullptr,
         {{"a\r\n", true, false, false, "a\r\n"}, {"b\r\n", true, true, false, "b\r\n"}}},
        {"cartella mancante per due eventi", nullptr,
         {{"a\r\n", false, false, false, nullptr}, {"b\r\n", false, false, false, nullptr},
          {"c\r\n", true, false, false, "a\r\nb\r\nc\r\n"}}},
        {"file del motore mancante: nulla di nuovo, il cumulativo riparte", nullptr,
         {{"a\r\n", true, false, false, "a\r\n"}, {nullptr, true, false, false, "a\r\n"},
          {"b\r\n", true, true, false, "b\r\n"}}},
        {"un guasto tardivo non unisce due volte", nullptr,
         {{"a\r\n", true, false, true, nullptr}, {"b\r\n", true, false, false, "a\r\nb\r\n"}}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ProvaPubblicazione prova;
        if (caso.cumulativoIniziale)
            prova.cartella.scrivi(QStringLiteral("VlRiepilogo.txt"), caso.cumulativoIniziale);
        const QString cartella = prova.settaggi.DirectoryPubblicazioneRiepilogo;
        const QString pubblicato = cartella + QStringLiteral("/Riepilogo.txt");
        for (const Passo& passo : caso.passi) {
            // Deleting the published file plays the host's fetch. It comes before the new lines
            // are added, so the event finds the earlier ones collected and publishes "b" alone.
            if (passo.ritirato)
                QFile::remove(pubblicato);
            // The file object ends with this block, which flushes and closes the file before the
            // handler renames it.
            if (passo.righe) {   // the engine appends to its file
                QFile motore(prova.cartella.file(QStringLiteral("motore/VlCRiepilogo.txt")));
                ASSERT_TRUE(motore.open(QIODevice::Append));
                motore.write(passo.righe);
            }
            // Removing the folder also removes a summary published in it; the other branch brings
            // it back for a later step and does nothing when it is there.
            if (!passo.cartella)
                QDir(cartella).removeRecursively();
            else
                QDir().mkpath(cartella);
            // A folder under the work name makes the copy fail after the engine's lines have been
            // merged, which is the late failure meant here.
            if (passo.guasto)
                QDir(cartella).mkpath(QStringLiteral("Tmp~Riepilogo.txt"));
            prova.pubblicazione.mobjctVelmora_ObjVelmoraRiepilogoFaxPubblicato(prova.cartella.file(QStringLiteral("motore")),
                                                                               QStringLiteral("VlCRiepilogo.txt"));
            // The obstacle must go before the next step, whose publication needs the same work
            // name.
            if (passo.guasto)
                QDir(cartella).rmdir(QStringLiteral("Tmp~Riepilogo.txt"));
            // The engine's file is gone after each event, even when nothing could be published; a
            // file left there would be merged again.
            EXPECT_FALSE(QFileInfo::exists(prova.cartella.file(QStringLiteral("motore/VlCRiepilogo.txt"))));
            if (passo.pubblicato)
                EXPECT_EQ(prova.cartella.leggi(QStringLiteral("riepilogo/Riepilogo.txt")), QByteArray(passo.pubblicato));
            else
                EXPECT_FALSE(QFileInfo::exists(pubblicato));
        }
        // The summary handler writes no entry or exit lines, and in these cases neither a missing
        // folder nor a failed copy adds a console line.
        EXPECT_TRUE(prova.console.righe.isEmpty());
    }
}
