/*
 * Leaves a small file on disk while an import runs, and at a later start uses one still lying
 * there to clean up what that import left half done. The constructor writes the arriving file's
 * path, device and inode, and the destructor unlinks it, so RimuoviLavoriInterrotti normally finds
 * it only after a run that never reached the destructor. The mark's own modification time is the
 * limit: files written before it are kept. The constructor is given its folder while the static
 * method builds the path from the application folder, so both must lead to the same place.
 */
#include "engine/import/ImportazioneInCorso.h"

#include "common/Percorsi.h"
#include "components/log/ObjLogs.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString nomeSegno = QStringLiteral("Tmp_ImportazioneInCorso.txt");
// The folders whose files the import writes under a work name before it delivers them.
const char* const cartelleDocumenti[] = {"FileDocumenti", "FileDocumenti/FileCorpiOriginali", "FileDocumenti/FileCorpiImmagini"};

void Log(ObjLogs* log, const QString& testo, LogTipiEventi tipo)
{
    if (log)
        log->EventoLog(testo, tipo);
}

// The mark: the arriving file's path, percent-encoded, its device and inode, one per line.
QByteArray Segno(const QString& file)
{
    struct stat stato {};
    if (::stat(QFile::encodeName(file).constData(), &stato) != 0)
        return {};
    // Percent-encoding turns a newline inside the path into %0A, so the path cannot spill over the
    // line of the device or the inode. An empty result means the file could not be examined.
    return QFile::encodeName(file).toPercentEncoding() + '\n' + QByteArray::number(quint64(stato.st_dev)) + '\n'
           + QByteArray::number(quint64(stato.st_ino)) + '\n';
}

// A regular file written since the mark.
bool Recente(const QString& percorso, const timespec& dopo)
{
    struct stat stato {};
    // With lstat a symbolic link is judged as itself and fails the regular file test, so a link is
    // not counted as recent whatever it points to.
    if (::lstat(QFile::encodeName(percorso).constData(), &stato) != 0 || !S_ISREG(stato.st_mode))
        return false;
    // Nanoseconds count only when the seconds are equal, and an equal time passes. With a mark at
    // 100 s 500 ns, a file at 100 s 500 ns or 101 s 0 ns is recent, one at 100 s 499 ns is not.
    return stato.st_mtim.tv_sec > dopo.tv_sec || (stato.st_mtim.tv_sec == dopo.tv_sec && stato.st_mtim.tv_nsec >= dopo.tv_nsec);
}

// A work file of a delivery: "." + name + "." + hexadecimal + ".tmp".
bool FileDiLavoro(const QString& nome)
{
    // ".A1.cdo.1f.tmp" matches; "A1.cdo.1f.tmp" lacks the leading dot and ".A1.cdo.1F.tmp" has an
    // upper-case digit, so both are left alone.
    static const QRegularExpression forma(QStringLiteral("^\\..+\\.[0-9a-f]{1,16}\\.tmp$"));
    return forma.match(nome).hasMatch();
}

bool Testata(const QString& nome)
{
    return nome.endsWith(u".hfx") || nome.endsWith(u".hst") || nome.endsWith(u".hem");
}

bool Rimuovi(const QString& percorso)
{
    return ::unlink(QFile::encodeName(percorso).constData()) == 0;
}

} // namespace

ImportazioneInCorso::ImportazioneInCorso(const QString& cartellaTemporanea, const QString& fileEsterno, ObjLogs* log)
    : m_segno(cartellaTemporanea + u'/' + nomeSegno)
{
    const QByteArray segno = Segno(fileEsterno);
    if (segno.isEmpty() || !Percorsi::ScriviAtomico(m_segno, segno))
        Log(log, QStringLiteral("ImportaFile> Impossibile scrivere il file '%1'").arg(m_segno), lgmAvviso);
}

// Runs also when an exception unwinds through the import, so a failure that is caught does not
// leave a mark for the next start.
ImportazioneInCorso::~ImportazioneInCorso()
{
    ::unlink(QFile::encodeName(m_segno).constData());
}

void ImportazioneInCorso::RimuoviLavoriInterrotti(const QString& strPercorsoApplicazione, ObjLogs* log)
{
    const QString segno = strPercorsoApplicazione + QStringLiteral("/TmpVelSrv/") + nomeSegno;
    struct stat statoSegno {};
    if (::lstat(QFile::encodeName(segno).constData(), &statoSegno) != 0 || !S_ISREG(statoSegno.st_mode))
        return;
    const QByteArrayList righe = Percorsi::LeggiTutto(segno).value_or(QByteArray()).split('\n');
    // An unreadable or cut mark gives fewer than three lines and an empty path. The test below
    // then stops at the empty path, before it would index righe[1] and righe[2].
    const QString file = righe.size() >= 3 ? QFile::decodeName(QByteArray::fromPercentEncoding(righe[0])) : QString();
    struct stat statoFile {};
    // Device and inode are compared as the digits that Segno wrote. Another file put under the
    // same path has a different inode and counts as gone, since importing it would not bring back
    // the interrupted documents.
    const bool alSuoPosto = !file.isEmpty() && ::stat(QFile::encodeName(file).constData(), &statoFile) == 0
                            && QByteArray::number(quint64(statoFile.st_dev)) == righe[1]
                            && QByteArray::number(quint64(statoFile.st_ino)) == righe[2];
    if (!alSuoPosto) {
        Log(log, QStringLiteral("InizializzaServer> L'importazione del file '%1' è stata interrotta e il file non è più "
                                "al suo posto: i suoi file di lavoro restano al controllo dei file documenti")
                     .arg(file),
            lgmAvviso);
        ::unlink(QFile::encodeName(segno).constData());
        return;
    }
    // a link in a folder's place is never followed
    for (const char* relativa : cartelleDocumenti)
        if (Percorsi::CartellaReale(strPercorsoApplicazione, QLatin1String(relativa), false))
            return;
    const QString documenti = strPercorsoApplicazione + u'/' + QLatin1String(cartelleDocumenti[0]);
    const QString originali = strPercorsoApplicazione + u'/' + QLatin1String(cartelleDocumenti[1]);
    const QString immagini = strPercorsoApplicazione + u'/' + QLatin1String(cartelleDocumenti[2]);
    qsizetype rimossi = 0;
    for (const QString& cartella : {documenti, originali, immagini})
        for (const QString& nome : Percorsi::NomiFile(cartella))
            if (FileDiLavoro(nome) && Recente(cartella + u'/' + nome, statoSegno.st_mtim) && Rimuovi(cartella + u'/' + nome))
                ++rimossi;
    // The delivery renames each document's header before its bodies: one cut between them is not whole.
    for (const QString& nome : Percorsi::NomiFile(documenti)) {
        // The four characters are the length of each extension that Testata accepts: "A1.hfx"
        // gives "A1", hence "A1.cdo" and "A1.cdi". For other names the result is not used, because
        // the test below skips them.
        const QString base = nome.left(nome.size() - 4);
        const QString corpi[] = {originali + u'/' + base + QStringLiteral(".cdo"), immagini + u'/' + base + QStringLiteral(".cdi")};
        // A header is left in place when it is older than the mark, whatever its bodies, or when
        // both bodies exist. Only a recent header with at least one body absent goes on to
        // removal.
        if (!Testata(nome) || !Recente(documenti + u'/' + nome, statoSegno.st_mtim)
            || (QFileInfo::exists(corpi[0]) && QFileInfo::exists(corpi[1])))
            continue;
        // The count grows only for files really unlinked. A body older than the mark stays even
        // though its header goes.
        rimossi += Rimuovi(documenti + u'/' + nome) ? 1 : 0;
        for (const QString& corpo : corpi)
            rimossi += Recente(corpo, statoSegno.st_mtim) && Rimuovi(corpo) ? 1 : 0;
    }
    Log(log, QStringLiteral("InizializzaServer> L'importazione del file '%1' è stata interrotta: rimossi %2 file di lavoro; "
                            "il file sarà importato di nuovo")
                 .arg(file)
                 .arg(rimossi),
        lgmAvviso);
    ::unlink(QFile::encodeName(segno).constData());
}
