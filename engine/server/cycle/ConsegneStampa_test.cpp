/*
 * Checks the print tokens and the search for a job left by an earlier life of the engine. Lambdas
 * take the place of the print server, handing back prepared job lists or no answer. One test
 * covers the form and length of the token, one goes through the jobs that do or do not settle a
 * document, and the last counts how often a printer is asked.
 */
#include "engine/server/cycle/ConsegneStampa.h"

#include "engine/document/ObjDocumento.h"
#include "engine/document/testsupport/ProvaDocumenti.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A document queued at 10:15:30 on 17 December 2026, printed that many times before.
std::unique_ptr<ObjDocumento> Documento(const QString& id, qint16 tentativi)
{
    auto d = std::make_unique<ObjDocumento>();
    // These values are set through the test helper; together with the installation they are all
    // that a token is made of.
    ProvaDocumenti::setIdDocumento(*d, id);
    ProvaDocumenti::setOraDocumentoInserito(*d, VbDate(QDate(2026, 12, 17), QTime(10, 15, 30)));
    ProvaDocumenti::setNumeroVolteElaborato(*d, tentativi);
    return d;
}

const QString installazione = QStringLiteral("0a1b2c3d");

} // namespace

TEST(ConsegneStampa, IlGettoneNominaInstallazioneMomentoTentativoEDocumento)
{
    // The slash inside the id is kept as it is, since only the first two slashes of a token
    // separate its parts.
    EXPECT_EQ(ConsegneStampa::Gettone(installazione, *Documento(QStringLiteral("0F/15, bis"), 2)),
              QStringLiteral("0a1b2c3d-20261217101530/2/0F/15, bis"));
    // a long id keeps the token within its 200 bytes, the same at every attempt
    const QString lungo(300, u'è');
    // Each "è" takes two bytes in UTF-8, so the id has 600 and is replaced by "#" and 40 hex
    // digits; the whole token comes to 67 bytes.
    const QString primo = ConsegneStampa::Gettone(installazione, *Documento(lungo, 9));
    EXPECT_LE(primo.toUtf8().size(), 200);
    // The section from the third field on drops moment and attempt, leaving the shortened id,
    // which must not depend on the attempt.
    EXPECT_EQ(primo.section(u'/', 2), ConsegneStampa::Gettone(installazione, *Documento(lungo, 10)).section(u'/', 2));
    // The hash covers the whole id, so a difference in the 301st character still gives another
    // token.
    EXPECT_NE(primo, ConsegneStampa::Gettone(installazione, *Documento(lungo + u'x', 9)));
    // the installation: 8 hex digits, apart for another data folder or another host
    const QString qui = ConsegneStampa::Installazione(QStringLiteral("ufficio"), QStringLiteral("/srv/velmora/"));
    EXPECT_EQ(qui.size(), 8);
    EXPECT_EQ(qui, ConsegneStampa::Installazione(QStringLiteral("ufficio"), QStringLiteral("/srv/velmora/")));
    EXPECT_NE(qui, ConsegneStampa::Installazione(QStringLiteral("ufficio"), QStringLiteral("/srv/velmora2/")));
    EXPECT_NE(qui, ConsegneStampa::Installazione(QStringLiteral("magazzino"), QStringLiteral("/srv/velmora/")));
}

// Only a job the server received whole, of this document and of its current attempt or a later one, and not
// cancelled or aborted, settles the document.
TEST(ConsegneStampa, SoloUnLavoroRicevutoDelTentativoSaldaIlDocumento)
{
    // The pointer owns the document for the whole test; the reference below is only a shorter way
    // to reach it.
    const auto tenuto = Documento(QStringLiteral("0S1"), 2);
    const ObjDocumento& documento = *tenuto;
    const QString gettone = ConsegneStampa::Gettone(installazione, documento);
    struct Caso {
        const char* nome;
        LavoroConGettone lavoro;
        ConsegneStampa::Esito::Tipo atteso;
    };
    // Each job gives its number, state, count of documents received and token. The document is at
    // attempt 2, so 3 settles it and 1 does not. Id "0S10" begins like "0S1" and must still count
    // as another document.
    const Caso casi[] = {
        {"completed", {41, 9, 1, gettone}, ConsegneStampa::Esito::Consegnato},
        {"pending", {41, 3, 1, gettone}, ConsegneStampa::Esito::Consegnato},
        {"a later attempt", {41, 5, 1, QStringLiteral("0a1b2c3d-20261217101530/3/0S1")}, ConsegneStampa::Esito::Consegnato},
        {"no document received", {41, 4, 0, gettone}, ConsegneStampa::Esito::DaStampare},
        {"canceled", {41, 7, 1, gettone}, ConsegneStampa::Esito::DaStampare},
        {"aborted", {41, 8, 1, gettone}, ConsegneStampa::Esito::DaStampare},
        {"an earlier attempt", {41, 9, 1, QStringLiteral("0a1b2c3d-20261217101530/1/0S1")}, ConsegneStampa::Esito::DaStampare},
        {"queued at another moment", {41, 9, 1, QStringLiteral("0a1b2c3d-20261217101531/2/0S1")}, ConsegneStampa::Esito::DaStampare},
        {"another installation", {41, 9, 1, QStringLiteral("ffffffff-20261217101530/2/0S1")}, ConsegneStampa::Esito::DaStampare},
        {"another document", {41, 9, 1, QStringLiteral("0a1b2c3d-20261217101530/2/0S10")}, ConsegneStampa::Esito::DaStampare},
        {"not a token of ours", {41, 9, 1, QStringLiteral("0a1b2c3d-20261217101530/x/0S1")}, ConsegneStampa::Esito::DaStampare},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new object for each case, because the jobs of a printer are kept after the first
        // reading. Job 7, with a token of another form, comes first and must be passed over
        // without ending the search.
        ConsegneStampa consegne([&](const QString&) { return QList<LavoroConGettone>{{7, 9, 1, QStringLiteral("altro")}, c.lavoro}; });
        const ConsegneStampa::Esito esito = consegne.Cerca(QStringLiteral("Ufficio"), installazione, documento);
        EXPECT_EQ(esito.tipo, c.atteso);
        // The job number is filled in only when a delivery is found, and is 0 otherwise.
        EXPECT_EQ(esito.lavoro, c.atteso == ConsegneStampa::Esito::Consegnato ? 41 : 0);
    }
}

// A printer's jobs are read once, the first time: the jobs this life sends later are not taken for earlier
// ones. A server that cannot say is asked again.
TEST(ConsegneStampa, ILavoriDiUnaStampanteSonoLettiUnaVolta)
{
    const auto tenuto = Documento(QStringLiteral("0S1"), 0);
    const ObjDocumento& documento = *tenuto;
    // Records each reading of a printer, so the test can tell an answer from memory from a new
    // question.
    QStringList domande;
    std::optional<QList<LavoroConGettone>> risposta;
    ConsegneStampa consegne([&](const QString& stampante) {
        domande << stampante;
        return risposta;
    });
    // The answer still holds no list, meaning the server cannot say; nothing is remembered.
    EXPECT_EQ(consegne.Cerca(QStringLiteral("Ufficio"), installazione, documento).tipo, ConsegneStampa::Esito::Ignoto);
    // An empty list is a real answer, unlike no list: the printer holds no such job, and that is
    // now remembered.
    risposta = QList<LavoroConGettone>();
    EXPECT_EQ(consegne.Cerca(QStringLiteral("Ufficio"), installazione, documento).tipo, ConsegneStampa::Esito::DaStampare);
    // This job would settle the document, but "Ufficio" is not read again and still answers
    // DaStampare. "Magazzino", read here for the first time, finds it.
    risposta = QList<LavoroConGettone>{{12, 9, 1, ConsegneStampa::Gettone(installazione, documento)}};
    EXPECT_EQ(consegne.Cerca(QStringLiteral("Ufficio"), installazione, documento).tipo, ConsegneStampa::Esito::DaStampare);
    EXPECT_EQ(consegne.Cerca(QStringLiteral("Magazzino"), installazione, documento).tipo, ConsegneStampa::Esito::Consegnato);
    // "Ufficio" appears twice, for the failed reading and the good one; its third question was
    // answered from memory.
    EXPECT_EQ(domande, (QStringList{"Ufficio", "Ufficio", "Magazzino"}));
}
