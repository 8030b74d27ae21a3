/*
 * Proves that an update folder holds what the signed manifest lists. Verifica reads the manifest
 * and its signature, has VerificaFirma check them against the public key, and then compares each
 * remaining entry of the folder with its listed digest. The manifest is read once, and those same
 * bytes serve both the signature check and the digest lookups, so a later change on disk cannot
 * come between the two. Failures come back as a text with the reason, and an empty text means
 * success.
 */
#include "components/webupdate/VerificaAggiornamento.h"

#include "components/webupdate/CalcolaCheckSum.h"
#include "components/webupdate/LeggiValoreIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct LiberaChiave {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct LiberaContesto {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

} // namespace

namespace VerificaAggiornamento {

// The file is opened first and examined through its descriptor, so the file that is checked is the
// one that is read. An empty regular file gives an empty array, not nullopt.
std::optional<QByteArray> LeggiFileRegolare(const QString& percorso, qint64 massimo)
{
    // O_NOFOLLOW makes the open fail when the last part of the path is a link, and O_NONBLOCK
    // keeps a named pipe from holding the call until a writer comes.
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > massimo
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // One byte beyond the limit is asked for, so a file that grew after fstat is noticed: with a
    // limit of 1048576, a read of 1048577 bytes is refused.
    QByteArray dati = file.read(massimo + 1);
    if (dati.size() > massimo || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return dati;
}

QString FileChiavePubblica()
{
    // A variable that is set but empty counts as not set.
    const QString scelta = qEnvironmentVariable("VELMORA_CHIAVE_AGGIORNAMENTO");
    if (!scelta.isEmpty())
        return scelta;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/velmora/aggiornamenti.pem");
}

QString VerificaFirma(const QByteArray& manifesto, const QByteArray& firma)
{
    const QString percorsoChiave = FileChiavePubblica();
    const auto pem = LeggiFileRegolare(percorsoChiave, DimensioneMassimaManifesto);
    if (!pem)
        return QStringLiteral("chiave pubblica degli aggiornamenti '%1' non leggibile").arg(percorsoChiave);
    // The BIO reads straight from the bytes of pem without copying them, so pem must outlive it.
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem->constData(), int(pem->size())), BIO_free);
    const std::unique_ptr<EVP_PKEY, LiberaChiave> chiave(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!chiave)
        return QStringLiteral("chiave pubblica degli aggiornamenti '%1' non valida").arg(percorsoChiave);
    const int tipo = EVP_PKEY_get_base_id(chiave.get());
    // Ed25519 and Ed448 hash the message themselves and OpenSSL wants no digest named for them;
    // the other key types use SHA-256.
    const EVP_MD* impronta = (tipo == EVP_PKEY_ED25519 || tipo == EVP_PKEY_ED448) ? nullptr : EVP_sha256();
    const std::unique_ptr<EVP_MD_CTX, LiberaContesto> contesto(EVP_MD_CTX_new());
    // Both calls are compared with 1 because OpenSSL also reports some errors as negative numbers,
    // which would pass as true.
    const bool valida =
        contesto && EVP_DigestVerifyInit(contesto.get(), nullptr, impronta, nullptr, chiave.get()) == 1
        && EVP_DigestVerify(contesto.get(), reinterpret_cast<const unsigned char*>(firma.constData()), size_t(firma.size()),
                            reinterpret_cast<const unsigned char*>(manifesto.constData()), size_t(manifesto.size()))
               == 1;
    return valida ? QString() : QStringLiteral("firma di '%1' non valida").arg(QLatin1String(NomeManifesto));
}

QByteArray ImprontaElencata(const QByteArray& manifesto, const QString& nomeServer)
{
    // Lower case lets callers compare digests by plain equality. An entry with an empty value
    // reads the same as a missing one.
    return LeggiValoreIniTesto(manifesto, QStringLiteral("SHA256"), nomeServer, QString()).toLatin1().toLower();
}

QString Verifica(const QString& cartella, const QString& siglaCliente)
{
    // The link test is needed beside isDir, which follows a link and would accept one that leads
    // to a folder.
    if (QFileInfo(cartella).isSymLink() || !QFileInfo(cartella).isDir())
        return QStringLiteral("'%1' non è una cartella").arg(cartella);
    const QString manifesto = cartella + QLatin1Char('/') + QLatin1String(NomeManifesto);
    const auto testo = LeggiFileRegolare(manifesto, DimensioneMassimaManifesto);
    if (!testo)
        return QStringLiteral("'%1' non è un file leggibile").arg(manifesto);
    const QString fileFirma = cartella + QLatin1Char('/') + QLatin1String(NomeFirma);
    const auto firma = LeggiFileRegolare(fileFirma, DimensioneMassimaManifesto);
    if (!firma)
        return QStringLiteral("'%1' non è un file leggibile").arg(fileFirma);
    if (const QString motivo = VerificaFirma(*testo, *firma); !motivo.isEmpty())
        return motivo;

    if (ImprontaElencata(*testo, QLatin1String(NomeAggiornatore)).isEmpty())
        return QStringLiteral("'%1' non elenca '%2'").arg(manifesto, QLatin1String(NomeAggiornatore));
    // Hidden and System bring in dot files, broken links and special files, which the listing
    // would otherwise leave out and so escape the comparison below.
    const QFileInfoList voci =
        QDir(cartella).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& voce : voci) {
        const QString nome = voce.fileName();
        if (nome == QLatin1String(NomeManifesto) || nome == QLatin1String(NomeFirma))
            continue;
        // The package lies in the folder without the customer code but is listed with it: for code
        // "C01", "Formati.zip" is looked up as "C01Formati.zip".
        const QString nomeServer = nome == QLatin1String(NomePacchetto) ? siglaCliente + nome : nome;
        const QByteArray attesa = ImprontaElencata(*testo, nomeServer);
        if (attesa.isEmpty())
            return QStringLiteral("'%1' non è elencato in '%2' come '%3'").arg(voce.filePath(), manifesto, nomeServer);
        const ControlloFile controllo = CalcolaCheckSum(voce.filePath());
        if (!controllo.letto)
            return QStringLiteral("'%1' non è un file regolare").arg(voce.filePath());
        if (controllo.Sha256 != attesa)
            return QStringLiteral("'%1' non corrisponde alla sua impronta").arg(voce.filePath());
    }
    return {};
}

} // namespace VerificaAggiornamento
