#pragma once

#include <QString>
#include <QtGlobal>

class ControlloImmagine;
class MotoreDocumenti;
class QSqlRecord;
class QTextDocument;

// Helpers that work on bitmaps and files: row alignment, a database field to a file, the fax cover image and
// the fax sheet. Lines go to the engine log of motore (nullptr: nothing is logged).
namespace ApiAvanzate {

// The next multiple of 4 at or above the value; error 6 when the addition overflows.
qint32 ScanAlign(qint32 lngpwidth);

// Writes the bytes of a field of the record to the file: the number of bytes written, 0 for an empty field (the
// file is then not touched), or minus the error number after a failure.
qint64 WriteBLOB(const QString& strFileDestinazione, const QSqlRecord& objRecordset, const QString& strNomeField,
                 MotoreDocumenti* motore);

// The fax cover page: a 786 x 1100 one-bit Windows bitmap file of the text of rtbTesto, over the background
// picture when the file exists, combined by exclusive-or. Only the text that fits one page is drawn.
void GeneraImmagineFrontespizio(const QString& strFileImmagineSorgente, const QString& strFileImmagineDestinazione,
                                const QTextDocument& rtbTesto);

// Puts the page image 1:1 on a white 1728 x 2156 one-bit sheet at 200 x 196 dots per inch, left in leadMain.
void DimensionaPaginaFax(const QString& BMPImaginePagina, ControlloImmagine& leadMain, MotoreDocumenti* motore);

// Sleeps the milliseconds given, 1 for 0.
void Wait(qint32 lngMillisecondi);

} // namespace ApiAvanzate
