/*
 * Checks the batches that print fax receipts and paper copies, and the periodic receipt that lists
 * many faxes in one job. Faxes are created in a test engine and marked, a batch runs, and the
 * tests compare the marks, the logged lines and the printed text. The rule behind most of them is
 * that a mark goes only when printing succeeded: a missing printer, a refused job or a printer in
 * trouble keeps it for the next run. Tests that need a real print queue are skipped when none is
 * configured.
 */
#include "engine/channels/testsupport/ProvaCedolini.h"

#include <gtest/gtest.h>

namespace {

// The fax settings' batches and receipt, through the test access.
struct ProvaBatch {
    static void Cedolini(CProprietaFax& f) { ProvaProprietaFax::StampaCedoliniFax(f); }
    static void Copie(CProprietaFax& f) { ProvaProprietaFax::StampaCopieCartaceeFax(f); }
};

} // namespace

TEST(StampaCedoliniFax, SoloIFaxCheLoChiedonoESegnati)
{
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "VELMORA_TEST_PRINTER not set";
    MotoreCedoliniProva m;
    ObjDocumento* chiede = m.FaxFinito(vlsdElaborato);
    // One fax is processed and the other rejected, so both queues are walked.
    ObjDocumento* nonChiede = m.FaxFinito(vlsdRespinto);
    ProvaDatiFax::setStampareCedolino(*nonChiede->DatiFaxModem(), false);
    ASSERT_TRUE(ProvaDatiFax::MarcatoPerCedolino(*chiede->DatiFaxModem()));

    // No printer for the receipt: the fax stays marked for a later turn.
    ProvaBatch::Cedolini(m.Fax());
    EXPECT_TRUE(ProvaDatiFax::MarcatoPerCedolino(*chiede->DatiFaxModem()));

    m.Fax().setNomeStampanteCedolinoFax(StampanteDiProva::Coda());
    ProvaBatch::Cedolini(m.Fax());
    EXPECT_FALSE(ProvaDatiFax::MarcatoPerCedolino(*chiede->DatiFaxModem()));
    // Its mark was never looked at, because the fax asks for no receipt.
    EXPECT_TRUE(ProvaDatiFax::MarcatoPerCedolino(*nonChiede->DatiFaxModem()));
    // Exactly one entry: neither the first attempt without a printer nor the other fax reported a
    // print.
    EXPECT_EQ(m.stampati, QStringList{QStringLiteral("cedolino ") + chiede->IdDocumento()});
    EXPECT_FALSE(m.engine.ServerOccupato());
}

TEST(StampaCopieCartaceeFax, CodeSecondoLImpostazione)
{
    struct Caso { enmCopiaCartaceaFax impostazione; bool inviato; bool respinto; };
    const Caso casi[] = {{vlcfSeInviato, true, false}, {vlcfSeRespinto, false, true}, {vlcfSempre, true, true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(int(c.impostazione));
        // A new engine for each setting, so an error left by one case cannot satisfy the next.
        MotoreCedoliniProva m;
        m.Fax().setCopiaCartaceaFax(c.impostazione);
        ObjDocumento* inviato = m.FaxFinito(vlsdElaborato, QStringLiteral("nessuno"));
        ObjDocumento* respinto = m.FaxFinito(vlsdRespinto, QStringLiteral("nessuno"));
        // No copy printer is set: a fax the batch takes gets the printer error and stays marked.
        ProvaBatch::Copie(m.Fax());
        const QString nonImpostata = QStringLiteral("Stampante non impostata per il supporto cartaceo del fax");
        // The printer error serves as the trace of the batch: it must appear on a fax exactly when
        // the setting selects its queue. With vlcfSeInviato the sent fax has it and the rejected
        // one does not.
        EXPECT_EQ(inviato->ErroreDocumento() == nonImpostata, c.inviato);
        EXPECT_EQ(respinto->ErroreDocumento() == nonImpostata, c.respinto);
        // Both marks stay, for different reasons: a selected fax failed to print, the other was
        // not touched.
        EXPECT_TRUE(ProvaDatiFax::MarcatoPerStampa(*inviato->DatiFaxModem()));
        EXPECT_TRUE(ProvaDatiFax::MarcatoPerStampa(*respinto->DatiFaxModem()));
    }
}

TEST(StampaCedoliniPeriodico, DuePagineOltreVentiseiFax)
{
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "VELMORA_TEST_PRINTER not set";
    MotoreCedoliniProva m;
    // Nothing marked: True at once, no printer asked for (none is set).
    EXPECT_TRUE(m.Fax().StampaCedoliniPeriodico());

    QList<ObjDocumento*> fax;
    // Fax 0 is queued and faxes 1 to 26 are rejected, each with its own error text so that a
    // single row can be found later.
    for (int i = 0; i < 27; ++i)
        fax << m.FaxFinito(i == 0 ? vlsdInCoda : vlsdRespinto, QStringLiteral("Errore %1").arg(i));
    ProvaDatiFax::setMarcati(*fax[0]->DatiFaxModem(), false, false, true);   // never ended: no elaboration time
    // The state changes only now, after the fax was finished and marked, so the receipt meets a
    // marked fax in a state other than processed or rejected.
    ProvaDocumenti::setStatoDocumento(*fax[1], vlsdInTrasmissione);
    // 21 digits, more than the 18 characters of the number column.
    ObjDocumento* lungo = m.NuovoFaxPerNumero(QStringLiteral("123456789012345678901"));
    ProvaDatiFax::setMarcati(*lungo->DatiFaxModem(), false, false, true);
    ProvaDocumenti::setStatoDocumento(*fax[2], vlsdInConferma);
    // With the third flag false as well, this fax must stay off the receipt; for lungo above, that
    // flag alone is enough to be listed.
    ObjDocumento* nonSegnato = m.FaxFinito(vlsdElaborato);
    ProvaDatiFax::setMarcati(*nonSegnato->DatiFaxModem(), false, false, false);

    ASSERT_TRUE(m.Fax().StampaCedoliniPeriodico(StampanteDiProva::Coda()));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaCedoliniPeriodico> Stampa cedolino fax completata")));
    // Earlier runs print the same job name: only this run's receipt lists these ids.
    QString documento;
    // Finds the job by its title and by the id of fax 3, and fills documento with the path used
    // for the page count.
    const QString testo = m.RicevutoCon(QStringLiteral("Stampa cedolino periodico fax"), fax[3]->IdDocumento(), &documento);
    ASSERT_FALSE(testo.isEmpty());
    // 28 faxes are listed, the 27 of the loop and lungo, which takes the receipt to a second page.
    // The title and the column headings must therefore appear twice.
    EXPECT_EQ(StampanteDiProva::PaginePdf(documento), 2);
    const QString semplice = testo.simplified();
    EXPECT_EQ(semplice.count(QStringLiteral("Cedolino periodico documenti fax del")), 2);
    EXPECT_EQ(semplice.count(QStringLiteral("| ID doc. | Doc. del |Dt. Elab./Esito |Numero Fax/Utente |")), 2);
    EXPECT_EQ(testo.count(QString(114, u'-')), 2);
    // Pads a value with blanks to its column width, or cuts it there, and closes the cell with a
    // bar.
    const auto campo = [](const QString& v, int n) { return v.leftJustified(n, u' ', true) + u'|'; };
    // Builds an expected row from the column widths, then squeezes its blanks the way semplice was
    // squeezed. "R E S P I N T O" has 15 characters in a column of 16, so it ends as "R E S P I N
    // T O |".
    const auto riga = [&](const QStringList& v) {
        const int larghezze[] = {10, 10, 16, 18, 30, 25};
        QString r = QStringLiteral("|");
        for (int i = 0; i < 6; ++i)
            r += i == 3 && v[i].startsWith(u' ') ? v[i].right(18) + u'|' : campo(v[i], larghezze[i]);
        return r.simplified();
    };
    EXPECT_EQ(semplice.count(riga({{}, {}, QStringLiteral("R E S P I N T O"), QStringLiteral("mrossi"), QStringLiteral("Errore 26"),
                                   QStringLiteral("Mario Bianchi")})),
              1);
    // 26 faxes were rejected, but faxes 1 and 2 were moved to other states, which leaves 24.
    EXPECT_EQ(semplice.count(QStringLiteral("|R E S P I N T O |")), 24);
    // A state without a label of its own is listed as unknown, with its number in the error
    // column.
    EXPECT_TRUE(semplice.contains(riga({{}, {}, QStringLiteral("Sconosciuto"), QStringLiteral("mrossi"), QStringLiteral("Stato: 6"),
                                        QStringLiteral("Mario Bianchi")})));
    // The blank cell after the date is the missing elaboration time of fax 0.
    EXPECT_TRUE(semplice.contains(QStringLiteral("|") + fax[0]->IdDocumento() + QStringLiteral(" |14/03/2026| | ")));
    EXPECT_TRUE(semplice.contains(QStringLiteral("|I N CONFERMA |")));
    // A number too long for its column loses its beginning, not its end: only the last 18
    // characters are expected.
    EXPECT_TRUE(semplice.contains(QStringLiteral("|") + lungo->DatiFaxModem()->NumeroFax()->NumeroEsteso(true).right(18)
                                  + QStringLiteral("|Ordine |")));
    EXPECT_FALSE(testo.contains(nonSegnato->IdDocumento()));
    // A successful receipt clears the mark of the listed faxes whatever their state, including the
    // queued one.
    for (ObjDocumento* d : fax)
        EXPECT_FALSE(ProvaDatiFax::MarcatoPerCedolinoPeriodico(*d->DatiFaxModem()));
    EXPECT_FALSE(m.engine.ServerOccupato());
    EXPECT_FALSE(ProvaObjVelmora::ServerOccupatoInterno(m.engine));
}

TEST(StampaCedoliniPeriodico, StampanteMancanteTieneISegni)
{
    MotoreCedoliniProva m;
    ObjDocumento* d = m.FaxFinito(vlsdElaborato);
    // No printer is passed and none is set, which is logged differently from the unknown name
    // tried next.
    EXPECT_FALSE(m.Fax().StampaCedoliniPeriodico());
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaCedoliniPeriodico> Stampante non impostata")));
    EXPECT_FALSE(m.Fax().StampaCedoliniPeriodico(QStringLiteral("Nessuna stampante così")));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaCedoliniPeriodico> Stampante non installata nel sistema 'Nessuna stampante così'")));
    EXPECT_TRUE(ProvaDatiFax::MarcatoPerCedolinoPeriodico(*d->DatiFaxModem()));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaCedoliniPeriodico> Esce")));
    // A busy engine refuses the call too, with a reason of its own in the log.
    ProvaObjVelmora::setServerOccupato(m.engine, true);
    EXPECT_FALSE(m.Fax().StampaCedoliniPeriodico());
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaCedoliniPeriodico> Server occupato")));
}

TEST(StampaCedoliniPeriodico, LavoroInterrottoTieneISegni)
{
    MotoreCedoliniProva m;
    const QString pdf = m.StampantePdf();
    ObjDocumento* a = m.FaxFinito(vlsdElaborato);
    ObjDocumento* b = m.FaxFinito(vlsdRespinto);
    // A folder holds the receipt's file name: the job is refused at its end, after every line was sent.
    const QString file = m.cartella.file(QStringLiteral("pdf/Stampa cedolino periodico fax.pdf"));
    // The inner folder keeps the outer one from being empty, so a plain delete cannot free the
    // name for the receipt.
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/occupato")));
    EXPECT_FALSE(m.Fax().StampaCedoliniPeriodico(pdf));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaCedoliniPeriodico> Esce. Errore Stampante: '%1'").arg(PrintControl::FilePdf)));
    EXPECT_FALSE(m.HaRiga(QStringLiteral("StampaCedoliniPeriodico> Stampa cedolino fax completata")));
    // The marks must outlast a job that fails at its very end; clearing them line by line would
    // lose both faxes from the next receipt.
    for (ObjDocumento* d : {a, b})
        EXPECT_TRUE(ProvaDatiFax::MarcatoPerCedolinoPeriodico(*d->DatiFaxModem())) << d->IdDocumento().toStdString();
    EXPECT_FALSE(m.engine.ServerOccupato());

    // The next receipt lists both again.
    ASSERT_TRUE(QDir(file).removeRecursively());
    EXPECT_TRUE(m.Fax().StampaCedoliniPeriodico(pdf));
    const QString testo = StampanteDiProva::TestoPdf(file);
    for (ObjDocumento* d : {a, b}) {
        EXPECT_TRUE(testo.contains(d->IdDocumento())) << d->IdDocumento().toStdString();
        EXPECT_FALSE(ProvaDatiFax::MarcatoPerCedolinoPeriodico(*d->DatiFaxModem()));
    }
}

// The internal busy flag tells the two callers apart. While it is set the cycle is calling, and
// the state of the printer can put the receipt off; once it is cleared the same request counts as
// the operator's and prints.
TEST(StampaCedoliniPeriodico, ControlliDellaStampanteSoloDalCiclo)
{
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "VELMORA_TEST_PRINTER not set";
    MotoreCedoliniProva m;
    const QString pdf = m.StampantePdf();   // a printer the printer information does not know
    m.engine.ProprietaStampa()->setVerificaStampante(true);
    ObjDocumento* d = m.FaxFinito(vlsdElaborato);
    // Gives the printer information a record of the test queue with the chosen status and number
    // of jobs.
    const auto stato = [&](qint32 status, qint32 lavori) {
        CampiStampante campi;
        campi.PrinterName = StampanteDiProva::Coda();
        campi.status = status;
        campi.Jobs = lavori;
        ProvaInfoStampanti::StampanteControllata(*m.info, campi);
    };
    const QString prefisso = QStringLiteral("StampaCedoliniPeriodico> ");
    struct Caso { const char* nome; qint32 status; qint32 lavori; bool pdf; QString riga; };
    // The first case names a printer without a record. The other two share low toner: with the
    // paper out as well, the user must step in, while low toner alone with four waiting jobs only
    // counts as busy.
    const Caso casi[] = {
        {"senza record", PS_PRONTO, 0, true,
         prefisso + QStringLiteral("Errore sulla stampante '%1'. Impossibile recuperare la stampante da Windows. "
                                   "Riavviare il sistema per risolvere il problema").arg(pdf)},
        {"in errore", PS_TONER_LOW | PS_PAPER_OUT, 0, false,
         prefisso + QStringLiteral("Errore sulla stampante '%1'. Richiesto intervento utente").arg(StampanteDiProva::Coda())},
        {"quattro lavori", PS_TONER_LOW, 4, false,
         prefisso + QStringLiteral("La stampante '%1' era occupata. Il cedolino periodico sarà stampato quando "
                                   "possibile").arg(StampanteDiProva::Coda())},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        stato(c.status, c.lavori);
        // Emptied before each case, so a name left by the previous one cannot satisfy the check
        // below.
        m.info->setNextDeviceNameToCheck(QString());
        ProvaObjVelmora::setServerOccupatoInterno(m.engine, true);   // the cycle is the caller
        EXPECT_FALSE(m.Fax().StampaCedoliniPeriodico(c.pdf ? pdf : StampanteDiProva::Coda()));
        EXPECT_TRUE(m.righe.contains(c.riga));
        EXPECT_TRUE(ProvaDatiFax::MarcatoPerCedolinoPeriodico(*d->DatiFaxModem()));
        EXPECT_TRUE(ProvaObjVelmora::ServerOccupatoInterno(m.engine)) << "the cycle's flag is left as found";
        // Only a printer that has a record is put forward for the next check.
        if (!c.pdf) {
            EXPECT_EQ(m.info->NextDeviceNameToCheck(), StampanteDiProva::Coda());
        }
    }
    // The operator's own request prints at once, whatever the printer information says.
    ProvaObjVelmora::setServerOccupatoInterno(m.engine, false);
    // This is the printer that the first case refused, with the printer check still switched on.
    EXPECT_TRUE(m.Fax().StampaCedoliniPeriodico(pdf));
    EXPECT_FALSE(ProvaDatiFax::MarcatoPerCedolinoPeriodico(*d->DatiFaxModem()));
}

TEST(StampaCedoliniPeriodico, LeCopieInUnSoloLavoro)
{
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "VELMORA_TEST_PRINTER not set";
    MotoreCedoliniProva m;
    ObjDocumento* fax = m.FaxFinito(vlsdElaborato);
    ASSERT_TRUE(m.Fax().StampaCedoliniPeriodico(StampanteDiProva::Coda(), false, 3));
    QString documento;
    ASSERT_FALSE(m.RicevutoCon(QStringLiteral("Stampa cedolino periodico fax"), fax->IdDocumento(), &documento).isEmpty());
    // The environment of the job lies beside the document, under the same name with .env in place
    // of the last four characters.
    QFile env(documento.chopped(4) + QStringLiteral(".env"));
    ASSERT_TRUE(env.open(QIODevice::ReadOnly));
    // The line break is part of the match, so 30 copies would not pass for 3. The copies are left
    // to the print system instead of being sent as three jobs.
    EXPECT_TRUE(env.readAll().contains("IPP_COPIES=3\n"));
    // printed once: the fax is no longer marked
    EXPECT_FALSE(ProvaDatiFax::MarcatoPerCedolinoPeriodico(*fax->DatiFaxModem()));
}
