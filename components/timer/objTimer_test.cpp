/*
 * Drives objTimer both through real ticks, waiting in the Qt event loop, and through direct calls
 * to TimerProc, which deliver a tick for a given id at once. The id is found by looking the object
 * up in ListaTimer, the table that setTimerEnabled fills and empties. Counts of entries and
 * platform timers are compared with values taken at the start of a test, so the tests do not
 * depend on the table being empty.
 */
#include "components/timer/objTimer.h"

#include "components/timer/PiattaformaTimer.h"
#include "components/timer/objSortedList.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using Cronello::Comuni::ListaTimer;
using Cronello::Comuni::TimerProc;

namespace {

// Generous: only how many ticks arrive is checked, never when.
constexpr int attesaMassima = 10000;

// Must be the same cast that setTimerEnabled uses for the entry, or idDi finds nothing.
objSortedList::Item identita(const objTimer& timer)
{
    return reinterpret_cast<objSortedList::Item>(&timer);
}

// The table is ordered by id, not by object, so this scans all positions from 1. It returns 0 for
// a timer that is not running, a value no running timer has.
qint32 idDi(const objTimer& timer)
{
    for (qint32 posizione = 1; posizione <= ListaTimer().Count(); ++posizione)
        if (ListaTimer().ItemByIndex(posizione) == identita(timer))
            return ListaTimer().KeyByIndex(posizione);
    return 0;
}

} // namespace

TEST(ObjTimer, ValoriInizialiEIntervalloNegativoAZero)
{
    objTimer timer;
    EXPECT_EQ(timer.TimerInterval(), 3000);
    EXPECT_FALSE(timer.TimerEnabled());
    timer.setTimerInterval(-5);
    EXPECT_EQ(timer.TimerInterval(), 0);
    // Each of the three parts of the version needs at least two digits, so 01.02.0003 matches and
    // 1.2.3 does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{2,}\\.\\d{2,}\\.\\d{2,}$")).match(timer.Versione()).hasMatch());
}

TEST(ObjTimer, AccensioneRipetutaCreaUnSoloTimer)
{
    const int primaLista = ListaTimer().Count();
    const int primaPiattaforma = PiattaformaTimer::DelThread().NumeroTimer();
    objTimer timer;
    timer.setTimerEnabled(true);
    const qint32 id = idDi(timer);
    // The second switch-on must return early; a new start would change the id and leave the first
    // platform timer without an owner.
    timer.setTimerEnabled(true);
    EXPECT_TRUE(timer.TimerEnabled());
    EXPECT_NE(id, 0);
    EXPECT_EQ(idDi(timer), id);
    EXPECT_EQ(ListaTimer().Count(), primaLista + 1);
    EXPECT_EQ(PiattaformaTimer::DelThread().NumeroTimer(), primaPiattaforma + 1);
    timer.setTimerEnabled(false);
    EXPECT_FALSE(timer.TimerEnabled());
    EXPECT_EQ(ListaTimer().Count(), primaLista);
    EXPECT_EQ(PiattaformaTimer::DelThread().NumeroTimer(), primaPiattaforma);
}

TEST(ObjTimer, ITickSiRipetonoFinoAlloSpegnimento)
{
    objTimer timer;
    timer.setTimerInterval(20);
    QSignalSpy tick(&timer, &objTimer::TimerEvent);
    timer.setTimerEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tick.count() >= 3; }, attesaMassima));
    timer.setTimerEnabled(false);
    const int dopoSpegnimento = tick.count();
    // At a period of 20 ms, 150 ms leaves room for seven more ticks if the stop had no effect.
    QTest::qWait(150);
    EXPECT_EQ(tick.count(), dopoSpegnimento);
}

// A change of interval on a running timer goes through ReimpostaTimer, which must keep the id,
// because the table entry is keyed by it.
TEST(ObjTimer, CambioIntervalloInCorsaTieneIdEVoce)
{
    objTimer timer;
    timer.setTimerInterval(60000);
    QSignalSpy tick(&timer, &objTimer::TimerEvent);
    timer.setTimerEnabled(true);
    const qint32 id = idDi(timer);
    const int voci = ListaTimer().Count();
    timer.setTimerInterval(20);
    EXPECT_EQ(idDi(timer), id);
    EXPECT_EQ(ListaTimer().Count(), voci);
    // Only the new, short period can deliver ticks within the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tick.count() >= 2; }, attesaMassima));
    // Setting the value already in force returns early and leaves the running timer alone.
    timer.setTimerInterval(20);
    EXPECT_EQ(idDi(timer), id);
    EXPECT_EQ(timer.TimerInterval(), 20);
}

TEST(ObjTimer, RilascioDiUnTimerInCorsaToglieLaVoce)
{
    const int primaLista = ListaTimer().Count();
    const int primaPiattaforma = PiattaformaTimer::DelThread().NumeroTimer();
    auto timer = std::make_unique<objTimer>();
    timer->setTimerInterval(10);
    timer->setTimerEnabled(true);
    // The id has to be read while the timer runs; its entry goes with the object.
    const qint32 id = idDi(*timer);
    timer.reset();
    EXPECT_EQ(ListaTimer().Count(), primaLista);
    EXPECT_EQ(PiattaformaTimer::DelThread().NumeroTimer(), primaPiattaforma);
    TimerProc(id);  // a late tick for the released timer is dropped
    // Runs the event loop for ten periods, so a tick still pending for the released object would
    // be delivered here.
    QTest::qWait(100);
}

// The period of 60000 ms keeps real ticks out of the first part, so the counts come from the
// direct TimerProc calls alone.
TEST(ObjTimer, OgniTimerRiceveSoloIPropriTick)
{
    objTimer primo;
    objTimer secondo;
    primo.setTimerInterval(60000);
    secondo.setTimerInterval(60000);
    QSignalSpy tickPrimo(&primo, &objTimer::TimerEvent);
    QSignalSpy tickSecondo(&secondo, &objTimer::TimerEvent);
    primo.setTimerEnabled(true);
    secondo.setTimerEnabled(true);
    TimerProc(idDi(primo));
    EXPECT_EQ(tickPrimo.count(), 1);
    EXPECT_EQ(tickSecondo.count(), 0);
    TimerProc(idDi(secondo));
    TimerProc(idDi(secondo));
    EXPECT_EQ(tickPrimo.count(), 1);
    EXPECT_EQ(tickSecondo.count(), 2);

    secondo.setTimerInterval(20);
    // Two of the four ticks are the direct calls above, so this waits for two real ones.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tickSecondo.count() >= 4; }, attesaMassima));
    EXPECT_EQ(tickPrimo.count(), 1);
}

// ItemByKey raises an error for a missing key, so TimerProc has to cope with an id that has no
// entry without letting that error out.
TEST(ObjTimer, TickPerUnTimerGiaFermatoNonFaDanni)
{
    objTimer timer;
    QSignalSpy tick(&timer, &objTimer::TimerEvent);
    timer.setTimerEnabled(true);
    const qint32 id = idDi(timer);
    timer.setTimerEnabled(false);
    EXPECT_NO_THROW(TimerProc(id));
    EXPECT_NO_THROW(TimerProc(987654));
    EXPECT_EQ(tick.count(), 0);
}

// The handler removes the table entry while TimerProc is still delivering the tick for it, so
// delivery must not rely on the entry afterwards.
TEST(ObjTimer, IlGestorePuoSpegnereIlTimerDuranteLEvento)
{
    objTimer timer;
    timer.setTimerInterval(10);
    int tick = 0;
    QObject::connect(&timer, &objTimer::TimerEvent, [&] {
        ++tick;
        timer.setTimerEnabled(false);
    });
    timer.setTimerEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tick > 0; }, attesaMassima));
    QTest::qWait(100);
    EXPECT_EQ(tick, 1);
    EXPECT_FALSE(timer.TimerEnabled());
}

// The delete runs the destructor, and with it the switch-off, inside the emission. Neither
// GeneraTimerEvent nor TimerProc may touch the object once the event has been emitted.
TEST(ObjTimer, IlGestorePuoRilasciareIlTimerDuranteLEvento)
{
    const int primaLista = ListaTimer().Count();
    auto* timer = new objTimer;
    timer->setTimerInterval(10);
    int tick = 0;
    QObject::connect(timer, &objTimer::TimerEvent, [&] {
        ++tick;
        delete timer;
    });
    timer->setTimerEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tick > 0; }, attesaMassima));
    QTest::qWait(100);
    EXPECT_EQ(tick, 1);
    EXPECT_EQ(ListaTimer().Count(), primaLista);
}

// The second thread must see one entry, its own, although the main thread's timer is running at
// the same time.
TEST(ObjTimer, OgniThreadHaLaSuaTabella)
{
    objTimer principale;
    principale.setTimerEnabled(true);
    const int voci = ListaTimer().Count();

    int tickAltroThread = 0;
    int vociAltroThread = -1;
    QThread* thread = QThread::create([&] {
        objTimer timer;
        timer.setTimerInterval(10);
        QObject::connect(&timer, &objTimer::TimerEvent, [&] { ++tickAltroThread; });
        timer.setTimerEnabled(true);
        vociAltroThread = ListaTimer().Count();
        // Ticks need an event loop; qWaitFor runs one here, inside the function of the thread.
        static_cast<void>(QTest::qWaitFor([&] { return tickAltroThread >= 2; }, attesaMassima));
    });
    thread->start();
    // Twice the inner limit, so the inner wait can run out and the thread still end in time. The
    // counters are read only after the thread has finished.
    ASSERT_TRUE(thread->wait(attesaMassima * 2));
    delete thread;
    EXPECT_EQ(vociAltroThread, 1);
    EXPECT_GE(tickAltroThread, 2);
    EXPECT_EQ(ListaTimer().Count(), voci);
}

TEST(ObjTimer, UnTimerRifiutatoDallaPiattaformaRestaSpento)
{
    // A thread without a Qt event loop cannot run timers.
    bool acceso = true;
    int voci = -1;
    std::thread senzaCiclo([&] {
        objTimer timer;
        timer.setTimerEnabled(true);
        acceso = timer.TimerEnabled();
        voci = ListaTimer().Count();
    });
    senzaCiclo.join();
    EXPECT_FALSE(acceso);
    EXPECT_EQ(voci, 0);
}

// The property keeps the 0 it was given; the shortest period is applied below objTimer, not
// written back to it.
TEST(ObjTimer, IntervalloZeroTicchettaAlPeriodoMinimo)
{
    objTimer timer;
    timer.setTimerInterval(0);
    QSignalSpy tick(&timer, &objTimer::TimerEvent);
    timer.setTimerEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tick.count() >= 2; }, attesaMassima));
    EXPECT_EQ(timer.TimerInterval(), 0);
}
