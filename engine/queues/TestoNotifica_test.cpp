/*
 * Checks the subject and the body that TestoNotifica::Componi builds from a document's state,
 * type, description, error text and time. A table of cases drives the first test, which compares
 * both texts; the second puts control characters in the description and in the error and expects
 * them gone.
 */
#include "engine/queues/TestoNotifica.h"

#include <gtest/gtest.h>

TEST(TestoNotifica, OggettoETestoPerStatoETipo)
{
    // The 59 seconds would show a rounding: the time expected in the texts is 14.05, cut to the
    // minute.
    const VbDate ora(QDate(2003, 3, 3), QTime(14, 5, 59));
    struct Caso {
        enmStatoDocumento stato;
        enmTipoDocumento tipo;
        const char* errore;
        const char* oggetto;
        const char* testo;
    };
    // Empty texts are results too: vlsdInAttesaPdf gives a body with no subject,
    // vlsdInTrasmissione gives neither, nor does a processed vltdComando.
    const Caso casi[] = {
        {vlsdElaborato, vltdFax, "", "Il fax 'Ordine' è stato trasmesso", "Trasmesso alle '03/03/2003 14.05'\n"},
        {vlsdElaborato, vltdStampa, "", "La stampa 'Ordine' è stata eseguita", "Stampate alle '03/03/2003 14.05'\n"},
        {vlsdElaborato, vltdEmail, "", "L'email 'Ordine' è stato inviato", "Inviata alle '03/03/2003 14.05'\n"},
        {vlsdRespinto, vltdFax, "Linea occupata", "Il fax 'Ordine' è stato respinto", "Errore: 'Linea occupata'"},
        {vlsdRespinto, vltdStampa, "", "La stampa 'Ordine' è stata respinta", ""},
        {vlsdInUscita, vltdFax, "", "Il fax 'Ordine' è in trasmissione", ""},
        {vlsdInUscita, vltdEmail, "", "L'email 'Ordine' è in uscita", ""},
        {vlsdInConferma, vltdStampa, "", "La stampa 'Ordine' è in attesa di conferma", ""},
        {vlsdInCoda, vltdEmail, "", "L'email 'Ordine' è in coda", ""},
        {vlsdInAttesaPdf, vltdEmail, "Pdf mancante", "", "Errore: 'Pdf mancante'"},
        {vlsdInTrasmissione, vltdFax, "", "", ""},
        {vlsdElaborato, vltdComando, "", "", ""},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.oggetto);
        const TestoNotifica t = TestoNotifica::Componi(caso.stato, caso.tipo, QStringLiteral("Ordine"),
                                                       QString::fromUtf8(caso.errore), ora);
        EXPECT_EQ(t.Oggetto, QString::fromUtf8(caso.oggetto));
        EXPECT_EQ(t.Testo, QString::fromUtf8(caso.testo));
    }
}

TEST(TestoNotifica, DescrizioneEdErroreNonPortanoRigheProprie)
{
    // Control characters are removed, not replaced by a space, so 'Ordine\r\nBcc:' closes up to
    // 'OrdineBcc:' and cannot begin a line of its own in the subject.
    const TestoNotifica t = TestoNotifica::Componi(vlsdRespinto, vltdFax, QStringLiteral("Ordine\r\nBcc: x@example.com"),
                                                   QStringLiteral("uno\ndue\x01\x1b"), VbDate());
    EXPECT_EQ(t.Oggetto, QStringLiteral("Il fax 'OrdineBcc: x@example.com' è stato respinto"));
    EXPECT_EQ(t.Testo, QStringLiteral("Errore: 'unodue'"));
}
