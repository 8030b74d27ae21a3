/*
 * Drives the format editor end to end, from keys typed in the grid to a page image drawn by a
 * second engine, and judges the result by its pixels. StradaNuovoUtente holds the whole scenario
 * and takes the drag as a function, so the same road runs once with synthetic events and once with
 * the real pointer. The real-pointer test skips itself unless an environment variable is set;
 * SottoXvfb runs this program again on the test display to execute it.
 */
#include "common/testsupport/SulDisplayDiProva.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/formats/CContatorePagina.h"
#include "engine/formats/ColFormatiPagine.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/server/ObjVelmora.h"
#include "tools/pagistra/Avvio.h"
#include "tools/pagistra/MDIFrmManager.h"
#include "tools/pagistra/ModelloFormati.h"
#include "tools/pagistra/RigaNuovaGriglia.h"
#include "tools/pagistra/VistaPagina.h"
#include "tools/pagistra/frmFormati.h"
#include "tools/pagistra/frmProprietaFormati.h"
#include "tools/pagistra/testsupport/AmbientePagistra.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProcess>
#include <QTabWidget>
#include <QThread>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Waits while keeping the event loop alive, since paints, queued calls and input from the display
// arrive only through it. The short sleep avoids spinning, because processEvents returns at once
// when nothing is pending.
void Scorri(int millisecondi)
{
    QElapsedTimer tempo;
    tempo.start();
    while (tempo.elapsed() < millisecondi) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// A picture of the window for the test output (build/test-output); the assertions read texts and pixels.
void Schermata(QWidget* finestra, const char* nome)
{
    // Lets pending layout and paint events run before the picture is taken.
    Scorri(100);
    AmbientePagistra::Schermata(finestra, nome);
}

// False covers a program that cannot be started, one still running after 10 seconds and a non-zero
// exit code.
bool Xdotool(const QStringList& argomenti)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), argomenti);
    return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}

void Mouse(QWidget* dove, QEvent::Type tipo, QPoint punto, Qt::MouseButton pulsante, Qt::MouseButtons pulsanti)
{
    // sendEvent delivers directly and synchronously to the widget, so neither a real pointer nor a
    // wait is needed. The point is in the widget's own coordinates.
    QMouseEvent evento(tipo, QPointF(punto), dove->mapToGlobal(QPointF(punto)), pulsante, pulsanti, Qt::NoModifier);
    QApplication::sendEvent(dove, &evento);
}

// One pixel with a grey value under 128 is enough. QRect's bottom and right are the last
// coordinates inside it, hence the inclusive loops; the zone must lie within the image.
bool Scuro(const QImage& pagina, const QRect& zona)
{
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (qGray(pagina.pixel(x, y)) < 128)
                return true;
    return false;
}

// A new user's road: a format typed in the grid, a background loaded, the counter switched on and dragged
// (by trascina, from the label's centre to a point of the page view); then a fresh engine on the data folder
// draws a page on that format. Returns the page the fresh engine drew.
QImage StradaNuovoUtente(AmbientePagistra& ambiente, const std::function<void(frmFormati&, QPoint)>& trascina)
{
    QImage sfondo(794, 1123, QImage::Format_RGB32);
    sfondo.fill(Qt::white);
    // A black block over x 100 to 199 and y 100 to 149; ControllaPagina later looks inside it to
    // prove that the background was drawn.
    for (int y = 100; y < 150; ++y)
        for (int x = 100; x < 200; ++x)
            sfondo.setPixel(x, y, qRgb(0, 0, 0));
    const QString fileSfondo = ambiente.dati.file(QStringLiteral("sfondo.png"));
    sfondo.save(fileSfondo);
    const QString evl = ambiente.dati.scrivi(QStringLiteral("fattura.evl"), AmbientePagistra::Documento(QStringLiteral("0000000001")));

    {
        // Queued before Main, because the program asks its questions while it starts.
        ambiente.operatore.risposte = {QStringLiteral("AB")};
        // Destroyed at the end of this block, before the second engine starts, so that engine
        // works from what was saved and not from the editor's memory.
        Avvio avvio;
        EXPECT_TRUE(avvio.Main());
        MDIFrmManager& m = *avvio.Principale();
        frmProprietaFormati& editor = *m.EditorFronte();
        editor.show();
        Scorri(100);
        // a click on the grid's new row, and the first key typed there begins the format in its first cell;
        // the cells typed one after another, each left with Enter; the last one is still open at the save
        GrigliaFormati* griglia = editor.TDBGridFormati();
        // logicalIndex(0) finds the column shown first, which need not be the model's column 0 if
        // the header's sections were moved.
        const QModelIndex nuova =
            griglia->model()->index(editor.Righe()->RigaNuova(), griglia->horizontalHeader()->logicalIndex(0));
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(nuova).center());
        QTest::keyClick(griglia, '0');
        // The key '0' has already opened the first cell, so "1" completes "01". The cells then
        // hold 01, AB, X, an empty text, IT and 2, which together give the key F01ABXIT2 looked up
        // below.
        for (const char* testo : {"1", "AB", "X", "", "IT", "2"}) {
            QWidget* cella = editor.TDBGridFormati()->Cella();
            // The ASSERT macros return without a value and cannot be used in a function returning
            // QImage, so an EXPECT is followed by an explicit way out, here and below.
            EXPECT_NE(cella, nullptr);
            if (!cella)
                break;
            QTest::keyClicks(cella, QString::fromLatin1(testo));
            if (*testo != '2') {
                QTest::keyClick(cella, Qt::Key_Return);
                QApplication::processEvents();   // the grid's delegate closes the cell on a queued call
            }
        }
        // The save has to take in the "2" of the open cell, or the key looked up later would not
        // match. On failure the questions the program asked are printed.
        EXPECT_TRUE(editor.SalvaRecordCorrente()) << ambiente.operatore.domande.join(QLatin1Char('\n')).toStdString();
        editor.setRigaCorrente(0);
        EXPECT_TRUE(editor.TabAbilitate());
        // The file the operator would choose is set before the call that asks for it.
        ambiente.operatore.file = {fileSfondo};
        editor.CaricaImmagine();
        editor.SSTabProprieta()->setCurrentIndex(3);
        editor.chkContatorePagina()->setChecked(true);
        EXPECT_TRUE(editor.SalvaRecordCorrente());
        Schermata(&editor, "editor");

        ambiente.operatore.file = {evl};
        m.ApriFileEsterno();
        m.tDocumento()->setCurrentIndex(0);
        frmFormati& vista = *m.PaginaFormati();
        Scorri(200);
        EXPECT_FALSE(vista.ixpFormato()->Immagine().isNull());
        EXPECT_TRUE(vista.lblContatorePagina()->isVisible());
        trascina(vista, QPoint(300, 400));
        Scorri(100);
        // The drop point is in pixels and the fields in twips, 15 to a pixel at 96 dpi: 300 * 15 =
        // 4500 and 400 * 15 = 6000.
        EXPECT_EQ(editor.txtMrgLeftContatorePagina()->text(), QStringLiteral("4500"));
        EXPECT_EQ(editor.txtMrgTopContatorePagina()->text(), QStringLiteral("6000"));
        m.AggiornaImmagine();   // saves the editor's record before it draws
        Schermata(&m, "principale");
    }

    // a fresh engine there loads the format and draws a page on it
    ObjVelmora motore;
    // The second engine shares the formats' folder with the editor but gets a data folder of its
    // own, so the format can reach it only through the saved files.
    motore.setCartellaFormati(Pagistra::Comuni::CartellaFormati());
    motore.setRilevaFaxModemAllAvvio(false);
    QDir().mkpath(ambiente.dati.file(QStringLiteral("nuovo")));
    motore.InizializzaServer(ambiente.dati.file(QStringLiteral("nuovo")), QStringLiteral("AB"), false);
    const auto formato = motore.FormatiPagine()->ItemFormato(QStringLiteral("F01ABXIT2"));
    EXPECT_NE(formato, nullptr);
    if (!formato)
        return {};
    EXPECT_TRUE(formato->ContatorePagina()->Visibile());
    EXPECT_EQ(formato->ContatorePagina()->MargineSinistro(), 4500);
    EXPECT_EQ(formato->ContatorePagina()->MargineSuperiore(), 6000);
    EXPECT_EQ(formato->ContatorePagina()->TestoPagina(1, 1), QStringLiteral("Pagina 1 di 1"));
    motore.ImportaFileEvl(evl);
    // The key asked for has eleven digits, one leading zero more than the number given to
    // Documento.
    ObjDocumento* documento = motore.ListaDocumenti()->ItemDocumento(QStringLiteral("00000000001"));
    EXPECT_NE(documento, nullptr);
    if (!documento)
        return {};
    documento->Pagine()->CreaPagine();
    ObjPaginaDocumento* pagina = documento->Pagine()->ItemPagina(0);
    EXPECT_TRUE(pagina && pagina->CreaImmaginePagina());
    // A missing page gives a null image, which ControllaPagina rejects before it reads any pixel.
    return pagina ? QImage(pagina->FileImmagine()) : QImage();
}

// Checks the page at the view's scale: the counter is expected at the pixel where it was dropped.
// The two light zones catch a counter drawn too high and a page that is dark all over.
void ControllaPagina(const QImage& pagina)
{
    ASSERT_FALSE(pagina.isNull());
    EXPECT_TRUE(Scuro(pagina, QRect(140, 115, 20, 20)));       // the background
    EXPECT_TRUE(Scuro(pagina, QRect(300, 400, 120, 16)));      // the counter at 4500, 6000 twips
    EXPECT_FALSE(Scuro(pagina, QRect(300, 370, 120, 25)));     // nothing above it
    EXPECT_FALSE(Scuro(pagina, QRect(600, 800, 100, 100)));
}

TEST(Accettazione, UnNuovoUtenteCreaUnFormatoEUnMotoreNuovoLoDisegna)
{
    AmbientePagistra ambiente;
    const QImage pagina = StradaNuovoUtente(ambiente, [](frmFormati& vista, QPoint arrivo) {
        EtichettaContatore* l = vista.lblContatorePagina();
        const QPoint presa(2, 2);
        Mouse(l, QEvent::MouseButtonPress, presa, Qt::LeftButton, Qt::LeftButton);
        // The event needs label coordinates, so the label's position is subtracted. With the label
        // at (50, 60) and arrivo (300, 400) the point is (252, 342): 250 and 340 beyond the grip,
        // which brings the corner to arrivo.
        Mouse(l, QEvent::MouseMove, arrivo + presa - l->pos(), Qt::NoButton, Qt::LeftButton);
        // pos() is read again: once the label stands at arrivo the point equals presa, and the
        // release adds no further movement.
        Mouse(l, QEvent::MouseButtonRelease, arrivo + presa - l->pos(), Qt::LeftButton, Qt::NoButton);
    });
    ControllaPagina(pagina);
}

// Under Xvfb (scripts/test names the display in VELMORA_TEST_DISPLAY) this test program runs again there, for
// the drag with the real mouse.
TEST(Accettazione, SottoXvfb)
{
    const QString display = qEnvironmentVariable("VELMORA_TEST_DISPLAY");
    if (display.isEmpty())
        GTEST_SKIP() << "nessun display di prova (scripts/test)";
    const auto esito = SulDisplayDiProva::Esegui(display, QStringLiteral("AccettazioneSulDisplay.*"), "VELMORA_PAGISTRA_XVFB");
    ASSERT_TRUE(esito.finito) << esito.uscita.toStdString();
    EXPECT_EQ(esito.codice, 0) << esito.uscita.toStdString();
    // The exit code is also 0 when the test was skipped or the filter matched nothing; this text
    // proves that one test really ran and passed.
    EXPECT_TRUE(esito.uscita.contains("[  PASSED  ] 1 test")) << esito.uscita.toStdString();
}

TEST(AccettazioneSulDisplay, IlContatoreTrascinatoColMouseVero)
{
    if (qEnvironmentVariableIsEmpty("VELMORA_PAGISTRA_XVFB"))
        GTEST_SKIP() << "solo sul display di prova";
    AmbientePagistra ambiente;
    const QImage pagina = StradaNuovoUtente(ambiente, [](frmFormati& vista, QPoint arrivo) {
        // The real pointer acts through the display server, so the window is brought to the front
        // first, and each step is followed by a wait in which its events can arrive.
        vista.window()->activateWindow();
        Scorri(300);
        EtichettaContatore* l = vista.lblContatorePagina();
        const QPoint da = l->mapToGlobal(QPoint(2, 2));
        // Both ends carry the same offset of (2, 2), the grip inside the label, so it is the
        // label's corner that lands on arrivo.
        const QPoint a = vista.ixpFormato()->mapToGlobal(arrivo + QPoint(2, 2));
        // A failed ASSERT leaves only this lambda; the scenario goes on, and its margin checks
        // then fail as well.
        ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QString::number(da.x()), QString::number(da.y())}));
        Scorri(150);
        ASSERT_TRUE(Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
        Scorri(150);
        // A stop halfway gives the label a move with the button held before the final one, as a
        // hand would.
        const QPoint meta = (da + a) / 2;
        ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QString::number(meta.x()), QString::number(meta.y())}));
        Scorri(150);
        ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QString::number(a.x()), QString::number(a.y())}));
        Scorri(150);
        ASSERT_TRUE(Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
        Scorri(300);
        Schermata(vista.window(), "trascinamento");
    });
    ControllaPagina(pagina);
}

} // namespace
