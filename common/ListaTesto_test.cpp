/*
 * Checks that what Scrittore writes and what LeggiRiga, Righe and LeggiFile read follow one
 * format. The writer tests compare exact bytes, and two of them feed the written line back through
 * Righe and LeggiRiga; others cover splitting, conversions and line cutting on their own. Text and
 * bytes run through the same cases, because both instances of VociRigaDi and both overloads of
 * RigheDi have to cut alike. The last test goes through a file on disk and back to identical
 * bytes.
 */
#include "common/ListaTesto.h"

#include "common/Cp1252.h"
#include "common/Percorsi.h"
#include "common/testsupport/CartellaTemporanea.h"

#include <gtest/gtest.h>

using namespace ListaTesto;

// Negative zero is expected as a plain 0 and 1e20 as 1E+20, while è and € become the single bytes
// E8 and 80. A record without items is still a line, made of CR LF alone.
TEST(ListaTesto, ScrittoreComeWrite)
{
    // The chained calls return a reference to a temporary Scrittore, so record has to be a copy
    // and not a reference.
    struct Caso { QByteArray attesa; Scrittore record; };
    const Caso casi[] = {
        {"\"Tipo documento\",2\r\n", Scrittore().testo("Tipo documento").intero(2)},
        {"\"\",-1,0\r\n", Scrittore().testo("").flag(true).flag(false)},
        {"-17,,\"x\"\r\n", Scrittore().intero(-17).vuoto().testo("x")},
        {"1.5,0.25,-3,0,1E+20\r\n", Scrittore().decimale(1.5).decimale(0.25).decimale(-3).decimale(-0.0).decimale(1e20)},
        {"\"caff\xE8 \x80\"\r\n", Scrittore().testo(QStringLiteral("caffè €"))},
        {"\r\n", Scrittore()},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.attesa.toStdString());
        EXPECT_EQ(c.record.riga(), c.attesa);
    }
}

TEST(ListaTesto, UnTestoNonPuoRompereIlRecord)
{
    const QByteArray riga = Scrittore().testo("a\"b\r\nc").intero(1).riga();
    // CR and LF become one blank each, hence the two blanks between b and c. The literal is split
    // after \xF0 because the hex escape would otherwise take the following b as one more digit.
    EXPECT_EQ(riga, QByteArray("\"a\xF0" "b  c\",1\r\n"));
    // LeggiRiga gets a view into a temporary list that lives until the statement ends; the items
    // it returns hold their own QString.
    const auto voci = LeggiRiga(Righe(riga).front());
    ASSERT_EQ(voci.size(), 2u);
    EXPECT_EQ(voci[1].intero(), 1);
}

// The zero day is 1899-12-30, so a value on that day is written as a time alone, while 1899-12-29
// keeps its day part. Years are padded to four digits, as 0850 shows. Each value must also read
// back equal.
TEST(ListaTesto, DateScritteELetteNelleTreForme)
{
    struct Caso { VbDate valore; QByteArray scritta; };
    const Caso casi[] = {
        {VbDate(QDate(2024, 3, 9), QTime(7, 5, 3)), "#2024-03-09 07:05:03#"},
        {VbDate(QDate(2024, 3, 9)), "#2024-03-09#"},
        {VbDate(VbDate::zeroDate(), QTime(23, 59, 59)), "#23:59:59#"},
        {VbDate(), "#00:00:00#"},
        {VbDate(QDate(1899, 12, 29), QTime(6, 0)), "#1899-12-29 06:00:00#"},
        {VbDate(QDate(850, 1, 2)), "#0850-01-02#"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.scritta.toStdString());
        const QByteArray riga = Scrittore().data(c.valore).riga();
        EXPECT_EQ(riga, c.scritta + "\r\n");
        const auto voci = LeggiRiga(Righe(riga).front());
        ASSERT_EQ(voci.size(), 1u);
        EXPECT_EQ(voci[0].data(), c.valore);
    }
    // the zero date-time reads in both forms
    EXPECT_EQ(Voce("#1899-12-30#", false).data(), VbDate());
    EXPECT_EQ(Voce("#00:00:00#", false).data(), VbDate());
}

// Text between a closing quote and the next comma is dropped, a quote left open takes the rest of
// the line, and a comma at the end adds one empty item: "1,,3," gives four. A tab counts as a
// blank.
TEST(ListaTesto, LetturaDelleVociComeInput)
{
    // quotato tells an empty text written as two quotes from an item with nothing in it, since
    // testo is empty for both.
    struct Attesa { QString testo; bool quotato; };
    struct Caso { QString riga; std::vector<Attesa> voci; };
    const Caso casi[] = {
        {"\"Etichetta\",12", {{"Etichetta", true}, {"12", false}}},
        {"  \" a, b \" , 7 ,x y ", {{" a, b ", true}, {"7", false}, {"x y", false}}},
        {"\"a\"junk,2", {{"a", true}, {"2", false}}},
        {"1,,3,", {{"1", false}, {"", false}, {"3", false}, {"", false}}},
        {"\"senza fine", {{"senza fine", true}}},
        {"\"caff\u00E8 \u20AC\",\u00E8 ,\t\"", {{"caff\u00E8 \u20AC", true}, {"\u00E8", false}, {"", true}}},
        {"#2024-01-02 10:00:00#,-1", {{"#2024-01-02 10:00:00#", false}, {"-1", false}}},
        {"", {{"", false}}},
        {"\"\"", {{"", true}}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riga.toStdString());
        const auto voci = LeggiRiga(c.riga);
        ASSERT_EQ(voci.size(), c.voci.size());
        for (size_t i = 0; i < voci.size(); ++i) {
            EXPECT_EQ(voci[i].testo(), c.voci[i].testo);
            EXPECT_EQ(voci[i].quotato(), c.voci[i].quotato);
        }
        // the file's bytes split alike
        const QByteArray byte = Cp1252::encode(c.riga);
        // lettore and testo are views into byte, which therefore has to outlive them.
        VociRigaByte lettore(byte);
        QByteArrayView testo;
        bool quotato = false;
        for (const Attesa& attesa : c.voci) {
            ASSERT_TRUE(lettore.Prossima(testo, quotato));
            EXPECT_EQ(Cp1252::decode(testo.data(), testo.size()), attesa.testo);
            EXPECT_EQ(quotato, attesa.quotato);
        }
        // Catches a reader that splits off one item too many, for instance after a comma at the
        // end.
        EXPECT_FALSE(lettore.Prossima(testo, quotato));
    }
}

// The halves 2.5 and 3.5 give 2 and 4, which tells rounding to even from rounding up. Twenty nines
// do not fit a qint64, so intero() is empty while decimale() and flag() still answer. Text that is
// no number gives nullopt and not zero.
TEST(ListaTesto, ConversioniDelleVoci)
{
    struct Caso { QString testo; std::optional<qint64> intero; std::optional<double> decimale; std::optional<bool> flag; };
    const Caso casi[] = {
        {"-1", -1, -1.0, true},
        {"0", 0, 0.0, false},
        {"42", 42, 42.0, true},
        {"2.5", 2, 2.5, true},
        {"3.5", 4, 3.5, true},
        {"1E+3", 1000, 1000.0, true},
        {"#TRUE#", std::nullopt, std::nullopt, true},
        {"#false#", std::nullopt, std::nullopt, false},
        {"True", std::nullopt, std::nullopt, true},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, 1e20, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        // Building the item directly skips the splitting, which would have cut "1,5" at its comma.
        const Voce v(c.testo, false);
        EXPECT_EQ(v.intero(), c.intero);
        EXPECT_EQ(v.decimale(), c.decimale);
        EXPECT_EQ(v.flag(), c.flag);
    }
    // Days and hours that do not exist are refused, and so is a date without its number signs; a
    // time without seconds is accepted.
    struct Data { QString testo; bool valida; };
    const Data date[] = {
        {"#2024-02-30#", false}, {"#24:00:00#", false}, {"2024-01-01", false}, {"#2024-01-01 10:00#", true},
        {"##", false}, {"#x#", false},
    };
    for (const auto& d : date) {
        SCOPED_TRACE(d.testo.toStdString());
        EXPECT_EQ(Voce(d.testo, false).data().has_value(), d.valida);
    }
}

// A line end closes a line and does not open another: "a\r\nb\r\n" gives two lines, and empty
// content gives none.
TEST(ListaTesto, RigheSeparateDaCrLf)
{
    struct Caso { QByteArray contenuto; QStringList righe; };
    const Caso casi[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb\r\n", {"a\nb"}},
        {"\r\n\r\n", {"", ""}},
        {"", {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.contenuto.toStdString());
        EXPECT_EQ(Righe(c.contenuto), c.righe);
        QStringList daiByte;
        for (const QByteArrayView riga : RigheDi(QByteArrayView(c.contenuto)))
            daiByte.append(Cp1252::decode(riga.data(), riga.size()));
        EXPECT_EQ(daiByte, c.righe);
    }
}

// Lines cut from the bytes are those cut from the decoded text, every byte beside every line end.
TEST(ListaTesto, RigheDaiByteComeDalTesto)
{
    // Puts each of the 256 byte values right before and right after each kind of line end, so that
    // a CR or LF used as data also meets the CR or LF of the end.
    QByteArray contenuto;
    for (int b = 0; b < 256; ++b)
        for (const char* fine : {"\r\n", "\r", "\n", "\r\r\n", "\n\r"})
            contenuto += QByteArray(1, char(b)) + fine + char(b) + "x" + fine;
    // The added contents stop without a line end, on a lone CR, and on a CR that follows a full CR
    // LF.
    for (const QByteArray& c : {contenuto, contenuto + "coda", QByteArray("\r"), QByteArray("\r\n\r")}) {
        const QString testo = Cp1252::decode(c);
        const std::vector<QStringView> attese = RigheDi(QStringView(testo));
        const QStringList righe = Righe(c);
        ASSERT_EQ(size_t(righe.size()), attese.size());
        for (size_t i = 0; i < attese.size(); ++i) {
            EXPECT_EQ(righe[qsizetype(i)], attese[i].toString());
            // QString compares a null and an empty string as equal, so nullness needs a check of
            // its own.
            EXPECT_EQ(righe[qsizetype(i)].isNull(), attese[i].toString().isNull());
        }
    }
}

TEST(ListaTesto, FileRilettoIdenticoConISegnaposto)
{
    CartellaTemporanea cartella;
    // The bytes 81, 8D, 8F, 90 and 9D have no character assigned in Windows-1252, so they show
    // whether decoding and encoding keep such values.
    QByteArray contenuto;
    // 240 stands for a double quote and 239 for a NUL byte inside texts; both must survive untouched
    contenuto += Scrittore().testo("Riga").testo(QString::fromLatin1("x\xF0y\xEFz\x81\x8D\x8F\x90\x9D")).riga();
    contenuto += Scrittore().intero(3).flag(true).data(VbDate(QDate(2024, 5, 6), QTime(1, 2, 3))).riga();
    const QString percorso = cartella.file("prova.hst");
    ASSERT_TRUE(Percorsi::ScriviAtomico(percorso, contenuto));

    const auto record = LeggiFile(percorso);
    ASSERT_TRUE(record.has_value());
    ASSERT_EQ(record->size(), 2u);
    Scrittore primo;
    // The items of the first record are all texts, so testo() can write each of them back.
    for (const Voce& v : (*record)[0])
        primo.testo(v.testo());
    const auto& secondo = (*record)[1];
    // The second record is rebuilt by position, as number, flag and date; dereferencing the
    // optionals relies on each item converting.
    const QByteArray riscritto = primo.riga()
        + Scrittore().intero(*secondo[0].intero()).flag(*secondo[1].flag()).data(*secondo[2].data()).riga();
    EXPECT_EQ(riscritto, contenuto);
    EXPECT_FALSE(LeggiFile(cartella.file("manca.hst")).has_value());
}
