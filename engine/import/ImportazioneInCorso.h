#pragma once

#include <QString>

class ObjLogs;

// The mark of an import under way, in the temporary folder: which arriving file it reads. An import killed
// before its end leaves the mark and the work files of the documents it was filing (hidden ".tmp" files
// beside the document files); at the next start they are removed once the arriving file is seen still in
// its place, so that importing it again files every document. Without its file the work files stay for the
// start's check of the document files.
class ImportazioneInCorso {
public:
    // Writes the mark (its failure is logged: the import goes on without it).
    ImportazioneInCorso(const QString& cartellaTemporanea, const QString& fileEsterno, ObjLogs* log);
    // Removes it: the import ended, its work files are gone or delivered.
    ~ImportazioneInCorso();
    ImportazioneInCorso(const ImportazioneInCorso&) = delete;
    ImportazioneInCorso& operator=(const ImportazioneInCorso&) = delete;

    // At start, before the temporary folder is emptied: the leftovers of a killed import.
    static void RimuoviLavoriInterrotti(const QString& strPercorsoApplicazione, ObjLogs* log);

private:
    QString m_segno;
};
