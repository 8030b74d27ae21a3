/*
 * Prints receipts and paper copies through a fake engine to a test print queue, then finds the job
 * by its name, which holds the document's ID, and reads back the text, page count or images that
 * arrived. The engine double also gathers log lines, print events and document errors, so refusals
 * can be checked without paper. Tests that need the queue skip themselves when none is configured;
 * the busy-server test runs anyway, since the refusal comes before a printer is looked for.
 */
#include "engine/channels/testsupport/ProvaCedolini.h"

#include <gtest/gtest.h>

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and so has
// to expand inside the test body.
#define RICHIEDE_STAMPANTE()                                                                   \
    if (StampanteDiProva::Coda().isEmpty())                                                    \
    GTEST_SKIP() << "VELMORA_TEST_PRINTER not set (scripts/start-test-printer starts one)"

// The blanks repeat the padding sum of the receipt: "Inviato" has 7 characters, so 13 more fill
// its 20 and 41 follow. Both sides are simplified before the comparison, which squeezes runs of
// blanks into one, so the test proves words and order but not column positions.
TEST(CedolinoFax, SoloTestoAllaStampanteDiProva)
{
    RICHIEDE_STAMPANTE();
    MotoreCedoliniProva m;
    ObjDocumento* d = m.FaxFinito(vlsdElaborato);
    ProvaDatiFax::setPagineInviate(*d->DatiFaxModem(), 2);
    ASSERT_TRUE(d->DatiFaxModem()->StampaCedolino(vltcfSoloTesto, StampanteDiProva::Coda()));
    EXPECT_EQ(m.stampati, QStringList{QStringLiteral("cedolino ") + d->IdDocumento()});
    const QString testo = m.Ricevuto(QStringLiteral("Stampa cedolino del documento '%1'").arg(d->IdDocumento()));
    for (const QString& riga :
         {QStringLiteral("+------------------------------------------------------- Cedolino documento fax ---+"),
          QStringLiteral("|    ID Documento   : ") + d->IdDocumento().leftJustified(10) + QString(51, u' ') + u'|',
          QStringLiteral("|    E S I T O      : Inviato") + QString(13 + 41, u' ') + u'|',
          QStringLiteral("|    Inviato a      : Bianchi SRL") + QString(29 + 21, u' ') + u'|',
          QStringLiteral("|    Documento del  : 14/03/2026") + QString(51, u' ') + u'|',
          QStringLiteral("|    Pagine inviate : 2") + QString(39 + 21, u' ') + u'|',
          u'+' + QString(82, u'-') + u'+'})
        EXPECT_TRUE(testo.simplified().contains(riga.simplified())) << riga.toStdString() << "\n" << testo.toStdString();
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaCedolinoFax> Stampa cedolino fax completata")));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaCedolinoFax> Esce")));
    // The busy state must end with the job, or the next receipt would be refused.
    EXPECT_FALSE(m.engine.ServerOccupato());
}

// The value -1 matches neither image model, so the job takes the text-only path: one page and no
// picture.
TEST(CedolinoFax, ModelloSconosciutoStampaIlSoloTesto)
{
    RICHIEDE_STAMPANTE();
    MotoreCedoliniProva m;
    ObjDocumento* d = m.FaxFinito(vlsdElaborato);
    // The console's "none chosen yet".
    ASSERT_TRUE(d->DatiFaxModem()->StampaCedolino(static_cast<enmTipoCedolinoFax>(-1), StampanteDiProva::Coda()));
    const auto arrivo = StampanteDiProva::AttendiArrivo(QStringLiteral("Stampa cedolino del documento '%1'").arg(d->IdDocumento()), 60);
    ASSERT_TRUE(arrivo);
    EXPECT_EQ(StampanteDiProva::PaginePdf(arrivo->documento), 1);
    const QString testo = StampanteDiProva::TestoPdf(arrivo->documento).simplified();
    EXPECT_TRUE(testo.contains(QStringLiteral("| E S I T O : Inviato |"))) << testo.toStdString();
    EXPECT_EQ(StampanteDiProva::Esegui(QStringLiteral("pdfimages"), {QStringLiteral("-list"), arrivo->documento}).count(u'\n'), 2)
        << "the heading lines of the list, no image";
}

// Covers the longest receipt: a rejected fax shows the error row in place of the page count, and
// the notes follow the first closing border.
TEST(CedolinoFax, RespintoConImmagineEDatiAggiuntivi)
{
    RICHIEDE_STAMPANTE();
    MotoreCedoliniProva m;
    // This text has 61 characters while the row holds 40, so the receipt is expected to stop at
    // "linea occ".
    ObjDocumento* d = m.FaxFinito(vlsdRespinto, QStringLiteral("Invio fax fallito. Errore: 7 = linea occupata da "
                                                               "troppo tempo"));
    ProvaDatiFax::setNotaFrontespizio(*d->DatiFaxModem(), 3, QStringLiteral("Nota di prova"));
    ASSERT_TRUE(d->DatiFaxModem()->StampaCedolino(vltcfDatiAggiuntiviConImmagine, StampanteDiProva::Coda()));
    const QString testo = m.Ricevuto(QStringLiteral("Stampa cedolino del documento '%1'").arg(d->IdDocumento()));
    const QString semplice = testo.simplified();
    EXPECT_TRUE(semplice.contains(QStringLiteral("| E S I T O : Respinto |")));
    EXPECT_TRUE(semplice.contains(QStringLiteral("| Errore : Invio fax fallito. Errore: 7 = linea occ |")));
    EXPECT_TRUE(semplice.contains(QStringLiteral("| Nota di prova |")));
    // The page folder goes at the end of every receipt.
    EXPECT_FALSE(QFileInfo::exists(m.cartella.file(QStringLiteral("TmpVelSrv/") + d->IdDocumento())));
}

// Follows the fallback from the document's printer to the settings' one. No printer is passed in,
// so the choice starts from the name kept with the fax.
TEST(CedolinoFax, SceltaDellaStampante)
{
    RICHIEDE_STAMPANTE();
    {
        // The document's printer is missing: the settings' one prints, the fallback stays noted.
        MotoreCedoliniProva m;
        m.Fax().setNomeStampanteCedolinoFax(StampanteDiProva::Coda());
        ObjDocumento* d = m.FaxFinito(vlsdElaborato);
        EXPECT_TRUE(d->DatiFaxModem()->StampaCedolino(vltcfSoloTesto));
        // One error event although the receipt prints: the missing printer is reported before the
        // fallback is tried, and success doesn't clear the text.
        EXPECT_EQ(m.erroriDocumento, QList<int>{od_ErroreStampante});
        EXPECT_EQ(d->ErroreDocumento(), QStringLiteral("Stampante non installata nel sistema per il cedolino del fax. "
                                                       "Provo stampa su stampante predefinita per i cedolini"));
        EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaCedolinoFax> Stampante non installata nel sistema 'Ricevute'")));
    }
    {
        MotoreCedoliniProva m;
        ObjDocumento* d = m.FaxFinito(vlsdElaborato);
        // With this name cleared and none in the settings, the name tried is empty and equals the
        // fallback. It isn't tried twice, but both messages are still raised, hence two equal
        // events.
        ProvaDatiFax::setNomeStampanteCedolino(*d->DatiFaxModem(), QString());
        EXPECT_FALSE(d->DatiFaxModem()->StampaCedolino(vltcfSoloTesto));
        EXPECT_EQ(m.erroriDocumento, (QList<int>{od_ErroreStampante, od_ErroreStampante}));
        EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaCedolinoFax> Stampante non installata nel sistema ''")));
        EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaCedolinoFax> Stampante non impostata")));
        EXPECT_EQ(d->ErroreDocumento(), QStringLiteral("Stampante non impostata per il cedolino del fax"));
        EXPECT_TRUE(m.stampati.isEmpty());
    }
}

// Feeds the printer check with made-up records while the real queue stays ready, so the outcome
// depends on the record alone.
TEST(CedolinoFax, StatoDellaStampante)
{
    RICHIEDE_STAMPANTE();
    // `riga` is the expected end of a log line; null means that no line is looked for.
    struct Caso { const char* nome; qint32 stato; qint32 lavori; bool stampa; const char* riga; };
    // Three jobs are still accepted and four are not. Low toner passes only as the sole flag:
    // joined with paper out, the value no longer equals an accepted state.
    const Caso casi[] = {
        {"toner scarso", PS_TONER_LOW, 3, true, nullptr},
        {"toner e carta", PS_TONER_LOW | PS_PAPER_OUT, 0, false, "'. Richiesto intervento utente"},
        {"quattro lavori", PS_PRONTO, 4, false, "' era occupata. Il cedolino sarà stampato quando possibile"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        MotoreCedoliniProva m;
        CampiStampante campi;
        // The record carries the real queue's name, because the check looks it up by the name of
        // the chosen printer.
        campi.PrinterName = StampanteDiProva::Coda();
        campi.status = c.stato;
        campi.Jobs = c.lavori;
        ProvaInfoStampanti::StampanteControllata(*m.info, campi);
        ObjDocumento* d = m.FaxFinito(vlsdElaborato);
        EXPECT_EQ(d->DatiFaxModem()->StampaCedolino(vltcfSoloTesto, StampanteDiProva::Coda()), c.stampa);
        if (c.riga) {
            // Only the end is compared, since the printer's name stands in the middle of the line.
            EXPECT_TRUE(std::any_of(m.righe.begin(), m.righe.end(), [&](const QString& r) {
                return r.endsWith(QString::fromUtf8(c.riga));
            }));
        }
        // These refusals are only logged; no document error event is raised for them.
        EXPECT_TRUE(m.erroriDocumento.isEmpty());
    }
}

// A refused call must leave the engine as it found it: no entry line in the log, the busy flag
// still set for whoever owns it and the internal flag untouched.
TEST(CedolinoFax, OccupatoNonToccaNulla)
{
    MotoreCedoliniProva m;
    ObjDocumento* d = m.FaxFinito(vlsdElaborato);
    ProvaObjVelmora::setServerOccupato(m.engine, true);
    EXPECT_FALSE(d->DatiFaxModem()->StampaCedolino(vltcfSoloTesto));
    EXPECT_FALSE(d->DatiFaxModem()->StampaCopiaCartacea());
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaCedolinoFax> Server occupato")));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaSupportoCartaceoFax> Server occupato")));
    EXPECT_FALSE(m.HaRiga(QStringLiteral("StampaCedolinoFax> Entra")));
    EXPECT_TRUE(m.engine.ServerOccupato());
    EXPECT_FALSE(ProvaObjVelmora::ServerOccupatoInterno(m.engine));
}

// Only the printer for sent faxes is set, so the rejected fax fails and the elaborated one prints.
TEST(CopiaCartaceaFax, StampanteDelloStato)
{
    RICHIEDE_STAMPANTE();
    MotoreCedoliniProva m;
    m.Fax().setNomeStampanteFaxInviati(StampanteDiProva::Coda());
    ObjDocumento* respinto = m.FaxFinito(vlsdRespinto);
    EXPECT_FALSE(respinto->DatiFaxModem()->StampaCopiaCartacea());
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaSupportoCartaceoFax> Stampante non impostata")));
    EXPECT_EQ(respinto->ErroreDocumento(), QStringLiteral("Stampante non impostata per il supporto cartaceo del fax"));

    // Runs on the same engine as the failed copy, so it also shows that the early return gave up
    // the busy state.
    ObjDocumento* inviato = m.FaxFinito(vlsdElaborato);
    ASSERT_TRUE(inviato->DatiFaxModem()->StampaCopiaCartacea()) << m.righe.join(u'\n').toStdString();
    EXPECT_EQ(m.stampati, QStringList{QStringLiteral("copia ") + inviato->IdDocumento()});
    const auto arrivo = StampanteDiProva::AttendiArrivo(
        QStringLiteral("Stampa supporto cartaceo del documento '%1'").arg(inviato->IdDocumento()), 60);
    ASSERT_TRUE(arrivo);
    EXPECT_EQ(StampanteDiProva::PaginePdf(arrivo->documento), inviato->Pagine()->CountPagine());
    // Keeps the page comparison above from being met by a document with no pages.
    EXPECT_GE(inviato->Pagine()->CountPagine(), 1);
}
