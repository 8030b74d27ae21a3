#pragma once

#include "engine/import/EnumImportazione.h"
#include "engine/import/SuddivisioneDocumenti.h"

#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <future>
#include <memory>

class MotoreImportazione;
class CorpiDiLavoro;
class QFile;
class ScritturaRaggruppata;

// ImportaFileEvl: an ".evl" file is read a piece at a time, converted and cut into one block per document,
// and each block is handled in counter order as soon as it is whole: fax, print and e-mail documents go to
// the document list through their private files, command documents act on queued faxes. Memory holds one
// piece and the block being read, whatever the file's size. The files of the documents filed are made
// durable together, a thousand documents at a time on a thread of their own while the import goes on (and
// pending events run), and all before a command acts and at the end: the caller hears of the outcome (and may
// delete the arriving file) only when every filed document is on disk.
class ImportazioneEvl {
public:
    explicit ImportazioneEvl(MotoreImportazione& motore);
    ~ImportazioneEvl();
    ImportazioneEvl(const ImportazioneEvl&) = delete;
    ImportazioneEvl& operator=(const ImportazioneEvl&) = delete;

    // Raises 440 when the engine is not started; otherwise tells the caller what became of the file, and
    // with conteggio of each of its documents.
    enmEsitoImportazione ImportaFileEvl(const QString& strNomeFileEsterno, ConteggioImportazione* conteggio = nullptr);

private:
    enum class EsitoBlocco { Accodato, Rifiutato, GiaPresente, Comando };

    enmEsitoImportazione Importa(const QString& strNomeFileEsterno, const QString& cartella);
    // Reads the file from its start, at most limite bytes (all when negative), giving each piece to the split;
    // the bytes read. converti: the bytes are converted as they are read.
    static qint64 Leggi(QFile& file, qint64 limite, bool converti, SuddivisioneDocumenti& suddivisione,
                        QByteArray& finestra, const SuddivisioneDocumenti::Blocco& blocco);
    void Elabora(qint64 numero, const QByteArray& contenuto);
    // numero: the block's counter; the log names the block by it.
    EsitoBlocco ElaboraBlocco(qint64 numero, const QByteArray& contenuto);
    // Hands the files written so far to a delivery of their own, once the one before it ended.
    void AvviaConsegna();
    // Waits for the delivery under way, letting pending events run; false when a file could not be made
    // durable (each one is logged).
    bool AttendiConsegna();
    // Every file written so far delivered; false when some delivery failed in this import.
    bool ConsegnaScritture();
    void Rimuovi(const QString& privato);
    void Log(const QString& testo, int tipo) const;

    MotoreImportazione& m_motore;
    QString m_cartella;
    std::unique_ptr<ScritturaRaggruppata> m_gruppo;       // the document list writes into it
    std::unique_ptr<ScritturaRaggruppata> m_inConsegna;   // being delivered
    std::future<QStringList> m_consegna;                  // the paths not delivered
    CorpiDiLavoro* m_corpi = nullptr;
    QSet<QString> m_privatiInCartella;
    ConteggioImportazione m_conteggio;
    QElapsedTimer m_eventi;   // since pending events last ran
    qint32 m_daConsegnare = 0;   // documents filed since the last delivery of their files
    bool m_consegnaMancata = false;
};
