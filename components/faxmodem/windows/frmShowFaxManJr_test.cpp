/*
 * Checks the monitor against real sends on the emulated modem. The object must give the same log
 * with or without a window, a late window must match one that watched, closing must keep the log,
 * and installed windows must live and die with their object. The fixture's wait only sleeps, so
 * events have to be run before a window is compared.
 */
#include "components/faxmodem/windows/frmShowFaxManJr.h"

#include "common/FinestreOggetto.h"
#include "components/faxmodem/testsupport/ProvaFaxModem.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using MonitorFaxModem = ProvaFaxModem;

// Counts hidden windows too, since topLevelWidgets lists them whether shown or not.
qsizetype Monitor()
{
    const auto finestre = QApplication::topLevelWidgets();
    return std::count_if(finestre.cbegin(), finestre.cend(),
                         [](const QWidget* w) { return qobject_cast<const frmShowFaxManJr*>(w); });
}

// The monitor's queued updates, and the object's own after the call's report.
void Elabora()
{
    // qWait runs the event loop, which delivers the queued signals.
    QTest::qWait(50);
}

} // namespace

TEST_F(MonitorFaxModem, UnFaxInviatoSenzaMonitorEIlMonitorApertoDopoMostraLoStesso)
{
    prepara(QStringLiteral("100"));
    fax->SendFax();
    attendiFine();
    Elabora();
    ASSERT_EQ(fax->ErrorCode(), 0) << fax->ErrorDesc().toStdString();
    EXPECT_EQ(fax->PagesCompleted(), 2);
    EXPECT_TRUE(fax->Log().contains(QStringLiteral("*** Pages send: 2 of 2")));
    // Neither the send nor the properties create a window; the call to Finestra below does.
    EXPECT_EQ(Monitor(), 0);

    frmShowFaxManJr& aperto = fax->Finestra();
    EXPECT_EQ(aperto.Righe(), fax->Log());
    EXPECT_EQ(aperto.TipIcona(), QStringLiteral("Nessun fax in trasmissione"));
    EXPECT_FALSE(aperto.Animata());
    EXPECT_EQ(&fax->Finestra(), &aperto);

    // a monitor that watched a whole send shows what one opened after it shows
    sorgenti = cartella.file(QStringLiteral("p1.tif"));
    prepara(QStringLiteral("101"));
    fax->SendFax();
    // Events run while the fax is still going out, so the start of the animation can be seen.
    Elabora();
    EXPECT_TRUE(aperto.Animata());
    EXPECT_EQ(aperto.TipIcona(), QStringLiteral("Fax in trasmissione"));
    attendiFine();
    Elabora();
    ASSERT_EQ(fax->ErrorCode(), 0) << fax->ErrorDesc().toStdString();
    const frmShowFaxManJr dopo(*fax);
    EXPECT_EQ(aperto.Righe(), fax->Log());
    EXPECT_EQ(dopo.Righe(), aperto.Righe());
    EXPECT_TRUE(aperto.Righe().contains(QStringLiteral("FaxNumber: 101")));
    // The second send started a new log, so the first number must be gone from the list.
    EXPECT_FALSE(aperto.Righe().contains(QStringLiteral("FaxNumber: 100")));
    EXPECT_EQ(dopo.TipIcona(), aperto.TipIcona());
    EXPECT_FALSE(aperto.Animata());
    EXPECT_FALSE(dopo.Animata());
}

TEST_F(MonitorFaxModem, LaChiusuraNascondeESerbaIlLog)
{
    fax->Finestra().show();
    // Logged with no send, so the log holds exactly this line.
    fax->DumpStr(QStringLiteral("riga"));
    Elabora();
    fax->Finestra().close();
    EXPECT_FALSE(fax->Finestra().isVisible());
    EXPECT_EQ(fax->Log(), QStringList {QStringLiteral("riga")});
    EXPECT_EQ(fax->Finestra().Righe(), QStringList {QStringLiteral("riga")});
    EXPECT_EQ(fax->Finestra().windowTitle(), QStringLiteral("Monitor fax modem"));
}

TEST(FinestreTelvino, ConLeFinestreOgniOggettoCaricaIlSuoMonitorRidottoENascosto)
{
    TelvinoFaxModem::InstallaFinestre();
    {
        TelvinoAppFaxModem app;
        app.Reset();
        EXPECT_EQ(Monitor(), 1);
        EXPECT_TRUE(app.FaxModem()->Finestra().windowState() & Qt::WindowMinimized);
        EXPECT_FALSE(app.FaxModem()->Finestra().isVisible());
        // a new object: the old monitor goes with the old object
        app.Reset();
        EXPECT_EQ(Monitor(), 1);
    }
    // The application object has left its block and taken its fax modem and monitor along.
    EXPECT_EQ(Monitor(), 0);
    // The installed function is shared by the whole process; clearing it keeps windows out of
    // later tests.
    FinestreOggetto<TelvinoFaxModem>::Installa(nullptr);
}
