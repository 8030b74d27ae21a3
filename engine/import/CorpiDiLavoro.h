#pragma once

#include <QByteArray>
#include <QString>
#include <map>

// The body work files of one import ("Tmp_corpostampa.txt", ...), kept open from one document to the next:
// each body is written over the last one in place and cut to size, so that the folder holds the last body of
// each name as when every document opened its own. Closed when the import ends.
class CorpiDiLavoro {
public:
    CorpiDiLavoro() = default;
    ~CorpiDiLavoro();
    CorpiDiLavoro(const CorpiDiLavoro&) = delete;
    CorpiDiLavoro& operator=(const CorpiDiLavoro&) = delete;

    // Throws VelmoraError 75 when the file cannot be opened (a link in its place is not followed), 57 when it
    // cannot be written (it is then opened again for the next body).
    void Scrivi(const QString& percorso, const QByteArray& corpo);

private:
    struct Aperto {
        int fd = -1;
        qint64 dimensione = -1;   // the size our last write left, -1 before the first
    };
    std::map<QString, Aperto> m_file;
};
