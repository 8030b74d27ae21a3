/*
 * Checks how CreaPagine cuts a document's body into numbered page files. A test sets the default
 * form length, gives the document a body through the fixture, starts the cut and compares pages,
 * files and log lines. Length and body must be set first, because the cut depends on both. Closed
 * tags of the form [%$...] set length, format or copies, or discard a page, and are taken out of
 * the text. The last tests deal with a busy server, a failing cut and a repeated cut.
 */
#include "engine/document/testsupport/TaglioDiProva.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString Cartella(TaglioDiProva& p, ObjDocumento& d)
{
    return p.cartella.path() + QStringLiteral("/TmpVelSrv/") + d.IdDocumento();
}

// Every page's file name and rows ("number|text").
std::vector<std::pair<QString, QStringList>> PagineTagliate(ColPagineDocumento& pagine)
{
    std::vector<std::pair<QString, QStringList>> risultato;
    for (const auto& pagina : pagine)
        risultato.emplace_back(pagina->NomeFileTesto(), TaglioDiProva::Righe(pagina->FileTesto()));
    return risultato;
}

// Row numbers restart at 1 on each page: "a", "b" become "1|a", "2|b". The number goes in before
// the text, so a percent sign in the text is not taken for a placeholder.
QStringList Numerate(const QStringList& testi)
{
    QStringList righe;
    for (qsizetype i = 0; i < testi.size(); ++i)
        righe.append(QStringLiteral("%1|%2").arg(i + 1).arg(testi.at(i)));
    return righe;
}

struct Caso {
    const char* nome;
    enmTipoDocumento tipo;
    qint32 lunghezza;
    QStringList corpo;
    std::vector<QStringList> attese;   // the rows' texts of each page, in order
};

// Both ends are included: "r", 1, 3 gives r1, r2, r3.
QStringList Sequenza(const QString& prefisso, int da, int a)
{
    QStringList righe;
    for (int i = da; i <= a; ++i)
        righe.append(prefisso + QString::number(i));
    return righe;
}

const QString FF = QString(QChar(12));

TEST(CreaPagine, TagliaIlCorpoInPagine)
{
    // A line's tags are applied before the line can open a new page, so they reach the page still
    // open: at length 2, "c[%$SPS]" after "a" and "b" discards the page a, b and keeps c. Text in
    // front of a form feed still goes on the old page, even past the length, and the first form
    // feed of a line is the one that cuts: the rest of the line moves on with its second form feed
    // intact. A blank last page is dropped.
    const std::vector<Caso> casi = {
        {"lunghezza modulo", vltdStampa, 60, Sequenza("r", 1, 130),
         {Sequenza("r", 1, 60), Sequenza("r", 61, 120), Sequenza("r", 121, 130)}},
        {"riga di solo salto pagina", vltdStampa, 60, {"a", FF, "b"}, {{"a"}, {"", "b"}}},
        {"salto pagina finale", vltdStampa, 60, {"a", FF}, {{"a"}}},
        {"testo e salto oltre il modulo", vltdStampa, 2, {"a", "b", "c" + FF + "d" + FF + "e"},
         {{"a", "b", "c"}, {"d" + FF + "e"}}},
        {"corpo vuoto", vltdStampa, 60, {}, {}},
        {"ultima pagina bianca", vltdStampa, 2, {"a", "b", "   "}, {{"a", "b"}}},
        {"scarto fax in un fax", vltdFax, 3, {"p1a", "p1b", "p1c", "p2a", "[%$SPF]p2b", "p3a", "p3b", "p3c"},
         {{"p1a", "p1b", "p1c"}, {"p3b", "p3c"}}},
        {"scarto fax in una stampa", vltdStampa, 3, {"p1a", "p1b", "p1c", "p2a", "[%$SPF]p2b", "p3a", "p3b", "p3c"},
         {{"p1a", "p1b", "p1c"}, {"p2a", "p2b", "p3a"}, {"p3b", "p3c"}}},
        {"scarto per ogni canale", vltdStampa, 2, {"a", "b[%$SPC]", "c"}, {{"c"}}},
        {"scarto sulla riga che apre una pagina", vltdStampa, 2, {"a", "b", "c[%$SPS]"}, {{"c"}}},
        {"scarto dell'ultima pagina", vltdStampa, 2, {"a", "b", "c", "d[%$SPS]"}, {{"a", "b"}}},
        {"tag tolti dalle righe", vltdStampa, 60, {"x[%$FAXF01]y[%$EMAILF02]z[%$SPE]", "[%$CPP01011]w"},
         {{"xyz", "w"}}},
        {"tag senza parentesi", vltdStampa, 60, {"[%$CPP0101"}, {{"[%$CPP0101"}}},
        {"lunghezza da tag", vltdStampa, 60, {"[%$L02]a", "b", "c"}, {{"a", "b"}, {"c"}}},
        {"lunghezza non numerica ignorata", vltdStampa, 3, {"[%$Lxx]a", "b", "c", "d"}, {{"a", "b", "c"}, {"d"}}},
    };
    // In the fax case at length 3, eight lines make pages of 3, 3 and 2; [%$SPF] discards the
    // second, leaving p3b and p3c. A print document loses the tag but keeps the page.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TaglioDiProva p;
        ObjDocumento* d = c.tipo == vltdFax ? p.Fax(QStringLiteral("5"), 1, false) : p.Stampa(QStringLiteral("5"));
        ASSERT_NE(d, nullptr);
        p.Default().setLunghezzaModulo(c.lunghezza);
        TaglioDiProva::Corpo(*d, c.corpo);
        d->Pagine()->CreaPagine();
        const auto pagine = PagineTagliate(*d->Pagine());
        ASSERT_EQ(pagine.size(), c.attese.size());
        for (size_t i = 0; i < pagine.size(); ++i) {
            // Numbers run without gaps over the kept pages: after a discarded second page, the
            // next one is still Pag_002.txt.
            EXPECT_EQ(pagine[i].first, QStringLiteral("Pag_%1.txt").arg(i + 1, 3, 10, QLatin1Char('0')));
            EXPECT_EQ(pagine[i].second, Numerate(c.attese[i])) << "pagina " << i + 1;
            EXPECT_EQ(d->Pagine()->ItemPagina(static_cast<qint32>(i))->NumeroPagina(), static_cast<qint32>(i + 1));
        }
        // Looks one number past the last kept page, to notice a discarded or blank page left on
        // disk.
        EXPECT_FALSE(QFileInfo::exists(Cartella(p, *d) + QStringLiteral("/Pag_%1.txt")
                                                                .arg(pagine.size() + 1, 3, 10, QLatin1Char('0'))));
        EXPECT_TRUE(p.LogContiene(QStringLiteral("CreaPagine> Esce. Il documento ID '05' ha generato '%1' pagine")
                                      .arg(pagine.size())));
        EXPECT_FALSE(d->Container_ObjVelmora()->ServerOccupato());
        EXPECT_FALSE(ProvaObjVelmora::ServerOccupatoInterno(p.engine));
    }
}

TEST(CreaPagine, RigheDelleAnnotazioniNelLog)
{
    TaglioDiProva p;
    ObjDocumento* d = p.Fax(QStringLiteral("8"), 1, false);
    p.Default().setLunghezzaModulo(60);
    // At length 60 the second page holds r61 to r70 and the two tagged lines. [%$SPF] discards it,
    // so one page is left although the log speaks of page 2.
    TaglioDiProva::Corpo(*d, Sequenza("r", 1, 70) << QStringLiteral("[%$SPF]x") << QStringLiteral("[%$Lzz]"));
    d->Pagine()->CreaPagine();
    EXPECT_EQ(d->Pagine()->CountPagine(), 1);
    EXPECT_TRUE(p.LogContiene(QStringLiteral("CreaPagine> Entra")));
    EXPECT_TRUE(p.LogContiene(QStringLiteral("CreaPagine> La pagina '1' risulta essere di '60' righe")));
    EXPECT_TRUE(p.LogContiene(
        QStringLiteral("CreaPagine> Non è stato specificato alcun formato pagina. Assegno quello di default")));
    EXPECT_TRUE(
        p.LogContiene(QStringLiteral("Trovato segnalazione di scarto pagina nella pagina '2''. Documento Id '08'")));
    EXPECT_TRUE(p.LogContiene(QStringLiteral(
        "CreaPagine> Il valore 'zz' del tag della lunghezza modulo non è un numero e viene ignorato. Documento Id '08'")));
    EXPECT_TRUE(p.LogContiene(QStringLiteral("CreaPagine> Esce. Il documento ID '08' ha generato '1' pagine")));
}

TEST(CreaPagine, CopieDelTagPerPagina)
{
    // The tag has two digits for the copies, two for the first copy and one for the collation:
    // 05011 is 5 copies from copy 1, mode 1. Start 03 with 2 copies is expected back as 2, and
    // mode 9 as vltfNonFascicolateInPosizione. A part that is not a number leaves itself and the
    // parts after it at their defaults, so 03xx1 keeps 3 copies with start -1 and automatic mode.
    struct CasoCopie {
        const char* tag;
        qint16 copie;
        qint16 inizio;
        enmTipoFascicolazione fascicolazione;
    };
    // The print fixture prints 2 copies.
    const CasoCopie casi[] = {
        {"[%$CPP02033]", 2, 2, vltfNonFascicolateInPosizione},
        {"[%$CPP05011]", 5, 1, vltfFascicolateInFondo},
        {"[%$CPP03xx1]", 3, -1, vltfAutomatico},
        {"[%$CPPxx011]", 0, -1, vltfAutomatico},
        {"[%$CPP04029]", 4, 2, vltfNonFascicolateInPosizione},
    };
    for (const CasoCopie& c : casi) {
        SCOPED_TRACE(c.tag);
        TaglioDiProva p;
        ObjDocumento* d = p.Stampa(QStringLiteral("6"));
        // The form feed puts b on a second page without a tag. That page must show 0 copies and
        // start -1, since a copy tag is not carried on.
        TaglioDiProva::Corpo(*d, {QStringLiteral("a") + QLatin1String(c.tag), FF + QStringLiteral("b")});
        d->Pagine()->CreaPagine();
        ASSERT_EQ(d->Pagine()->CountPagine(), 2);
        const ObjPaginaDocumento& prima = *d->Pagine()->ItemPagina(0);
        EXPECT_EQ(prima.NumeroCopie(), c.copie);
        EXPECT_EQ(prima.CopiaDiInizioStampa(), c.inizio);
        EXPECT_EQ(prima.TipoFascicolazione(), c.fascicolazione);
        const ObjPaginaDocumento& seconda = *d->Pagine()->ItemPagina(1);
        EXPECT_EQ(seconda.NumeroCopie(), 0);
        EXPECT_EQ(seconda.CopiaDiInizioStampa(), -1);
    }
}

TEST(CreaPagine, FormatoDaiTagDellaRiga)
{
    struct CasoFormato {
        const char* nome;
        enmTipoDocumento tipo;
        QStringList corpo;
        std::vector<int> righePerPagina;
        std::vector<bool> formatoF01;
    };
    // Print and fax documents of ABC/D01, subdivision S1, in English.
    const std::vector<CasoFormato> casi = {
        {"codice corto", vltdStampa, {"[%$F01]a", "b", "c"}, {2, 1}, {true, true}},
        {"codice di canale", vltdStampa, {"[%$STAMPAF01]a", "b", "c"}, {2, 1}, {true, true}},
        {"canale altrui", vltdStampa, {"[%$FAXF01]a", "b", "c"}, {3}, {false}},
        {"canale del fax", vltdFax, {"[%$FAXF01]a", "b", "c"}, {2, 1}, {true, true}},
        {"codice lungo", vltdStampa, {"[%$F01    ]a", "b", "c"}, {2, 1}, {true, true}},
        {"valore lungo di canale", vltdStampa, {"[%$STAMPAF  01  ]a", "b", "c"}, {2, 1}, {true, true}},
        {"codice sconosciuto", vltdStampa, {"[%$F77]a", "b", "c", "d"}, {3, 1}, {false, false}},
        {"tag della riga che chiude la pagina", vltdStampa, {"a", "b", "c", "[%$F01]d", "e"}, {3, 2}, {true, true}},
    };
    // A format found by a tag stays in force on later pages, unlike a copy tag. In the last case
    // the tag is on d, which closes the full page a, b, c: that page takes the format but keeps
    // its 3 rows, and d, e follow with the same format.
    for (const CasoFormato& c : casi) {
        SCOPED_TRACE(c.nome);
        TaglioDiProva p;
        p.Default().setLunghezzaModulo(3);
        const QString tipo = QString::number(static_cast<int>(c.tipo));
        // The id ends with the document type's number, so a print looks for F01ABCD01S1IN2. Its
        // length of 2 against the default 3 shows in the row counts: a, b, c cut as 2 and 1 if the
        // format is found, as 3 if not.
        p.AggiungiFormato(QStringLiteral("F01ABCD01S1IN") + tipo, 2);
        ObjDocumento* d = c.tipo == vltdFax ? p.Fax(QStringLiteral("7"), 1, false) : p.Stampa(QStringLiteral("7"));
        TaglioDiProva::Corpo(*d, c.corpo);
        d->Pagine()->CreaPagine();
        ASSERT_EQ(static_cast<size_t>(d->Pagine()->CountPagine()), c.righePerPagina.size());
        for (size_t i = 0; i < c.righePerPagina.size(); ++i) {
            const ObjPaginaDocumento& pagina = *d->Pagine()->ItemPagina(static_cast<qint32>(i));
            EXPECT_EQ(TaglioDiProva::Righe(pagina.FileTesto()).size(), c.righePerPagina[i]) << "pagina " << i + 1;
            ASSERT_NE(pagina.FormatoPagina(), nullptr);
            EXPECT_EQ(pagina.FormatoPagina()->IDFormato() == QStringLiteral("F01ABCD01S1IN") + tipo, c.formatoF01[i])
                << "pagina " << i + 1;
        }
    }
}

TEST(CreaPagine, RifiutataConServerOccupato)
{
    TaglioDiProva p;
    ObjDocumento* d = p.Stampa(QStringLiteral("9"));
    TaglioDiProva::Corpo(*d, {QStringLiteral("a"), FF, QStringLiteral("b")});
    d->Pagine()->CreaPagine();
    ASSERT_EQ(d->Pagine()->CountPagine(), 2);
    // With the busy state set, the next call has to leave the earlier pages alone: the count stays
    // 2, although the new body would give one page.
    ProvaObjVelmora::setServerOccupato(p.engine, true);
    TaglioDiProva::Corpo(*d, {QStringLiteral("c")});
    d->Pagine()->CreaPagine();
    EXPECT_EQ(d->Pagine()->CountPagine(), 2);
    EXPECT_TRUE(p.LogContiene(QStringLiteral("CreaPagine> Server occupato")));
    EXPECT_TRUE(ProvaObjVelmora::ServerOccupatoInterno(p.engine) == false);
}

TEST(CreaPagine, ErroreAMetaNonLasciaIlServerOccupato)
{
    TaglioDiProva p;
    ObjDocumento* d = p.Stampa(QStringLiteral("10"));
    std::vector<bool> stati;
    QObject::connect(&p.engine, &ObjVelmora::ObjDocumentStatoServer, [&](bool occupato) { stati.push_back(occupato); });
    // Without the body file the cut fails after it has declared the server busy. The states true,
    // then false, show that the flag is released on this path too.
    QFile::remove(d->FileCorpoImmagine());
    d->Pagine()->CreaPagine();
    EXPECT_EQ(d->Pagine()->CountPagine(), 0);
    EXPECT_FALSE(p.engine.ServerOccupato());
    EXPECT_FALSE(ProvaObjVelmora::ServerOccupatoInterno(p.engine));
    EXPECT_EQ(stati, (std::vector<bool>{true, false}));
    // The closing log line tells a failure from an empty body, which has no pages either but does
    // log '0' pages.
    EXPECT_FALSE(p.LogContiene(QStringLiteral("CreaPagine> Esce. Il documento ID '010' ha generato '0' pagine")));
}

TEST(CreaPagine, UnNuovoTaglioRifaLaCartella)
{
    TaglioDiProva p;
    ObjDocumento* d = p.Stampa(QStringLiteral("11"));
    p.Default().setLunghezzaModulo(1);
    TaglioDiProva::Corpo(*d, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    d->Pagine()->CreaPagine();
    ASSERT_EQ(d->Pagine()->CountPagine(), 3);
    // One page replaces three, and Pag_002.txt from the first cut must be gone, or it would pass
    // for a page of the new one.
    TaglioDiProva::Corpo(*d, {QStringLiteral("a")});
    d->Pagine()->CreaPagine();
    EXPECT_EQ(d->Pagine()->CountPagine(), 1);
    EXPECT_FALSE(QFileInfo::exists(Cartella(p, *d) + QStringLiteral("/Pag_002.txt")));
}

} // namespace
