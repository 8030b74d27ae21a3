#pragma once

#include "common/VbDate.h"

#include <QByteArray>
#include <QString>

// A private document file: one label/value record per line, the label and texts between double quotes with
// no escaping, numbers in plain digits, dates as #yyyy-mm-dd#, CR LF at the end of each line. The lines are
// gathered and written in one pass.
class FilePrivato {
public:
    void Testo(const QString& etichetta, const QString& valore);
    void Numero(const QString& etichetta, qint64 valore);
    void Data(const QString& etichetta, const VbDate& valore);

    // Writes the file (replacing one of that name); false when it cannot be written.
    bool Scrivi(const QString& percorso) const;

private:
    void Etichetta(const QString& etichetta);

    QByteArray m_contenuto;
};
