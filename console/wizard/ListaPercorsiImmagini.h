#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// "PathImg.txt" as the wizard reads and writes it before the engine starts: the version record, then one
// record per image folder, a label ("Percorso " and the row's number) and the folder.
namespace ListaPercorsiImmagini {

struct Caricamento {
    enum class Esito { Letta, Mancante, VersioneErrata, NonApribile };
    Esito esito = Esito::Mancante;
    QString versione;                 // the version the file gives
    std::vector<QString> cartelle;    // in file order; a record cut short ends the reading
};

Caricamento Carica(const QString& percorso);

// The records of the rows after the first (the standard folder, which the engine adds itself): each labelled
// with its row's number, an empty row left out with its number.
QByteArray Contenuto(const std::vector<QString>& righe);
// Written under a temporary name and renamed.
bool Salva(const QString& percorso, const std::vector<QString>& righe);

} // namespace ListaPercorsiImmagini
