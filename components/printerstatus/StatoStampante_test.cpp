/*
 * Checks the status description against a table of values and complete expected texts, compared
 * letter by letter, so a changed wording has to be changed here too.
 */
#include "components/printerstatus/StatoStampante.h"

#include <gtest/gtest.h>

TEST(DescrizioneStatoStampante, NumeroSpazioETestoDelValoreIntero)
{
    struct Caso {
        qint32 status;
        const char* testo;
    };
    // The statuses are written as plain numbers, not enum names, so that a changed enum value
    // fails here as well.
    const Caso casi[] = {
        {0, "0 Pronto"},
        {1, "1 In pausa"},
        {32, "32 Inseritore manuale"},
        {64, "64 Carta inceppata"},
        {128, "128 Non in linea"},
        {512, "512 Occupata"},
        {1024, "1024 In stampa"},
        {4096, "4096 Non diponibile"},
        {8192, "8192 In attesa"},
        {16384, "16384 In elaborazione"},
        {32768, "32768 Inizializzazione"},
        {65536, "65536 In riscaldamento"},
        {131072, "131072 A fine toner"},
        {262144, "262144 Manca il toner"},
        {1048576, "1048576 Richiesto intervento utente"},
        {4194304, "4194304 Coperchio aperto"},
        {16777216, "16777216 In standby"},
        // single bits without a text of their own, and every combination
        {2, "2 Errore generico"},
        {8, "8 Errore generico"},
        {16, "16 Errore generico"},
        {2048, "2048 Errore generico"},
        {1025, "1025 Errore generico"},
        {129, "129 Errore generico"},
        {-1, "-1 Errore generico"},
    };
    for (const Caso& c : casi) {
        // Adds the status to a failure message; the cases share one EXPECT line and could not be
        // told apart otherwise.
        SCOPED_TRACE(c.status);
        EXPECT_EQ(DescrizioneStatoStampante(c.status), QString::fromUtf8(c.testo));
    }
}
