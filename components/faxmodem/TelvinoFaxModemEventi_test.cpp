/*
 * Calls the event methods directly with filled-in records, without sending a fax, and checks both
 * results of an event: the line added to the log and the values left on the object. The fixture
 * gives each test a new object through Reset. The records come from one helper, and most of its
 * values differ, which shows the field a line or property was taken from.
 */
#include "components/faxmodem/TelvinoFaxModem.h"

#include "components/faxmodem/TelvinoAppFaxModem.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class EventiFaxModem : public ::testing::Test {
protected:
    // The pointer is fetched after Reset, which creates the object and would replace it if called
    // again.
    EventiFaxModem()
    {
        app.Reset();
        faxModem = app.FaxModem();
    }

    TelvinoAppFaxModem app;
    TelvinoFaxModem* faxModem = nullptr;
};

// The error fields keep their defaults; a test that wants an error sets them itself.
RecordStatoFax record(int tipo)
{
    RecordStatoFax r;
    r.tipoEvento = tipo;
    r.codiceStato = 17;
    r.testoStato = QStringLiteral("Inizio invio pagina");
    r.idRemoto = QStringLiteral("REMOTO");
    r.velocita = 9600;
    r.risoluzione = 1;
    r.oraInizio = 1000;
    r.oraFine = 1060;
    r.nomeFile = QStringLiteral("f.tif");
    r.pagine = 3;
    r.pagineCompletate = 2;
    return r;
}

} // namespace

TEST_F(EventiFaxModem, RigheDegliEventiDiStato)
{
    struct Caso {
        int tipo;
        int errore;
        const char* riga;
    };
    const Caso casi[] = {
        {1, 0, "Status: Inizio invio pagina"},
        {1, 13, "Status: Inizio invio pagina 13 Verifica"},
        {2, 0, "Negotiated Parameters: Speed= 9600 Res= 1RemoteID=REMOTO"},
        {3, 0, "Page  2 of  3"},
        {4, 0, "StartTime:  1000"},
        {5, 0, "End Time:  1060"},
        {6, 200, "*** All Done *** Inizio invio pagina"},
        {6, 201, "*** All Done *** Inizio invio pagina 201 Verifica"},
        {7, 0, "FileName: f.tif"},
        {8, 0, ""},
        {42, 0, ""},
    };
    // One object takes the cases in turn, so the checks after the loop see the last value stored:
    // error 13 first, then 200, which changes nothing, then 201.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga);
        RecordStatoFax r = record(c.tipo);
        r.codiceErrore = c.errore;
        r.testoErrore = QStringLiteral("Verifica");
        faxModem->EventoStato(r);
        // Types 8 and 42 have no text of their own and still add a line, so last() must be the
        // empty one.
        EXPECT_EQ(faxModem->Log().last(), QString::fromLatin1(c.riga));
        EXPECT_EQ(faxModem->DeviceState(), 3);
    }
    // what each event left on the object
    EXPECT_EQ(faxModem->CurrentStatus(), 17);
    EXPECT_EQ(faxModem->ConnectSpeed(), 9600);
    EXPECT_EQ(faxModem->Pages(), 3);
    EXPECT_EQ(faxModem->PagesCompleted(), 2);
    EXPECT_EQ(faxModem->StartTime(), 1000);
    EXPECT_EQ(faxModem->EndTime(), 1060);
    EXPECT_EQ(faxModem->LastEventType(), 6);
    EXPECT_EQ(faxModem->ErrorCode(), 201);  // 200 is no error, 201 is
}

TEST_F(EventiFaxModem, TestoDelModemInPezziEUnaRigaSola)
{
    faxModem->TestoModem(QStringLiteral("+FCON"), false);
    faxModem->TestoModem(QStringLiteral(" 14400"), false);
    faxModem->TestoModem(QStringLiteral(" V.17"), true);
    // Ends a line with nothing gathered: no second entry may appear.
    faxModem->TestoModem(QString(), true);
    EXPECT_EQ(faxModem->Log(), QStringList {QStringLiteral("+FCON 14400 V.17")});
}

TEST_F(EventiFaxModem, RapportoDelFaxCompletato)
{
    RecordStatoFax r = record(6);
    // Only blanks: trimmed() empties it, so the report has no "Receive Filename" line.
    r.nomeFile = QStringLiteral("   ");
    r.codiceStato = 21;
    r.testoStato = QStringLiteral("Fax inviato");
    QString fmf = QStringLiteral("/assente/x.fmf");
    QString nessunaPagina;
    faxModem->ImportFiles(fmf, nessunaPagina);
    ASSERT_EQ(faxModem->ErrorCode(), 19);
    faxModem->FaxCompletato(r);
    const QStringList righe = faxModem->Log();
    const QString stelle(47, QLatin1Char('*'));
    // The 13 lines compared below, the end time and the closing stars make 15, so at least one
    // line stands before the report and its start has to be searched for.
    ASSERT_GE(righe.size(), 16);
    const int inizio = static_cast<int>(righe.indexOf(QStringLiteral("*** All Done *** Fax inviato")));
    ASSERT_GE(inizio, 0);
    const QStringList attese = {
        QStringLiteral("*** All Done *** Fax inviato"), QStringLiteral(" "), stelle,
        QStringLiteral("****           Completed Fax               ****"), stelle, QStringLiteral("*** RemoteID: REMOTO"),
        QStringLiteral("*** Connect Speed:  9600"), QStringLiteral("*** Resolution:  1"),
        QStringLiteral("*** DeviceState: 3"), QStringLiteral("*** Status: Fax inviato"),
        QStringLiteral("*** Start Time:  1000"), QStringLiteral("*** End Time:  1060"),
        QStringLiteral("*** Pages send: 2 of 3")};
    EXPECT_EQ(righe.mid(inizio, attese.size()), attese);
    EXPECT_TRUE(righe.at(inizio + attese.size()).startsWith(QStringLiteral("Fax end at: ")));
    EXPECT_EQ(righe.last(), stelle);
    EXPECT_EQ(attese.at(3).size(), 47);
    // no error in the record: the import's error stays
    EXPECT_EQ(faxModem->ErrorCode(), 19);
    EXPECT_EQ(faxModem->CurrentStatus(), 21);
    EXPECT_EQ(faxModem->FaxResolution(), 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(faxModem->Animata());
    EXPECT_EQ(faxModem->TipIcona(), QStringLiteral("Nessun fax in trasmissione"));
    // The device state is 3, which stops the timer at its next tick, so it is active only until
    // then.
    EXPECT_TRUE(faxModem->TimerAttivo());
}
