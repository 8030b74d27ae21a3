/*
 * Sends faxes through the whole component to the fixture's modem and checks what a caller sees:
 * properties, log lines, the saved report and the pages received. A send returns while the call
 * still runs, so these tests call prepara, then SendFax, then wait in attendiFine, whose callback
 * looks at the object as the call moves. Refused sends are checked straight after SendFax, along
 * with the modem's list of calls, which must be empty. The last tests cover the rules for the
 * report's folder and name, and the object's replacement by Reset.
 */
#include "components/faxmodem/TelvinoFaxModem.h"

#include "common/testsupport/NumeroErrore.h"
#include "components/faxmodem/testsupport/ProvaFaxModem.h"
#include "platform/fax/CandidatiSeriali.h"
#include "platform/fax/testsupport/PagineProva.h"

#include <QFile>
#include <gtest/gtest.h>

using FaxModem = ProvaFaxModem;


TEST_F(FaxModem, UnFaxDiDuePagineArrivaConProprietaRigheERapporto)
{
    ASSERT_TRUE(fax->FaxModemFinder().Errore().isEmpty()) << fax->FaxModemFinder().Errore().toStdString();
    prepara(QStringLiteral("100"));
    fax->SendFax();
    // the fax file may go while the call runs: the call holds it open
    QFile::remove(cartella.file(QStringLiteral("FMJFileFax.fmf")));
    bool visteInChiamata = false;
    // State 2 shows only while the call runs and is back at 3 afterwards, so one sighting during
    // the wait is kept.
    attendiFine([&] { visteInChiamata = visteInChiamata || fax->DeviceState() == 2; });
    EXPECT_TRUE(visteInChiamata);
    EXPECT_EQ(fax->ErrorCode(), 0) << fax->ErrorDesc().toStdString();
    EXPECT_EQ(fax->ErrorDesc(), QStringLiteral("Nessun Errore"));
    EXPECT_EQ(fax->Pages(), 2);
    EXPECT_EQ(fax->PagesCompleted(), 2);
    EXPECT_EQ(fax->CurrentStatus(), 21);
    EXPECT_EQ(fax->CurrentStatusDesc(), QStringLiteral("Fax inviato"));
    EXPECT_EQ(fax->DeviceState(), 3);
    EXPECT_GT(fax->ConnectSpeed(), 0);
    EXPECT_GT(fax->StartTime(), 0);
    EXPECT_GE(fax->EndTime(), fax->StartTime());

    // Each received page is compared with the test page of the same number, so a swapped order
    // fails as well as a damaged image.
    const auto ricevute = PagineProva::Leggi(cartella.file(QStringLiteral("ricevuto.tif")));
    ASSERT_EQ(ricevute.size(), 2u);
    EXPECT_TRUE(ricevute[0] == PagineProva::Pagina(1));
    EXPECT_TRUE(ricevute[1] == PagineProva::Pagina(2));

    const QStringList log = fax->Log();
    const QString stelle(47, QLatin1Char('*'));
    // Compared line for line with the start of the log, so a changed label, blank or order fails
    // here.
    const QStringList impostazioni = {stelle,
                                      QStringLiteral("****         Setting Fax Control           ****"),
                                      stelle,
                                      QStringLiteral("DeviceDesc: ") + fax->FaxModemFinder().DeviceDesc(),
                                      QStringLiteral("Port: 1"),
                                      QStringLiteral("Calss: 1"),
                                      QStringLiteral("DeviceInit: ATS7=20"),
                                      QStringLiteral("DeviceReset: ATZ"),
                                      QStringLiteral("FaxFiles: ") + cartella.file(QStringLiteral("FMJFileFax.fmf")),
                                      QStringLiteral("FaxNumber: 100"),
                                      QStringLiteral("FaxResolution: 1"),
                                      stelle};
    // The settings block has 12 lines, so the start time is at index 12 and the title of the send
    // at index 14; the 4 more lines keep both in range.
    ASSERT_GE(log.size(), impostazioni.size() + 4);
    EXPECT_EQ(log.mid(0, impostazioni.size()), impostazioni);
    EXPECT_TRUE(log.at(impostazioni.size()).startsWith(QStringLiteral("Fax start at: ")));
    EXPECT_EQ(log.at(impostazioni.size() + 2), QStringLiteral("****         Sending New Fax               ****"));
    // The running page line has two blanks before each number, the final report's line only one,
    // because they format numbers differently.
    EXPECT_TRUE(log.contains(QStringLiteral("Page  2 of  2")));
    EXPECT_TRUE(log.contains(QStringLiteral("*** Pages send: 2 of 2")));
    EXPECT_TRUE(log.contains(QStringLiteral("*** RemoteID: VELMORA PROVA")));
    EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QStringLiteral("*** Error:")));

    // the report holds the log, once per save, each line ended by CR LF
    fax->SaveLogFile(cartella.path() + QLatin1Char('/'), QStringLiteral("doc.frt"));
    // The folder now has no closing slash and must still lead to the same file, where the second
    // save is added after the first.
    fax->SaveLogFile(cartella.path(), QStringLiteral("doc.frt"));
    const QByteArray rapporto = cartella.leggi(QStringLiteral("doc.frt"));
    EXPECT_EQ(rapporto.count("****           Completed Fax               ****\r\n"), 2);
    // Two saves of the same list: a log of 40 lines must give 80 line ends, with no heading or
    // blank line added by the save.
    EXPECT_EQ(rapporto.count("\r\n"), 2 * log.size());
}

TEST_F(FaxModem, AnnullatoAllAvanzamentoEDispositivoOccupatoNelFrattempo)
{
    prepara(QStringLiteral("100"));
    fax->SendFax();
    bool annullato = false;
    attendiFine([&] {
        // 17 is the status code the event tests pair with the start of a page, so the cancel falls
        // inside the transmission. The flag keeps the later polls from sending and cancelling
        // again.
        if (!annullato && fax->CurrentStatus() >= 17) {
            // a second send while the call runs is refused and says why
            fax->SendFax();
            EXPECT_EQ(fax->ErrorCode(), 10);
            EXPECT_EQ(fax->Log(), QStringList {QStringLiteral("!!!!! Device currently in use !!!!!")});
            fax->CancelFax();
            annullato = true;
        }
    });
    ASSERT_TRUE(annullato);
    // The cancel's error replaces the 10 left by the refused second send.
    EXPECT_EQ(fax->ErrorCode(), 14);
    EXPECT_EQ(fax->PagesCompleted(), 0);
    EXPECT_EQ(fax->DeviceState(), 3);
    // The modem's side must see the call end too, not just the object's state return to 3.
    EXPECT_TRUE(modem.AttendiFineChiamata(3000));
}

TEST_F(FaxModem, InviiRifiutatiPrimaDiToccareLaPorta)
{
    struct Caso {
        const char* numero;
        bool importaPagine;
        int errore;
        const char* descrizione;
    };
    const Caso casi[] = {
        {"02 123;ATH", true, 8, "Numero di fax non valido"},
        {"0212345", false, 19, "Errore in fase di generazione file FMF"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.numero);
        // Set before prepara, which imports these pages; the missing file makes the import fail,
        // and SendFax then reports 19.
        if (!c.importaPagine)
            sorgenti = cartella.file(QStringLiteral("assente.tif"));
        prepara(QString::fromLatin1(c.numero));
        fax->SendFax();
        EXPECT_EQ(fax->ErrorCode(), c.errore);
        EXPECT_EQ(fax->ErrorDesc(), QString::fromLatin1(c.descrizione));
        EXPECT_EQ(fax->DeviceState(), 3);
        EXPECT_FALSE(fax->Log().isEmpty());
    }
    // Checked after both cases: neither refusal may have dialled.
    EXPECT_TRUE(modem.Chiamate().isEmpty());

    // a good import clears the failure and the next send goes out
    sorgenti = cartella.file(QStringLiteral("p1.tif"));
    prepara(QStringLiteral("200"));
    fax->SendFax();
    attendiFine();
    EXPECT_EQ(modem.Chiamate(), QStringList {QStringLiteral("200")});
    // No longer the 19 of the failed import: the number 200 was dialled this time.
    EXPECT_EQ(fax->ErrorCode(), 1);
}

TEST_F(FaxModem, SenzaModemNonInviaNulla)
{
    CandidatiSeriali::Imposta({cartella.file(QStringLiteral("nessuno"))});
    app.Reset();
    // Reset replaced the object, so the fixture's pointer must be fetched again before use.
    fax = app.FaxModem();
    fax->FaxModemFinder().AutoDetect();
    prepara(QStringLiteral("100"));
    fax->SendFax();
    EXPECT_EQ(fax->ErrorCode(), 2);
    EXPECT_EQ(fax->ErrorDesc(), QStringLiteral("Nessun dispositivo rilevato"));
    // The only line: the send stops before it writes the settings block.
    EXPECT_EQ(fax->Log(), QStringList {QStringLiteral("Nessun dispositivo rilevato")});
    EXPECT_TRUE(modem.Chiamate().isEmpty());
}

TEST_F(FaxModem, IlRapportoSoloInUnaCartellaEConUnNomeSemplice)
{
    // The file name is a good one, so the error comes from the missing folder, which is not
    // created.
    EXPECT_EQ(NumeroErrore([&] { fax->SaveLogFile(cartella.file(QStringLiteral("manca")), QStringLiteral("a.frt")); }),
              76);
    // Here the folder exists and the name is at fault: empty, dots only, with either slash, or
    // with a carriage return.
    for (const char* nome : {"", ".", "..", "../fuori.frt", "sotto/a.frt", "a\\b.frt", "a\r.frt"}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(NumeroErrore([&] { fax->SaveLogFile(cartella.path(), QString::fromLatin1(nome)); }), 52);
    }
    EXPECT_FALSE(QFile::exists(cartella.file(QStringLiteral("../fuori.frt"))));
}

TEST(TelvinoAppFaxModem, ResetSostituisceOggettoFinestraERicerca)
{
    TelvinoAppFaxModem app;
    EXPECT_EQ(app.FaxModem(), nullptr);
    EXPECT_EQ(app.Versione(), QStringLiteral("01.00.00"));
    app.Reset();
    TelvinoFaxModem* primo = app.FaxModem();
    ASSERT_NE(primo, nullptr);
    primo->DumpStr(QStringLiteral("vecchio"));
    EXPECT_EQ(primo->FaxResolution(), 1);
    // From here primo points to a replaced object and is not used again. A new object could get
    // the same address, so the replacement is judged by the empty log, not by comparing pointers.
    app.Reset();
    ASSERT_NE(app.FaxModem(), nullptr);
    EXPECT_TRUE(app.FaxModem()->Log().isEmpty());
    EXPECT_TRUE(app.FaxModem()->FaxModemFinder().Errore().isEmpty());
}
