/*
 * Checks how the channel lists and their state queues stay consistent, working through the
 * engine's overall document list. One test files documents whose state has no queue in their
 * channel; the other removes a document whose id is also a valid position. Both compare the
 * channel's count with that of its queue.
 */
#include "engine/queues/ColListaCanale.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "engine/document/testsupport/ProvaDocumenti.h"

#include <gtest/gtest.h>

namespace {

TEST(ListeCanali, DocumentoInStatoSenzaCodaStaSoloNellElenco)
{
    CartellaTemporanea cartella;
    ObjVelmora engine;
    ColListaDocumenti& lista = ProvaDocumenti::Prepara(engine, cartella.path());
    auto log = ProvaDocumenti::Registra(ProvaObjVelmora::objLog(engine));
    struct Caso {
        enmTipoDocumento tipo;
        enmStatoDocumento stato;
    };
    // Each pair names a state for which that channel has no queue.
    const Caso casi[] = {{vltdFax, vlsdInUscita}, {vltdEmail, vlsdInConferma}, {vltdStampa, vlsdInUscita},
                         {vltdStampa, vlsdInConferma}};
    int n = 0;
    for (const auto& c : casi) {
        auto d = std::make_shared<ObjDocumento>();
        const QString id = QStringLiteral("D%1").arg(n++);
        ProvaDocumenti::setIdDocumento(*d, id);
        ProvaDocumenti::setTipoDocumento(*d, c.tipo);
        ProvaDocumenti::setStatoDocumento(*d, c.stato);
        ProvaDocumenti::AddDocumento(lista, d, false);
        EXPECT_TRUE(log->contains(QStringLiteral("Coda documento sconosciuta. Documento '%1'").arg(id)));
    }
    // The four documents are spread as one fax, one e-mail and two prints: each is in its
    // channel's master, and none has slipped into the waiting queue.
    EXPECT_EQ(ProvaDocumenti::ListaFax(engine).CountDocumenti(), 1);
    EXPECT_EQ(ProvaDocumenti::ListaFax(engine).FaxInCoda()->CountDocumenti(), 0);
    EXPECT_EQ(ProvaDocumenti::ListaEmail(engine).CountDocumenti(), 1);
    EXPECT_EQ(ProvaDocumenti::ListaStampe(engine).CountDocumenti(), 2);
    EXPECT_EQ(ProvaDocumenti::ListaStampe(engine).StampeInCoda()->CountDocumenti(), 0);
}

TEST(ListeCanali, RimozioneDiIdNumericoTogliePropioQuelDocumento)
{
    CartellaTemporanea cartella;
    ObjVelmora engine;
    ColListaDocumenti& lista = ProvaDocumenti::Prepara(engine, cartella.path());
    // The order matters: "A" takes position 0 and "0" position 1, so the id "0" and the position 0
    // mean different documents.
    for (const char* id : {"A", "0"}) {
        auto d = std::make_shared<ObjDocumento>();
        ProvaDocumenti::setIdDocumento(*d, QString::fromLatin1(id));
        ProvaDocumenti::setTipoDocumento(*d, vltdFax);
        ProvaDocumenti::AddDocumento(lista, d, false);
    }
    ProvaObjVelmora::setServerOccupato(engine, false);
    // "0" as a key is position 0 ("A"); the queues still lose the document "0" itself when it goes.
    lista.RemoveDocumento(1);
    ColListaFax& fax = ProvaDocumenti::ListaFax(engine);
    // Stops the test here if the queue is empty, since the next line dereferences its first
    // document. A queue searched by the key "0" would have lost "A" instead.
    ASSERT_EQ(fax.FaxInCoda()->CountDocumenti(), 1);
    EXPECT_EQ(fax.FaxInCoda()->ItemDocumento(0)->IdDocumento(), QStringLiteral("A"));
    EXPECT_EQ(fax.CountDocumenti(), 1);
}

} // namespace
