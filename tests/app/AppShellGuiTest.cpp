/*
 * Drives the real Qt widgets of the program under a running application. It covers the log
 * window's row splitting and fixed geometry, and the placement adapter's recovery of off-screen
 * and maximised windows and its frame-aware fitting. It also covers a full start of the
 * application through QtAppShell, ended by a SIGTERM. The last test reads the log file and the
 * profile only after the application object has gone out of scope, so the checks see what
 * ExitInstance and destruction wrote.
 */
#include "CMainFrame.h"
#include "CQuorlyn32App.h"
#include "LogFileWindow.h"
#include "QtAppShell.h"
#include "Screenshot.h"
#include "ScriptedUserInterface.h"
#include "SessionEnd.h"
#include "TempCwd.h"
#include "TestEnvironment.h"
#include "WindowPlacementAdapter.h"

#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <csignal>

TEST(LogFileWindowGui, RowsSplitAtLineEndsAndTheLastIsSelected)
{
    auto* w = new LogFileWindow;
    ASSERT_TRUE(w->Create(nullptr));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("LogFile Window"));
    EXPECT_EQ(w->geometry().size(), QSize(600, 300));
    EXPECT_EQ(w->geometry().topLeft(), QPoint(10, 10));
    // Each call returns the index of the last row. "a\r\nb" makes rows a and b, giving 1. "c\r\n"
    // adds row 2 "c" plus an empty row 3 for the text after the line end, giving 3. Empty text
    // adds nothing and gives -1, and AddLine then adds row 4, which becomes the current one.
    EXPECT_EQ(w->AddText("a\r\nb"), 1);
    EXPECT_EQ(w->AddText("c\r\n"), 3);
    EXPECT_EQ(w->AddText(""), -1);
    EXPECT_EQ(w->AddLine("[2024/03/05 - 07:08:09] "), 4);
    QListWidget* list = w->list();
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("c"));
    EXPECT_EQ(list->item(3)->text(), QString());
    EXPECT_EQ(list->currentRow(), 4);
    w->show();
    qrl::test::saveScreenshot(w, "log-window.png");
    delete w;
}

TEST(PlacementAdapterGui, WindowsOnNoScreenComeBackAndMaximisedStaysMaximised)
{
    QWidget w;
    qrl::WindowPlacement p;
    // Right and bottom are edges, not sizes: 50400-50000 and 50300-50000 give the 400x300 the
    // window must keep once it is moved back onto the primary screen.
    p.left = 50000;
    p.top = 50000;
    p.right = 50400;
    p.bottom = 50300;
    qrl::applyWindowPlacement(&w, p);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().intersects(w.geometry()));
    EXPECT_EQ(w.geometry().size(), QSize(400, 300));
    p = {};
    p.left = 20;
    p.top = 30;
    p.right = 420;
    p.bottom = 330;
    p.showCommand = qrl::WindowPlacement::kShowMaximized;
    qrl::applyWindowPlacement(&w, p);
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    const qrl::WindowPlacement back = qrl::captureWindowPlacement(&w);
    EXPECT_EQ(back.showCommand, qrl::WindowPlacement::kShowMaximized);
}

TEST(PlacementAdapterGui, ARectangleIsFittedWithItsFrameIntoTheArea)
{
    const QMargins frame(8, 40, 8, 8);
    const QRect area(0, 0, 800, 500);
    struct Case {
        QRect client;
        QRect fitted;
    };
    // With a frame of 8,40,8,8 in 800x500, the second rectangle is pulled back to 800-8-400=392
    // and 500-8-300=192. The third is pushed to 8,40 so its frame starts at 0,0. The fourth is
    // shrunk to 800-16=784 by 500-48=452 and placed at 8,40.
    const Case cases[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}}, // inside: unchanged
        {{600, 300, 400, 300}, {392, 192, 400, 300}}, // past the right and bottom: moved back
        {{-50, 0, 400, 300}, {8, 40, 400, 300}},      // its frame past the left and top
        {{120, 90, 900, 680}, {8, 40, 784, 452}},     // larger than the area: shrunk to it
    };
    for (const Case& c : cases) {
        const QRect fitted = qrl::fitIntoArea(c.client, frame, area);
        EXPECT_EQ(fitted, c.fitted) << c.client.x() << ',' << c.client.y();
        // Whatever the case, the fitted client with its frame added must lie wholly inside the
        // area.
        EXPECT_TRUE(area.contains(fitted.marginsAdded(frame)));
    }
}

TEST(ApplicationGui, StartsShowsItsWindowAndEndsOnASessionEnd)
{
    qrl::test::TempCwd cwd;
    qrl::test::ScopedProfile profile;
    qrl::test::ScriptedUserInterface ui;
    profile.setInt("Settings", "LogLevel", 2);
    {
        CQuorlyn32App app;
        QtAppShell shell;
        ASSERT_TRUE(app.InitInstance(shell, QStringLiteral(QUORLYN_BIN_DIR "/Quorlyn32"), {}));
        ASSERT_NE(shell.mainFrame(), nullptr);
        EXPECT_TRUE(shell.mainFrame()->isVisible());
        EXPECT_EQ(shell.mainFrame()->windowTitle(), QStringLiteral("Quorlyn for Windows"));
        ASSERT_NE(app.log().window(), nullptr);
        // At LogLevel 2 the log window opens on the screen and stays over the main window.
        auto* logWindow = dynamic_cast<LogFileWindow*>(app.log().window());
        ASSERT_NE(logWindow, nullptr);
        EXPECT_TRUE(logWindow->isWindow());
        EXPECT_TRUE(logWindow->isVisible());
        EXPECT_EQ(logWindow->parentWidget(), shell.mainFrame());
        // A transient window of the main window, of a kind whose hint X11 window managers are given.
        ASSERT_NE(logWindow->windowHandle(), nullptr);
        EXPECT_EQ(logWindow->windowHandle()->transientParent(), shell.mainFrame()->windowHandle());
        EXPECT_EQ(logWindow->windowType(), Qt::Tool);
        EXPECT_TRUE(logWindow->screen()->availableGeometry().contains(logWindow->frameGeometry()));
        EXPECT_EQ(logWindow->size(), QSize(600, 300));
        installSessionEndHandler(shell.mainFrame());
        qrl::test::saveScreenshot(shell.mainFrame(), "main-window.png");
        // The signal comes 50 ms after exec starts, so only the session end handler installed
        // above can quit the loop with status 0 and hide the main window. The 5000 ms exit with 99
        // makes a handler that never quits fail the check instead of blocking the test.
        QTimer::singleShot(50, [] { std::raise(SIGTERM); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(99); }); // a bound, should it hang
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_FALSE(shell.mainFrame()->isVisible());
        app.ExitInstance();
    }
    // Read after the inner block, once the app and shell are destroyed, so the ending line and the
    // stored version and placement have been written.
    const std::string log = qrl::test::readFile("Quorlyn32.log");
    EXPECT_NE(log.find("***** Starting ***** Log file successfully opened: Quorlyn32.log\r\n"),
              std::string::npos);
    EXPECT_NE(log.find("***** Ending ***** Log file is about closing.\r\n"), std::string::npos);
    EXPECT_EQ(profile.getString("Settings", "version"), QStringLiteral(QUORLYN_VERSION_TEXT));
    EXPECT_TRUE(profile.contains("Settings", "WinPlacement"));
}
