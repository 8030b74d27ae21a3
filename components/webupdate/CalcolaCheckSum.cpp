/*
 * Reads a file once, block by block, and feeds each block to both the exclusive-or checksum and an
 * OpenSSL SHA-256 digest. The result is filled in only after the last read and the digest have
 * succeeded, so a failure at any step returns the defaults, with letto false.
 */
#include "components/webupdate/CalcolaCheckSum.h"

#include <QFile>

#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kBlocco = 64 * 1024;

// Combines eight bytes at a time, then folds the word into one byte. Exclusive or ignores order,
// so the machine's byte order does not matter. The bytes left over, up to seven, are added singly:
// 1, 2, 3 give 0.
quint8 Xor(const unsigned char* dati, size_t n)
{
    quint64 parole = 0;
    size_t i = 0;
    for (; i + sizeof parole <= n; i += sizeof parole) {
        quint64 parola;
        std::memcpy(&parola, dati + i, sizeof parola);
        parole ^= parola;
    }
    quint8 risultato = 0;
    for (int spostamento = 0; spostamento < 64; spostamento += 8)
        risultato ^= quint8(parole >> spostamento);
    for (; i < n; ++i)
        risultato ^= dati[i];
    return risultato;
}

struct Descrittore {
    explicit Descrittore(int valore) : fd(valore) {}
    ~Descrittore()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descrittore(const Descrittore&) = delete;
    Descrittore& operator=(const Descrittore&) = delete;
    int fd;
};

} // namespace

ControlloFile CalcolaCheckSum(const QString& file, const std::function<void(int)>& avanzamento)
{
    ControlloFile esito;
    if (avanzamento)
        avanzamento(0);
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps a named pipe from blocking
    // it. The type is then checked on the open descriptor, so the file checked is the file read.
    const Descrittore aperto(::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (aperto.fd < 0 || ::fstat(aperto.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return esito;
    ::posix_fadvise(aperto.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> contesto(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!contesto || EVP_DigestInit_ex(contesto.get(), EVP_sha256(), nullptr) != 1)
        return esito;
    const qint64 dimensione = info.st_size;
    const std::unique_ptr<unsigned char[]> blocco(new unsigned char[kBlocco]);
    qint64 letti = 0;
    int mostrato = 0;
    quint8 somma = 1;
    for (;;) {
        const ssize_t n = ::read(aperto.fd, blocco.get(), kBlocco);
        // A read interrupted by a signal has taken no data and is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return esito;
        if (n == 0)
            break;
        somma ^= Xor(blocco.get(), size_t(n));
        EVP_DigestUpdate(contesto.get(), blocco.get(), size_t(n));
        letti += n;
        // For 200000 bytes the first block gives 65536 * 1000 / 200000 = 327. The cap at 1000
        // covers a file that grows while it is read.
        const int valore = dimensione > 0 ? int(std::min<qint64>(1000, letti * 1000 / dimensione)) : 1000;
        if (avanzamento && valore != mostrato)
            avanzamento(mostrato = valore);
    }
    unsigned char impronta[EVP_MAX_MD_SIZE];
    unsigned int lunghezza = 0;
    if (EVP_DigestFinal_ex(contesto.get(), impronta, &lunghezza) != 1)
        return esito;
    // An empty file never enters the progress step above, so its 1000 is reported here.
    if (avanzamento && mostrato != 1000)
        avanzamento(1000);
    esito.letto = true;
    esito.vuoto = letti == 0;
    esito.CheckSum = somma;
    esito.Sha256 = QByteArray(reinterpret_cast<const char*>(impronta), int(lunghezza)).toHex();
    return esito;
}
