/*
 * Checks the fax cover page: first the replacing of bracketed tags in an RTF template, then the
 * cover as page one of a cut document. The Copertina tests put templates into the Frontespizi
 * folder, make a fax that wants a cover and call CreaPagine. The cut runs the cover step twice:
 * before the body, to reserve page one, and afterwards, when the page count is known. The
 * template's name is built from client code, company code and language.
 */
#include "common/Italiano.h"
#include "engine/document/ComuniFrontespizio.h"
#include "engine/document/testsupport/TaglioDiProva.h"
#include "platform/richtext/CasellaTestoRicco.h"

#include <QDir>
#include <QFileInfo>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

QByteArray Modello()
{
    QFile file(QStringLiteral(VELMORA_TESTDATA "/pages/Frontespizio.rtf"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Ten notes, indexes 0 to 9, with note 1 empty. A tag for note 10 therefore has no value and stays
// as text, while the empty note leaves nothing in its place.
QStringList Note()
{
    QStringList note{QStringLiteral("Urgente"), QString()};
    for (int i = 2; i < 10; ++i)
        note.append(QStringLiteral("n%1").arg(i));
    return note;
}

// The template's text with the values of the fax of TaglioDiProva::Fax and its notes.
QString Atteso(const QString& pagine, const QString& data, const QString& ora)
{
    // Texts still in brackets here are expected to stay unreplaced. The three values go in by one
    // arg call, so none of them is searched for placeholders again.
    return QStringLiteral("Alla cortese attenzione di Mario Bianchi\n"
                          "Bianchi SRL\n"
                          "Da: Vendite\n"
                          "Oggetto: Ordine 7 - [Oggetto Fax]\n"
                          "Inviato il %1 alle %2\n"
                          "Pagine: %3\n"
                          "[nome mittente]\n"
                          "Urgente||[Nota Frontespizio Fax 10]")
        .arg(data, ora, pagine);
}

// Cuts from " alle " up to the line end, so the clock does not affect the comparison. The text
// must contain that phrase, followed by a line break.
QString SenzaOra(QString testo)
{
    // The time moves on during the test; its place is checked apart.
    const qsizetype alle = testo.indexOf(QStringLiteral(" alle "));
    const qsizetype fine = testo.indexOf(QLatin1Char('\n'), alle);
    return testo.remove(alle, fine - alle);
}

TEST(SostituisciTagFrontespizio, ValoriAlPostoDeiTag)
{
    TaglioDiProva p;
    ObjDocumento* d = p.Fax(QStringLiteral("20"), 0, true, Note());
    ASSERT_NE(d, nullptr);
    // No cut is run; two pages added by hand give the page count tag its value, "2".
    ProvaPagine::Aggiungi(*d->Pagine(), 1);
    ProvaPagine::Aggiungi(*d->Pagine(), 2);
    CasellaTestoRicco box;
    box.LoadFile(p.cartella.scrivi(QStringLiteral("m.rtf"), Modello()));
    const QString oggi = Italiano::FormatoData(VbDate::Now());
    Comuni::SostituisciTagFrontespizio(*d, box);
    const QString testo = box.Text();
    EXPECT_EQ(SenzaOra(testo).toStdString(), SenzaOra(Atteso(QStringLiteral("2"), oggi, QString())).toStdString());
    // The 6 skips " alle " itself; the next 8 characters must read as a time.
    const qsizetype alle = testo.indexOf(QStringLiteral(" alle ")) + 6;
    EXPECT_TRUE(Italiano::LeggiData(testo.mid(alle, 8)).has_value()) << testo.mid(alle, 8).toStdString();

    // The value keeps the format of the tag it replaced.
    QTextCursor cursore(&box.Documento());
    // A cursor reports the format of the character before its position, so the 1 added here asks
    // for the first letter of the value. The name must be bold; the company on the next line must
    // not, which shows that the bold did not spread.
    cursore.setPosition(static_cast<int>(testo.indexOf(QStringLiteral("Mario"))) + 1);
    EXPECT_TRUE(cursore.charFormat().fontWeight() >= QFont::Bold);
    cursore.setPosition(static_cast<int>(testo.indexOf(QStringLiteral("Bianchi SRL"))) + 1);
    EXPECT_LT(cursore.charFormat().fontWeight(), QFont::Bold);
}

TEST(SostituisciTagFrontespizio, ModelloSenzaTagEValoriComeTesto)
{
    TaglioDiProva p;
    // This note looks like RTF markup but must appear letter by letter: values are inserted as
    // text, not parsed.
    QStringList note{QStringLiteral("{\\b grassetto}")};
    ObjDocumento* d = p.Fax(QStringLiteral("21"), 0, true, note);
    CasellaTestoRicco box;
    box.LoadFile(p.cartella.scrivi(QStringLiteral("s.rtf"), "{\\rtf1\\ansi Nessun tag qui\\par}"));
    Comuni::SostituisciTagFrontespizio(*d, box);
    EXPECT_EQ(box.Text(), QStringLiteral("Nessun tag qui"));
    box.LoadFile(p.cartella.scrivi(QStringLiteral("n.rtf"), "{\\rtf1\\ansi [Nota Frontespizio Fax 0]\\par}"));
    Comuni::SostituisciTagFrontespizio(*d, box);
    EXPECT_EQ(box.Text(), QStringLiteral("{\\b grassetto}"));
}

class Copertina : public ::testing::Test {
protected:
    // The folder is made even for an empty list, which keeps "no template" apart from "no folder".
    // A background carries its own name in its bytes, so a copy can be traced to its source.
    void Modelli(const QStringList& nomi)
    {
        QDir(p.cartella.path()).mkpath(QStringLiteral("Frontespizi"));
        for (const QString& nome : nomi)
            p.cartella.scrivi(QStringLiteral("Frontespizi/") + nome,
                              nome.endsWith(QStringLiteral(".bmp")) ? QByteArray("BM-sfondo-") + nome.toUtf8()
                                                                    : Modello());
    }
    QString Pagine(ObjDocumento& d) { return p.cartella.path() + QStringLiteral("/TmpVelSrv/") + d.IdDocumento(); }
    qsizetype Avvisi(const QString& inizio) const
    {
        qsizetype n = 0;
        for (const QString& riga : *p.righeLog)
            n += riga.startsWith(inizio) ? 1 : 0;
        return n;
    }

    TaglioDiProva p;
};

TEST_F(Copertina, PaginaUnoConIlNumeroFinaleDiPagine)
{
    Modelli({QStringLiteral("ABCD01Inglese.rtf"), QStringLiteral("ABCD01Inglese.bmp")});
    ObjDocumento* d = p.Fax(QStringLiteral("30"), 1, true, Note());
    // Three lines at length 2 give two body pages; with the cover in front the count is 3 and the
    // body starts at Pag_002.txt.
    p.Default().setLunghezzaModulo(2);
    TaglioDiProva::Corpo(*d, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    d->Pagine()->CreaPagine();
    ColPagineDocumento& pagine = *d->Pagine();
    ASSERT_EQ(pagine.CountPagine(), 3);
    const ObjPaginaDocumento& copertina = *pagine.ItemPagina(0);
    EXPECT_TRUE(copertina.Copertina());
    EXPECT_EQ(copertina.NumeroPagina(), 1);
    EXPECT_EQ(copertina.NomeFileTesto(), QStringLiteral("Pag_001.rtf"));
    EXPECT_EQ(copertina.PercorsoFileTesto(), Pagine(*d));
    EXPECT_EQ(copertina.FormatoPagina(), nullptr);
    EXPECT_EQ(pagine.ItemPagina(1)->NomeFileTesto(), QStringLiteral("Pag_002.txt"));
    EXPECT_EQ(pagine.ItemPagina(2)->NomeFileTesto(), QStringLiteral("Pag_003.txt"));
    EXPECT_FALSE(pagine.ItemPagina(1)->Copertina());

    CasellaTestoRicco salvata;
    salvata.LoadFile(Pagine(*d) + QStringLiteral("/Pag_001.rtf"));
    // The count includes the cover itself. It is known only after the cut, so this text depends on
    // the second cover step.
    EXPECT_TRUE(salvata.Text().contains(QStringLiteral("Pagine: 3\n")));
    EXPECT_TRUE(salvata.Text().contains(QStringLiteral("Mario Bianchi")));
    // The background is stored beside the page under the page's own number, Pag_001.bmp.
    QFile sfondo(Pagine(*d) + QStringLiteral("/Pag_001.bmp"));
    ASSERT_TRUE(sfondo.open(QIODevice::ReadOnly));
    EXPECT_EQ(sfondo.readAll(), QByteArray("BM-sfondo-ABCD01Inglese.bmp"));
    EXPECT_EQ(Avvisi(QStringLiteral("CreaPaginaFrontespizio> Entra")), 2);
    EXPECT_EQ(Avvisi(QStringLiteral("CreaPaginaFrontespizio> Esce")), 2);
}

TEST_F(Copertina, CorpoVuotoLasciaLaSolaCopertina)
{
    Modelli({QStringLiteral("ABCD01Italiano.rtf")});
    ObjDocumento* d = p.Fax(QStringLiteral("31"), 0, true);
    // An empty body yields no page of its own, so the cover stands alone. This template has no
    // .bmp, hence no page background.
    TaglioDiProva::Corpo(*d, {});
    d->Pagine()->CreaPagine();
    ASSERT_EQ(d->Pagine()->CountPagine(), 1);
    EXPECT_TRUE(d->Pagine()->ItemPagina(0)->Copertina());
    EXPECT_FALSE(QFileInfo::exists(Pagine(*d) + QStringLiteral("/Pag_001.bmp")));
}

TEST_F(Copertina, SceltaDelModello)
{
    struct Caso {
        const char* nome;
        QStringList modelli;
        int lingua;
        QString sigla;
        bool copertina;
        QStringList avvisi;
    };
    const QString senza = QStringLiteral("CreaPaginaFrontespizio> Impossibile trovare il frontespizio '%1'. Procedo "
                                         "all'invio senza frontespizio");
    const QString italiano = QStringLiteral("CreaPaginaFrontespizio> Impossibile trovare il frontespizio '%1'. "
                                            "Procedo all'invio del frontespizio in italiano");
    // A missing German or French template falls back to Italian with a warning; a missing Italian
    // one means no cover. Letter case does not matter in file names. In the last case
    // "../Frontespizi/ABC" would lead back to an existing template, so the refusal comes from the
    // name and not from a missing file.
    const std::vector<Caso> casi = {
        {"tedesco ripiega sull'italiano", {"ABCD01Italiano.rtf"}, 3, "ABC", true, {italiano.arg("ABCD01Tedesco.rtf")}},
        {"italiano senza modello", {"ABCD01Inglese.rtf"}, 0, "ABC", false, {senza.arg("ABCD01Italiano.rtf")}},
        {"nessun modello", {}, 2, "ABC", false,
         {italiano.arg("ABCD01Francese.rtf"), senza.arg("ABCD01Italiano.rtf")}},
        {"lettere maiuscole diverse", {"abcd01francese.RTF"}, 2, "ABC", true, {}},
        {"codici vuoti", {"Italiano.rtf"}, 0, "", true, {}},
        {"codice che esce dalla cartella", {"ABCD01Italiano.rtf"}, 0, "../Frontespizi/ABC", false,
         {QStringLiteral("CreaPaginaFrontespizio> Nome del frontespizio non ammesso: '../Frontespizi/ABCD01Italiano.rtf'"),
          senza.arg("../Frontespizi/ABCD01Italiano.rtf")}},
    };
    int numero = 40;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The cases share one fixture, so old templates and log lines are cleared and the document
        // id changes; otherwise one case could pass on another's files.
        QDir(p.cartella.path() + QStringLiteral("/Frontespizi")).removeRecursively();
        Modelli(c.modelli);
        p.righeLog->clear();
        const QString ditta = c.sigla.isEmpty() ? QString() : QStringLiteral("D01");
        ObjDocumento* d = p.Fax(QString::number(numero++), c.lingua, true, {}, c.sigla, ditta);
        ASSERT_NE(d, nullptr);
        TaglioDiProva::Corpo(*d, {QStringLiteral("a")});
        d->Pagine()->CreaPagine();
        ColPagineDocumento& pagine = *d->Pagine();
        // Without a cover no page is reserved, and the body starts at Pag_001.txt.
        ASSERT_EQ(pagine.CountPagine(), c.copertina ? 2 : 1);
        EXPECT_EQ(pagine.ItemPagina(0)->Copertina(), c.copertina);
        EXPECT_EQ(pagine.ItemPagina(c.copertina ? 1 : 0)->NomeFileTesto(),
                  c.copertina ? QStringLiteral("Pag_002.txt") : QStringLiteral("Pag_001.txt"));
        QStringList avvisi;
        for (const QString& riga : *p.righeLog)
            if (riga.startsWith(QStringLiteral("CreaPaginaFrontespizio> ")) && !riga.endsWith(QStringLiteral("Entra"))
                && !riga.endsWith(QStringLiteral("Esce")))
                avvisi.append(riga);
        // Each of the two calls writes its lines, a cover or not.
        EXPECT_EQ(avvisi, c.avvisi + c.avvisi);
    }
}

TEST_F(Copertina, SenzaCartellaDeiFrontespizi)
{
    // Modelli is not called, so the templates folder is not made. The warning comes twice, once
    // for each cover step.
    ObjDocumento* d = p.Fax(QStringLiteral("50"), 0, true);
    TaglioDiProva::Corpo(*d, {QStringLiteral("a")});
    d->Pagine()->CreaPagine();
    ASSERT_EQ(d->Pagine()->CountPagine(), 1);
    EXPECT_EQ(d->Pagine()->ItemPagina(0)->NomeFileTesto(), QStringLiteral("Pag_001.txt"));
    EXPECT_EQ(Avvisi(QStringLiteral("CreaPaginaFrontespizio> Impossibile trovare la cartella dei frontespizi. "
                                    "Procedo all'invio senza frontespizio")),
              2);
}

TEST_F(Copertina, ModelloToltoDopoLaRiservaLasciaIlSegnaposto)
{
    Modelli({QStringLiteral("ABCD01Italiano.rtf")});
    ObjDocumento* d = p.Fax(QStringLiteral("51"), 0, true);
    TaglioDiProva::Corpo(*d, {QStringLiteral("a")});
    // The template goes while the pages are cut: when the first body page is closed.
    QObject::connect(ProvaObjVelmora::objLog(p.engine), &ObjLogs::ObjLogsAventoAccodato,
                     [this](const QString& testo, LogTipiEventi) {
                         // This log line serves as the hook: it is written when a body page
                         // closes, after page one was reserved and before the second cover step.
                         if (testo.startsWith(QStringLiteral("CreaPagine> La pagina")))
                             QFile::remove(p.cartella.path() + QStringLiteral("/Frontespizi/ABCD01Italiano.rtf"));
                     });
    d->Pagine()->CreaPagine();
    ASSERT_EQ(d->Pagine()->CountPagine(), 2);
    // The reserved entry stays in the list without file name, format or cover flag, so the count
    // is 2 and not 1.
    const ObjPaginaDocumento& segnaposto = *d->Pagine()->ItemPagina(0);
    EXPECT_FALSE(segnaposto.Copertina());
    EXPECT_TRUE(segnaposto.NomeFileTesto().isEmpty());
    EXPECT_EQ(segnaposto.FormatoPagina(), nullptr);
}

} // namespace
