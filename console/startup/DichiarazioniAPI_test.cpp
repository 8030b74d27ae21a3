/*
 * Tests the window helpers on a real widget and the process wait on a real shell child. The window
 * test is one sequence, each step starting from the flags and visibility the previous one left.
 */
#include "console/startup/DichiarazioniAPI.h"

#include <QApplication>
#include <QSysInfo>
#include <QWidget>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

TEST(DichiarazioniAPI, ChiusuraEPrimoPiano)
{
    QWidget w;
    w.setGeometry(100, 100, 300, 200);
    w.show();
    EXPECT_EQ(EnableCloseButton(nullptr, false), -1);
    EXPECT_EQ(EnableCloseButton(&w, false), 0);
    EXPECT_EQ(EnableCloseButton(&w, false), 0);   // twice: nothing more to do
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w.isVisible());
    // the window's own code still closes it
    EXPECT_TRUE(w.close());
    // The successful close() hid the window; it is shown again so that the next calls change the
    // flags of a visible window.
    w.show();
    EXPECT_EQ(EnableCloseButton(&w, true), 0);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    const QSize dimensione = w.size();
    FinestraInPrimoPiano(&w, true);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.size(), dimensione);
    FinestraInPrimoPiano(&w, false);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(GetLocalComputerName(), QSysInfo::machineHostName());
}

TEST(DichiarazioniAPI, AttesaDiUnFiglio)
{
    for (const bool attesaMorta : {true, false}) {
        SCOPED_TRACE(attesaMorta);
        pid_t pid = 0;
        // The short sleep lets the polling mode find the child still running at first, and exit
        // code 3 cannot be mistaken for the 0 of a failed wait.
        const char* argomenti[] = {"/bin/sh", "-c", "sleep 0.1; exit 3", nullptr};
        ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argomenti), environ), 0);
        EXPECT_EQ(AttendiApplicazione(pid, attesaMorta), 3);
    }
    // not a child of ours: reported, 0
    EXPECT_EQ(AttendiApplicazione(1, true), 0);
}
