#pragma once

#include <QByteArray>
#include <QString>
#include <vector>
#include <QtGlobal>

class ObjLogs;

// Cuts the converted working copy into one block per "[INIZIODOCUMENTO]" line ("Tmp_0001.tmp", ...): in
// memory, or as block files. A line ends at CR LF or a lone CR (a lone LF stays inside it); each line of a
// block ends with CR LF.
class SuddivisioneDocumenti {
public:
    // The document counter is a 16-bit signed integer.
    static constexpr qint32 MassimoDocumenti = 32767;

    explicit SuddivisioneDocumenti(ObjLogs* log, qint32 massimo = MassimoDocumenti);

    // The blocks in counter order. A block whose lines all end in CR LF holds contenuto's own bytes
    // (QByteArray::fromRawData): contenuto must stay, unchanged, while the blocks are used.
    std::vector<QByteArray> Suddividi(const QByteArray& contenuto);
    // The number of block files written. Throws VelmoraError when a file cannot be read or written.
    qint32 SuddividiDocumenti(const QString& strFileDocumento, const QString& strPercorsoDocumento);

    // True when the file held more blocks than the limit; the blocks past it were not written.
    bool OltreIlLimite() const { return m_oltreIlLimite; }

    static QString NomeBlocco(qint32 contatore);

private:
    ObjLogs* m_log;
    qint32 m_massimo;
    bool m_oltreIlLimite = false;
};
