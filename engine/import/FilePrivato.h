#pragma once

#include "common/VbDate.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

// A private document file: one label/value record per line, the label and texts between double quotes with
// no escaping, numbers in plain digits, dates as #yyyy-mm-dd#, CR LF at the end of each line. The lines are
// gathered in memory, handed over as they are or written in one pass.
class FilePrivato {
public:
    void Testo(const QString& etichetta, const QString& valore);
    void Numero(const QString& etichetta, qint64 valore);
    void Data(const QString& etichetta, const VbDate& valore);
    // A body line: the text labelled "Riga " and its number; senzaVirgolette: its double quotes written as
    // character 240.
    void Riga(qint64 numero, const QString& valore, bool senzaVirgolette = false);
    // Lines already in the code page's bytes, numbered from 1, their double quotes written as character 240.
    void RigheSenzaVirgolette(const std::vector<QByteArrayView>& righe);
    // Appends again the bytes written from da to a.
    void Ripeti(qsizetype da, qsizetype a);
    // A body line whose bytes scrivi(QByteArray&) appends in place.
    template <typename Scrittura>
    void RigaScritta(qint64 numero, Scrittura scrivi)
    {
        InizioRiga(numero);
        scrivi(m_contenuto);
        FineRiga();
    }
    // Room for that many bytes, so that the lines are gathered without moving them.
    void Riserva(qsizetype byte);

    const QByteArray& Contenuto() const { return m_contenuto; }
    // Writes a private file's bytes (replacing a file of that name); false when it cannot be written.
    static bool Scrivi(const QString& percorso, const QByteArray& contenuto);

private:
    void Etichetta(const QString& etichetta);
    void InizioRiga(qint64 numero);
    void FineRiga();

    QByteArray m_contenuto;
};
