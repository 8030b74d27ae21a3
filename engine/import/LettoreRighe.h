#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

// Reads a system text file line by line without holding it whole: CR LF or a lone CR ends a line, a lone LF
// does not (it stays inside the line).
class LettoreRighe {
public:
    explicit LettoreRighe(const QString& percorso);

    bool Aperto() const { return m_aperto; }
    // The next line's bytes without its end, valid until the next call; false at the end of the file.
    bool Leggi(QByteArrayView& riga);

private:
    bool Riempi();

    QFile m_file;
    bool m_aperto = false;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_fine = false;
};
