#include "console/enginelink/RotazioneArchivio.h"

#include "components/jet/DatabaseAperto.h"
#include "components/log/ObjLogs.h"
#include "platform/zip/ArchivioZip.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

RotazioneArchivio::RotazioneArchivio(ObjLogs& log, Orologio adesso) : m_log(log), m_adesso(std::move(adesso))
{
}

void RotazioneArchivio::Errore(const QString& routine, const QString& testo)
{
    m_log.EventoLog(routine + QStringLiteral("> ") + testo, lgmErrore);
}

QString RotazioneArchivio::NomeArchivio(const QString& strFile, const QDateTime& momento)
{
    const qsizetype punto = strFile.lastIndexOf(QLatin1Char('.'));
    const QString base = punto > 0 ? strFile.left(punto) : strFile;
    return base + QLatin1Char(' ') + momento.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".zip");
}

QString RotazioneArchivio::ZippaFile(const QString& strFile)
{
    const QString archivio = NomeArchivio(strFile, m_adesso());
    const QString errore = ArchivioZip::ComprimiFile(strFile, archivio);
    if (errore.isEmpty())
        return archivio;
    Errore(QStringLiteral("ZippaFile"), QStringLiteral("Impossibile creare l'archivio '%1': %2").arg(archivio, errore));
    return QString();
}

void RotazioneArchivio::ArchiviaDatabase(const QString& FileDatabase, bool Forza, const Etichetta& lblCaricamento)
{
    const QFileInfo info(FileDatabase);
    if (!info.isFile())
        return;
    if (info.size() <= kDimensioneMassima && !Forza)
        return;
    lblCaricamento(QStringLiteral("Archiviazione 'Archivio Documenti.mdb' in corso..."));
    QCoreApplication::processEvents();

    const QString routine = QStringLiteral("ArchiviaDatabase");
    // Opened once, exclusively, so that SQLite settles a journal left beside it; the lock on the file is held
    // until it is deleted. A damaged file does not open and goes as it is; an empty one is left unopened, as
    // SQLite would write a header into it.
    EsitoApertura esito = EsitoApertura::FileMancante;
    const auto esclusivo = info.size() > 0 ? DatabaseAperto::Apri(FileDatabase, true, &esito) : nullptr;
    if (esito == EsitoApertura::InUso) {
        Errore(routine, QStringLiteral("Impossibile archiviare '%1': il database è in uso").arg(FileDatabase));
        return;
    }
    if (esclusivo)
        esclusivo->ChiudiConnessione();
    for (const char* suffisso : {"-journal", "-wal"}) {
        if (QFileInfo::exists(FileDatabase + QLatin1String(suffisso))) {
            Errore(routine, QStringLiteral("Impossibile archiviare '%1': resta il giornale '%2'")
                                .arg(FileDatabase, FileDatabase + QLatin1String(suffisso)));
            return;
        }
    }
    if (ZippaFile(FileDatabase).isEmpty())
        return;
    QFile database(FileDatabase);
    if (!database.remove())
        Errore(routine, QStringLiteral("Impossibile eliminare '%1': %2").arg(FileDatabase, database.errorString()));
}
