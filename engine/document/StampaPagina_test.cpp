/*
 * Checks the printing of document pages along two paths: a page printed by itself as its own job,
 * and pages drawn into a job that the caller has opened. Each test builds its own engine, adds a
 * document with its pages, prints, and then judges the outcome from log lines, raised errors, the
 * busy flag, or the PDF or job produced. Tests that need the real test queue skip themselves when
 * no queue name is set, while the others print to a PDF printer or stop before printing.
 */
#include "components/printerinfo/testsupport/ProvaInfoStampanti.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/testsupport/ProvaStampaPagine.h"
#include "engine/formats/ComuniStampa.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The upper bound is exclusive, so this gives six digits from 100000 to 999998. A random number
// makes it unlikely that a job left by an earlier run has the title the test waits for.
QString IdUnico() { return QString::number(QRandomGenerator::global()->bounded(100000, 999999)); }

// Prints the document's pages as document printing does: one job, the pages with their back sides.
void StampaDocumento(ObjDocumento& d, const QString& stampante, int copie,
                     enmStampaFronteRetro lati, const QString& nomeLavoro, bool ignoraFronteRetro = false)
{
    PrintControl* s = Comuni::DeterminaStampante(stampante);
    // A failed ASSERT leaves only this helper: the calling test goes on to its own checks, so its
    // later failures may be mere consequences.
    ASSERT_NE(s, nullptr);
    // Name, copies, sides and the document's page settings go onto the control before StartDoc
    // opens the one job that all the pages share.
    s->setJobName(nomeLavoro);
    s->setCopies(copie);
    ASSERT_EQ(Comuni::ImpostaFronteRetro(*s, lati), 0);
    ASSERT_EQ(Comuni::StampaPagineDocumento(*s, d, 1, vldsAutomatico, vlvsSelezioneAutomatica), 0);
    s->StartDoc();
    ASSERT_EQ(s->ErrorCode(), 0);
    ControlloImmagine& lead = frmNeed::Istanza().LeadMain();
    for (const auto& pagina : *d.Pagine()) {
        // The page image is made before the page is drawn from it. StampaPerDocumento answers true
        // when a progress handler cancels, so false here means that the job goes on.
        ASSERT_TRUE(pagina->CreaImmaginePagina(vlifAutoImageFormat, vlbpAutoBit, vlplAutoPalette, vldhAutoDither, false,
                                               true, false, false));
        EXPECT_FALSE(ProvaStampaPagine::StampaPerDocumento(*pagina, lead, *s, ignoraFronteRetro));
    }
    // The image control is shared by all the pages, so it is freed once after the last of them and
    // not inside the loop.
    lead.Libera();
    s->EndDoc();
    ASSERT_EQ(s->ErrorCode(), 0);
}

} // namespace

TEST(StampaPagina, SenzaStampanteErrore482EFlagComePrima)
{
    MotorePagineProva m;
    ObjDocumento* d = m.Documento(QStringLiteral("41"), 2, QString());
    ObjPaginaDocumento& pagina = m.Pagina(*d, 1);
    // The empty printer name in the print data is a mistake thrown to the caller, unlike the
    // unknown printer of the next test.
    try {
        pagina.StampaPagina();
        FAIL() << "nessun errore";
    } catch (const VelmoraError& e) {
        EXPECT_EQ(e.Number(), 482);
        EXPECT_EQ(e.Source(), QStringLiteral("ObjPaginaDocumento"));
        EXPECT_EQ(e.Description(), QStringLiteral("Stampante non impostata"));
    }
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaPagina> Stampante non impostata")));
    // The exception leaves from the middle of the engine's work, so both busy flags must be down
    // again; with ServerOccupato still up, the next StampaPagina would only log "Server occupato"
    // and print nothing.
    EXPECT_FALSE(m.engine.ServerOccupato());
    EXPECT_FALSE(ProvaObjVelmora::ServerOccupatoInterno(m.engine));
}

TEST(StampaPagina, StampanteNonInstallataSegnalataAlDocumento)
{
    MotorePagineProva m;
    ObjDocumento* d = m.Documento(QStringLiteral("42"), 2, QStringLiteral("Stampante che non c'è"));
    ObjPaginaDocumento& pagina = m.Pagina(*d, 1);
    // A name that matches no installed printer does not throw: it is logged and raised once as a
    // document error. The image path is still empty afterwards, which shows that the printer is
    // checked before an image is made.
    pagina.StampaPagina();
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaPagina> Stampante non installata nel sistema")));
    EXPECT_EQ(m.erroriDocumento, QList<int>{od_StampanteNonInstallata});
    EXPECT_TRUE(pagina.FileImmagine().isEmpty());
    EXPECT_FALSE(m.engine.ServerOccupato());
}

TEST(StampaPagina, OccupatoSoloAvviso)
{
    MotorePagineProva m;
    ObjDocumento* d = m.Documento(QStringLiteral("43"), 2);
    ProvaObjVelmora::setServerOccupato(m.engine, true);
    // A busy engine makes the call return before its "Entra" line, with the warning as its only
    // trace: no exception is expected here.
    m.Pagina(*d, 1).StampaPagina(QStringLiteral("x"));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaPagina> Server occupato")));
    EXPECT_FALSE(m.HaRiga(QStringLiteral("StampaPagina> Entra")));
}

TEST(StampaPagina, PaginaSullaStampantePdfConImmagineNuova)
{
    MotorePagineProva m;
    const QString pdf = m.StampantePdf();
    ObjDocumento* d = m.Documento(QStringLiteral("44"), 2, pdf);
    // Page 1 is there but is not printed: the PDF carries page 2 in its name and must hold one
    // page only.
    m.Pagina(*d, 1);
    ObjPaginaDocumento& pagina = m.Pagina(*d, 2);
    pagina.StampaPagina();
    EXPECT_EQ(pagina.NomeFileImmagine(), QStringLiteral("Pag_002.tif"));
    EXPECT_TRUE(QFileInfo::exists(pagina.FileImmagine()));
    const QString file = m.cartella.file(QStringLiteral("pdf/Documento 44 Pagina 2.pdf"));
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(StampanteDiProva::PaginePdf(file), 1);
    // the print data say landscape
    const QStringList misura = StampanteDiProva::InfoPdf(file, QStringLiteral("Page size")).split(QLatin1Char(' '));
    // Width is item 0 and height item 2 of the size text, with the separator between them. In
    // points, 842 by 595 is A4 on its side, and the tolerance of 1 absorbs rounding.
    ASSERT_GE(misura.size(), 3);
    EXPECT_NEAR(misura.at(0).toDouble(), 842, 1);
    EXPECT_NEAR(misura.at(2).toDouble(), 595, 1);
    EXPECT_TRUE(m.erroriPagina.isEmpty());
    EXPECT_FALSE(m.engine.ServerOccupato());
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaPagina> Esce")));
}

TEST(StampaPagina, PaginaNonDisegnataNonStampata)
{
    MotorePagineProva m;
    const QString pdf = m.StampantePdf();
    ObjDocumento* d = m.Documento(QStringLiteral("45"), 2, pdf);
    ObjPaginaDocumento& pagina = m.Pagina(*d, 1);
    // The format now names an image that was never created. The page can't be drawn, so no PDF may
    // appear, and the error is raised once on the page instead of being thrown.
    ProvaStampaPagine::FileImmagine(*m.formato, m.cartella.file(QStringLiteral("manca.bmp")));
    pagina.StampaPagina();
    EXPECT_FALSE(QFileInfo::exists(m.cartella.file(QStringLiteral("pdf/Documento 45 Pagina 1.pdf"))));
    EXPECT_EQ(m.erroriPagina, QList<int>{opd_FileImmagineFormato_NonTrovato});
    EXPECT_FALSE(m.engine.ServerOccupato());
}

TEST(StampaPagina, ConVerificaStampanteIlTickSeguenteLeggeLaSuaStampante)
{
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "VELMORA_TEST_PRINTER not set (scripts/start-test-printer starts one)";
    // Each round has a new engine and document, so what the first one left for the next tick can't
    // affect the second.
    for (const bool verifica : {true, false}) {
        SCOPED_TRACE(verifica);
        MotorePagineProva m;
        ProvaObjVelmora::CreaClassi(m.engine);
        const QString pdf = m.StampantePdf();
        auto info = std::make_shared<ObjInfoStampanti>(ProvaStatusStampante::Contesto(false, pdf));
        ProvaObjVelmora::setPrinterInfo(m.engine, info);
        m.engine.ProprietaStampa()->setVerificaStampante(verifica);
        // The queue is put forward as the next printer to check before the page is printed
        // elsewhere. With the check on, printing replaces it by the printer just used, so the tick
        // reads the PDF printer; with it off, the queue's name is still there.
        info->setNextDeviceNameToCheck(StampanteDiProva::Coda());

        ObjDocumento* d = m.Documento(verifica ? QStringLiteral("46") : QStringLiteral("47"), 2, pdf);
        m.Pagina(*d, 1).StampaPagina();
        ASSERT_TRUE(m.erroriPagina.isEmpty());
        QStringList lette;
        QObject::connect(&ProvaInfoStampanti::Poller(*info), &ObjStatusPrinter::StampanteControllata,
                         [&](ObjStatusStampante* record) { lette << record->PrinterName(); });
        // The names are compared right after Tick returns, so the reading has to be reported
        // during the call, and exactly once.
        ASSERT_TRUE(ProvaInfoStampanti::Tick(*info));
        EXPECT_EQ(lette, QStringList{verifica ? pdf : StampanteDiProva::Coda()});
    }
}

TEST(StampaPaginaPerDocumento, FronteRetroPagineDelLavoro)
{
    struct Caso {
        const char* nome;
        bool retro;             // the format has a back-side format
        bool fileRetro;         // its image exists
        enmStampaFronteRetro lati;
        bool ignora;
        int pagineAttese;       // the caller starts no page between the two: only the routine's own new pages
    };
    // A back side counts only if the format has one, the sides are not single and the caller does
    // not ask to ignore it. Two pages then give front, back, front, back, which is 4. Otherwise no
    // new page is started between the two fronts and both land on the same one, which is 1. A back
    // side whose image is missing still takes its page.
    const Caso casi[] = {
        {"retro", true, true, vlsfrOrizzontale, false, 4},
        {"retro senza immagine", true, false, vlsfrOrizzontale, false, 4},
        {"solo fronte", true, true, vlsfrSingolo, false, 1},
        {"ignora fronte retro", true, true, vlsfrVerticale, true, 1},
        {"senza retro", false, false, vlsfrOrizzontale, false, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        MotorePagineProva m;
        const QString pdf = m.StampantePdf();
        if (c.retro) {
            // For the missing image only the path is built, without creating a file, so the format
            // has a back side that can't be loaded.
            const QString sfondo = c.fileRetro ? m.Sfondo(QStringLiteral("retro.bmp"), 850, 1100, 1)
                                               : m.cartella.file(QStringLiteral("retro.bmp"));
            m.NuovoFormato(QStringLiteral("R1"), sfondo);
            ProvaStampaPagine::IDFormatoRetro(*m.formato, QStringLiteral("R1"));
        }
        ObjDocumento* d = m.Documento(QStringLiteral("46"), 2, pdf);
        m.Pagina(*d, 1);
        m.Pagina(*d, 2);
        StampaDocumento(*d, pdf, 1, c.lati, QStringLiteral("Lavoro"), c.ignora);
        const QString file = m.cartella.file(QStringLiteral("pdf/Lavoro.pdf"));
        EXPECT_EQ(StampanteDiProva::PaginePdf(file), c.pagineAttese);
        // The document number is padded in the log, 46 becoming '046'. Both pages have two such
        // lines in all five cases, front-only ones included, so this count tells nothing about
        // back sides.
        EXPECT_EQ(m.ContaRighe(QStringLiteral("StampaDocumento> Pagina '1' stampata. ID Documento: '046'")), 2);
        EXPECT_EQ(m.ContaRighe(QStringLiteral("StampaDocumento> Pagina '2' stampata.")), 2);
        // These lines may appear only where a back-side format exists without its image, which is
        // the case "retro senza immagine".
        EXPECT_EQ(m.ContaRighe(QStringLiteral("StampaPaginaPerDocumento> File non trovato")),
                  c.retro && !c.fileRetro ? 2 : 0);
    }
}

TEST(StampaPaginaPerDocumento, AnnullaDalGestoreDellAvanzamento)
{
    MotorePagineProva m;
    const QString pdf = m.StampantePdf();
    ObjDocumento* d = m.Documento(QStringLiteral("47"), 2, pdf);
    ObjPaginaDocumento& pagina = m.Pagina(*d, 3);
    QList<int> avanzamenti;
    // The handler answers through the annulla reference, so it must run before the signal returns;
    // a direct connection ensures that.
    QObject::connect(&m.engine, &ObjVelmora::ObjDocumentoAvanzamentoStampa, &m.engine,
                     [&](qint32 p, ObjDocumento* doc, bool& annulla) {
                         avanzamenti << p;
                         EXPECT_EQ(doc, d);
                         annulla = true;
                     },
                     Qt::DirectConnection);
    PrintControl* s = Comuni::DeterminaStampante(pdf);
    ASSERT_NE(s, nullptr);
    s->setJobName(QStringLiteral("Annullato"));
    s->StartDoc();
    // The page only reports the cancel by returning true; ending the job is left to the caller,
    // which drops it with AbortDoc instead of closing it with EndDoc.
    EXPECT_TRUE(ProvaStampaPagine::StampaPerDocumento(pagina, frmNeed::Istanza().LeadMain(), *s, true));
    s->AbortDoc();
    EXPECT_EQ(avanzamenti, QList<int>{3});
}

TEST(StampaPaginaCups, PaginaArrivaAllaStampanteDiProva)
{
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "VELMORA_TEST_PRINTER non impostata";
    MotorePagineProva m;
    const QString id = IdUnico();
    // the print data may spell the printer in another case
    ObjDocumento* d = m.Documento(id, 2, StampanteDiProva::Coda().toUpper());
    m.Pagina(*d, 1).StampaPagina();
    EXPECT_TRUE(m.erroriPagina.isEmpty());
    // The job title is made of the document number and the page number, so the random number in it
    // picks this test's job out of the others in the queue.
    const auto arrivo = StampanteDiProva::AttendiArrivo(QStringLiteral("Documento ") + id + QStringLiteral(" Pagina 1"));
    ASSERT_TRUE(arrivo);
    EXPECT_EQ(StampanteDiProva::PaginePdf(arrivo->documento), 1);
    // A job without a copies attribute counts as one copy, hence the default of "1".
    EXPECT_EQ(arrivo->attributi.value(QStringLiteral("copies"), QStringLiteral("1")), QStringLiteral("1"));
}

TEST(StampaPaginaCups, DocumentoConCopieEFronteRetro)
{
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "VELMORA_TEST_PRINTER non impostata";
    MotorePagineProva m;
    m.NuovoFormato(QStringLiteral("R1"), m.Sfondo(QStringLiteral("retro.bmp"), 850, 1100, 1));
    ProvaStampaPagine::IDFormatoRetro(*m.formato, QStringLiteral("R1"));
    ObjDocumento* d = m.Documento(IdUnico(), 2, StampanteDiProva::Coda());
    for (int n = 1; n <= 3; ++n)
        m.Pagina(*d, n);
    const QString lavoro = StampanteDiProva::NomeUnico(QStringLiteral("Documento"));
    StampaDocumento(*d, StampanteDiProva::Coda(), 2, vlsfrOrizzontale, lavoro);
    const auto arrivo = StampanteDiProva::AttendiArrivo(lavoro);
    ASSERT_TRUE(arrivo);
    // Three pages with a back side each make 6. The two copies travel as a job attribute and are
    // not repeated in the document, which would otherwise have 12 pages.
    EXPECT_EQ(StampanteDiProva::PaginePdf(arrivo->documento), 6);
    EXPECT_EQ(arrivo->attributi.value(QStringLiteral("copies")), QStringLiteral("2"));
    // vlsfrOrizzontale reaches the queue as binding on the long edge.
    EXPECT_EQ(arrivo->attributi.value(QStringLiteral("sides")), QStringLiteral("two-sided-long-edge"));
}
