#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "platform/settings/cRegistry.h"
#include "platform/zip/testsupport/ZipDiProva.h"

#include <QDir>
#include <QFile>

// A machine of the test: its set-up key in a folder of its own, and installation archives written there.
class ArchivioDiProva {
public:
    ArchivioDiProva() { qputenv("VELMORA_REGISTRO_SISTEMA", registro.path().toUtf8()); }
    ~ArchivioDiProva() { qunsetenv("VELMORA_REGISTRO_SISTEMA"); }

    // The set-up source folder as the installation records it.
    void Sorgente(const QString& cartella) const
    {
        cRegistry chiave;
        chiave.CreateKey(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Setup"), cRegistry::HKEY_LOCAL_MACHINE);
        chiave.SetStringValue(QStringLiteral("Velmora Installation Sources"), cartella);
    }

    static QByteArray Frontespizio()
    {
        QFile modello(QStringLiteral(VELMORA_TESTDATA "/pages/Frontespizio.rtf"));
        modello.open(QIODevice::ReadOnly);
        return modello.readAll();
    }

    // The standard archive: pages, low-resolution pages and a cover page in the standard folders, logos and
    // a signature outside them, and the formats database.
    static ZipDiProva Standard()
    {
        ZipDiProva zip;
        zip.Cartella(QStringLiteral("Immagini Documenti/"))
            .Cartella(QStringLiteral("Immagini Documenti/Pagine Bianche/"))
            .File(QStringLiteral("Immagini Documenti/Pagine Bianche/A4.bmp"), "BM pagina A4")
            .File(QStringLiteral("Immagini Documenti/Pagine Bianche/A3.bmp"), "BM pagina A3")
            .Cartella(QStringLiteral("Immagini Documenti/Pagine Bianche_Bassa Risoluzione/"))
            .File(QStringLiteral("Immagini Documenti/Pagine Bianche_Bassa Risoluzione/A4.bmp"), "BM bassa")
            .Cartella(QStringLiteral("Immagini Documenti/Frontespizio Standard/"))
            .File(QStringLiteral("Immagini Documenti/Frontespizio Standard/ABCD01Italiano.rtf"), Frontespizio())
            .Cartella(QStringLiteral("Immagini Documenti/Loghi/"))
            .File(QStringLiteral("Immagini Documenti/Loghi/Logo.bmp"), "BM logo")
            .Cartella(QStringLiteral("Immagini Documenti/FirmeEmail/"))
            .File(QStringLiteral("Immagini Documenti/FirmeEmail/ABCD01Italiano.htm"), "<p>firma</p>")
            .File(QStringLiteral("Immagini Documenti/FORMATI.MDB"), "SQLite format 3");
        return zip;
    }

    // Writes the archive into cartella + "/Immagini Documenti" and returns that folder.
    static QString Scrivi(const QString& cartella, const ZipDiProva& zip = Standard())
    {
        const QString sotto = cartella + QStringLiteral("/Immagini Documenti");
        QDir().mkpath(sotto);
        zip.Scrivi(sotto + QStringLiteral("/Immagini Documenti.zip"));
        return sotto;
    }

    CartellaTemporanea registro;
};
