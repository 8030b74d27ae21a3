/*
 * A save goes to a hidden temporary file in the folder of its destination, is recorded in m_file
 * and reaches its place by rename at delivery. Scrivi counts the bytes written and, past a
 * threshold, has AvviaSincronia hand the unsynced entries to a background thread; AttendiSincronia
 * joins it and copies its results into the entries. Consegna joins first, syncs what is left,
 * renames, then syncs the folders. The thread works on copied paths and writes only m_esitiLotto
 * and the finished flag, while the rest of the state has no lock, so calls on one object must not
 * overlap.
 */
#include "common/ScritturaRaggruppata.h"

#include "common/Percorsi.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray Cartella(const QByteArray& percorso)
{
    const qsizetype barra = percorso.lastIndexOf('/');
    // A slash at position 0 is the root itself and must stay: "/a" gives "/", while "/a/b" gives
    // "/a".
    return barra <= 0 ? QByteArray("/") : percorso.left(barra);
}

// Runs lavoro for each index below quanti from many threads at once: the file system commits the syncs issued
// together in a few rounds rather than one each, and more of them wait in each round the more are issued.
void InParallelo(size_t quanti, const std::function<void(size_t)>& lavoro)
{
    std::atomic<size_t> prossimo {0};
    const auto lavora = [&] {
        // The atomic increment hands out an index once, so no two threads share an item and a slow
        // one does not hold up the rest.
        for (size_t i = prossimo++; i < quanti; i = prossimo++)
            lavoro(i);
    };
    std::vector<std::thread> fili;
    const size_t numeroFili = std::min<size_t>(64, quanti);
    // Starts at 1 because the calling thread works too: 130 items use 63 new threads, one item or
    // none uses no new thread.
    for (size_t i = 1; i < numeroFili; ++i)
        fili.emplace_back(lavora);
    lavora();
    for (std::thread& filo : fili)
        filo.join();
}

// Starts writing each file's data out, then syncs each: the syncs find them on their way. True for each path
// synced.
std::vector<char> Sincronizza(const std::vector<QByteArray>& percorsi, int modo)
{
    if (!(modo & O_DIRECTORY)) {
        InParallelo(percorsi.size(), [&](size_t i) {
            const int fd = ::open(percorsi[i].constData(), modo | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0) {
                ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
                ::close(fd);
            }
        });
    }
    // One char per path, not vector<bool>, whose packed bits would make threads storing
    // neighbouring results race.
    std::vector<char> riuscito(percorsi.size(), 0);
    InParallelo(percorsi.size(), [&](size_t i) {
        const int fd = ::open(percorsi[i].constData(), modo | O_NOFOLLOW | O_CLOEXEC);
        riuscito[i] = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
    });
    return riuscito;
}

constexpr qint64 scrittiPerSincronia = 32 << 20;

} // namespace

ScritturaRaggruppata::~ScritturaRaggruppata()
{
    // The join must come first: the thread writes to members of this object, and destroying a
    // std::thread still joinable ends the program.
    AttendiSincronia();
    for (const InAttesa& f : m_file)
        if (!f.annullato)
            ::unlink(f.temporaneo.constData());
}

bool ScritturaRaggruppata::Scrivi(const QString& percorso, const QByteArray& contenuto)
{
    const QFileInfo info(percorso);
    InAttesa f {QFile::encodeName(info.absoluteFilePath()), {}, false, 0, 0};
    AnnullaFinale(f.finale);
    if (info.fileName().isEmpty())
        return false;
    struct stat esistente {};
    // lstat looks at a link itself, not its target, so the identity kept here is that of the entry
    // the rename will replace.
    f.esisteva = ::lstat(f.finale.constData(), &esistente) == 0;
    f.dispositivo = esistente.st_dev;
    f.inode = esistente.st_ino;
    const QByteArray cartella = Cartella(f.finale);
    // Cutting the name to 100 bytes leaves room for the dot, up to 16 hex digits and the suffix
    // within the usual 255-byte limit on names.
    const QByteArray nome = f.finale.mid(cartella.size() + 1).left(100);
    int fd = -1;
    for (int tentativo = 0; tentativo < 100 && fd < 0; ++tentativo) {
        f.temporaneo = cartella + "/." + nome + '.'
            + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".tmp";
        // O_EXCL makes a name already taken fail with EEXIST, the one error worth another random
        // name; other errors end the save.
        fd = ::open(f.temporaneo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    // The new inode would otherwise lose the old file's permissions. Those of a link or other
    // special entry are not carried over.
    const bool mantieniModo = f.esisteva && S_ISREG(esistente.st_mode);
    const bool scritto = (!mantieniModo || ::fchmod(fd, esistente.st_mode & 07777) == 0) && Percorsi::ScriviTutto(fd, contenuto);
    if (::close(fd) != 0 || !scritto) {
        ::unlink(f.temporaneo.constData());
        return false;
    }
    m_inAttesa.insert(f.finale, m_file.size());
    m_file.push_back(std::move(f));
    m_scrittiDaSincronia += contenuto.size();
    if (m_scrittiDaSincronia >= scrittiPerSincronia)
        AvviaSincronia();
    return true;
}

void ScritturaRaggruppata::Annulla(const QString& percorso)
{
    AnnullaFinale(QFile::encodeName(QFileInfo(percorso).absoluteFilePath()));
}

void ScritturaRaggruppata::AnnullaFinale(const QByteArray& finale)
{
    const auto trovato = m_inAttesa.constFind(finale);
    if (trovato == m_inAttesa.constEnd())
        return;
    InAttesa& f = m_file[*trovato];
    ::unlink(f.temporaneo.constData());
    f.annullato = true;
    m_inAttesa.erase(trovato);
}

void ScritturaRaggruppata::AvviaSincronia()
{
    // While a batch is still running the byte count is left as it is, so the next Scrivi tries
    // again and the following batch takes in all written meanwhile.
    if (m_sincronia.joinable() && !m_sincroniaFinita)
        return;
    AttendiSincronia();
    std::vector<QByteArray> temporanei;
    for (size_t i = m_primoDaSincronizzare; i < m_file.size(); ++i) {
        if (!m_file[i].annullato) {
            m_lotto.push_back(i);
            temporanei.push_back(m_file[i].temporaneo);
        }
    }
    m_primoDaSincronizzare = m_file.size();
    m_scrittiDaSincronia = 0;
    m_sincroniaFinita = false;
    // The thread owns its list of paths, because m_file may reallocate or have entries cancelled
    // while it runs.
    m_sincronia = std::thread([this, temporanei = std::move(temporanei)] {
        m_esitiLotto = Sincronizza(temporanei, O_RDONLY);
        m_sincroniaFinita = true;
    });
}

void ScritturaRaggruppata::AttendiSincronia()
{
    if (!m_sincronia.joinable())
        return;
    m_sincronia.join();
    // The positions in m_lotto still hold, since m_file only grows between the start of a batch
    // and this join.
    for (size_t k = 0; k < m_lotto.size(); ++k)
        m_file[m_lotto[k]].durevole = m_esitiLotto[k];
    m_lotto.clear();
    m_esitiLotto.clear();
}

QStringList ScritturaRaggruppata::Consegna()
{
    AttendiSincronia();
    m_scrittiDaSincronia = 0;
    m_primoDaSincronizzare = 0;
    // Removing entries shifts positions, so this must follow the join above; the indexes in
    // m_inAttesa go stale too, but are not looked up before being cleared.
    std::erase_if(m_file, [](const InAttesa& f) { return f.annullato; });
    std::vector<QByteArray> temporanei;
    std::vector<size_t> posti;
    for (size_t i = 0; i < m_file.size(); ++i) {
        if (!m_file[i].durevole) {
            temporanei.push_back(m_file[i].temporaneo);
            posti.push_back(i);
        }
    }
    const std::vector<char> esiti = Sincronizza(temporanei, O_RDONLY);
    for (size_t k = 0; k < posti.size(); ++k)
        m_file[posti[k]].durevole = esiti[k];

    QStringList mancati;
    std::set<QByteArray> cartelle;
    for (size_t i = 0; i < m_file.size(); ++i) {
        const InAttesa& f = m_file[i];
        struct stat ora {};
        const bool presente = ::lstat(f.finale.constData(), &ora) == 0;
        // An entry that appeared since Scrivi, or whose device and inode differ from those
        // recorded, wins and is not reported as failed. If the old file has merely vanished, the
        // pending one is still delivered.
        if (presente && (!f.esisteva || ora.st_dev != f.dispositivo || ora.st_ino != f.inode)) {
            ::unlink(f.temporaneo.constData());   // a newer save stands there
        } else if (!f.durevole || ::rename(f.temporaneo.constData(), f.finale.constData()) != 0) {
            ::unlink(f.temporaneo.constData());
            mancati << QFile::decodeName(f.finale);
        } else {
            cartelle.insert(Cartella(f.finale));
        }
    }
    m_file.clear();
    m_inAttesa.clear();
    // A rename lasts through a crash only once its folder is synced, so this follows all the
    // renames; the set names a folder once however many files it received.
    Sincronizza({cartelle.begin(), cartelle.end()}, O_RDONLY | O_DIRECTORY);
    return mancati;
}
