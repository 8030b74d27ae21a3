#pragma once

#include <QByteArray>
#include <QString>

class ObjLogs;

// The two bodies of a document, made from the body sections of its private import file: the original body
// (".cdo", page-layout tags taken out, for raw printing) and the image body (".cdi", for the page cutting).
class CorpiDocumento {
public:
    // The bodies of one private file read in one walk: Immagine after Originale takes up the walk where
    // Originale left it (alone, it walks from the start); both give what the static forms give. Each throws
    // VelmoraError when its section is missing or unfinished.
    explicit CorpiDocumento(const QByteArray& filePrivato) : m_file(filePrivato) {}
    QByteArray Originale(const QString& nomeStampante, ObjLogs* log);
    QByteArray Immagine(ObjLogs* log);

    // Each throws VelmoraError when its section is missing or unfinished.
    static QByteArray CorpoOriginale(const QByteArray& filePrivato, const QString& nomeStampante, ObjLogs* log);
    static QByteArray CorpoImmagine(const QByteArray& filePrivato, ObjLogs* log);

    // One line of the original section as the ".cdo" holds it.
    static QString ValoreOriginale(QString valore, bool stampanteZebra, ObjLogs* log);
    // One line of the image section as the ".cdi" holds it.
    static QString ValoreImmagine(QString valore, ObjLogs* log);

private:
    QByteArray m_file;
    // Where the image section's walk starts: past the records already read, none of them its opening, or
    // just past its opening when one of them was.
    qsizetype m_ripresa = 0;
    bool m_immagineAperta = false;
};
