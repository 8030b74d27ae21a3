/*
 * Holds the less simple parts of the e-mail settings: values that fall back to the stored engine
 * settings, setters that act on the engine, and the calculation of the next sending time. The
 * engine is reached through a weak link that is locked at each use, so the settings also work
 * without one: values are stored, but no event is raised and no printer is set. Setting the PDF
 * folder also deletes files in it.
 */
#include "engine/queues/CProprietaEmail.h"

#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "components/email/ObjEmailServer.h"
#include "engine/queues/MotoreCode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace {

// The PDF files of documents whose header is gone: only regular files "<id>.pdf" directly in the folder,
// never through a link.
void PulisciCartellaPdf(const QString& cartella, const QString& percorsoApplicazione)
{
    const QString documenti = percorsoApplicazione + QStringLiteral("/FileDocumenti/");
    for (const QFileInfo& file : QDir(cartella).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // Links are skipped because the entry filter alone would let through a link to a regular
        // file.
        if (file.isSymLink() || !file.isFile() || !file.fileName().endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            continue;
        // Takes off the four characters of ".pdf": "5678.pdf" gives "5678". The id must pass
        // NomeSemplice before it becomes part of a path.
        const QString id = file.fileName().chopped(4);
        if (!Percorsi::NomeSemplice(id))
            continue;
        // One header with any of the three extensions is enough to keep the PDF.
        bool stored = false;
        for (const char* estensione : {".hfx", ".hst", ".hem"})
            stored = stored || QFileInfo::exists(documenti + id + QLatin1String(estensione));
        if (!stored) {
            // Write permission is added first because Windows does not delete a read-only file.
            QFile::setPermissions(file.filePath(), QFile::permissions(file.filePath()) | QFileDevice::WriteOwner);
            QFile::remove(file.filePath());
        }
    }
}

} // namespace

// An empty text that was set still counts as set: it is returned, and the engine setting is not
// read.
QString CProprietaEmail::FileCaSmtp() const
{
    if (m_fileCaSmtp)
        return *m_fileCaSmtp;
    return QSettings(QStringLiteral("Rizazo Orbalis"), QStringLiteral("Velcore"))
        .value(QStringLiteral("FileCaSmtp"))
        .toString()
        .trimmed();
}

QStringList CProprietaEmail::ServerSmtpInChiaro()
{
    // QSettings may return a value with commas as a list and one without as a single text. Joining
    // and splitting again treats both alike: "relay.local; vecchio.local:2525" gives two names.
    static const QRegularExpression separatori(QStringLiteral("[,;\\s]+"));
    return QSettings(QStringLiteral("Rizazo Orbalis"), QStringLiteral("Velcore"))
        .value(QStringLiteral("ServerSmtpInChiaro"))
        .toStringList()
        .join(u',')
        .split(separatori, Qt::SkipEmptyParts);
}

void CProprietaEmail::setPercorsoFilePdf(const QString& valore)
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    // The error is thrown before anything is stored, so a wrong folder leaves the previous one in
    // place.
    if (!valore.isEmpty() && !QFileInfo(valore).isDir())
        GeneraErrore(76, QStringLiteral("ObjVelmora"), QStringLiteral("Impossibile trovare il percorso"));
    m_percorsoFilePdf = valore.endsWith(u'/') && valore.size() > 1 ? valore.chopped(1) : valore;
    // Without the application path the headers would be looked for under "/FileDocumenti/", and
    // every PDF with a plain name could seem orphaned and be deleted.
    if (motore && !m_percorsoFilePdf.isEmpty() && !motore->PercorsoApplicazione().isEmpty())
        PulisciCartellaPdf(m_percorsoFilePdf, motore->PercorsoApplicazione());
    if (motore)
        motore->ImpostaStampantePdf();
}

void CProprietaEmail::setNomeStampanteAcrobat(const QString& valore)
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    m_nomeStampanteAcrobat = valore;
    if (motore)
        motore->ImpostaStampantePdf();
}

void CProprietaEmail::setServizioEmailAttivo(bool valore)
{
    // Repeating the current value does nothing, so a suspension is reported once. Switching on
    // again leaves the last error as it is.
    if (valore == m_servizioEmailAttivo)
        return;
    m_servizioEmailAttivo = valore;
    if (!valore)
        setErroreVelmora(ovl_ServizioEmailSospeso);
}

void CProprietaEmail::setErroreVelmora(enmObjVelmoraError valore)
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    // Stored before the event, so a handler that reads ErroreVelmora finds the new code.
    m_erroreVelmora = valore;
    if (motore)
        motore->GeneraObjVelmoraError(valore);
}

enmStatoServerEmail CProprietaEmail::StatoServerEmail() const
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    const ObjEmailServer* server = motore ? motore->EmailServer() : nullptr;
    return server ? enmStatoServerEmail(server->StatoServer()) : vlssePronto;
}

QString CProprietaEmail::ErroreServerEmail() const
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    const ObjEmailServer* server = motore ? motore->EmailServer() : nullptr;
    return server ? server->ErroreServer() : QString();
}

VbDate CProprietaEmail::CalcolaOraInvioEmail(const VbDate& UltimaOraInvio) const
{
    const int minuto = UltimaOraInvio.time().minute();
    int minuti = 0;
    // Takes the first chosen mark not before the minute of the last sending. With marks 0 and 30
    // (value 65), minute 1 gives 30; minute 31 finds none and stays at 0.
    for (int segno = 0; segno < 12; ++segno)
        if ((m_frazioneIntervalloInvioEmail & (1 << segno)) && segno * 5 >= minuto && (segno > 0 || minuto == 0)) {
            minuti = segno * 5;
            break;
        }
    const QDate oggi = VbDate::Now().date();
    VbDate risultato(oggi, QTime(23, 59, 59));
    // Going down from 23, each fitting hour replaces the later one. After 9:31, with hours 9 to 17
    // and minute 0, the loop ends on 10:00, as 9:00 is too early. A candidate equal to the last
    // sending is accepted.
    for (int ora = 23; ora >= 0; --ora) {
        const qint32 bit = ora == 0 ? 8388608 : 1 << (ora - 1);
        const VbDate candidato(oggi, QTime(ora, minuti, 0));
        if ((m_intervalloInvioEmail & bit) && UltimaOraInvio <= candidato)
            risultato = candidato;
    }
    return risultato;
}
