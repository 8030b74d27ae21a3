/*
 * Checks the bare data objects for printing, fax modem, email and notification without any engine
 * behind them. Freshly built objects must hold their starting values, indexed texts must accept
 * positions 0 to 9 and refuse the neighbours, and the fax sending window must be normalised to one
 * stored form. The tests share no state, so their order is free.
 */
#include "common/VelmoraError.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/CDatiNotifica.h"

#include <gtest/gtest.h>

namespace {

TEST(DatiStampa, ValoriIniziali)
{
    CDatiStampa stampa;
    EXPECT_TRUE(stampa.NomeStampante().isEmpty());
    EXPECT_EQ(stampa.NumeroCopie(), 0);
    EXPECT_EQ(stampa.FronteRetro(), vlsfrSingolo);
    EXPECT_EQ(stampa.BinStampante(), 0);
    EXPECT_EQ(stampa.DimensionePagina(), vldsAutomatico);
    EXPECT_EQ(stampa.Container_ObjDocumento(), nullptr);
    stampa.setStampaDirettaRigheBianche(255);
    EXPECT_EQ(stampa.StampaDirettaRigheBianche(), 255);
}

TEST(DatiFaxModem, FinestraDiInvio)
{
    // Accepted times come back as two-digit hour, full stop, two-digit minute: "7.5.10" gives
    // "07.05", its third part dropped and the others padded.
    struct Caso {
        const char* testo;
        const char* atteso;   // nullptr: not a time, the stored bound stays
    };
    const Caso casi[] = {
        {"8.30", "08.30"}, {"08.30", "08.30"}, {"18:05", "18.05"}, {"7.5.10", "07.05"},
        {"alle otto", nullptr}, {"25.00", nullptr}, {"9", nullptr}, {"12.60", nullptr},
        // the stored form at its bounds
        {"23.59", "23.59"}, {"00.00", "00.00"}, {"24.00", nullptr}, {"08.60", nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        const auto ora = CDatiFaxModem::OraFinestra(QString::fromLatin1(c.testo));
        EXPECT_EQ(ora.has_value(), c.atteso != nullptr);
        // Both sides are tested before the dereference, so a mismatch already reported above does
        // not read an empty optional.
        if (ora && c.atteso) {
            EXPECT_EQ(*ora, QString::fromLatin1(c.atteso));
        }
    }
}

TEST(DatiFaxModem, NoteDelFrontespizioDa0a9)
{
    CDatiFaxModem fax;
    EXPECT_TRUE(fax.NotaFrontespizio(9).isEmpty());
    // The two values just outside the range catch an off-by-one at either end.
    for (qint16 indice : {qint16(-1), qint16(10)}) {
        try {
            fax.NotaFrontespizio(indice);
            // FAIL leaves the whole test, so if -1 were accepted, 10 would not be tried.
            FAIL() << indice;
        } catch (const VelmoraError& e) {
            EXPECT_EQ(e.Number(), 9);
            EXPECT_EQ(e.Description(), QStringLiteral("Indice non compreso nell'intervallo (0-9)"));
        }
    }
}

TEST(DatiFaxModem, NumeroFaxUnoSolo)
{
    CDatiFaxModem fax;
    CNumeroFax* numero = fax.NumeroFax();
    // A second call must return the same object, since callers set the number through one pointer
    // and read it through another.
    EXPECT_EQ(fax.NumeroFax(), numero);
    EXPECT_EQ(fax.ClasseTrasmissione(), 0);
    EXPECT_EQ(fax.TentativiInvio(), 0);
    EXPECT_TRUE(fax.ProssimoTentativoInvio().isZero());
    EXPECT_TRUE(fax.FileRapportoTrasmissione().isEmpty());
}

TEST(DatiEmail, RigheDiTestoDa0a9)
{
    CDatiEmail email;
    EXPECT_TRUE(email.RigoTestoEmail(0).isEmpty());
    EXPECT_THROW(email.RigoTestoEmail(10), VelmoraError);
    EXPECT_THROW(email.RigoTestoEmail(-1), VelmoraError);
    EXPECT_FALSE(email.InviaDocumentoViaEMail(QStringLiteral("a@example.com")));
    EXPECT_EQ(email.DurataTrasmissione(), 0);
    email.setAccountPassword(QStringLiteral("x"));
    EXPECT_EQ(email.AccountPassword(), QStringLiteral("x"));
}

TEST(DatiNotifica, SenzaIndirizzoNonSiNotifica)
{
    // A new document has no notification address, and that alone must be enough to answer no.
    ObjDocumento d;
    EXPECT_FALSE(d.DatiNotifica()->Notificare());
    EXPECT_TRUE(d.DatiNotifica()->IndirizzoNotifica().isEmpty());
}

} // namespace
