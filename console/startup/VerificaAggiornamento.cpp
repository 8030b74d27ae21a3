/*
 * Proves an update folder before it is used. Verifica() reads the manifest and its detached
 * signature, checks the signature over the manifest's exact bytes, and only then parses the
 * digests out of it and compares them with the files found in the folder. That order matters:
 * until the signature holds, no name or digest in the manifest means anything. Files are opened
 * through ApriFileRegolare(), so links and special files are refused in one place. The first
 * failure ends the check and its text becomes the result.
 */
#include "console/startup/VerificaAggiornamento.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fcntl.h>
#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 1 << 20 is 1048576 bytes, the most read into memory for the manifest, the signature or the key.
// It also keeps the key's size within the int that BIO_new_mem_buf takes.
constexpr qint64 dimensioneMassimaTesto = 1 << 20;

struct LiberaChiave {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct LiberaContesto {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// A regular file opened without following a link; false for a link, a folder or an error.
bool ApriFileRegolare(const QString& percorso, QFile& file, qint64 massimo)
{
    // O_NOFOLLOW covers only the last part of the path; links among the parent folders are still
    // followed, which is why Verifica() tests the folder itself.
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // The checks are made on the open descriptor, not on the path, so the file examined is the one
    // read even if the name is replaced meanwhile. Once open() succeeds the QFile owns the
    // descriptor and closes it; on a failure it must be closed here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > massimo
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

// An empty file gives an empty array, which is not the same as nullopt: callers must test the
// optional, not the size.
std::optional<QByteArray> LeggiFileRegolare(const QString& percorso, qint64 massimo)
{
    QFile file;
    if (!ApriFileRegolare(percorso, file, massimo))
        return std::nullopt;
    return file.readAll();
}

// The SHA-256 of a regular file, hex; nullopt when it is not one.
std::optional<QByteArray> Impronta(const QString& percorso)
{
    QFile file;
    QCryptographicHash impronta(QCryptographicHash::Sha256);
    // addData reads the file piece by piece, so no size limit is needed here, unlike for the texts
    // that are loaded whole.
    if (!ApriFileRegolare(percorso, file, std::numeric_limits<qint64>::max()) || !impronta.addData(&file))
        return std::nullopt;
    return impronta.result().toHex();
}

// Fills motivo on each path that returns false; on success it is left untouched.
bool FirmaValida(const QByteArray& dati, const QByteArray& firma, QString& motivo)
{
    const QString percorsoChiave = VerificaAggiornamento::FileChiavePubblica();
    const auto pem = LeggiFileRegolare(percorsoChiave, dimensioneMassimaTesto);
    if (!pem) {
        motivo = QStringLiteral("chiave pubblica degli aggiornamenti '%1' non leggibile").arg(percorsoChiave);
        return false;
    }
    // The memory BIO reads pem's bytes in place without copying them, so pem must outlive it;
    // declared earlier, it is destroyed later.
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem->constData(), int(pem->size())), BIO_free);
    const std::unique_ptr<EVP_PKEY, LiberaChiave> chiave(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!chiave) {
        motivo = QStringLiteral("chiave pubblica degli aggiornamenti '%1' non valida").arg(percorsoChiave);
        return false;
    }
    const int tipo = EVP_PKEY_get_base_id(chiave.get());
    // Ed25519 and Ed448 hash the message as part of their own scheme, and OpenSSL refuses a
    // separate digest for them; the other key types use SHA-256.
    const EVP_MD* impronta = (tipo == EVP_PKEY_ED25519 || tipo == EVP_PKEY_ED448) ? nullptr : EVP_sha256();
    const std::unique_ptr<EVP_MD_CTX, LiberaContesto> contesto(EVP_MD_CTX_new());
    // OpenSSL returns 1 for a match, 0 for a mismatch and possibly a negative value for an error,
    // so the result is compared with 1 and not taken as a boolean.
    const bool valida =
        contesto && EVP_DigestVerifyInit(contesto.get(), nullptr, impronta, nullptr, chiave.get()) == 1
        && EVP_DigestVerify(contesto.get(), reinterpret_cast<const unsigned char*>(firma.constData()), size_t(firma.size()),
                            reinterpret_cast<const unsigned char*>(dati.constData()), size_t(dati.size()))
               == 1;
    if (!valida)
        motivo = QStringLiteral("firma di '%1' non valida").arg(QLatin1String(VerificaAggiornamento::NomeManifesto));
    return valida;
}

// The [SHA256] section of the manifest: name -> lower-case hex digest.
QHash<QString, QByteArray> Impronte(const QByteArray& manifesto)
{
    QHash<QString, QByteArray> impronte;
    bool sezione = false;
    for (QByteArray riga : manifesto.split('\n')) {
        // Trimming also removes the '\r' that a CRLF file leaves after the split on '\n'.
        riga = riga.trimmed();
        if (riga.startsWith('[')) {
            sezione = riga.compare("[SHA256]", Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype uguale = riga.indexOf('=');
        // Under [SHA256], "a.bin = AB12" is stored as "a.bin" -> "ab12", lower case to match what
        // toHex() gives. The split is at the first '=', a line without a name is skipped, and of
        // two lines with the same name the last one wins.
        if (sezione && uguale > 0)
            impronte.insert(QString::fromLatin1(riga.left(uguale).trimmed()), riga.mid(uguale + 1).trimmed().toLower());
    }
    return impronte;
}

} // namespace

namespace VerificaAggiornamento {

QString FileChiavePubblica()
{
    const QString scelta = qEnvironmentVariable("VELMORA_CHIAVE_AGGIORNAMENTO");
    if (!scelta.isEmpty())
        return scelta;
    // applicationDirPath() needs the QCoreApplication to exist already.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/velmora/aggiornamenti.pem");
}

QString Verifica(const QString& cartella)
{
    // isDir() follows links, so a link to a folder would pass it; isSymLink() has to be asked as
    // well.
    if (QFileInfo(cartella).isSymLink() || !QFileInfo(cartella).isDir())
        return QStringLiteral("'%1' non è una cartella").arg(cartella);
    const QString manifesto = cartella + QLatin1Char('/') + QLatin1String(NomeManifesto);
    const auto testo = LeggiFileRegolare(manifesto, dimensioneMassimaTesto);
    if (!testo)
        return QStringLiteral("'%1' non è un file leggibile").arg(manifesto);
    const QString fileFirma = cartella + QLatin1Char('/') + QLatin1String(NomeFirma);
    const auto firma = LeggiFileRegolare(fileFirma, dimensioneMassimaTesto);
    if (!firma)
        return QStringLiteral("'%1' non è un file leggibile").arg(fileFirma);
    QString motivo;
    if (!FirmaValida(*testo, *firma, motivo))
        return motivo;

    const QHash<QString, QByteArray> impronte = Impronte(*testo);
    // The updater must be listed, though its file need not be in the folder.
    if (!impronte.contains(QLatin1String(NomeAggiornatore)))
        return QStringLiteral("'%1' non elenca '%2'").arg(manifesto, QLatin1String(NomeAggiornatore));
    // Hidden and System bring in dot files, broken links, sockets and the like; without them an
    // unlisted entry could go unnoticed.
    const QFileInfoList voci =
        QDir(cartella).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& voce : voci) {
        const QString nome = voce.fileName();
        // The manifest cannot hold its own digest; these two files were already dealt with by the
        // signature check.
        if (nome == QLatin1String(NomeManifesto) || nome == QLatin1String(NomeFirma))
            continue;
        if (!impronte.contains(nome))
            return QStringLiteral("'%1' non è elencato in '%2'").arg(voce.filePath(), manifesto);
        // A listed name that turns out to be a folder or a link fails here, as ApriFileRegolare()
        // accepts regular files only.
        const auto impronta = Impronta(voce.filePath());
        if (!impronta)
            return QStringLiteral("'%1' non è un file regolare").arg(voce.filePath());
        if (*impronta != impronte.value(nome))
            return QStringLiteral("'%1' non corrisponde alla sua impronta").arg(voce.filePath());
    }
    return {};
}

} // namespace VerificaAggiornamento
