/*
 * Tests the engine's start and stop on real folders: what a start creates, reloads and announces,
 * which starts are refused and with what number, and what a stop releases. The fixture owns a
 * temporary folder and an engine, and its connections copy the engine's events and log lines into
 * vectors. A test usually writes its files under 'lavoro', calls Avvia, then compares the engine's
 * state and the recorded events with the expected ones. ProvaObjVelmora reaches the internal
 * objects that the public interface does not show.
 */
#include "engine/server/ObjVelmora.h"

#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "components/email/CProprietaConnessione.h"
#include "components/email/ObjEmailServer.h"
#include "components/printerinfo/ObjInfoStampanti.h"
#include "components/timer/objTimer.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/formats/ColFormatiPagine.h"
#include "engine/formats/ColPercorsiImmagini.h"
#include "engine/formats/testsupport/DatabaseFormatiProva.h"
#include "engine/queues/CProprietaRAS.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/testsupport/DocumentiArchiviati.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "engine/server/testsupport/RigheLog.h"
#include "platform/fax/CandidatiSeriali.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// Runs the call and gives the number of the VelmoraError it throws, or 0 when it returns normally.
// An exception of another type is not caught here and fails the test. The source is checked on the
// way, so each expected refusal also proves that the error names ObjVelmora.
long NumeroErrore(const std::function<void()>& chiamata, QString* descrizione = nullptr)
{
    try {
        chiamata();
    } catch (const VelmoraError& errore) {
        EXPECT_EQ(errore.Source(), QStringLiteral("ObjVelmora"));
        if (descrizione)
            *descrizione = errore.Description();
        return errore.Number();
    }
    return 0;
}

// The queue of a channel that keeps its documents in a state.
const ColCodaDocumenti* Coda(ObjVelmora& engine, enmTipoDocumento tipo, enmStatoDocumento stato)
{
    // A state with no queue listed for the channel, such as vlsdInUscita for a fax, gives nullptr,
    // which the caller must test before using the result.
    if (tipo == vltdFax) {
        ColListaFax* fax = engine.ListaFax();
        switch (stato) {
        case vlsdInCoda: return fax->FaxInCoda();
        case vlsdInConferma: return fax->FaxInConferma();
        case vlsdElaborato: return fax->FaxInviati();
        case vlsdRespinto: return fax->FaxRespinti();
        default: return nullptr;
        }
    }
    if (tipo == vltdStampa) {
        ColListaStampe* stampe = engine.ListaStampe();
        switch (stato) {
        case vlsdInCoda: return stampe->StampeInCoda();
        case vlsdElaborato: return stampe->StampeEffettuate();
        case vlsdRespinto: return stampe->StampeRespinte();
        default: return nullptr;
        }
    }
    // Reached by whatever type is neither fax nor print, so the caller has to pass one of the
    // three channel types.
    ColListaEmail* email = engine.ListaEmail();
    switch (stato) {
    case vlsdInCoda: return email->EmailInCoda();
    case vlsdInUscita: return email->EmailInUscita();
    case vlsdElaborato: return email->EmailInviate();
    case vlsdRespinto: return email->EmailRespinte();
    default: return nullptr;
    }
}

// A working folder, the per-user settings kept in it, and an engine whose log lines and events are recorded.
class Avvio : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the engine, declared last, goes first: the folder
    // still exists and the vectors can still take events while it shuts down.
    CartellaTemporanea cartella;
    std::vector<std::pair<QString, int>> avanzamenti;
    std::vector<std::pair<QString, int>> arresti;
    std::vector<int> errori;
    std::vector<QString> caricati;
    std::vector<QString> eventiLog;
    // Each entry is the type number, a space and the text, as in '3 InizializzaAppFaxModem> Nessun
    // dispositivo rilevato'. Registrato builds the same form for its search.
    std::vector<QString> righe;
    ObjVelmora engine;

    Avvio()
    {
        // Both formats are redirected so that settings saved during a test land in the temporary
        // folder and not among the user's own. setPath has no effect on QSettings objects that
        // already exist, so it is done here, before a test can start the engine.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
        // The work folder must exist before the start, which refuses a missing one with error 76;
        // the folders inside it are left for the engine to create.
        QDir(cartella.path()).mkpath(QStringLiteral("lavoro"));
        // no modem on this machine's ports, whatever it has
        CandidatiSeriali::Imposta({cartella.file(QStringLiteral("nessun-modem"))});
        // A direct connection runs the lambda inside the emit, so the events are recorded in their
        // order and are all there when the engine call returns, with no event loop needed.
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraInizializzazione, &engine,
                         [this](const QString& m, quint8 p) { avanzamenti.emplace_back(m, p); }, Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraArresto, &engine,
                         [this](const QString& m, quint8 p) { arresti.emplace_back(m, p); }, Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraError, &engine,
                         [this](enmObjVelmoraError c) { errori.push_back(c); }, Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoCaricato, &engine,
                         [this](ObjDocumento* d) { caricati.push_back(d->IdDocumento()); }, Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraEventoLog, &engine,
                         [this](const QString& t, LogTipiEventi) { eventiLog.push_back(t); }, Qt::DirectConnection);
        // Connected to the engine's inner log and not to ObjVelmoraEventoLog, so lines are
        // recorded even when the engine was started without forwarding them to its client.
        QObject::connect(ProvaObjVelmora::objLog(engine), &ObjLogs::ObjLogsAventoAccodato, &engine,
                         [this](const QString& t, LogTipiEventi tipo) {
                             righe.push_back(QString::number(tipo) + QLatin1Char(' ') + t);
                         },
                         Qt::DirectConnection);
    }

    QString Lavoro(const QString& relativo = QString()) const
    {
        // Without an argument the result has no slash at the end, which is the form
        // PercorsoApplicazione is compared with.
        return cartella.file(QStringLiteral("lavoro")) + (relativo.isEmpty() ? QString() : QLatin1Char('/') + relativo);
    }
    void Scrivi(const QString& relativo, const QByteArray& contenuto = "x") const
    {
        // The parent folders are made first, because tests write document files before the engine
        // has built its own tree.
        QDir().mkpath(QFileInfo(Lavoro(relativo)).path());
        QFile file(Lavoro(relativo));
        // A failed ASSERT returns from this helper only, which must therefore be void; the test
        // that called it goes on, already marked as failed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contenuto);
    }
    void Avvia(const QString& sigla = QString(), bool eventiDiLog = false)
    {
        engine.InizializzaServer(Lavoro(), sigla, eventiDiLog);
    }
    bool Registrato(int tipo, const QString& testo) const
    {
        // Compares the whole line together with its type, so the right text logged under another
        // type is not found.
        return std::find(righe.begin(), righe.end(), QString::number(tipo) + QLatin1Char(' ') + testo) != righe.end();
    }
    std::vector<int> Percentuali() const
    {
        std::vector<int> p;
        for (const auto& a : avanzamenti)
            p.push_back(a.second);
        return p;
    }
};

TEST_F(Avvio, SuUnaCartellaVuotaCreaLeCartelleEIPredefinitiERestaInPausa)
{
    // The path is given with a slash at the end, and PercorsoApplicazione must return it without.
    engine.InizializzaServer(Lavoro() + QLatin1Char('/'), QString(), false);

    EXPECT_TRUE(engine.ServerInizializzato());
    EXPECT_EQ(engine.PercorsoApplicazione(), Lavoro());
    for (const char* c : {"FileDocumenti", "FileDocumenti/FileCorpiOriginali", "FileDocumenti/FileCorpiImmagini",
                          "FileDocumenti/Rapporti Fax", "FileDocumenti/Rapporti Email", "FileDocumenti/FileBodyEmail",
                          "ImmaginiStandard"}) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(QFileInfo(Lavoro(QString::fromLatin1(c))).isDir());
    }
    // The folder holds no format database, so the single format and the single image path counted
    // here are the defaults made by the start itself.
    EXPECT_EQ(engine.FormatiPagine()->CountFormati(), 1);
    EXPECT_NE(engine.FormatiPagine()->ItemFormato(ColFormatiPagine::ChiaveDefault()), nullptr);
    EXPECT_EQ(engine.PercorsiImmagini()->CountPercorsi(), 1);
    EXPECT_NE(engine.ComandiCaratteri(), nullptr);
    EXPECT_NE(engine.ListaDocumenti(), nullptr);
    EXPECT_EQ(engine.ListaDocumenti()->CountDocumenti(), 0);
    for (const auto* oggetto : std::initializer_list<const void*>{
             engine.ListaStampe(), engine.ListaFax(), engine.ListaEmail(), engine.ProprietaFax(),
             engine.ProprietaStampa(), engine.ProprietaEmail(), engine.ProprietaNotifica(), engine.ProprietaRAS()})
        EXPECT_NE(oggetto, nullptr);
    EXPECT_NE(engine.ProprietaStampa()->ObjectInfoStampanti(), nullptr);
    // A start leaves the engine paused. The interval is already handed to the timer, 3 seconds as
    // 3000 milliseconds, but the timer stays off until setServerInPausa(false).
    EXPECT_TRUE(engine.ServerInPausa());
    EXPECT_EQ(engine.IntervalloServer(), 3);
    EXPECT_EQ(ProvaObjVelmora::TimerServer(engine)->TimerInterval(), 3000);
    EXPECT_FALSE(ProvaObjVelmora::TimerServer(engine)->TimerEnabled());
    EXPECT_FALSE(engine.ServerOccupato());
    EXPECT_FALSE(ProvaObjVelmora::ServerOccupatoInterno(engine));

    // The gaps belong to steps that an empty folder does not have: the character commands are
    // announced at 65 and the documents between 80 and 95. Texts, percentages and order are all
    // compared, so a message changed in the engine has to be changed here too.
    const std::vector<std::pair<QString, int>> attesi = {
        {QStringLiteral("Creazione collezioni dei documenti in corso..."), 5},
        {QStringLiteral("Creazioni classi dell' oggetto 'Velcore' in corso..."), 9},
        {QStringLiteral("Creazione dei server esterni in corso..."), 13},
        {QStringLiteral("Inizializzazione del servizio fax in corso..."), 17},
        {QStringLiteral("Inizializzazione del servizio email in corso..."), 21},
        {QStringLiteral("Inizializzazione del percorso immagini di 'Default' in corso..."), 25},
        {QStringLiteral("Inizializzazione del formato pagina di 'Default' in corso..."), 30},
        {QStringLiteral("Creazione ambiente di lavoro in corso..."), 70},
        {QStringLiteral("Controllo dei file documenti in corso..."), 75},
        {QStringLiteral("Caricamento percorsi immagini in corso..."), 95},
        {QStringLiteral("Caricmento in corso..."), 100},
    };
    EXPECT_EQ(avanzamenti, attesi);
    // Without a modem the fax settings report 4, between the fax and the e-mail steps.
    EXPECT_EQ(errori, std::vector<int>{ovl_ServizioFaxNonDisponibile});
    EXPECT_TRUE(Registrato(3, QStringLiteral("InizializzaAppFaxModem> Nessun dispositivo rilevato")));
    // the printer information reads the print server's queues
    if (!qEnvironmentVariableIsEmpty("VELMORA_TEST_PRINTER")) {
        // Reached only when the variable names a printer known to the print server, since a test
        // machine may have none.
        const ColListaStampanti& stampanti = engine.ProprietaStampa()->ObjectInfoStampanti()->ListaStampanti();
        EXPECT_NE(stampanti.ItemStampante(qEnvironmentVariable("VELMORA_TEST_PRINTER")), nullptr);
    }
    EXPECT_TRUE(ProvaObjVelmora::EmailServer(engine)->ServerInizializzato());
    EXPECT_TRUE(Registrato(1, QStringLiteral("InizializzaServer> Inizializzazione server su percorso '") + Lavoro()
                                  + QStringLiteral("' in corso...")));
    EXPECT_TRUE(Registrato(1, QStringLiteral("InizializzaServer> Server inizializzato. Percorso applicazione: '")
                                  + Lavoro() + QStringLiteral("'")));
    // The lines found above were logged, yet no event reached the client, because the last
    // argument of InizializzaServer was false.
    EXPECT_TRUE(eventiLog.empty());
}

TEST_F(Avvio, UnaCartellaFormatiDaiFormatiEImmaginiSenzaCercareIlModem)
{
    const QString formati = cartella.file(QStringLiteral("dati"));
    QDir().mkpath(formati + QStringLiteral("/ImmaginiStandard"));
    {
        // The block ends the database object's life before the engine comes to read the file.
        DatabaseFormatiProva database(formati + QStringLiteral("/Formati.mdb"));
        database.Aggiungi(QStringLiteral("Formati"), DatabaseFormatiProva::Record(QStringLiteral("FA"), QStringLiteral("ABC")));
    }
    // Both settings have to be made before Avvia, because the start is what uses them.
    engine.setCartellaFormati(formati);
    engine.setRilevaFaxModemAllAvvio(false);
    Avvia(QStringLiteral("ABC"));

    ASSERT_TRUE(engine.ServerInizializzato());
    EXPECT_EQ(engine.PercorsoApplicazione(), Lavoro());
    EXPECT_EQ(engine.CartellaFormati(), formati);
    EXPECT_NE(engine.FormatiPagine()->ItemFormato(QStringLiteral("FFAABC01IT2")), nullptr);
    EXPECT_EQ(engine.PercorsiImmagini()->ItemPercorso(0)->PercorsoImmagini(), formati + QStringLiteral("/ImmaginiStandard"));
    // With detection switched off there is no trace of the modem step, not even its line about
    // finding no device, and for that reason no error event either. A start with detection on and
    // no modem reports ovl_ServizioFaxNonDisponibile.
    EXPECT_FALSE(std::any_of(righe.begin(), righe.end(),
                             [](const QString& r) { return r.contains(QStringLiteral("InizializzaAppFaxModem")); }));
    EXPECT_TRUE(errori.empty());
    // the images of the formats are the engine's own
    EXPECT_TRUE(QFileInfo::exists(Lavoro(QStringLiteral("ImmaginiFormati/FFAABC01IT2"))));
    EXPECT_FALSE(QFileInfo::exists(formati + QStringLiteral("/ImmaginiFormati")));
}

TEST_F(Avvio, RicaricaFormatiEDocumentiDiOgniCanaleEStatoNelleLoroCode)
{
    {
        DatabaseFormatiProva database(Lavoro(QStringLiteral("Formati.mdb")));
        database.Aggiungi(QStringLiteral("Formati"), DatabaseFormatiProva::Record(QStringLiteral("FA"),
                                                                                  QStringLiteral("ABC")));
        database.Chiudi();
    }
    const auto documenti = DocumentiArchiviati::OgniCanaleEStato();
    DocumentiArchiviati::Scrivi(Lavoro(), documenti);

    Avvia(QStringLiteral("ABC"));

    ASSERT_TRUE(engine.ServerInizializzato());
    EXPECT_NE(engine.FormatiPagine()->ItemFormato(QStringLiteral("FFAABC01IT2")), nullptr);
    EXPECT_NE(std::find(avanzamenti.begin(), avanzamenti.end(),
                        std::pair<QString, int>(QStringLiteral("Caricamento documento comandi caratteri in corso..."), 65)),
              avanzamenti.end());
    ASSERT_EQ(engine.ListaDocumenti()->CountDocumenti(), static_cast<qint32>(documenti.size()));
    // One event each, in the order of the header names.
    std::vector<QString> ordinati;
    for (const auto& d : documenti)
        ordinati.push_back(d.id);
    std::sort(ordinati.begin(), ordinati.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The whole vector is compared, so a document announced twice, left out or loaded out of turn
    // fails here. The sort above ignores case, as the loading order does.
    EXPECT_EQ(caricati, ordinati);

    for (const auto& d : documenti) {
        SCOPED_TRACE(d.id.toStdString());
        ObjDocumento* documento = engine.ListaDocumenti()->ItemDocumento(d.id);
        ASSERT_NE(documento, nullptr);
        EXPECT_EQ(documento->StatoDocumento(), d.stato);
        // Being in the general list is not enough: the document must also be in the queue that
        // matches its channel and its state.
        const ColCodaDocumenti* coda = Coda(engine, d.tipo, d.stato);
        ASSERT_NE(coda, nullptr);
        EXPECT_TRUE(coda->ExistsDocumento(d.id));
    }
}

TEST_F(Avvio, LaRicaricaAnnunciaOgniDocumentoTraOttantaENovantacinque)
{
    DocumentiArchiviati::Scrivi(Lavoro(), {{QStringLiteral("0A"), vltdStampa, vlsdInCoda},
                                           {QStringLiteral("0B"), vltdStampa, vlsdInCoda},
                                           {QStringLiteral("0C"), vltdFax, vlsdInCoda},
                                           {QStringLiteral("0D"), vltdEmail, vlsdInCoda}});
    Avvia();
    std::vector<std::pair<QString, int>> ricarica;
    // The quote at the end of the prefix keeps out 'Caricamento documento comandi caratteri in
    // corso...', which is a separate step at 65 per cent.
    for (const auto& a : avanzamenti)
        if (a.first.startsWith(QStringLiteral("Caricamento documento '")))
            ricarica.push_back(a);
    // The documents share the 15 points between 80 and 95 equally, each event giving the value
    // reached, rounded to a whole number. With four documents the step is 3.75: 83.75 gives 84,
    // 87.5 gives 88, 91.25 gives 91, and the last one lands on 95.
    const std::vector<std::pair<QString, int>> attesi = {
        {QStringLiteral("Caricamento documento '0A.hst' in corso..."), 84},
        {QStringLiteral("Caricamento documento '0B.hst' in corso..."), 88},
        {QStringLiteral("Caricamento documento '0C.hfx' in corso..."), 91},
        {QStringLiteral("Caricamento documento '0D.hem' in corso..."), 95},
    };
    EXPECT_EQ(ricarica, attesi);
}

TEST_F(Avvio, GliInsiemiIncompletiSonoRegistratiESpostatiInQuarantenaMaiCancellati)
{
    DocumentiArchiviati::Scrivi(Lavoro(), {{QStringLiteral("0OK"), vltdStampa, vlsdInCoda},
                                           {QStringLiteral("0SENZACDI"), vltdStampa, vlsdInCoda}});
    // Three kinds of incomplete set are prepared: 0SENZACDI has its header and original body but
    // no image body, 0ORFANO has a body with no header, and note.txt belongs to no document. 0OK
    // is complete and must load as usual.
    QFile::remove(Lavoro(QStringLiteral("FileDocumenti/FileCorpiImmagini/0SENZACDI.cdi")));
    Scrivi(QStringLiteral("FileDocumenti/FileCorpiOriginali/0ORFANO.cdo"));
    Scrivi(QStringLiteral("FileDocumenti/note.txt"));

    Avvia();

    EXPECT_EQ(caricati, std::vector<QString>{QStringLiteral("0OK")});
    const QString quarantena = Lavoro(QStringLiteral("FileDocumenti/") + ColListaDocumenti::CartellaQuarantena());
    // What is left of a set is moved file by file: the header and the body of 0SENZACDI come from
    // different folders and end up side by side in quarantine under their own names. Each move has
    // its own log line of type 2 with both paths.
    for (const auto& [origine, nome] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("FileDocumenti/0SENZACDI.hst"), QStringLiteral("0SENZACDI.hst")},
             {QStringLiteral("FileDocumenti/FileCorpiOriginali/0SENZACDI.cdo"), QStringLiteral("0SENZACDI.cdo")},
             {QStringLiteral("FileDocumenti/FileCorpiOriginali/0ORFANO.cdo"), QStringLiteral("0ORFANO.cdo")},
             {QStringLiteral("FileDocumenti/note.txt"), QStringLiteral("note.txt")}}) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_FALSE(QFileInfo::exists(Lavoro(origine)));
        EXPECT_TRUE(QFileInfo::exists(quarantena + QLatin1Char('/') + nome));
        EXPECT_TRUE(Registrato(2, QStringLiteral("InizializzaServer> File documento incompleto '%1' spostato in '%2'")
                                      .arg(Lavoro(origine), quarantena + QLatin1Char('/') + nome)));
    }
    EXPECT_TRUE(QFileInfo::exists(Lavoro(QStringLiteral("FileDocumenti/FileCorpiImmagini/0OK.cdi"))));
}

TEST_F(Avvio, UnSecondoAvvioERifiutatoCon440ELasciaIlMotoreComEra)
{
    Avvia();
    // The list pointer and the event count are noted before the second start. Finding both
    // unchanged shows that the refusal comes before any step has run and that the loaded documents
    // were not replaced.
    ColListaDocumenti* lista = engine.ListaDocumenti();
    const auto eventi = avanzamenti.size();
    QString descrizione;
    EXPECT_EQ(NumeroErrore([&] { Avvia(); }, &descrizione), 440);
    EXPECT_EQ(descrizione, QStringLiteral("Server già inizializzato"));
    EXPECT_TRUE(engine.ServerInizializzato());
    EXPECT_EQ(engine.ListaDocumenti(), lista);
    EXPECT_EQ(avanzamenti.size(), eventi);
}

TEST_F(Avvio, UnaCartellaMancanteERifiutataCon76SenzaCreareNulla)
{
    QString descrizione;
    EXPECT_EQ(NumeroErrore([&] { engine.InizializzaServer(cartella.file(QStringLiteral("manca")), QString(), false); },
                           &descrizione),
              76);
    EXPECT_EQ(descrizione, QStringLiteral("Impossibile trovare il percorso"));
    // The folder is checked ahead of the other work: no path is stored, the log is not opened, no
    // progress is announced and the missing folder is not made.
    EXPECT_FALSE(engine.ServerInizializzato());
    EXPECT_TRUE(engine.PercorsoApplicazione().isEmpty());
    EXPECT_FALSE(ProvaObjVelmora::objLog(engine)->LogAttivo());
    EXPECT_TRUE(avanzamenti.empty());
    EXPECT_FALSE(QFileInfo::exists(cartella.file(QStringLiteral("manca"))));
}

TEST_F(Avvio, UnAvvioFallitoAMetaRilasciaTuttoESollevaLErroreNumerato)
{
    // A file where a work folder must be: the folder cannot be created.
    Scrivi(QStringLiteral("FileDocumenti"));
    QString descrizione;
    EXPECT_EQ(NumeroErrore([&] { Avvia(); }, &descrizione), 75);
    // The description carries the full path that failed, which tells the caller which of the work
    // folders stopped the start.
    EXPECT_EQ(descrizione, QStringLiteral("Errore di accesso al percorso/file: '%1'").arg(Lavoro(QStringLiteral("FileDocumenti"))));
    EXPECT_FALSE(engine.ServerInizializzato());
    EXPECT_FALSE(engine.ServerOccupato());
    // By the step that fails, earlier steps have already created objects. The link that no longer
    // locks, the missing timer and the missing printer information show that these were released
    // and not left for the next start to trip over.
    EXPECT_EQ(ProvaObjVelmora::LegameDocumenti(&engine).lock(), nullptr);
    EXPECT_EQ(ProvaObjVelmora::TimerServer(engine), nullptr);
    EXPECT_TRUE(engine.VersioneFaxModem().isEmpty());
    EXPECT_EQ(ProvaObjVelmora::PrinterInfo(engine), nullptr);
    // 440 works in both directions: it refuses a second start of a running engine, and also a
    // getter called when no start has succeeded.
    EXPECT_EQ(NumeroErrore([&] { engine.ListaDocumenti(); }), 440);
    EXPECT_FALSE(ProvaObjVelmora::objLog(engine)->LogAttivo());
    // A failed start cleans up without announcing it: the ObjVelmoraArresto events belong to
    // TerminaServer.
    EXPECT_TRUE(arresti.empty());
    EXPECT_TRUE(Registrato(3, QStringLiteral("InizializzaServer> Avvio del server non riuscito: 75 - ") + descrizione));

    // Nothing is left half-started: once the folder can be made, the start goes through.
    QFile::remove(Lavoro(QStringLiteral("FileDocumenti")));
    Avvia();
    EXPECT_TRUE(engine.ServerInizializzato());
}

TEST_F(Avvio, UnErroreDelClienteDuranteLAvvioLoAnnullaERaggiungeIlChiamante)
{
    // Added beside the fixture's own handler of the same event. Since the connection is direct,
    // the exception is thrown inside the engine's emit, at 30 per cent, when part of the objects
    // already exist.
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraInizializzazione, &engine,
                     [](const QString&, quint8 p) {
                         if (p == 30)
                             throw std::runtime_error("guasto");
                     },
                     Qt::DirectConnection);
    QString descrizione;
    // The client's std::runtime_error reaches the caller as a VelmoraError with number 51, its
    // text kept after 'Errore interno: '. Unconverted, it would pass through NumeroErrore and fail
    // the test.
    EXPECT_EQ(NumeroErrore([&] { Avvia(); }, &descrizione), 51);
    EXPECT_EQ(descrizione, QStringLiteral("Errore interno: guasto"));
    EXPECT_FALSE(engine.ServerInizializzato());
    EXPECT_EQ(ProvaObjVelmora::LegameDocumenti(&engine).lock(), nullptr);
}

TEST_F(Avvio, LArrestoSegueLOrdineELePercentualiERendeIlMotoreRiavviabile)
{
    DocumentiArchiviati::Scrivi(Lavoro(), {{QStringLiteral("0A"), vltdFax, vlsdInCoda}});
    Avvia();
    // Taken while the engine runs, so that after the stop the same link can be asked for its
    // owner, which must be gone.
    const auto link = ProvaObjVelmora::LegameDocumenti(&engine);
    engine.TerminaServer();

    // The order matters as much as the numbers: the e-mail server stops first, the three queues
    // are released before the document list, and the log closes last, at 99, so that it is still
    // there for the steps before it.
    const std::vector<std::pair<QString, int>> attesi = {
        {QStringLiteral("Arresto del server email in corso..."), 0},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'Lista Stampe' in corso..."), 10},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'Lista Fax' in corso..."), 15},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'Lista Email' in corso..."), 20},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'Lista Documenti' in corso..."), 25},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'Formati Pagine' in corso..."), 30},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'Percorsi Immagini' in corso..."), 35},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'Comandi Caratteri' in corso..."), 45},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'Proprietà Stampe' in corso..."), 50},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'Proprietà Fax' in corso..."), 55},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'Proprietà Email' in corso..."), 60},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'Proprietà Notifica' in corso..."), 65},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'Printer Direct' in corso..."), 70},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'Fax Server' in corso..."), 75},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'Email Server' in corso..."), 80},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'Printer Info' in corso..."), 85},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'Oggetti Locali' in corso..."), 90},
        {QStringLiteral("Eliminazione riferimenti in memoria di 'frmNeed' in corso..."), 95},
        {QStringLiteral("Arresto di 'Oggetto Log' in corso..."), 99},
        {QStringLiteral("Server terminato"), 100},
    };
    EXPECT_EQ(arresti, attesi);
    EXPECT_FALSE(engine.ServerInizializzato());
    EXPECT_EQ(ProvaObjVelmora::Proprietario(link), nullptr);
    EXPECT_EQ(NumeroErrore([&] { engine.ListaFax(); }), 440);
    EXPECT_TRUE(Registrato(1, QStringLiteral("ObjVelmora_TerminaServer> Server terminato")));
    // The stop drops documents from memory only. The header file stays on disk, and the second
    // start below loads the fax from it into the same queue.
    EXPECT_TRUE(QFileInfo::exists(Lavoro(QStringLiteral("FileDocumenti/0A.hfx"))));

    // Emptied so that the comparison below sees only what the second start loads.
    caricati.clear();
    Avvia();
    EXPECT_TRUE(engine.ServerInizializzato());
    EXPECT_EQ(caricati, std::vector<QString>{QStringLiteral("0A")});
    EXPECT_TRUE(engine.ListaFax()->FaxInCoda()->ExistsDocumento(QStringLiteral("0A")));
}

TEST_F(Avvio, LArrestoERifiutatoMentreIlMotoreEOccupato)
{
    Avvia();
    // The flag is set by hand to imitate an engine at work. TerminaServer then returns without an
    // exception, so the refusal shows only in the log line of type 2, the lack of stop events and
    // the engine still being started.
    ProvaObjVelmora::setServerOccupato(engine, true);
    engine.TerminaServer();
    // Lowered again so that a later stop is not refused because of it.
    ProvaObjVelmora::setServerOccupato(engine, false);
    EXPECT_TRUE(engine.ServerInizializzato());
    EXPECT_TRUE(arresti.empty());
    EXPECT_TRUE(Registrato(2, QStringLiteral("ObjVelmora_TerminaServer> Server occupato")));
}

TEST_F(Avvio, ConLInoltroDelLogNessunEventoDiLogDopoIlNovantaPerCento)
{
    Avvia(QString(), true);
    EXPECT_FALSE(eventiLog.empty());
    // Holds the number of forwarded lines at the 90 per cent event. If the size is the same after
    // the stop, no line was forwarded in the last steps.
    std::size_t finoAlNovanta = 0;
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraArresto, &engine,
                     [&](const QString&, quint8 p) {
                         if (p == 90)
                             finoAlNovanta = eventiLog.size();
                     },
                     Qt::DirectConnection);
    engine.TerminaServer();
    EXPECT_EQ(eventiLog.size(), finoAlNovanta);
    // The closing line is still written to the inner log after that point; what ends at 90 is the
    // forwarding to the client.
    EXPECT_TRUE(Registrato(1, QStringLiteral("ObjVelmora_TerminaServer> Server terminato")));
}

TEST_F(Avvio, UnIntervalloDiZeroSecondiNonFaGirareIlTimer)
{
    Avvia();
    objTimer* timer = ProvaObjVelmora::TimerServer(engine);
    // With zero seconds, leaving the pause does not start the timer. A later value above zero
    // starts it at once, because the engine is no longer paused: 5 seconds become 5000
    // milliseconds.
    engine.setIntervalloServer(0);
    engine.setServerInPausa(false);
    EXPECT_FALSE(timer->TimerEnabled());
    engine.setIntervalloServer(5);
    EXPECT_TRUE(timer->TimerEnabled());
    EXPECT_EQ(timer->TimerInterval(), 5000);
    engine.setIntervalloServer(0);
    EXPECT_FALSE(timer->TimerEnabled());
    // The timer is held to 60000 milliseconds, while the property keeps the value it was given:
    // 100 seconds runs as 60 but is read back as 100.
    engine.setIntervalloServer(100);
    EXPECT_EQ(timer->TimerInterval(), 60000);
    EXPECT_EQ(engine.IntervalloServer(), 100);
    engine.setServerInPausa(true);
    EXPECT_FALSE(timer->TimerEnabled());
}

// The engine's tray icon: shown while the started engine runs unpaused, hidden by a pause and by the stop.
TEST_F(Avvio, LIconaNelTraySegueLaPausaESparisceAllArresto)
{
    std::vector<bool> mostrata;
    QObject::connect(&engine, &ObjVelmora::IconaTrayCambiata, &engine, [&](bool m) { mostrata.push_back(m); });
    Avvia();
    EXPECT_FALSE(engine.IconaTrayMostrata());
    engine.setServerInPausa(false);
    EXPECT_TRUE(engine.IconaTrayMostrata());
    engine.setServerInPausa(true);
    EXPECT_FALSE(engine.IconaTrayMostrata());
    engine.setServerInPausa(false);
    engine.TerminaServer();
    EXPECT_FALSE(engine.IconaTrayMostrata());
    // The stop comes while the icon is shown, with no pause before it, and has to hide it by
    // itself. That makes five events: the start, resume, pause, resume, stop.
    EXPECT_EQ(mostrata, (std::vector<bool> {false, true, false, true, false}));   // the start pauses
}

TEST_F(Avvio, LeImpostazioniDiConnessionePassanoAlServerEmail)
{
    Avvia();
    CProprietaRAS* ras = engine.ProprietaRAS();
    ras->setConnessioneLAN(true);
    ras->setNomeConnessione(QStringLiteral("Ufficio"));
    ras->setNomeUtente(QStringLiteral("mrossi"));
    ras->setPassword(QStringLiteral("segreta"));
    ProvaObjVelmora::InizializzaAppEmailServer(engine);
    // Fetched after the initialisation and not before, since that call may put a new server in
    // place of the one made at the start.
    ObjEmailServer* server = ProvaObjVelmora::EmailServer(engine);
    ASSERT_NE(server, nullptr);
    EXPECT_TRUE(server->ServerInizializzato());
    EXPECT_TRUE(server->ProprietaConnessione().ConnessioneLAN());
    EXPECT_EQ(server->ProprietaConnessione().NomeConnessione(), QStringLiteral("Ufficio"));
    EXPECT_EQ(server->ProprietaConnessione().NomeUtente(), QStringLiteral("mrossi"));
    EXPECT_EQ(server->DirectoryRapportiEmail(), Lavoro(QStringLiteral("FileDocumenti/Rapporti Email")));
    // Covers the lines of the start as well as those of the new initialisation: the password must
    // not appear in the log under any type.
    for (const QString& riga : righe)
        EXPECT_FALSE(riga.contains(QStringLiteral("segreta")));
}

} // namespace

TEST_F(Avvio, UnaCartellaDiLavoroCheEUnCollegamentoERifiutataSenzaToccareIlBersaglio)
{
    // Each entry takes a turn as a link to a folder outside the work folder. The list goes beyond
    // the folders checked on an empty start, with TmpVelSrv, the two Logs folders and Quarantena.
    const char* const cartelle[] = {
        "TmpVelSrv", "FileDocumenti", "FileDocumenti/FileCorpiOriginali", "FileDocumenti/FileCorpiImmagini",
        "FileDocumenti/Rapporti Fax", "FileDocumenti/Rapporti Email", "FileDocumenti/FileBodyEmail",
        "ImmaginiStandard", "Logs", "FileDocumenti/Logs", "FileDocumenti/Quarantena",
    };
    const QString fuori = cartella.file(QStringLiteral("fuori"));
    QDir().mkpath(fuori);
    QFile prezioso(fuori + QStringLiteral("/prezioso.hfx"));
    ASSERT_TRUE(prezioso.open(QIODevice::WriteOnly));
    prezioso.write("non toccare");
    prezioso.close();
    // Kept for the comparison in the loop: changing permissions through a link would change those
    // of its target.
    const auto permessi = QFileInfo(fuori).permissions();
    for (const char* relativo : cartelle) {
        SCOPED_TRACE(relativo);
        // Each case gets its own work folder, so a link left by one does not affect the next.
        // Slashes become dashes: 'FileDocumenti/Logs' uses 'lavoro-FileDocumenti-Logs'.
        const QString lavoro = cartella.file(QStringLiteral("lavoro-") + QString::fromLatin1(relativo).replace('/', '-'));
        const QString link = lavoro + QLatin1Char('/') + QLatin1String(relativo);
        // Makes the parent as a real folder, so that for a nested entry such as
        // 'FileDocumenti/Logs' only the last part of the path is a link and the start must get
        // that far to notice it.
        QDir().mkpath(QFileInfo(link).path());
        ASSERT_TRUE(QFile::link(fuori, link));

        // A new engine for each folder, destroyed at the end of the pass, so no state carries over
        // from one refusal to the next.
        ObjVelmora motore;
        QString descrizione;
        // The same number as for a plain file in the folder's place, and the description names the
        // link, not the folder it points to.
        EXPECT_EQ(NumeroErrore([&] { motore.InizializzaServer(lavoro, QString(), false); }, &descrizione), 75);
        EXPECT_EQ(descrizione, QStringLiteral("Errore di accesso al percorso/file: '%1'").arg(link));
        EXPECT_FALSE(motore.ServerInizializzato());
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        // Hidden entries are listed too, so a file or folder created through the link would show
        // up, whatever its name.
        EXPECT_EQ(QDir(fuori).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("prezioso.hfx")});
        EXPECT_EQ(QFileInfo(fuori).permissions(), permessi);
    }
    ASSERT_TRUE(prezioso.open(QIODevice::ReadOnly));
    EXPECT_EQ(prezioso.readAll(), QByteArray("non toccare"));
}
