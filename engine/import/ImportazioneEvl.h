#pragma once

#include "engine/import/EnumImportazione.h"
#include "engine/import/SuddivisioneDocumenti.h"

#include <QSet>
#include <QString>
#include <QtGlobal>

class MotoreImportazione;
class CorpiDiLavoro;
class ScritturaRaggruppata;

// ImportaFileEvl: an ".evl" file is read, converted and cut into one block per document in memory, and each
// block is handled in counter order: fax, print and e-mail documents go to the document
// list through their private files, command documents act on queued faxes. The files of the documents filed
// are made durable together, before a command acts and at the end: the caller hears of the outcome (and may
// delete the arriving file) only when every filed document is on disk.
class ImportazioneEvl {
public:
    // massimoDocumenti: the blocks one import takes (the 16-bit document counter); more end it as failed.
    explicit ImportazioneEvl(MotoreImportazione& motore, qint32 massimoDocumenti = SuddivisioneDocumenti::MassimoDocumenti);

    // Raises 440 when the engine is not started; otherwise tells the caller what became of the file.
    enmEsitoImportazione ImportaFileEvl(const QString& strNomeFileEsterno);

private:
    enmEsitoImportazione Importa(const QString& strNomeFileEsterno, const QString& cartella);
    // numero: the block's counter; the log names the block by it.
    void ElaboraBlocco(qint32 numero, const QByteArray& contenuto, const QString& cartella);
    bool ConsegnaScritture();
    void Rimuovi(const QString& privato);
    void Log(const QString& testo, int tipo) const;

    MotoreImportazione& m_motore;
    qint32 m_massimoDocumenti;
    ScritturaRaggruppata* m_gruppo = nullptr;
    CorpiDiLavoro* m_corpi = nullptr;
    QSet<QString> m_privatiInCartella;
};
