// Several project windows in one main window: where a drag of files ends up, and the windows'
// titles.
#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CQuorlyn32View.h"
#include "CommandIds.h"
#include "FileListMime.h"
#include "QtAppShell.h"
#include "Screenshot.h"
#include "ViewTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QTest>
#include <QWindow>

#include <memory>
#include <vector>

using qrl::test::viewtest::OpenDoc;
using qrl::test::viewtest::ViewTest;

namespace {

class ProjectWindowsGuiTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ASSERT_TRUE(qtShell.createMainFrame());
        frame = qtShell.mainFrame();
        frame->resize(800, 600);
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    }

    // A project window on an empty project, made the active one, at `place` in the area.
    CChildFrame* openAt(const QRect& place)
    {
        auto project = std::make_unique<OpenDoc>();
        project->GetProjSett().m_medium = kHardDisk;
        qtShell.showProject(std::move(project));
        CChildFrame* child = frame->activeChild();
        child->setGeometry(place);
        return child;
    }

    static CQuorlyn32Doc* docOf(const CChildFrame* child)
    {
        return qobject_cast<CQuorlyn32View*>(child->view())->GetDocument();
    }

    CChildFrame* frontChild() const
    {
        const QList<QMdiSubWindow*> stack = frame->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        return stack.isEmpty() ? nullptr : qobject_cast<CChildFrame*>(stack.last());
    }

    // A point of the multi-document area in the main window's coordinates.
    QPoint inWindow(const QPoint& inArea) const { return frame->mdiArea()->viewport()->mapTo(frame, inArea); }

    // Delivers a drag as the platform does: to the main window's native window, which finds the
    // widget under each point, so the stacking of the project windows decides who sees it.
    struct Drag {
        QWindow* window;
        QMimeData* data;
        void enter(const QPoint& at)
        {
            QDragEnterEvent event(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &event);
        }
        void move(const QPoint& at)
        {
            QDragMoveEvent event(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &event);
        }
        void drop(const QPoint& at)
        {
            QDropEvent event(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &event);
        }
    };

    QtAppShell qtShell;
    CMainFrame* frame = nullptr;
};

} // namespace

TEST_F(ProjectWindowsGuiTest, ADropGoesToTheWindowDroppedOnAndADragPassingOverRaisesNothing)
{
    // The window behind shows its upper left part; the front one covers the rest of it.
    CChildFrame* behind = openAt(QRect(0, 0, 400, 300));
    CChildFrame* front = openAt(QRect(200, 150, 400, 300));
    ASSERT_EQ(frontChild(), front);
    const std::unique_ptr<QMimeData> files =
        qrl::filelist::mimeOf({makeFile("one.prn", "form"), makeFile("two.prn", "form")});
    Drag drag{frame->windowHandle(), files.get()};

    // Across the uncovered part of the window behind, on to the front one.
    const std::vector<QPoint> path = {{60, 80}, {120, 110}, {180, 140}, {260, 220}, {320, 260}};
    drag.enter(inWindow(path.front()));
    for (const QPoint& at : path) {
        drag.move(inWindow(at));
        EXPECT_EQ(frontChild(), front) << at.x() << ',' << at.y();
    }
    qrl::test::saveScreenshot(frame, QStringLiteral("drag-across-project-windows.png"));
    drag.drop(inWindow(path.back()));
    QCoreApplication::processEvents();
    EXPECT_EQ(docOf(front)->GetItemCount(), 2);
    EXPECT_EQ(docOf(behind)->GetItemCount(), 0);
    EXPECT_EQ(frontChild(), front);
    EXPECT_EQ(frame->activeChild(), front);
    qrl::test::saveScreenshot(frame, QStringLiteral("drop-on-the-front-project-window.png"));

    // A drag that rests on the window behind brings it forward, and the drop then is its own.
    drag.enter(inWindow(path.front()));
    drag.move(inWindow(path[1]));
    QTest::qWait(CQuorlyn32View::kDragRestMs + 300);
    EXPECT_EQ(frontChild(), behind);
    drag.move(inWindow(path[3]));
    drag.drop(inWindow(path[3]));
    QCoreApplication::processEvents();
    EXPECT_EQ(docOf(behind)->GetItemCount(), 2);
    EXPECT_EQ(docOf(front)->GetItemCount(), 2);
    EXPECT_EQ(frame->activeChild(), behind);
}

TEST_F(ProjectWindowsGuiTest, WindowsOnOneFileCarryNumberedTitlesUntilOneCloses)
{
    const QString path = dirPath() + QStringLiteral("/shared.prj");
    const QString other = dirPath() + QStringLiteral("/other.prj");
    QAction* saveAs = frame->commandAction(qrl::cmd::kFileSaveAs);
    CChildFrame* first = openAt(QRect(0, 0, 400, 300));
    ui.file(path);
    saveAs->trigger();
    CChildFrame* second = openAt(QRect(100, 80, 400, 300));
    CChildFrame* third = openAt(QRect(200, 160, 400, 300));
    ui.file(other);
    saveAs->trigger();
    EXPECT_EQ(first->windowTitle(), QStringLiteral("shared.prj"));
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Untitled"));

    // Saved as the file the first window shows (the replace question is answered Yes).
    frame->mdiArea()->setActiveSubWindow(second);
    ui.file(path);
    ui.answer(qrl::Answer::Yes);
    saveAs->trigger();
    EXPECT_EQ(first->windowTitle(), QStringLiteral("shared.prj:1"));
    EXPECT_EQ(second->windowTitle(), QStringLiteral("shared.prj:2"));
    EXPECT_EQ(third->windowTitle(), QStringLiteral("other.prj"));
    docOf(second)->SetModifiedFlag(true);
    EXPECT_EQ(second->windowTitle(), QStringLiteral("shared.prj:2*"));
    qrl::test::saveScreenshot(frame, QStringLiteral("two-windows-on-one-file.png"));

    docOf(second)->SetModifiedFlag(false);
    first->close();
    EXPECT_EQ(second->windowTitle(), QStringLiteral("shared.prj"));
}
