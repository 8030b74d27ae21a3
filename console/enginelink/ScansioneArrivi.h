#pragma once

#include "common/LogTipiEventi.h"

#include <QString>
#include <QStringList>
#include <exception>

class ObjVelmora;
class ObjLogs;
struct Settaggi;

// The idle tick's scan of the arrival folders: each ".evl" document file is handed to the engine and deleted
// once the engine took it in; in images-only fax mode the internet-fax outcome files (".nef") are taken in
// from the publication folder and applied. Every file has its own error: the scan goes on with the next.
class ScansioneArrivi {
public:
    ScansioneArrivi(ObjVelmora& engine, ObjLogs& log);

    void Scansiona(const Settaggi& settaggi);

    // The folder under an arrival folder that keeps the document files the engine could not import.
    static QString CartellaQuarantena() { return QStringLiteral("Quarantena"); }

private:
    void RaccogliEsiti(const QString& pubblicazione, const QString& arrivo);
    void ScansionaCartella(const QString& cartella, bool soloImmagini, const QString& pubblicazione);
    void ImportaEvl(const QString& cartella, const QString& nome);
    void ApplicaNef(const QString& cartella, const QString& nome, const QString& pubblicazione);
    void MettiInQuarantena(const QString& cartella, const QString& nome);
    // "Errore su file: " with the error's number and description; the scan goes on.
    void ErroreSuFile(const std::exception& errore);
    void Log(const QString& testo, LogTipiEventi tipo);

    // The regular files of a folder (no links, no folders) in the order of its listing.
    static QStringList File(const QString& cartella);
    static bool FinisceCon(const QString& nome, const char* estensione);

    ObjVelmora& m_engine;
    ObjLogs& m_log;
};
