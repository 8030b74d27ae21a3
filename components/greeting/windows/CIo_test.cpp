/*
 * Tests the greeting window through CIo with a fixed date and hand-driven timer ticks, so no test
 * waits for the real ten seconds. The window is shared by the whole process, and its deletion is
 * deferred when it closes. The fixture therefore closes it and delivers the pending deletion after
 * each test, so that the next one starts with none loaded.
 */
#include "components/greeting/windows/CIo.h"

#include "components/greeting/ImmaginiIo.h"
#include "components/greeting/windows/frmIo.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The year is arbitrary, because the window looks only at the day and the month.
std::function<QDate()> giorno(int giorno, int mese)
{
    return [=] { return QDate(2026, mese, giorno); };
}

// The identifier of the picture the window shows, 0 when it matches none.
int immagineMostrata(frmIo* finestra)
{
    const auto* etichetta = finestra->findChild<QLabel*>(QStringLiteral("ImmagineIo"));
    // Both sides are converted to RGB32, since the label's pixmap no longer has the palette format
    // of the drawn picture.
    const QImage mostrata = etichetta->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    for (int id = ImmaginiIo::Prima; id <= ImmaginiIo::Ultima; ++id)
        if (ImmaginiIo::Immagine(id).convertToFormat(QImage::Format_RGB32) == mostrata)
            return id;
    return 0;
}

QTimer* timerIo(frmIo* finestra)
{
    return finestra->findChild<QTimer*>(QStringLiteral("TimerIo"));
}

void tick(frmIo* finestra)
{
    // The slot is private, so it is called by name through the meta-object. The direct connection
    // runs it before the call returns.
    ASSERT_TRUE(QMetaObject::invokeMethod(finestra, "TimerIo_Timer", Qt::DirectConnection));
}

void eliminaFinestreChiuse()
{
    // No event loop runs in these tests, so a window given to deleteLater would otherwise stay
    // alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FinestraIo : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (frmIo* finestra = frmIo::Caricata())
            finestra->close();
        eliminaFinestreChiuse();
    }
};

} // namespace

TEST_F(FinestraIo, ShowIoApreLaFinestraInPrimoPianoConLUltimaImmagine)
{
    CIo io(giorno(3, 5));
    ASSERT_EQ(frmIo::Caricata(), nullptr);
    io.ShowIo();
    frmIo* finestra = frmIo::Caricata();
    ASSERT_NE(finestra, nullptr);
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_EQ(finestra->windowTitle(), QStringLiteral("Il mio compleanno"));
    EXPECT_EQ(finestra->size(), QSize(180, 120));
    // Equal minimum and maximum sizes mean that the user can't resize the window.
    EXPECT_EQ(finestra->minimumSize(), finestra->maximumSize());
    EXPECT_EQ(finestra->pos(), QPoint(0, 0));
    const Qt::WindowFlags flags = finestra->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(finestra->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(immagineMostrata(finestra), 143);
    EXPECT_TRUE(timerIo(finestra)->isActive());
    EXPECT_EQ(timerIo(finestra)->interval(), 10000);
}

// Uses the day after the one that closes the window. 42 ticks lead from 102 to 143, the next wraps
// to 101, and the window stays open throughout.
TEST_F(FinestraIo, LeImmaginiGiranoDa102A143EPoiRipartonoDa101)
{
    CIo io(giorno(13, 11));
    io.ShowIo();
    frmIo* finestra = frmIo::Caricata();
    for (int atteso = 102; atteso <= 143; ++atteso) {
        tick(finestra);
        ASSERT_EQ(immagineMostrata(finestra), atteso);
    }
    tick(finestra);
    EXPECT_EQ(immagineMostrata(finestra), 101);
    tick(finestra);
    EXPECT_EQ(immagineMostrata(finestra), 102);
    EXPECT_EQ(frmIo::Caricata(), finestra);
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_TRUE(timerIo(finestra)->isActive());
}

TEST_F(FinestraIo, Il12NovembreSiChiudeAlPrimoCambioDiImmagine)
{
    CIo io(giorno(12, 11));
    io.ShowIo();
    QPointer<frmIo> finestra = frmIo::Caricata();
    EXPECT_EQ(immagineMostrata(finestra), 143);
    tick(finestra);
    // The closed window has to survive the tick that closed it; it goes only when the deferred
    // deletion is delivered.
    ASSERT_FALSE(finestra.isNull());
    EXPECT_EQ(immagineMostrata(finestra), 102);
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_FALSE(timerIo(finestra)->isActive());
    EXPECT_FALSE(finestra->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(frmIo::Caricata(), nullptr);
    eliminaFinestreChiuse();
    EXPECT_TRUE(finestra.isNull());
}

TEST_F(FinestraIo, ShowIoSuUnaFinestraCaricataNonLaRicarica)
{
    CIo io(giorno(1, 1));
    io.ShowIo();
    frmIo* finestra = frmIo::Caricata();
    tick(finestra);
    tick(finestra);
    finestra->hide();
    io.ShowIo();
    EXPECT_EQ(frmIo::Caricata(), finestra);
    EXPECT_TRUE(finestra->isVisible());
    // Two ticks led from 143 to 103. Showing the hidden window again keeps that picture, where a
    // reload would have gone back to 143.
    EXPECT_EQ(immagineMostrata(finestra), 103);
}

TEST_F(FinestraIo, UnNuovoCIoScaricaLaFinestra)
{
    CIo primo(giorno(1, 1));
    primo.ShowIo();
    QPointer<frmIo> vecchia = frmIo::Caricata();
    CIo secondo(giorno(1, 1));
    EXPECT_EQ(frmIo::Caricata(), nullptr);
    ASSERT_FALSE(vecchia.isNull());
    EXPECT_FALSE(vecchia->isVisible());
    EXPECT_FALSE(timerIo(vecchia)->isActive());
    secondo.ShowIo();
    frmIo* nuova = frmIo::Caricata();
    ASSERT_NE(nuova, nullptr);
    EXPECT_EQ(immagineMostrata(nuova), 143);
    // Deleting the old window must leave the pointer to the new one untouched, as the last check
    // confirms.
    eliminaFinestreChiuse();
    EXPECT_TRUE(vecchia.isNull());
    EXPECT_EQ(frmIo::Caricata(), nuova);
}

TEST_F(FinestraIo, LaChiusuraDallUtenteFermaLeImmagini)
{
    CIo io(giorno(1, 1));
    io.ShowIo();
    QPointer<frmIo> finestra = frmIo::Caricata();
    finestra->close();
    EXPECT_EQ(frmIo::Caricata(), nullptr);
    EXPECT_FALSE(timerIo(finestra)->isActive());
    EXPECT_FALSE(finestra->isVisible());
    eliminaFinestreChiuse();
    EXPECT_TRUE(finestra.isNull());
    // The same CIo can open a fresh window after the user has closed the previous one, and it
    // starts again from 143.
    io.ShowIo();
    ASSERT_NE(frmIo::Caricata(), nullptr);
    EXPECT_EQ(immagineMostrata(frmIo::Caricata()), 143);
}
