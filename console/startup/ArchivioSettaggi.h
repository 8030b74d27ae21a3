#pragma once

#include "console/startup/Settaggi.h"
#include "platform/settings/AreaImpostazioni.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// Where the settings record lives: the program's settings area (passwords protected) and its export,
// "Velmora.ini", which nothing reads back.
class ArchivioSettaggi {
public:
    // A stored text that does not fit its field; the field took its default.
    struct ValoreErrato {
        QString chiave;
        QString testo;   // "" for a password: its stored form is not shown
    };
    struct Macchina {
        std::function<QString()> indirizzoLocale;
        std::function<QString()> nomeLocale;
    };

    // cartellaProgramma: the base of the folder defaults and the place of the passwords' key.
    ArchivioSettaggi(AreaImpostazioni area, QString cartellaProgramma, Macchina macchina);

    // Every key read; each bad one takes its default and is listed. Writes nothing.
    Settaggi Carica(std::vector<ValoreErrato>& errati) const;
    // Every key written, then the settings file in cartellaConsole; throws VelmoraError naming what failed.
    void Salva(const Settaggi& record, const QString& cartellaConsole);

    // The settings file's content: 73 lines, Windows-1252, CR LF.
    QByteArray FileIni(const Settaggi& record) const;

    static constexpr auto NomeFileIni = "Velmora.ini";

private:
    AreaImpostazioni m_area;
    QString m_cartellaProgramma;
    Macchina m_macchina;
};
