/*
 * Packs one file into a zip archive and proves the result before it gets its final name.
 * ComprimiFile obtains a work name, has Scrivi build the archive there, runs Verifica on it and
 * hands it over only when both return an empty string. Errors travel as text, so an empty string
 * means success at each step. The work file is removed on failure.
 */
#include "platform/zip/ArchivioZip.h"

#include "common/FileDiLavoro.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

#include <zip.h>

namespace {

constexpr qint64 kBlocco = 1 << 20;

// For a failed zip_open, where no archive exists to ask. The text is copied before zip_error_fini,
// which may free the string it came from.
QString TestoErrore(int codice)
{
    zip_error_t errore;
    zip_error_init_with_code(&errore, codice);
    const QString testo = QString::fromLocal8Bit(zip_error_strerror(&errore));
    zip_error_fini(&errore);
    return testo;
}

QString TestoErrore(zip_t* archivio)
{
    return QString::fromLocal8Bit(zip_error_strerror(zip_get_error(archivio)));
}

// Discards instead of closing, so a check never writes to the archive.
struct ChiudiLettura {
    void operator()(zip_t* archivio) const { zip_discard(archivio); }
};
using ArchivioAperto = std::unique_ptr<zip_t, ChiudiLettura>;

// Adds the one entry and writes the archive at lavoro; the error or "".
QString Scrivi(const QString& sorgente, const QString& lavoro, const QString& nomeVoce)
{
    int codice = 0;
    // ZIP_TRUNCATE ignores whatever the work file already holds, so the archive starts with no
    // entries.
    zip_t* archivio = zip_open(QFile::encodeName(lavoro).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codice);
    if (!archivio)
        return QStringLiteral("Impossibile creare l'archivio: %1").arg(TestoErrore(codice));
    // Only describes the file, from offset 0 to its end; libzip reads the bytes later, in
    // zip_close.
    zip_source_t* fonte = zip_source_file_create(QFile::encodeName(sorgente).constData(), 0, -1, zip_get_error(archivio));
    if (!fonte) {
        const QString errore = TestoErrore(archivio);
        zip_discard(archivio);
        return QStringLiteral("Impossibile leggere %1: %2").arg(sorgente, errore);
    }
    const zip_int64_t voce = zip_file_add(archivio, nomeVoce.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8);
    if (voce < 0) {
        // zip_file_add takes over the source only when it succeeds, so after a failure it must be
        // freed here.
        zip_source_free(fonte);
        const QString errore = TestoErrore(archivio);
        zip_discard(archivio);
        return QStringLiteral("Impossibile aggiungere %1: %2").arg(nomeVoce, errore);
    }
    // zip_close does the real reading, compressing and writing. It frees the archive only on
    // success, so after a failure the error text is taken first and the archive then discarded.
    if (zip_set_file_compression(archivio, static_cast<zip_uint64_t>(voce), ZIP_CM_DEFLATE, 9) != 0
        || zip_close(archivio) != 0) {
        const QString errore = TestoErrore(archivio);
        zip_discard(archivio);
        return QStringLiteral("Impossibile scrivere l'archivio: %1").arg(errore);
    }
    return QString();
}

} // namespace

namespace ArchivioZip {

QString Verifica(const QString& archivio, const QString& nomeVoce, const QString& sorgente)
{
    int codice = 0;
    // Declared before the entry is opened and released on return, so the early returns need no
    // cleanup of their own.
    const ArchivioAperto zip(zip_open(QFile::encodeName(archivio).constData(), ZIP_CHECKCONS | ZIP_RDONLY, &codice));
    if (!zip)
        return QStringLiteral("Archivio %1 illeggibile: %2").arg(archivio, TestoErrore(codice));
    if (zip_get_num_entries(zip.get(), 0) != 1)
        return QStringLiteral("L'archivio %1 non contiene una sola voce").arg(archivio);
    zip_stat_t stato;
    zip_stat_init(&stato);
    if (zip_stat_index(zip.get(), 0, 0, &stato) != 0 || !(stato.valid & ZIP_STAT_NAME)
        || QString::fromUtf8(stato.name) != nomeVoce)
        return QStringLiteral("La voce dell'archivio %1 non è %2").arg(archivio, nomeVoce);

    QFile originale(sorgente);
    if (!originale.open(QIODevice::ReadOnly))
        return QStringLiteral("Impossibile leggere %1: %2").arg(sorgente, originale.errorString());
    zip_file_t* voce = zip_fopen_index(zip.get(), 0, 0);
    if (!voce)
        return QStringLiteral("Impossibile leggere la voce %1: %2").arg(nomeVoce, TestoErrore(zip.get()));
    QString differenza;
    QByteArray letto(kBlocco, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t n = zip_fread(voce, letto.data(), static_cast<zip_uint64_t>(letto.size()));
        if (n < 0) {
            differenza = QStringLiteral("Voce %1 danneggiata: %2").arg(nomeVoce, QString::fromLocal8Bit(zip_file_strerror(voce)));
            break;
        }
        // At the end of the entry (n is 0) one more byte is asked of the source, which finds a
        // longer file. With an entry of 5 bytes and a source of 6, the first 5 match, then an
        // empty block meets 1 byte and differs.
        const QByteArray atteso = originale.read(n > 0 ? n : 1);
        if (atteso != QByteArrayView(letto.constData(), n)) {
            differenza = QStringLiteral("La voce %1 differisce da %2").arg(nomeVoce, sorgente);
            break;
        }
        if (n == 0)
            break;
    }
    // The entry is closed however the loop ended; a failure here counts only if no earlier
    // difference would be hidden by it.
    if (zip_fclose(voce) != 0 && differenza.isEmpty())
        differenza = QStringLiteral("Voce %1 danneggiata").arg(nomeVoce);
    return differenza;
}

QString ComprimiFile(const QString& sorgente, const QString& archivio)
{
    if (!QFileInfo(sorgente).isFile())
        return QStringLiteral("Il file %1 non esiste").arg(sorgente);
    // exists() follows links and is false for one whose target is missing, so isSymLink() is
    // needed to refuse that name too.
    if (QFileInfo::exists(archivio) || QFileInfo(archivio).isSymLink())
        return QStringLiteral("Il file %1 esiste già").arg(archivio);
    QString errore;
    const QString lavoro = FileDiLavoro::Nuovo(archivio, &errore);
    if (lavoro.isEmpty())
        return errore;
    const QString nomeVoce = QFileInfo(sorgente).fileName();
    errore = Scrivi(sorgente, lavoro, nomeVoce);
    if (errore.isEmpty())
        errore = Verifica(lavoro, nomeVoce, sorgente);
    if (errore.isEmpty())
        errore = FileDiLavoro::Consegna(lavoro, archivio);
    if (!errore.isEmpty())
        QFile::remove(lavoro);
    return errore;
}

} // namespace ArchivioZip
