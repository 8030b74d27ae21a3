#include "console/enginelink/ScansioneArrivi.h"

#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "components/log/ObjLogs.h"
#include "console/enginelink/ErroreNumerato.h"
#include "console/startup/Settaggi.h"
#include "engine/document/Comuni.h"
#include "engine/queues/ColFaxInConferma.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <filesystem>

namespace {

const QString kPrefisso = QStringLiteral("mobjctVelmora_ObjVelmoraLibero> ");
const QString kSorgente = QStringLiteral("ScansioneArrivi");

[[noreturn]] void ErroreFile(const QString& percorso, int errore)
{
    GeneraErrore(75, kSorgente,
                 QStringLiteral("Errore di accesso al percorso/file '%1': %2").arg(percorso, QString::fromLocal8Bit(std::strerror(errore))));
}

void Elimina(const QString& percorso)
{
    if (const int errore = Percorsi::Elimina(percorso))
        ErroreFile(percorso, errore);
}

QString Sposta(const QString& origine, const QString& cartella, bool rinomina)
{
    QString destinazione;
    if (const int errore = Percorsi::Sposta(origine, cartella, rinomina, destinazione))
        ErroreFile(origine, errore);
    return destinazione;
}

} // namespace

ScansioneArrivi::ScansioneArrivi(ObjVelmora& engine, ObjLogs& log) : m_engine(engine), m_log(log)
{
}

void ScansioneArrivi::Scansiona(const Settaggi& settaggi)
{
    const QString& locale = settaggi.DirectoryArrivoFile[0];
    const QString& remota = settaggi.DirectoryArrivoFile[1];
    if (settaggi.SoloImmagini && QFileInfo(settaggi.DestinazioneImmagini).isDir())
        RaccogliEsiti(settaggi.DestinazioneImmagini, locale);

    if (locale.isEmpty())
        Log(QStringLiteral("La directory di arrivo dei file non è stata specificata"), lgmInformazione);
    else if (!QFileInfo(locale).isDir())
        Log(QStringLiteral("La directory di arrivo dei file non esiste o non è raggiungibile"), lgmErrore);
    else
        ScansionaCartella(locale, settaggi.SoloImmagini, settaggi.DestinazioneImmagini);

    if (remota.isEmpty())
        return;
    if (!QFileInfo(remota).isDir())
        Log(QStringLiteral("La directory remota di arrivo dei file non esiste o non è raggiungibile"), lgmErrore);
    else
        ScansionaCartella(remota, settaggi.SoloImmagini, settaggi.DestinazioneImmagini);
}

void ScansioneArrivi::RaccogliEsiti(const QString& pubblicazione, const QString& arrivo)
{
    for (const QString& nome : File(pubblicazione)) {
        if (!FinisceCon(nome, ".nef") || !Comuni::FileDisponibile(pubblicazione, nome))
            continue;
        try {
            if (!QFileInfo(arrivo).isDir())
                GeneraErrore(76, kSorgente, QStringLiteral("Impossibile trovare il percorso '%1'").arg(arrivo));
            // One of that name still waiting in the arrival folder goes first; this one comes at a later tick.
            if (!QFileInfo::exists(arrivo + u'/' + nome))
                Sposta(pubblicazione + u'/' + nome, arrivo, false);
        } catch (const std::exception& errore) {
            ErroreSuFile(errore);
        }
    }
}

void ScansioneArrivi::ScansionaCartella(const QString& cartella, bool soloImmagini, const QString& pubblicazione)
{
    for (const QString& nome : File(cartella)) {
        try {
            if (FinisceCon(nome, ".evl"))
                ImportaEvl(cartella, nome);
            else if (soloImmagini && FinisceCon(nome, ".nef"))
                ApplicaNef(cartella, nome, pubblicazione);
        } catch (const std::exception& errore) {
            ErroreSuFile(errore);
        }
    }
}

void ScansioneArrivi::ImportaEvl(const QString& cartella, const QString& nome)
{
    // A file still being written waits for a later tick.
    if (!Comuni::FileDisponibile(cartella, nome))
        return;
    const QString percorso = cartella + u'/' + nome;
    switch (m_engine.ImportaFileEvl(percorso)) {
    case vleiImportato:
        Elimina(percorso);
        break;
    case vleiServerOccupato:
        break;
    case vleiNessunDocumento:
    case vleiFallito:
        MettiInQuarantena(cartella, nome);
        break;
    }
}

void ScansioneArrivi::ApplicaNef(const QString& cartella, const QString& nome, const QString& pubblicazione)
{
    if (!Comuni::FileDisponibile(cartella, nome))
        return;
    const QString percorso = cartella + u'/' + nome;
    enmEsitoFileNef esito = vlefScartato;
    const QString id = m_engine.ListaFax()->FaxInConferma()->EleboraFileNef(percorso, &esito);
    if (esito == vlefRifiutato)
        return;
    Elimina(percorso);
    if (id.isEmpty() || pubblicazione.isEmpty())
        return;
    // The id comes from outside: a plain name keeps what it names inside the publication folder.
    if (!Percorsi::NomeSemplice(id))
        GeneraErrore(75, kSorgente, QStringLiteral("Id documento non valido '%1'").arg(id));
    const QString documento = pubblicazione + u'/' + id;
    Elimina(documento + QStringLiteral(".ifr"));
    // A link in its place goes itself; a folder goes without following the links inside it.
    if (!Percorsi::RimuoviCartella(documento))
        GeneraErrore(75, kSorgente, QStringLiteral("Impossibile eliminare la cartella '%1'").arg(documento));
}

void ScansioneArrivi::MettiInQuarantena(const QString& cartella, const QString& nome)
{
    if (const auto errore = Percorsi::CartellaReale(cartella, CartellaQuarantena()))
        GeneraErrore(75, kSorgente, QStringLiteral("Impossibile creare la cartella '%1'").arg(*errore));
    const QString destinazione = Sposta(cartella + u'/' + nome, cartella + u'/' + CartellaQuarantena(), true);
    Log(QStringLiteral("Il file '%1' non è stato importato ed è stato spostato in '%2'").arg(nome, destinazione),
        lgmErrore);
}

void ScansioneArrivi::ErroreSuFile(const std::exception& errore)
{
    Log(QStringLiteral("Errore su file: %1 - %2").arg(ErroreNumerato::Numero(errore)).arg(ErroreNumerato::Descrizione(errore)),
        lgmErrore);
}

void ScansioneArrivi::Log(const QString& testo, LogTipiEventi tipo)
{
    m_log.EventoLog(kPrefisso + testo, tipo);
}

QStringList ScansioneArrivi::File(const QString& cartella)
{
    QStringList nomi;
    std::error_code errore;
    for (std::filesystem::directory_iterator voce(QFile::encodeName(cartella).toStdString(), errore), fine;
         !errore && voce != fine; voce.increment(errore)) {
        if (voce->symlink_status(errore).type() == std::filesystem::file_type::regular)
            nomi << QFile::decodeName(voce->path().filename().c_str());
    }
    return nomi;
}

bool ScansioneArrivi::FinisceCon(const QString& nome, const char* estensione)
{
    return nome.right(4).compare(QLatin1String(estensione), Qt::CaseInsensitive) == 0;
}
