/*
 * Resolves paths, lists and reads files, replaces them atomically and clears folders, mostly
 * through direct system calls so that the handling of links and races is explicit. Path checks
 * first turn both sides into real paths, part by part, and only then compare them. Replacement
 * goes through FileSostituto: the bytes go to a temporary file in the target's folder, and one
 * rename puts them in place, so a reader sees the old file or the new one. Its calls must come in
 * the order construction, Scrivi, Conferma; without a Conferma the destructor discards the work.
 * Deletion works on open folder descriptors, so a path swapped during the work does not redirect
 * it.
 */
#include "common/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The root is its own parent, so ".." cannot climb above it: "/a/b" gives "/a", while "/a" and "/"
// both give "/".
QString genitore(const QString& assoluto)
{
    const qsizetype barra = assoluto.lastIndexOf(u'/');
    return barra <= 0 ? QStringLiteral("/") : assoluto.left(barra);
}

// Walks parti from the real folder corrente, resolving "." and ".." and every symbolic link met on the way.
// Parts that do not exist are taken as written. Nothing when a link is dangling or loops.
std::optional<QString> cammina(QString corrente, const QStringList& parti)
{
    for (const QString& parte : parti) {
        if (parte.isEmpty() || parte == u".")
            continue;
        if (parte == u"..") {
            // corrente holds no unresolved link at this point, so cutting its last part gives the
            // real parent.
            corrente = genitore(corrente);
            continue;
        }
        const QString prossimo = corrente == u"/" ? u'/' + parte : corrente + u'/' + parte;
        const QFileInfo info(prossimo);
        if (info.isSymLink()) {
            // The canonical path is empty when the link's target does not exist, which is how a
            // dangling link or a loop shows up.
            const QString reale = info.canonicalFilePath();
            if (reale.isEmpty())
                return std::nullopt;
            // The target is an absolute real path and replaces all that was walked so far; the
            // next parts continue from there.
            corrente = reale;
        } else {
            corrente = prossimo;
        }
    }
    return corrente;
}

// A relative path is taken from the current folder. The walk starts at "/" so that links in the
// leading parts are resolved too; the empty part before the first slash is skipped by cammina.
std::optional<QString> risolvi(const QString& percorso)
{
    if (percorso.isEmpty())
        return std::nullopt;
    const QString assoluto = QDir::isAbsolutePath(percorso) ? percorso : QDir::currentPath() + u'/' + percorso;
    return cammina(QStringLiteral("/"), assoluto.split(u'/'));
}

bool contiene(const QString& base, const QString& percorso)
{
    // The slash after the prefix is required, or "/a/basetta" would count as inside "/a/base". The
    // index is in range because a path that starts with base and differs from it is longer.
    return percorso == base || base == u"/" || (percorso.startsWith(base) && percorso[base.size()] == u'/');
}

QByteArray nomeFile(const QString& percorso)
{
    return QFile::encodeName(percorso);
}

// Empties the folder open at fd (taken over and closed); entries are never followed.
bool svuotaFd(int fd, bool sottocartelle = true)
{
    // On success the stream owns fd and closedir releases it; on failure fd is still ours and has
    // to be closed here.
    DIR* cartella = ::fdopendir(fd);
    if (!cartella) {
        ::close(fd);
        return false;
    }
    // The names are collected before anything is deleted, since what readdir returns for a folder
    // that changes during the scan is not specified.
    std::vector<std::string> nomi;
    while (const dirent* voce = ::readdir(cartella)) {
        const std::string nome = voce->d_name;
        if (nome != "." && nome != "..")
            nomi.push_back(nome);
    }
    const int dfd = ::dirfd(cartella);
    bool riuscito = true;
    for (const std::string& nome : nomi) {
        struct stat st {};
        if (::fstatat(dfd, nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // An entry that vanished meanwhile is as good as deleted; another error marks the
            // result but does not stop the remaining deletions.
            riuscito = riuscito && errno == ENOENT;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            // Subfolders left in place in this mode do not count as a failure.
            if (!sottocartelle)
                continue;
            // O_NOFOLLOW makes the open fail if the folder was replaced by a link after the stat.
            // The recursive call closes the new descriptor, and the emptied folder can then be
            // removed by name.
            const int sotto = ::openat(dfd, nome.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sotto < 0 || !svuotaFd(sotto) || ::unlinkat(dfd, nome.c_str(), AT_REMOVEDIR) != 0)
                riuscito = false;
        } else if (::unlinkat(dfd, nome.c_str(), 0) != 0 && errno != ENOENT) {
            riuscito = false;
        }
    }
    ::closedir(cartella);
    return riuscito;
}

} // namespace

namespace Percorsi {

bool ScriviTutto(int fd, const QByteArray& contenuto)
{
    const char* p = contenuto.constData();
    qsizetype resto = contenuto.size();
    while (resto > 0) {
        // write may accept only part of the data: with 10 bytes left and 4 accepted, the next
        // round starts 4 bytes further with 6 left.
        const ssize_t scritti = ::write(fd, p, size_t(resto));
        if (scritti < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += scritti;
        resto -= scritti;
    }
    return true;
}

bool PerOgniFile(const QString& cartella, const std::function<void(const char* nome)>& per)
{
    DIR* dir = ::opendir(nomeFile(cartella).constData());
    if (!dir)
        return false;
    const int fd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        if (e->d_type == DT_DIR)
            continue;
        // Some file systems do not report the type and give DT_UNKNOWN, so those entries need a
        // stat as links do; the others are spared the call.
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            // a link counts as what it points to; a dangling one as a file; an entry gone meanwhile not at all
            struct stat st {};
            if (::fstatat(fd, e->d_name, &st, 0) == 0 ? S_ISDIR(st.st_mode)
                                                     : ::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
        }
        per(e->d_name);
    }
    ::closedir(dir);
    return true;
}

QStringList NomiFile(const QString& cartella)
{
    struct Voce {
        QString chiave;
        QString nome;
    };
    std::vector<Voce> voci;
    PerOgniFile(cartella, [&voci](const char* nome) {
        QString decodificato = QFile::decodeName(nome);
        // Braced initialisers are evaluated left to right, so the lower-case key is made before
        // the name is moved away. Keeping the key avoids lowering names again at each comparison.
        voci.push_back({decodificato.toLower(), std::move(decodificato)});
    });
    std::sort(voci.begin(), voci.end(), [](const Voce& a, const Voce& b) {
        const int confronto = a.chiave.compare(b.chiave);
        // Names that differ only in case have equal keys; comparing the names themselves gives
        // them a fixed order.
        return confronto != 0 ? confronto < 0 : a.nome < b.nome;
    });
    QStringList nomi;
    nomi.reserve(qsizetype(voci.size()));
    for (Voce& voce : voci)
        nomi.append(std::move(voce.nome));
    return nomi;
}

std::optional<QByteArray> LeggiTutto(const QString& percorso)
{
    // O_NONBLOCK: a FIFO at the path is not waited on (and then refused as no regular file)
    const int fd = ::open(nomeFile(percorso).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> contenuto;
    struct stat st {};
    // The check is made on the open descriptor, so it concerns the same file that is read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // The size is fixed here: bytes appended later are not read, and a file that shrinks is
        // cut to what was read. A size of 0 skips the loop and gives an empty array, not nullopt.
        QByteArray dati(qsizetype(st.st_size), Qt::Uninitialized);
        qsizetype letti = 0;
        bool errore = false;
        while (letti < dati.size()) {
            const ssize_t n = ::read(fd, dati.data() + letti, size_t(dati.size() - letti));
            if (n < 0 && errno == EINTR)
                continue;
            errore = n < 0;
            if (n <= 0)
                break;   // an error, or the end of a file that shrank
            letti += n;
        }
        if (!errore) {
            dati.truncate(letti);
            contenuto = std::move(dati);
        }
    }
    ::close(fd);
    return contenuto;
}

bool NomeSemplice(const QString& nome)
{
    if (nome.isEmpty() || nome == u"." || nome == u"..")
        return false;
    for (const QChar c : nome) {
        const char16_t u = c.unicode();
        // The two ranges are the control characters 0x00 to 0x1F and 0x7F to 0x9F. The backslash
        // is refused although Linux allows it in names.
        if (u == u'/' || u == u'\\' || u < 0x20 || (u >= 0x7F && u <= 0x9F))
            return false;
    }
    return true;
}

std::optional<QString> Unisci(const QString& base, const QString& relativo)
{
    if (QDir::isAbsolutePath(relativo))
        return std::nullopt;
    const auto baseReale = risolvi(base);
    if (!baseReale)
        return std::nullopt;
    const auto reale = cammina(*baseReale, relativo.split(u'/'));
    // Only the end point counts: "../base/c" leaves base and comes back, so it is accepted, while
    // a link that leads outside is refused.
    if (!reale || !contiene(*baseReale, *reale))
        return std::nullopt;
    // The base as the caller wrote it (cleaning "." and "//" only), followed by the real parts below it.
    const bool risale = base.split(u'/').contains(QStringLiteral(".."));
    QString inizio = risale ? *baseReale : QDir::cleanPath(base);
    // With the real base "/r/base" and the result "/r/base/sub/x", this is "/sub/x".
    const QString sotto = reale->mid(baseReale->size());
    if (inizio.endsWith(u'/') && sotto.startsWith(u'/'))
        inizio.chop(1);
    return inizio + sotto;
}

bool Dentro(const QString& base, const QString& percorso)
{
    const auto b = risolvi(base);
    const auto p = risolvi(percorso);
    return b && p && contiene(*b, *p);
}

std::optional<QString> CercaSenzaMaiuscole(const QString& cartella, const QString& nome)
{
    if (!NomeSemplice(nome))
        return std::nullopt;
    const QFileInfo esatto(cartella + u'/' + nome);
    // exists() follows links and is false for a dangling one; the second test lets such an entry
    // count as found.
    if (esatto.exists() || esatto.isSymLink())
        return nome;
    // Listing in name order makes the choice repeatable when several names differ only in case.
    const QStringList nomi = QDir(cartella).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& trovato : nomi) {
        if (StessoNome(trovato, nome))
            return trovato;
    }
    return std::nullopt;
}

bool StessoNome(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

namespace {

// Tries hidden names beside nome in cartella until crea makes a file under one (true) or fails for another
// reason than a name taken; temporaneo is the name made, else empty.
template <typename Crea>
bool NomeLibero(const QString& cartella, const QString& nome, QByteArray& temporaneo, Crea crea)
{
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        const QString caso = QString::number(QRandomGenerator::global()->generate64(), 16);
        // The name is cut to leave room for the rest: at most 1 + 100 + 1 + 16 + 4 = 122
        // characters, with 16 hexadecimal digits for the random number.
        temporaneo = nomeFile(cartella + QStringLiteral("/.") + nome.left(100) + u'.' + caso + QStringLiteral(".tmp"));
        if (crea(temporaneo.constData()))
            return true;
        // crea must leave in errno the error of its own failed call; only a taken name is worth
        // another attempt.
        if (errno != EEXIST)
            break;
    }
    temporaneo.clear();
    return false;
}

} // namespace

FileSostituto::FileSostituto(const QString& percorso, bool anonimo)
{
    const QFileInfo info(percorso);
    m_cartella = info.absolutePath();
    m_nome = info.fileName();
    // A path that ends in a slash has no file name; m_fd stays -1, and so Scrivi and Conferma
    // return false.
    if (m_nome.isEmpty())
        return;
    m_destinazione = nomeFile(info.absoluteFilePath());
    struct stat esistente {};
    const bool mantieniModo = ::stat(m_destinazione.constData(), &esistente) == 0 && S_ISREG(esistente.st_mode);
    // Where O_TMPFILE is not supported the open fails, and the hidden name below is used as if
    // anonimo were false.
    if (anonimo)
        m_fd = ::open(nomeFile(m_cartella).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd < 0)
        NomeLibero(m_cartella, m_nome, m_temporaneo, [this](const char* temporaneo) {
            m_fd = ::open(temporaneo, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return m_fd >= 0;
        });
    // The umask narrows the 0666 given at creation, but not fchmod, so a file replaced with mode
    // 0640 is 0640 again.
    m_riuscito = m_fd >= 0 && (!mantieniModo || ::fchmod(m_fd, esistente.st_mode & 07777) == 0);
}

FileSostituto::~FileSostituto()
{
    // Conferma sets m_fd to -1 whatever its outcome, so work is left here only for a file that was
    // created and not confirmed. A nameless one disappears with the close.
    if (m_fd < 0)
        return;
    ::close(m_fd);
    if (!m_temporaneo.isEmpty())
        ::unlink(m_temporaneo.constData());
}

bool FileSostituto::Scrivi(const QByteArray& parte)
{
    // After a failure ScriviTutto is no longer called, so m_fd is not used when the file could not
    // be created and later parts cannot hide a gap.
    m_riuscito = m_riuscito && ScriviTutto(m_fd, parte);
    return m_riuscito;
}

bool FileSostituto::Conferma(bool durevole)
{
    if (m_fd < 0)
        return false;
    // The bytes are flushed before the rename; the other way round, a crash could leave the final
    // name on incomplete content.
    bool riuscito = m_riuscito && (!durevole || ::fsync(m_fd) == 0);
    // a nameless file is given one through its descriptor's link
    const QByteArray aperto = "/proc/self/fd/" + QByteArray::number(m_fd);
    // linkat does not replace an existing name, so a nameless file first gets a temporary one and
    // is then renamed like the others.
    riuscito = riuscito
        && (!m_temporaneo.isEmpty() || NomeLibero(m_cartella, m_nome, m_temporaneo, [&](const char* temporaneo) {
               return ::linkat(AT_FDCWD, aperto.constData(), AT_FDCWD, temporaneo, AT_SYMLINK_FOLLOW) == 0;
           }));
    // close stands on the left so that it runs even after an earlier failure; its own error also
    // prevents the rename.
    riuscito = ::close(m_fd) == 0 && riuscito;
    m_fd = -1;
    riuscito = riuscito && ::rename(m_temporaneo.constData(), m_destinazione.constData()) == 0;
    if (!riuscito) {
        if (!m_temporaneo.isEmpty())
            ::unlink(m_temporaneo.constData());
        return false;
    }
    // The rename has already happened, so the outcome of this flush does not change the result.
    if (durevole)
        SincronizzaCartella(m_cartella);
    return true;
}

bool ScriviAtomico(const QString& percorso, const QByteArray& contenuto)
{
    FileSostituto file(percorso);
    return file.Scrivi(contenuto) && file.Conferma(true);
}

bool ScriviDerivato(const QString& percorso, const QByteArray& contenuto)
{
    FileSostituto file(percorso);
    return file.Scrivi(contenuto) && file.Conferma(false);
}

bool SincronizzaCartella(const QString& cartella)
{
    const int fd = ::open(nomeFile(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool riuscito = ::fsync(fd) == 0;
    ::close(fd);
    return riuscito;
}

bool SvuotaCartella(const QString& cartella, Svuotamento modo)
{
    // In full the folder itself may be a link (it is the caller's own); nothing inside it is followed.
    const bool soloFile = modo == Svuotamento::SoloFile;
    // With O_NOFOLLOW the open fails when the last part of the path is a link, and nothing is
    // deleted.
    const int segui = soloFile ? O_NOFOLLOW : 0;
    const int fd = ::open(nomeFile(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | segui);
    return fd >= 0 && svuotaFd(fd, !soloFile);
}

std::optional<QString> CartellaReale(const QString& base, const QString& relativo, bool crea)
{
    QString percorso = base;
    for (const QString& parte : relativo.split(u'/', Qt::SkipEmptyParts)) {
        percorso += u'/' + parte;
        const QByteArray nome = nomeFile(percorso);
        struct stat st {};
        // lstat looks at the entry itself, so a link to a folder is no folder here and is returned
        // as refused.
        if (::lstat(nome.constData(), &st) != 0) {
            // Without crea, nothing can exist below a missing part, so the check ends here without
            // a refusal.
            if (errno == ENOENT && !crea)
                return std::nullopt;
            // EEXIST means that someone else made the entry in between; the second lstat then
            // judges it like one that was there from the start.
            if (errno != ENOENT || (::mkdir(nome.constData(), 0777) != 0 && errno != EEXIST)
                || ::lstat(nome.constData(), &st) != 0)
                return percorso;
        }
        if (!S_ISDIR(st.st_mode))
            return percorso;
    }
    return std::nullopt;
}

bool ApriFileDiLavoro(QFile& file, const QString& percorso)
{
    const QByteArray nome = nomeFile(percorso);
    if (::unlink(nome.constData()) != 0 && errno != ENOENT)
        return false;
    // O_EXCL refuses an entry that reappeared after the unlink, so the file opened is one made by
    // this call.
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    file.setFileName(percorso);
    // From a successful open on, the QFile owns the descriptor and closes it; otherwise it is
    // closed below.
    if (file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

bool RimuoviCartella(const QString& cartella)
{
    const QByteArray nome = nomeFile(cartella);
    struct stat st {};
    if (::lstat(nome.constData(), &st) != 0)
        return errno == ENOENT;
    if (S_ISLNK(st.st_mode))
        return ::unlink(nome.constData()) == 0;  // the link goes, not what it points to
    if (!S_ISDIR(st.st_mode))
        return false;
    // The folder could have become a link since the lstat; O_NOFOLLOW then makes the removal fail
    // instead of emptying the target.
    const int fd = ::open(nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 || !svuotaFd(fd))
        return false;
    return ::rmdir(nome.constData()) == 0;
}

int Elimina(const QString& percorso)
{
    if (::unlink(QFile::encodeName(percorso).constData()) != 0 && errno != ENOENT)
        return errno;
    return 0;
}

int Sposta(const QString& origine, const QString& cartella, bool rinomina, QString& destinazione)
{
    const QString nome = QFileInfo(origine).fileName();
    destinazione = cartella + u'/' + nome;
    for (int n = 1;; ++n) {
        // RENAME_NOREPLACE makes the test for a taken name and the move a single step, so a file
        // that appears in between is not overwritten.
        if (::renameat2(AT_FDCWD, QFile::encodeName(origine).constData(), AT_FDCWD,
                        QFile::encodeName(destinazione).constData(), RENAME_NOREPLACE) == 0)
            return 0;
        if (errno != EEXIST || !rinomina)
            return errno;
        // The number is added to the original name, not to the last attempt: "a.pdf", "a.pdf.1",
        // "a.pdf.2". After a failure destinazione holds the last name tried.
        destinazione = cartella + u'/' + nome + QStringLiteral(".%1").arg(n);
    }
}

QString CartellaDati()
{
    const QString casa = qEnvironmentVariable("VELMORA_HOME");
    if (!casa.isEmpty())
        return casa;
    return QDir::homePath() + QStringLiteral("/.local/share/velmora");
}

} // namespace Percorsi
