#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// One row of a format table, as the image routines reach it.
struct RecordFormato {
    QSqlDatabase database;
    QString tabella;   // "Formati" or "FormatiRetro"
    qint64 rowid = 0;
};

// Images between files and the long binary field of a format row, moved in blocks of at most 32768 bytes so
// that neither routine holds a whole image. Results: the byte count, 0 for an empty source (nothing is
// touched), or minus the error number (53 file not found, 70 access refused, 61 disk full, 75 another file error,
// 3027 the database refused the write).
namespace BlobImmagine {

// The file into the field, with the other fields (sizes, date) written in the same transaction: on any failure
// the row keeps its image and every other field.
qint64 ReadBLOB(const QString& Source, const RecordFormato& T, const QString& sField,
                const QVariantMap& altriCampi = {});

// The field into the file (replaced): first the rest of the size divided by 32768, then the whole blocks.
qint64 WriteBLOB(const QString& strFileDestinazione, const RecordFormato& objRecordset, const QString& strNomeField);

} // namespace BlobImmagine
