// The frame of the queue list windows: table of windows, bands, sorting, tools by selection, status band.
#include "console/lists/DescrittoriListe.h"
#include "console/lists/testsupport/MotoreListe.h"
#include "console/mainwindow/ListeConsole.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/ColListaStampe.h"

#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The labels of the status band in their order, as "name=text".
QStringList Etichette(const frmListaDocumenti& f)
{
    QStringList testi;
    for (const QLabel* l : f.findChild<QStatusBar*>(QStringLiteral("tbStato"))->findChildren<QLabel*>())
        testi << l->objectName() + u'=' + l->text();
    return testi;
}

QStringList Testi(const frmListaDocumenti& f)
{
    QStringList testi;
    for (const QLabel* l : f.findChild<QStatusBar*>(QStringLiteral("tbStato"))->findChildren<QLabel*>())
        testi << l->text();
    return testi;
}

// The enabled tools among the given ones.
QStringList Attivi(const frmListaDocumenti& f, const QStringList& nomi)
{
    QStringList attivi;
    for (const QString& nome : nomi)
        if (f.Strumento(nome)->isEnabled())
            attivi << nome;
    return attivi;
}

const QStringList governatiStampe{"tStampeInCoda", "tStampeEffettuate", "tStampeRespinte", "tElimina", "tAnteprimaDocumento"};
const QStringList governatiFax{"tFaxInCoda",     "tFaxInviati", "tFaxRespinti",         "tFaxInConferma",
                               "tElimina", "tAnteprimaDocumento", "tRapportoTrasmissione"};

} // namespace

// The nine windows as the main window makes them: form name, caption, list and columns (header, alignment,
// width in twips) from the one table of lists.
TEST(FinestreLista, LeNoveFinestreDallaTabellaDelleListe)
{
    const QString comuniStampe = "ID Documento L 1440|Data C 1200|Utente L 1740|Stampante L 2440|Copie C 600|Accodato C 1000|";
    const QString comuniFax = "ID Documento L 1440|Data C 1200|Utente L 1740|Numero fax L 1740|Oggetto del fax L 2600|Accodato C 1000|";
    const struct {
        const char* strumento;
        const char* form;
        const char* caption;
        const char* lista;
        QString colonne;
    } casi[] = {
        {"tStampeInCoda", "frmListaStampeInCoda", "Lista stampe in coda", "lstvwStampe",
         comuniStampe + "Priorità C 1000|Errore documento L 2440|Descrizione documento L 2440"},
        {"tStampeEffettuate", "frmListaStampeEffettuate", "Lista stampe effettuate", "lstvwStampe",
         comuniStampe + "Stampato C 1000|Errore documento L 2440|Descrizione documento L 2440"},
        {"tStampeRespinte", "frmListaStampeRespinte", "Lista stampe respinte", "lstvwStampe",
         comuniStampe + "Elaborato C 1000|Errore documento L 2440|Descrizione documento L 2440"},
        {"tListaStampeCompleta", "frmListaStampeCompleta", "Lista stampe completa", "lstvwStampe",
         comuniStampe + "Stato documento C 1700|Errore L 2000|Descrizione documento L 2440"},
        {"tFaxInCoda", "frmListaFaxInCoda", "Lista fax in coda", "lstvwFax",
         comuniFax + "Priorità C 1000|Errore documento L 2440|Descrizione documento L 2440"},
        {"tFaxInConferma", "frmListaFaxInConferma", "Lista fax in conferma", "lstvwFax",
         comuniFax + "Pubblicato C 1000|Pagine pubblicate C 1460|Errore documento L 2440|Descrizione documento L 2440"},
        {"tFaxInviati", "frmListaFaxInviati", "Lista fax inviati", "lstvwFax",
         comuniFax + "Inviato C 1000|Pagine inviate C 1200|Errore documento L 2440|Descrizione documento L 2440"},
        {"tFaxRespinti", "frmListaFaxRespinti", "Lista fax respinti", "lstvwFax",
         comuniFax + "Respinto C 1000|Errore documento L 2440|Descrizione documento L 2440"},
        {"tListaFaxCompleta", "frmListaFaxCompleta", "Lista fax completa", "lstvwFax",
         comuniFax + "Stato documento C 1650|Pagine inviate C 1200|Errore documento L 2440|Descrizione documento L 2440"},
    };
    MotoreListe m;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.form);
        const ListeConsole::Lista* lista = ListeConsole::DaStrumento(QString::fromLatin1(caso.strumento));
        ASSERT_TRUE(lista && lista->descrittore);
        EXPECT_STREQ(lista->form, caso.form);
        EXPECT_STREQ(lista->caption, caso.caption);
        frmListaDocumenti f(QString::fromLatin1(lista->form), QString::fromUtf8(lista->caption), *lista->descrittore,
                            {m.engine, nullptr, m.settaggi});
        EXPECT_EQ(f.objectName(), QString::fromLatin1(caso.form));
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(caso.caption));
        EXPECT_EQ(f.Lista()->objectName(), QString::fromLatin1(caso.lista));
        // each width in pixels: the twips of the table / 15
        EXPECT_EQ(ColonneMostrate(f), ColonneAttese(caso.colonne));
        EXPECT_EQ(f.Lista()->selectionMode(), QAbstractItemView::ExtendedSelection);
        EXPECT_FALSE(f.Lista()->header()->sectionsMovable());
    }
}

// The bands of each family: the toolbar, the "Sposta in" menu opening at once from its tool, the pop-up band
// made of the toolbar's very tools, the status labels with their first texts.
TEST(FinestreLista, BandeDelleDueFamiglie)
{
    const struct {
        const DescrittoreLista& descrittore;
        QStringList comandi;
        const char* sposta;
        QStringList spostamenti;
        const char* popup;
        QStringList etichette;
    } casi[] = {
        {DescrittoriListe::StampeRespinte,
         {"tSpostaIn", "-", "tAnteprimaDocumento", "-", "tElimina"},
         "tbSpostaStampe",
         {"tStampeInCoda", "tStampeEffettuate", "tStampeRespinte"},
         "tbPopUpListaStampe",
         {"tNumeroDocumenti=0 documenti", "tNumeroDocumentiInCoda=0 in coda", "tNumeroDocumentiStampati=0 stampati",
          "tNumeroDocumentiRespinti=0 respinti", "tNumeroDocumentiSelezionati=0 selezionati"}},
        {DescrittoriListe::FaxInviati,
         {"tSpostaIn", "-", "tAnteprimaDocumento", "tRapportoTrasmissione", "-", "tElimina"},
         "tbSpostaFax",
         {"tFaxInCoda", "tFaxInviati", "tFaxRespinti", "tFaxInConferma"},
         "tbPopUpListaFax",
         {"tNumeroDocumenti=0 documenti", "tNumeroDocumentiInCoda=0 in coda", "tNumeroDocumentiInviati=0 inviati",
          "tNumeroDocumentiRespinti=0 respinti", "tNumeroDocumentiInTrasmissione=0 in trasmissione",
          "tNumeroDocumentiInConferma=0 in conferma", "tNumeroDocumentiSelezionati=0 selezionati"}},
    };
    MotoreListe m;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.sposta);
        auto f = m.Finestra(caso.descrittore);
        const auto* comandi = f->findChild<QToolBar*>(QStringLiteral("tbComandiDocumenti"));
        ASSERT_NE(comandi, nullptr);
        EXPECT_EQ(Nomi(comandi->actions()), caso.comandi);
        QMenu* sposta = f->Banda(QString::fromLatin1(caso.sposta));
        ASSERT_NE(sposta, nullptr);
        EXPECT_EQ(sposta->title(), QStringLiteral("Sposta in"));
        EXPECT_EQ(Nomi(sposta->actions()), caso.spostamenti);
        QMenu* popup = f->Banda(QString::fromLatin1(caso.popup));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Nomi(popup->actions()), caso.comandi);
        for (int i = 0; i < popup->actions().size(); ++i) {
            if (!popup->actions()[i]->isSeparator()) {
                EXPECT_EQ(popup->actions()[i], comandi->actions()[i]);
            }
        }
        auto* pulsante = qobject_cast<QToolButton*>(comandi->widgetForAction(f->Strumento(QStringLiteral("tSpostaIn"))));
        ASSERT_NE(pulsante, nullptr);
        EXPECT_EQ(pulsante->popupMode(), QToolButton::InstantPopup);
        EXPECT_EQ(f->Strumento(QStringLiteral("tSpostaIn"))->menu(), sposta);
        EXPECT_EQ(Etichette(*f), caso.etichette);
        for (QAction* a : comandi->actions() + sposta->actions()) {
            if (!a->isSeparator()) {
                EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
            }
        }
    }
    auto fax = m.Finestra(DescrittoriListe::FaxCompleta);
    EXPECT_EQ(fax->Strumento(QStringLiteral("tRapportoTrasmissione"))->toolTip(),
              QStringLiteral("Visualizza il rapporto di tramissione del documento selezionato"));
    EXPECT_EQ(fax->Strumento(QStringLiteral("tFaxInCoda"))->text(), QStringLiteral("Fax in coda"));
}

// A right click on the bars of a window in the main window's panel opens no menu: not the main window's one
// of its toolbars either.
TEST(FinestreLista, NessunMenuDiPersonalizzazioneSulleBande)
{
    MotoreListe m;
    QMainWindow principale;
    principale.addToolBar(QStringLiteral("Barra principale"));
    auto f = m.Finestra(DescrittoriListe::StampeInCoda);
    principale.setCentralWidget(f.get());
    principale.show();
    for (const char* banda : {"tbComandiDocumenti", "tbStato"}) {
        auto* w = f->findChild<QWidget*>(QString::fromLatin1(banda));
        QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &evento);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << banda;
        if (QWidget* aperto = QApplication::activePopupWidget())
            aperto->close();
    }
    principale.takeCentralWidget();
}

// Clicks on the headers: the sort column again reverses the order, another one keeps it; every column sorts
// by its text regardless of case ("10" before "9").
TEST(FinestreLista, OrdinamentoDaiClicSulleIntestazioni)
{
    MotoreListe m;
    m.Importa(MotoreListe::Stampa(QStringLiteral("a"), 9) + MotoreListe::Stampa(QStringLiteral("B"), 10) +
              MotoreListe::Stampa(QStringLiteral("c"), 2));
    auto f = m.Finestra(DescrittoriListe::StampeCompleta);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    const int copie = 4;
    const struct {
        int colonna;
        QStringList righe;
        Qt::SortOrder ordine;
    } passi[] = {
        {-1, {"0a", "0B", "0c"}, Qt::AscendingOrder},
        {0, {"0c", "0B", "0a"}, Qt::DescendingOrder},
        {copie, {"0a", "0c", "0B"}, Qt::DescendingOrder},
        {copie, {"0B", "0c", "0a"}, Qt::AscendingOrder},
        {8, {"0a", "0B", "0c"}, Qt::AscendingOrder},   // "Bolla a", "Bolla B", "Bolla c"
    };
    for (const auto& passo : passi) {
        SCOPED_TRACE(passo.colonna);
        if (passo.colonna >= 0)
            ClicIntestazione(*f, passo.colonna);
        EXPECT_EQ(Righe(*f), passo.righe);
        EXPECT_EQ(f->Lista()->header()->sortIndicatorOrder(), passo.ordine);
    }
    // a window opened again starts on the first column, ascending
    auto ancora = m.Finestra(DescrittoriListe::StampeCompleta);
    EXPECT_EQ(Righe(*ancora), (QStringList{"0a", "0B", "0c"}));
}

// The commands follow the current row at load, right click and refresh, in the toolbar and the pop-up alike;
// the keyboard alone changes them not; "Sposta in" always opens.
TEST(FinestreLista, StrumentiSecondoLaRigaCorrente)
{
    const struct {
        const DescrittoreLista& descrittore;
        QStringList governati;
        QByteArray evl;
    } casi[] = {
        {DescrittoriListe::StampeInCoda, governatiStampe,
         MotoreListe::Stampa(QStringLiteral("S1")) + MotoreListe::Stampa(QStringLiteral("S2"))},
        {DescrittoriListe::FaxInCoda, governatiFax, MotoreListe::Fax(QStringLiteral("F1")) + MotoreListe::Fax(QStringLiteral("F2"))},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.governati.front().toStdString());
        MotoreListe m;
        m.settaggi.SoloImmagini = true;
        auto f = m.Finestra(caso.descrittore);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        QWidget* area = f->Lista()->viewport();
        const QString popup = QString::fromLatin1(caso.descrittore.famiglia.bandaPopUp);

        // empty: a right click shows the pop-up with every command disabled
        QTest::mousePress(area, Qt::RightButton, {}, QPoint(20, 20));
        EXPECT_TRUE(f->Banda(popup)->isVisible());
        EXPECT_EQ(Attivi(*f, caso.governati), QStringList());
        EXPECT_TRUE(f->Strumento(QStringLiteral("tSpostaIn"))->isEnabled());
        f->Banda(popup)->close();
        QTest::mouseRelease(area, Qt::RightButton, {}, QPoint(20, 20));

        m.Importa(caso.evl);
        f->AggiornaListaDocumenti();
        ASSERT_EQ(f->Lista()->model()->rowCount(), 2);
        EXPECT_EQ(Attivi(*f, caso.governati), QStringList());

        // the keyboard makes a row current: nothing changes until the next refresh
        f->Lista()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->Lista(), Qt::Key_Down);
        ASSERT_TRUE(f->Lista()->currentIndex().isValid());
        EXPECT_EQ(Attivi(*f, caso.governati), QStringList());
        f->AggiornaListaDocumenti();
        EXPECT_EQ(Attivi(*f, caso.governati), caso.governati);

        // two rows selected: every command, the single-document ones too
        Seleziona(*f, {Righe(*f)[0], Righe(*f)[1]});
        f->AggiornaListaDocumenti();
        EXPECT_EQ(Attivi(*f, caso.governati), caso.governati);

        // a right click brings the states up to date before the pop-up shows
        f->Lista()->selectionModel()->clear();
        f->Lista()->setCurrentIndex(QModelIndex());
        EXPECT_EQ(Attivi(*f, caso.governati), caso.governati);
        QTest::mousePress(area, Qt::RightButton, {}, CentroRiga(*f, 1));
        EXPECT_TRUE(f->Banda(popup)->isVisible());
        EXPECT_EQ(f->Lista()->currentIndex().row(), 1);
        EXPECT_EQ(Attivi(*f, caso.governati), caso.governati);
        f->Banda(popup)->close();
        QTest::mouseRelease(area, Qt::RightButton, {}, CentroRiga(*f, 1));
    }
}

// "Fax in conferma" and its counter are shown only with SoloImmagini on; a change of the setting reaches the
// tool at the next refresh and both at the next repaint. The print windows have neither.
TEST(FinestreLista, FaxInConfermaSoloConSoloImmagini)
{
    MotoreListe m;
    auto f = m.Finestra(DescrittoriListe::FaxCompleta);
    QAction* tool = f->Strumento(QStringLiteral("tFaxInConferma"));
    QLabel* contatore = f->Etichetta(QStringLiteral("tNumeroDocumentiInConferma"));
    EXPECT_FALSE(tool->isVisible());
    EXPECT_TRUE(contatore->isHidden());

    m.settaggi.SoloImmagini = true;
    f->AggiornaListaDocumenti();
    EXPECT_TRUE(tool->isVisible());
    EXPECT_TRUE(contatore->isHidden());
    f->AggiornaFinestra();
    EXPECT_FALSE(contatore->isHidden());
    EXPECT_EQ(contatore->text(), QStringLiteral("0 in conferma"));

    m.settaggi.SoloImmagini = false;
    f->AggiornaFinestra();
    EXPECT_FALSE(tool->isVisible());
    EXPECT_TRUE(contatore->isHidden());

    m.settaggi.SoloImmagini = true;
    auto stampe = m.Finestra(DescrittoriListe::StampeCompleta);
    EXPECT_EQ(stampe->Strumento(QStringLiteral("tFaxInConferma")), nullptr);
    for (QLabel* l : stampe->findChildren<QLabel*>())
        EXPECT_FALSE(l->isHidden()) << l->objectName().toStdString();
}

// Every window of a channel shows the channel's counts, whichever queue it lists; "1 documenti".
TEST(FinestreLista, ContatoriUgualiInOgniFinestraDelCanale)
{
    MotoreListe m;
    m.settaggi.SoloImmagini = true;
    m.Importa(MotoreListe::Stampa(QStringLiteral("S1")) + MotoreListe::Stampa(QStringLiteral("S2")) +
              MotoreListe::Fax(QStringLiteral("F1")));
    m.Documento(QStringLiteral("S2"))->SpostaDocumentoIn(vlsdRespinto);
    const struct {
        std::vector<const DescrittoreLista*> finestre;
        QStringList testi;
    } casi[] = {
        {{&DescrittoriListe::StampeInCoda, &DescrittoriListe::StampeEffettuate, &DescrittoriListe::StampeRespinte,
          &DescrittoriListe::StampeCompleta},
         {"2 documenti", "1 in coda", "0 stampati", "1 respinti", "0 selezionati"}},
        {{&DescrittoriListe::FaxInCoda, &DescrittoriListe::FaxInConferma, &DescrittoriListe::FaxInviati,
          &DescrittoriListe::FaxRespinti, &DescrittoriListe::FaxCompleta},
         {"1 documenti", "1 in coda", "0 inviati", "0 respinti", "0 in trasmissione", "0 in conferma", "0 selezionati"}},
    };
    for (const auto& caso : casi) {
        for (const DescrittoreLista* descrittore : caso.finestre) {
            auto f = m.Finestra(*descrittore);
            EXPECT_EQ(Testi(*f), caso.testi) << descrittore->colonne[6].intestazione;
        }
    }
}

// With the engine stopped the refresh and the repaint leave the rows and the counters as they were.
TEST(FinestreLista, MotoreFermatoLasciaITesti)
{
    MotoreListe m;
    m.Importa(MotoreListe::Fax(QStringLiteral("F1")));
    auto f = m.Finestra(DescrittoriListe::FaxCompleta);
    const QStringList prima = Testi(*f);
    ASSERT_EQ(prima.front(), QStringLiteral("1 documenti"));
    m.engine.TerminaServer();
    ASSERT_FALSE(m.engine.ServerInizializzato());
    f->AggiornaListaDocumenti();
    f->AggiornaFinestra();
    EXPECT_EQ(Testi(*f), prima);
    EXPECT_EQ(Righe(*f), QStringList{"0F1"});
    EXPECT_EQ(Righe(*f, 9), QStringList{"Documento di prova"});

    // and a window opened on an engine never started shows its first texts
    ObjVelmora fermo;
    frmListaDocumenti vuota(QStringLiteral("frmListaStampeInCoda"), QStringLiteral("Lista"), DescrittoriListe::StampeInCoda,
                            {fermo, nullptr, m.settaggi});
    EXPECT_EQ(Testi(vuota), (QStringList{"0 documenti", "0 in coda", "0 stampati", "0 respinti", "0 selezionati"}));
    EXPECT_EQ(vuota.Modello().rowCount(), 0);
}

// The selection count follows mouse releases at once, keyboard selection only at the next refresh.
TEST(FinestreLista, SelezionatiAlRilascioDelMouse)
{
    MotoreListe m;
    m.Importa(MotoreListe::Stampa(QStringLiteral("S1")) + MotoreListe::Stampa(QStringLiteral("S2")) +
              MotoreListe::Stampa(QStringLiteral("S3")) + MotoreListe::Stampa(QStringLiteral("S4")));
    auto f = m.Finestra(DescrittoriListe::StampeInCoda);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    QWidget* area = f->Lista()->viewport();
    QTest::mouseClick(area, Qt::LeftButton, {}, CentroRiga(*f, 0));
    EXPECT_EQ(Testo(*f, "tNumeroDocumentiSelezionati"), QStringLiteral("1 selezionati"));
    QTest::mouseClick(area, Qt::LeftButton, Qt::ControlModifier, CentroRiga(*f, 2));
    QTest::mouseClick(area, Qt::LeftButton, Qt::ControlModifier, CentroRiga(*f, 3));
    EXPECT_EQ(Testo(*f, "tNumeroDocumentiSelezionati"), QStringLiteral("3 selezionati"));

    QTest::mouseClick(area, Qt::LeftButton, {}, CentroRiga(*f, 0));
    QTest::keyClick(f->Lista(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(f->Lista()->selectionModel()->selectedRows().size(), 2);
    EXPECT_EQ(Testo(*f, "tNumeroDocumentiSelezionati"), QStringLiteral("1 selezionati"));
    f->AggiornaFinestra();
    EXPECT_EQ(Testo(*f, "tNumeroDocumentiSelezionati"), QStringLiteral("2 selezionati"));
}
