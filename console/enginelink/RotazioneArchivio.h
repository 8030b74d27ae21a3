#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class ObjLogs;

// The rotation of the history database: a file over the size limit, or any when forced, is packed into a
// checked zip archive beside it and deleted.
class RotazioneArchivio {
public:
    using Orologio = std::function<QDateTime()>;
    using Etichetta = std::function<void(const QString& testo)>;

    static constexpr qint64 kDimensioneMassima = 600000000;

    RotazioneArchivio(ObjLogs& log, Orologio adesso);

    // Deletes the database only once its archive is written and read back whole; every failure is logged and
    // keeps the file. lblCaricamento shows the progress text. First removes, with a log line each, the work
    // files that a rotation killed part-way left beside the database.
    void ArchiviaDatabase(const QString& FileDatabase, bool Forza, const Etichetta& lblCaricamento);

    // Packs strFile into its archive; the archive's full name, or "" (logged) when it could not be written.
    QString ZippaFile(const QString& strFile);

    // The path up to its last point (the whole path when it has none, or only as its first character), a
    // space, the moment as "yyyymmdd_hhnnss" and ".zip".
    static QString NomeArchivio(const QString& strFile, const QDateTime& momento);

private:
    void RimuoviLavoriInterrotti(const QString& FileDatabase);
    void Errore(const QString& routine, const QString& testo);

    ObjLogs& m_log;
    Orologio m_adesso;
};
