#pragma once

#include "platform/ftp/EsitoFtp.h"

#include <QObject>
#include <QString>
#include <vector>

class QTreeWidget;

// The FTP client connection test of both editors of the settings: a log-in with the host, user and password
// shown, then the host's "*.prt" files with their sizes and dates from one listing.
namespace ProvaConnessioneFtp {

struct Esito {
    bool connesso = false;
    EsitoFtp errore;              // why the log-in or the listing failed
    std::vector<VoceFtp> file;    // the "*.prt" files, in the listing's order
};

// Waits for each step in a local event loop (the caller keeps its window from a second start meanwhile);
// each step waits at most timeoutMs.
Esito Prova(const QString& host, const QString& utente, const QString& password, int timeoutMs = 10000);
// Only the log-in, for the settings check.
bool Connetti(const QString& host, const QString& utente, const QString& password, int timeoutMs = 10000);

// "##0" right-aligned in a field of eight before " bytes"; a longer number keeps all its digits.
QString TestoDimensione(qint64 dimensione);
// "dd/mm/yyyy hh.nn".
QString TestoData(const QDateTime& data);

// Empties the list and shows the files, one row per name (names equal as sensibilita says share the row,
// with the later file's size and date). The size column sorts by the number.
void RiempiElencoFile(QTreeWidget* lvwFile, const std::vector<VoceFtp>& file, Qt::CaseSensitivity sensibilita);

// The list sorted by the clicked column: the sort column again reverses the order, another one keeps it.
class OrdinamentoElencoFile : public QObject {
public:
    explicit OrdinamentoElencoFile(QTreeWidget* lvwFile);

private:
    void lvwFile_ColumnClick(int colonna);

    QTreeWidget* m_elenco;
};

} // namespace ProvaConnessioneFtp
