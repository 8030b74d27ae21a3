/*
 * Starts and stops the server on a working folder, owns the document list, queues, settings and
 * outer services, and turns internal events into Qt signals. InizializzaServer locks the folder,
 * opens the log and runs AvviaServer, which builds the parts in order of need. A failed start goes
 * through AnnullaAvvio, a regular stop through TerminaServer, and both free the parts in
 * RilasciaOggetti. The timer made at the start drives CicloInterno and runs while the server is
 * started, not paused and has an interval above 0.
 */
#include "engine/server/ObjVelmora.h"

#include "common/ErrorReport.h"
#include "common/FinestreOggetto.h"
#include "common/Italiano.h"
#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "common/Versione.h"
#include "components/email/CProprietaConnessione.h"
#include "components/email/ObjEmailServer.h"
#include "components/faxmodem/ObjAppFaxModem.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/faxmodem/ObjFaxModemFinder.h"
#include "components/log/ObjLogs.h"
#include "components/printerinfo/ObjInfoStampanti.h"
#include "components/timer/objTimer.h"
#include "engine/channels/StradaFax.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/Comuni.h"
#include "engine/document/LetturaTestate.h"
#include "engine/document/OccupatoGuard.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/formats/ColFormatiPagine.h"
#include "engine/formats/ColPercorsiImmagini.h"
#include "engine/formats/frmNeed.h"
#include "engine/import/ImportazioneInCorso.h"
#include "engine/queues/ConsegneInCorso.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaNotifica.h"
#include "engine/queues/CProprietaRAS.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/ControlloFileDocumenti.h"
#include "engine/server/ObjVelmoraFacce.h"
#include "engine/server/cycle/CicloInterno.h"
#include "platform/print/RawPrintJob.h"

#include <QFileInfo>
#include <QStringBuilder>
#include <algorithm>
#include <functional>
#include <future>

namespace {

// Source name given with the errors raised and reported from here.
const QString sorgente = QStringLiteral("ObjVelmora");

// The work folders of the start, in the order they are created.
const char* const cartelleDiLavoro[] = {
    "FileDocumenti",
    "FileDocumenti/FileCorpiOriginali",
    "FileDocumenti/FileCorpiImmagini",
    "FileDocumenti/Rapporti Fax",
    "FileDocumenti/Rapporti Email",
    "FileDocumenti/FileBodyEmail",
    "ImmaginiStandard",
};

// Work folders made on demand; where they exist they must be real folders too.
const char* const cartelleSuRichiesta[] = {
    "TmpVelSrv",
    "Logs",
    "FileDocumenti/Logs",
    "FileDocumenti/Quarantena",
};

// A work folder that is a symbolic link (or not a folder, or cannot be made) is refused, never followed.
void RifiutaCartella(const std::optional<QString>& percorso)
{
    // No value means the folder passed; a value is the refused path, quoted in the error.
    if (percorso)
        GeneraErrore(75, sorgente, QStringLiteral("Errore di accesso al percorso/file: '") + *percorso
                                       + QStringLiteral("'"));
}

} // namespace

// Makes only the parts that need no working folder. Members are initialised in the order the class
// declares them, so m_facce has to be declared before m_stradaFax and m_cicloInterno, which are
// built on it.
ObjVelmora::ObjVelmora(QObject* parent)
    : QObject(parent), m_facce(std::make_unique<Facce>(*this)), m_objLog(std::make_unique<ObjLogs>()),
      m_stradaFax(std::make_unique<StradaFax>(*m_facce)), m_cicloInterno(std::make_unique<CicloInterno>(*m_facce))
{
}

// Stops a server still running, then removes its temporary folder. Exceptions are reported and
// held here, because one that leaves a destructor ends the program.
ObjVelmora::~ObjVelmora()
{
    try {
        if (ServerInizializzato())
            TerminaServer();
        // The path is still set after a stop. The check keeps an engine that has no folder from
        // building "/TmpVelSrv" at the root.
        if (!m_strPercorsoApplicazione.isEmpty())
            Percorsi::RimuoviCartella(m_strPercorsoApplicazione + QStringLiteral("/TmpVelSrv"));
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(sorgente, QStringLiteral("Class_Terminate"), errore);
    }
}

// Passes from the beginning of the start, not from its end: InizializzaServer sets the flag before
// AvviaServer builds the parts. A getter called from an event during the start can therefore pass
// this check and still return null.
void ObjVelmora::RichiedeAvvio() const
{
    if (!m_blnServerInizializzato)
        GeneraErrore(440, sorgente, QStringLiteral("Il server non è stato inizializzato"));
}

void ObjVelmora::EventoLog(const QString& testo, LogTipiEventi tipo) const
{
    m_objLog->EventoLog(testo, tipo);
}

// ---- public interface ----

CComandiCaratteri* ObjVelmora::ComandiCaratteri() const
{
    RichiedeAvvio();
    // The engine keeps ownership of what these getters return. RilasciaOggetti lets go of it, so a
    // caller must not hold the pointer past a stop.
    return m_objComandiCaratteri.get();
}

// AnnullaFaxModem goes out by reference: a directly connected listener can set it, and the caller
// finds the answer when this returns. The other raisers with such a flag work the same way.
void ObjVelmora::GeneraObjVelmoraAvanzamentoFaxModem(qint32 FaxManJrStatoCorrente,
                                                     const QString& DescrizioneStatoCorrente, qint32 TotalePagine,
                                                     qint32 PaginaCorrenteAssoluta, qint32 PaginaCorrenteDocumento,
                                                     quint8 PercentualePaginaCorrenteDocumento,
                                                     ObjDocumento* objectDocumentoCorrente, bool& AnnullaFaxModem)
{
    emit ObjVelmoraAvanzamentoFaxModem(FaxManJrStatoCorrente, DescrizioneStatoCorrente, TotalePagine,
                                       PaginaCorrenteAssoluta, PaginaCorrenteDocumento,
                                       PercentualePaginaCorrenteDocumento, objectDocumentoCorrente, AnnullaFaxModem);
}

ColListaDocumenti* ObjVelmora::ListaDocumenti() const
{
    RichiedeAvvio();
    return m_colListaDocumenti.get();
}

ColListaStampe* ObjVelmora::ListaStampe() const
{
    RichiedeAvvio();
    return m_colListaStampe.get();
}

ColListaFax* ObjVelmora::ListaFax() const
{
    RichiedeAvvio();
    return m_colListaFax.get();
}

ColListaEmail* ObjVelmora::ListaEmail() const
{
    RichiedeAvvio();
    return m_colListaEmail.get();
}

ColFormatiPagine* ObjVelmora::FormatiPagine() const
{
    RichiedeAvvio();
    return m_colFormatiPagine.get();
}

ColPercorsiImmagini* ObjVelmora::PercorsiImmagini() const
{
    RichiedeAvvio();
    return m_colPercorsiImmagini.get();
}

// Takes seconds. The timer gets at most 60000 ms: 3 gives 3000, while 90 is kept as 90 but ticks
// every 60000. 0 switches the timer off. Before the start there is no timer and the value is only
// stored; AvviaServer then replaces it with 3.
void ObjVelmora::setIntervalloServer(quint8 valore)
{
    m_bytIntervalloServer = valore;
    if (m_timerServer) {
        // Stopped before it takes an interval of 0, which would tick without pause.
        if (valore == 0)
            m_timerServer->setTimerEnabled(false);
        m_timerServer->setTimerInterval(std::min<qint32>(valore * 1000, 60000));
    }
    // Comes after the new interval is in place, so a timer switched on here already runs with it.
    AggiornaTimer();
}

// Needs a started server, or error 440 is raised. AvviaServer can call it because the flag is
// already set by then.
void ObjVelmora::setServerInPausa(bool valore)
{
    RichiedeAvvio();
    m_blnServerInPausa = valore;
    AggiornaTimer();
    AggiornaIconaTray();
}

// Works the state out anew from all three conditions instead of switching it over, so the setters
// can call it in any order. Without a timer it does nothing.
void ObjVelmora::AggiornaTimer()
{
    if (m_timerServer)
        m_timerServer->setTimerEnabled(m_blnServerInizializzato && !m_blnServerInPausa && m_bytIntervalloServer > 0);
}

// The icon is shown while the server is not paused. The signal goes out at each call, even when
// the value has not changed.
void ObjVelmora::AggiornaIconaTray()
{
    m_iconaTrayMostrata = !m_blnServerInPausa;
    emit IconaTrayCambiata(m_iconaTrayMostrata);
}

void ObjVelmora::setModoAsincrono(bool valore)
{
    // While the engine is busy the mode stays as it was.
    if (OccupatoGuard::Rifiuta(Documenti(), QStringLiteral("ModoAsincrono")))
        return;
    m_blnModoAsincrono = valore;
}

// The folder is checked before the lock, and the lock taken before path and log are set, so a
// refused call leaves nothing behind. After a successful start the server is paused with an
// interval of 3 seconds: work begins when the caller ends the pause.
void ObjVelmora::InizializzaServer(const QString& PercorsoDiLavoroApplizazione, const QString& SiglaCliente,
                                   bool GeneraVelmoraEventoLog)
{
    if (m_blnServerInizializzato)
        GeneraErrore(440, sorgente, QStringLiteral("Server già inizializzato"));
    if (PercorsoDiLavoroApplizazione.isEmpty() || !QFileInfo(PercorsoDiLavoroApplizazione).isDir())
        GeneraErrore(76, sorgente, QStringLiteral("Impossibile trovare il percorso"));
    QString percorso = PercorsoDiLavoroApplizazione;
    // Later paths are made by adding "/...", so one closing separator is dropped: "/srv/vel/"
    // becomes "/srv/vel". A lone "/" is kept, as it would otherwise become empty.
    if (percorso.size() > 1 && (percorso.endsWith(QLatin1Char('\\')) || percorso.endsWith(QLatin1Char('/'))))
        percorso.chop(1);
    // Another engine's folder is left as it is: its import and its queues live there.
    if (!m_bloccoCartella.Blocca(percorso))
        GeneraErrore(70, sorgente, QStringLiteral("La cartella di lavoro '") + percorso
                                       + QStringLiteral("' è già in uso da un altro server"));
    setPercorsoApplicazione(percorso);
    m_objLog->InizializzaLog(QStringLiteral("Velcore"), percorso, true);
    EventoLog(QStringLiteral("InizializzaServer> Inizializzazione server su percorso '") + percorso
                  + QStringLiteral("' in corso..."),
              lgmInformazione);
    // Set before the start is done because AvviaServer calls setServerInPausa, which raises error
    // 440 without it. AnnullaAvvio takes it back if the start fails.
    m_blnServerInizializzato = true;
    try {
        AvviaServer(SiglaCliente, GeneraVelmoraEventoLog);
    } catch (const VelmoraError& errore) {
        // The rollback comes before the error goes on, so the caller gets it with the folder
        // unlocked and can try again. This error keeps its own number.
        AnnullaAvvio(QStringLiteral("%1 - %2").arg(errore.Number()).arg(errore.Description()));
        throw;
    } catch (const std::exception& errore) {
        const QString descrizione = QString::fromLocal8Bit(errore.what());
        AnnullaAvvio(QStringLiteral("51 - ") + descrizione);
        // Other exceptions leave as error 51, so the caller has one kind of error to handle.
        GeneraErrore(51, sorgente, QStringLiteral("Errore interno: ") + descrizione);
    } catch (...) {
        AnnullaAvvio(QStringLiteral("51 - errore sconosciuto"));
        GeneraErrore(51, sorgente, QStringLiteral("Errore interno"));
    }
    // The busy flags are cleared after a good start too, as AnnullaAvvio does after a failed one.
    m_blnServerOccupato = false;
    m_blnServerOccupatoInterno = false;
    EventoLog(QStringLiteral("InizializzaServer> Server inizializzato. Percorso applicazione: '") + percorso
                  + QStringLiteral("'"),
              lgmInformazione);
}

// Runs the start phase by phase, with progress rising from 5 to 100. The order matters: the link
// before the objects that hold it, the settings before the services that read them, the work
// folders before the documents in them. An exception here is left to InizializzaServer, which
// undoes the whole start.
void ObjVelmora::AvviaServer(const QString& SiglaCliente, bool GeneraVelmoraEventoLog)
{
    // ImpostaStampantePdf uses this instance further on, and RilasciaOggetti unloads it as its
    // last step.
    frmNeed::Istanza();
    FinestreOggetto<ObjVelmora>::Carica(*this);
    CreaCollezioni();
    CreaClassi();
    CreaServerEsterni(GeneraVelmoraEventoLog);

    GeneraObjVelmoraInizializzazione(QStringLiteral("Inizializzazione del servizio fax in corso..."), 17);
    if (m_rilevaFaxModemAllAvvio) {
        bool modemTrovato = false;
        // The result is not read: a start without a modem goes on, and the outcome stays in the
        // fax settings and in the log. With detection off, m_objAppFaxModem stays null and
        // VersioneFaxModem gives "".
        InizializzaAppFaxModem(modemTrovato);
    }

    GeneraObjVelmoraInizializzazione(QStringLiteral("Inizializzazione del servizio email in corso..."), 21);
    m_objAppEmailServer->InizializzaServer(m_strPercorsoApplicazione);

    GeneraObjVelmoraInizializzazione(QStringLiteral("Inizializzazione del percorso immagini di 'Default' in corso..."),
                                     25);
    m_colPercorsiImmagini->CreaPercorsoDiDefault();
    GeneraObjVelmoraInizializzazione(QStringLiteral("Inizializzazione del formato pagina di 'Default' in corso..."), 30);
    m_colFormatiPagine->CreaFormatoDiDefault();

    m_timerServer = std::make_shared<objTimer>();
    // Direct, so the internal cycle runs inside the timer's event and has ended when the timer
    // goes on.
    connect(m_timerServer.get(), &objTimer::TimerEvent, this, &ObjVelmora::TimerServer_TimerEvent,
            Qt::DirectConnection);
    // The pause comes before the interval. The started flag is already true, so
    // setIntervalloServer(3) on a server not paused would switch the timer on while the documents
    // are still to be loaded.
    setServerInPausa(true);
    setIntervalloServer(3);

    CaricaFormatiDatabase(SiglaCliente);
    CreaAmbienteDiLavoro();
    // Follows CreaAmbienteDiLavoro, which makes the folders read here and clears away interrupted
    // imports.
    CaricaDocumenti();

    GeneraObjVelmoraInizializzazione(QStringLiteral("Caricamento percorsi immagini in corso..."), 95);
    m_colPercorsiImmagini->CaricaPercorsi();
    GeneraObjVelmoraInizializzazione(QStringLiteral("Caricmento in corso..."), 100);
}

void ObjVelmora::CreaCollezioni()
{
    GeneraObjVelmoraInizializzazione(QStringLiteral("Creazione collezioni dei documenti in corso..."), 5);
    // Has to come first: LegameDocumenti and LegameCode give out weak pointers to this link, and
    // until it exists they are empty. CreaClassi relies on it too.
    CreaLegame();
    m_colListaDocumenti = std::make_shared<ColListaDocumenti>();
    m_colListaDocumenti->setContainer_ObjVelmora(LegameDocumenti());
    m_colListaStampe = std::make_shared<ColListaStampe>();
    m_colListaStampe->setContainer_ObjVelmora(LegameCode());
    m_colListaFax = std::make_shared<ColListaFax>();
    m_colListaFax->setContainer_ObjVelmora(LegameCode());
    m_colListaEmail = std::make_shared<ColListaEmail>();
    m_colListaEmail->setContainer_ObjVelmora(LegameCode());
    m_colFormatiPagine = std::make_shared<ColFormatiPagine>();
    m_colFormatiPagine->setContainer_ObjVelmora(LegameDocumenti());
    m_colPercorsiImmagini = std::make_shared<ColPercorsiImmagini>();
    m_colPercorsiImmagini->setContainer_ObjVelmora(LegameDocumenti());
}

// Runs between CreaCollezioni, which makes the link used here, and CreaServerEsterni, where
// ImpostaStampantePdf reads the email settings. The character commands get the document side of
// the link, the settings the queue side.
void ObjVelmora::CreaClassi()
{
    GeneraObjVelmoraInizializzazione(QStringLiteral("Creazioni classi dell' oggetto 'Velcore' in corso..."), 9);
    m_objComandiCaratteri = std::make_shared<CComandiCaratteri>();
    // The commands log their loading through the link.
    m_objComandiCaratteri->setContainer_ObjVelmora(LegameDocumenti());
    m_objProprietaFax = std::make_shared<CProprietaFax>();
    m_objProprietaFax->setContainer_ObjVelmora(LegameCode());
    m_objProprietaStampa = std::make_shared<CProprietaStampa>();
    m_objProprietaStampa->setContainer_ObjVelmora(LegameCode());
    m_objProprietaEmail = std::make_shared<CProprietaEmail>();
    m_objProprietaEmail->setContainer_ObjVelmora(LegameCode());
    m_objProprietaNotifica = std::make_shared<CProprietaNotifica>();
    m_objProprietaNotifica->setContainer_ObjVelmora(LegameCode());
    m_objProprietaRAS = std::make_shared<CProprietaRAS>();
    m_objProprietaRAS->setContainer_ObjVelmora(LegameCode());
}

void ObjVelmora::CreaServerEsterni(bool GeneraVelmoraEventoLog)
{
    GeneraObjVelmoraInizializzazione(QStringLiteral("Creazione dei server esterni in corso..."), 13);
    m_objPrintDirect = std::make_shared<RawPrintJob>();
    m_objPrinterInfo = ObjInfoStampanti::Crea();
    // Missing printer information is a warning in the log, not a reason to stop the start.
    if (const QString motivo = m_objPrinterInfo->MotivoNonDisponibile(); !motivo.isEmpty())
        EventoLog(QStringLiteral("InizializzaServer> ") + motivo, lgmAvviso);
    ImpostaStampantePdf();
    m_objAppEmailServer = std::make_shared<ObjEmailServer>();
    // Switched on last, so the lines above, such as the printer warning, go to the log but are not
    // raised as events by this switch.
    if (GeneraVelmoraEventoLog)
        setGeneraEventoLog(true);
}

// The PDF printer counts as set only with both its name and the folder of its files. With a name
// but no folder, both go out empty, which also clears a printer given before. Null settings count
// as not set.
void ObjVelmora::ImpostaStampantePdf()
{
    const CProprietaEmail* email = m_objProprietaEmail.get();
    const bool impostata = email && !email->NomeStampanteAcrobat().isEmpty() && !email->PercorsoFilePdf().isEmpty();
    const QString nome = impostata ? email->NomeStampanteAcrobat() : QString();
    frmNeed::Istanza().setStampantePdf(nome, impostata ? email->PercorsoFilePdf() : QString());
    if (m_objPrinterInfo)
        m_objPrinterInfo->setStampantePdf(nome);
}

// Falls back to the working folder, so with neither of them set the result is empty.
QString ObjVelmora::CartellaFormati() const
{
    return m_cartellaFormati.isEmpty() ? m_strPercorsoApplicazione : m_cartellaFormati;
}

void ObjVelmora::CaricaFormatiDatabase(const QString& SiglaCliente)
{
    // Without the database the default format and commands stay.
    const QString database = CartellaFormati() + QStringLiteral("/Formati.mdb");
    // A missing database is no error: the start goes on without a log line.
    if (!QFileInfo(database).isFile())
        return;
    // The page formats are loaded with SiglaCliente; the commands below take the database alone.
    m_colFormatiPagine->CaricaFormati(database, SiglaCliente);
    GeneraObjVelmoraInizializzazione(QStringLiteral("Caricamento documento comandi caratteri in corso..."), 65);
    m_objComandiCaratteri->CaricaComandi(database);
}

void ObjVelmora::CreaAmbienteDiLavoro()
{
    GeneraObjVelmoraInizializzazione(QStringLiteral("Creazione ambiente di lavoro in corso..."), 70);
    // These folders are checked, not created, and before the cleaning: emptying a TmpVelSrv that
    // is a link could delete files in another place.
    for (const char* cartella : cartelleSuRichiesta)
        RifiutaCartella(Percorsi::CartellaReale(m_strPercorsoApplicazione, QLatin1String(cartella), false));
    // Runs before the documents are checked and reloaded, so what a broken import left behind is
    // not taken for documents.
    ImportazioneInCorso::RimuoviLavoriInterrotti(m_strPercorsoApplicazione, m_objLog.get());
    Comuni::SvuotaDirectory(m_strPercorsoApplicazione + QStringLiteral("/TmpVelSrv"), m_objLog.get());
    // This time missing folders are made. "FileDocumenti" comes first in the list because the
    // folders after it lie inside it.
    for (const char* cartella : cartelleDiLavoro)
        RifiutaCartella(Percorsi::CartellaReale(m_strPercorsoApplicazione, QLatin1String(cartella)));
}

// Checks the document files, makes a document from each header that passed, then warns about
// deliveries cut off by the last stop. Progress goes from 75 for the check to 80 to 95 for the
// loading.
void ObjVelmora::CaricaDocumenti()
{
    GeneraObjVelmoraInizializzazione(QStringLiteral("Controllo dei file documenti in corso..."), 75);
    // The check and the reload log a few records a document: they are written to the file in groups.
    const ObjLogs::Gruppo gruppo(m_objLog.get());
    // A reloaded document's log opens at its first use; the files of the logs are made sure of from one look at
    // their folder, taken while the check runs (it moves nothing there), a missing one made by opening its log now.
    std::future<QSet<QString>> logAvanti
        = std::async(std::launch::async, ControlloFileDocumenti::LogPresenti, m_strPercorsoApplicazione);
    // Filled in by Controlla through the pointer, and used below as the total of the progress.
    qsizetype file = 0;
    const QStringList testate = ControlloFileDocumenti::Controlla(m_strPercorsoApplicazione, m_objLog.get(), &file);
    const QString cartella = m_strPercorsoApplicazione + QStringLiteral("/FileDocumenti");
    // Waits for the look at the folder and throws here what that task threw. If Controlla fails
    // first, the future's destructor still waits for the task, as std::async with launch::async
    // requires.
    const QSet<QString> logPresenti = logAvanti.get();
    // The headers are read ahead while the documents before them are made.
    LetturaTestate lettura(cartella, testate);
    qsizetype k = 0;
    for (const QString& nome : testate) {
        ++k;
        // The share of headers done, spread over 15 points: with file at 40, the tenth gives 10 /
        // 40 * 15 = 3.75, and 83.75 is shown as 84. With no headers the loop does not run and
        // nothing is divided.
        const double quota = static_cast<double>(k) / static_cast<double>(file) * 15;
        GeneraObjVelmoraInizializzazione(
            QStringLiteral("Caricamento documento '") % nome % QStringLiteral("' in corso..."),
            static_cast<quint8>(Italiano::Arrotonda(80 + quota)));
        // Prossima() is called once for each name, in the order of testate; that alone pairs a
        // header with its name. Leaving the loop body before this call would give the following
        // names the wrong header.
        const ObjDocumento* documento = m_colListaDocumenti->CaricaDocumento(cartella, nome, lettura.Prossima());
        // The null check passes over a header that gave no document.
        if (documento && !logPresenti.contains(documento->IdDocumento()))
            documento->FileLog();
    }
    // Their retry follows the usual rules: the line only tells that the first attempt may have gone.
    for (ObjDocumento* documento : ConsegneInCorso::Interrotte(Documenti(), *m_colListaDocumenti)) {
        EventoLog(QStringLiteral("InizializzaServer> La consegna del documento '%1' era in corso quando il server si è "
                                 "fermato: potrebbe essere già stato recapitato")
                      .arg(documento->IdDocumento()),
                  lgmAvviso);
        // Written to the document's own log as well, to be found by whoever follows that document
        // and not the server.
        documento->EventoLogDocumento(QStringLiteral("La consegna del documento era in corso quando il server si è "
                                                     "fermato: il documento potrebbe essere già stato recapitato. Il "
                                                     "nuovo tentativo segue le regole consuete"),
                                      lgmAvviso);
    }
}

// Undoes a start that failed at any point. The reason is logged first, while the log is open; the
// log is closed before the folder is unlocked, so another engine cannot take the folder while this
// one still writes there. The started flag falls last.
void ObjVelmora::AnnullaAvvio(const QString& motivo)
{
    EventoLog(QStringLiteral("InizializzaServer> Avvio del server non riuscito: ") + motivo, lgmErrore);
    // No stop events: the listeners were not told of a completed start.
    RilasciaOggetti(false);
    m_blnServerOccupato = false;
    m_blnServerOccupatoInterno = false;
    EventoLog(QStringLiteral("InizializzaServer> Oggetti del server rilasciati"), lgmErrore);
    m_objLog->TerminaLog();
    m_bloccoCartella.Rilascia();
    m_blnServerInizializzato = false;
}

// Stops a started server; on one that is not started it does nothing, so a second call does no
// harm.
void ObjVelmora::TerminaServer()
{
    // A busy engine is not stopped: the server goes on running, which the caller can tell from
    // ServerInizializzato.
    if (OccupatoGuard::Rifiuta(Documenti(), QStringLiteral("ObjVelmora_TerminaServer")))
        return;
    if (!m_blnServerInizializzato)
        return;
    // The timer stops before anything else, so no new cycle begins on parts about to be released.
    if (m_timerServer)
        m_timerServer->setTimerEnabled(false);
    EventoLog(QStringLiteral("ObjVelmora_TerminaServer> Arresto server in corso..."), lgmInformazione);
    RilasciaOggetti(true);
    EventoLog(QStringLiteral("ObjVelmora_TerminaServer> Server terminato"), lgmInformazione);
    // RilasciaOggetti has announced 0 to 95; the log and the end of the stop take 99 and 100.
    GeneraObjVelmoraArresto(QStringLiteral("Arresto di 'Oggetto Log' in corso..."), 99);
    m_objLog->TerminaLog();
    // Unlocked after the log is closed, for the same reason as in AnnullaAvvio.
    m_bloccoCartella.Rilascia();
    m_blnServerInizializzato = false;
    // Raised when the flag is down and the folder free, so a listener sees a stopped server.
    GeneraObjVelmoraArresto(QStringLiteral("Server terminato"), 100);
}

// Serves both the regular stop and a failed start, so it can meet an engine only partly built:
// each step has to bear a null part, and resetting an empty pointer does nothing. With annuncia
// false the steps run without events.
void ObjVelmora::RilasciaOggetti(bool annuncia)
{
    // Repeated here because AnnullaAvvio does not stop the timer itself.
    if (m_timerServer)
        m_timerServer->setTimerEnabled(false);
    // Each step goes on after a failure of the one before: what is left is released in any case.
    const auto passo = [&](const QString& messaggio, quint8 percentuale, const std::function<void()>& azione) {
        try {
            if (annuncia)
                GeneraObjVelmoraArresto(messaggio, percentuale);
            azione();
        } catch (const std::exception& errore) {
            ErrorReport::Segnala(sorgente, QStringLiteral("TerminaServer"), errore);
            EventoLog(QStringLiteral("ObjVelmora_TerminaServer> ") + QString::fromLocal8Bit(errore.what()), lgmErrore);
        }
    };
    // Adds the common wording to the steps that only drop an object.
    const auto riferimenti = [&](const QString& oggetto, quint8 percentuale, const std::function<void()>& azione) {
        passo(QStringLiteral("Eliminazione riferimenti in memoria di '") + oggetto + QStringLiteral("' in corso..."),
              percentuale, azione);
    };
    // The mail server is stopped while the other parts still exist; the object itself is dropped
    // much later, at 80.
    passo(QStringLiteral("Arresto del server email in corso..."), 0, [this] {
        if (m_objAppEmailServer)
            m_objAppEmailServer->TerminaServer();
    });
    // The three queues go before the document list whose documents they work on.
    riferimenti(QStringLiteral("Lista Stampe"), 10, [this] { m_colListaStampe.reset(); });
    riferimenti(QStringLiteral("Lista Fax"), 15, [this] { m_colListaFax.reset(); });
    riferimenti(QStringLiteral("Lista Email"), 20, [this] { m_colListaEmail.reset(); });
    riferimenti(QStringLiteral("Lista Documenti"), 25, [this] { m_colListaDocumenti.reset(); });
    riferimenti(QStringLiteral("Formati Pagine"), 30, [this] { m_colFormatiPagine.reset(); });
    riferimenti(QStringLiteral("Percorsi Immagini"), 35, [this] { m_colPercorsiImmagini.reset(); });
    riferimenti(QStringLiteral("Comandi Caratteri"), 45, [this] { m_objComandiCaratteri.reset(); });
    riferimenti(QStringLiteral("Proprietà Stampe"), 50, [this] { m_objProprietaStampa.reset(); });
    riferimenti(QStringLiteral("Proprietà Fax"), 55, [this] { m_objProprietaFax.reset(); });
    riferimenti(QStringLiteral("Proprietà Email"), 60, [this] { m_objProprietaEmail.reset(); });
    // The dial-up settings go with the notification settings.
    riferimenti(QStringLiteral("Proprietà Notifica"), 65, [this] {
        m_objProprietaNotifica.reset();
        m_objProprietaRAS.reset();
    });
    riferimenti(QStringLiteral("Printer Direct"), 70, [this] { m_objPrintDirect.reset(); });
    riferimenti(QStringLiteral("Fax Server"), 75, [this] { m_objAppFaxModem.reset(); });
    riferimenti(QStringLiteral("Email Server"), 80, [this] { m_objAppEmailServer.reset(); });
    riferimenti(QStringLiteral("Printer Info"), 85, [this] { m_objPrinterInfo.reset(); });
    riferimenti(QStringLiteral("Oggetti Locali"), 90, [this] {
        // Dropped after the lists and settings, which could still reach the engine through it
        // while they were being released. From here on, whatever outlives the stop finds an
        // expired link.
        m_legame.reset();
        m_timerServer.reset();
        // The log lines that follow, such as "Server terminato", are still written but no longer
        // raised as events.
        setGeneraEventoLog(false);
        // Set directly, since AggiornaIconaTray would show the icon of a server stopped while not
        // paused.
        m_iconaTrayMostrata = false;
        emit IconaTrayCambiata(false);
    });
    riferimenti(QStringLiteral("frmNeed"), 95, [this] {
        // Deleting a null pointer does nothing, so an engine without this object passes here as
        // well.
        delete m_aniTray.data();
        frmNeed::Scarica();
    });
}

void ObjVelmora::RefreshLog()
{
    m_objLog->RefreshLog();
}

CProprietaFax* ObjVelmora::ProprietaFax() const
{
    RichiedeAvvio();
    return m_objProprietaFax.get();
}

CProprietaNotifica* ObjVelmora::ProprietaNotifica() const
{
    RichiedeAvvio();
    return m_objProprietaNotifica.get();
}

CProprietaStampa* ObjVelmora::ProprietaStampa() const
{
    RichiedeAvvio();
    return m_objProprietaStampa.get();
}

CProprietaEmail* ObjVelmora::ProprietaEmail() const
{
    RichiedeAvvio();
    return m_objProprietaEmail.get();
}

CProprietaRAS* ObjVelmora::ProprietaRAS() const
{
    RichiedeAvvio();
    return m_objProprietaRAS.get();
}

QString ObjVelmora::Versione() const
{
    // The leading :: is needed: inside the class, Versione alone would name this method.
    return ::Versione::Testo();
}

QString ObjVelmora::VersioneTimer() const
{
    return m_timerServer ? m_timerServer->Versione() : QString();
}

// The component versions read the components of the start; "" without them.
QString ObjVelmora::VersionePrintDirect() const
{
    return m_objPrintDirect ? m_objPrintDirect->Version() : QString();
}

QString ObjVelmora::VersioneEmailServer() const
{
    return m_objAppEmailServer ? m_objAppEmailServer->Versione() : QString();
}

QString ObjVelmora::VersioneRas() const
{
    // Asked of the mail server component, not of the settings in m_objProprietaRAS, so it is empty
    // when that component is missing.
    return m_objAppEmailServer ? m_objAppEmailServer->VersioneRas() : QString();
}

QString ObjVelmora::VersioneSmtp() const
{
    return m_objAppEmailServer ? m_objAppEmailServer->VersioneSmtp() : QString();
}

QString ObjVelmora::VersioneFaxModem() const
{
    return m_objAppFaxModem ? m_objAppFaxModem->Versione() : QString();
}

QString ObjVelmora::VersioneStatusPrinter() const
{
    return m_objPrinterInfo ? m_objPrinterInfo->VersioneSentrino() : QString();
}

QString ObjVelmora::VersioneRulmo() const
{
    // This and VersioneStatusPrinter ask the same object: here for its own version, there for
    // VersioneSentrino.
    return m_objPrinterInfo ? m_objPrinterInfo->Versione() : QString();
}

// Gives the Italian text for an error code. The switch has no default, so a value without a case
// drops to the last line.
QString ObjVelmora::ErroreVelmoraDesc(enmObjVelmoraError CodiceErrore) const
{
    switch (CodiceErrore) {
    case ovl_NessunErrore: return QStringLiteral("Nessun errore");
    case ovl_NomeFileEsternoNonTrovato: return QStringLiteral("File esterno non trovato");
    case ovl_TipoDocumentoSconosciuto: return QStringLiteral("Tipo documento sconosciuto");
    case ovl_VersioneDatabaseFormatiErrata: return QStringLiteral("Versione database dei formati errata");
    case ovl_ServizioFaxNonDisponibile: return QStringLiteral("Servizio fax non disponibile");
    case ovl_NessunModemRilevato: return QStringLiteral("Nessun modem rilevato");
    case ovl_NomeFileNefNonTrovato: return QStringLiteral("File '.nef' non trovato");
    case ovl_NessunDocumentoStampa: return QStringLiteral("Nessun documento da stampare");
    case ovl_NessunDocumentoFax: return QStringLiteral("Nessun documento da trasmettere");
    case ovl_NessunDocumentoEmail: return QStringLiteral("Nessun documento per generare il 'PDF'");
    case ovl_ServizioStampaSospeso: return QStringLiteral("Servizio stampa disattivato");
    case ovl_ServizioFaxModemSospeso: return QStringLiteral("Servizio fax disattivato");
    case ovl_ServizioNotificaSospeso: return QStringLiteral("Servizio notifica disattivato");
    case ovl_ServizioEmailSospeso: return QStringLiteral("Servizio email disattivato");
    case ovl_ServizioFaxModemSospesoPerErrore:
        return QStringLiteral("Servizio fax disattivato per errore. Il servizio verrà ripristinato tra breve");
    case ovl_ErroreInCreazioneImmagine:
        return QStringLiteral("Errore interno nella creazione delle immagini. Il Pc sarà riavviato");
    case ovl_StampanteAcrobatNonImpostata: return QStringLiteral("Stampante 'Acrobat' non impostata");
    case ovl_PercorsoFilePDFNonImpostato: return QStringLiteral("Il percorso dei file 'PDF' non è stato impostato");
    case ovl_PercorsoFilePDFNonValido: return QStringLiteral("Il percorso dei file 'PDF' non è valido");
    case ovl_PercorsoFileRiepilogoFaxNonImpostato:
        return QStringLiteral("Percorso pubblicazione riepilogo fax non impostato");
    case ovl_PercorsoFileRiepilogoFaxNonValido: return QStringLiteral("Percorso pubblicazione riepilogo fax non valido");
    }
    // A new enumerator also ends here until it gets a case; the number in the text tells which one
    // it was.
    return QStringLiteral("Errore sconosciuto: ") + QString::number(static_cast<qint32>(CodiceErrore));
}

// ---- engine-internal members ----

void ObjVelmora::TimerServer_TimerEvent()
{
    m_cicloInterno->TimerServer_TimerEvent();
}

// The value is stored before the event, so a listener already finds it in place. Setting
// ovl_NessunErrore clears the error in silence, because GeneraObjVelmoraError does not raise it.
void ObjVelmora::setErroreVelmora(enmObjVelmoraError valore)
{
    m_enmErroreVelmora = valore;
    GeneraObjVelmoraError(valore);
}

// Replaces the collection as it is given, without linking it to the engine as CreaCollezioni does.
// Pointers taken earlier from FormatiPagine() may no longer be valid afterwards.
void ObjVelmora::setFormatiPagine(std::shared_ptr<ColFormatiPagine> valore)
{
    m_colFormatiPagine = std::move(valore);
}

void ObjVelmora::setPercorsiImmagini(std::shared_ptr<ColPercorsiImmagini> valore)
{
    m_colPercorsiImmagini = std::move(valore);
}

// Makes the fax object anew and looks for a modem. The outcome goes three ways: to blnRisultato,
// to the log and, where they exist, to the fax settings.
void ObjVelmora::InizializzaAppFaxModem(bool& blnRisultato)
{
    EventoLog(QStringLiteral("InizializzaAppFaxModem> Entra"), lgmInformazione);
    // The old object goes first: assigning the result of Crea directly would build the new one
    // while the old one is still alive.
    m_objAppFaxModem.reset();
    m_objAppFaxModem = ObjAppFaxModem::Crea();
    m_objAppFaxModem->Reset();
    ObjFaxModemFinder& finder = m_objAppFaxModem->FaxModem()->FaxModemFinder();
    finder.AutoDetect();
    // The search reports through this text: empty means a modem was found.
    if (!finder.Errore().isEmpty()) {
        EventoLog(QStringLiteral("InizializzaAppFaxModem> ") + finder.Errore(), lgmErrore);
        if (m_objProprietaFax)
            m_objProprietaFax->setErroreVelmora(ovl_ServizioFaxNonDisponibile);
        blnRisultato = false;
    } else {
        EventoLog(QStringLiteral("InizializzaAppFaxModem> ") + finder.DeviceDesc(), lgmInformazione);
        blnRisultato = true;
        // A modem found wipes out the error an earlier search may have left in the settings.
        if (m_objProprietaFax)
            m_objProprietaFax->setErroreVelmora(ovl_NessunErrore);
    }
    EventoLog(QStringLiteral("InizializzaAppFaxModem> Esce"), lgmInformazione);
}

// Hands the mail server the connection, report folder and SMTP settings as they stand at the call.
// Without the mail server or the connection settings, as before a start, it does nothing.
void ObjVelmora::InizializzaAppEmailServer()
{
    if (!m_objAppEmailServer || !m_objProprietaRAS)
        return;
    CProprietaConnessione& connessione = m_objAppEmailServer->ProprietaConnessione();
    connessione.setConnessioneLAN(m_objProprietaRAS->ConnessioneLAN());
    connessione.setNomeConnessione(m_objProprietaRAS->NomeConnessione());
    connessione.setNomeUtente(m_objProprietaRAS->NomeUtente());
    connessione.setPassword(m_objProprietaRAS->Password());
    m_objAppEmailServer->setDirectoryRapportiEmail(m_strPercorsoApplicazione
                                                   + QStringLiteral("/FileDocumenti/Rapporti Email"));
    // The email settings may be missing on their own; the connection is still set and just this
    // file is left out.
    if (m_objProprietaEmail)
        m_objAppEmailServer->setFileCaSmtp(m_objProprietaEmail->FileCaSmtp());
    // Stands outside the check because it is a static member and needs no settings object.
    m_objAppEmailServer->setServerSmtpInChiaro(CProprietaEmail::ServerSmtpInChiaro());
}

// The deleter does nothing because m_facce already owns the object. The link is there to expire at
// a stop, while the object behind it lives as long as the engine.
void ObjVelmora::CreaLegame()
{
    // A new link each time: what held the last one finds no engine.
    m_legame = std::shared_ptr<Facce>(m_facce.get(), [](Facce*) {});
}

// The six accessors from here to FacciaCiclo give the same object under different interfaces, so
// what changes through one is seen through the others. Unlike the links, they work without a
// start.
MotoreDocumenti& ObjVelmora::Documenti()
{
    return *m_facce;
}

MotoreCode& ObjVelmora::Code()
{
    return *m_facce;
}

MotoreStampa& ObjVelmora::Stampa()
{
    return *m_facce;
}

MotoreFax& ObjVelmora::Fax()
{
    return *m_facce;
}

MotoreEmail& ObjVelmora::Email()
{
    return *m_facce;
}

MotoreCiclo& ObjVelmora::FacciaCiclo()
{
    return *m_facce;
}

// Empty before a start and after a stop, so whoever holds it has to lock it at each use and expect
// null.
std::weak_ptr<MotoreDocumenti> ObjVelmora::LegameDocumenti() const
{
    return m_legame;
}

std::weak_ptr<MotoreCode> ObjVelmora::LegameCode() const
{
    return m_legame;
}

void ObjVelmora::setGeneraEventoLog(bool genera)
{
    // The old connection is removed in either case, so passing true twice does not raise each line
    // twice. Removing an empty connection is harmless.
    QObject::disconnect(m_mobjLog);
    m_mobjLog = {};
    if (genera)
        m_mobjLog = connect(m_objLog.get(), &ObjLogs::ObjLogsAventoAccodato, this, &ObjVelmora::ObjVelmoraEventoLog,
                            Qt::DirectConnection);
}

// ---- raisers ----

void ObjVelmora::GeneraObjVelmoraError(enmObjVelmoraError CodiceErrore)
{
    // "No error" is a value to store, not an event to raise.
    if (CodiceErrore != ovl_NessunErrore)
        emit ObjVelmoraError(CodiceErrore);
}

void ObjVelmora::GeneraObjDocumentoError(enmObjDocumentoError CodiceErrore, ObjDocumento* objectDocumento)
{
    // Unlike GeneraObjVelmoraError, this and the two raisers below pass on the code whatever it
    // is.
    emit ObjDocumentoError(CodiceErrore, objectDocumento);
}

void ObjVelmora::GeneraObjPaginaDocumentoError(enmObjPaginaDocumentoError CodiceErrore)
{
    emit ObjPaginaDocumentoError(CodiceErrore);
}

void ObjVelmora::GeneraObjFormatoDocumentoError(enmObjFormatoPaginaError CodiceErrore)
{
    // The signal is named after the page format, not after the document as this method is:
    // listeners connect to ObjFormatoPaginaError.
    emit ObjFormatoPaginaError(CodiceErrore);
}

void ObjVelmora::GeneraObjDocumentoFilePdfCreato(ObjDocumento* objectDocumento)
{
    emit ObjDocumentoFilePdfCreato(objectDocumento);
}

void ObjVelmora::GeneraObjDocumentoAccodato(ObjDocumento* objectDocumento)
{
    emit ObjDocumentoAccodato(objectDocumento);
}

void ObjVelmora::GeneraObjDocumentoCaricato(ObjDocumento* objectDocumento)
{
    emit ObjDocumentoCaricato(objectDocumento);
}

void ObjVelmora::GeneraObjDocumentoEliminazione(ObjDocumento* objectDocumento, bool& AnnullaElimina)
{
    // Raised before the deletion, which a listener can stop through AnnullaElimina.
    emit ObjDocumentoEliminazione(objectDocumento, AnnullaElimina);
}

void ObjVelmora::GeneraObjDocumentoEliminato(const QString& IdDocumento)
{
    // Just the id travels here, while the event before the deletion carries the document itself.
    emit ObjDocumentoEliminato(IdDocumento);
}

void ObjVelmora::GeneraObjDocumentoNuovoStato(ObjDocumento* objectDocumento, enmStatoDocumento VecchioStatoDocumento)
{
    // The event brings the old state; the new one is read from the document.
    emit ObjDocumentoNuovoStato(objectDocumento, VecchioStatoDocumento);
}

void ObjVelmora::GeneraObjDocumentoSelezionato(ObjDocumento* objectDocumento, bool& SospendiServizio)
{
    // Here the listener's answer is about the service, not the single document: the flag is
    // SospendiServizio.
    emit ObjDocumentoSelezionato(objectDocumento, SospendiServizio);
}

void ObjVelmora::GeneraObjDocumentoStampaCedolino(ObjDocumento* objectDocumento)
{
    emit ObjDocumentoStampaCedolino(objectDocumento);
}

void ObjVelmora::GeneraObjDocumentoStampaCopiaCartacea(ObjDocumento* objectDocumento)
{
    emit ObjDocumentoStampaCopiaCartacea(objectDocumento);
}

void ObjVelmora::GeneraObjDocumentoAvanzamentoStampaDiretta(qint32 KbStampati, qint32 KbTotali,
                                                            ObjDocumento* objectDocumento, bool& AnnullaStampa)
{
    emit ObjDocumentoAvanzamentoStampaDiretta(KbStampati, KbTotali, objectDocumento, AnnullaStampa);
}

void ObjVelmora::GeneraObjDocumentoNotificato(ObjDocumento* objectDocumento)
{
    emit ObjDocumentoNotificato(objectDocumento);
}

void ObjVelmora::GeneraObjVelmoraRiepilogoFaxPubblicato(const QString& PercorsoFileRiepilogo,
                                                        const QString& NomeFileRiepilogo)
{
    emit ObjVelmoraRiepilogoFaxPubblicato(PercorsoFileRiepilogo, NomeFileRiepilogo);
}

void ObjVelmora::GeneraObjVelmoraStatoServer()
{
    // Busy if either flag is set: a running internal cycle is enough even with m_blnServerOccupato
    // false. m_blnServerOccupatoInterno does not enter into it.
    emit ObjDocumentStatoServer(m_blnServerOccupato || m_blnServerOccupatoPerCicloInterno);
}

void ObjVelmora::GeneraObjVelmoraInizializzaPrintServer(ObjDocumento* objectDocumento, bool& AnnullaStampa)
{
    emit ObjVelmoraInizializzaPrintServer(objectDocumento, AnnullaStampa);
}

void ObjVelmora::GeneraObjDocumentoAperturaJobDiStampa()
{
    emit ObjDocumentoAperturaJobDiStampa();
}

void ObjVelmora::GeneraObjDocumentoAvanzamentoStampa(qint32 PaginaCorrente, ObjDocumento* objectDocumento,
                                                     bool& AnnullaStampa)
{
    emit ObjDocumentoAvanzamentoStampa(PaginaCorrente, objectDocumento, AnnullaStampa);
}

void ObjVelmora::GeneraObjVelmoraTerminaPrintServer(ObjDocumento* objectDocumento, const QString& ErroreStampa,
                                                    qint32 CodiceErroreStampa, bool Stampato)
{
    // The result comes as plain values: at this point there is nothing left to cancel.
    emit ObjVelmoraTerminaPrintServer(objectDocumento, ErroreStampa, CodiceErroreStampa, Stampato);
}

void ObjVelmora::GeneraObjVelmoraInizializzaPDFServer(ObjDocumento* objectDocumento, bool& AnnullaCreazionePDF)
{
    // The PDF events follow the same pattern as printing: a start that can be cancelled, a
    // progress by page that can be cancelled, and an end with the result.
    emit ObjVelmoraInizializzaPDFServer(objectDocumento, AnnullaCreazionePDF);
}

void ObjVelmora::GeneraObjDocumentoAvanzamentoStampaAcrobat(qint32 PaginaCorrente, ObjDocumento* objectDocumento,
                                                            bool& AnnullaStampa)
{
    emit ObjDocumentoAvanzamentoStampaAcrobat(PaginaCorrente, objectDocumento, AnnullaStampa);
}

void ObjVelmora::GeneraObjVelmoraTerminaPDFServer(ObjDocumento* objectDocumento, const QString& ErrorePDF,
                                                  qint32 CodiceErrorePDF, bool FilePdfCreato)
{
    emit ObjVelmoraTerminaPDFServer(objectDocumento, ErrorePDF, CodiceErrorePDF, FilePdfCreato);
}

void ObjVelmora::GeneraObjVelmoraImmaginiDocumentoCreate(ObjDocumento* objectDocumento)
{
    emit ObjVelmoraImmaginiDocumentoCreate(objectDocumento);
}

void ObjVelmora::GeneraObjVelmoraLibero()
{
    emit ObjVelmoraLibero();
}

void ObjVelmora::GeneraObjVelmoraInzioCicloInterno()
{
    emit ObjVelmoraInzioCicloInterno();
}

void ObjVelmora::GeneraObjVelmoraFineCicloInterno()
{
    emit ObjVelmoraFineCicloInterno();
}

void ObjVelmora::GeneraObjVelmoraInizializzazione(const QString& Messaggio, quint8 PercentualeAvanzamento)
{
    // Raised in the middle of AvviaServer: a listener that calls the getters may get null for
    // parts still to be made.
    emit ObjVelmoraInizializzazione(Messaggio, PercentualeAvanzamento);
}

void ObjVelmora::GeneraObjVelmoraArresto(const QString& Messaggio, quint8 PercentualeAvanzamento)
{
    // A failed start raises none of these, as AnnullaAvvio releases the parts without announcing
    // it.
    emit ObjVelmoraArresto(Messaggio, PercentualeAvanzamento);
}
