/*
 * Checks the two bodies at three levels: single values, a small private file with a known result,
 * and whole files compared with what the ListaTesto reader and writer give. The value rules are
 * pinned first with literal results, because the later tests call ValoreOriginale and
 * ValoreImmagine to build what they expect and would miss a mistake common to both sides.
 * Riferimento and Esito both turn a failed reading into nullopt, so bodies and failures are
 * compared alike. The last test also runs both methods on one object, where Immagine starts from
 * the position Originale left.
 */
#include "engine/document/CorpiDocumento.h"

#include "common/Cp1252.h"
#include "common/ListaTesto.h"
#include "common/VelmoraError.h"
#include "engine/document/testsupport/FilePrivatoDiProva.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(CorpiDocumento, RigheDelCorpoOriginale)
{
    struct Caso {
        QString valore;
        bool zebra;
        QString atteso;
    };
    const QChar uno(1);
    // The tag table holds "[%$F" with lengths 7 and 11, which is why both "[%$F01]" and
    // "[%$F123456]" go; a second tag of the same length stays in the text. Character 1 becomes "^"
    // only for a Zebra printer, and only after the "^" already there have become character 15, so
    // the two never mix.
    const Caso casi[] = {
        {QStringLiteral("[%$F01]testo"), false, QStringLiteral("testo")},
        {QStringLiteral("a^b"), false, QStringLiteral("a") + QChar(15) + QStringLiteral("b")},
        {uno + QStringLiteral("XA"), true, QStringLiteral("^XA")},
        {uno + QStringLiteral("XA"), false, uno + QStringLiteral("XA")},
        {QStringLiteral("[%$F123456]x"), false, QStringLiteral("x")},
        {QStringLiteral("[%$F01]a[%$F02]b"), false, QStringLiteral("a[%$F02]b")},
        {QStringLiteral("[%$SPC][%$OAS]"), false, QString()},
        {QStringLiteral("[%$STAMPAF01]x[%$OAN]\f"), false, QStringLiteral("x\f")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore.toStdString());
        EXPECT_EQ(CorpiDocumento::ValoreOriginale(c.valore, c.zebra, nullptr), c.atteso);
    }
}

TEST(CorpiDocumento, RigheDelCorpoImmagine)
{
    // Only the OAS and OAN tags leave an image line; the "[%$F01]" tag and the "^", both changed
    // in an original line, must come through untouched.
    EXPECT_EQ(CorpiDocumento::ValoreImmagine(QStringLiteral("[%$F01]a^b[%$OAS]"), nullptr), QStringLiteral("[%$F01]a^b"));
}

TEST(CorpiDocumento, SezioniDelFilePrivato)
{
    FilePrivatoDiProva file = FilePrivatoDiProva::Comune(2, QStringLiteral("1"));
    file.sezione(QStringLiteral("[InizioFormatoOriginale]"), {QStringLiteral("uno^"), QStringLiteral("[%$F01]")},
                 QStringLiteral("[FineFormatoOriginale]"));
    file.sezione(QStringLiteral("[InizioFormatoImmagine]"), {}, QStringLiteral("[FineFormatoImmagine]"));
    const QByteArray originale = CorpiDocumento::CorpoOriginale(file.bytes(), QStringLiteral("Ufficio"), nullptr);
    // A value that was nothing but a tag still gives a record, with an empty second item, so the
    // body keeps one line for each record of the section.
    EXPECT_EQ(originale, QByteArray("\"Riga 1\",\"uno\x0f\"\r\n\"Riga 2\",\"\"\r\n"));
    // An empty section is a valid, empty body; the next check shows that a missing one throws
    // instead, because the search for its opening runs past the end of the file.
    EXPECT_TRUE(CorpiDocumento::CorpoImmagine(file.bytes(), nullptr).isEmpty());
    EXPECT_THROW(CorpiDocumento::CorpoImmagine(FilePrivatoDiProva::Comune(2, QStringLiteral("1")).bytes(), nullptr), VelmoraError);
}

// The bodies read straight from the bytes are the list-text reader's and writer's: each record read as items,
// its label and value written back, the value through the line's rules; every byte, every record form.
TEST(CorpiDocumento, ICorpiDaiByteSonoQuelliDelLettoreDiTesto)
{
    QList<QByteArray> valori = {"uno", "  blanchi  ", "", "a^b", "\x01XA", "[%$F01]testo[%$OAS]", "[%$SPC", "x[%$OAN]^\x01"};
    // CR is left out because it would end the record in the middle of the value; LF stays in,
    // since it ends a line only straight after a CR.
    for (int b = 1; b < 256; ++b)
        if (b != '\r')
            valori << QByteArray("a") + char(b) + "b";
    QList<QByteArray> righe;
    for (const QByteArray& v : valori) {
        // The common form, which Record reads in place. The next two forms fail its test, one for
        // want of a leading quote, the other because the quote after "Ri" is not followed by a
        // comma and a quote, and so go through ListaTesto::VociRigaByte.
        righe << "\"Riga\",\"" + v + "\"";
        righe << "Riga senza virgolette ," + v + " ,\"altro\"";
        righe << "\"Ri\"ga\" x,\"" + v;
    }
    QByteArray file = "\"Tipo documento\",2\r\n";
    QByteArray attesoOriginale[2], attesoImmagine;
    for (const char* sezione : {"Originale", "Immagine"}) {
        file += QByteArray("\"x\",\"[InizioFormato") + sezione + "]\"\r\n";
        for (const QByteArray& riga : righe) {
            file += riga + "\r\n";
            // Both sections hold the same records, so the expected bodies are built during the
            // first pass only; without this the second pass would append everything twice.
            if (qstrcmp(sezione, "Originale") != 0)
                continue;
            const auto voci = ListaTesto::LeggiRiga(Cp1252::decode(riga));
            for (const bool zebra : {false, true})
                attesoOriginale[zebra] += ListaTesto::Scrittore()
                                              .testo(voci.at(0).testo())
                                              .testo(CorpiDocumento::ValoreOriginale(voci.at(1).testo(), zebra, nullptr))
                                              .riga();
            attesoImmagine += ListaTesto::Scrittore()
                                  .testo(voci.at(0).testo())
                                  .testo(CorpiDocumento::ValoreImmagine(voci.at(1).testo(), nullptr))
                                  .riga();
        }
        // The closing record is written without quotes, so the end of a section must also be
        // recognised outside the common form.
        file += QByteArray("x,[FineFormato") + sezione + "]\r\n";
    }
    EXPECT_EQ(CorpiDocumento::CorpoOriginale(file, QStringLiteral("Ufficio"), nullptr), attesoOriginale[0]);
    EXPECT_EQ(CorpiDocumento::CorpoOriginale(file, QStringLiteral("Zebra 1"), nullptr), attesoOriginale[1]);
    EXPECT_EQ(CorpiDocumento::CorpoImmagine(file, nullptr), attesoImmagine);
    // a record of one item before the section ends the reading as the reader does
    EXPECT_THROW(CorpiDocumento::CorpoOriginale("solo\r\n" + file, QStringLiteral("Ufficio"), nullptr), VelmoraError);
}

// A body as the list-text reader gives it: the file cut into lines, each line's first two items; nullopt where
// the reader fails (a line of one item, the file ending before the section does).
std::optional<QByteArray> Riferimento(const QByteArray& file, const QString& apertura, const QString& chiusura,
                                      bool originale)
{
    const QStringList righe = ListaTesto::Righe(file);
    qsizetype i = 0;
    QString etichetta, valore;
    // Reads the next record into etichetta and valore, which both loops below share; false stands
    // for either failure, no line left or fewer than two items.
    const auto coppia = [&] {
        if (i >= righe.size())
            return false;
        const auto voci = ListaTesto::LeggiRiga(righe[i++]);
        if (voci.size() < 2)
            return false;
        etichetta = voci[0].testo();
        valore = voci[1].testo();
        return true;
    };
    do
        if (!coppia())
            return std::nullopt;
    while (valore != apertura);
    QByteArray corpo;
    for (;;) {
        if (!coppia())
            return std::nullopt;
        // The closing record itself is not written. Records gathered before a failure are dropped,
        // as the bodies are when the reading throws.
        if (valore == chiusura)
            return corpo;
        // The false for the Zebra printer goes with the name "Ufficio" used by the callers; a name
        // containing "ZEBRA" would need true here.
        const QString v = originale ? CorpiDocumento::ValoreOriginale(valore, false, nullptr)
                                    : CorpiDocumento::ValoreImmagine(valore, nullptr);
        corpo += ListaTesto::Scrittore().testo(etichetta).testo(v).riga();
    }
}

template <typename Corpo>
std::optional<QByteArray> Esito(const Corpo& corpo)
{
    try {
        return corpo();
    } catch (const VelmoraError& errore) {
        // A body that cannot be read must fail with error 62, the number OltreLaFine raises; any
        // other number fails the test even where a failure was expected.
        EXPECT_EQ(errore.Number(), 62);
        return std::nullopt;
    }
}

// Odd records and sections read in place give what the reader gives, the image body taken up after the
// original one as well as on its own.
TEST(CorpiDocumento, RecordInsolitiComeIlLettoreDiTesto)
{
    const QByteArray o = "\"x\",\"[InizioFormatoOriginale]\"\r\n", fo = "\"x\",\"[FineFormatoOriginale]\"\r\n";
    const QByteArray i = "\"x\",\"[InizioFormatoImmagine]\"\r\n", fi = "\"x\",\"[FineFormatoImmagine]\"\r\n";
    const QByteArray testa = "\"Tipo documento\",2\r\n";
    const QByteArray corpo = "\"Riga 1\",\"uno\"\r\n\"Riga 2\",\"[%$F01]due[%$OAS]\"\r\n";
    // Some cases sit on the limits of the in-place reading: "","  is four characters, the shortest
    // record of the common form, while "," is one short and takes the reader's rules. Others put
    // the image opening inside the original section or before it. With the opening as first record
    // of the original section, the image body has five records: two lines, the original closing
    // taken as an ordinary line, and two more.
    const QByteArray casi[] = {
        testa + o + corpo + fo + i + corpo + fi,
        testa + o + "\"Ri\"ga\",\"a\"b\"c\r\n\"Riga\",\"a\",b\r\n\"Riga\" ,\"v\"\r\n  \"Riga\",  \"v\"  \r\n" + fo + i + fi,
        testa + o + "\"Riga 1\",\r\n\"\",\"\"\r\n\"\",\"\r\n\",\"\r\n" + fo + i + fi,
        testa + o + "\"Riga 1\"\r\n" + fo + i + fi,
        testa + o + "\r\n" + fo + i + fi,
        testa + o + corpo + fo + i + corpo,
        testa + o + corpo + i + corpo + fi,
        testa + o + corpo + fo + i + "\"Riga 1\",\"senza fine",
        "\"Tipo\",2\r\"x\",\"[InizioFormatoOriginale]\"\r\"Riga\",\"a\"\r\r\n\"x\",\"[FineFormatoOriginale]\"\r" + i + fi,
        testa + o + "\"Riga\",\"a\nb\"\r\n\"Ri\nga\",\"c\"\n\r\n" + fo + i + "\"Riga\",\"\n\"\r\n" + fi,
        testa + o + "\"Riga\",\"[InizioFormatoImmagine]\"\r\n" + corpo + fo + corpo + fi,
        testa + o + corpo + "\"x\",\"[InizioFormatoImmagine]\r\n" + fo + corpo + fi,
        testa + i + corpo + fi + o + corpo + fo,
        testa + fo + o + corpo + fi + fo + i + corpo + fi,
        testa + "x , [InizioFormatoOriginale] \t\r\nRiga 1,uno,due\r\n\"Riga 2\" x,\"v\"\r\nx,[FineFormatoOriginale]" + i + fi,
        testa + o + corpo + fo + "\"x\"\r\n" + i + corpo + fi,
        testa + o + corpo + fo,
        testa + o + "\"Riga ^1\",\"a\x01b\"\r\n\"Riga 2\",\"a^b\"\r\n" + fo + i + "\"Riga ^\",\"^\x01\"\r\n" + fi,
        QByteArray(),
    };
    for (const QByteArray& file : casi) {
        SCOPED_TRACE(file.toStdString());
        const auto originale = Riferimento(file, QStringLiteral("[InizioFormatoOriginale]"),
                                           QStringLiteral("[FineFormatoOriginale]"), true);
        const auto immagine = Riferimento(file, QStringLiteral("[InizioFormatoImmagine]"),
                                          QStringLiteral("[FineFormatoImmagine]"), false);
        EXPECT_EQ(Esito([&] { return CorpiDocumento::CorpoOriginale(file, QStringLiteral("Ufficio"), nullptr); }),
                  originale);
        EXPECT_EQ(Esito([&] { return CorpiDocumento::CorpoImmagine(file, nullptr); }), immagine);
        CorpiDocumento corpi(file);
        // Originale sets the resume position only when it returns, so the continued walk is tried
        // only for files whose original body could be read.
        if (Esito([&] { return corpi.Originale(QStringLiteral("Ufficio"), nullptr); })) {
            EXPECT_EQ(Esito([&] { return corpi.Immagine(nullptr); }), immagine);
        }
    }
}

} // namespace
