/*
 * Sorts the contents of the local and remote arrival folders at each call of Scansiona: a file is
 * taken in, left for a later tick or set aside. In images-only mode the outcome files are first
 * moved from the publication folder to the local arrival folder, so that the scan of that folder
 * finds them in the same pass. Two maps live on between calls: m_visti, which lets a document file
 * show that it has stopped changing, and m_quarantenaVista, which spaces out the looks at each
 * quarantine. Failed file operations become numbered exceptions, caught and logged file by file.
 */
#include "console/enginelink/ScansioneArrivi.h"

#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "components/log/ObjLogs.h"
#include "console/enginelink/ErroreNumerato.h"
#include "console/startup/Settaggi.h"
#include "engine/document/Comuni.h"
#include "engine/queues/ColFaxInConferma.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPrefisso = QStringLiteral("mobjctVelmora_ObjVelmoraLibero> ");
const QString kSorgente = QStringLiteral("ScansioneArrivi");

// A quarantine is looked at for files past their days at most this often.
constexpr qint64 intervalloQuarantenaMs = 3600 * 1000;

// Raises error 75 with the path and the system's text for an errno value. Being noreturn, it lets
// the wrappers below go on as if every operation had succeeded.
[[noreturn]] void ErroreFile(const QString& percorso, int errore)
{
    GeneraErrore(75, kSorgente,
                 QStringLiteral("Errore di accesso al percorso/file '%1': %2").arg(percorso, QString::fromLocal8Bit(std::strerror(errore))));
}

void Elimina(const QString& percorso)
{
    if (const int errore = Percorsi::Elimina(percorso))
        ErroreFile(percorso, errore);
}

// Returns the path the file really ended up at, which can differ from its old name when rinomina
// is true; the quarantine message depends on it.
QString Sposta(const QString& origine, const QString& cartella, bool rinomina)
{
    QString destinazione;
    if (const int errore = Percorsi::Sposta(origine, cartella, rinomina, destinazione))
        ErroreFile(origine, errore);
    return destinazione;
}

qint64 Nanosecondi(const timespec& t)
{
    // The seconds are widened to 64 bits before the multiplication, and the sum is exact: 2 s and
    // 5 ns give 2000000005. Two writes within the same second therefore still compare as
    // different.
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Whether a process holds the file open for writing: a read lease is refused then. Where leases cannot
// tell (another owner, a file system without them), the settle time alone decides.
bool InScrittura(const QString& percorso)
{
    // A read lease needs a descriptor opened read-only. O_NOFOLLOW and O_NONBLOCK cover a path
    // that was replaced after the lstat in Intero: a link is refused and a pipe does not block the
    // tick.
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return false;
    bool scritto = false;
    // The lease is only a probe and is given back at once, so a writer that opens the file later
    // is not held up by it. On refusal errno is read before close, which could overwrite it.
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0)
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
    else
        scritto = errno == EAGAIN || errno == EBUSY;
    ::close(fd);
    return scritto;
}

// Fills in each clock by itself, so a caller may replace one and keep the system's for the other.
// An empty std::function would throw when called.
ScansioneArrivi::Orologi Completi(ScansioneArrivi::Orologi orologi)
{
    if (!orologi.millisecondi)
        orologi.millisecondi = [] {
            // The steady clock does not jump when the system time is set, so the settle time and
            // the hourly interval measure real elapsed time.
            return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count());
        };
    if (!orologi.adesso)
        orologi.adesso = [] { return QDateTime::currentDateTime(); };
    return orologi;
}

} // namespace

bool ScansioneArrivi::Visto::operator==(const Visto& altro) const
{
    // Leaves out dal, the time of the look: two looks at an unchanged file must compare equal
    // although they were made at different moments.
    return dispositivo == altro.dispositivo && inode == altro.inode && dimensione == altro.dimensione
           && modifica == altro.modifica && cambio == altro.cambio;
}

// Engine and log are held by reference and must outlive this object.
ScansioneArrivi::ScansioneArrivi(ObjVelmora& engine, ObjLogs& log, ImpostazioniArrivi impostazioni, Orologi orologi)
    : m_engine(engine), m_log(log), m_impostazioni(impostazioni), m_orologi(Completi(std::move(orologi)))
{
}

// The two folders are independent: a missing local folder is logged and the remote one is still
// scanned. An unset local folder gets an information line at each call, an unset remote one is
// skipped silently.
void ScansioneArrivi::Scansiona(const Settaggi& settaggi)
{
    const QString& locale = settaggi.DirectoryArrivoFile[0];
    const QString& remota = settaggi.DirectoryArrivoFile[1];
    if (settaggi.SoloImmagini && QFileInfo(settaggi.DestinazioneImmagini).isDir())
        RaccogliEsiti(settaggi.DestinazioneImmagini, locale);

    if (locale.isEmpty())
        Log(QStringLiteral("La directory di arrivo dei file non è stata specificata"), lgmInformazione);
    else if (!QFileInfo(locale).isDir())
        Log(QStringLiteral("La directory di arrivo dei file non esiste o non è raggiungibile"), lgmErrore);
    else
        ScansionaCartella(locale, settaggi.SoloImmagini, settaggi.DestinazioneImmagini);

    if (remota.isEmpty())
        return;
    if (!QFileInfo(remota).isDir())
        Log(QStringLiteral("La directory remota di arrivo dei file non esiste o non è raggiungibile"), lgmErrore);
    else
        ScansionaCartella(remota, settaggi.SoloImmagini, settaggi.DestinazioneImmagini);
}

void ScansioneArrivi::RaccogliEsiti(const QString& pubblicazione, const QString& arrivo)
{
    for (const QString& nome : File(pubblicazione)) {
        if (!FinisceCon(nome, ".nef") || !Comuni::FileDisponibile(pubblicazione, nome))
            continue;
        try {
            // Checked inside the loop, and so inside the try: without an arrival folder each
            // outcome file gets its own error line and stays where it is.
            if (!QFileInfo(arrivo).isDir())
                GeneraErrore(76, kSorgente, QStringLiteral("Impossibile trovare il percorso '%1'").arg(arrivo));
            // One of that name still waiting in the arrival folder goes first; this one comes at a later tick.
            if (!QFileInfo::exists(arrivo + u'/' + nome))
                Sposta(pubblicazione + u'/' + nome, arrivo, false);
        } catch (const std::exception& errore) {
            ErroreSuFile(errore);
        }
    }
}

void ScansioneArrivi::ScansionaCartella(const QString& cartella, bool soloImmagini, const QString& pubblicazione)
{
    InvecchiaQuarantena(cartella);
    QSet<QString> presenti;
    for (const QString& nome : File(cartella)) {
        try {
            if (FinisceCon(nome, ".evl")) {
                // Recorded before the import, so a file whose import throws still counts as
                // present and keeps its entry in m_visti.
                presenti.insert(cartella + u'/' + nome);
                ImportaEvl(cartella, nome);
            } else if (soloImmagini && FinisceCon(nome, ".nef")) {
                ApplicaNef(cartella, nome, pubblicazione);
            }
        } catch (const std::exception& errore) {
            ErroreSuFile(errore);
        }
    }
    // what is gone from the folder is forgotten
    const QString prefisso = cartella + u'/';
    // The slash at the end of the prefix keeps a folder "/in" from matching paths under "/in2".
    // Dropping the entry makes a later file of the same name start its settle time anew.
    for (auto it = m_visti.begin(); it != m_visti.end();)
        it = it.key().startsWith(prefisso) && !presenti.contains(it.key()) ? m_visti.erase(it) : std::next(it);
}

// Compares the file with the last look kept in m_visti. With a settle time of 2000 ms, a file
// first seen at 0 and unchanged since is refused at 1999 and accepted at 2000. Once accepted it is
// forgotten, so the caller has to act on it in this tick.
bool ScansioneArrivi::Intero(const QString& percorso)
{
    struct stat stato {};
    if (::lstat(QFile::encodeName(percorso).constData(), &stato) != 0 || !S_ISREG(stato.st_mode))
        return false;
    const Visto visto{quint64(stato.st_dev), quint64(stato.st_ino), qint64(stato.st_size),
                      Nanosecondi(stato.st_mtim), Nanosecondi(stato.st_ctim), m_orologi.millisecondi()};
    const auto precedente = m_visti.constFind(percorso);
    const bool fermo = precedente != m_visti.cend() && *precedente == visto;
    // While a writer is there the entry is replaced at every look, which moves dal forward: the
    // settle time runs from the last tick that saw the writer.
    if (InScrittura(percorso)) {
        m_visti.insert(percorso, visto);
        return false;
    }
    // Renamed into the folder, or its times set once written: its status changed after its last write.
    if (visto.cambio > visto.modifica || m_impostazioni.assestamentoMs <= 0) {
        m_visti.remove(percorso);
        return true;
    }
    if (!fermo) {
        // First sight, or something changed since the last look: the wait starts from now. An
        // unchanged file keeps its old entry, and with it the older dal.
        m_visti.insert(percorso, visto);
        return false;
    }
    if (visto.dal - precedente->dal < m_impostazioni.assestamentoMs)
        return false;
    m_visti.remove(percorso);
    return true;
}

void ScansioneArrivi::ImportaEvl(const QString& cartella, const QString& nome)
{
    // A file still being written, or not yet still for the settle time, waits for a later tick.
    const QString percorso = cartella + u'/' + nome;
    if (!Intero(percorso))
        return;
    ConteggioImportazione conteggio;
    // Only a full import deletes the file. A busy server leaves it in place for the next tick, and
    // so does an exception from the engine, which ScansionaCartella logs.
    switch (m_engine.ImportaFileEvl(percorso, &conteggio)) {
    case vleiImportato:
        Elimina(percorso);
        break;
    case vleiServerOccupato:
        break;
    case vleiParziale:
        // Passing the counts selects the message for a partial import; the null pointer below
        // selects the one for a file not imported at all.
        MettiInQuarantena(cartella, nome, &conteggio);
        break;
    case vleiNessunDocumento:
    case vleiFallito:
        MettiInQuarantena(cartella, nome, nullptr);
        break;
    }
}

void ScansioneArrivi::ApplicaNef(const QString& cartella, const QString& nome, const QString& pubblicazione)
{
    if (!Comuni::FileDisponibile(cartella, nome))
        return;
    const QString percorso = cartella + u'/' + nome;
    enmEsitoFileNef esito = vlefScartato;
    const QString id = m_engine.ListaFax()->FaxInConferma()->EleboraFileNef(percorso, &esito);
    // A refused outcome stays in the folder and is tried again at the next tick; any other result
    // uses the file up.
    if (esito == vlefRifiutato)
        return;
    // Deleted before the publication is cleaned up, so an error further down cannot cause the same
    // outcome to be applied twice.
    Elimina(percorso);
    if (id.isEmpty() || pubblicazione.isEmpty())
        return;
    // The id comes from outside: a plain name keeps what it names inside the publication folder.
    if (!Percorsi::NomeSemplice(id))
        GeneraErrore(75, kSorgente, QStringLiteral("Id documento non valido '%1'").arg(id));
    // For the id "0F1" this removes the request "0F1.ifr" and then the folder "0F1" with its page
    // images.
    const QString documento = pubblicazione + u'/' + id;
    Elimina(documento + QStringLiteral(".ifr"));
    // A link in its place goes itself; a folder goes without following the links inside it.
    if (!Percorsi::RimuoviCartella(documento))
        GeneraErrore(75, kSorgente, QStringLiteral("Impossibile eliminare la cartella '%1'").arg(documento));
}

void ScansioneArrivi::MettiInQuarantena(const QString& cartella, const QString& nome, const ConteggioImportazione* conteggio)
{
    if (const auto errore = Percorsi::CartellaReale(cartella, CartellaQuarantena()))
        GeneraErrore(75, kSorgente, QStringLiteral("Impossibile creare la cartella '%1'").arg(*errore));
    // With rinomina true a file already in the quarantine is not overwritten: a second
    // "guasto.evl" arrives as "guasto.evl.1".
    const QString destinazione = Sposta(cartella + u'/' + nome, cartella + u'/' + CartellaQuarantena(), true);
    QString testo;
    if (!conteggio) {
        testo = QStringLiteral("Il file '%1' non è stato importato ed è stato spostato in '%2'").arg(nome, destinazione);
    } else {
        testo = QStringLiteral("Il file '%1' non è stato importato per intero (documenti accodati: %2, rifiutati: %3")
                    .arg(nome)
                    .arg(conteggio->accodati)
                    .arg(conteggio->rifiutati);
        // Counts of zero are left out here, while accepted and refused documents are always given,
        // even as 0.
        if (conteggio->giaPresenti > 0)
            testo += QStringLiteral(", già presenti: %1").arg(conteggio->giaPresenti);
        testo += u')';
        if (conteggio->troncato)
            testo += QStringLiteral("; il file è troncato");
        testo += QStringLiteral(" ed è stato spostato in '%1'").arg(destinazione);
    }
    Log(testo, lgmErrore);
    // The callback is optional, and it gets the text without the prefix that Log adds.
    if (m_avviso)
        m_avviso(testo);
}

void ScansioneArrivi::InvecchiaQuarantena(const QString& cartella)
{
    const qint64 ora = m_orologi.millisecondi();
    const auto vista = m_quarantenaVista.constFind(cartella);
    // A folder not looked at yet is handled at once. After a look at 0 ms the next one comes at
    // 3600000 ms, not at 3599999.
    if (vista != m_quarantenaVista.cend() && ora - *vista < intervalloQuarantenaMs)
        return;
    // Stamped before the work, so a missing quarantine or a failed deletion also waits a full
    // interval before the next attempt.
    m_quarantenaVista.insert(cartella, ora);
    const QString quarantena = cartella + u'/' + CartellaQuarantena();
    struct stat stato {};
    if (::lstat(QFile::encodeName(quarantena).constData(), &stato) != 0 || !S_ISDIR(stato.st_mode))
        return;   // none yet; a link in its place is never followed
    // Age is counted in calendar days, not in periods of 24 hours. With a limit of 30, a file
    // moved in 30 days ago stays and one of 31 days goes.
    const QDate oggi = m_orologi.adesso().date();
    for (const QString& nome : File(quarantena)) {
        const QString percorso = quarantena + u'/' + nome;
        // a file's status changes as it is moved in: the days count from then
        if (::lstat(QFile::encodeName(percorso).constData(), &stato) != 0
            || QDateTime::fromSecsSinceEpoch(stato.st_ctim.tv_sec).date().daysTo(oggi) <= m_impostazioni.giorniQuarantena)
            continue;
        try {
            Elimina(percorso);
            Log(QStringLiteral("Il file '%1' era in quarantena da più di %2 giorni ed è stato eliminato")
                    .arg(percorso)
                    .arg(m_impostazioni.giorniQuarantena),
                lgmAvviso);
        } catch (const std::exception& errore) {
            ErroreSuFile(errore);
        }
    }
}

void ScansioneArrivi::ErroreSuFile(const std::exception& errore)
{
    Log(QStringLiteral("Errore su file: %1 - %2").arg(ErroreNumerato::Numero(errore)).arg(ErroreNumerato::Descrizione(errore)),
        lgmErrore);
}

void ScansioneArrivi::Log(const QString& testo, LogTipiEventi tipo)
{
    m_log.EventoLog(kPrefisso + testo, tipo);
}

// Collects all names before returning, so callers can move and delete files without disturbing a
// listing in progress.
QStringList ScansioneArrivi::File(const QString& cartella)
{
    QStringList nomi;
    std::error_code errore;
    // The error_code overloads keep a listing error from throwing: an unreadable folder gives an
    // empty list, and a failure midway gives the names read so far.
    for (std::filesystem::directory_iterator voce(QFile::encodeName(cartella).toStdString(), errore), fine;
         !errore && voce != fine; voce.increment(errore)) {
        if (voce->symlink_status(errore).type() == std::filesystem::file_type::regular)
            nomi << QFile::decodeName(voce->path().filename().c_str());
    }
    return nomi;
}

bool ScansioneArrivi::FinisceCon(const QString& nome, const char* estensione)
{
    // Looks at the last four characters, so the extension must be passed with its dot and three
    // letters. "A.EVL" matches ".evl", "d.evl.bak" does not.
    return nome.right(4).compare(QLatin1String(estensione), Qt::CaseInsensitive) == 0;
}
