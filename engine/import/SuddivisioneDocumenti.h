#pragma once

#include <QString>
#include <QtGlobal>

class ObjLogs;

// Cuts the converted working copy into one block file per "[INIZIODOCUMENTO]" line ("Tmp_0001.tmp", ...).
class SuddivisioneDocumenti {
public:
    // The document counter is a 16-bit signed integer.
    static constexpr qint32 MassimoDocumenti = 32767;

    explicit SuddivisioneDocumenti(ObjLogs* log, qint32 massimo = MassimoDocumenti);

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
