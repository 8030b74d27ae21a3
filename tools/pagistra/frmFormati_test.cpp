/*
 * Drives a frmFormati view with synthetic mouse events and checks where its page counter label
 * lands, which signals it emits and when its scroll timer runs. The fixture loads a white 1600 by
 * 2200 page into an 800 by 600 view, so both axes can scroll at full zoom. A margin counts 15
 * units per page pixel, and the tests convert between margins, zoom, scroll and view points with
 * that factor.
 */
#include "tools/pagistra/frmFormati.h"

#include "tools/pagistra/VistaPagina.h"
#include "tools/pagistra/testsupport/AmbientePagistra.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The point is in the receiving widget's own coordinates. The event is delivered synchronously, so
// its effects can be checked on the next line.
void Mouse(QWidget* dove, QEvent::Type tipo, QPoint punto, Qt::MouseButton pulsante, Qt::MouseButtons pulsanti)
{
    QMouseEvent evento(tipo, QPointF(punto), dove->mapToGlobal(QPointF(punto)), pulsante, pulsanti, Qt::NoModifier);
    QApplication::sendEvent(dove, &evento);
}

class Vista : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage pagina(1600, 2200, QImage::Format_RGB32);
        pagina.fill(Qt::white);
        ASSERT_TRUE(pagina.save(ambiente.dati.file(QStringLiteral("pagina.png"))));
        vista.resize(800, 600);
        vista.show();
        ASSERT_TRUE(vista.ixpFormato()->Carica(ambiente.dati.file(QStringLiteral("pagina.png"))));
        vista.lblContatorePagina()->setText(QStringLiteral("Pagina %p di %pt"));
        vista.lblContatorePagina()->show();
        // 1500 / 15 and 300 / 15 put the label at (100, 20) at zoom 1.
        vista.PosizionaContatore(1500, 300);
    }
    // A drag of the label by its point (5, 5) to the view's point.
    void Trascina(QPoint arrivo)
    {
        EtichettaContatore* l = vista.lblContatorePagina();
        Mouse(l, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        Mouse(l, QEvent::MouseMove, arrivo - l->pos(), Qt::NoButton, Qt::LeftButton);
        // the label moved under the pointer: the release is where the pointer now is in it
        Mouse(l, QEvent::MouseButtonRelease, arrivo - l->pos(), Qt::LeftButton, Qt::NoButton);
    }

    // Declared before the view, so it is built first and destroyed after it.
    AmbientePagistra ambiente;
    frmFormati vista;
};

TEST_F(Vista, IlContatoreSiLeggeSullaPaginaBianca)
{
    // Grabbing the view rather than the label takes in the page behind it, so the text must
    // contrast with the white.
    const QImage etichetta = vista.grab(vista.lblContatorePagina()->geometry()).toImage();
    int scuri = 0;
    for (int y = 0; y < etichetta.height(); ++y)
        for (int x = 0; x < etichetta.width(); ++x)
            scuri += qGray(etichetta.pixel(x, y)) < 100;
    EXPECT_GT(scuri, 10);
}

TEST_F(Vista, LaCadutaDaIMarginiSullImmagineAlloZoomEAlloScorrimento)
{
    QSignalSpy margini(&vista, &frmFormati::MarginiScelti);
    struct Caso {
        double zoom;
        int scrollX, scrollY;
        QPoint arrivo;   // of the grab point, in the view
        double sinistro, superiore;
    };
    // Each margin is (arrival - 5 + scroll) / zoom * 15. The last row gives x = (55 - 5 + 0) / 0.5
    // * 15 = 1500 and y = (5 - 5 + 200) / 0.5 * 15 = 6000.
    const Caso casi[] = {
        {1.0, 0, 0, {205, 105}, 3000, 1500},
        {0.5, 0, 0, {105, 55}, 3000, 1500},
        {1.0, 100, 200, {105, 5}, 3000, 3000},   // scrolled: the scroll adds to the place
        {0.5, 0, 200, {55, 5}, 1500, 6000},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.zoom);
        vista.setZoom(c.zoom);
        vista.ixpFormato()->setScrollX(c.scrollX);
        vista.ixpFormato()->setScrollY(c.scrollY);
        Trascina(c.arrivo);
        // Stops here if no drop was reported, since last() needs a non-empty list.
        ASSERT_FALSE(margini.isEmpty());
        EXPECT_DOUBLE_EQ(margini.last().at(0).toDouble(), c.sinistro);
        EXPECT_DOUBLE_EQ(margini.last().at(1).toDouble(), c.superiore);
        // back at the origin the label stands at the stored margins
        vista.ixpFormato()->setScrollX(0);
        vista.ixpFormato()->setScrollY(0);
        EXPECT_EQ(vista.lblContatorePagina()->pos(),
                  QPoint(qRound(c.sinistro / 15 * c.zoom), qRound(c.superiore / 15 * c.zoom)));
    }
    // a drop onto itself keeps the place; a drop past the edge is kept inside
    vista.setZoom(1.0);
    const QPoint prima = vista.lblContatorePagina()->pos();
    Trascina(prima + QPoint(5, 5));
    EXPECT_EQ(vista.lblContatorePagina()->pos(), prima);
    Trascina(QPoint(-300, 5000));
    // The grab point is held to the view's edge, (0, 600), and the label's corner lies 5 pixels up
    // and left of it.
    EXPECT_EQ(vista.lblContatorePagina()->pos(), QPoint(-5, 600 - 5));
    EXPECT_FALSE(vista.tmrScroll().isActive());
}

TEST_F(Vista, SelezioneEStatoDelPuntatore)
{
    QSignalSpy posizione(&vista, &frmFormati::Posizione);
    QSignalSpy selezione(&vista, &frmFormati::Selezione);
    VistaPagina* v = vista.ixpFormato();
    Mouse(v, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    Mouse(v, QEvent::MouseMove, QPoint(130, 55), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(selezione.last().at(0).toString(), QStringLiteral("W: 120,H: 45"));
    Mouse(v, QEvent::MouseButtonRelease, QPoint(130, 55), Qt::LeftButton, Qt::NoButton);
    Mouse(v, QEvent::MouseMove, QPoint(300, 12), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(posizione.last().at(0).toString(), QStringLiteral("X: 300,Y: 12"));
    const qsizetype selezioni = selezione.size();
    v->setScrollY(100);
    Mouse(v, QEvent::MouseMove, QPoint(300, 12), Qt::NoButton, Qt::NoButton);
    // The position is in page pixels: 12 in the view plus 100 scrolled.
    EXPECT_EQ(posizione.last().at(0).toString(), QStringLiteral("X: 300,Y: 112"));
    EXPECT_EQ(selezione.size(), selezioni);   // no box after the release

    // the right button scrolls until a move without it alone; the middle one does nothing
    Mouse(v, QEvent::MouseButtonPress, QPoint(5, 5), Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_FALSE(vista.tmrScroll().isActive());
    Mouse(v, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(vista.tmrScroll().isActive());
    Mouse(v, QEvent::MouseMove, QPoint(6, 6), Qt::NoButton, Qt::RightButton | Qt::LeftButton);
    EXPECT_FALSE(vista.tmrScroll().isActive());
}

TEST_F(Vista, LoScorrimentoRestaNeiLimiti)
{
    VistaPagina* v = vista.ixpFormato();
    v->setScrollX(-50);
    EXPECT_EQ(v->ScrollX(), 0);
    v->setScrollX(1000000);
    EXPECT_EQ(v->ScrollX(), v->LimiteX());
    EXPECT_EQ(v->LimiteX(), 1600 - 800);
    // The page is now 160 pixels wide in an 800 pixel view, so nothing is left to scroll and the
    // earlier offset must fall back to 0.
    v->setZoom(0.1);
    EXPECT_EQ(v->LimiteX(), 0);
    EXPECT_EQ(v->ScrollX(), 0);
}

} // namespace
