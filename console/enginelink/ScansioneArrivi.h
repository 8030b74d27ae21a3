#pragma once

#include "common/LogTipiEventi.h"
#include "console/enginelink/ImpostazioniArrivi.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class ObjVelmora;
class ObjLogs;
struct ConteggioImportazione;
struct Settaggi;

// The idle tick's scan of the arrival folders: each ".evl" document file, once whole, is handed to the engine
// and deleted once the engine took in every document of it; one the engine took only in part, or not at all,
// goes to the folder's quarantine, where files stay a number of days. In images-only fax mode the
// internet-fax outcome files (".nef") are taken in from the publication folder and applied. Every file has
// its own error: the scan goes on with the next.
class ScansioneArrivi {
public:
    struct Orologi {
        std::function<qint64()> millisecondi;   // a steady clock: how long a file held still
        std::function<QDateTime()> adesso;      // the date: the age of a file in quarantine
    };

    ScansioneArrivi(ObjVelmora& engine, ObjLogs& log, ImpostazioniArrivi impostazioni = {}, Orologi orologi = {});

    void Scansiona(const Settaggi& settaggi);

    // Where the lines on the files put in quarantine go as well (the monitor).
    void setAvviso(std::function<void(const QString&)> avviso) { m_avviso = std::move(avviso); }

    // The folder under an arrival folder that keeps the document files the engine could not import whole.
    static QString CartellaQuarantena() { return QStringLiteral("Quarantena"); }

private:
    // A file as last seen: its identity, size and times, and since when it has looked so.
    struct Visto {
        quint64 dispositivo = 0, inode = 0;
        qint64 dimensione = -1, modifica = 0, cambio = 0;
        qint64 dal = 0;
        bool operator==(const Visto& altro) const;
    };

    void RaccogliEsiti(const QString& pubblicazione, const QString& arrivo);
    void ScansionaCartella(const QString& cartella, bool soloImmagini, const QString& pubblicazione);
    // The file is whole: nobody writes it and it has held still for the settle time, or was renamed in.
    bool Intero(const QString& percorso);
    void ImportaEvl(const QString& cartella, const QString& nome);
    void ApplicaNef(const QString& cartella, const QString& nome, const QString& pubblicazione);
    void MettiInQuarantena(const QString& cartella, const QString& nome, const ConteggioImportazione* conteggio);
    // Files that have been in the quarantine longer than its days, at most once an hour per folder.
    void InvecchiaQuarantena(const QString& cartella);
    // "Errore su file: " with the error's number and description; the scan goes on.
    void ErroreSuFile(const std::exception& errore);
    void Log(const QString& testo, LogTipiEventi tipo);

    // The regular files of a folder (no links, no folders) in the order of its listing.
    static QStringList File(const QString& cartella);
    static bool FinisceCon(const QString& nome, const char* estensione);

    ObjVelmora& m_engine;
    ObjLogs& m_log;
    ImpostazioniArrivi m_impostazioni;
    Orologi m_orologi;
    std::function<void(const QString&)> m_avviso;
    QHash<QString, Visto> m_visti;               // by path: the document files not yet whole
    QHash<QString, qint64> m_quarantenaVista;    // by arrival folder: when its quarantine was last looked at
};
