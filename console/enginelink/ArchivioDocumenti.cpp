/*
 * Creates, migrates, repairs and compacts the history database, working through m_jet.
 * ManutenzioneArchivio leads: it rotates the file, then asks m_jet to create or update it, and
 * m_jet comes back through its events to the two handlers here, which do the work and report
 * success in a bool reference. The repair and compaction follow when the stored week differs from
 * the current one. The week is stored last, after a compaction that succeeded, so an upkeep cut
 * short is tried again at the next run.
 */
#include "console/enginelink/ArchivioDocumenti.h"

#include "common/FileDiLavoro.h"
#include "common/Italiano.h"
#include "common/NumeroSettimana.h"
#include "common/VelmoraError.h"
#include "components/jet/CJet351.h"
#include "components/log/ObjLogs.h"
#include "console/enginelink/CursoreAttesa.h"
#include "console/enginelink/MigrazioneArchivio.h"
#include "console/enginelink/SchemaArchivio.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

const QString kCrea = QStringLiteral("mobjctDb97_CodiceCreaDatabase");
const QString kAggiorna = QStringLiteral("mobjctDb97_CodiceAggiornaDatabase");
const QString kManutenzione = QStringLiteral("ManutenzioneArchivio");
// The week of the last repair and compaction, kept with the console's settings.
const QString kChiaveSettimana = QStringLiteral("Settimana compattazione archivio");

// Travels inside std::optional, where an empty optional means success.
struct Errore {
    long numero;
    QString descrizione;
};

// A database error as the log shows it: SQLite's result code and its text.
Errore ErroreSql(const QSqlError& errore)
{
    bool numerico = false;
    const long numero = errore.nativeErrorCode().toLong(&numerico);
    // The native code is text and may be empty or not a number; 3000 then takes its place. In the
    // same way the general text stands in for a missing database text.
    return {numerico ? numero : 3000L, errore.databaseText().isEmpty() ? errore.text() : errore.databaseText()};
}

// Kept apart from CreaFile so that nuovo ends at the return: the work file is no longer held open
// here when the caller delivers or removes it.
std::optional<Errore> CostruisciSchema(const QString& lavoro)
{
    const auto nuovo = DatabaseAperto::ApriCopiaDiLavoro(lavoro);
    if (!nuovo)
        return Errore{75, QStringLiteral("Impossibile aprire %1").arg(lavoro)};
    QSqlDatabase database = nuovo->Database();
    const QSqlError errore = SchemaArchivio::CreaSchema(database);
    if (errore.isValid())
        return ErroreSql(errore);
    return std::nullopt;
}

// The new file is built whole under a work name: a half-built one never takes the database's name.
std::optional<Errore> CreaFile(const QString& file)
{
    // exists() follows links and answers false for one whose target is missing, so links are
    // checked on their own. Nothing is ever built over a name already taken.
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
        return Errore{3204, QStringLiteral("Il database esiste già.")};
    QString problema;
    const QString lavoro = FileDiLavoro::Nuovo(file, &problema);
    // An empty name is a failure, explained in problema. No work file has to be removed yet.
    if (lavoro.isEmpty())
        return Errore{75, problema};
    std::optional<Errore> errore = CostruisciSchema(lavoro);
    if (!errore) {
        // An empty text means the work file now has its final name. Otherwise it is still a
        // leftover, removed below just as after a failed schema.
        problema = FileDiLavoro::Consegna(lavoro, file);
        if (!problema.isEmpty())
            errore = Errore{75, problema};
    }
    if (errore)
        QFile::remove(lavoro);
    return errore;
}

} // namespace

// m_rotazione takes m_adesso and not the parameter, which has already been moved from; m_adesso
// must therefore stay declared before m_rotazione in the class.
ArchivioDocumenti::ArchivioDocumenti(CJet351& mobjctDb97, ObjLogs& mobjLog, ImpostazioniArchivio impostazioni,
                                     RotazioneArchivio::Orologio adesso, QObject* parent)
    : QObject(parent), m_jet(mobjctDb97), m_log(mobjLog), m_impostazioni(std::move(impostazioni)),
      m_adesso(std::move(adesso)), m_rotazione(mobjLog, m_adesso)
{
    // Both events carry a bool reference that the emitter reads after the emit, so the handlers
    // have to run within it. A queued call would come too late to answer.
    connect(&m_jet, &CJet351::CodiceCreaDatabase, this, &ArchivioDocumenti::mobjctDb97_CodiceCreaDatabase,
            Qt::DirectConnection);
    connect(&m_jet, &CJet351::CodiceAggiornaDatabase, this, &ArchivioDocumenti::mobjctDb97_CodiceAggiornaDatabase,
            Qt::DirectConnection);
}

void ArchivioDocumenti::Log(const QString& testo, LogTipiEventi tipo)
{
    m_log.EventoLog(testo, tipo);
}

void ArchivioDocumenti::LogErrore(const QString& routine, long numero, const QString& descrizione)
{
    Log(routine + QStringLiteral("> Esce. Errore: ") + QString::number(numero) + QStringLiteral(" - ") + descrizione,
        lgmErrore);
}

void ArchivioDocumenti::ArchiviaDatabase(const QString& FileDatabase, bool Forza, const Etichetta& lblCaricamento)
{
    m_rotazione.ArchiviaDatabase(FileDatabase, Forza, lblCaricamento);
}

// CreazioneRiuscita is written just on success. With no file name, or after an error, it keeps the
// value it came with.
void ArchivioDocumenti::mobjctDb97_CodiceCreaDatabase(bool& CreazioneRiuscita)
{
    const QString file = m_jet.FileDatabase();
    if (file.isEmpty())
        return;
    CursoreAttesa attesa;
    Log(kCrea + QStringLiteral("> Entra."), lgmInformazione);
    if (const auto errore = CreaFile(file)) {
        LogErrore(kCrea, errore->numero, errore->descrizione);
        return;
    }
    CreazioneRiuscita = true;
    Log(kCrea + QStringLiteral("> Esce."), lgmInformazione);
}

void ArchivioDocumenti::mobjctDb97_CodiceAggiornaDatabase(const QString& VersioneCorrente, bool& AggiornamentoRiuscito)
{
    // A file with the current label needs no work: it is not opened, no row is logged and the
    // answer is left as it came.
    if (VersioneCorrente == SchemaArchivio::kVersione)
        return;
    CursoreAttesa attesa;
    Log(kAggiorna + QStringLiteral("> Entra."), lgmInformazione);
    const QString file = m_jet.FileDatabase();
    // Opened before the label is judged, so that a file in use, missing or damaged is logged with
    // that cause and not as an unknown version.
    const auto aperto = m_jet.ApriDatabase(false);
    if (!aperto) {
        // Tells why the opening just above failed, so no other opening may come between the two.
        // Outcomes other than the two named below are logged as an unrecognised format.
        const EsitoApertura esito = m_jet.UltimaApertura();
        if (esito == EsitoApertura::InUso)
            LogErrore(kAggiorna, 3045, QStringLiteral("Impossibile utilizzare '%1'. File già in uso.").arg(file));
        else if (esito == EsitoApertura::FileMancante)
            LogErrore(kAggiorna, 3024, QStringLiteral("Impossibile trovare il file '%1'.").arg(file));
        else
            LogErrore(kAggiorna, 3343, QStringLiteral("Formato di database non riconosciuto '%1'.").arg(file));
        return;
    }
    // A label we do not know is a newer console's file, or not ours: it stays as it is.
    if (!MigrazioneArchivio::VersioneNota(VersioneCorrente)) {
        Log(kAggiorna + QStringLiteral("> Esce. Versione del database non riconosciuta: '") + VersioneCorrente
                + QStringLiteral("'"),
            lgmErrore);
        return;
    }
    QSqlDatabase database = aperto->Database();
    // A valid QSqlError means failure: the answer stays unset and the caller does not take the
    // file as updated.
    if (const QSqlError errore = MigrazioneArchivio::Migra(database); errore.isValid()) {
        const Errore sql = ErroreSql(errore);
        LogErrore(kAggiorna, sql.numero, sql.descrizione);
        return;
    }
    AggiornamentoRiuscito = true;
    Log(kAggiorna + QStringLiteral("> Esce."), lgmInformazione);
}

// Reads the stored week as a number from 0 to 255. A missing setting gives 0 without a warning;
// "300", "-1" or "51x" give 0 with one. In week 51 a 0 differs from the current week, so the
// upkeep runs and its success replaces the bad value.
int ArchivioDocumenti::LeggiSegno()
{
    const QString testo = m_impostazioni.Leggi(kChiaveSettimana, QStringLiteral("0"));
    const std::optional<qint64> segno = Italiano::LeggiIntero(testo);
    if (segno && *segno >= 0 && *segno <= 255)
        return static_cast<int>(*segno);
    Log(kManutenzione + QStringLiteral("> Valore di '") + kChiaveSettimana + QStringLiteral("' non valido: '") + testo
            + QStringLiteral("', vale 0"),
        lgmAvviso);
    return 0;
}

// The rotation and the creation or update run at each call; the repair and compaction run when the
// week has changed.
void ArchivioDocumenti::ManutenzioneArchivio(const Etichetta& lblCaricamento)
{
    const QString file = m_jet.FileDatabase();
    ArchiviaDatabase(file, false, lblCaricamento);
    // Checked after the rotation, which may have just moved the file away; in that case a new one
    // is created at once.
    if (!QFileInfo::exists(file))
        m_jet.CreaDatabase();
    else
        m_jet.AggiornaDatabase();

    const int settimana = NumeroSettimana(m_adesso().date());
    // Tests for a different week, not a later one, so the step from the last week of a year to the
    // first of the next also counts as a change.
    if (LeggiSegno() == settimana)
        return;
    lblCaricamento(QStringLiteral("Riparazione 'Archivio Documenti.mdb' in corso..."));
    // The repair blocks this thread, so pending events are handled now to let the new label be
    // painted.
    QCoreApplication::processEvents();
    if (!m_jet.RiparaDatabase()) {
        // A file in use may well be sound: it waits for the next start.
        if (m_jet.UltimaApertura() == EsitoApertura::InUso) {
            Log(kManutenzione + QStringLiteral("> Database in uso: riparazione e compattazione rimandate"), lgmAvviso);
            return;
        }
        // Forced, as the size does not matter here: a file that cannot be repaired is set aside in
        // an archive and an empty database takes its place, which then goes on to the compaction.
        ArchiviaDatabase(file, true, lblCaricamento);
        m_jet.CreaDatabase();
    }
    lblCaricamento(QStringLiteral("Compattazione 'Archivio Documenti.mdb' in corso..."));
    QCoreApplication::processEvents();
    // Compaction can fail in two ways, with a false or with a VelmoraError. Both return before the
    // week is stored.
    try {
        if (!m_jet.CompattaDatabase()) {
            Log(kManutenzione + QStringLiteral("> Compattazione non eseguita: database in uso o danneggiato"), lgmAvviso);
            return;
        }
    } catch (const VelmoraError& errore) {
        Log(kManutenzione + QStringLiteral("> Errore: ") + QString::number(errore.Number()) + QStringLiteral(" - ")
                + errore.Description(),
            lgmErrore);
        return;
    }
    // If this write fails the work is still done; the old mark stays and the next run repeats it.
    if (!m_impostazioni.Scrivi(kChiaveSettimana, QString::number(settimana)))
        Log(kManutenzione + QStringLiteral("> Impossibile salvare '") + kChiaveSettimana + QStringLiteral("'"), lgmErrore);
}
