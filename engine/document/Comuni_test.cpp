/*
 * Runs the routines of Comuni against tables of inputs and expected results, with SCOPED_TRACE
 * naming the row that fails. LogProva collects log records in memory for the tests that check
 * logging, while CartellaTemporanea supplies the folders for those that touch files. Each test
 * builds its own fixtures, so none depends on another having run.
 */
#include "engine/document/Comuni.h"

#include "common/Cp1252.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "common/testsupport/FusoOrario.h"
#include "components/log/ObjLogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

namespace {

// An open log in a temporary folder that keeps the records it writes.
struct LogProva {
    // Declared before log and so destroyed after it: the folder outlives the open log.
    CartellaTemporanea cartella;
    ObjLogs log;
    std::vector<std::pair<QString, LogTipiEventi>> righe;

    LogProva()
    {
        // The connection is made after the log is opened, so righe starts empty and holds just the
        // records that follow. The lambda keeps this, so a LogProva must stay where it was built.
        log.InizializzaLog(QStringLiteral("Velcore"), cartella.path(), false);
        QObject::connect(&log, &ObjLogs::ObjLogsAventoAccodato, &log,
                         [this](const QString& t, LogTipiEventi tipo) { righe.emplace_back(t, tipo); });
    }
};

} // namespace

TEST(LeggiValoreTag, EsitiPerTipoDiValore)
{
    struct Caso {
        const char* tag;
        const char* riga;
        int tipo;
        const char* atteso;
    };
    // The value starts at the first "=", so "x=1 [Tag]=2" gives "1 [Tag]=2". "12,5" is accepted as
    // a number but read up to the comma, giving "12". "Sì" is neither "S" nor "SI" and gives "0",
    // and the unknown kind 9 returns the trimmed text.
    const Caso casi[] = {
        {"[FormatoDocumento]", "[formatodocumento]=  2 ", 0, "2"},
        {"[IDDOCUMENTO]", "[IdDocumento]=  A  B  ", 0, "A  B"},
        {"[Tag]", "[Tag]=", 0, "VALORE TAG OMESSO"},
        {"[Tag]", "[Tag]=    ", 1, "VALORE TAG OMESSO"},
        {"[Tag]", "[Tag]", 0, "VALORE TAG OMESSO"},
        {"[Tag]", "[Altro]=5", 0, "TAG NON TROVATO"},
        {"[Tag]", "x=1 [Tag]=2", 0, "1 [Tag]=2"},
        {"[N]", "[N]=007", 1, "7"},
        {"[N]", "[N]=000", 1, "0"},
        {"[N]", "[N]=123456789012345", 1, "123456789012345"},
        {"[N]", "[N]= -12 ", 1, "-12"},
        {"[N]", "[N]=12a", 1, "VALORE TAG NON VALIDO"},
        {"[N]", "[N]=12,5", 1, "12"},
        {"[D]", "[D]=5/3/2024", 2, "05/03/2024"},
        {"[D]", "[D]=31/12/1999 10.30", 2, "31/12/1999"},
        {"[D]", "[D]=31/02/2024", 2, "VALORE TAG NON VALIDO"},
        {"[D]", "[D]=29/02/2024", 2, "29/02/2024"},
        {"[D]", "[D]=29/02/2023", 2, "VALORE TAG NON VALIDO"},
        {"[D]", "[D]=16/13/2026", 2, "VALORE TAG NON VALIDO"},
        {"[D]", "[D]=domani", 2, "VALORE TAG NON VALIDO"},
        {"[O]", "[O]=9.05", 3, "09.05"},
        {"[O]", "[O]=10.30.45", 3, "10.30"},
        {"[O]", "[O]=23:59", 3, "23.59"},
        {"[O]", "[O]=25.00", 3, "VALORE TAG NON VALIDO"},
        {"[O]", "[O]=10.61", 3, "VALORE TAG NON VALIDO"},
        {"[O]", "[O]=presto", 3, "VALORE TAG NON VALIDO"},
        {"[C]", "[C]=S", 4, "-1"},
        {"[C]", "[C]=si", 4, "-1"},
        {"[C]", "[C]=Sì", 4, "0"},
        {"[C]", "[C]=N", 4, "0"},
        {"[C]", "[C]=yes", 4, "0"},
        {"[C]", "[C]= testo ", 9, "testo"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riga);
        EXPECT_EQ(Comuni::LeggiValoreTag(QString::fromUtf8(c.tag), QString::fromUtf8(c.riga), c.tipo),
                  QString::fromUtf8(c.atteso));
        // The same row in the code page's bytes must give the same result, which keeps the two
        // overloads in step.
        const QByteArray byte = Cp1252::encode(QString::fromUtf8(c.riga));
        EXPECT_EQ(Comuni::LeggiValoreTag(QString::fromUtf8(c.tag), QByteArrayView(byte), c.tipo),
                  QString::fromUtf8(c.atteso));
    }
}

TEST(LeggiValoreTag, SuiByteComeSulTestoDecodificato)
{
    struct Caso {
        const char* tag;   // UTF-8
        const char* riga;  // the code page's bytes
        const char* atteso;
    };
    // Some literals are split after \xdf because the hex escape would otherwise take in the "A"
    // that follows. An empty tag is found in every line, while \xc1 is not a plain A, so that row
    // finds no tag.
    const Caso casi[] = {
        {"[Ripassa]", "[RIPA\xdf" "A]=1", "1"},               // the sharp s is "SS" in upper case
        {"[Ripassa]", "[ripa\xdf" "a]=\xdf", "\xc3\x9f"},
        {"[Tag]", "[tAg]= \x80 prezzo \x9f ", "\xe2\x82\xac prezzo \xc5\xb8"},
        {"[Tag]", "[T\xc1G]=1", "TAG NON TROVATO"},
        {"[\xc3\x80Tag]", "[\xe0tag]=2", "2"},                 // a tag beyond ASCII: à is À in upper case
        {"[Tag]", "[Ta", "TAG NON TROVATO"},
        {"", "x=1", "1"},
        {"[Tag]", "", "TAG NON TROVATO"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riga);
        const QString tag = QString::fromUtf8(c.tag);
        const QByteArray riga(c.riga);
        const QString suiByte = Comuni::LeggiValoreTag(tag, QByteArrayView(riga), Comuni::TagTesto);
        // The text overload is the reference here; the fixed value below catches a mistake that
        // both overloads share.
        EXPECT_EQ(suiByte, Comuni::LeggiValoreTag(tag, Cp1252::decode(riga), Comuni::TagTesto));
        EXPECT_EQ(suiByte, QString::fromUtf8(c.atteso));
    }
}

TEST(DeterminaFormatoDocumento, TipoDallaPrimaRigaDelTag)
{
    struct Caso {
        const char* contenuto;
        enmTipoDocumento atteso;
    };
    // A missing value or a 9 on the first tag line gives vltdErrato although a valid line follows.
    // " 02 " loses its blanks and its leading zero and reads as 2, while "2a" is not a number.
    const Caso casi[] = {
        {"[INIZIODOCUMENTO]\r\n[FORMATODOCUMENTO]=1\r\n", vltdFax},
        {"[FormatoDocumento]= 02 \r\n", vltdStampa},
        {"[formatodocumento]=3", vltdEmail},
        {"x\r\n[FORMATODOCUMENTO]=4\r\n", vltdComando},
        {"[FORMATODOCUMENTO]=2a\r\n", vltdErrato},
        {"[FORMATODOCUMENTO]=5\r\n", vltdErrato},
        {"[FORMATODOCUMENTO]\r\n[FORMATODOCUMENTO]=1\r\n", vltdErrato},
        {"[FORMATODOCUMENTO]=9\r\n[FORMATODOCUMENTO]=1\r\n", vltdErrato},
        {"[IDDOCUMENTO]=1\r\n", vltdErrato},
        {"", vltdErrato},
    };
    CartellaTemporanea cartella;
    LogProva log;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.contenuto);
        cartella.scrivi(QStringLiteral("blocco.txt"), QByteArray(c.contenuto));
        EXPECT_EQ(Comuni::DeterminaFormatoDocumento(QStringLiteral("blocco.txt"), cartella.path(), &log.log), c.atteso);
    }
    // The folder comes with its closing slash and the log is null: neither may matter, and a
    // missing file gives vltdErrato rather than an exception.
    EXPECT_EQ(Comuni::DeterminaFormatoDocumento(QStringLiteral("manca.txt"), cartella.path() + QLatin1Char('/'), nullptr),
              vltdErrato);
    // righe holds the records of all the rows in order, so its ends are the entry of the first
    // call and the exit of the last.
    ASSERT_FALSE(log.righe.empty());
    EXPECT_EQ(log.righe.front().first, QStringLiteral("DeterminaFormatoDocumento Entra"));
    EXPECT_EQ(log.righe.back().first, QStringLiteral("DeterminaFormatoDocumento Esce"));
}

TEST(SvuotaDirectory, CancellaSoloIFileDirettamenteNellaCartella)
{
    CartellaTemporanea cartella;
    LogProva log;
    cartella.scrivi(QStringLiteral("a.txt"), "a");
    cartella.scrivi(QStringLiteral("b.tif"), "b");
    cartella.scrivi(QStringLiteral("sotto/c.txt"), "c");
    // The target lies in a second folder, so its survival shows that the link was not followed.
    CartellaTemporanea fuori;
    const QString bersaglio = fuori.scrivi(QStringLiteral("bersaglio.txt"), "t");
    QFile::link(bersaglio, cartella.file(QStringLiteral("collegamento")));

    Comuni::SvuotaDirectory(cartella.path(), &log.log);

    EXPECT_FALSE(QFileInfo::exists(cartella.file(QStringLiteral("a.txt"))));
    EXPECT_FALSE(QFileInfo::exists(cartella.file(QStringLiteral("b.tif"))));
    EXPECT_TRUE(QFileInfo::exists(cartella.file(QStringLiteral("sotto/c.txt"))));
    EXPECT_TRUE(QFileInfo::exists(bersaglio));
    ASSERT_EQ(log.righe.size(), 2u);
    EXPECT_EQ(log.righe[0], std::make_pair(QStringLiteral("SvuotaDirectory Entra <") + cartella.path() + ">", lgmInformazione));
    EXPECT_EQ(log.righe[1], std::make_pair(QStringLiteral("SvuotaDirectory Esce"), lgmInformazione));
}

TEST(SvuotaDirectory, UnaCartellaMancanteNonEUnErrore)
{
    CartellaTemporanea cartella;
    EXPECT_NO_THROW(Comuni::SvuotaDirectory(cartella.file(QStringLiteral("manca")), nullptr));
}

TEST(CopiaFileSenzaNul, SostituisceINulEIByteDellaCodepage850)
{
    // Holds each byte value once, so the converted bytes and those that must pass unchanged are
    // checked together.
    QByteArray tutti;
    for (int b = 0; b < 256; ++b)
        tutti += char(b);
    QByteArray atteso = tutti;
    const std::pair<int, int> tabella[] = {{0, 239},   {133, 224}, {138, 232}, {130, 233}, {141, 236},
                                           {149, 242}, {151, 249}, {248, 176}, {184, 169}, {169, 174}};
    for (const auto& [letto, scritto] : tabella)
        atteso[letto] = char(scritto);

    struct Caso {
        const char* nome;
        QByteArray contenuto;
        QByteArray risultato;
    };
    // 256 * 40 is 10240 bytes, 1280 full groups of eight; the extra NUL of the next row is left
    // over as a tail and must still become 239.
    const Caso casi[] = {
        {"ogni byte", tutti, atteso},
        {"un blocco esatto", tutti.repeated(40), atteso.repeated(40)},
        {"un blocco e un byte", tutti.repeated(40) + QByteArray(1, '\0'), atteso.repeated(40) + char(239)},
        {"vuoto", QByteArray(), QByteArray()},
    };
    CartellaTemporanea lavoro;
    QDir(lavoro.path()).mkpath(QStringLiteral("TmpVelSrv"));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString file = lavoro.scrivi(QStringLiteral("TmpVelSrv/arrivo.evl"), c.contenuto);
        Comuni::CopiaFileSenzaNul(lavoro.path(), file);
        EXPECT_EQ(lavoro.leggi(QStringLiteral("TmpVelSrv/arrivo.evl")), c.risultato);
        // The work file was renamed over the arriving file, so nothing is left under its own name.
        EXPECT_FALSE(QFileInfo::exists(lavoro.file(QStringLiteral("TmpVelSrv/Tmp_char0S.txt"))));
    }
}

TEST(CopiaFileSenzaNul, UnFileMancanteArrivaAlChiamante)
{
    CartellaTemporanea lavoro;
    QDir(lavoro.path()).mkpath(QStringLiteral("TmpVelSrv"));
    try {
        Comuni::CopiaFileSenzaNul(lavoro.path(), lavoro.file(QStringLiteral("manca.evl")));
        ADD_FAILURE() << "no error raised";
    } catch (const VelmoraError& errore) {
        // 53 is raised when the source cannot be opened, before the work file is touched.
        EXPECT_EQ(errore.Number(), 53);
    }
}

TEST(ConvertiComandiCatalogo, SequenzeDiAttivazioneEDisattivazione)
{
    const QString nul(QChar(0xEF));
    struct Caso {
        const char* catalogo;
        QString attivazione;
        QString disattivazione;
    };
    // Each half is judged alone: an "x" or a 256 among the first seven numbers empties just the
    // activation, while a total of 13 or 15 numbers empties both. -3 becomes 239 like a zero, 128
    // decodes to U+20AC, and the empty eighth part of that row is no number, so its deactivation
    // is empty.
    const Caso casi[] = {
        {"27;69;0;0;0;0;0;27;70;0;0;0;0;0", QStringLiteral("\x1b" "E") + nul.repeated(5),
         QStringLiteral("\x1b" "F") + nul.repeated(5)},
        {"27;69;0;0;0;0;0;27;70;0;0;0;0;0;", QStringLiteral("\x1b" "E") + nul.repeated(5),
         QStringLiteral("\x1b" "F") + nul.repeated(5)},
        {"27;69;0;0;0;0;0;27;70;0;0;0;0", QString(), QString()},
        {"27;69;0;0;0;0;0;27;70;0;0;0;0;0;0", QString(), QString()},
        {"27;x;0;0;0;0;0;27;70;0;0;0;0;0", QString(), QStringLiteral("\x1b" "F") + nul.repeated(5)},
        {"256;0;0;0;0;0;0;1;2;3;4;5;6;7", QString(), QStringLiteral("\x01\x02\x03\x04\x05\x06\x07")},
        {"-3;128;255;0;0;0;0;;0;0;0;0;0;0", nul + QChar(0x20AC) + QChar(0xFF) + nul.repeated(4), QString()},
        {"2,5;0;0;0;0;0;0;0;0;0;0;0;0;0", QString(), nul.repeated(7)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.catalogo);
        EXPECT_EQ(Comuni::ConvertiComandiCatalogo(QString::fromLatin1(c.catalogo), true), c.attivazione);
        EXPECT_EQ(Comuni::ConvertiComandiCatalogo(QString::fromLatin1(c.catalogo), false), c.disattivazione);
    }
}

TEST(ConvertiDataFaxManJr, OraLocaleConLOraLegale)
{
    struct Caso {
        const char* fuso;
        qint32 secondi;
        QDateTime atteso;
    };
    // 1719792000 is midnight UTC on 1 July 2024, which Rome shows as 02:00; 1704067200, midnight
    // UTC on 1 January, shows as 01:00.
    const Caso casi[] = {
        {"Europe/Rome", 0, QDateTime(QDate(1970, 1, 1), QTime(1, 0))},
        {"Europe/Rome", 1719792000, QDateTime(QDate(2024, 7, 1), QTime(2, 0))},   // summer time
        {"Europe/Rome", 1704067200, QDateTime(QDate(2024, 1, 1), QTime(1, 0))},
        {"UTC", 1719792000, QDateTime(QDate(2024, 7, 1), QTime(0, 0))},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.fuso) + " " + std::to_string(c.secondi));
        // Lives for one row, so that each row is converted under its own zone.
        FusoOrario fuso(c.fuso);
        EXPECT_EQ(Comuni::ConvertiDataFaxManJr(c.secondi).toDateTime(), c.atteso);
    }
}

TEST(TagPagina, ParametroEstrattoERigaSenzaTag)
{
    struct Caso {
        const char* tag;
        quint8 lunghezza;
        const char* riga;
        const char* risultato;
        const char* rigaDopo;
        bool avviso;
    };
    // Length 13 leaves two characters between the 10 of the tag and its bracket. In
    // "[%$STAMPAF123]" the thirteenth character is "3", so the text stays and a warning is logged;
    // in "ab[%$STAMPAF1" the bracket's place, 14, is beyond the end. A tag in lower case counts as
    // missing, without a warning.
    const Caso casi[] = {
        {"[%$STAMPAF", 13, "abc[%$STAMPAF12]def", "12", "abcdef", false},
        {"[%$STAMPAF", 13, "[%$STAMPAF12]a[%$STAMPAF12]", "12", "a", false},
        {"[%$STAMPAF", 13, "[%$STAMPAF12]a[%$STAMPAF34]", "12", "a[%$STAMPAF34]", false},
        {"[%$STAMPAF", 13, "abc[%$STAMPAF123]", "", "abc[%$STAMPAF123]", true},
        {"[%$STAMPAF", 13, "ab[%$STAMPAF1", "", "ab[%$STAMPAF1", true},
        {"[%$STAMPAF", 13, "[%$stampaf12]", "", "[%$stampaf12]", false},
        {"[%$STAMPAF", 13, "nessun tag", "", "nessun tag", false},
        {"[%$FR]", 6, "x[%$FR]y[%$FR]", "-1", "xy", false},
        {"[%$FR]", 6, "xy", "", "xy", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riga);
        // A fresh log for each row keeps the count of warnings to that row.
        LogProva log;
        QString riga = QString::fromLatin1(c.riga);
        EXPECT_EQ(Comuni::TagPagina(QString::fromLatin1(c.tag), c.lunghezza, riga, &log.log), QString::fromLatin1(c.risultato));
        EXPECT_EQ(riga, QString::fromLatin1(c.rigaDopo));
        if (c.avviso) {
            ASSERT_EQ(log.righe.size(), 1u);
            EXPECT_EQ(log.righe[0],
                      std::make_pair(QStringLiteral("TagPagina> Non è stata trovata la ']' del tag '") + c.tag + "'", lgmAvviso));
        } else {
            EXPECT_TRUE(log.righe.empty());
        }
    }
}

TEST(DataNonImpostata, SoloLaDataZero)
{
    EXPECT_TRUE(Comuni::DataNonImpostata(VbDate()));
    EXPECT_TRUE(Comuni::DataNonImpostata(VbDate(VbDate::zeroDate(), QTime(0, 0))));
    // The zero day with a time of 10:00 counts as set: day and time must both be zero.
    EXPECT_FALSE(Comuni::DataNonImpostata(VbDate(VbDate::zeroDate(), QTime(10, 0))));
    EXPECT_FALSE(Comuni::DataNonImpostata(VbDate(QDate(2024, 1, 1))));
}

TEST(FileDisponibile, UnFileAncoraInScritturaNonEDisponibile)
{
    CartellaTemporanea cartella;
    cartella.scrivi(QStringLiteral("pronto.pdf"), "%PDF");
    // A folder with a file's name must be refused although it exists.
    QDir(cartella.path()).mkpath(QStringLiteral("cartella.pdf"));
    EXPECT_TRUE(Comuni::FileDisponibile(cartella.path(), QStringLiteral("pronto.pdf")));
    EXPECT_TRUE(Comuni::FileDisponibile(cartella.path() + QLatin1Char('/'), QStringLiteral("pronto.pdf")));
    EXPECT_FALSE(Comuni::FileDisponibile(cartella.path(), QStringLiteral("manca.pdf")));
    EXPECT_FALSE(Comuni::FileDisponibile(cartella.path(), QStringLiteral("cartella.pdf")));

    QFile inScrittura(cartella.file(QStringLiteral("in_scrittura.pdf")));
    ASSERT_TRUE(inScrittura.open(QIODevice::WriteOnly));
    inScrittura.write("%PDF");
    // The bytes have reached the system, but the descriptor stays open for writing, and that alone
    // refuses the read lease, even within one process. Closing it is what makes the file available
    // below.
    inScrittura.flush();
    EXPECT_FALSE(Comuni::FileDisponibile(cartella.path(), QStringLiteral("in_scrittura.pdf")));
    inScrittura.close();
    EXPECT_TRUE(Comuni::FileDisponibile(cartella.path(), QStringLiteral("in_scrittura.pdf")));
}

TEST(CalcolaAreaDestinazionePoporzionale, AdattamentoCentrato)
{
    struct Caso {
        qint32 ls, as, ld, ad;
        bool allarga;
        qint32 sinistra, alto, larghezza, altezza;
    };
    // The first two rows differ only in the flag: 100 x 50 stays as it is at 150, 175, or grows to
    // 400 x 200. 300 x 300 is too large for its area, so there the flag makes no difference.
    const Caso casi[] = {
        {100, 50, 400, 400, false, 150, 175, 100, 50},
        {100, 50, 400, 400, true, 0, 100, 400, 200},
        {300, 300, 200, 100, false, 50, 0, 100, 100},
        {300, 300, 200, 100, true, 50, 0, 100, 100},
        {101, 50, 400, 400, false, 150, 175, 101, 50},   // 149,5 to the even 150
        {103, 50, 400, 400, false, 148, 175, 103, 50},   // 148,5 to the even 148
        {200, 100, 400, 200, true, 0, 0, 400, 200},      // equal ratios fill the height
        {0, 0, 0, 0, true, -1, -1, -1, -1},              // zero sizes: nothing set
        {70000, 70000, 40000, 50000, true, -1, -1, 40000, -1},  // the 32-bit product overflows: the fit stops
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.ls) + "x" + std::to_string(c.as) + " in " + std::to_string(c.ld) + "x"
                     + std::to_string(c.ad));
        // The results start at -1, which no row expects as a computed value, so a -1 in the table
        // marks a field left untouched.
        Comuni::udtAreaProporzionale area{c.ls, c.as, c.ld, c.ad, -1, -1, -1, -1};
        Comuni::CalcolaAreaDestinazionePoporzionale(area, c.allarga);
        EXPECT_EQ(area.Sinistra, c.sinistra);
        EXPECT_EQ(area.Alto, c.alto);
        EXPECT_EQ(area.Larghezza, c.larghezza);
        EXPECT_EQ(area.Altezza, c.altezza);
    }
}
