#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// "ListFtp.txt" as both editors of the settings load and save it: one row per transaction.
namespace ListaFtp {

struct Riga {
    qint16 codice = 0;   // 0 from the host to the PC, 1 from the PC to the host
    QString testo;       // the direction as the list shows it
    QString host;
    QString pc;
};

struct Caricamento {
    enum class Esito { Letta, Mancante, VersioneErrata, NonApribile };
    Esito esito = Esito::Mancante;
    std::vector<Riga> righe;
    // false when the rows are not the whole file (another version, a code that is no number, a file that
    // cannot be read): saving the rows would lose the rest
    bool intera = true;
    bool recordTroncato = false;   // a last record cut short was left out
};

Caricamento Carica(const QString& percorso);

// The file's bytes: the version record, then one record per row; Windows-1252, CR LF.
QByteArray Contenuto(const std::vector<Riga>& righe);
// Written under a temporary name and renamed: the FTP client reads the file at every pass.
bool Salva(const QString& percorso, const std::vector<Riga>& righe);

} // namespace ListaFtp
