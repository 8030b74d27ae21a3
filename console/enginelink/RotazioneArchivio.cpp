#include "console/enginelink/RotazioneArchivio.h"

#include "components/jet/DatabaseAperto.h"
#include "components/log/ObjLogs.h"
#include "platform/zip/ArchivioZip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

namespace {

// Whether nome is the hidden work file of an archive of the database, as the archive's writer names it: a
// point, the archive's name cut to 100 characters, a point, a hexadecimal number and ".tmp"; modello is an
// archive's name for the database at any moment.
bool LavoroDiArchivio(const QString& nome, const QString& modello)
{
    static const QRegularExpression forma(QStringLiteral("^\\.(.+)\\.[0-9a-f]{1,16}\\.tmp$"));
    const QRegularExpressionMatch trovato = forma.match(nome);
    if (!trovato.hasMatch())
        return false;
    const QString parte = trovato.captured(1);
    const QString atteso = modello.left(100);
    if (parte.size() != atteso.size())
        return false;
    const qsizetype momento = modello.size() - qsizetype(sizeof("yyyyMMdd_HHmmss.zip") - 1);
    for (qsizetype i = 0; i < parte.size(); ++i) {
        const bool cifra = i >= momento && atteso[i].isDigit();
        if (cifra ? !parte[i].isDigit() : parte[i] != atteso[i])
            return false;
    }
    return true;
}

} // namespace

void RotazioneArchivio::RimuoviLavoriInterrotti(const QString& FileDatabase)
{
    const QFileInfo info(FileDatabase);
    const QString modello = QFileInfo(NomeArchivio(FileDatabase, QDateTime(QDate(2000, 1, 1), QTime(0, 0)))).fileName();
    const QDir cartella = info.absoluteDir();
    for (const QFileInfo& file : cartella.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (file.isSymLink() || !LavoroDiArchivio(file.fileName(), modello))
            continue;
        QFile lavoro(file.absoluteFilePath());
        if (lavoro.remove())
            m_log.EventoLog(QStringLiteral("ArchiviaDatabase> Rimosso il file di lavoro '%1' di un'archiviazione "
                                           "interrotta")
                                .arg(lavoro.fileName()),
                            lgmAvviso);
        else
            Errore(QStringLiteral("ArchiviaDatabase"), QStringLiteral("Impossibile eliminare il file di lavoro '%1': %2")
                                                           .arg(lavoro.fileName(), lavoro.errorString()));
    }
}

void RotazioneArchivio::ArchiviaDatabase(const QString& FileDatabase, bool Forza, const Etichetta& lblCaricamento)
{
    RimuoviLavoriInterrotti(FileDatabase);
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
