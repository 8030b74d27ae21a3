/*
 * Checks that the collection finds, refuses and removes documents by id regardless of letter case,
 * beyond ASCII too. One collection of four documents is filled once and then serves the lookups,
 * the refused duplicates and the removal in turn, so the later steps rely on the earlier ones.
 */
#include "engine/document/CollezioneDocumenti.h"

#include "engine/document/ObjDocumento.h"
#include "engine/document/testsupport/ProvaDocumenti.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<ObjDocumento> Documento(const QString& id)
{
    auto documento = std::make_shared<ObjDocumento>();
    ProvaDocumenti::setIdDocumento(*documento, id);
    return documento;
}

} // namespace

TEST(CollezioneDocumenti, GliIdSiTrovanoSenzaMaiuscoleAncheFuoriDallAscii)
{
    CollezioneDocumenti collezione;
    // The last id has 73 characters, so the key of a long id is covered too.
    for (const char* id : {"0Ab", "0\u00c9", "0S", "0cartella_lunga_oltre_sessantaquattro_caratteri_per_il_conto_della_chiave"})
        ASSERT_TRUE(collezione.Aggiungi(Documento(QString::fromUtf8(id)))) << id;
    const struct {
        const char* cerca;
        const char* trovato;   // nullptr: none
    } casi[] = {
        {"0Ab", "0Ab"},
        {"0aB", "0Ab"},
        {"0\u00e9", "0\u00c9"},
        {"0s", "0S"},
        {"0\u017f", "0S"},   // a letter outside ASCII that folds into it
        {"0E", nullptr},
        {"0Ab ", nullptr},
        {"0A", nullptr},
        {"0CARTELLA_LUNGA_OLTRE_SESSANTAQUATTRO_CARATTERI_PER_IL_CONTO_DELLA_CHIAVE",
         "0cartella_lunga_oltre_sessantaquattro_caratteri_per_il_conto_della_chiave"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cerca);
        const std::shared_ptr<ObjDocumento> d = collezione.PerId(QString::fromUtf8(c.cerca));
        EXPECT_EQ(d ? d->IdDocumento() : QString(), QString::fromUtf8(c.trovato ? c.trovato : ""));
    }
    // Both ids fold to ones already held, "0Ab" and "0S"; the count of 4 shows that a refusal adds
    // nothing.
    EXPECT_FALSE(collezione.Aggiungi(Documento(QStringLiteral("0AB"))));
    EXPECT_FALSE(collezione.Aggiungi(Documento(QString::fromUtf8("0\u017f"))));
    EXPECT_EQ(collezione.Conta(), 4);

    const std::shared_ptr<ObjDocumento> e = collezione.PerId(QString::fromUtf8("0\u00e9"));
    EXPECT_TRUE(collezione.Rimuovi(e));
    EXPECT_EQ(collezione.PerId(QString::fromUtf8("0\u00c9")), nullptr);
    // Succeeds only if the removal also freed the case-folded key.
    EXPECT_TRUE(collezione.Aggiungi(Documento(QString::fromUtf8("0\u00e9"))));
}
