/*
 * Checks how a document writes its "ifp" data file into its own folder under TmpVelSrv. A test
 * builds the TaglioDiProva fixture, takes a fax or print document from it, calls CreaFileIfp and
 * reads the folder, file or log back. Covered are the exact bytes of a full file, a second call, a
 * document without fax data and a missing TmpVelSrv.
 */
#include "common/Cp1252.h"
#include "engine/document/testsupport/TaglioDiProva.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The folder is named after the document's id, which has a zero in front of the id given to the
// fixture: "A1" becomes "0A1", and callers pass the longer form.
QString Cartella(TaglioDiProva& p, const QString& id)
{
    return p.cartella.path() + QStringLiteral("/TmpVelSrv/") + id;
}

TEST(CreaFileIfp, DiciassetteRigheNellaCartellaDellePagine)
{
    TaglioDiProva p;
    ObjDocumento* d = p.Fax(QStringLiteral("A1"), 0, false);
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(QFileInfo::exists(Cartella(p, QStringLiteral("0A1"))));
    EXPECT_EQ(d->CreaFileIfp(), QStringLiteral("0A1.ifp"));
    EXPECT_EQ(d->PercorsoFileIfp(), Cartella(p, QStringLiteral("0A1")));
    // The comparison is on bytes: Windows-1252 stores the "à" of "Società" as one byte, and each
    // of the 17 lines ends with CR LF, the last included. The date stands between # signs, the
    // other values between quotes.
    const QByteArray atteso = Cp1252::encode(QStringLiteral("\"Versione file ifp\",\"01.00.00\"\r\n"
                                                            "\"Id documento\",\"0A1\"\r\n"
                                                            "\"Data documento\",#2026-03-14 10:20:30#\r\n"
                                                            "\"Descrizione documento\",\"Documento A1\"\r\n"
                                                            "\"Sigla cliente documento\",\"ABC\"\r\n"
                                                            "\"Codice ditta documento\",\"D01\"\r\n"
                                                            "\"Utente documento\",\"mrossi\"\r\n"
                                                            "\"Codice intestatario documento\",\"C42\"\r\n"
                                                            "\"Ragione sociale intestatario documento\",\"Rossi SRL\"\r\n"
                                                            "\"Prefisso internazionale fax\",\"0039\"\r\n"
                                                            "\"Prefisso locale fax\",\"051\"\r\n"
                                                            "\"Numero fax\",\"555123\"\r\n"
                                                            "\"Nome destinatario fax\",\"Mario Bianchi\"\r\n"
                                                            "\"Società destinatario fax\",\"Bianchi SRL\"\r\n"
                                                            "\"Oggetto fax\",\"Ordine 7\"\r\n"
                                                            "\"Mittente\",\"Vendite\"\r\n"
                                                            "\"Email alternativo fax\",\"mario@example.com\"\r\n"));
    const QString file = Cartella(p, QStringLiteral("0A1")) + QStringLiteral("/0A1.ifp");
    EXPECT_EQ(p.cartella.leggi(QStringLiteral("TmpVelSrv/0A1/0A1.ifp")), atteso);
    EXPECT_TRUE(p.LogContiene(QStringLiteral("CreFileIfp> Entra")));
    EXPECT_TRUE(p.LogContiene(QStringLiteral("CreaFileIfp> Esce. File 'ifp' creato")));
    // Nothing else is left in the folder: the file was written under another name and renamed.
    EXPECT_EQ(QDir(Cartella(p, QStringLiteral("0A1"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("0A1.ifp")});
}

TEST(CreaFileIfp, UnaSecondaChiamataTrovaIlFile)
{
    TaglioDiProva p;
    ObjDocumento* d = p.Fax(QStringLiteral("A2"), 0, false);
    ASSERT_EQ(d->CreaFileIfp(), QStringLiteral("0A2.ifp"));
    // The marker makes a rewrite visible: if the second call wrote the file again, "cambiato"
    // would be gone.
    p.cartella.scrivi(QStringLiteral("TmpVelSrv/0A2/0A2.ifp"), "cambiato");
    EXPECT_EQ(d->CreaFileIfp(), QStringLiteral("0A2.ifp"));
    EXPECT_EQ(p.cartella.leggi(QStringLiteral("TmpVelSrv/0A2/0A2.ifp")), QByteArray("cambiato"));
    EXPECT_TRUE(p.LogContiene(QStringLiteral("CreaFileIfp> Esce. Il file 'ifp' era già stato creato")));
}

TEST(CreaFileIfp, DocumentoSenzaDatiFaxHaRigheVuote)
{
    TaglioDiProva p;
    ObjDocumento* d = p.Stampa(QStringLiteral("A3"));
    ASSERT_EQ(d->CreaFileIfp(), QStringLiteral("0A3.ifp"));
    const QStringList righe =
        Cp1252::decode(p.cartella.leggi(QStringLiteral("TmpVelSrv/0A3/0A3.ifp"))).split(QStringLiteral("\r\n"));
    // Seventeen lines that each end with CR LF split into 18 pieces, the last one empty. Index 9
    // is thus the tenth line; a missing value leaves the label and an empty pair of quotes.
    ASSERT_EQ(righe.size(), 18);
    EXPECT_EQ(righe.at(0), QStringLiteral("\"Versione file ifp\",\"01.00.00\""));
    EXPECT_EQ(righe.at(9), QStringLiteral("\"Prefisso internazionale fax\",\"\""));
    EXPECT_EQ(righe.at(16), QStringLiteral("\"Email alternativo fax\",\"\""));
    EXPECT_TRUE(righe.at(17).isEmpty());
}

TEST(CreaFileIfp, SenzaTmpVelSrvNonScriveNulla)
{
    TaglioDiProva p;
    ObjDocumento* d = p.Fax(QStringLiteral("A4"), 0, false);
    // With the parent folder gone, the call has to return an empty name and must not build the
    // path itself.
    QDir(p.cartella.path() + QStringLiteral("/TmpVelSrv")).removeRecursively();
    EXPECT_TRUE(d->CreaFileIfp().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Cartella(p, QStringLiteral("0A4"))));
}

} // namespace
