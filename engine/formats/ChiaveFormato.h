#pragma once

#include <QSqlRecord>
#include <QString>

// The key under which the engine files a format of the database: "F" for a row of Formati, "R" for a row of
// FormatiRetro, then IDFormato, SiglaCliente and CodiceDitta without trailing blanks, CodiceSuddivisione as
// stored, Lingua, and TipoDocumento as decimal text. A missing or null key field raises as CampiFormato does
// (an empty CodiceSuddivisione may be null).
QString ChiaveFormato(const QSqlRecord& record, bool retro);
