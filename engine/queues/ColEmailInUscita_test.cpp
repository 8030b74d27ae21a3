/*
 * Checks that a document added in the outgoing state reaches the e-mail server, or stays behind
 * with an error text. The tests add through the document list with Uscente, then look at the
 * server's list and at the queue or the document's error. The server is a real ObjEmailServer
 * working in a temporary folder, shared by the fixture and the engine.
 */
#include "common/testsupport/CartellaTemporanea.h"
#include "components/email/ObjEmailServer.h"
#include "engine/document/testsupport/ProvaDocumenti.h"
#include "engine/queues/ColEmailInTrasm.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class ConsegnaEmail : public ::testing::Test {
protected:
    ConsegnaEmail()
    {
        // The server is initialised before the engine receives it, and the mail domain is set
        // before any add, since the add copies it into the e-mail.
        lista = &ProvaDocumenti::Prepara(engine, cartella.path());
        server->InizializzaServer(cartella.path());
        ProvaObjVelmora::setEmailServer(engine, server);
        ProvaDocumenti::ProprietaEmail(engine).setMailDomain(QStringLiteral("velmora.localhost"));
    }
    std::shared_ptr<ObjDocumento> Uscente(const QString& id, const QString& destinatari, const QString& allegati = {})
    {
        // The fields are set before AddDocumento because that call builds the e-mail from them,
        // and the outgoing state sends the document to the queue that hands it over.
        auto d = std::make_shared<ObjDocumento>();
        ProvaDocumenti::setAttachFiles(*d, allegati);
        ProvaDocumenti::setIdDocumento(*d, id);
        ProvaDocumenti::setTipoDocumento(*d, vltdEmail);
        ProvaDocumenti::setStatoDocumento(*d, vlsdInUscita);
        ProvaDocumenti::setIndirizziEmail(*d, QStringLiteral("127.0.0.1:2525"), QStringLiteral("ufficio@velmora.localhost"), destinatari);
        ProvaDocumenti::setRigoTestoEmail(*d, 0, QStringLiteral("Testo di ") + id);
        ProvaDocumenti::AddDocumento(*lista, d, false);
        return d;
    }

    CartellaTemporanea cartella;
    ObjVelmora engine;
    ColListaDocumenti* lista = nullptr;
    std::shared_ptr<ObjEmailServer> server = std::make_shared<ObjEmailServer>();
};

} // namespace

TEST_F(ConsegnaEmail, IlDocumentoUscentePassaAlServerConIlCorpoEToltoNeEsce)
{
    auto d = Uscente(QStringLiteral("E123"), QStringLiteral("mario@example.it"));
    ASSERT_TRUE(server->ListaEmail().ExistsEmail(QStringLiteral("E123")));
    const auto email = server->ListaEmail().ItemEmail(QStringLiteral("E123"));
    EXPECT_EQ(email->MailDomain(), QStringLiteral("velmora.localhost"));
    EXPECT_EQ(email->BodyTextFile(), cartella.file(QStringLiteral("FileDocumenti/FileBodyEmail/E123.bdy")));
    EXPECT_TRUE(ProvaDocumenti::ListaEmail(engine).EmailInUscita()->ExistsDocumento(QStringLiteral("E123")));
    ColEmailInTrasm& trasm = *ProvaDocumenti::ListaEmail(engine).EmailInTrasm();
    // The document is in the outgoing queue, yet the queue in transmission can answer, because
    // StatoEmail asks the server by id.
    EXPECT_EQ(trasm.StatoEmail(QStringLiteral("E123")), vlsessInCoda);
    ProvaObjVelmora::setServerOccupato(engine, false);
    lista->RemoveDocumento(QStringLiteral("E123"));
    // Removal from the document list reaches the outgoing queue, which takes the e-mail back from
    // the server, so its state becomes unknown.
    EXPECT_FALSE(server->ListaEmail().ExistsEmail(QStringLiteral("E123")));
    EXPECT_EQ(trasm.StatoEmail(QStringLiteral("E123")), vlsessSconosciuto);
}

TEST_F(ConsegnaEmail, SenzaDestinatariRestaInUscitaConLErrore)
{
    auto d = Uscente(QStringLiteral("N1"), QString());
    // The refusal comes from the server: its code 15102 and description end up in the document's
    // error, while the document stays in the queue.
    EXPECT_FALSE(server->ListaEmail().ExistsEmail(QStringLiteral("N1")));
    EXPECT_TRUE(ProvaDocumenti::ListaEmail(engine).EmailInUscita()->ExistsDocumento(QStringLiteral("N1")));
    EXPECT_EQ(d->ErroreDocumento(), QStringLiteral("Impossibile aggiungere il documento id 'N1' alla coda del server email. "
                                                   "Errore '15102 - Nessun destinatario impostato'"));
}

TEST_F(ConsegnaEmail, AllegatiSoloDallaCartellaDeiPdf)
{
    QDir(cartella.path()).mkpath(QStringLiteral("pdf"));
    ProvaDocumenti::ProprietaEmail(engine).setPercorsoFilePdf(cartella.file(QStringLiteral("pdf")));
    const QString dentro = cartella.scrivi(QStringLiteral("pdf/A1.pdf"), "%PDF-1.4");
    const QString fuori = cartella.scrivi(QStringLiteral("segreto.txt"), "riservato");
    struct Caso { const char* id; QString allegati; bool accettata; };
    // A3 shows that one file outside is enough to refuse the whole e-mail. A4 starts with the PDF
    // folder's path but leaves it through "..", so comparing only the beginning of the path would
    // accept it.
    const Caso casi[] = {
        {"A1", dentro, true},
        {"A2", fuori, false},
        {"A3", dentro + u'+' + fuori, false},
        {"A4", cartella.file(QStringLiteral("pdf/../segreto.txt")), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.id);
        auto d = Uscente(QString::fromLatin1(c.id), QStringLiteral("mario@example.it"), c.allegati);
        EXPECT_EQ(server->ListaEmail().ExistsEmail(QString::fromLatin1(c.id)), c.accettata);
        if (!c.accettata) {
            EXPECT_TRUE(d->ErroreDocumento().contains(QStringLiteral("Allegato non compreso nella cartella dei file PDF")))
                << d->ErroreDocumento().toStdString();
        }
    }
}
