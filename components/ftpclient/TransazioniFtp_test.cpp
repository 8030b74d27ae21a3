/*
 * Feeds small file texts to LeggiFileTransazioni through a temporary file and compares the
 * outcome, the number of whole records and the place where reading ended.
 */
#include "components/ftpclient/TransazioniFtp.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <gtest/gtest.h>

// The file is a sequence of fields: where the lines break does not matter, blank lines hold nothing.
TEST(TransazioniFtp, CampiInSequenzaQualunqueSiaLaRiga)
{
    struct Caso {
        const char* nome;
        QByteArray contenuto;
        FileTransazioni::Esito esito;
        size_t record;
        FileTransazioni::Fine fine;
    };
    constexpr auto C = FileTransazioni::Fine::Completa;
    const QByteArray v = "\"Versione:\",\"01.00.00\"\r\n";
    // In the cut file two version fields, four of a whole record and two more make eight, so one
    // record stays. With the non-numeric code the first record already fails, so none is kept. The
    // last two cases end before any record is read, which leaves fine at Completa.
    const Caso casi[] = {
        {"scritto", v + "0,\"R\",\"/in/*.evl\",\"<PATH>/A/\"\r\n1,\"I\",\"/out/\",\"/u/*.evl\"\r\n",
         FileTransazioni::Esito::Letto, 2, C},
        {"campi a capo", "\"Versione:\"\r\n\"01.00.00\"\r\n0,\"R\"\r\n\"/in/a,b.evl\"\r\n\"/x/\"\r\n",
         FileTransazioni::Esito::Letto, 1, C},
        {"due record in una riga", v + "0,\"R\",\"/a\",\"/b\",1,\"I\",\"/c/\",\"/d\"\r\n", FileTransazioni::Esito::Letto, 2,
         C},
        {"riga vuota in fondo", v + "0,\"R\",\"/a\",\"/b\"\r\n\r\n", FileTransazioni::Esito::Letto, 1, C},
        {"record troncato", v + "0,\"R\",\"/a\",\"/b\"\r\n1,\"I\"\r\n", FileTransazioni::Esito::Letto, 1, FileTransazioni::Fine::RecordTroncato},
        {"codice non numerico", v + "x,\"R\",\"/a\",\"/b\"\r\n", FileTransazioni::Esito::Letto, 0, FileTransazioni::Fine::CodiceNonNumerico},
        {"altra versione", "\"Versione:\",\"02.00.00\"\r\n", FileTransazioni::Esito::VersioneErrata, 0, C},
        {"vuoto", "", FileTransazioni::Esito::SenzaVersione, 0, C},
    };
    CartellaTemporanea cartella;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const FileTransazioni file = LeggiFileTransazioni(cartella.scrivi(QStringLiteral("ListFtp.txt"), c.contenuto));
        EXPECT_EQ(file.esito, c.esito);
        EXPECT_EQ(file.record.size(), c.record);
        EXPECT_EQ(file.fine, c.fine);
    }
    // The counts alone would not show a wrong split: the comma inside the quotes has to stay in
    // the host field, though each field has its own line.
    const FileTransazioni a_capo = LeggiFileTransazioni(cartella.scrivi(
        QStringLiteral("ListFtp.txt"), "\"Versione:\"\r\n\"01.00.00\"\r\n0,\"R\"\r\n\"/in/a,b.evl\"\r\n\"/x/\"\r\n"));
    ASSERT_EQ(a_capo.record.size(), 1u);
    EXPECT_EQ(a_capo.record[0].host, QStringLiteral("/in/a,b.evl"));
    EXPECT_EQ(a_capo.record[0].pc, QStringLiteral("/x/"));
    // A file that does not exist is told apart from an empty one, which gives SenzaVersione.
    EXPECT_EQ(LeggiFileTransazioni(cartella.file(QStringLiteral("manca.txt"))).esito, FileTransazioni::Esito::NonApribile);
}
