/*
 * Reads values out of one INI text built to hold the awkward cases and compares each with the
 * value expected from Windows. A table of section, key and expected value runs over the bytes in
 * memory, then two calls go through a path on disk, one to a written file and one to a missing
 * file. The table passes "-" as the default, so a key that is present but empty can be told from
 * one that is not found.
 */
#include "components/webupdate/LeggiValoreIni.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <gtest/gtest.h>

TEST(LeggiValoreIni, ComeWindowsLeggeUnValore)
{
    // The explicit length 16 carries the NUL inside the "Nul" line into the array; built from the
    // bare literal, the array would end at that NUL. The bytes \xe0 and \x80 are "à" and "€" in
    // Windows-1252.
    const QByteArray testo = QByteArray("; commento\r\n"
                             "[Ini]\r\n"
                             "Versione=0001.0000.0000.0000\r\n"
                             "[ Formati ]\r\n"
                             "  abc  =\t 14/03/2026 \t\r\n"
                             "Virgolette=\"  con spazi \"\r\n"
                             "Apici='x'\r\n"
                             "Spaiate=\"x'\r\n"
                             "Vuota=\r\n")
                             + QByteArray("Nul=prima\0dopo\r\n", 16) + "Accenti=citt\xe0 \x80\r\n"
                             "Lunga=" + QByteArray(300, 'L') + "\n"
                             "ABC=seconda\r\n"
                             "[formati]\r\n"
                             "Altra=sezione ripetuta\r\n";
    struct Caso {
        const char* sezione;
        const char* chiave;
        QString atteso;
    };
    // "Spaiate" keeps both its quotes because they do not match, "Vuota" expects an empty text and
    // not the default, and "Lunga" holds 300 letters of which 254 come back.
    const Caso casi[] = {
        {"INI", "versione", QStringLiteral("0001.0000.0000.0000")},
        {"Formati", "ABC", QStringLiteral("14/03/2026")},   // the first key of the name
        {"Formati", "Virgolette", QStringLiteral("  con spazi ")},
        {"Formati", "Apici", QStringLiteral("x")},
        {"Formati", "Spaiate", QStringLiteral("\"x'")},
        {"Formati", "Vuota", QString()},
        {"Formati", "Nul", QStringLiteral("prima")},
        {"Formati", "Accenti", QString::fromUtf8("città €")},
        {"Formati", "Lunga", QString(254, u'L')},
        {"Formati", "Altra", QStringLiteral("-")},   // the first section of the name
        {"Formati", "Manca", QStringLiteral("-")},
        {"Manca", "Versione", QStringLiteral("-")},
        {"Ini", "; commento", QStringLiteral("-")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.sezione) + "/" + c.chiave);
        EXPECT_EQ(LeggiValoreIniTesto(testo, QString::fromLatin1(c.sezione), QString::fromLatin1(c.chiave), QStringLiteral("-")),
                  c.atteso);
    }
    CartellaTemporanea cartella;
    EXPECT_EQ(LeggiValoreIni(cartella.scrivi(QStringLiteral("Novarel.ini"), testo), QStringLiteral("Ini"),
                             QStringLiteral("Versione"), QString()),
              QStringLiteral("0001.0000.0000.0000"));
    EXPECT_EQ(LeggiValoreIni(cartella.file(QStringLiteral("manca.ini")), QStringLiteral("Ini"), QStringLiteral("Versione"),
                             QStringLiteral("-")),
              QStringLiteral("-"));
}
