#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

// One file of a listing with its facts.
struct VoceFtp {
    QString nome;
    qint64 dimensione = 0;
    QDateTime data;   // local time
};

// How one FTP operation ended: numero 0 on success, else the library's error number and its description.
struct EsitoFtp {
    long numero = 0;
    QString descrizione;
    QStringList nomi;             // a listing's names
    std::vector<VoceFtp> voci;    // a detailed listing's files

    explicit operator bool() const { return numero == 0; }
};
