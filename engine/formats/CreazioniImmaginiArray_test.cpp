/*
 * Checks how a page row is split into command entries and how a picture is fitted into a box.
 * Dividi runs a row through AccodaComandoArray with a small fixed format and returns the entry
 * list, which the table tests compare text by text; two tag tests call ScomponiRigoComandiSpeciali
 * directly to see what remains of the row. Where a log line matters, the test builds its own
 * object on a test engine and looks the line up there.
 */
#include "engine/formats/CreazioniImmaginiArray.h"

#include "common/VelmoraError.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/formats/testsupport/MotoreFormatiProva.h"

#include <gtest/gtest.h>

namespace {

// The widths differ so that the end column of a run shows which mode measured it: "AB" ends at 20
// in tenths and at 12 when compressed.
ObjFormatoPagina FormatoProva()
{
    ObjFormatoPagina f;
    f.setLarghezzaDecimi(10);
    f.setLarghezzaCompresso(6);
    f.setLarghezzaDodicesimi(8);
    f.setLarghezzaDoppiaAltezza(20);
    return f;
}

// The step starts at the tenths width, 10, and passoFinale receives the value the row leaves
// behind. Without c a local object with no engine is used and nothing is logged.
QStringList Dividi(const QString& riga, quint8 modo, qint32* passoFinale = nullptr, CreazioniImmaginiArray* c = nullptr)
{
    CreazioniImmaginiArray locale;
    CreazioniImmaginiArray& creazione = c ? *c : locale;
    const ObjFormatoPagina formato = FormatoProva();
    const CComandiCaratteri comandi;
    qint32 passo = formato.LarghezzaDecimi();
    QStringList voci;
    creazione.AccodaComandoArray(0, riga, 240, passo, formato, comandi, modo, voci);
    if (passoFinale)
        *passoFinale = passo;
    return voci;
}

struct Caso {
    const char* nome;
    const char* riga;
    quint8 modo;
    QStringList attese;
};

const QString AB_CM_CD_EF = QStringLiteral("AB ]%$CM1[CD EF");

TEST(DivisioneRighe, CasiDellaTabella)
{
    const QString parola40 = QString(40, QLatin1Char('x'));
    // "AB " fills 0 to 30, the marker sets the step to 6, so "CD " runs from 30 to 48 and "EF" to
    // 60. In word mode a surplus blank makes no entry but still moves the column, which puts the
    // CD of "AB  CD" at 40; in string mode the blanks stay in one run.
    const Caso casi[] = {
        {"parola", "AB ]%$CM1[CD EF", vletAParola,
         {"000000200030AB ", "000000100000]%$CM1[", "000300200048CD ", "000480200060EF"}},
        {"carattere", "AB ]%$CM1[CD EF", vletACarattere,
         {"000000200010A", "000100200020B", "000000100000]%$CM1[", "000300200036C", "000360200042D",
          "000480200054E", "000540200060F"}},
        {"due blanchi", "AB  CD", vletAParola, {"000000200030AB ", "000400200060CD"}},
        {"tre blanchi in testa", "   AB", vletAParola, {"000300200050AB"}},
        {"stringa", "AB  CD", vlerAStringa, {"000000200060AB  CD"}},
        {"solo marcatore", "]%$GR1[", vletAParola, {"000000100000]%$GR1["}},
        {"solo blanchi", "    ", vletAParola, {}},
        {"QU1 come compresso", "]%$QU1[AB", vletAParola, {"000000100000]%$CM1[", "000000200012AB"}},
        {"marcatori in ordine di testo", "X]%$GR1[Y]%$CM1[Z", vletAParola,
         {"000000200010X", "000000100000]%$GR1[", "000100200020Y", "000000100000]%$CM1[", "000200200026Z"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Dividi(QString::fromUtf8(c.riga), c.modo), c.attese);
    }
}

TEST(DivisioneRighe, IlPassoImpostatoDaUnMarcatoreRestaPerLeRigheSeguenti)
{
    qint32 passo = 0;
    Dividi(AB_CM_CD_EF, vletAParola, &passo);
    EXPECT_EQ(passo, 6);
}

TEST(DivisioneRighe, ALunghezzaTagliaInPezziDiDiciassette)
{
    // 41 characters give pieces of 17, 17 and 7; at step 10 they end at 170, 340 and 410, and the
    // closing blank stays in the last piece.
    const QStringList voci = Dividi(QString(40, QLatin1Char('x')) + QLatin1Char(' '), vlerALunghezza);
    ASSERT_EQ(voci.size(), 3);
    EXPECT_EQ(voci[0], QStringLiteral("000000200170") + QString(17, QLatin1Char('x')));
    EXPECT_EQ(voci[1], QStringLiteral("001700200340") + QString(17, QLatin1Char('x')));
    EXPECT_EQ(voci[2], QStringLiteral("003400200410") + QString(6, QLatin1Char('x')) + QLatin1Char(' '));
}

TEST(DivisioneRighe, UnaColonnaOltreCinqueCifreVieneLimitataESegnalata)
{
    MotoreFormatiProva motore;
    CreazioniImmaginiArray creazione(motore.documenti);
    // One unbroken word of 10001 characters ends at 100010, which has six digits; clamped to 99999
    // it leaves the payload starting at position 13.
    const QStringList voci = Dividi(QString(10001, QLatin1Char('x')), vletAParola, nullptr, &creazione);
    ASSERT_EQ(voci.size(), 1);
    EXPECT_EQ(voci[0].left(12), QStringLiteral("0000002") + QStringLiteral("99999"));
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("fuori dal campo di 5 cifre")));
}

struct CasoTag {
    const char* nome;
    QString riga;
    QStringList attese;
    QString resto;
};

TEST(DivisioneRighe, TagSpeciali)
{
    // bar code: X Y W H, options 30 5 01, text flag 1, size 20, 5 data characters
    const QString barcode30 = QStringLiteral("[%$BARCODE00100020003000403050112005ABCDE]");
    const QString barcodeAperto = QStringLiteral("[%$BARCODE00100020003000403050112005ABCDEX");
    // image: X Y W H, transformation 4, rotation 999, fit 99, a 4-character name
    const QString immagine = QStringLiteral("[%$IMAGE0010002000300040499999004logo]");
    // An option out of range becomes zeros while the rest of its tag is kept: the bar code's 30
    // and 5 turn into 00 and 0, the image's 4, 999 and 99 into 0, 000 and 00. Tags are taken out
    // before the text is split, so the bar code entry precedes "A ". An unclosed bar code stays as
    // text, 42 characters ending at 420. The rotations 36000 and -0010 leave the row without
    // making an entry.
    const CasoTag casi[] = {
        {"barcode con opzioni fuori limite", QStringLiteral("A ") + barcode30,
         {QStringLiteral("00000030000000100020003000400000112005ABCDE"), QStringLiteral("000000200020A ")}, {}},
        {"barcode senza chiusura", barcodeAperto, {QStringLiteral("000000200420") + barcodeAperto}, {}},
        {"immagine con campi fuori limite", immagine,
         {QStringLiteral("0000005000000010002000300040000000004logo")}, {}},
        {"rotazione 36000", QStringLiteral("[%$ROTATE36000]AB"), {QStringLiteral("000000200020AB")}, {}},
        {"rotazione negativa", QStringLiteral("[%$ROTATE-0010]AB"), {QStringLiteral("000000200020AB")}, {}},
        {"rotazione 09000", QStringLiteral("[%$ROTATE09000]"), {QStringLiteral("00000060000009000")}, {}},
    };
    for (const CasoTag& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Dividi(c.riga, vletAParola), c.attese);
    }
}

TEST(DivisioneRighe, UnTagImmagineSegnaLaPaginaEDueOccorrenzeSparisconoInsieme)
{
    CreazioniImmaginiArray creazione;
    const QString tag = QStringLiteral("[%$IMAGE0010002000300040109002004logo]");
    // Both copies of the same tag leave the row, yet a single entry is made.
    QString riga = tag + QStringLiteral("AB") + tag;
    QStringList voci;
    EXPECT_TRUE(creazione.ScomponiRigoComandiSpeciali(riga, voci));
    EXPECT_EQ(riga, QStringLiteral("AB"));
    EXPECT_EQ(voci, QStringList{QStringLiteral("0000005000000010002000300040109002004logo")});
    EXPECT_TRUE(creazione.blnPaginaConImmagine());
}

TEST(DivisioneRighe, UnCampoNonNumericoLasciaIlTagESegnalaLErrore)
{
    MotoreFormatiProva motore;
    CreazioniImmaginiArray creazione(motore.documenti);
    QString riga = QStringLiteral("[%$ROTATE0A000]");
    QStringList voci;
    EXPECT_FALSE(creazione.ScomponiRigoComandiSpeciali(riga, voci));
    EXPECT_EQ(riga, QStringLiteral("[%$ROTATE0A000]"));
    EXPECT_TRUE(motore.HaRiga(
        QStringLiteral("ScomponiRigoComandi> Errore nel tag per la rotazione dell'immagine. Errore 13 - ")));
}

struct CasoArea {
    qint32 ls, as, ld, ad;
    bool allarga;
    qint32 larghezza, altezza, sinistra, alto;
};

TEST(AreaProporzionale, CasiDellaTabella)
{
    // The first case grows by 6 to 600 x 300 and ends at the bottom edge, so its top is 600 - 300
    // = 300. Without enlarging it stays 100 x 50 at 500, 550. 800 x 700 has to shrink: 700 * 600 /
    // 800 = 525, top 75.
    const CasoArea casi[] = {
        {100, 50, 600, 600, true, 600, 300, 0, 300},
        {100, 50, 600, 600, false, 100, 50, 500, 550},
        {800, 700, 600, 600, false, 600, 525, 0, 75},
        {300, 600, 600, 600, true, 300, 600, 300, 0},
    };
    for (const CasoArea& c : casi) {
        Comuni::udtAreaProporzionale area;
        area.LarghezzaSorgente = c.ls;
        area.AltezzaSorgente = c.as;
        area.LarghezzaDestinazione = c.ld;
        area.AltezzaDestinazione = c.ad;
        CreazioniImmaginiArray::CalcolaAreaDestinazionePoporzionale(area, c.allarga);
        EXPECT_EQ(area.Larghezza, c.larghezza);
        EXPECT_EQ(area.Altezza, c.altezza);
        EXPECT_EQ(area.Sinistra, c.sinistra);
        EXPECT_EQ(area.Alto, c.alto);
    }
}

TEST(AreaProporzionale, UnaDimensioneZeroDaLErrore11)
{
    Comuni::udtAreaProporzionale area;
    area.LarghezzaSorgente = 100;
    area.AltezzaSorgente = 100;
    try {
        CreazioniImmaginiArray::CalcolaAreaDestinazionePoporzionale(area, true);
        // Reached when nothing is thrown, which would otherwise count as a pass.
        FAIL();
    } catch (const VelmoraError& errore) {
        EXPECT_EQ(errore.Number(), 11);
    }
}

} // namespace

namespace {

TEST(DivisioneRighe, ICampiNumericiSiLegganoComeLiLeggeToInt)
{
    // The reader must agree with QString::toInt in both value and ok flag, also for signs, blanks
    // around the digits, letters, an empty field and numbers longer than five digits.
    for (const char* campo : {"00042", "99999", "0", "+0042", " 0042", "0042 ", "-0001", "12a45", "", "0x1F", "04",
                              "abcde", "123456789", "1234567890"}) {
        SCOPED_TRACE(campo);
        const QString testo = QString::fromLatin1(campo);
        bool atteso = false;
        bool letto = false;
        const int valore = testo.toInt(&atteso);
        EXPECT_EQ(CreazioniImmaginiArray::CampoNumerico(testo, &letto), valore);
        EXPECT_EQ(letto, atteso);
    }
}

} // namespace
