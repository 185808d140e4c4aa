// The program's windows at twice the scale, on a screen of 1600 x 1000 device pixels (800 x 500 of
// the program's units) whose windows have frames: a placement stored at scale 1 and a first start
// both leave the main window, its status bar and the project window's tab strip in sight.
#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CQRLTabCtrl.h"
#include "CQuorlyn32App.h"
#include "QtAppShell.h"
#include "Screenshot.h"
#include "ScriptedUserInterface.h"
#include "TempCwd.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Both are read when the application object is made, in main(): set before it.
const bool scaled = [] {
    return setenv("QT_SCALE_FACTOR", "2", 1) == 0 &&
           setenv("QT_QPA_PLATFORM",
                  "offscreen:configfile=" QUORLYN_TEST_DATA_DIR "/app/screen-1600x1000.json", 1) == 0;
}();

QRect onScreen(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

struct Case {
    const char* name;
    const char* placement; // the main window's stored "WinPlacement"; none on a first start
};

} // namespace

TEST(FrameScale2, TheMainWindowAndTheFirstProjectWindowFitTheScreen)
{
    ASSERT_TRUE(scaled);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(area.size(), QSize(800, 500));
    const Case cases[] = {
        // 900 x 680 stood on the screen at scale 1; at scale 2 it is larger than the screen.
        {"stored-at-scale-1", "0,1,-1,-1,-1,-1,120,90,1020,770"},
        {"first-start", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qrl::test::TempCwd cwd;
        qrl::test::ScopedProfile profile;
        qrl::test::ScriptedUserInterface ui;
        if (c.placement) {
            profile.setString("Settings", "version", QUORLYN_VERSION_TEXT);
            profile.setString("Settings", "WinPlacement", c.placement);
        }
        CQuorlyn32App app;
        QtAppShell shell;
        ASSERT_TRUE(app.InitInstance(shell, QStringLiteral(QUORLYN_BIN_DIR "/Quorlyn32"), {}));
        CMainFrame* frame = shell.mainFrame();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        EXPECT_TRUE(area.contains(frame->frameGeometry()))
            << frame->frameGeometry().width() << 'x' << frame->frameGeometry().height();
        EXPECT_NE(frame->frameGeometry(), frame->geometry()); // the frame is counted
        EXPECT_TRUE(area.contains(onScreen(frame->statusBar())));
        EXPECT_TRUE(area.contains(onScreen(frame->capacityPane())));

        // The start-up's new project: its window and its tab strip lie in the main window's area.
        CChildFrame* child = frame->activeChild();
        ASSERT_NE(child, nullptr);
        ASSERT_NE(child->tabStrip(), nullptr);
        const QRect viewport = onScreen(frame->mdiArea()->viewport());
        EXPECT_TRUE(viewport.contains(onScreen(child))) << child->height() << " in " << viewport.height();
        EXPECT_TRUE(child->tabStrip()->isVisible());
        EXPECT_TRUE(viewport.contains(onScreen(child->tabStrip())));
        qrl::test::saveScreenshot(frame, QStringLiteral("scale-2-%1.png").arg(QLatin1String(c.name)));
        frame->close();
        app.ExitInstance();
    }
}
