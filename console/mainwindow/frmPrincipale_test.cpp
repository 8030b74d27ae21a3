/*
 * Drives a main window through ConsolePrincipale and checks what the operator would see: tool
 * marks, captions, questions, log lines and the window in the pane. Clicks go in through Clic() or
 * straight to actbarMDI_ToolClick(), and the effects are read back from the bar and from the
 * global engine and FTP objects, which the tests also set directly. The startup tests build the
 * console with false and call Avvia() themselves, so that they can spoil the working folder first;
 * the others check ok before going on. No console is shared between tests.
 */
#include "console/mainwindow/frmPrincipale.h"

#include "components/ftpclient/ObjFTPClientServer.h"
#include "components/ftpserver/objFTPServer.h"
#include "console/enginelink/CollegamentoMotore.h"
#include "console/mainwindow/frmInformazioni.h"
#include "console/mainwindow/testsupport/ConsolePrincipale.h"
#include "console/startup/Comuni.h"
#include "console/viewers/frmDocumento.h"
#include "console/viewers/frmRapportoTrasmissione.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

#include <QMenu>
#include <gtest/gtest.h>

// The start must give up as a whole when the engine can't have its folder: false from Avvia(), no
// window instance left and a single message to the operator.
TEST(CaricamentoPrincipale, UnMotoreCheNonPartePortaAllaFine)
{
    ConsolePrincipale console({}, false);
    // another engine holds the working folder
    ObjVelmora altro;
    // Taken before Avvia() and held until the last check, so the console's engine meets a folder
    // in use.
    altro.InizializzaServer(console.dati.path(), QString(), false);
    EXPECT_FALSE(console.Avvia({QStringLiteral("/NOPREVIINSTANCE")}));
    EXPECT_EQ(frmPrincipale::Istanza(), nullptr);
    ASSERT_EQ(console.domande.size(), 1);
    // Just the start and the end of the message are fixed; the text between them is left free.
    EXPECT_TRUE(console.domande[0].startsWith(
        QStringLiteral("Impossibile avviare il server di Velmora sulla cartella '%1': ").arg(console.dati.path())))
        << console.domande[0].toStdString();
    EXPECT_TRUE(console.domande[0].endsWith(QStringLiteral("L'applicazione verrà chiusa.")));
    altro.TerminaServer();
}

// A failed upkeep step is logged with its routine name and not shown to the operator: domande must
// stay empty while the engine comes up, paused.
TEST(CaricamentoPrincipale, UnPassoCheFallisceNonFermaIlCaricamento)
{
    ConsolePrincipale console({}, false);
    // the history database is a folder: its upkeep fails, the rest starts
    ASSERT_TRUE(QDir().mkpath(console.dati.file(QStringLiteral("Archivio Documenti.mdb/dentro"))));
    ASSERT_TRUE(console.Avvia());
    EXPECT_TRUE(console.Log().contains("mobjctDb97_CodiceAggiornaDatabase> Esce. Errore"));
    EXPECT_TRUE(mobjVelmora->ServerInizializzato());
    EXPECT_TRUE(mobjVelmora->ServerInPausa());
    EXPECT_TRUE(console.domande.isEmpty()) << console.domande.join('|').toStdString();
    EXPECT_EQ(console.principale->windowTitle(), QStringLiteral("Velmora 5"));
    EXPECT_EQ(console.Strumento("tStatoServer")->toolTip(), QStringLiteral("In pausa"));
    // the welcome is written, then the log's last line takes its place
    EXPECT_EQ(console.Strumento("tMessaggi")->text(), QStringLiteral("Form_Load> Esce"));
    EXPECT_EQ(console.principale->actbar->CaptionBanda(QStringLiteral("tbSlide")), QStringLiteral("Barra di 'Velmora 5'"));
    EXPECT_TRUE(console.Strumento("tAvvioWindows")->text().contains(QStringLiteral(" giorni, ")));
}

// Pins the layout of the bar by name. The lists are compared in order, so moving a tool within a
// band fails here just as removing one does.
TEST(BarraComandi, BandeGruppiEStrumenti)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    const actbarMDI& barra = *console.principale->actbar;
    EXPECT_EQ(barra.Bande(), QStringList({"tbSlide", "tbStandard", "tmBarraMenu", "tmStrumenti", "tmSysTray",
                                          "tmInformazioni", "tmServizi", "tmStampe", "tbStato"}));
    EXPECT_EQ(barra.Gruppi(), QStringList({"tbcBenvenuto", QString::fromUtf8("tbcUtilità"), "tbcStampe", "tbcFax", "tbcEmail"}));
    struct Banda {
        const char* nome;
        const char* caption;
        QStringList strumenti;
    };
    // One row per band under test: name, caption and tools from first to last. tSeparatore is
    // repeated for each separator, so it stands twice in tmSysTray.
    const Banda bande[] = {
        {"tmSysTray", "Systray",
         {"tRipristina", "tSeparatore", "tServizioFTPServer", "tServizioFTPClient", "tServizioStampe",
          "tServizioFaxModem", "tServizioEmail", "tServizioNotifica", "tSeparatore", "tChiudiApplicazione"}},
        {"tmStampe", "Stampe",
         {"tStampaInformazioniStampanti", "tStampaCedolinoPeriodicoFaxModem", "tSeparatore", "tImpostaStampante"}},
        {"tmInformazioni", "?", {"tInformazioniSu"}},
    };
    for (const Banda& b : bande) {
        SCOPED_TRACE(b.nome);
        EXPECT_EQ(barra.CaptionBanda(QString::fromUtf8(b.nome)), QString::fromUtf8(b.caption));
        EXPECT_EQ(barra.StrumentiBanda(QString::fromUtf8(b.nome)), b.strumenti);
        // the menu holds the same tools, separators as separators
        QStringList nelMenu;
        for (QAction* a : barra.Menu(QString::fromUtf8(b.nome))->actions())
            nelMenu << (a->isSeparator() ? QStringLiteral("tSeparatore") : a->objectName());
        EXPECT_EQ(nelMenu, b.strumenti);
    }
    EXPECT_EQ(barra.StrumentiGruppo(QStringLiteral("tbcFax")),
              QStringList({"tFaxInCoda", "tFaxInviati", "tFaxRespinti", "tFaxInConferma", "tListaFaxCompleta",
                           "tAnnullaFaxModem32"}));
    EXPECT_EQ(barra.CaptionGruppo(QStringLiteral("tbcEmail")), QStringLiteral("Lista email"));

    struct Strumento {
        const char* nome;
        const char* caption;
        const char* tooltip;
    };
    // A null caption or an empty tooltip in a row means that it isn't checked, not that it must be
    // empty. tAvvioWindows has a null caption because its text carries the elapsed time, which
    // changes.
    const Strumento strumenti[] = {
        {"tServizi", "Servi&zi", "Menù servizi"},
        {"tInformazioni", "&?", "Informazioni"},
        {"tAnnullaFaxModem32", "Annulla fax", "Annula il fax in trasmissione sul modem"},
        {"tAnnullaStampa16", "Annulla stampa", ""},
        {"tNovendo16", "Novendo", "Controlla la disponibilità degli aggiornamenti su internet"},
        {"tLogTravasio", "Log classe FTP client", "Visualizza il log della classe FTP server"},
        {"tChiudiApplicazione", "Chiudi 'Velmora'", ""},
        {"tOpzioni", "Opzioni ...", "Mostra il pannello delle opzioni"},
        {"tMessaggi", "Form_Load> Esce",   // the log's last line, after the welcome
         "Messaggi di \"Velmora\""},
        {"tAvvioWindows", nullptr, "Tempo trascorso dall'avvio di Windows"},
    };
    for (const Strumento& s : strumenti) {
        SCOPED_TRACE(s.nome);
        QAction* a = console.Strumento(s.nome);
        ASSERT_NE(a, nullptr);
        if (s.caption) {
            EXPECT_EQ(a->text(), QString::fromUtf8(s.caption));
        }
        if (*s.tooltip) {
            EXPECT_EQ(a->toolTip(), QString::fromUtf8(s.tooltip));
        }
    }
    // a tool in several bands is one action
    EXPECT_TRUE(barra.Menu(QStringLiteral("tmServizi"))->actions().contains(console.Strumento("tServizioStampe")));
    // Both menus are asked for the same pointer that Strumento() returns, so a change of mark or
    // caption shows in the two of them.
    EXPECT_TRUE(barra.Menu(QStringLiteral("tmSysTray"))->actions().contains(console.Strumento("tServizioStampe")));
}

TEST(BarraComandi, ConteggiSempreScritti)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    const std::pair<const char*, const char*> attesi[] = {
        {"tStampeInCoda", "Stampe in coda (0)"},    {"tListaStampeCompleta", "Lista stampe completa (0)"},
        {"tFaxInCoda", "Fax in coda (0)"},          {"tFaxInConferma", "Fax in conferma (0)"},
        {"tEmailInUscita", "Email in uscita (0)"}, {"tListaEmailCompleta", "Lista email completa (0)"}};
    // A zero is written out too: an empty queue reads (0) and not the bare caption.
    for (const auto& [nome, caption] : attesi)
        EXPECT_EQ(console.Strumento(nome)->text(), QString::fromUtf8(caption)) << nome;

    // a second run writes the counts again, never after an earlier count
    console.principale->actbar->setGruppoVisibile(QStringLiteral("tbcFax"), false);
    // The group is hidden first, so this also shows that hiding it doesn't stop the count.
    // Appending to the earlier text would give Fax in coda (0) (0).
    console.principale->AggiornaBarraApplicazione();
    EXPECT_EQ(console.Strumento("tFaxInCoda")->text(), QStringLiteral("Fax in coda (0)"));

    // the monitor's counters only while its tool is marked
    console.Strumento("tMonitor")->setChecked(false);
    // 99 is a marker that the empty queue can't produce: it survives a refresh with the tool
    // unmarked and becomes 0 once the tool is marked.
    console.principale->Monitor()->lblFaxInCoda->setText(QStringLiteral("99"));
    console.principale->AggiornaBarraApplicazione();
    EXPECT_EQ(console.principale->Monitor()->lblFaxInCoda->text(), QStringLiteral("99"));
    console.Strumento("tMonitor")->setChecked(true);
    console.principale->AggiornaBarraApplicazione();
    EXPECT_EQ(console.principale->Monitor()->lblFaxInCoda->text(), QStringLiteral("0"));
}

TEST(BarraComandi, SegniDalloStatoVivoAdOgniApertura)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    QMenu* servizi = console.principale->actbar->Menu(QStringLiteral("tmServizi"));
    mobjVelmora->ProprietaStampa()->setServizioStampaAttivo(false);
    mobjVelmora->setServerInPausa(false);
    // Marked by hand against a service that is off, so that only the refresh on opening can clear
    // it.
    console.Strumento("tServizioStampe")->setChecked(true);
    emit servizi->aboutToShow();
    EXPECT_FALSE(console.Strumento("tServizioStampe")->isChecked());
    EXPECT_FALSE(console.Strumento("tPausaServer")->isChecked());
    EXPECT_TRUE(console.Strumento("tServizioFaxModem")->isChecked());

    // without the FTP client object its tool keeps its mark
    console.Strumento("tServizioFTPClient")->setChecked(true);
    // The pointer is taken out just for the signal and put back before the check, so the rest of
    // the test and the console's end find it again.
    ObjFTPClientServer* client = std::exchange(mobjFTPClientServer, nullptr);
    emit servizi->aboutToShow();
    mobjFTPClientServer = client;
    EXPECT_TRUE(console.Strumento("tServizioFTPClient")->isChecked());

    // the customising band is always refused, and the marks are refreshed on that attempt too
    mobjVelmora->setServerInPausa(true);
    bool annulla = false;
    console.principale->actbarMDI_BandOpen(QStringLiteral("SysCustomize"), annulla);
    EXPECT_TRUE(annulla);
    EXPECT_TRUE(console.Strumento("tPausaServer")->isChecked());

    // the welcome group goes at the first change of group, for good
    actbarMDI& barra = *console.principale->actbar;
    ASSERT_TRUE(barra.GruppoVisibile(QStringLiteral("tbcBenvenuto")));
    // The move to tbcFax hides the welcome group; the later move to tbcStampe must not do the same
    // to tbcFax.
    ASSERT_TRUE(barra.setGruppoCorrente(QStringLiteral("tbcFax")));
    EXPECT_FALSE(barra.GruppoVisibile(QStringLiteral("tbcBenvenuto")));
    EXPECT_EQ(barra.GruppoCorrente(), QStringLiteral("tbcFax"));
    barra.setGruppoCorrente(QStringLiteral("tbcStampe"));
    EXPECT_TRUE(barra.GruppoVisibile(QStringLiteral("tbcFax")));
}

TEST(Comandi, IlSecondoGruppoNonSiServeColMotoreOccupato)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    // Sets the busy state from outside. The console starts paused, so a refused tPausaServer
    // leaves ServerInPausa() true and a refused tFaxInCoda leaves frmSplash in the pane.
    ProvaObjVelmora::setServerOccupato(*mobjVelmora, true);
    console.Clic("tPausaServer");
    console.Clic("tFaxInCoda");
    EXPECT_TRUE(mobjVelmora->ServerInPausa());
    EXPECT_EQ(console.principale->frmFinestraCorrente->objectName(), QStringLiteral("frmSplash"));
    // the first group still works: the monitor pane closes
    console.Clic("tMonitor");
    EXPECT_FALSE(console.Strumento("tMonitor")->isChecked());
    EXPECT_FALSE(console.principale->SplitterMDI->Esiste(QStringLiteral("Monitor")));
    ProvaObjVelmora::setServerOccupato(*mobjVelmora, false);

    // the same clicks after the run
    console.Clic("tPausaServer");
    EXPECT_FALSE(mobjVelmora->ServerInPausa());
    EXPECT_FALSE(mobjFTPClientServer->ServerInPausa());
    EXPECT_FALSE(console.Strumento("tPausaServer")->isChecked());
    EXPECT_EQ(console.Strumento("tStatoServer")->toolTip(), QStringLiteral("Libero"));
    console.Clic("tFaxInCoda");
    // A QPointer turns null by itself when its widget is destroyed. That lets the test tell a list
    // kept on a second click, same pointer, from one replaced through tStampeRespinte, null
    // pointer.
    QPointer<QWidget> lista = console.principale->frmFinestraCorrente;
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->objectName(), QStringLiteral("frmListaFaxInCoda"));
    // the list already shown is not loaded again
    console.Clic("tFaxInCoda");
    EXPECT_EQ(console.principale->frmFinestraCorrente, lista);
    console.Clic("tStampeRespinte");
    EXPECT_TRUE(lista.isNull());
    EXPECT_EQ(console.principale->frmFinestraCorrente->objectName(), QStringLiteral("frmListaStampeRespinte"));
    EXPECT_TRUE(console.Log().contains("Server attivato"));
}

// Blockers are added one at a time and left in place, so the last message shows which has
// precedence. With the history mark, an email report and a document all there, the document is
// named; without the document it's the email report.
TEST(Comandi, RifiutiDellaPausaInOrdine)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    const QString storico =
        QStringLiteral("Prima di riavviare il server è necessario chiudere la finestra dello storico dei documenti");
    // The mark alone is enough for the refusal; no history window is opened here.
    console.Strumento("tStoricoDocumentiEmail")->setChecked(true);
    console.Clic("tPausaServer");
    EXPECT_EQ(console.domande, QStringList{storico});
    {
        frmRapportoTrasmissioneEmail rapporto;
        rapporto.show();
        console.Clic("tPausaServer");
        EXPECT_EQ(console.domande.last(), QStringLiteral("Prima di riavviare il server è necessario chiudere tutti i "
                                                         "rapporti di trasmissioni email"));
        frmDocumento documento;
        documento.show();
        console.Clic("tPausaServer");
        EXPECT_EQ(console.domande.last(),
                  QStringLiteral("Prima di riavviare il server è necessario chiudere tutti i documenti"));
        // the tray refuses in the same order
        console.principale->RiduciAIconaVl();
        EXPECT_EQ(console.domande.last(),
                  QStringLiteral("Prima di riavviare il server è necessario chiudere tutti i documenti"));
        EXPECT_FALSE(console.principale->InTray());
    }
    // Three refused clicks and one refused reduction have left the pause untouched.
    EXPECT_TRUE(mobjVelmora->ServerInPausa());
}

// Two tools and two starting states make four runs, each with a fresh console. Both windows pause
// the engine and the FTP client while open, and afterwards both take the state the engine had
// before.
TEST(Comandi, OpzioniEInformazioniRestituisconoLaPausa)
{
    for (const char* strumento : {"tOpzioni", "tInformazioniSu"}) {
        for (const bool inPausa : {true, false}) {
            SCOPED_TRACE(std::string(strumento) + (inPausa ? " in pausa" : " in funzione"));
            ConsolePrincipale console;
            ASSERT_TRUE(console.ok);
            mobjVelmora->setServerInPausa(inPausa);
            // The client starts opposite to the engine so that the source of the restored state
            // shows: with the engine paused the client starts running, and must end paused.
            mobjFTPClientServer->setServerInPausa(!inPausa);
            bool inPausaDurante = false;
            QString finestra;
            // The click doesn't return while the modal window is open, so the checks for that time
            // are queued beforehand and run 50 ms later from the window's own event loop.
            QTimer::singleShot(50, [&] {
                QWidget* modale = QApplication::activeModalWidget();
                // With no modal window finestra stays empty and inPausaDurante false, so the
                // checks after the click fail.
                if (!modale)
                    return;
                finestra = modale->objectName();
                ConsolePrincipale::Schermata(modale, strumento);
                inPausaDurante = mobjVelmora->ServerInPausa() && mobjFTPClientServer->ServerInPausa();
                modale->close();
            });
            console.Clic(strumento);
            EXPECT_EQ(finestra, QString::fromLatin1(qstrcmp(strumento, "tOpzioni") == 0 ? "frmOpzioni" : "frmInformazioni"));
            EXPECT_TRUE(inPausaDurante);
            EXPECT_EQ(mobjVelmora->ServerInPausa(), inPausa);
            // the FTP client gets the engine's former state, not its own
            EXPECT_EQ(mobjFTPClientServer->ServerInPausa(), inPausa);
        }
    }
}

// Each request has a pair of tools, suffix 32 and 16. The 32 one decides whether a click counts,
// and an accepted click marks both.
TEST(Comandi, AnnullamentiEAggiornamentoWebSoloColGemelloAbilitato)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    for (const char* coppia : {"tAnnullaStampa", "tAnnullaPDF", "tAnnullaFaxModem", "tAnnullaEmail", "tNovendo"}) {
        SCOPED_TRACE(coppia);
        QAction* grande = console.principale->actbar->Strumento(QString::fromLatin1(coppia) + QStringLiteral("32"));
        QAction* piccolo = console.principale->actbar->Strumento(QString::fromLatin1(coppia) + QStringLiteral("16"));
        grande->setEnabled(false);
        grande->setChecked(false);
        piccolo->setChecked(false);
        // The click comes on the 16 tool while the 32 tool is the one disabled: the refusal looks
        // at the twin and not just at the tool clicked.
        console.principale->actbarMDI_ToolClick(piccolo);
        EXPECT_FALSE(grande->isChecked());
        EXPECT_FALSE(piccolo->isChecked());
        grande->setEnabled(true);
        console.principale->actbarMDI_ToolClick(piccolo);
        EXPECT_TRUE(grande->isChecked());
        EXPECT_TRUE(piccolo->isChecked());
        // a second click leaves the request as it is
        console.principale->actbarMDI_ToolClick(grande);
        EXPECT_TRUE(grande->isChecked());
    }
}

TEST(Comandi, ServiziEFtp)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    // A reference into the live link state, not a copy: it's given a time here, and the click that
    // switches the fax service off must bring it back to zero.
    VbDate& riavvio = console.principale->Collegamento()->Stato().dtmOraRiavvioServizioFaxPerErrore;
    riavvio = VbDate::Now();
    console.Clic("tServizioFaxModem");
    EXPECT_FALSE(mobjVelmora->ProprietaFax()->ServizioFaxModemAttivo());
    EXPECT_FALSE(console.Strumento("tServizioFaxModem")->isChecked());
    EXPECT_TRUE(riavvio.isZero());
    console.Clic("tServizioFaxModem");
    EXPECT_TRUE(console.Strumento("tServizioFaxModem")->isChecked());
    EXPECT_EQ(console.principale->Monitor()->lblInfoFax->text(), QStringLiteral("Servizio fax attivato"));

    // the FTP server's settings, the first that is missing
    udtSettaggi.FTPServerLocalAddress.clear();
    // Address and port are both missing and the message names the address, so that is the gap
    // reported first.
    udtSettaggi.FTPServerPort = 0;
    console.Clic("tServizioFTPServer");
    EXPECT_EQ(console.principale->Monitor()->lblInfoFTP->text(),
              QStringLiteral("Servizio FTP server disattivato. 'Indirizzo Locale' non impostato"));
    EXPECT_FALSE(console.Strumento("tServizioFTPServer")->isChecked());
    EXPECT_FALSE(mobjFTPServer->ServizioFTPServerAttivo());

    // the FTP client on and off on alternate clicks with a host set
    udtSettaggi.FTPHost = QStringLiteral("127.0.0.1");
    // Puts the tool in a known state, so the first click is the one that switches on and the
    // second the one that switches off.
    console.Strumento("tServizioFTPClient")->setChecked(false);
    console.Clic("tServizioFTPClient");
    EXPECT_TRUE(mobjFTPClientServer->ServizioFTPAttivo());
    EXPECT_EQ(console.principale->Monitor()->lblInfoFTP->text(), QStringLiteral("Servizio FTP client attivato"));
    console.Clic("tServizioFTPClient");
    EXPECT_FALSE(mobjFTPClientServer->ServizioFTPAttivo());
    // The next click would switch the client on again; with the host now empty it's refused and
    // the monitor gives the reason.
    udtSettaggi.FTPHost.clear();
    console.Clic("tServizioFTPClient");
    EXPECT_EQ(console.principale->Monitor()->lblInfoFTP->text(),
              QStringLiteral("Servizio FTP client disattivato. Indirizzo 'Host' non impostato"));
}

// Opening the history pauses the engine and the FTP client and marks both tools. Closing it takes
// away the history mark but doesn't end the pause.
TEST(Comandi, LoStoricoMetteInPausaFinoAllaRipresa)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    mobjVelmora->setServerInPausa(false);
    console.Clic("tStoricoDocumentiFax");
    EXPECT_TRUE(mobjVelmora->ServerInPausa());
    EXPECT_TRUE(mobjFTPClientServer->ServerInPausa());
    EXPECT_TRUE(console.Strumento("tPausaServer")->isChecked());
    EXPECT_TRUE(console.Strumento("tStoricoDocumentiFax")->isChecked());
    QWidget* storico = nullptr;
    // The history is a top-level window, so it's looked for by object name among the visible ones
    // and not in the main window's pane.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmStoricoDocumentiFax") && w->isVisible())
            storico = w;
    ASSERT_NE(storico, nullptr);
    EXPECT_TRUE(console.Log().contains("Server in pausa"));
    storico->close();
    // Closing can leave the deletion queued, and no event loop runs here to carry it out. Sending
    // the deferred deletions now lets the next check see the window gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(console.Strumento("tStoricoDocumentiFax")->isChecked());
    EXPECT_TRUE(mobjVelmora->ServerInPausa());
}
