#pragma once

#include <QString>
#include <QtGlobal>

// The web update's settings, the area "Novendo" of AreaImpostazioni: the update server's address (http or
// https, the folder of the update files included), the PEM file of the certificate authorities it is checked
// against (empty: the system's), the largest file taken and how long a transfer may go without data.
struct ImpostazioniNovendo {
    QString IndirizzoBase;
    QString FileCa;
    qint64 DimensioneMassima = qint64(2048) << 20;
    int SecondiSenzaDati = 60;
    int AttesaConnessioneMs = 30000;
    int IntervalloPassiMs = 2000;

    static ImpostazioniNovendo Carica();
};
