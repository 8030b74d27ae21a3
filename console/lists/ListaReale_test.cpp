// A list window under the real mouse of an X server: selection count, pop-up menu, double click.
#include "common/testsupport/SulDisplayDiProva.h"
#include "console/lists/DescrittoriListe.h"
#include "console/lists/testsupport/MotoreListe.h"
#include "console/mainwindow/testsupport/ConsolePrincipale.h"
#include "console/startup/Comuni.h"
#include "console/viewers/frmDocumento.h"

#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The real mouse moved to that point of the list and given those xdotool commands.
bool Mouse(const frmListaDocumenti& f, const QPoint& punto, const QStringList& comandi)
{
    const QPoint schermo = f.Lista()->viewport()->mapToGlobal(punto);
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  QStringList{QStringLiteral("mousemove"), QString::number(schermo.x()), QString::number(schermo.y())} + comandi);
    const bool fatto = xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
    ConsolePrincipale::Scorri(300);
    return fatto;
}

QStringList DocumentiAperti()
{
    QStringList ids;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmDocumento*>(w); d && d->isVisible())
            ids << d->mobjDocumento->IdDocumento();
    return ids;
}

} // namespace

// Under Xvfb (scripts/test names its display in VELMORA_TEST_DISPLAY) this test program runs again on that
// display, for the test below.
TEST(ListaReale, SottoXvfb)
{
    const QString display = qEnvironmentVariable("VELMORA_TEST_DISPLAY");
    if (display.isEmpty())
        GTEST_SKIP() << "nessun display di prova (scripts/test)";
    const auto esito = SulDisplayDiProva::Esegui(display, QStringLiteral("ListaRealeSulDisplay.*"), "VELMORA_LISTA_REALE");
    ASSERT_TRUE(esito.finito) << esito.uscita.toStdString();
    EXPECT_EQ(esito.codice, 0) << esito.uscita.toStdString();
    EXPECT_TRUE(esito.uscita.contains("[  PASSED  ] 1 test")) << esito.uscita.toStdString();
}

// Clicks count the selection at each release, a right click opens the pop-up with its commands up to date,
// a double click opens the row's document, one below the rows the current row's.
TEST(ListaRealeSulDisplay, ClicDestroEDoppioClic)
{
    if (qEnvironmentVariableIsEmpty("VELMORA_LISTA_REALE"))
        GTEST_SKIP() << "solo sul display di prova";
    MotoreListe m;
    mobjVelmora = &m.engine;
    m.Importa(MotoreListe::Fax(QStringLiteral("F1")) + MotoreListe::Fax(QStringLiteral("F2")) + MotoreListe::Fax(QStringLiteral("F3")));
    auto f = m.Finestra(DescrittoriListe::FaxInCoda);
    f->move(40, 60);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    ConsolePrincipale::Scorri(300);
    QMenu* popup = f->Banda(QStringLiteral("tbPopUpListaFax"));

    ASSERT_TRUE(Mouse(*f, CentroRiga(*f, 0), {QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(Mouse(*f, CentroRiga(*f, 2),
                      {QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("click"), QStringLiteral("1"),
                       QStringLiteral("keyup"), QStringLiteral("ctrl")}));
    EXPECT_EQ(Testo(*f, "tNumeroDocumentiSelezionati"), QStringLiteral("2 selezionati"));
    EXPECT_EQ(Selezionati(*f), (QStringList{"0F1", "0F3"}));

    ASSERT_TRUE(Mouse(*f, CentroRiga(*f, 2), {QStringLiteral("click"), QStringLiteral("3")}));
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] { return popup->isVisible(); }, 5000));
    EXPECT_TRUE(f->Strumento(QStringLiteral("tFaxRespinti"))->isEnabled());
    EXPECT_EQ(Selezionati(*f), (QStringList{"0F1", "0F3"}));
    ConsolePrincipale::Schermata(popup, "menu della lista fax");
    popup->close();
    ConsolePrincipale::Scorri(200);

    // on a row, then below the rows, where the current row opens
    const QPoint sotto(CentroRiga(*f, 0).x(), f->Lista()->viewport()->height() - 10);
    for (const QPoint& punto : {CentroRiga(*f, 1), sotto}) {
        ASSERT_TRUE(Mouse(*f, punto, {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                      QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
        ASSERT_TRUE(ConsolePrincipale::Attendi([] { return !DocumentiAperti().isEmpty(); }, 10000));
        EXPECT_EQ(DocumentiAperti(), QStringList{"0F2"});
        // closed as the operator closes them: a window deleted here would take its own pop-ups out of the list
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmDocumento*>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    mobjVelmora = nullptr;
}
