#pragma once

#include <QString>

// Zip archives of one file, over libzip.
namespace ArchivioZip {

// Packs the file sorgente into a new archive as its one entry, named by the bare file name and deflated at
// level 9. The archive is written under a work name beside it, checked (Verifica) and only then given its
// name; an existing file of that name is never replaced. "" on success, else the error, and no archive is
// left behind.
QString ComprimiFile(const QString& sorgente, const QString& archivio);

// Reopens the archive with its consistency checks and reads its one entry back: "" when it holds exactly
// one entry named nomeVoce whose bytes (their CRC checked as they are read) equal those of sorgente; else
// what differs.
QString Verifica(const QString& archivio, const QString& nomeVoce, const QString& sorgente);

} // namespace ArchivioZip
