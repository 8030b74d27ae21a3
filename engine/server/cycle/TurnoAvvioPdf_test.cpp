/*
 * Runs single e-mail turns directly, without the cycle's timer, on a prepared engine. The fixture
 * builds the turn object from the engine's e-mail interface and cycle data and collects the error
 * codes; the tests then check these with the log lines, the PDF waiting list and the document's
 * state. They cover a turn that refuses to start, one that has nothing to do, one that leaves a
 * PDF in the wait, and a wait that runs out of time.
 */
#include "engine/channels/testsupport/ProvaEmailPdf.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/server/cycle/TurnoEmail.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The e-mail turns on MotoreEmailProva, the engine's error codes written down.
struct TurniPdf : MotoreEmailProva {
    // Built after the base class, which owns the engine, and destroyed before it: the turn object
    // keeps references to both arguments.
    std::unique_ptr<TurnoEmail> turno =
        TurnoEmail::Crea(ProvaObjVelmora::Email(engine), ProvaObjVelmora::DatiCiclo(engine));
    QList<int> codici;

    TurniPdf()
    {
        // Switched on before the handler is connected, so `codici` starts without any code this
        // call might raise.
        Email().setServizioEmailAbilitato(true);
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraError, &engine, [this](enmObjVelmoraError c) { codici << int(c); },
                         Qt::DirectConnection);
    }
    ColEmailInAttesaPdf& Attesa() { return *ProvaDocumenti::ListaEmail(engine).EmailInAttesaPdf(); }
};

} // namespace

TEST(TurnoAvvioPdf, ImpostazioniMancantiSospendonoIlServizio)
{
    // The text of the third case stops at the opening quote because the folder's path, different
    // at each run, follows it.
    struct Caso { const char* nome; int codice; const char* riga; };
    const Caso casi[] = {
        {"stampante", ovl_StampanteAcrobatNonImpostata, "TimerServer_TimerEvent> Stampante Acrobat non impostata"},
        {"cartella", ovl_PercorsoFilePDFNonImpostato, "TimerServer_TimerEvent> Percorso file 'PDF' non impostato"},
        {"cartella sparita", ovl_PercorsoFilePDFNonValido, "TimerServer_TimerEvent> Percorso file 'PDF' non valido: '"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TurniPdf t;
        ObjDocumento* d = t.NuovaEmail();
        // Each case breaks one setting and leaves the others valid. The settings are checked in
        // this order and the first failure ends the check, so a second broken one would go unseen.
        if (c.codice == ovl_StampanteAcrobatNonImpostata)
            t.Email().setNomeStampanteAcrobat(QString());
        else if (c.codice == ovl_PercorsoFilePDFNonImpostato)
            t.Email().setPercorsoFilePdf(QString());
        else
            QDir(t.CartellaPdf()).removeRecursively();
        t.turno->TurnoAvvioPdf();
        // Two codes: the one for the setting, then the one raised by switching the service off.
        EXPECT_EQ(t.codici, (QList<int>{c.codice, ovl_ServizioEmailSospeso}));
        EXPECT_FALSE(t.Email().ServizioEmailAttivo());
        EXPECT_TRUE(t.HaRiga(QString::fromUtf8(c.riga)));
        // The settings are checked before a document is chosen, so the e-mail stays queued and
        // untouched.
        EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
        EXPECT_EQ(t.Attesa().CountDocumenti(), 0);
    }
}

TEST(TurnoAvvioPdf, QuandoNonFaNulla)
{
    {
        TurniPdf t;
        t.NuovaEmail();
        // With this option the turn returns before its first log line and raises no code.
        t.Email().setCreaSoloImmagini(true);
        t.turno->TurnoAvvioPdf();
        EXPECT_TRUE(t.eventi.isEmpty());
        EXPECT_TRUE(t.codici.isEmpty());
    }
    {
        // One PDF at a time: the next e-mail waits while one is in the PDF wait.
        TurniPdf t;
        t.NuovaEmail();
        t.NuovaEmail();
        t.turno->TurnoAvvioPdf();
        // Clears what the first turn produced, so the later check concerns the second turn alone.
        t.eventi.clear();
        t.turno->TurnoAvvioPdf();
        EXPECT_TRUE(t.HaRiga(QStringLiteral("TimerServer_TimerEvent> Sono presenti '1' nella lista di attesa dei PDF")));
        EXPECT_TRUE(t.eventi.isEmpty());
    }
    {
        TurniPdf t;
        t.turno->TurnoAvvioPdf();
        EXPECT_TRUE(t.HaRiga(QStringLiteral("TimerServer_TimerEvent> Nessun documento email per cui generare il pdf")));
        EXPECT_EQ(t.codici, QList<int>{ovl_NessunDocumentoEmail});
    }
}

TEST(TurnoAvvioPdf, UnaEmailSceltaDiventaPdfInAttesaOppureSospendeIlServizio)
{
    {
        TurniPdf t;
        ObjDocumento* d = t.NuovaEmail();
        t.turno->TurnoAvvioPdf();
        EXPECT_EQ(t.eventi.first(), QStringLiteral("inizializza ") + d->IdDocumento());
        EXPECT_EQ(t.eventi.last(), QStringLiteral("termina 0 1"));
        EXPECT_EQ(t.Attesa().CountDocumenti(), 1);
        EXPECT_TRUE(QFileInfo::exists(t.FilePdf(*d)));
        // A turn must not leave the server marked as busy, whatever it did.
        EXPECT_FALSE(t.engine.ServerOccupato());
    }
    {
        TurniPdf t;
        // The direct connection is required: the handler answers through a reference to a variable
        // of the emitting code, which reads it as soon as the signal returns.
        QObject::connect(&t.engine, &ObjVelmora::ObjDocumentoSelezionato, &t.engine,
                         [](ObjDocumento*, bool& sospendi) { sospendi = true; }, Qt::DirectConnection);
        ObjDocumento* d = t.NuovaEmail();
        t.turno->TurnoAvvioPdf();
        // The code appears twice because switching the service off raises it and the turn then
        // sets it itself.
        EXPECT_EQ(t.codici, (QList<int>{ovl_ServizioEmailSospeso, ovl_ServizioEmailSospeso}));
        EXPECT_TRUE(t.HaRiga(QStringLiteral("TimerEvent> Servizio email sospeso dall'utente")));
        EXPECT_EQ(t.Attesa().CountDocumenti(), 0);
        EXPECT_TRUE(t.eventi.isEmpty());
        EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
    }
    {
        // A failed PDF leaves the wait at once; the document is rejected by the PDF creation.
        TurniPdf t;
        // Cancelling when the PDF starts makes its creation return false, and the turn then only
        // has to take the document off the wait.
        QObject::connect(&t.engine, &ObjVelmora::ObjVelmoraInizializzaPDFServer, &t.engine,
                         [](ObjDocumento*, bool& annulla) { annulla = true; }, Qt::DirectConnection);
        ObjDocumento* d = t.NuovaEmail();
        t.turno->TurnoAvvioPdf();
        EXPECT_EQ(t.Attesa().CountDocumenti(), 0);
        EXPECT_EQ(d->StatoDocumento(), vlsdRespinto);
    }
}

TEST(TurnoAttesaPdf, UnPdfCheNonArrivaRespingeLEmailDopoLAttesaMassima)
{
    TurniPdf t;
    ObjDocumento* d = t.NuovaEmail();
    t.turno->TurnoAvvioPdf();
    ASSERT_EQ(t.Attesa().CountDocumenti(), 1);
    // The PDF was really made; deleting it stands for a printer that reports success but delivers
    // no file.
    QFile::remove(t.FilePdf(*d));
    t.turno->TurnoAttesaPdf();
    EXPECT_EQ(t.Attesa().CountDocumenti(), 1);
    EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
    // The limit is 300 seconds and must be exceeded, so 301 is the first offset sure to reject.
    // The turn just before ran within the limit and left the document waiting.
    VbDate::setScostamentoOrologio(301);
    t.turno->TurnoAttesaPdf();
    VbDate::setScostamentoOrologio(0);
    EXPECT_EQ(t.Attesa().CountDocumenti(), 0);
    EXPECT_EQ(d->StatoDocumento(), vlsdRespinto);
    EXPECT_EQ(d->ErroreDocumento(), QStringLiteral("File '.pdf' non creato entro 300 secondi dalla stampa"));
}
