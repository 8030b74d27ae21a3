/*
 * Encrypts a password with AES-256-GCM into Base64 text and back, under a random 32-byte key kept
 * in a file in the folder given to the constructor. Proteggi and Rivela both get the key from
 * chiave(), which tries the cache of this process, then the file, and creates the file when it is
 * missing. decodifica checks the form of a protected text before Rivela asks for the key, and
 * SembraProtetta rests on it alone. Objects share the cache, which chiaviMutex guards.
 */
#include "common/PasswordProtetta.h"

#include "common/VelmoraError.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// First byte of a protected form and of the additional data, so decodifica checks it and the tag
// covers it. Texts already stored stop being readable if it changes.
constexpr char versione = 1;
constexpr int lunghezzaChiave = 32;
constexpr int lunghezzaNonce = 12;
constexpr int lunghezzaTag = 16;
constexpr char contesto[] = "velmora.password";

struct LiberaContesto {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Contesto = std::unique_ptr<EVP_CIPHER_CTX, LiberaContesto>;

const QString sorgente = QStringLiteral("PasswordProtetta");

// Must not return: Rivela dereferences its optional right after the call, with no else branch.
[[noreturn]] void nonValida()
{
    GeneraErrore(PasswordProtetta::ErrorePasswordNonValida, sorgente, QStringLiteral("Password protetta non valida"));
}

[[noreturn]] void erroreChiave(const QString& descrizione, const QString& percorso)
{
    GeneraErrore(PasswordProtetta::ErroreChiave, sorgente, descrizione + QStringLiteral(": '") + percorso + u'\'');
}

// Data that the tag covers without being encrypted: the version byte and the 16 characters of
// contesto, 17 bytes in all. Proteggi and Rivela must pass the same bytes, or the tag check fails.
QByteArray aad()
{
    QByteArray dati(1, versione);
    dati.append(contesto);
    return dati;
}

// The decoded bytes of a protected form, or nothing when the text is not one.
std::optional<QByteArray> decodifica(const QString& testo)
{
    if (testo.isEmpty() || testo.size() % 4 != 0)
        return std::nullopt;
    // toLatin1() cannot represent every character, so anything beyond ASCII is refused before the
    // conversion.
    for (const QChar c : testo) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
    }
    const QByteArray ascii = testo.toLatin1();
    auto risultato = QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
    // The shortest form has 1 + 12 + 1 + 16 = 30 bytes, since an empty password is never
    // encrypted. Encoding the bytes again and comparing leaves one accepted spelling for each
    // content.
    if (!risultato || risultato.decoded.size() < 1 + lunghezzaNonce + 1 + lunghezzaTag
        || risultato.decoded.front() != versione || risultato.decoded.toBase64() != ascii)
        return std::nullopt;
    return risultato.decoded;
}

// The keys read by this process, by file: a key file is read once, and read again only when a look at the
// path finds another file there (replaced, rewritten or removed).
struct ChiaveLetta {
    dev_t dispositivo;
    ino_t inode;
    timespec modifica;
    QByteArray chiave;
};
std::mutex chiaviMutex;
QHash<QString, ChiaveLetta> chiaviLette;

// The caller fills st with lstat, so a symbolic link fails the regular file test and goes on to
// leggiChiave, where O_NOFOLLOW refuses it.
bool stessoFile(const struct stat& st, const ChiaveLetta& letta)
{
    return S_ISREG(st.st_mode) && st.st_dev == letta.dispositivo && st.st_ino == letta.inode
        && st.st_mtim.tv_sec == letta.modifica.tv_sec && st.st_mtim.tv_nsec == letta.modifica.tv_nsec;
}

bool chiaveGiaLetta(const QString& percorso, QByteArray& chiave)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(percorso).constData(), &st) != 0)
        return false;
    const std::lock_guard<std::mutex> blocco(chiaviMutex);
    const auto trovata = chiaviLette.constFind(percorso);
    if (trovata == chiaviLette.constEnd() || !stessoFile(st, *trovata))
        return false;
    chiave = trovata->chiave;
    return true;
}

void ricordaChiave(const QString& percorso, const QByteArray& chiave, const struct stat& st)
{
    const std::lock_guard<std::mutex> blocco(chiaviMutex);
    chiaviLette.insert(percorso, {st.st_dev, st.st_ino, st.st_mtim, chiave});
}

// Reads the key file; false when it does not exist.
bool leggiChiave(const QString& percorso, QByteArray& chiave)
{
    const QByteArray nome = QFile::encodeName(percorso);
    const int fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file returns false and lets chiave() create one; any other failure is an
        // error, so an unreadable key is not taken for an absent one.
        if (errno == ENOENT)
            return false;
        erroreChiave(QStringLiteral("Impossibile leggere il file della chiave"), percorso);
    }
    struct stat st {};
    chiave.resize(lunghezzaChiave);
    // fstat looks at the open descriptor, so the checks and the identity remembered below belong
    // to the file actually read, even if the path is replaced meanwhile.
    const bool valida = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == lunghezzaChiave
        && ::read(fd, chiave.data(), lunghezzaChiave) == lunghezzaChiave;
    ::close(fd);
    if (!valida) {
        OPENSSL_cleanse(chiave.data(), size_t(chiave.size()));
        erroreChiave(QStringLiteral("File della chiave non valido"), percorso);
    }
    ricordaChiave(percorso, chiave, st);
    return true;
}

// Creates the key file under a temporary name and links it into place, so that a reader never sees half a
// key and two first users agree on one key. False when another process created it first.
bool creaChiave(const QString& cartella, const QString& percorso)
{
    unsigned char chiave[lunghezzaChiave];
    if (RAND_bytes(chiave, lunghezzaChiave) != 1)
        erroreChiave(QStringLiteral("Impossibile creare il file della chiave"), percorso);
    const QString caso = QString::number(QRandomGenerator::global()->generate64(), 16);
    const QByteArray temporaneo = QFile::encodeName(cartella + QStringLiteral("/.velmora.key.") + caso + QStringLiteral(".tmp"));
    const int fd = ::open(temporaneo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // fchmod sets the mode whatever the umask is, and fsync puts the key on disk before the final
    // name can point to it.
    bool scritta = fd >= 0 && ::fchmod(fd, 0600) == 0 && ::write(fd, chiave, lunghezzaChiave) == lunghezzaChiave
        && ::fsync(fd) == 0;
    OPENSSL_cleanse(chiave, lunghezzaChiave);
    if (fd >= 0)
        scritta = ::close(fd) == 0 && scritta;
    bool esisteGia = false;
    // link() fails with EEXIST when the name is taken, where a rename would replace the key that
    // another process may already have used.
    if (scritta && ::link(temporaneo.constData(), QFile::encodeName(percorso).constData()) != 0) {
        esisteGia = errno == EEXIST;
        scritta = false;
    }
    // Removes the temporary name on success too, as the linked key file keeps the content. Without
    // a descriptor the name was not created here and is left alone.
    if (fd >= 0)
        ::unlink(temporaneo.constData());
    if (!scritta && !esisteGia)
        erroreChiave(QStringLiteral("Impossibile creare il file della chiave"), percorso);
    return scritta;
}

} // namespace

PasswordProtetta::PasswordProtetta(QString cartellaChiave) : m_cartella(std::move(cartellaChiave)) {}

QByteArray PasswordProtetta::chiave() const
{
    const QString percorso = m_cartella + u'/' + QLatin1String(NomeFileChiave);
    QByteArray dati;
    if (chiaveGiaLetta(percorso, dati))
        return dati;
    if (leggiChiave(percorso, dati))
        return dati;
    if (!QDir().mkpath(m_cartella))
        erroreChiave(QStringLiteral("Impossibile creare la cartella della chiave"), m_cartella);
    // The result is not needed: whether this process or another created the file, the read below
    // takes the key that is in place.
    creaChiave(m_cartella, percorso);
    if (!leggiChiave(percorso, dati))
        erroreChiave(QStringLiteral("Impossibile leggere il file della chiave"), percorso);
    return dati;
}

QString PasswordProtetta::Proteggi(const QString& chiaro) const
{
    // An empty password stays empty and needs no key; Rivela mirrors this.
    if (chiaro.isEmpty())
        return {};
    QByteArray k = chiave();
    QByteArray testo = chiaro.toUtf8();
    const QByteArray datiAggiunti = aad();

    // Layout: version, nonce, encrypted text, tag. The encrypted text is as long as the UTF-8
    // text, so "abc" takes 1 + 12 + 3 + 16 = 32 bytes, or 44 Base64 characters.
    QByteArray uscita(1 + lunghezzaNonce + testo.size() + lunghezzaTag, '\0');
    uscita[0] = versione;
    auto* nonce = reinterpret_cast<unsigned char*>(uscita.data() + 1);
    auto* cifrato = nonce + lunghezzaNonce;
    auto* tag = cifrato + testo.size();

    Contesto ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int fine = 0;
    // The order matters: cipher, nonce length, then key and nonce, then the additional data (null
    // output), then the text; the tag exists only after the final call. The nonce is drawn anew on
    // each call because GCM must not reuse one under the same key.
    const bool riuscito = ctx && RAND_bytes(nonce, lunghezzaNonce) == 1
        && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, lunghezzaNonce, nullptr) == 1
        && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(k.constData()), nonce) == 1
        && EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(datiAggiunti.constData()),
                             int(datiAggiunti.size())) == 1
        && EVP_EncryptUpdate(ctx.get(), cifrato, &n, reinterpret_cast<const unsigned char*>(testo.constData()),
                             int(testo.size())) == 1
        && EVP_EncryptFinal_ex(ctx.get(), cifrato + n, &fine) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, lunghezzaTag, tag) == 1;
    OPENSSL_cleanse(k.data(), size_t(k.size()));
    OPENSSL_cleanse(testo.data(), size_t(testo.size()));
    if (!riuscito)
        GeneraErrore(ErrorePasswordNonValida, sorgente, QStringLiteral("Impossibile proteggere la password"));
    return QString::fromLatin1(uscita.toBase64());
}

QString PasswordProtetta::Rivela(const QString& protetto) const
{
    if (protetto.isEmpty())
        return {};
    const auto dati = decodifica(protetto);
    if (!dati)
        nonValida();
    QByteArray k = chiave();
    const QByteArray datiAggiunti = aad();
    const auto* nonce = reinterpret_cast<const unsigned char*>(dati->constData() + 1);
    const auto* cifrato = nonce + lunghezzaNonce;
    // The inverse of the layout in Proteggi: 32 bytes leave 3 of text. The minimum size in
    // decodifica keeps this at 1 or more.
    const int lunghezza = int(dati->size()) - 1 - lunghezzaNonce - lunghezzaTag;
    QByteArray tag(reinterpret_cast<const char*>(cifrato + lunghezza), lunghezzaTag);
    QByteArray chiaro(lunghezza, '\0');
    auto* uscita = reinterpret_cast<unsigned char*>(chiaro.data());

    Contesto ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int fine = 0;
    // The tag has to be set before the final call, which compares it and fails if the key, the
    // nonce, the text or the additional data differ.
    const bool riuscito = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, lunghezzaNonce, nullptr) == 1
        && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(k.constData()), nonce) == 1
        && EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(datiAggiunti.constData()),
                             int(datiAggiunti.size())) == 1
        && EVP_DecryptUpdate(ctx.get(), uscita, &n, cifrato, lunghezza) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, lunghezzaTag, tag.data()) == 1
        && EVP_DecryptFinal_ex(ctx.get(), uscita + n, &fine) == 1;
    OPENSSL_cleanse(k.data(), size_t(k.size()));
    // The update call has already filled chiaro with text the tag did not confirm, so it is wiped
    // and not returned.
    if (!riuscito) {
        OPENSSL_cleanse(chiaro.data(), size_t(chiaro.size()));
        nonValida();
    }
    const QString risultato = QString::fromUtf8(chiaro);
    OPENSSL_cleanse(chiaro.data(), size_t(chiaro.size()));
    return risultato;
}

// Looks at the form alone, without key or tag, so a true answer does not promise that Rivela will
// succeed.
bool PasswordProtetta::SembraProtetta(const QString& testo)
{
    return decodifica(testo).has_value();
}
