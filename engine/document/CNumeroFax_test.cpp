/*
 * Checks the dial string in two ways. A table of cases calls Componi directly, with and without
 * pauses, and so needs no engine. A second test imports a fax into a real engine and reads the
 * number through the document, which also covers the way from CNumeroFax to the fax settings. The
 * last test covers a number that belongs to no document.
 */
#include "engine/document/CNumeroFax.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/document/testsupport/FilePrivatoDiProva.h"
#include "engine/document/testsupport/ProvaDocumenti.h"

#include <gtest/gtest.h>

namespace {

// One row holds the two prefixes, the own country and area codes and the string expected with
// pauses. The number itself is 555 for each row and is not part of it.
struct Caso {
    const char* internazionale;
    const char* locale;
    const char* paese;
    const char* localita;
    const char* conPause;
};

// Own country 39 and own area 02 unless a case says otherwise.
const Caso casi[] = {
    {"039", "051", "39", "02", "051,555"},
    {"0039", "051", "39", "02", "051,555"},
    {"+39", "051", "39", "02", "051,555"},
    {"39", "", "39", "02", "02,555"},
    {"001", "212", "39", "02", "001,212,555"},
    {"001", "", "39", "02", "001,555"},          // the own area code never follows an international prefix
    {"", "", "39", "02", "02,555"},
    {"   ", "", "39", "02", "02,555"},
    {"0339", "", "39", "02", "0339,555"},        // another country whose code ends in 39
    {"039", "", "0039", "02", "02,555"},
    {"039", "051", "", "02", "039,051,555"},     // an empty own code matches nothing
    {"", "", "", "", ",555"},
};

TEST(NumeroFax, StringaDiComposizione)
{
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.internazionale) + "/" + c.locale + " paese " + c.paese);
        const QString conPause = CNumeroFax::Componi(QString::fromLatin1(c.internazionale), QString::fromLatin1(c.locale),
                                                     QStringLiteral("555"), QString::fromLatin1(c.paese),
                                                     QString::fromLatin1(c.localita), true);
        EXPECT_EQ(conPause, QString::fromLatin1(c.conPause));
        const QString senzaPause = CNumeroFax::Componi(QString::fromLatin1(c.internazionale), QString::fromLatin1(c.locale),
                                                       QStringLiteral("555"), QString::fromLatin1(c.paese),
                                                       QString::fromLatin1(c.localita), false);
        // The string without pauses is the expected one with its commas taken out: "001,212,555"
        // becomes "001212555". This holds because no part in the table contains a comma of its
        // own; a row with one would need its own expected text.
        EXPECT_EQ(senzaPause, QString(conPause).remove(QLatin1Char(',')));
    }
}

TEST(NumeroFax, LeggeLeImpostazioniDelMotore)
{
    CartellaTemporanea cartella;
    ObjVelmora engine;
    ColListaDocumenti& lista = ProvaDocumenti::Prepara(engine, cartella.path());
    ProvaDocumenti::ProprietaFax(engine).setIndicativoPaese(QStringLiteral("39"));
    // The expected strings below start with 051, not 02: the fax's own local prefix takes the
    // place of the area code set here.
    ProvaDocumenti::ProprietaFax(engine).setIndicativoLocalita(QStringLiteral("02"));
    ObjDocumento* d = ProvaDocumenti::ImportaFax(lista, cartella.scrivi(QStringLiteral("p"), FilePrivatoDiProva::Fax(QStringLiteral("1")).bytes()));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DatiFaxModem()->NumeroFax()->NumeroEsteso(true), QStringLiteral("051,555123"));
    EXPECT_EQ(d->DatiFaxModem()->NumeroFax()->NumeroEsteso(), QStringLiteral("051555123"));
}

TEST(NumeroFax, SenzaMotoreNessunaStringa)
{
    // With no document there is no way to the engine, so the codes are unknown and the result is
    // empty even though Componi could join the parts.
    CNumeroFax numero;
    EXPECT_TRUE(numero.NumeroEsteso(true).isEmpty());
    EXPECT_EQ(numero.Container_ObjDocumento(), nullptr);
}

} // namespace
