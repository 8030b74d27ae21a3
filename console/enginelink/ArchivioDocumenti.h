#pragma once

#include "common/LogTipiEventi.h"
#include "console/enginelink/ImpostazioniArchivio.h"
#include "console/enginelink/RotazioneArchivio.h"

#include <QObject>
#include <QString>

class CJet351;
class ObjLogs;

// The console's keeping of the history database "Archivio Documenti.mdb" through its database object: the
// answers to the object's create and update events, the rotation into zip archives and the upkeep at start.
class ArchivioDocumenti : public QObject {
    Q_OBJECT
public:
    using Etichetta = RotazioneArchivio::Etichetta;

    // Connects to the events of mobjctDb97, whose folder and name are set by the caller.
    ArchivioDocumenti(CJet351& mobjctDb97, ObjLogs& mobjLog, ImpostazioniArchivio impostazioni,
                      RotazioneArchivio::Orologio adesso = &QDateTime::currentDateTime, QObject* parent = nullptr);

    // The upkeep of the load: rotation of an oversized file, creation or update, and once a week repair and
    // compaction. lblCaricamento is the splash window's loading label.
    void ManutenzioneArchivio(const Etichetta& lblCaricamento);

    void ArchiviaDatabase(const QString& FileDatabase, bool Forza, const Etichetta& lblCaricamento);

    // The handlers of the database object's events.
    void mobjctDb97_CodiceCreaDatabase(bool& CreazioneRiuscita);
    void mobjctDb97_CodiceAggiornaDatabase(const QString& VersioneCorrente, bool& AggiornamentoRiuscito);

private:
    int LeggiSegno();
    void Log(const QString& testo, LogTipiEventi tipo);
    void LogErrore(const QString& routine, long numero, const QString& descrizione);

    CJet351& m_jet;
    ObjLogs& m_log;
    ImpostazioniArchivio m_impostazioni;
    RotazioneArchivio::Orologio m_adesso;
    RotazioneArchivio m_rotazione;
};
