#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

class ObjLogs;

// Cuts the converted working copy into one block per "[INIZIODOCUMENTO]" line ("Tmp_0001.tmp", ...): in
// memory, piece by piece as the file is read, or as block files. A line ends at CR LF or a lone CR (a lone LF
// stays inside it); each line of a block ends with CR LF.
class SuddivisioneDocumenti {
public:
    // A closed block: its counter and its bytes, valid only during the call.
    using Blocco = std::function<void(qint64 numero, const QByteArray& contenuto)>;

    explicit SuddivisioneDocumenti(ObjLogs* log);

    // The blocks in counter order, with the log lines of the split. A block whose lines all end in CR LF holds
    // contenuto's own bytes (QByteArray::fromRawData): contenuto must stay, unchanged, while the blocks are used.
    std::vector<QByteArray> Suddividi(const QByteArray& contenuto);
    // The number of block files written. Throws VelmoraError when a file cannot be read or written.
    qint64 SuddividiDocumenti(const QString& strFileDocumento, const QString& strPercorsoDocumento);

    // One piece of the file, which starts where the bytes consumed by the last call ended: each block that
    // closes in it goes to blocco. Returns the bytes consumed; the rest (an open block, an unfinished line) is
    // to be given again at the front of the next piece. ultimo: the piece ends the file, and an open block
    // ends with it. Logs nothing.
    qsizetype Scorri(QByteArrayView dati, bool ultimo, const Blocco& blocco);
    // The logged counterparts of the split, for a caller that gives the pieces itself.
    void LogInizio() const;
    void LogFine() const;

    qint64 Blocchi() const { return m_blocchi; }
    // The file ended inside a block: its last document was cut short.
    bool Troncato() const { return m_troncato; }

    static QString NomeBlocco(qint64 contatore);

private:
    ObjLogs* m_log;
    qint64 m_blocchi = 0;
    bool m_troncato = false;
    bool m_inRiga = false;   // the next piece begins inside a line that cannot start a block
};
