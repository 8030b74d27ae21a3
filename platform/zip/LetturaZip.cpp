/*
 * Lists the items of a zip archive and extracts them one at a time below a destination folder.
 * Apri reads every entry once and sorts it into the accepted or the refused list; Estrai looks
 * only in the accepted list, so the name checks made at opening also guard extraction. Apri must
 * succeed before Estrai can work, and Chiudi drops the handle and both lists together. Failures
 * from libzip pass through CodiceDi, which turns them into the control's codes.
 */
#include "platform/zip/LetturaZip.h"

#include "common/FileDiLavoro.h"
#include "common/Percorsi.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <zip.h>

#include <cerrno>
#include <memory>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kBlocco = 1 << 16;

// Covers 0x00 to 0x1F, DEL, and the range 0x80 to 0x9F.
bool Controllo(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// A name that stays below the destination: relative, no drive, no "\", every part a plain name; a folder item
// alone ends with "/".
bool NomeSicuro(const QString& nome, bool cartella)
{
    // Matches "C:unita.txt" as well as "C:/x": a drive letter is refused even without a slash
    // after it.
    static const QRegularExpression unita(QStringLiteral("^[A-Za-z]:"));
    if (nome.isEmpty() || nome.startsWith(u'/') || nome.contains(u'\\') || unita.match(nome).hasMatch())
        return false;
    // Splitting keeps empty parts: "a//b.txt" gives "a", "" and "b.txt" and is refused. The final
    // slash of a folder, as in "a/", also leaves an empty part, which is dropped first.
    QStringList parti = nome.split(u'/');
    if (cartella && parti.size() > 1 && parti.last().isEmpty())
        parti.removeLast();
    for (const QString& parte : parti) {
        if (parte.isEmpty() || parte == u"." || parte == u"..")
            return false;
        for (const QChar c : parte)
            if (Controllo(c))
                return false;
    }
    return true;
}

// The stored bytes of the name: a control byte there may read as a printable character of the DOS code page.
bool ByteDiControllo(zip_t* archivio, zip_uint64_t indice)
{
    const char* grezzo = zip_get_name(archivio, indice, ZIP_FL_ENC_RAW);
    for (const char* c = grezzo; c && *c; ++c)
        if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F)
            return true;
    return false;
}

bool Collegamento(zip_t* archivio, zip_uint64_t indice)
{
    zip_uint8_t sistema = 0;
    zip_uint32_t attributi = 0;
    if (zip_file_get_external_attributes(archivio, indice, 0, &sistema, &attributi) != 0)
        return false;
    // The upper 16 bits hold a Unix mode only when the entry says it was made on Unix. For
    // attributes 0xA1FF0000 the mode is 0xA1FF, whose type bits 0xA000 mean a symbolic link.
    return sistema == ZIP_OPSYS_UNIX && ((attributi >> 16) & S_IFMT) == S_IFLNK;
}

int CodiceFile(zip_file_t* file)
{
    zip_error_t* errore = zip_file_get_error(file);
    return LetturaZip::CodiceDi(zip_error_code_zip(errore), zip_error_code_system(errore));
}

struct ChiudiVoce {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// The item's bytes into the open work file; the code.
int Copia(zip_file_t* voce, int fd, qint64 dimensione)
{
    QByteArray blocco(kBlocco, Qt::Uninitialized);
    qint64 totale = 0;
    for (;;) {
        const zip_int64_t letti = zip_fread(voce, blocco.data(), zip_uint64_t(blocco.size()));
        if (letti < 0)
            return CodiceFile(voce);
        // The end came early if fewer bytes were read than stated; an item of 10 bytes that yields
        // 8 gives zpFineInattesa.
        if (letti == 0)
            return totale == dimensione ? LetturaZip::zpOk : LetturaZip::zpFineInattesa;
        totale += letti;
        // Checked before the write, so a block that goes past the stated size never reaches the
        // disk and an item cannot fill it beyond what it declares.
        if (totale > dimensione)
            return LetturaZip::zpStrutturaNonValida;
        // fromRawData wraps the buffer without copying it, which holds because the buffer is not
        // refilled until the write returns.
        if (!Percorsi::ScriviTutto(fd, QByteArray::fromRawData(blocco.constData(), qsizetype(letti))))
            return errno == ENOSPC ? LetturaZip::zpDiscoPieno : LetturaZip::zpCreazioneFile;
    }
}

} // namespace

LetturaZip::~LetturaZip()
{
    Chiudi();
}

LetturaZip& LetturaZip::operator=(LetturaZip&& altro) noexcept
{
    // Without this test, assigning an object to itself would close its own archive.
    if (this != &altro) {
        Chiudi();
        // The other's pointer is emptied as it is taken, so the closing Chiudi on it clears its
        // lists without discarding the archive now owned here.
        m_zip = std::exchange(altro.m_zip, nullptr);
        m_voci = std::move(altro.m_voci);
        m_rifiutate = std::move(altro.m_rifiutate);
        altro.Chiudi();
    }
    return *this;
}

int LetturaZip::CodiceDi(int erroreZip, int erroreSistema)
{
    // A full disk is told by errno and wins over the libzip code: ZIP_ER_WRITE with ENOSPC gives
    // 50, without it 28.
    if (erroreSistema == ENOSPC)
        return zpDiscoPieno;
    switch (erroreZip) {
    case ZIP_ER_OK: return zpOk;
    case ZIP_ER_EOF:
    case ZIP_ER_NOZIP: return zpFineInattesa;
    case ZIP_ER_MEMORY: return zpMemoria;
    case ZIP_ER_NOENT: return zpFileNonTrovato;
    case ZIP_ER_INVAL: return zpIndiceFuori;
    case ZIP_ER_WRITE:
    case ZIP_ER_TMPOPEN: return zpCreazioneFile;
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK: return zpAperturaArchivio;
    case ZIP_ER_CRC: return zpCrcErrato;
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD: return zpCifrato;
    case ZIP_ER_COMPNOTSUPP: return zpMetodoSconosciuto;
    case ZIP_ER_WRONGPASSWD: return zpPasswordErrata;
    case ZIP_ER_CANCELLED: return zpAnnullato;
    default: return zpStrutturaNonValida;
    }
}

void LetturaZip::Chiudi()
{
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    m_voci.clear();
    m_rifiutate.clear();
}

int LetturaZip::Apri(const QString& archivio)
{
    Chiudi();
    int errore = 0;
    zip_t* zip = zip_open(QFile::encodeName(archivio).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errore);
    if (!zip)
        return CodiceDi(errore);
    const zip_int64_t quante = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < quante; ++i) {
        zip_stat_t stato;
        zip_stat_init(&stato);
        if (zip_stat_index(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stato) != 0 || !(stato.valid & ZIP_STAT_NAME)) {
            const int codice = CodiceDi(zip_error_code_zip(zip_get_error(zip)));
            zip_discard(zip);
            // An entry can be read and still lack a name, and then libzip reports no error;
            // passing that on as zpOk would look like a successful opening.
            return codice == zpOk ? zpStrutturaNonValida : codice;
        }
        Voce voce;
        voce.nome = QString::fromUtf8(stato.name);
        voce.cartella = voce.nome.endsWith(u'/');
        // The number counts refused items too, so it can differ from the position in Voci(): if
        // entry 0 is refused, the first listed item has number 1.
        voce.numero = i;
        // An item without a stated size counts as 0 bytes, so Copia rejects it at its first byte.
        voce.dimensione = (stato.valid & ZIP_STAT_SIZE) ? qint64(stato.size) : 0;
        if (!NomeSicuro(voce.nome, voce.cartella) || ByteDiControllo(zip, zip_uint64_t(i)) || Collegamento(zip, zip_uint64_t(i)))
            m_rifiutate.append(voce.nome);
        else
            m_voci.append(voce);
    }
    // Set only once all entries have been read, so Aperto() stays false when one of them fails.
    m_zip = zip;
    return zpOk;
}

int LetturaZip::Estrai(qint64 numero, const QString& destinazione)
{
    const Voce* voce = nullptr;
    for (const Voce& v : m_voci)
        if (v.numero == numero)
            voce = &v;
    if (!m_zip || !voce || voce->cartella)
        return zpIndiceFuori;
    // For "a/b/c.txt" the folder part is "a/b"; for a name without a slash it is empty and the
    // file goes directly into destinazione.
    const qsizetype barra = voce->nome.lastIndexOf(u'/');
    const QString cartella = barra < 0 ? QString() : voce->nome.left(barra);
    if (Percorsi::CartellaReale(destinazione, cartella, true) || !Percorsi::Dentro(destinazione, destinazione + u'/' + cartella))
        return zpCreazioneFile;
    const QString finale = destinazione + u'/' + voce->nome;
    // rename cannot put a file over a folder, so that case ends here. A link to a folder may pass,
    // since rename replaces the link itself.
    if (QFileInfo(finale).isDir() && !QFileInfo(finale).isSymLink())
        return zpCreazioneFile;

    // Opened before the work file is made, so an item that libzip cannot open, such as an
    // encrypted one, leaves no work file to remove.
    const std::unique_ptr<zip_file_t, ChiudiVoce> letta(zip_fopen_index(m_zip, zip_uint64_t(numero), 0));
    if (!letta)
        return CodiceDi(zip_error_code_zip(zip_get_error(m_zip)));
    int fd = -1;
    const QString lavoro = FileDiLavoro::Nuovo(finale, nullptr, &fd);
    if (lavoro.isEmpty())
        return errno == ENOSPC ? zpDiscoPieno : zpCreazioneFile;
    const QByteArray nomeLavoro = QFile::encodeName(lavoro);
    int codice = Copia(letta.get(), fd, voce->dimensione);
    // The bytes are forced to disk before the rename, so that the final name does not appear ahead
    // of its content.
    if (codice == zpOk && ::fsync(fd) != 0)
        codice = errno == ENOSPC ? zpDiscoPieno : zpCreazioneFile;
    ::close(fd);
    if (codice == zpOk && ::rename(nomeLavoro.constData(), QFile::encodeName(finale).constData()) != 0)
        codice = zpCreazioneFile;
    if (codice != zpOk)
        ::unlink(nomeLavoro.constData());
    return codice;
}
