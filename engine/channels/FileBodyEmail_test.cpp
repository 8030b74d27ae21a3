/*
 * Runs the email body builder against a real temporary folder and compares the resulting bytes and
 * log lines. The fixture links one document to an engine whose application path is that folder;
 * each test then adds or removes signature files before building. Corpo does the build and reads
 * the file back, and Avvisi counts log lines by their beginning.
 */
#include "common/Cp1252.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/document/testsupport/ProvaDocumenti.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class CorpoEmail : public ::testing::Test {
protected:
    CorpoEmail()
    {
        ProvaDocumenti::Prepara(engine, cartella.path());
        // The list is shared with the log hook and keeps filling, so counts cover everything since
        // the last clear.
        righe = ProvaDocumenti::Registra(ProvaObjVelmora::objLog(engine));
        ProvaDocumenti::setIdDocumento(*documento, QStringLiteral("DOC7"));
        ProvaDocumenti::setContainer(*documento, &engine);
    }
    QByteArray Corpo()
    {
        documento->DatiEmail()->CreaFileBody();
        EXPECT_EQ(documento->DatiEmail()->BodyTextFile(), cartella.file(QStringLiteral("FileDocumenti/FileBodyEmail/DOC7.bdy")));
        return cartella.leggi(QStringLiteral("FileDocumenti/FileBodyEmail/DOC7.bdy"));
    }
    qsizetype Avvisi(const QString& inizio) const
    {
        return std::count_if(righe->begin(), righe->end(), [&](const QString& r) { return r.startsWith(inizio); });
    }

    // Declared first, so it is destroyed last and the folder outlives the engine and document that
    // use it.
    CartellaTemporanea cartella;
    ObjVelmora engine;
    std::shared_ptr<ObjDocumento> documento = std::make_shared<ObjDocumento>();
    std::shared_ptr<QStringList> righe;
};

} // namespace

TEST_F(CorpoEmail, DieciRigheSenzaFirme)
{
    // With no signature folder, the ten empty text lines alone remain: ten CR LF pairs, 20 bytes.
    EXPECT_EQ(Corpo(), QByteArray("\r\n").repeated(10));
    EXPECT_EQ(Avvisi(QStringLiteral("HeaderFileBody> Impossibile trovare la cartella delle firme email.")), 1);
}

TEST_F(CorpoEmail, IntestazioneEPiedeRigaPerRigaConRicadutaSullItaliano)
{
    QDir(cartella.path()).mkdir(QStringLiteral("FirmeEmail"));
    // The header mixes line ends on purpose: the lone LF must stay, the lone CR must become CR LF,
    // and the unfinished last line must be closed.
    cartella.scrivi(QStringLiteral("FirmeEmail/ABC01Italiano.hbe"), "Uno\r\nDue\nsegue\rTre");
    cartella.scrivi(QStringLiteral("FirmeEmail/ABC01Francese.fbe"), Cp1252::encode(QStringLiteral("Adieu é\r\n")));
    cartella.scrivi(QStringLiteral("FirmeEmail/ABC01Italiano.html"), "<p>ciao</p>");
    ProvaDocumenti::setCliente(*documento, QStringLiteral("ABC"), QStringLiteral("01"), vlldFrancese);
    ProvaDocumenti::setRigoTestoEmail(*documento, 0, QStringLiteral("Gentile è"));
    ProvaDocumenti::setRigoTestoEmail(*documento, 9, QStringLiteral("Fine"));
    // The ten text lines are the first, eight empty ones and "Fine". The header comes from the
    // Italian fallback, the foot from the French file.
    const QByteArray atteso = "Uno\r\nDue\nsegue\r\nTre\r\n" + Cp1252::encode(QStringLiteral("Gentile è")) + "\r\n"
        + QByteArray("\r\n").repeated(8) + "Fine\r\n" + Cp1252::encode(QStringLiteral("Adieu é")) + "\r\n";
    EXPECT_EQ(Corpo(), atteso);
    EXPECT_EQ(Avvisi(QStringLiteral("HeaderFileBody> Impossibile trovare l'intestazione 'ABC01Francese.hbe'. Procedo")), 1);
    EXPECT_EQ(documento->DatiEmail()->HtmlFileBody(), cartella.file(QStringLiteral("FirmeEmail/ABC01Italiano.html")));

    // an Italian document with no header of its own gets none, after one warning
    ProvaDocumenti::setCliente(*documento, QStringLiteral("XYZ"), QStringLiteral("02"), vlldItaliano);
    // The French run also warned about a header, so its lines must go before counting again.
    righe->clear();
    // "Gentile è" is nine bytes in code page 1252 and CR LF adds two, hence 11: the body starts
    // directly with the text.
    EXPECT_EQ(Corpo().left(11), Cp1252::encode(QStringLiteral("Gentile è")) + "\r\n");
    EXPECT_EQ(Avvisi(QStringLiteral("HeaderFileBody> Impossibile trovare l'intestazione 'XYZ02Italiano.hbe'.")), 1);
    // The shorter prefix also matches any warning for another file name, so a count of one proves
    // there was no second attempt.
    EXPECT_EQ(Avvisi(QStringLiteral("HeaderFileBody> Impossibile trovare l'intestazione")), 1);
}

TEST_F(CorpoEmail, CartellaDeiCorpiMancanteNonScriveNulla)
{
    // Prepara leaves this folder in place; removing it drives the build into its warning branch.
    QDir(cartella.file(QStringLiteral("FileDocumenti/FileBodyEmail"))).removeRecursively();
    documento->DatiEmail()->CreaFileBody();
    EXPECT_TRUE(documento->DatiEmail()->BodyTextFile().isEmpty());
    EXPECT_EQ(Avvisi(QStringLiteral("CreaFileBody> Impossibile creare il file del testo dell'email. Il percorso '")), 1);
}
