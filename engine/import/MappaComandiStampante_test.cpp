/*
 * Checks the line mapping in its text form, its byte form and the byte form narrowed to a body.
 * Catalogo fills one catalogue entry and Esc spells control sequences readably; the expected texts
 * are written out for the text form, whose encoded result then serves as the reference for both
 * byte forms.
 */
#include "engine/import/MappaComandiStampante.h"

#include "common/Cp1252.h"
#include "engine/document/Comuni.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/import/DatiDocumento.h"

#include <gtest/gtest.h>

namespace {

udtDatiDocumento Catalogo(int indice, const QString& valore)
{
    // The same value string is converted twice, with true for the activation and false for the
    // deactivation; the other entries keep their defaults and add no steps of their own.
    udtDatiDocumento d;
    d.AttivazioneCatalogo[indice] = Comuni::ConvertiComandiCatalogo(valore, true);
    d.DisattivazioneCatalogo[indice] = Comuni::ConvertiComandiCatalogo(valore, false);
    return d;
}

QString Esc(const char* testo)
{
    QString t = QString::fromLatin1(testo);
    // '~' stands for character 27 and '#' for 0xEF, so neither can be used literally in a text
    // passed here.
    t.replace(QLatin1Char('~'), QChar(27));
    t.replace(QLatin1Char('#'), QChar(0x00EF));
    return t;
}

} // namespace

TEST(MappaComandiStampante, CatalogoVuotoCambiaSoloIPassiFissi)
{
    const CComandiCaratteri comandi;
    const udtDatiDocumento vuoto;
    struct Caso { QString riga; QString attesa; };
    // In "a \b\bb" removing the space and backspace brings the second backspace next to the "a".
    // No space precedes it, so it stays, as a lone backspace does. The last quotes show that a
    // marker between them is left intact.
    const Caso casi[] = {
        {QStringLiteral("[%$DO1]testo[%$DO0]"), QStringLiteral("]%$DO1[testo]%$DO0[")},
        {QStringLiteral("a \bb"), QStringLiteral("ab")},
        {QStringLiteral("a \b\bb"), QStringLiteral("a\bb")},
        {QStringLiteral("a\bb"), QStringLiteral("a\bb")},
        {QStringLiteral("x\ay"), QStringLiteral("xy")},
        {QStringLiteral("\"]%$GR1[\""), QString(QChar(0xF0)) + QStringLiteral("]%$GR1[") + QChar(0xF0)},
        {QString(), QString()},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riga.toStdString());
        EXPECT_EQ(MappaComandiStampante::EliminaCaratteriUnix(c.riga, vuoto, &comandi), c.attesa);
    }
}

TEST(MappaComandiStampante, SequenzeDelCatalogoDiventanoMarcatori)
{
    const CComandiCaratteri comandi;
    // Fourteen numbers: the first seven make the activation, the last seven the deactivation, with
    // 0 becoming 0xEF. So 27;69;0;0;0;0;0 is what Esc writes as "~E#####".
    const QString valore = QStringLiteral("27;69;0;0;0;0;0;27;70;0;0;0;0;0;");
    struct Caso { int indice; QString attesa; };
    // Entries 0 and 3 give the same markers, while 5 and 8 have their sequences removed and leave
    // only the text.
    const Caso casi[] = {
        {0, QStringLiteral("]%$GR1[testo]%$GR0[")},
        {1, QStringLiteral("]%$CM1[testo]%$CM0[")},
        {2, QStringLiteral("]%$DA1[testo]%$DA0[")},
        {3, QStringLiteral("]%$GR1[testo]%$GR0[")},
        {4, QStringLiteral("]%$DO1[testo]%$DO0[")},
        {5, QStringLiteral("testo")},
        {6, QStringLiteral("]%$ST1[testo]%$ST0[")},
        {7, QStringLiteral("]%$IT1[testo]%$IT0[")},
        {8, QStringLiteral("testo")},
        {9, QStringLiteral("]%$QU1[testo]%$QU0[")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.indice);
        const udtDatiDocumento d = Catalogo(c.indice, valore);
        EXPECT_EQ(MappaComandiStampante::EliminaCaratteriUnix(Esc("~E#####testo~F#####"), d, &comandi), c.attesa);
    }
}

TEST(MappaComandiStampante, IlPassoPrecedenteVince)
{
    const CComandiCaratteri comandi;
    udtDatiDocumento d = Catalogo(0, QStringLiteral("27;0;0;0;0;0;0;27;0;0;0;0;0;0"));
    // The second sequence is the first plus an "X". The step for entry 0 runs first and consumes
    // the shared part, so the longer one no longer matches and the "X" survives.
    d.AttivazioneCatalogo[1] = Esc("~######") + QStringLiteral("X");
    EXPECT_EQ(MappaComandiStampante::EliminaCaratteriUnix(Esc("~######X"), d, &comandi), QStringLiteral("]%$GR1[X"));
}

TEST(MappaComandiStampante, SenzaComandiLaRigaEVuota)
{
    EXPECT_EQ(MappaComandiStampante::EliminaCaratteriUnix(QStringLiteral("testo"), udtDatiDocumento(), nullptr), QString());
}

TEST(MappaComandiStampante, SuiByteComeSulTestoCodificato)
{
    CComandiCaratteri comandi;
    comandi.setAttivazioneGrassetto(QStringLiteral("\"G\""));          // a quote inside a marker goes too
    comandi.setDisattivazioneGrassetto(QStringLiteral("\u20ACg"));       // a character of the bytes 0x80-0x9F
    comandi.setAttivazioneCompresso(QStringLiteral("aa"));
    comandi.setDisattivazioneCompresso(QStringLiteral("[%$DO1]"));     // found again by a later step
    udtDatiDocumento d = Catalogo(0, QStringLiteral("128;150;0;0;0;0;0;159;0;0;0;0;0;0"));
    // The steps feed each other here: "aaaa" first becomes eight "a", in which "aaa" is then found
    // twice, leaving two "a" after two double-height markers.
    d.AttivazioneCatalogo[1] = QStringLiteral("a");
    d.DisattivazioneCatalogo[1] = QStringLiteral("\u0178\u0178");
    d.AttivazioneCatalogo[2] = QStringLiteral("aaa");                    // overlaps the previous step's output
    const MappaComandiStampante mappa(d, &comandi);
    // The byte form is comparable only under this condition, so the test stops here if it fails.
    ASSERT_TRUE(mappa.SuByte());
    // The fourth line includes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which Windows-1252 leaves
    // unassigned: they must survive decoding and encoding for the two forms to agree.
    const char* righe[] = {
        "\x80\x96\xef\xef\xef\xef\xef testo \x9f\xef\xef\xef\xef\xef\xef",
        "aaaa \"x\" a \x9f\x9f\x9f",
        "\x80\x96\xef\xef\xef\xef\xef\x80\x96\xef\xef\xef\xef\xef",
        "a \x08 \x08\x07[%$DO0] \x81\x8d\x8f\x90\x9d\xf0",
        "",
    };
    for (const char* r : righe) {
        SCOPED_TRACE(r);
        const QByteArray riga(r);
        const QByteArray attesa = "prima" + Cp1252::encode(mappa.Elimina(Cp1252::decode(riga)));
        // The text already in the output shows that the mapping appends and leaves what was there
        // unchanged.
        QByteArray risultato("prima");
        mappa.Elimina(QByteArrayView(riga), risultato);
        EXPECT_EQ(risultato, attesa);
        // with only the steps that the line alone can wake, among them those woken by an earlier step's output
        MappaComandiStampante perCorpo(d, &comandi);
        // Narrowing to this one line must give the same bytes as trying all steps, so a step
        // dropped wrongly shows up as a difference.
        perCorpo.SoloPerCorpo(QByteArrayView(riga));
        QByteArray ristretto("prima");
        perCorpo.Elimina(QByteArrayView(riga), ristretto);
        EXPECT_EQ(ristretto, attesa);
    }
}

TEST(MappaComandiStampante, UnMarcatoreFuoriDalCodiceResta)
{
    CComandiCaratteri comandi;
    comandi.setAttivazioneGrassetto(QStringLiteral("\u4E2D\U0001F600"));
    const udtDatiDocumento d = Catalogo(0, QStringLiteral("27;69;0;0;0;0;0;27;70;0;0;0;0;0;"));
    const MappaComandiStampante mappa(d, &comandi);
    EXPECT_FALSE(mappa.SuByte()) << "the line must be mapped as text";
    // The marker has one character outside the code page and one made of a surrogate pair; each is
    // encoded as a single question mark, hence two before the "x".
    EXPECT_EQ(Cp1252::encode(mappa.Elimina(Esc("~E#####x"))), QByteArray("??x"));
}

TEST(MappaComandiStampante, SoloVirgoletteQuandoNessunAltroPassoAgisceSulCorpo)
{
    const CComandiCaratteri comandi;
    const udtDatiDocumento d = Catalogo(0, QStringLiteral("27;69;0;0;0;0;0;27;70;0;0;0;0;0;"));
    struct Caso { QByteArray corpo; bool atteso; };
    // A body with no quote, or an empty one, keeps no step and still counts as true. Some literals
    // are split because a hexadecimal escape would otherwise take in the following "E" or "b" as a
    // digit.
    const Caso casi[] = {
        {"testo \"tra virgolette\"\r\naltra riga", true},
        {"testo semplice", true},
        {"", true},
        {"\x1b" "E\xef\xef\xef\xef\xef grassetto", false},
        {"a \x08" "b", false},
        {"x\x07y", false},
        {"[%$DO1]dodicesimi", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.corpo.toStdString());
        MappaComandiStampante mappa(d, &comandi);
        mappa.SoloPerCorpo(QByteArrayView(c.corpo));
        EXPECT_EQ(mappa.SoloVirgolette(), c.atteso);
        if (c.atteso) {
            // Mapping the whole body, line ends included, must equal a plain replacement of its
            // quotes, which is what a true answer promises.
            QByteArray immagine;
            mappa.Elimina(QByteArrayView(c.corpo), immagine);
            EXPECT_EQ(immagine, QByteArray(c.corpo).replace('"', '\xF0'));
        }
    }
    // Without comandi lines are mapped to nothing, so the answer must be false although there are
    // no steps at all.
    EXPECT_FALSE(MappaComandiStampante(d, nullptr).SoloVirgolette());
}
