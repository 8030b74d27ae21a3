/*
 * Runs PDF creation for new e-mail documents on a test engine and checks what is left behind: the
 * file and its text, the document's state, count and error text, and the order of the events. Each
 * case builds its own MotoreEmailProva, whose eventi list holds the events and whose righe list
 * holds the log lines. Cancels and the shutdown are triggered from handlers connected to the
 * engine's signals, so that they fall at a chosen moment of the run.
 */
#include "engine/channels/testsupport/ProvaEmailPdf.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(CreaFilePdf, LePagineDiventanoIlPdfDelDocumentoNellaCartella)
{
    MotoreEmailProva m;
    ObjDocumento* d = m.NuovaEmail();
    ASSERT_TRUE(d);
    // An old error is planted so that the check below proves success clears the text.
    d->setErroreDocumento(QStringLiteral("vecchio errore"));
    ASSERT_TRUE(d->DatiEmail()->CreaFilePdf()) << m.righe.join(u'\n').toStdString();
    const int pagine = d->Pagine()->CountPagine();
    ASSERT_GE(pagine, 1);
    QStringList attesi{QStringLiteral("inizializza ") + d->IdDocumento()};
    for (int p = 1; p <= pagine; ++p)
        attesi << QStringLiteral("pagina %1").arg(p);
    // The closing entry carries the error code and then the completed flag: 0 and 1 here, 0 and 0
    // for the cancelled runs further down.
    attesi << QStringLiteral("termina 0 1");
    EXPECT_EQ(m.eventi, attesi);
    ASSERT_TRUE(QFileInfo::exists(m.FilePdf(*d)));
    EXPECT_EQ(StampanteDiProva::PaginePdf(m.FilePdf(*d)), pagine);
    EXPECT_TRUE(StampanteDiProva::TestoPdf(m.FilePdf(*d)).contains(QStringLiteral("Gentile cliente")));
    // It stays where it was, counted, its error cleared; the page folder goes.
    EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
    EXPECT_EQ(d->NumeroVolteElaborato(), 1);
    EXPECT_TRUE(d->ErroreDocumento().isEmpty());
    EXPECT_FALSE(d->OraDocumentoInUscita().isZero());
    EXPECT_FALSE(QFileInfo::exists(m.cartella.file(QStringLiteral("TmpVelSrv/") + d->IdDocumento())));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("CreaFilePdf> Pagina '1' stampata. ID Documento: '") + d->IdDocumento() + u'\''));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("CreaFilePdf> Esce")));
    EXPECT_FALSE(m.engine.ServerOccupato());
    EXPECT_FALSE(ProvaObjVelmora::ServerOccupatoInterno(m.engine));
}

// Each row stops at a check ahead of the initialise event, which is why no such entry is expected.
// The document is still counted and rejected, because the closing step runs.
TEST(CreaFilePdf, OgniControlloFallitoRespingeIlDocumento)
{
    struct Caso {
        const char* nome;
        const char* stampante;   // the argument; nullptr: the settings' name emptied
        qint32 stato;
        qint32 lavori;
        const char* errore;
        QStringList eventiDopoErrore;
    };
    // The first two rows raise an error event; the last two leave an error text but no event. An
    // empty stampante string falls back to the name in the settings. Two jobs exceed the limit of
    // one that the PDF job passes to the printer check.
    const Caso casi[] = {
        {"senza nome", nullptr, 0, 0, "Stampante Acrobat non impostata", {"errore 10"}},
        {"non installata", "Stampante che non esiste", 0, 0, "Stampante non installata nel sistema", {"errore 9"}},
        {"toner e carta", "", PS_TONER_LOW | PS_PAPER_OUT, 0, "Richiesto intervento utente", {}},
        {"due lavori", "", PS_PRONTO, 2, "La stampante era occupata", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        MotoreEmailProva m;
        m.StatoPdf(c.stato, c.lavori);
        if (!c.stampante)
            m.Email().setNomeStampanteAcrobat(QString());
        ObjDocumento* d = m.NuovaEmail();
        EXPECT_FALSE(d->DatiEmail()->CreaFilePdf(c.stampante ? QString::fromUtf8(c.stampante) : QString()));
        EXPECT_EQ(d->ErroreDocumento(), QString::fromUtf8(c.errore));
        EXPECT_EQ(m.eventi, c.eventiDopoErrore + QStringList{QStringLiteral("termina 0 0")});
        EXPECT_EQ(d->StatoDocumento(), vlsdRespinto);
        EXPECT_EQ(d->NumeroVolteElaborato(), 1);
        EXPECT_FALSE(QFileInfo::exists(m.FilePdf(*d)));
    }
}

// The accepted side of the same limits: low toner alone passes, while together with missing paper
// it is refused above, and one waiting job still fits.
TEST(CreaFilePdf, StatiELavoriCheLaStampantePdfAccetta)
{
    struct Caso { const char* nome; qint32 stato; qint32 lavori; };
    const Caso casi[] = {{"toner scarso", PS_TONER_LOW, 0}, {"risparmio energia", PS_POWERSAVE, 1}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        MotoreEmailProva m;
        m.StatoPdf(c.stato, c.lavori);
        ObjDocumento* d = m.NuovaEmail();
        EXPECT_TRUE(d->DatiEmail()->CreaFilePdf());
        EXPECT_TRUE(QFileInfo::exists(m.FilePdf(*d)));
    }
}

TEST(CreaFilePdf, AnnullamentiEChiusura)
{
    {
        // Cancelled at the first page: the job is aborted, no file, code 11.
        MotoreEmailProva m;
        // A direct connection, because the handler must write to the emitter's bool before the
        // emit returns.
        QObject::connect(&m.engine, &ObjVelmora::ObjDocumentoAvanzamentoStampaAcrobat, &m.engine,
                         [](qint32, ObjDocumento*, bool& annulla) { annulla = true; }, Qt::DirectConnection);
        ObjDocumento* d = m.NuovaEmail();
        EXPECT_FALSE(d->DatiEmail()->CreaFilePdf());
        // mid(1) drops the initialise entry, which holds the document's id.
        EXPECT_EQ(m.eventi.mid(1), (QStringList{"pagina 1", "errore 11", "termina 0 0"}));
        EXPECT_EQ(d->ErroreDocumento(), QStringLiteral("Creazione file '.pdf' annullata dall'utente"));
        EXPECT_EQ(d->StatoDocumento(), vlsdRespinto);
        EXPECT_FALSE(QFileInfo::exists(m.FilePdf(*d)));
        EXPECT_TRUE(m.HaRiga(QStringLiteral("CreaFilePdf> Creazione annullata")));
    }
    {
        // Cancelled before the pages: rejected, its error text kept, nothing logged of it.
        MotoreEmailProva m;
        QObject::connect(&m.engine, &ObjVelmora::ObjVelmoraInizializzaPDFServer, &m.engine,
                         [](ObjDocumento*, bool& annulla) { annulla = true; }, Qt::DirectConnection);
        ObjDocumento* d = m.NuovaEmail();
        d->setErroreDocumento(QStringLiteral("precedente"));
        EXPECT_FALSE(d->DatiEmail()->CreaFilePdf());
        // The refusal comes before page creation, so no page or error entry stands between the
        // initialise entry and the closing one.
        EXPECT_EQ(m.eventi.mid(1), QStringList{"termina 0 0"});
        EXPECT_EQ(d->ErroreDocumento(), QStringLiteral("precedente"));
        EXPECT_EQ(d->StatoDocumento(), vlsdRespinto);
    }
    {
        // A shutdown asked for meanwhile: the job ends, but the document is neither counted nor moved.
        MotoreEmailProva m;
        QObject::connect(&m.engine, &ObjVelmora::ObjDocumentoAvanzamentoStampaAcrobat, &m.engine,
                         [&](qint32, ObjDocumento*, bool&) { ProvaObjVelmora::setRichiestoShutdown(m.engine, true); },
                         Qt::DirectConnection);
        ObjDocumento* d = m.NuovaEmail();
        // The page loop does not look at the shutdown flag, so the job finishes and the closing
        // entry says 1, while the call returns false because the closing step skips the document.
        EXPECT_FALSE(d->DatiEmail()->CreaFilePdf());
        EXPECT_EQ(m.eventi.last(), QStringLiteral("termina 0 1"));
        EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
        EXPECT_EQ(d->NumeroVolteElaborato(), 0);
        ProvaObjVelmora::setRichiestoShutdown(m.engine, false);
    }
    {
        // A busy engine refuses the call before the time is stamped and before any event, and
        // leaves just a log line.
        MotoreEmailProva m;
        ObjDocumento* d = m.NuovaEmail();
        ProvaObjVelmora::setServerOccupato(m.engine, true);
        EXPECT_FALSE(d->DatiEmail()->CreaFilePdf());
        EXPECT_TRUE(m.eventi.isEmpty());
        EXPECT_TRUE(m.HaRiga(QStringLiteral("CreaFilePdf> Server occupato")));
        EXPECT_EQ(d->NumeroVolteElaborato(), 0);
        EXPECT_TRUE(d->OraDocumentoInUscita().isZero());
    }
}

TEST(CreaFilePdf, LeVociDellaPaginaServonoAllImmagineEAlTesto)
{
    // logged as two builds, the image's and then the text layer's; an image that failed before building them
    // leaves the text layer to build its own
    for (const bool sfondo : {true, false}) {
        SCOPED_TRACE(sfondo);
        MotoreEmailProva m;
        // The default format is pointed at a picture that is not in the folder, which makes the
        // page image fail early.
        if (!sfondo)
            ProvaStampaPagine::FileImmagine(*m.formati->ItemFormato(ColFormatiPagine::ChiaveDefault()),
                                            m.cartella.file(QStringLiteral("manca.bmp")));
        ObjDocumento* d = m.NuovaEmail();
        const bool creato = d->DatiEmail()->CreaFilePdf();
        QStringList voci;
        for (const QString& riga : m.righe)
            if (riga.startsWith(QStringLiteral("CreaFileComandiPagina>")))
                voci << riga;
        const QString entra = QStringLiteral("CreaFileComandiPagina> Entra. File '") + d->PercorsoFileIfp()
            + QStringLiteral("/Pag_001.txt'");
        const QString esce = QStringLiteral("CreaFileComandiPagina> Esce");
        // Each build logs an enter and an exit line. With the picture in place the second pair
        // comes from reuse, which logs like a build; without it the text layer's own build gives
        // the single pair.
        EXPECT_EQ(voci, sfondo ? QStringList({entra, esce, entra, esce}) : QStringList({entra, esce}));
        if (sfondo) {
            ASSERT_TRUE(creato);
            EXPECT_TRUE(StampanteDiProva::TestoPdf(m.FilePdf(*d)).contains(QStringLiteral("riga due")));
        }
    }
}
