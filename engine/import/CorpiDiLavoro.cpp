/*
 * Keeps one open descriptor per path and writes each new body over the previous one from the start
 * of the file. The file is cut afterwards, and only when older bytes could remain past the new
 * end.
 */
#include "engine/import/CorpiDiLavoro.h"

#include "common/VelmoraError.h"
#include "engine/document/NomeMotore.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// pwrite may write only part of the data, so the loop goes on from the bytes already written; an
// interrupted call is repeated. An empty body succeeds without writing.
bool ScriviDaCapo(int fd, const QByteArray& dati)
{
    qint64 scritti = 0;
    while (scritti < dati.size()) {
        const ssize_t n = ::pwrite(fd, dati.constData() + scritti, size_t(dati.size() - scritti), off_t(scritti));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        scritti += n;
    }
    return true;
}

} // namespace

CorpiDiLavoro::~CorpiDiLavoro()
{
    for (const auto& [percorso, file] : m_file)
        ::close(file.fd);
}

void CorpiDiLavoro::Scrivi(const QString& percorso, const QByteArray& corpo)
{
    auto trovato = m_file.find(percorso);
    if (trovato == m_file.end()) {
        // Without O_TRUNC an existing file keeps its old content, which is why a new entry starts
        // at size -1 and its first write always cuts.
        const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            GeneraErrore(75, NomeMotore(), QStringLiteral("Errore di accesso al percorso/file: '%1'").arg(percorso));
        trovato = m_file.emplace(percorso, Aperto{fd, -1}).first;
    }
    Aperto& file = trovato->second;
    // Cutting it to nothing first would make the file system write the old body out at every document.
    const bool scritto = ScriviDaCapo(file.fd, corpo)
                         && ((file.dimensione >= 0 && file.dimensione <= corpo.size())
                             || ::ftruncate(file.fd, off_t(corpo.size())) == 0);
    if (!scritto) {
        ::close(file.fd);
        // Dropping the entry along with its descriptor keeps the destructor from closing it twice.
        m_file.erase(trovato);
        GeneraErrore(57, NomeMotore(), QStringLiteral("Errore di I/O del dispositivo"));
    }
    file.dimensione = corpo.size();
}
