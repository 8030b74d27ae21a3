/*
 * Runs the update decision over a table of manifest pairs, each written as real files in a folder
 * of its own. Each row gives the customer code, whether an updater is installed and the expected
 * bit mask. The log lines are collected as well, and the rows that expect 0 are checked for the
 * reason they logged.
 */
#include "components/webupdate/ScaricoAggiornamenti.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <gtest/gtest.h>

namespace {

// An empty data leaves the "C01" key out altogether, so the [Formati] section stays empty and the
// date reads as missing.
QByteArray Manifesto(const char* versione, const char* data, const char* formato = "0001.0000.0000.0000")
{
    QByteArray testo = QByteArray("[Ini]\r\nVersione=") + formato + "\r\n[Novarel]\r\nVersione=" + versione + "\r\n[Formati]\r\n";
    if (*data)
        testo += QByteArray("C01=") + data + "\r\n";
    return testo;
}

} // namespace

TEST(ScaricoAggiornamenti, TabellaDelleDecisioni)
{
    struct Caso {
        const char* nome;
        QByteArray installato;   // empty: no installed manifest
        QByteArray scaricato;
        QString sigla;
        bool aggiornatore;
        int atteso;
    };
    const QByteArray base = Manifesto("0001.0002.0000.0000", "14/03/2026");
    // Most rows differ from base in one respect. From "0001.0002" to "0001.0010" gives 1, one day
    // later gives 2, and that same day with no updater installed gives 3. With an empty code the
    // later date is ignored and the version alone gives 1.
    const Caso casi[] = {
        {"primo avvio", {}, Manifesto("0000.0000.0000.0000", ""), QString(), false, 3},
        {"niente di nuovo", base, base, "C01", true, 0},
        {"0001.0010 dopo 0001.0002", base, Manifesto("0001.0010.0000.0000", "14/03/2026"), "C01", true, 1},
        {"versione minore", base, Manifesto("0001.0001.0000.0000", "14/03/2026"), "C01", true, 0},
        {"un giorno dopo", base, Manifesto("0001.0002.0000.0000", "15/03/2026"), "C01", true, 2},
        {"un giorno prima", base, Manifesto("0001.0002.0000.0000", "13/03/2026"), "C01", true, 0},
        {"installato senza data", Manifesto("0001.0002.0000.0000", ""), base, "C01", true, 2},
        {"nuovo senza data", base, Manifesto("0001.0002.0000.0000", ""), "C01", true, 0},
        {"data in un'altra forma", Manifesto("0001.0002.0000.0000", ""), Manifesto("0001.0002.0000.0000", "2026-03-15"),
         "C01", true, 0},
        {"solo il pacchetto senza aggiornatore installato", base, Manifesto("0001.0002.0000.0000", "15/03/2026"), "C01",
         false, 3},
        {"sigla vuota: solo l'aggiornatore", base, Manifesto("0001.0010.0000.0000", "15/03/2026"), QString(), true, 1},
        {"formato di un'altra versione", base, Manifesto("0001.0010.0000.0000", "15/03/2026", "0002.0000.0000.0000"), "C01",
         true, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CartellaTemporanea cartella;
        // An empty installato yields a path where nothing was written, which is the first-run case
        // that returns 3.
        const QString C = c.installato.isEmpty() ? cartella.file(QStringLiteral("manca.ini"))
                                                 : cartella.scrivi(QStringLiteral("C.ini"), c.installato);
        const QString N = cartella.scrivi(QStringLiteral("N.ini"), c.scaricato);
        QStringList righe;
        // Each log line is stored as the number of its type, a blank and the text, so the checks
        // below cover the severity too.
        EXPECT_EQ(ScaricoAggiornamenti(C, N, c.sigla, c.aggiornatore,
                                       [&](const QString& t, LogTipiEventi tipo) { righe << QString::number(tipo) + u' ' + t; }),
                  c.atteso);
        // The row is picked by the start of its name, so renaming it would send it to the other
        // check. Its result is also 0, but it logs the refused format instead of "Nessun nuovo
        // aggiornamento".
        if (QByteArray(c.nome).startsWith("formato")) {
            EXPECT_EQ(righe.first(), QStringLiteral("3 ScaricoAggiornamenti> Versione file 'Novarel.ini' non valido: "
                                                    "'0002.0000.0000.0000'"));
        } else if (c.atteso == 0) {
            EXPECT_EQ(righe.last(), QStringLiteral("1 ScaricoAggiornamenti> Nessun nuovo aggiornamento"));
        }
    }
}
