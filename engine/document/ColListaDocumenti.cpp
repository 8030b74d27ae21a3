/*
 * Keeps the document list in step with the files on disk, the channel queues and the engine's
 * events. A document enters by import of a private file, which writes a header and two bodies, or
 * by reload of a stored header; both ways end in AddDocumento. It leaves through EliminaDocumento,
 * which clears its queue entry, pages, files and list entry. Loads and imports return null without
 * an engine, while AddDocumento and EliminaDocumento raise an error. Writes may wait in m_gruppo,
 * so a document that goes must have its waiting files cancelled too.
 */
#include "engine/document/ColListaDocumenti.h"

#include "common/ErrorReport.h"
#include "common/Italiano.h"
#include "common/PasswordProtetta.h"
#include "common/Percorsi.h"
#include "common/ScritturaRaggruppata.h"
#include "common/VelmoraError.h"
#include "components/log/ObjLogs.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/CampiCanali.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/CorpiDocumento.h"
#include "engine/document/LettoreCoppie.h"
#include "engine/document/LetturaTestate.h"
#include "engine/document/MotoreDocumenti.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/document/TestataFileDocumento.h"
#include "engine/queues/CDatiNotifica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// These folders are relative to the working folder. Loading, import, quarantine and deletion build
// their paths from them, so changing a name puts the files already stored out of reach.
const QString cartellaDocumenti = QStringLiteral("FileDocumenti");
const QString cartellaCorpiOriginali = QStringLiteral("FileDocumenti/FileCorpiOriginali");
const QString cartellaCorpiImmagini = QStringLiteral("FileDocumenti/FileCorpiImmagini");
const QString cartellaCorpiEmail = QStringLiteral("FileDocumenti/FileBodyEmail");

// Must hold the extensions that Fax(), Stampa() and Email() give to new headers. Quarantena uses
// this list to see whether another header shares the bodies; an extension left out here would let
// it move bodies still in use.
const QStringList estensioniTestata = {QStringLiteral(".hfx"), QStringLiteral(".hst"), QStringLiteral(".hem")};

// Case is ignored, so "0123.HFX" is a header. The size test asks for something before the
// extension: a file called just ".hfx" is none.
bool NomeTestata(const QString& nome)
{
    for (const QString& estensione : estensioniTestata)
        if (nome.endsWith(estensione, Qt::CaseInsensitive) && nome.size() > estensione.size())
            return true;
    return false;
}

QString Adesso()
{
    // One reading of the clock serves both date and time, so the two can't fall on different sides
    // of midnight.
    const VbDate adesso = VbDate::Now();
    return Italiano::FormatoData(adesso) + QLatin1Char(' ') + Italiano::FormatoOra(adesso);
}

// Deletes a file of the working folder, read-only or not; paths outside it are never touched.
void EliminaFile(const QString& percorsoApplicazione, const QString& file)
{
    if (file.isEmpty() || !Percorsi::Dentro(percorsoApplicazione, file))
        return;
    const QFileInfo info(file);
    // A file that isn't there is no error, so callers can pass each path a document might have. A
    // link whose target is gone fails isFile, but isSymLink still lets it through to be removed.
    if (!info.isFile() && !info.isSymLink())
        return;
    // Some platforms refuse to remove a read-only file, so write permission is added first. The
    // result isn't tested here: if it failed and matters, the remove below fails and raises the
    // error.
    QFile::setPermissions(file, info.permissions() | QFileDevice::WriteOwner);
    if (!QFile::remove(file))
        GeneraErrore(75, NomeMotore(), QStringLiteral("Errore di accesso al percorso/file: '%1'").arg(file));
}

} // namespace

// What sets one kind of import apart from the others: the name for log lines, the type code the
// private file must begin with, the type the new document gets, the end of the wrong-type message
// and the header's extension. The code and the type are separate because they don't match one to
// one: code 2 serves for vltdStampa and for vltdEmail.
struct ColListaDocumenti::Archiviazione {
    QString routine;
    qint64 tipoRichiesto;
    enmTipoDocumento tipo;
    QString codaTipoErrato;
    QString estensione;
};

void ColListaDocumenti::Log(const QString& testo, LogTipiEventi tipo) const
{
    // Without an engine the line is dropped, so methods may log before they have checked the link.
    if (const std::shared_ptr<MotoreDocumenti> motore = Motore())
        motore->EventoLog(testo, tipo);
}

// The list keeps the ownership. The pointer is good only while something holds the document, so
// don't keep it across a removal. It is null when nothing matches.
ObjDocumento* ColListaDocumenti::ItemDocumento(const ChiaveDocumento& KeyDocumento) const
{
    return m_col.Trova(KeyDocumento, false).get();
}

bool ColListaDocumenti::ExistsDocumento(const ChiaveDocumento& KeyDocumento) const
{
    return m_col.Trova(KeyDocumento, false) != nullptr;
}

// Puts a document into the list, then into its channel's queue, then raises the event: queued for
// a new one, loaded for a reloaded one. A missing engine or a blank id raises an error, but a
// duplicate id is just logged. A normal return therefore doesn't prove that the document entered,
// and both callers in this class test the id beforehand.
void ColListaDocumenti::AddDocumento(const std::shared_ptr<ObjDocumento>& objectDocumento, bool blnAccodato)
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    if (!motore)
        GeneraErrore(91, NomeMotore(), QStringLiteral("Variabile oggetto o variabile del blocco With non impostata"));
    Log(QStringLiteral("AddDocument> Entra"), lgmInformazione);
    const QString id = objectDocumento->IdDocumento();
    if (Italiano::Trim(id).isEmpty())
        GeneraErrore(5, NomeMotore(), QStringLiteral("L'identificativo del documento non è stato specificato"));
    if (m_col.PerId(id)) {
        Log(QStringLiteral("AddDocument> Questa chiave è già associata ad un elemento dell'insieme"), lgmErrore);
        return;
    }
    // A reloaded document's log is opened at its first use (its loader makes sure of the file).
    if (blnAccodato)
        objectDocumento->setContainer_ObjVelmora(m_motore);
    else
        objectDocumento->CollegaRicaricato(m_motore);
    // Listed before the queue and the event, so an event handler can already find the document. It
    // also means that an error raised from here on leaves the document in the list;
    // CaricaDocumento and Archivia check for that in their catch blocks.
    m_col.Aggiungi(objectDocumento);
    // The id is new here, so a refusal means the state has no queue in the channel.
    if (!motore->AggiungiAlCanale(objectDocumento))
        Log(QStringLiteral("Coda documento sconosciuta. Documento '%1'").arg(id), lgmErrore);
    {
        ServerLibero libero(*motore);
        if (blnAccodato)
            motore->GeneraObjDocumentoAccodato(objectDocumento.get());
        else
            motore->GeneraObjDocumentoCaricato(objectDocumento.get());
    }
    Log(QStringLiteral("AddDocument> Esce"), lgmInformazione);
}

void ColListaDocumenti::RemoveDocumento(const ChiaveDocumento& KeyDocumento)
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    // A request made while the server is busy is logged and dropped, with no error raised and
    // nothing kept for later. The caller has to ask again.
    if (motore && motore->ServerOccupato()) {
        Log(QStringLiteral("RemoveDocumento> Server occupato"), lgmAvviso);
        return;
    }
    Log(QStringLiteral("RemoveDocumento> Entra. IdDocumento '%1'").arg(KeyDocumento.Testo()), lgmInformazione);
    // This copy of the pointer keeps the document alive to the end of the removal:
    // EliminaDocumento takes it by reference and still works after the list has let go of its own.
    const std::shared_ptr<ObjDocumento> documento = m_col.Trova(KeyDocumento, false);
    if (!documento)
        GeneraErrore(5, NomeMotore(), QStringLiteral("Non esiste un elemento dell'insieme con la chiave specificata"));
    EliminaDocumento(documento, KeyDocumento.Testo());
}

// The removal shared by RemoveDocumento and RemoveAllDocumenti. It doesn't test whether the server
// is busy; the callers do that first. The key is used just for the event and the closing log line.
void ColListaDocumenti::EliminaDocumento(const std::shared_ptr<ObjDocumento>& documento, const QString& chiave)
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    if (!motore)
        GeneraErrore(91, NomeMotore(), QStringLiteral("Variabile oggetto o variabile del blocco With non impostata"));
    documento->EventoLogDocumento(QStringLiteral("Documento eliminato il '%1'").arg(Adesso()), lgmAvviso);
    bool annullaElimina = false;
    // A handler can set the flag to stop the removal. Queue, pages, files and list are still
    // untouched here, so a cancelled removal has nothing to undo.
    motore->GeneraObjDocumentoEliminazione(documento.get(), annullaElimina);
    if (annullaElimina) {
        documento->EventoLogDocumento(QStringLiteral("Eliminazione del documento annullata"), lgmAvviso);
        return;
    }
    // Out of the queue first, so that the channel no longer holds a document whose pages and files
    // are going. The list entry goes last: if a file can't be deleted, the error leaves the
    // document listed and the event below is not raised.
    motore->RimuoviDalCanale(documento);
    documento->Pagine()->RemoveAllPagine();
    EliminaFileDocumento(*motore, *documento);
    m_col.Rimuovi(documento);
    // Carries the key as the caller gave it: RemoveDocumento(0) reports "0", a position, while
    // RemoveAllDocumenti reports the document's id.
    motore->GeneraObjDocumentoEliminato(chiave);
    Log(QStringLiteral("RemoveDocumento> Esce. IdDocumento '%1'").arg(chiave), lgmInformazione);
}

void ColListaDocumenti::EliminaFileDocumento(MotoreDocumenti& motore, ObjDocumento& documento)
{
    // Every path comes from the id and the fixed folders, never from what the header holds.
    const QString radice = motore.PercorsoApplicazione();
    const QString id = documento.IdDocumento();
    // Comes before the deletions: a write still waiting in the group could otherwise put a file
    // back after it was deleted.
    ScartaInAttesa({documento.FileDocumento(), documento.FileCorpoOriginale(), documento.FileCorpoImmagine()});
    EliminaFile(radice, documento.FileDiServizio(cartellaCorpiOriginali, id + QStringLiteral(".cdo")));
    EliminaFile(radice, documento.FileDiServizio(cartellaCorpiImmagini, id + QStringLiteral(".cdi")));
    EliminaFile(radice, documento.FileDiServizio(cartellaDocumenti, documento.NomeFileDocumento()));
    // An empty setting skips this step. For a document without a PDF the two names simply aren't
    // found, which EliminaFile takes as done.
    if (const QString cartellaPdf = motore.PercorsoFilePdf(); !cartellaPdf.isEmpty()) {
        // The PDF folder is a setting of its own, outside the working folder as a rule.
        for (const QString& estensione : {QStringLiteral(".pdf"), QStringLiteral(".log")}) {
            const auto file = Percorsi::Unisci(cartellaPdf, id + estensione);
            if (file && Percorsi::NomeSemplice(id + estensione))
                EliminaFile(cartellaPdf, *file);
        }
    }
    EliminaFile(radice, documento.FileDiServizio(cartellaCorpiEmail, id + QStringLiteral(".bdy")));
}

void ColListaDocumenti::RemoveAllDocumenti()
{
    // The busy test is made once for the whole run, not again for each document.
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    if (motore && motore->ServerOccupato()) {
        Log(QStringLiteral("RemoveAllDocumenti> Server occupato"), lgmAvviso);
        return;
    }
    Log(QStringLiteral("RemoveAllDocumenti> Entra"), lgmInformazione);
    // Each removal changes the list: walk the documents present at the start.
    const CollezioneDocumenti::Documenti presenti(m_col.begin(), m_col.end());
    for (const auto& documento : presenti) {
        // Each document has its own try, so one that can't be removed is reported and the rest
        // still go. It stays in the list, as does one whose removal a handler cancels.
        try {
            Log(QStringLiteral("RemoveDocumento> Entra. IdDocumento '%1'").arg(documento->IdDocumento()),
                lgmInformazione);
            EliminaDocumento(documento, documento->IdDocumento());
        } catch (const std::exception& errore) {
            ErrorReport::Segnala(QStringLiteral("ColListaDocumenti"), QStringLiteral("RemoveAllDocumenti"), errore);
        }
    }
    Log(QStringLiteral("RemoveAllDocumenti> Esce"), lgmInformazione);
}

ObjDocumento* ColListaDocumenti::CaricaDocumento(const QString& strPercorsoFileDocumento,
                                                 const QString& strNomeFileDocumento)
{
    return CaricaDocumento(strPercorsoFileDocumento, strNomeFileDocumento,
                           LetturaTestate::Leggi(strPercorsoFileDocumento, strNomeFileDocumento));
}

// Ends in one of three ways. A valid header gives a pointer to the listed document. A missing
// engine, a missing file or an id already listed gives null and leaves the file where it is. A
// header that is there but can't be read or isn't valid gives null and goes to quarantine with its
// bodies. An empty testata stands for a failed read; the checks below tell a missing file from an
// unreadable one.
ObjDocumento* ColListaDocumenti::CaricaDocumento(const QString& strPercorsoFileDocumento,
                                                 const QString& strNomeFileDocumento,
                                                 std::optional<LettoreCoppie> testata)
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    if (!motore) {
        ErrorReport::Segnala(QStringLiteral("ColListaDocumenti"), QStringLiteral("CaricaDocumento"),
                             QStringLiteral("Lista documenti non collegata al server"));
        return nullptr;
    }
    Log(QStringLiteral("CaricaDocumento> Entra"), lgmInformazione);
    // The file's path is only for what goes wrong: made then.
    const auto file = [&] { return strPercorsoFileDocumento + QLatin1Char('/') + strNomeFileDocumento; };
    const bool nomeSemplice = Percorsi::NomeSemplice(strNomeFileDocumento);
    if (!testata && (!nomeSemplice || !QFileInfo(file()).isFile())) {
        Log(QStringLiteral("CaricaDocumento> Il file '%1' non esiste").arg(file()), lgmAvviso);
        return nullptr;
    }
    auto documento = std::make_shared<ObjDocumento>();
    try {
        // The file exists but gave no header. Raising inside the try sends it the same way as a
        // header with bad content.
        if (!testata)
            GeneraErrore(75, NomeMotore(), QStringLiteral("Errore di accesso al percorso/file: '%1'").arg(file()));
        TestataFileDocumento::Carica(*testata, *documento, motore->LogMotore(),
                                     PasswordProtetta(motore->PercorsoApplicazione()));
        const QString id = documento->IdDocumento();
        // The version must be equal, not just recent enough: after a change of VersioneCorrente,
        // headers stored under the former value end in quarantine.
        if (documento->VersioneFileDocumento() != TestataFileDocumento::VersioneCorrente())
            GeneraErrore(5, NomeMotore(), QStringLiteral("Versione del file documento sconosciuta: '%1'")
                                              .arg(documento->VersioneFileDocumento()));
        if (Italiano::Trim(id).isEmpty())
            GeneraErrore(5, NomeMotore(), QStringLiteral("L'identificativo del documento non è stato specificato"));
        // The id becomes the base of the body file names further down, so it must pass as a plain
        // file name before that.
        if (!Percorsi::NomeSemplice(id))
            GeneraErrore(5, NomeMotore(), QStringLiteral("Identificativo del documento non valido: '%1'").arg(id));
        // Leaves the try by return, not by an error, so the header isn't put in quarantine: it may
        // be the very file of the listed document.
        if (m_col.PerId(id)) {
            Log(QStringLiteral("CaricaDocumento> il documento '%1' è già stato inserito").arg(id), lgmAvviso);
            return nullptr;
        }
        if (documento->StatoDocumento() == vlsdInAttesaPdf || documento->StatoDocumento() == vlsdInTrasmissione) {
            // No queue takes these states: the document goes back to the queue.
            Log(QStringLiteral("CaricaDocumento> Il documento '%1' era nello stato %2, che nessuna coda accoglie: "
                               "rimesso in coda")
                    .arg(id)
                    .arg(static_cast<qint32>(documento->StatoDocumento())),
                lgmAvviso);
            // Must be done before AddDocumento, which picks the queue by the document's state.
            documento->setStatoDocumento(vlsdInCoda);
        }
        documento->setNomeFileDocumento(strNomeFileDocumento);
        documento->setPercorsoFileDocumento(strPercorsoFileDocumento);
        // The body folders are the same for every document: held once, shared with the document listed last.
        const QString radice = motore->PercorsoApplicazione();
        const auto cartellaCorpi = [&radice](const QString& ultima, const QString& cartella) {
            // Compares without building the joined path. With radice "/v" and the 32-character
            // folder of the original bodies the length must be 2 + 1 + 32 = 35; start, slash and
            // end then cover the whole string. The length comes first because it also keeps at()
            // within range. Returning ultima shares its text, as QString copies do.
            const bool uguale = ultima.size() == radice.size() + 1 + cartella.size() && ultima.startsWith(radice)
                && ultima.at(radice.size()) == QLatin1Char('/') && ultima.endsWith(cartella);
            return uguale ? ultima : radice + QLatin1Char('/') + cartella;
        };
        // For the first document there is no last one: an empty string is passed instead, its
        // length can't match, and the path is built new.
        const std::shared_ptr<ObjDocumento> ultimo = m_col.PerPosizione(m_col.Conta() - 1);
        const QString originali
            = cartellaCorpi(ultimo ? ultimo->PercorsoFileCorpoOriginale() : QString(), cartellaCorpiOriginali);
        const QString immagini
            = cartellaCorpi(ultimo ? ultimo->PercorsoFileCorpoImmagine() : QString(), cartellaCorpiImmagini);
        // The body names come from the id, as in Archivia. EliminaFileDocumento deletes by the
        // same pattern, so the three must change together.
        documento->setNomeFileCorpoOriginale(id + QStringLiteral(".cdo"));
        documento->setPercorsoFileCorpoOriginale(originali);
        documento->setNomeFileCorpoImmagine(id + QStringLiteral(".cdi"));
        documento->setPercorsoFileCorpoImmagine(immagini);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("ColListaDocumenti"), QStringLiteral("CaricaDocumento"), errore);
        Log(QStringLiteral("CaricaDocumento> Esce. Il file '%1' non è valido").arg(file()), lgmErrore);
        Quarantena(*motore, strPercorsoFileDocumento, strNomeFileDocumento);
        return nullptr;
    }
    try {
        AddDocumento(documento, false);
    } catch (const std::exception& errore) {
        // A document already listed keeps its header; one that never entered is not valid.
        ErrorReport::Segnala(QStringLiteral("ColListaDocumenti"), QStringLiteral("CaricaDocumento"), errore);
        // Compares the pointers, not just the id, so another document under the same id doesn't
        // count as this one having entered.
        if (m_col.PerId(documento->IdDocumento()) == documento)
            return documento.get();
        Log(QStringLiteral("CaricaDocumento> Esce. Il file '%1' non è valido").arg(file()), lgmErrore);
        Quarantena(*motore, strPercorsoFileDocumento, strNomeFileDocumento);
        return nullptr;
    }
    Log(QStringLiteral("CaricaDocumento> Esce"), lgmInformazione);
    return documento.get();
}

// Moves a header that can't be loaded out of the documents folder, so that a later start doesn't
// meet it there again. A move that fails is logged and the loop goes on with the next file; no
// error reaches the caller.
void ColListaDocumenti::Quarantena(MotoreDocumenti& motore, const QString& strPercorsoFileDocumento,
                                   const QString& strNomeFileDocumento)
{
    // The header goes with its bodies (named by the file, not by what the header holds), so that the start's
    // clean-up of bodies without a header does not take them.
    const QString cartella = strPercorsoFileDocumento + QLatin1Char('/') + CartellaQuarantena();
    // "0123.hfx" gives "0123". Without a dot lastIndexOf is -1, and left(-1) returns the whole
    // name.
    const QString base = strNomeFileDocumento.left(strNomeFileDocumento.lastIndexOf(QLatin1Char('.')));
    const QString radice = motore.PercorsoApplicazione() + QLatin1Char('/');
    const QStringList origini = {strPercorsoFileDocumento + QLatin1Char('/') + strNomeFileDocumento,
                                 radice + cartellaCorpiOriginali + QLatin1Char('/') + base + QStringLiteral(".cdo"),
                                 radice + cartellaCorpiImmagini + QLatin1Char('/') + base + QStringLiteral(".cdi")};
    // Bodies shared with another header of the same name (or a listed document) stay where they are.
    bool corpiCondivisi = m_col.PerId(base) != nullptr;
    // With "0123.hfx" on its way out and "0123.hst" beside it, both headers point to 0123.cdo and
    // 0123.cdi. The bodies then stay for the second one.
    for (const QString& altro : QDir(strPercorsoFileDocumento).entryList({base + QStringLiteral(".*")}, QDir::Files))
        corpiCondivisi = corpiCondivisi || (altro != strNomeFileDocumento && NomeTestata(altro));
    QDir().mkpath(cartella);
    // The header stands first in origini, so mid(0, 1) moves it alone. Keep that order when adding
    // a file.
    for (const QString& origine : corpiCondivisi ? origini.mid(0, 1) : origini) {
        if (!QFileInfo(origine).isFile())
            continue;
        const QString nome = QFileInfo(origine).fileName();
        QString destinazione = cartella + QLatin1Char('/') + nome;
        // A taken name gets a number at its end: "0123.hfx", then "0123.hfx.1", then "0123.hfx.2".
        // Files put in quarantine earlier are not overwritten.
        for (int n = 1; QFileInfo::exists(destinazione); ++n)
            destinazione = cartella + QLatin1Char('/') + nome + QStringLiteral(".%1").arg(n);
        if (QFile::rename(origine, destinazione))
            motore.EventoLog(QStringLiteral("CaricaDocumento> Il file '%1' è stato spostato in '%2'").arg(origine, destinazione),
                             lgmErrore);
        else
            motore.EventoLog(QStringLiteral("CaricaDocumento> Impossibile spostare il file '%1' in '%2'").arg(origine, cartella),
                             lgmErrore);
    }
}

void ColListaDocumenti::CreaCorpoFileDocumentoOriginale(const QString& strFileDocumentoPrivato,
                                                        ObjDocumento* objectDocumento)
{
    Log(QStringLiteral("CreaCorpoFileDocumentoOriginale> Entra"), lgmInformazione);
    QFile privato(strFileDocumentoPrivato);
    // The engine is tested here because CreaCorpoOriginale and ScriviCorpo use it without a check.
    // Its absence raises the same error as a file that can't be opened.
    if (!Motore() || !privato.open(QIODevice::ReadOnly))
        GeneraErrore(53, NomeMotore(), QStringLiteral("Impossibile trovare il file: '%1'").arg(strFileDocumentoPrivato));
    CorpiDocumento corpi(privato.readAll());
    CreaCorpoOriginale(corpi, *objectDocumento);
}

void ColListaDocumenti::CreaCorpoFileDocumentoImmagine(const QString& strFileDocumentoPrivato,
                                                       ObjDocumento* objectDocumento)
{
    Log(QStringLiteral("CreaCorpoFileDocumentoImmagine> Entra"), lgmInformazione);
    QFile privato(strFileDocumentoPrivato);
    if (!Motore() || !privato.open(QIODevice::ReadOnly))
        GeneraErrore(53, NomeMotore(), QStringLiteral("Impossibile trovare il file: '%1'").arg(strFileDocumentoPrivato));
    CorpiDocumento corpi(privato.readAll());
    CreaCorpoImmagine(corpi, *objectDocumento);
}

void ColListaDocumenti::CreaCorpoOriginale(CorpiDocumento& corpi, ObjDocumento& documento)
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    // The original body depends on the printer's name, so the document's print data must be filled
    // in before this call. Archivia reads the fields first for that reason too.
    const QByteArray corpo = corpi.Originale(documento.DatiStampa()->NomeStampante(), motore->LogMotore());
    ScriviCorpo(documento.FileCorpoOriginale(), corpo);
}

void ColListaDocumenti::CreaCorpoImmagine(CorpiDocumento& corpi, ObjDocumento& documento)
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    ScriviCorpo(documento.FileCorpoImmagine(), corpi.Immagine(motore->LogMotore()));
}

// Built at first use and shared by later calls. The wrong-type text begins with the quote that
// closes the file name in Archivia's message.
const ColListaDocumenti::Archiviazione& ColListaDocumenti::Fax()
{
    static const Archiviazione a{QStringLiteral("ImportaFileFaxPrivato"), 1, vltdFax,
                                 QStringLiteral("' non è del tipo fax"), QStringLiteral(".hfx")};
    return a;
}

const ColListaDocumenti::Archiviazione& ColListaDocumenti::Stampa()
{
    static const Archiviazione a{QStringLiteral("ImportaFileStampaPrivato"), 2, vltdStampa,
                                 QStringLiteral("' non è del tipo stampa"), QStringLiteral(".hst")};
    return a;
}

// The e-mail private file carries the print type code.
const ColListaDocumenti::Archiviazione& ColListaDocumenti::Email()
{
    static const Archiviazione a{QStringLiteral("ImportaFileEmailPrivato"), 2, vltdEmail,
                                 QStringLiteral("' non è del tipo stampa"), QStringLiteral(".hem")};
    return a;
}

ObjDocumento* ColListaDocumenti::ImportaFileFaxPrivato(const QString& strFileFaxPrivato)
{
    return Importa(Fax(), strFileFaxPrivato);
}

ObjDocumento* ColListaDocumenti::ImportaFileStampaPrivato(const QString& strFileStampaPrivato)
{
    return Importa(Stampa(), strFileStampaPrivato);
}

ObjDocumento* ColListaDocumenti::ImportaFileEmailPrivato(const QString& strFileEmailPrivato)
{
    return Importa(Email(), strFileEmailPrivato);
}

// For a caller that has already read the file: the content comes from contenuto, and the path is
// used in log lines but not opened.
ObjDocumento* ColListaDocumenti::ImportaFileFaxPrivato(const QString& strFileFaxPrivato, const QByteArray& contenuto)
{
    return Importa(Fax(), strFileFaxPrivato, contenuto);
}

ObjDocumento* ColListaDocumenti::ImportaFileStampaPrivato(const QString& strFileStampaPrivato,
                                                          const QByteArray& contenuto)
{
    return Importa(Stampa(), strFileStampaPrivato, contenuto);
}

ObjDocumento* ColListaDocumenti::ImportaFileEmailPrivato(const QString& strFileEmailPrivato,
                                                         const QByteArray& contenuto)
{
    return Importa(Email(), strFileEmailPrivato, contenuto);
}

// Reads the fields that the three private files share, in file order. Archivia has already taken
// the type code in front of them, and the channel's own fields follow, so the reader must be left
// just after the language.
void ColListaDocumenti::LeggiCampiComuni(LettoreCoppie& l, ObjDocumento& d)
{
    // With the leading "0" a numeric id isn't mistaken for a position in the list: "123" becomes
    // "0123", which ChiaveDocumento::Posizione doesn't accept as a plain number, so it is looked
    // up as an id.
    d.setIdDocumento(QStringLiteral("0") + l.Testo());
    d.setDataDocumento(l.Data());
    d.setDescrizioneDocumento(l.Testo());
    d.setPrioritaDocumento(static_cast<quint8>(l.Intero(0, 255)));
    d.setSiglaClienteDocumento(l.Testo());
    d.setCodiceDittaDocumento(l.Testo());
    d.setCodiceSuddivisioneDocumento(l.Testo());
    d.setUtenteDocumento(l.Testo());
    d.DatiNotifica()->setIndirizzoNotifica(l.Testo());
    d.setCodiceIntestatarioDocumento(l.Testo());
    d.setRagSocIntestatarioDocumento(l.Testo());
    d.setLinguaDocumento(l.Valore(vlldTedesco));
}

void ColListaDocumenti::LeggiCampiFax(LettoreCoppie& l, ObjDocumento& d)
{
    CDatiFaxModem& fax = *d.DatiFaxModem();
    CampiCanali::LeggiDestinatarioFax(l, fax);
    fax.setOraRichiestaInizioInvio(l.Testo());
    fax.setOraRichiestaFineInvio(l.Testo());
    fax.setStampareCedolino(CampiCanali::SiNoNumero(l));
    fax.setNomeStampanteCedolino(l.Testo());
    fax.setInviaFrontespizio(CampiCanali::SiNoNumero(l));
    // The ten notes are read even when no cover page is to be sent. Skipping them would leave the
    // reader on the first note when the e-mail address is due.
    for (qint16 i = 0; i <= 9; ++i)
        fax.setNotaFrontespizio(i, l.Testo());
    fax.setIndirizzoEmail(l.Testo());
}

void ColListaDocumenti::LeggiCampiStampa(LettoreCoppie& l, ObjDocumento& d)
{
    CampiCanali::LeggiStampa(l, *d.DatiStampa(), CampiCanali::SiNoNumero, true);
}

void ColListaDocumenti::LeggiCampiEmail(LettoreCoppie& l, ObjDocumento& d)
{
    CDatiEmail& email = *d.DatiEmail();
    CampiCanali::LeggiIndirizziEmail(l, email, CampiCanali::SiNoNumero);
    email.setAccountName(l.Testo());
    email.setAccountPassword(l.Testo());
    for (qint16 i = 0; i <= 9; ++i)
        email.setRigoTestoEmail(i, l.Testo());
}

// The start shared by the two Importa overloads: no engine is reported and ends the import,
// otherwise the entry is logged. It comes before the file is opened, so a missing file also leaves
// an entry line.
bool ColListaDocumenti::EntraArchiviazione(const Archiviazione& a) const
{
    if (!Motore()) {
        ErrorReport::Segnala(QStringLiteral("ColListaDocumenti"), a.routine,
                             QStringLiteral("Lista documenti non collegata al server"));
        return false;
    }
    Log(a.routine + QStringLiteral("> Entra"), lgmInformazione);
    return true;
}

ObjDocumento* ColListaDocumenti::Importa(const Archiviazione& a, const QString& strFilePrivato)
{
    if (!EntraArchiviazione(a))
        return nullptr;
    QFile privato(strFilePrivato);
    if (!QFileInfo(strFilePrivato).isFile() || !privato.open(QIODevice::ReadOnly)) {
        Log(a.routine + QStringLiteral("> Il file: '%1' non è stato trovato").arg(strFilePrivato), lgmAvviso);
        return nullptr;
    }
    return Archivia(a, strFilePrivato, privato.readAll());
}

ObjDocumento* ColListaDocumenti::Importa(const Archiviazione& a, const QString& strFilePrivato,
                                         const QByteArray& contenuto)
{
    return EntraArchiviazione(a) ? Archivia(a, strFilePrivato, contenuto) : nullptr;
}

// Works in three stages: parse the fields into a document nobody else knows, check its id, then
// set paths and state, write the files and list it. Nothing is written to disk before
// ScriviFileDocumento, so the earlier returns have nothing to clean up. The engine isn't tested
// here, because both callers go through EntraArchiviazione first.
ObjDocumento* ColListaDocumenti::Archivia(const Archiviazione& a, const QString& strFilePrivato,
                                          const QByteArray& contenuto)
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    auto documento = std::make_shared<ObjDocumento>();
    try {
        LettoreCoppie lettore(contenuto);
        const std::optional<qint64> tipo = lettore.Valore().intero();
        // A first value that is no whole number counts as a wrong type, logged as a warning, not
        // as an invalid file.
        if (!tipo || *tipo != a.tipoRichiesto) {
            Log(a.routine + QStringLiteral("> Il file: '%1").arg(strFilePrivato) + a.codaTipoErrato, lgmAvviso);
            return nullptr;
        }
        documento->setTipoDocumento(a.tipo);
        LeggiCampiComuni(lettore, *documento);
        switch (a.tipo) {
        case vltdFax: LeggiCampiFax(lettore, *documento); break;
        case vltdStampa: LeggiCampiStampa(lettore, *documento); break;
        default: LeggiCampiEmail(lettore, *documento); break;
        }
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("ColListaDocumenti"), a.routine, errore);
        Log(a.routine + QStringLiteral("> Il file: '%1' non è valido").arg(strFilePrivato), lgmErrore);
        return nullptr;
    }

    const QString id = documento->IdDocumento();
    // Must come before the id is used in a file name below. The id is text from the private file,
    // and the "0" in front doesn't make it a plain name.
    if (!Percorsi::NomeSemplice(id)) {
        Log(a.routine + QStringLiteral("> Il file: '%1' ha un identificativo documento non valido: '%2'")
                            .arg(strFilePrivato, id),
            lgmAvviso);
        return nullptr;
    }
    // A listed document's files are never written over.
    if (m_col.PerId(id)) {
        Log(a.routine + QStringLiteral("> Questa chiave è già associata ad un elemento dell'insieme: '%1'").arg(id),
            lgmErrore);
        return nullptr;
    }

    const QString radice = motore->PercorsoApplicazione();
    documento->setVersioneFileDocumento(TestataFileDocumento::VersioneCorrente());
    if (a.tipo == vltdFax)
        documento->setDestinazioneDocumento(vlddFaxModem);
    documento->setStatoDocumento(vlsdInCoda);
    // A fax with "123" in its private file gets the header 0123.hfx and the bodies 0123.cdo and
    // 0123.cdi.
    documento->setNomeFileDocumento(id + a.estensione);
    documento->setPercorsoFileDocumento(radice + QLatin1Char('/') + cartellaDocumenti);
    documento->setNomeFileCorpoOriginale(id + QStringLiteral(".cdo"));
    documento->setPercorsoFileCorpoOriginale(radice + QLatin1Char('/') + cartellaCorpiOriginali);
    documento->setNomeFileCorpoImmagine(id + QStringLiteral(".cdi"));
    documento->setPercorsoFileCorpoImmagine(radice + QLatin1Char('/') + cartellaCorpiImmagini);
    documento->setOraDocumentoInserito(VbDate::Now());
    documento->setOraDocumentoInCoda(VbDate::Now());
    if (a.tipo == vltdFax)
        documento->setMarcatoPerFileRiepilogo(true);
    // AddDocumento sets this link again for a queued document; here it is in place already while
    // the files are written.
    documento->setContainer_ObjVelmora(m_motore);

    try {
        // Files first, list second: handlers of the queued event then meet a document whose header
        // and bodies have been handed over for writing.
        ScriviFileDocumento(*documento, contenuto);
        AddDocumento(documento, true);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("ColListaDocumenti"), a.routine, errore);
        Log(a.routine + QStringLiteral("> Il documento '%1' non è stato inserito").arg(id), lgmErrore);
        // The error came after the document was listed, from the queue or from an event handler.
        // It counts as imported and keeps its files, since deleting them would leave a listed
        // document without any.
        if (m_col.PerId(id) == documento)
            return documento.get();
        // Nothing of a document that did not enter the list stays behind.
        ScartaInAttesa({documento->FileDocumento(), documento->FileCorpoOriginale(), documento->FileCorpoImmagine()});
        for (const QString& file : {documento->FileDocumento(), documento->FileCorpoOriginale(),
                                    documento->FileCorpoImmagine()}) {
            // One try for each file: if the header can't be deleted, the bodies are still tried. A
            // file not yet written is skipped by EliminaFile.
            try {
                EliminaFile(radice, file);
            } catch (const std::exception& pulizia) {
                ErrorReport::Segnala(QStringLiteral("ColListaDocumenti"), a.routine, pulizia);
            }
        }
        return nullptr;
    }
    if (a.tipo != vltdFax)
        documento->EventoLogDocumento(QStringLiteral("Il documento è stato inserito il '%1'").arg(Adesso()), lgmInformazione);
    return documento.get();
}

// Writes the header, then the two bodies, from the same private content. It doesn't undo anything
// itself: an error halfway, with the header written and a body not, goes up to Archivia, which
// cancels and deletes all three.
void ColListaDocumenti::ScriviFileDocumento(ObjDocumento& documento, const QByteArray& filePrivato)
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    if (!QDir().mkpath(documento.PercorsoFileDocumento()))
        GeneraErrore(76, NomeMotore(), QStringLiteral("Impossibile trovare il percorso: '%1'")
                                           .arg(documento.PercorsoFileDocumento()));
    TestataFileDocumento::Salva(documento, motore->LogMotore(), PasswordProtetta(motore->PercorsoApplicazione()),
                                m_gruppo);
    CorpiDocumento corpi(filePrivato);
    Log(QStringLiteral("CreaCorpoFileDocumentoOriginale> Entra"), lgmInformazione);
    CreaCorpoOriginale(corpi, documento);
    Log(QStringLiteral("CreaCorpoFileDocumentoImmagine> Entra"), lgmInformazione);
    CreaCorpoImmagine(corpi, documento);
}

void ColListaDocumenti::ScriviCorpo(const QString& file, const QByteArray& corpo)
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    const bool dentro = Percorsi::Dentro(motore->PercorsoApplicazione(), file);
    // The folder test comes first, so a path outside the working folder isn't handed to either
    // writer. With a group, success means that the group took the file, which may still be waiting
    // to be written; without one the file is written at once.
    if (!dentro || !(m_gruppo ? m_gruppo->Scrivi(file, corpo) : Percorsi::ScriviAtomico(file, corpo)))
        GeneraErrore(75, NomeMotore(), QStringLiteral("Errore di accesso al percorso/file: '%1'").arg(file));
}

// A document that leaves the list takes its files still waiting in the group with it.
void ColListaDocumenti::ScartaInAttesa(const QStringList& file)
{
    // Without a group the writes were made at once, so nothing can be waiting.
    if (!m_gruppo)
        return;
    for (const QString& f : file)
        m_gruppo->Annulla(f);
}
