/*
 * Checks the e-mail receipt at three levels: the text lines for a range of document states, single
 * receipts printed with and without the image, and the batch that prints marked documents. Tests
 * that need real output use the StampanteDiProva queue and are skipped when it is not set. A fresh
 * MotoreEmailProva in each test collects the log lines, document errors and printed receipts that
 * the assertions read.
 */
#include "engine/channels/testsupport/ProvaCanali.h"
#include "engine/channels/testsupport/ProvaEmailPdf.h"

#include <gtest/gtest.h>

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and has to
// leave the test body itself.
#define RICHIEDE_STAMPANTE()                                                                   \
    if (StampanteDiProva::Coda().isEmpty())                                                    \
    GTEST_SKIP() << "VELMORA_TEST_PRINTER not set (scripts/start-test-printer starts one)"

namespace {

QString Lavoro(const ObjDocumento& d)
{
    // Must match the job name built in StampaCedolino, since the received output is looked up by
    // it.
    return QStringLiteral("Stampa cedolino del documento '%1'").arg(d.IdDocumento());
}

} // namespace

TEST(CedolinoEmail, RigheDelCedolino)
{
    MotoreEmailProva m;
    ObjDocumento* d = m.NuovaEmail();
    // Seventy letters overrun the 60-character recipient field, so the row checked below proves
    // the cut; the address list is shorter and proves the padding.
    ProvaCanali::Destinatari(*d, QString(70, u'N'), QStringLiteral("anna@example.com+bruno@example.com"));
    d->setErroreDocumento(QStringLiteral("8 - destinatario rifiutato dal server di posta"));
    // Only vlsdElaborato expects no error row, although the error text is set on the document
    // throughout.
    struct Caso { enmStatoDocumento stato; const char* esito; bool rigaErrore; };
    const Caso casi[] = {
        {vlsdInCoda, "In coda", true},          {vlsdInUscita, "In uscita", true},
        {vlsdInConferma, "In coda", true},      {vlsdElaborato, "Inviato", false},
        {vlsdRespinto, "Respinto", true},       {vlsdInAttesaPdf, "In attesa del PDF", true},
        {vlsdInTrasmissione, "In coda", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.esito);
        ProvaDocumenti::setStatoDocumento(*d, c.stato);
        const QStringList righe = ProvaCanali::RigheCedolinoEmail(*d);
        // Fatal on purpose: the checks below index rows up to 11.
        ASSERT_EQ(righe.size(), 12);
        // Border, 82 characters and border make 84; a wrong filler in one row would break the
        // right edge of the box.
        for (const QString& riga : righe)
            EXPECT_EQ(riga.size(), 84) << riga.toStdString();
        EXPECT_EQ(righe[0], QStringLiteral("+-----------------------------------------------------"
                                           " Cedolino documento email ---+"));
        EXPECT_EQ(righe[1], QStringLiteral("|    ID Documento   : ") + d->IdDocumento().leftJustified(10) + QString(51, u' ') + u'|');
        EXPECT_EQ(righe[2], QStringLiteral("|    E S I T O      : ") + QString::fromUtf8(c.esito).leftJustified(20) + QString(41, u' ') + u'|');
        EXPECT_EQ(righe[4], QStringLiteral("|    Destinatari To : ") + QString(60, u'N') + QStringLiteral(" |"));
        EXPECT_EQ(righe[5], QStringLiteral("|                     ") + QStringLiteral("anna@example.com+bruno@example.com").leftJustified(60)
                                + QStringLiteral(" |"));
        EXPECT_EQ(righe[7], QStringLiteral("|    Documento del  : 14/03/2026") + QString(51, u' ') + u'|');
        // The error field holds 40 characters, so the text ends at "server di" and loses " posta";
        // with 22 of label, 21 blanks and the bar the row is again 84.
        EXPECT_EQ(righe[10], c.rigaErrore ? QStringLiteral("|    Errore         : 8 - destinatario rifiutato dal server di") + QString(21, u' ') + u'|'
                                          : u'|' + QString(82, u' ') + u'|');
        EXPECT_EQ(righe[11], u'+' + QString(82, u'-') + u'+');
    }
}

TEST(CedolinoEmail, InviataSoloTestoRespintaConImmagine)
{
    RICHIEDE_STAMPANTE();
    MotoreEmailProva m;
    // The first receipt passes no printer name and so depends on this setting; the second names
    // its printer in the call.
    m.Email().setNomeStampanteCedolinoEmail(StampanteDiProva::Coda());
    ObjDocumento* inviata = m.NuovaEmail();
    inviata->SpostaDocumentoIn(vlsdElaborato);
    ASSERT_TRUE(inviata->DatiEmail()->StampaCedolino(vltceSoloTesto)) << m.righe.join(u'\n').toStdString();
    // Runs of blanks are collapsed by simplified(), which is why the expected rows below have
    // single spaces and not the padded columns.
    const QString testo = MotoreCedoliniProva::Ricevuto(Lavoro(*inviata)).simplified();
    EXPECT_TRUE(testo.contains(QStringLiteral("Cedolino documento email")));
    EXPECT_TRUE(testo.contains(QStringLiteral("| E S I T O : Inviato |")));
    EXPECT_TRUE(testo.contains(QStringLiteral("| Destinatari To : Anna+Bruno |")));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaCedolinoemail> Stampa cedolino email completata")));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaCedolinoemail> Esce")));

    ObjDocumento* respinta = m.NuovaEmail();
    respinta->SpostaDocumentoIn(vlsdRespinto);
    respinta->setErroreDocumento(QStringLiteral("7 - mittente rifiutato"));
    ASSERT_TRUE(respinta->DatiEmail()->StampaCedolino(vltceDatiAggiuntiviConImmagine, StampanteDiProva::Coda()));
    QString pdf;
    const QString conImmagine = MotoreCedoliniProva::RicevutoCon(Lavoro(*respinta), respinta->IdDocumento(), &pdf).simplified();
    EXPECT_TRUE(conImmagine.contains(QStringLiteral("| E S I T O : Respinto |")));
    EXPECT_TRUE(conImmagine.contains(QStringLiteral("| Errore : 7 - mittente rifiutato |")));
    // Text and image have to share a single page.
    EXPECT_EQ(StampanteDiProva::PaginePdf(pdf), 1);
    // One entry per receipt, in printing order, shows that the event was raised once for each.
    EXPECT_EQ(m.stampati, (QStringList{"cedolino " + inviata->IdDocumento(), "cedolino " + respinta->IdDocumento()}));
    // No folder named by the document's id may remain under TmpVelSrv after the image was printed.
    EXPECT_FALSE(QFileInfo::exists(m.cartella.file(QStringLiteral("TmpVelSrv/") + respinta->IdDocumento())));
}

// Runs without a test printer, because the choice fails before anything is printed.
TEST(CedolinoEmail, SenzaStampanteNeDataNeImpostata)
{
    MotoreEmailProva m;
    ObjDocumento* d = m.NuovaEmail();
    d->SpostaDocumentoIn(vlsdElaborato);
    EXPECT_FALSE(d->DatiEmail()->StampaCedolino(vltceSoloTesto));
    // Two errors are expected from one call: the empty name is not an installed printer, and no
    // printer is set to fall back on. The document keeps the text of the second.
    EXPECT_EQ(m.erroriDocumento, (QList<int>{od_ErroreStampante, od_ErroreStampante}));
    // The two log lines spell the routine differently, "email" and "Email", and both spellings are
    // part of what is checked.
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaCedolinoemail> Stampante non installata nel sistema ''")));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaCedolinoEmail> Stampante non impostata")));
    EXPECT_EQ(d->ErroreDocumento(), QStringLiteral("Stampante non impostata per il cedolino delle email"));
    EXPECT_TRUE(m.stampati.isEmpty());
}

TEST(CedolinoEmail, IlLottoTogliePoiSoloLeMarcheDeiCedoliniStampati)
{
    RICHIEDE_STAMPANTE();
    MotoreEmailProva m;
    ObjDocumento* inviata = m.NuovaEmail();
    inviata->SpostaDocumentoIn(vlsdElaborato);
    ObjDocumento* respinta = m.NuovaEmail();
    respinta->SpostaDocumentoIn(vlsdRespinto);
    // The control case: sent like the first document but unmarked, so it must be absent from the
    // printed list.
    ObjDocumento* senzaMarca = m.NuovaEmail();
    senzaMarca->SpostaDocumentoIn(vlsdElaborato);
    ProvaCanali::CedolinoEmail(*inviata, true);
    ProvaCanali::CedolinoEmail(*respinta, true);
    ProvaCanali::CedolinoEmail(*senzaMarca, false);
    // No receipt printer yet: both stay marked.
    m.Email().StampaCedoliniEmail();
    EXPECT_TRUE(ProvaCanali::MarcatoCedolinoEmail(*inviata));
    EXPECT_TRUE(ProvaCanali::MarcatoCedolinoEmail(*respinta));
    m.Email().setNomeStampanteCedolinoEmail(StampanteDiProva::Coda());
    // Emptied so that the list below holds the second batch alone.
    m.stampati.clear();
    m.Email().StampaCedoliniEmail();
    // Sent and rejected documents are both printed, in the order they were created here.
    EXPECT_EQ(m.stampati, (QStringList{"cedolino " + inviata->IdDocumento(), "cedolino " + respinta->IdDocumento()}));
    EXPECT_FALSE(ProvaCanali::MarcatoCedolinoEmail(*inviata));
    EXPECT_FALSE(ProvaCanali::MarcatoCedolinoEmail(*respinta));
}
