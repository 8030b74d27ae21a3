#include "common/ScritturaRaggruppata.h"

#include "common/Percorsi.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray Cartella(const QByteArray& percorso)
{
    const qsizetype barra = percorso.lastIndexOf('/');
    return barra <= 0 ? QByteArray("/") : percorso.left(barra);
}

// Syncs each path, the calls issued together from a few threads so that the file system commits them in a
// few rounds rather than one each. True for each path synced.
std::vector<char> Sincronizza(const std::vector<QByteArray>& percorsi, int modo)
{
    std::vector<char> riuscito(percorsi.size(), 0);
    std::atomic<size_t> prossimo {0};
    const auto lavora = [&] {
        for (size_t i = prossimo++; i < percorsi.size(); i = prossimo++) {
            const int fd = ::open(percorsi[i].constData(), modo | O_NOFOLLOW | O_CLOEXEC);
            riuscito[i] = fd >= 0 && ::fsync(fd) == 0;
            if (fd >= 0)
                ::close(fd);
        }
    };
    std::vector<std::thread> fili;
    const size_t quanti = std::min<size_t>(16, percorsi.size());
    for (size_t i = 1; i < quanti; ++i)
        fili.emplace_back(lavora);
    lavora();
    for (std::thread& filo : fili)
        filo.join();
    return riuscito;
}

// From this many files one sync of their file system costs less than a sync each, which the file system
// commits round by round; for fewer, their own syncs spare it flushing what others wrote.
constexpr size_t fileDaSincronizzareInsieme = 64;

constexpr qint64 scrittiPerSincronia = 32 << 20;

// Syncs the file systems of the paths' folders, one call each, which makes every file written to them durable.
// True for each path whose file system synced.
std::vector<char> SincronizzaFileSystem(const std::vector<QByteArray>& percorsi)
{
    std::vector<char> riuscito(percorsi.size(), 0);
    std::map<QByteArray, bool> cartelle;
    std::map<dev_t, bool> fileSystem;
    for (size_t i = 0; i < percorsi.size(); ++i) {
        const QByteArray cartella = Cartella(percorsi[i]);
        auto trovata = cartelle.find(cartella);
        if (trovata == cartelle.end()) {
            bool sincronizzata = false;
            const int fd = ::open(cartella.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            struct stat info {};
            if (fd >= 0 && ::fstat(fd, &info) == 0) {
                auto trovato = fileSystem.find(info.st_dev);
                if (trovato == fileSystem.end())
                    trovato = fileSystem.emplace(info.st_dev, ::syncfs(fd) == 0).first;
                sincronizzata = trovato->second;
            }
            if (fd >= 0)
                ::close(fd);
            trovata = cartelle.emplace(cartella, sincronizzata).first;
        }
        riuscito[i] = trovata->second;
    }
    return riuscito;
}

// The files' data made durable: by their file systems for many, one by one for a few or where that failed.
std::vector<char> Durevoli(const std::vector<QByteArray>& percorsi)
{
    if (percorsi.size() < fileDaSincronizzareInsieme)
        return Sincronizza(percorsi, O_RDONLY);
    std::vector<char> riuscito = SincronizzaFileSystem(percorsi);
    std::vector<QByteArray> altri;
    std::vector<size_t> posti;
    for (size_t i = 0; i < percorsi.size(); ++i) {
        if (!riuscito[i]) {
            altri.push_back(percorsi[i]);
            posti.push_back(i);
        }
    }
    const std::vector<char> uno = Sincronizza(altri, O_RDONLY);
    for (size_t k = 0; k < posti.size(); ++k)
        riuscito[posti[k]] = uno[k];
    return riuscito;
}

} // namespace

ScritturaRaggruppata::~ScritturaRaggruppata()
{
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
    f.esisteva = ::lstat(f.finale.constData(), &esistente) == 0;
    f.dispositivo = esistente.st_dev;
    f.inode = esistente.st_ino;
    const QByteArray cartella = Cartella(f.finale);
    const QByteArray nome = f.finale.mid(cartella.size() + 1).left(100);
    int fd = -1;
    for (int tentativo = 0; tentativo < 100 && fd < 0; ++tentativo) {
        f.temporaneo = cartella + "/." + nome + '.'
            + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".tmp";
        fd = ::open(f.temporaneo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    const bool mantieniModo = f.esisteva && S_ISREG(esistente.st_mode);
    const bool scritto = (!mantieniModo || ::fchmod(fd, esistente.st_mode & 07777) == 0) && Percorsi::ScriviTutto(fd, contenuto);
    if (::close(fd) != 0 || !scritto) {
        ::unlink(f.temporaneo.constData());
        return false;
    }
    m_scrittiDaSincronia += contenuto.size();
    if (m_scrittiDaSincronia >= scrittiPerSincronia)
        AvviaSincronia(cartella);
    m_inAttesa.insert(f.finale, m_file.size());
    m_file.push_back(std::move(f));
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

void ScritturaRaggruppata::AvviaSincronia(const QByteArray& cartella)
{
    if (m_sincronia.joinable() && !m_sincroniaFinita)
        return;
    AttendiSincronia();
    m_scrittiDaSincronia = 0;
    m_sincroniaFinita = false;
    m_sincronia = std::thread([this, cartella] {
        const int fd = ::open(cartella.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            ::syncfs(fd);
            ::close(fd);
        }
        m_sincroniaFinita = true;
    });
}

void ScritturaRaggruppata::AttendiSincronia()
{
    if (m_sincronia.joinable())
        m_sincronia.join();
}

QStringList ScritturaRaggruppata::Consegna()
{
    AttendiSincronia();
    m_scrittiDaSincronia = 0;
    std::erase_if(m_file, [](const InAttesa& f) { return f.annullato; });
    std::vector<QByteArray> temporanei;
    temporanei.reserve(m_file.size());
    for (const InAttesa& f : m_file)
        temporanei.push_back(f.temporaneo);
    const std::vector<char> durevoli = Durevoli(temporanei);

    QStringList mancati;
    std::set<QByteArray> cartelle;
    for (size_t i = 0; i < m_file.size(); ++i) {
        const InAttesa& f = m_file[i];
        struct stat ora {};
        const bool presente = ::lstat(f.finale.constData(), &ora) == 0;
        if (presente && (!f.esisteva || ora.st_dev != f.dispositivo || ora.st_ino != f.inode)) {
            ::unlink(f.temporaneo.constData());   // a newer save stands there
        } else if (!durevoli[i] || ::rename(f.temporaneo.constData(), f.finale.constData()) != 0) {
            ::unlink(f.temporaneo.constData());
            mancati << QFile::decodeName(f.finale);
        } else {
            cartelle.insert(Cartella(f.finale));
        }
    }
    m_file.clear();
    m_inAttesa.clear();
    Sincronizza({cartelle.begin(), cartelle.end()}, O_RDONLY | O_DIRECTORY);
    return mancati;
}
