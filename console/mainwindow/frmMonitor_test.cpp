/*
 * Checks the monitor's layout, its texts and the panes of the main window that holds it. The first
 * two tests build a frmMonitor alone and compare places in twips with fixed figures; the other two
 * start a ConsolePrincipale, because they use the engine and the main window, and stop at once if
 * it is not ok. Expected error texts are taken from ErroreVelmoraDesc(), so what is tested is
 * which message lands in which row.
 */
#include "console/mainwindow/frmMonitor.h"

#include "components/ftpclient/ObjFTPClientServer.h"

#include "console/mainwindow/frmPrincipale.h"
#include "console/mainwindow/testsupport/ConsolePrincipale.h"
#include "console/startup/Comuni.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaNotifica.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/server/ObjVelmora.h"

#include <gtest/gtest.h>

using Velmora::frmMonitor;

TEST(Monitor, PannelliImpilati)
{
    frmMonitor monitor;
    monitor.show();
    ConsolePrincipale::Schermata(&monitor, "monitor");
    struct Caso {
        QFrame* pannello;
        int top;
    };
    // Each top is the separator above plus 120: 540 + 120 = 660, 1125 + 120 = 1245, up to 3240 +
    // 120 = 3360.
    const Caso casi[] = {{monitor.picFtp, 660}, {monitor.picStampa, 1245}, {monitor.picFax, 1830},
                         {monitor.picEmail, 2715}, {monitor.picNotifica, 3360}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.pannello->objectName().toStdString());
        EXPECT_EQ(frmMonitor::Twips(c.pannello).y(), c.top);
        // isHidden() looks at the panel's own flag, so the constructor's hide() must have been
        // undone by a show().
        EXPECT_FALSE(c.pannello->isHidden());
    }
    const int linee[] = {540, 1125, 1710, 2595, 3240};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(monitor.LineaY(k), linee[k]) << k;
    // a second run puts them at the same places
    monitor.ConfiguraMonitor();
    // It would be larger if the stacking went on from the present places and not from 540.
    EXPECT_EQ(frmMonitor::Twips(monitor.picNotifica).y(), 3360);
    EXPECT_EQ(monitor.LineaY(4), 3240);
}

TEST(Monitor, LarghezzeDalRidimensionamento)
{
    frmMonitor monitor;
    monitor.show();
    // 227 pixels, the narrowest width Form_Resize() still handles, so the edge of its guard is
    // tested too.
    monitor.resize(3405 / 15, 4890 / 15);
    for (QFrame* pannello : {monitor.picFtp, monitor.picStampa, monitor.picFax, monitor.picEmail, monitor.picNotifica}) {
        SCOPED_TRACE(pannello->objectName().toStdString());
        EXPECT_EQ(frmMonitor::Twips(pannello).x(), 120);
        // 120 twips are left free on both sides: 3405 - 240 = 3165.
        EXPECT_EQ(frmMonitor::Twips(pannello).width(), 3165);
    }
    // Panel width less the row's start: 3165 - 960 = 2205.
    for (QLabel* etichetta : {monitor.lblInfoStampa, monitor.lblInfoFaxPagina, monitor.lblInfoFaxDocumento,
                              monitor.lblInfoFax, monitor.lblInfoFTP, monitor.lblInfoEmail, monitor.lblInfoNotifica})
        EXPECT_EQ(frmMonitor::Twips(etichetta).width(), 2205) << etichetta->objectName().toStdString();
    // Panel width less the counter's own: 3165 - 495 = 2670.
    for (QLabel* contatore : {monitor.lblStampaInCoda, monitor.lblFaxInCoda, monitor.lblEmailInCoda})
        EXPECT_EQ(frmMonitor::Twips(contatore).x(), 2670) << contatore->objectName().toStdString();
    EXPECT_EQ(monitor.LineaX2(), 3405);
    EXPECT_EQ(frmMonitor::Twips(monitor.imgIconaApplicazione).x(), 3405 - 480 - 60);
    // the message row of the e-mail panel is not widened
    EXPECT_NE(frmMonitor::Twips(monitor.lblInfoEmailMessaggio).width(), 2205);

    // below 3405 nothing moves
    monitor.resize(3390 / 15, 4890 / 15);
    // At 3390 twips, one pixel less, the values of the step before must still stand; without the
    // guard the panel would be 3150 wide.
    EXPECT_EQ(frmMonitor::Twips(monitor.picFax).width(), 3165);
    EXPECT_EQ(frmMonitor::Twips(monitor.lblFaxInCoda).x(), 2670);
    EXPECT_EQ(monitor.LineaX2(), 3405);
}

TEST(Monitor, TestiDagliErroriDeiServizi)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    frmMonitor* monitor = console.principale->Monitor();
    // no error: the first texts
    monitor->lblInfoEmailMessaggio->setText(QStringLiteral("x"));
    // The x planted above must be gone afterwards, which shows that the row is really cleared.
    monitor->ConfiguraMonitor();
    EXPECT_EQ(monitor->lblInfoStampa->text(), QStringLiteral("Servizio stampe attivato"));
    EXPECT_EQ(monitor->lblInfoFax->text(), QStringLiteral("Servizio fax attivato"));
    EXPECT_EQ(monitor->lblInfoEmailMessaggio->text(), QString());
    // without a modem here the fax service reports it
    if (mobjVelmora->ProprietaFax()->ErroreVelmora() == ovl_NessunModemRilevato) {
        // Runs only where the engine reports that code; elsewhere these two rows go unchecked.
        EXPECT_EQ(monitor->lblInfoFaxPagina->text(), QStringLiteral("Fax modem non inizializzato"));
        EXPECT_EQ(monitor->lblInfoFaxDocumento->text(), mobjVelmora->ErroreVelmoraDesc(ovl_NessunModemRilevato));
    }
    EXPECT_EQ(monitor->lblInfoEmail->text(), QStringLiteral("Servizio email attivato"));
    EXPECT_EQ(monitor->lblStampaInCoda->text(), QStringLiteral("0"));

    // a service switched off leaves its code: the monitor names it
    mobjVelmora->ProprietaStampa()->setServizioStampaAttivo(false);
    // The monitor reads the codes when ConfiguraMonitor() runs, so all three services are switched
    // off before the call below.
    mobjVelmora->ProprietaNotifica()->setServizioNotificaAttivo(false);
    mobjVelmora->ProprietaFax()->setServizioFaxModemAttivo(false);
    monitor->ConfiguraMonitor();
    EXPECT_EQ(monitor->lblInfoStampa->text(), mobjVelmora->ErroreVelmoraDesc(ovl_ServizioStampaSospeso));
    EXPECT_EQ(monitor->lblInfoNotifica->text(), mobjVelmora->ErroreVelmoraDesc(ovl_ServizioNotificaSospeso));
    EXPECT_EQ(mobjVelmora->ProprietaFax()->ErroreVelmora(), ovl_ServizioFaxModemSospeso);
    // Equal to the bare message only if ErrorCode() is 0; otherwise the code and its description
    // would follow.
    EXPECT_EQ(monitor->lblInfoFax->text(), mobjVelmora->ErroreVelmoraDesc(ovl_ServizioFaxModemSospeso));
}

TEST(Pannelli, OrdineCanonicoEPannelloSenzaFinestra)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    frmPrincipale& p = *console.principale;
    // Reads the splitter anew at each call, so the names are those after the latest click.
    const auto nomi = [&p] {
        QStringList n;
        for (int i = 0; i < p.SplitterMDI->Count(); ++i)
            n << p.SplitterMDI->NomePannello(i);
        return n;
    };
    EXPECT_EQ(nomi(), QStringList({"PannelloForm", "Monitor"}));
    // whatever the order of the clicks, the panes stand in the canonical order
    console.Clic("tLogVelmora");
    // Neither new pane may land after Monitor, though both are opened later than it.
    console.Clic("tCartellaStampanti");
    EXPECT_EQ(nomi(), QStringList({"PannelloForm", "LogVelmora", "InfoStampanti", "Monitor"}));
    ConsolePrincipale::Schermata(&p, "finestra principale");
    // A second click on the same tool closes its pane.
    console.Clic("tCartellaStampanti");
    console.Clic("tLogVelcore");
    EXPECT_EQ(nomi(), QStringList({"PannelloForm", "LogVelmora", "LogVelcore", "Monitor"}));
    EXPECT_TRUE(console.Strumento("tLogVelcore")->isChecked());
    EXPECT_NE(p.SplitterMDI->Finestra(QStringLiteral("LogVelcore")), nullptr);
    // the list window stays in its pane, the monitor keeps its texts
    p.Monitor()->lblInfoFax->setText(QStringLiteral("tenuto"));
    // Closing a neighbour must not run ConfiguraMonitor() again, which would write over the
    // planted text.
    console.Clic("tLogVelcore");
    EXPECT_EQ(nomi(), QStringList({"PannelloForm", "LogVelmora", "Monitor"}));
    EXPECT_EQ(p.Monitor()->lblInfoFax->text(), QStringLiteral("tenuto"));
    EXPECT_EQ(p.SplitterMDI->Finestra(QStringLiteral("PannelloForm")), p.frmFinestraCorrente.data());

    // a component without a window: its pane is left out, its tool unmarked, a warning logged
    mobjFTPClientServer->TerminaServer();
    console.Clic("tLogTravasio");
    EXPECT_EQ(nomi(), QStringList({"PannelloForm", "LogVelmora", "Monitor"}));
    EXPECT_FALSE(console.Strumento("tLogTravasio")->isChecked());
    // The warning names the pane, LogPortalba, and not the tool that was clicked, tLogTravasio.
    EXPECT_TRUE(console.Log().contains("Nessuna finestra per il pannello 'LogPortalba'"));

    // closing the monitor unloads it
    console.Clic("tMonitor");
    EXPECT_EQ(nomi(), QStringList({"PannelloForm", "LogVelmora"}));
    EXPECT_FALSE(p.MonitorCaricato());
}
