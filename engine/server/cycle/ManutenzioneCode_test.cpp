/*
 * Runs whole maintenance passes against a test engine and checks what is left in the queues and on
 * disk. Each test places documents or files, moves the program's clock forward instead of waiting,
 * calls Esegui and looks at the result. The fixture also listens to the engine's deletion event,
 * noting each document offered and answering with veto. Documents are created with a plain name
 * but looked up with a leading 0, so "S" becomes "0S".
 */
#include "engine/server/cycle/ManutenzioneCode.h"

#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/cycle/testsupport/MotoreDiProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Read once, so the stamps and the clock settings of a test are built on the same day.
const QDate oggi = QDate::currentDate();

class Manutenzione : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stands in the place of a client: every offer is recorded, and veto decides whether the
        // deletion is cancelled.
        QObject::connect(&m.engine, &ObjVelmora::ObjDocumentoEliminazione, [this](ObjDocumento* d, bool& annulla) {
            offerte << d->IdDocumento();
            annulla = veto;
        });
    }
    // The clock offset is static and would otherwise carry over into the next test.
    void TearDown() override { VbDate::setScostamentoOrologio(0); }

    void Esegui()
    {
        BloccoCiclo blocco(ProvaObjVelmora::Documenti(m.engine));   // as the cycle runs it
        ManutenzioneCode::Crea(ProvaObjVelmora::FacciaCiclo(m.engine))->Esegui();
    }
    bool Presente(const QString& id) { return m.lista.ExistsDocumento(id); }
    // Closes a document in the given state. The stamp is set after the move, so the chosen time is
    // the one that stands.
    ObjDocumento* Chiuso(ObjDocumento* d, enmStatoDocumento stato, const QDateTime& quando)
    {
        d->SpostaDocumentoIn(stato);
        ProvaCanali::OraElaborato(*d, VbDate::fromDateTime(quando));
        return d;
    }

    // Declared before m and therefore destroyed after it, so the connected handler still finds
    // offerte and veto while the engine is being torn down.
    QStringList offerte;
    bool veto = false;
    MotoreDiProva m;
};

// With a limit of 60, 10:00:59 to 11:00:58 counts exactly 60 minutes and the print stays; at 11:01
// the count is 61 and it goes.
TEST_F(Manutenzione, StampeInMinutiInteriDiOrologio)
{
    m.engine.ProprietaStampa()->setTempoEliminazioneStampeEffettuate(60);
    Chiuso(m.Stampa("S", "X", 1), vlsdElaborato, QDateTime(oggi, QTime(10, 0, 59)));
    MotoreDiProva::Adesso(QDateTime(oggi, QTime(11, 0, 58)));   // the clock moves on while the test runs
    Esegui();
    EXPECT_TRUE(Presente("0S"));
    MotoreDiProva::Adesso(QDateTime(oggi, QTime(11, 1, 0)));
    Esegui();
    EXPECT_FALSE(Presente("0S"));
    EXPECT_TRUE(m.righe->contains("ManutenzioneCode> Entra."));
    EXPECT_TRUE(m.righe->contains("ManutenzioneCode> Esce."));
}

// Days are midnights passed, not spans of 24 hours. At 00:02 the fax from 23:59 is one day old and
// over the limit of 0, while the one from 00:01 is not. The rejected fax, with limit 2, stays
// until 23:59 of the second day and goes at the following midnight.
TEST_F(Manutenzione, FaxInGiorniDiCalendario)
{
    CProprietaFax* fax = m.engine.ProprietaFax();
    fax->setTempoEliminazioneFaxInviati(0);
    fax->setTempoEliminazioneFaxRespinti(2);
    Chiuso(m.Fax("IERI", 1), vlsdElaborato, QDateTime(oggi.addDays(-1), QTime(23, 59)));
    Chiuso(m.Fax("OGGI", 1), vlsdElaborato, QDateTime(oggi, QTime(0, 1)));
    Chiuso(m.Fax("RESP", 1), vlsdRespinto, QDateTime(oggi, QTime(9, 0)));
    MotoreDiProva::Adesso(QDateTime(oggi, QTime(0, 2)));
    Esegui();
    EXPECT_FALSE(Presente("0IERI"));
    EXPECT_TRUE(Presente("0OGGI"));
    MotoreDiProva::Adesso(QDateTime(oggi.addDays(2), QTime(23, 59)));
    Esegui();
    EXPECT_TRUE(Presente("0RESP"));
    MotoreDiProva::Adesso(QDateTime(oggi.addDays(3), QTime(0, 0)));
    Esegui();
    EXPECT_FALSE(Presente("0RESP"));
}

// Each row closes one fax three days ago and tells whether its marks and the settings together
// hold it back. The marks are, in order: receipt wanted, marked for receipt, marked for the
// periodic receipt, marked for the paper copy.
TEST_F(Manutenzione, RegoleDiAttesaDiFaxEdEmail)
{
    struct Caso {
        const char* nome;
        enmStatoDocumento stato;
        ProvaCanali::MarcheFax marche;
        enmStampaCedolinoFax cedolino;
        bool periodico;
        enmCopiaCartaceaFax copia;
        bool resta;
    };
    const Caso casi[] = {
        {"cedolino mai", vlsdElaborato, {true, true, false, false}, vlscfMai, false, vlcfNonStampare, false},
        {"cedolino da stampare", vlsdElaborato, {true, true, false, false}, vlscfSempre, false, vlcfNonStampare, true},
        {"cedolino non richiesto", vlsdElaborato, {false, true, false, false}, vlscfSempre, false, vlcfNonStampare, false},
        {"cedolino periodico", vlsdRespinto, {false, false, true, false}, vlscfMai, true, vlcfNonStampare, true},
        {"copia se respinto, inviato", vlsdElaborato, {false, false, false, true}, vlscfMai, false, vlcfSeRespinto, false},
        {"copia se respinto, respinto", vlsdRespinto, {false, false, false, true}, vlscfMai, false, vlcfSeRespinto, true},
        {"copia sempre, inviato", vlsdElaborato, {false, false, false, true}, vlscfMai, false, vlcfSempre, true},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CProprietaFax* fax = m.engine.ProprietaFax();
        fax->setStampaCedolinoFax(c.cedolino);
        fax->setStampaCedolinoPeriodico(c.periodico);
        fax->setCopiaCartaceaFax(c.copia);
        // A new id for each row, because held faxes stay in the queue and are judged again under
        // the next row's settings. Only the row's own fax is checked.
        const QString id = QStringLiteral("F%1").arg(++n);
        ObjDocumento* d = Chiuso(m.Fax(id, 1), c.stato, QDateTime(oggi.addDays(-3), QTime(9, 0)));
        ProvaCanali::Marche(*d, c.marche);
        Esegui();
        EXPECT_EQ(Presente("0" + id), c.resta);
    }
    CProprietaEmail* email = m.engine.ProprietaEmail();
    ObjDocumento* e = Chiuso(m.Email("E", 1), vlsdRespinto, QDateTime(oggi.addDays(-3), QTime(9, 0)));
    ProvaCanali::CedolinoEmail(*e, true);
    email->setStampaCedolinoEmail(true);
    Esegui();
    EXPECT_TRUE(Presente("0E"));
    // The mark on the e-mail is unchanged; switching the setting off is enough to release it.
    email->setStampaCedolinoEmail(false);
    Esegui();
    EXPECT_FALSE(Presente("0E"));
}

// A refused deletion is not remembered: two passes offer the same print twice, and the third
// removes it once the veto is lifted.
TEST_F(Manutenzione, IlRifiutoDelClienteVieneRichiestoDiNuovo)
{
    Chiuso(m.Stampa("S", "X", 1), vlsdRespinto, QDateTime(oggi.addDays(-1), QTime(9, 0)));
    veto = true;
    Esegui();
    Esegui();
    EXPECT_EQ(offerte, (QStringList {"0S", "0S"}));
    EXPECT_TRUE(Presente("0S"));
    veto = false;
    Esegui();
    EXPECT_FALSE(Presente("0S"));
}

// Both faxes wait for confirmation under a limit of 2 days: the one waiting for three is rejected
// with the reason as its error, the one waiting for two stays.
TEST_F(Manutenzione, FaxSenzaEsitoRespintoDopoIlSuoTempo)
{
    m.engine.ProprietaFax()->setTempoEliminazioneFaxRespinti(2);
    ObjDocumento* perso = m.Fax("PERSO", 1);
    ObjDocumento* atteso = m.Fax("ATTESO", 1);
    for (ObjDocumento* d : {perso, atteso})
        d->SpostaDocumentoIn(vlsdInConferma);
    ProvaCanali::OraInConferma(*perso, VbDate(oggi.addDays(-3), QTime(9, 0)));
    ProvaCanali::OraInConferma(*atteso, VbDate(oggi.addDays(-2), QTime(9, 0)));
    // A shutdown refuses the move: the next maintenance tries again.
    ProvaObjVelmora::setRichiestoShutdown(m.engine, true);
    Esegui();
    EXPECT_EQ(perso->StatoDocumento(), vlsdInConferma);
    ProvaObjVelmora::setRichiestoShutdown(m.engine, false);
    Esegui();
    const QString testo = "SpostaFaxInConferma> Il file 'nef' del documento non è arrivato in tempo utile. Il "
                          "documento si presume perso";
    EXPECT_EQ(perso->StatoDocumento(), vlsdRespinto);
    EXPECT_EQ(perso->ErroreDocumento(), testo);
    EXPECT_EQ(atteso->StatoDocumento(), vlsdInConferma);
}

TEST_F(Manutenzione, PuliziaDeiFileRimastiSenzaDocumento)
{
    const QString lavoro = m.cartella.path();
    const QString pdf = m.cartella.file("pdf");
    QDir().mkpath(pdf);
    QDir().mkpath(lavoro + "/FileDocumenti/Logs");
    m.engine.ProprietaEmail()->setPercorsoFilePdf(pdf);
    m.Email("VIVA", 1);
    const auto scrivi = [](const QString& file) {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write("x");
    };
    // The order matters: restano below is matched to this list by position.
    const QStringList file = {
        lavoro + "/FileDocumenti/Rapporti Fax/0MORTO.frt",
        lavoro + "/FileDocumenti/Rapporti Email/0VIVA.ert",
        lavoro + "/FileDocumenti/Logs/0MORTO.txt",
        pdf + "/0MORTO.pdf",
        pdf + "/0MORTO.log",
        pdf + "/0VIVA.pdf",
        pdf + "/listino.xls",
        pdf + "/a.b",
    };
    for (const QString& f : file)
        scrivi(f);
    // A read-only file is expected to go like the others.
    QFile::setPermissions(file[0], QFileDevice::ReadOwner);
    const QString fuori = m.cartella.file("fuori.pdf");
    scrivi(fuori);
    // The link has an old enough age and a fitting ending, yet it must be passed over and its
    // target left untouched.
    QFile::link(fuori, pdf + "/0LINK.pdf");

    // The files are created now, so moving the clock by seven days of 86400 seconds makes them
    // exactly seven days old, which is still within the limit.
    VbDate::setScostamentoOrologio(7 * 86400);
    Esegui();
    for (const QString& f : file)
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString() << " at 7 days";

    VbDate::setScostamentoOrologio(8 * 86400);
    Esegui();
    // Of the five that stay or go by name, 0VIVA.ert and 0VIVA.pdf belong to the live e-mail,
    // listino.xls has an ending outside the PDF folder's list, and a.b is too short to have a
    // base.
    const std::vector<bool> restano = {false, true, false, false, false, true, true, true};
    for (qsizetype i = 0; i < file.size(); ++i)
        EXPECT_EQ(QFileInfo::exists(file[i]), restano[size_t(i)]) << file[i].toStdString();
    EXPECT_TRUE(QFileInfo::exists(fuori));
}

// A file moved into the quarantine counts its days from the move, whatever its own age.
TEST_F(Manutenzione, LaQuarantenaTieneIFilePerISuoiGiorni)
{
    const QString quarantena = m.cartella.path() + "/FileDocumenti/Quarantena";
    QDir().mkpath(quarantena);
    const QString vecchio = m.cartella.file("0VECCHIO.hst");
    QFile f(vecchio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A modification time one year back proves that the file's own age is not what counts.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addYears(-1), QFileDevice::FileModificationTime));
    f.close();
    // The rename refreshes the status time, and from there the days in quarantine run.
    ASSERT_TRUE(QFile::rename(vecchio, quarantena + "/0VECCHIO.hst"));
    const QString fuori = m.cartella.file("fuori.txt");
    QFile(fuori).open(QIODevice::WriteOnly);
    QFile::link(fuori, quarantena + "/link.txt");
    m.engine.setGiorniQuarantena(2);

    Esegui();
    // Two days equal the limit, so the file is still there; the third day is the first on which it
    // goes.
    VbDate::setScostamentoOrologio(2 * 86400);
    Esegui();
    EXPECT_TRUE(QFileInfo::exists(quarantena + "/0VECCHIO.hst"));
    VbDate::setScostamentoOrologio(3 * 86400);
    Esegui();
    EXPECT_FALSE(QFileInfo::exists(quarantena + "/0VECCHIO.hst"));
    // Exactly one line, though three passes ran: those that kept the file logged nothing about it.
    EXPECT_EQ(m.righe->count("ManutenzioneCode> Il file '" + quarantena
                             + "/0VECCHIO.hst' era in quarantena da più di 2 giorni ed è stato eliminato"),
              1);
    // Both the link and the file it points to outlive the limit, since links are skipped.
    EXPECT_TRUE(QFileInfo(quarantena + "/link.txt").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(fuori));
}

} // namespace
