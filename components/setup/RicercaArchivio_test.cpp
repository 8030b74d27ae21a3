/*
 * Writes one archive into a temporary folder and runs a table of source folders through the same
 * two calls in sequence: read the key, then search.
 */
#include "components/setup/RicercaArchivio.h"

#include "components/setup/testsupport/ArchivioDiProva.h"

#include <gtest/gtest.h>

TEST(RicercaArchivio, DallaSorgenteDellInstallazione)
{
    // Must exist before the first read, because it points the registry at a folder of its own.
    ArchivioDiProva macchina;
    CartellaTemporanea c;
    const QString cd = c.file(QStringLiteral("cdrom"));
    const QString trovata = ArchivioDiProva::Scrivi(cd);
    // "Setup" has no sub-folder, so the search moves up; "Dischetto" has an empty one, which ends
    // it.
    QDir().mkpath(cd + QStringLiteral("/Setup"));
    QDir().mkpath(cd + QStringLiteral("/Dischetto/Immagini Documenti"));
    struct Caso {
        const char* nome;
        QString sorgente;
        QString attesa;
    };
    const Caso casi[] = {
        {"la cartella stessa", cd, trovata},
        {"con la barra finale", cd + u'/', trovata},
        {"dal genitore", cd + QStringLiteral("/Setup/"), trovata},
        {"sotto-cartella senza archivio: nessun passo al genitore", cd + QStringLiteral("/Dischetto"), QString()},
        {"cartella mancante", c.file(QStringLiteral("manca")), QString()},
        {"la radice", QStringLiteral("/"), QString()},
    };
    // no key yet
    EXPECT_EQ(RicercaArchivio::LeggiPercorsoInstallazione(), QString());
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        macchina.Sorgente(caso.sorgente);
        EXPECT_EQ(RicercaArchivio::LeggiPercorsoInstallazione(), caso.sorgente);
        EXPECT_EQ(RicercaArchivio::Cerca(RicercaArchivio::LeggiPercorsoInstallazione()), caso.attesa);
    }
}
