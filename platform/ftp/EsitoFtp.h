#pragma once

#include <QString>
#include <QStringList>

// How one FTP operation ended: numero 0 on success, else the library's error number and its description.
struct EsitoFtp {
    long numero = 0;
    QString descrizione;
    QStringList nomi;  // a listing's names

    explicit operator bool() const { return numero == 0; }
};
