// The main frame, the child frame and the tab strip, on the offscreen platform.
#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CQRLTabCtrl.h"
#include "CommandIds.h"
#include "ImageLists.h"
#include "ProjectFigures.h"
#include "QtAppShell.h"
#include "Screenshot.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

// Texts in failure messages as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
// PrintTo sits inside Qt's namespace so googletest finds it by argument-dependent lookup for
// QString and prints failing texts as quoted strings.
QT_END_NAMESPACE

namespace {

// Answers the ProjectFigures queries from fields the test sets. The fields are public so a test
// can change the figures while a window shows the project, as the build test does before calling
// UpdateCapacityPane again.
class FakeProject : public ProjectFigures {
public:
    // Only the medium and the size index are set in the settings; the capacity test sets
    // m_customSize separately for its custom-size case.
    FakeProject(StorageMedium medium, std::uint16_t sizeIndex, std::uint32_t items, std::uint64_t bytes)
        : m_items(items), m_bytes(bytes)
    {
        m_settings.m_medium = medium;
        m_settings.m_storageSizeIndex = sizeIndex;
    }
    const CProjSett& settings() const override { return m_settings; }
    std::uint32_t itemCount() const override { return m_items; }
    std::uint64_t totalBytes() const override { return m_bytes; }

    CProjSett m_settings;
    std::uint32_t m_items;
    std::uint64_t m_bytes;
};

class FrameTest : public ::testing::Test {
protected:
    // Builds a project window over `project` with an empty view and adds it to the frame; adding
    // it makes it the active child, as the build test checks. The project is held by pointer, so
    // each caller keeps it alive for as long as the window is used.
    CChildFrame* openChild(CMainFrame& frame, const FakeProject* project)
    {
        auto* child = new CChildFrame;
        child->setProject(project);
        child->setView(new QWidget);
        frame.addChildFrame(child);
        return child;
    }

    // Each test gets its own profile; the placement test reads the stored WinPlacement back from
    // it.
    qrl::test::ScopedProfile m_profile;
};

TEST_F(FrameTest, ToolbarHoldsTheTwentyButtonsInOrderAndOnlyHandledCommandsAreEnabled)
{
    // Each entry is a command id and the action's object name, in toolbar order; {0, nullptr}
    // marks a separator.
    const std::pair<int, const char*> expected[] = {
        {57600, "actionNew"},        {57601, "actionOpen"},
        {57603, "actionSave"},       {0, nullptr},
        {57635, "actionCut"},        {57634, "actionCopy"},
        {57637, "actionPaste"},      {0, nullptr},
        {32797, "actionBuild"},      {57670, "actionHelp"},
        {57664, "actionAbout"},      {0, nullptr},
        {32771, "actionAdd"},        {32775, "actionDelete"},
        {32800, "actionProperties"}, {0, nullptr},
        {32788, "actionLargeIcons"}, {32789, "actionSmallIcons"},
        {32790, "actionList"},       {32791, "actionDetails"},
    };
    QtAppShell shell;
    ASSERT_TRUE(shell.createMainFrame());
    CMainFrame& frame = *shell.mainFrame();
    auto* toolBar = frame.findChild<QToolBar*>(QStringLiteral("mainToolBar"));
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(frame.toolBarArea(toolBar), Qt::TopToolBarArea);
    EXPECT_EQ(toolBar->allowedAreas(), Qt::AllToolBarAreas);
    const QList<QAction*> actions = toolBar->actions();
    // The sizes must match before the loop, so that expected[i] stays in range for every action.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const auto& [id, name] = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(actions[i]->isSeparator(), id == 0);
        // A separator carries no id, name, tooltip or icon to check.
        if (id == 0)
            continue;
        EXPECT_EQ(actions[i]->data().toInt(), id);
        EXPECT_EQ(actions[i]->objectName(), QString::fromLatin1(name));
        EXPECT_FALSE(actions[i]->toolTip().isEmpty());
        EXPECT_FALSE(actions[i]->icon().isNull());
        // New, Open and About have their handlers; Save waits for a modified project, the
        // project's commands for a project window, the rest for their handlers.
        const bool handled =
            id == qrl::cmd::kFileNew || id == qrl::cmd::kFileOpen || id == qrl::cmd::kAppAbout;
        EXPECT_EQ(actions[i]->isEnabled(), handled) << name;
    }
    // The menu texts keep their '&' mnemonics and the ellipsis of commands that open a dialog.
    EXPECT_EQ(frame.commandAction(qrl::cmd::kBuild)->text(), QStringLiteral("&Build..."));
    EXPECT_EQ(frame.commandAction(qrl::cmd::kProjectSettings)->text(), QStringLiteral("Se&ttings..."));
    EXPECT_EQ(frame.commandAction(qrl::cmd::kPrintList)->text(), QStringLiteral("&Print..."));
}

TEST_F(FrameTest, ChildFrameShowsTheFourKindTabsUnderTheView)
{
    CMainFrame frame;
    FakeProject project(kCompactFlashCard, 22, 0, 0);
    CChildFrame* child = openChild(frame, &project);
    child->resize(500, 300);
    frame.show();

    CQRLTabCtrl* tabs = child->tabStrip();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 4);
    const QString captions[] = {"Fonts", "Macros", "Host Files-Forms", "Programs"};
    const QSize tabSize = tabs->tabRect(0).size();
    EXPECT_GE(tabSize.width(), 120);
    EXPECT_EQ(tabSize.height(), 21);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CQRLTabCtrl::caption(i), captions[i]);
        EXPECT_EQ(tabs->image(i).size(), QSize(16, 16));
        // Selected, the caption is bold and starts furthest in: it still ends inside its tab.
        tabs->setCurrentIndex(i);
        EXPECT_EQ(tabs->tabRect(i).size(), tabSize);
        const int captionEnd = tabs->contentOrigin(i).x() + 20 +
                               QFontMetrics(tabs->captionFont(true)).horizontalAdvance(captions[i]);
        EXPECT_LE(captionEnd, tabs->tabRect(i).right());
    }
    // An index past the four kinds gives an empty caption.
    EXPECT_EQ(CQRLTabCtrl::caption(4), QString());
    // The default width and the Forms tab are only for the screenshot. Width 500 and tab 0 are
    // restored so the geometry checks below see the state set up above.
    child->resize(CChildFrame::kDefaultWidth, 300);
    tabs->setCurrentIndex(2);
    QCoreApplication::processEvents();
    qrl::test::saveScreenshot(tabs, QStringLiteral("tab-strip-forms-selected.png"));
    child->resize(500, 300);
    tabs->setCurrentIndex(0);

    const QWidget* client = child->widget();
    // The strip is 26 pixels high along the client's bottom and the view takes the rest. With a
    // client 274 high, the view spans rows 0–247 and the strip 248–273.
    EXPECT_EQ(tabs->geometry(), QRect(0, client->height() - 26, client->width(), 26));
    EXPECT_EQ(child->view()->geometry(), QRect(0, 0, client->width(), client->height() - 26));

    QList<int> selected;
    // The signal carries the selected kind's index, here 2 for Host Files-Forms.
    QObject::connect(child, &CChildFrame::tabSelected, [&](int kind) { selected.append(kind); });
    tabs->setCurrentIndex(2);
    EXPECT_EQ(selected, QList<int>{2});
    // The selected tab's content starts at (8,3) from its corner and an unselected one at (4,1).
    // This is why the caption check above uses the selected, bold case as the widest.
    EXPECT_EQ(tabs->contentOrigin(2), tabs->tabRect(2).topLeft() + QPoint(8, 3));
    EXPECT_EQ(tabs->contentOrigin(1), tabs->tabRect(1).topLeft() + QPoint(4, 1));
    EXPECT_EQ(tabs->captionFont(true).weight(), QFont::Bold);
    EXPECT_EQ(tabs->captionFont(false).weight(), QFont::Medium);
}

TEST_F(FrameTest, CapacityPaneShowsTheProjectsFiguresOrKeepsItsTextWhenAnAddWouldNotFit)
{
    struct Case {
        const char* what;
        StorageMedium medium;
        std::uint16_t sizeIndex;
        std::uint32_t customSize;
        std::uint32_t items;
        std::uint64_t bytes;
        std::uint64_t toAdd;
        bool fits;
        const char* text; // nullptr: the pane keeps its text
    };
    // Size index 0 gives a 32 KB card (32768 bytes), and the add is counted in Used. For 20000
    // bytes, Used is 20000/1024 = 19 and Free is 12768/1024 = 12, both cut down. 30000 + 2768
    // fills the card exactly; 20000 + 13000 = 33000 is over it, so the call fails and the text
    // stays.
    const Case cases[] = {
        {"card that fits", kSramCard, 0, 0, 2, 20000, 0, true,
         "Resource count:  2        Project size: 32 KB        Used: 19 KB         Free: 12 KB"},
        {"card exactly full", kOtpCard, 0, 0, 2, 30000, 2768, true,
         "Resource count:  2        Project size: 32 KB        Used: 32 KB         Free: 0 KB"},
        {"card over with the add", kCompactFlashCard, 0, 0, 3, 20000, 13000, false, nullptr},
        {"custom card size", kJeidaCard, 23, 96 * 1024, 1, 1000, 0, true,
         "Resource count:  1        Project size: 96 KB        Used: 0 KB         Free: 95 KB"},
        {"printer's disk", kHardDisk, 0, 0, 5, 5000000, 0, true, "Resource count:  5        Used:  4882 KB"},
    };
    CMainFrame frame;
    QLabel* pane = frame.capacityPane();
    EXPECT_EQ(pane->minimumWidth(), 520);
    EXPECT_EQ(pane->frameShape(), QFrame::NoFrame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeProject project(c.medium, c.sizeIndex, c.items, c.bytes);
        project.m_settings.m_customSize = c.customSize;
        // Writing "before" first shows whether a call changed the text or left it alone.
        pane->setText(QStringLiteral("before"));
        EXPECT_EQ(frame.UpdateCapacityPane(&project, c.toAdd), c.fits);
        EXPECT_EQ(pane->text(), c.text ? QString::fromLatin1(c.text) : QStringLiteral("before"));
    }
    pane->setText(QStringLiteral("before"));
    // With no project the call reports no fit and leaves the text as it was.
    EXPECT_FALSE(frame.UpdateCapacityPane(nullptr, 0));
    EXPECT_EQ(pane->text(), QStringLiteral("before"));
}

TEST_F(FrameTest, CapacityPaneGrowsToAWholeLargeFigureAndKeepsItsLeastWidth)
{
    CMainFrame frame;
    frame.resize(900, 400);
    frame.show();
    QLabel* pane = frame.capacityPane();
    FakeProject small(kHardDisk, 0, 1, 1000);
    ASSERT_TRUE(frame.UpdateCapacityPane(&small, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->width(), 520);

    // A 128 MB card with a few files: every figure has six digits.
    FakeProject large(kCompactFlashCard, 22, 250, 3 * 1024 * 1024);
    ASSERT_TRUE(frame.UpdateCapacityPane(&large, 0));
    ASSERT_TRUE(pane->text().endsWith(QStringLiteral("Free: 128000 KB"))) << pane->text().toStdString();
    QCoreApplication::processEvents();
    // The pane widens past its least width of 520 until the whole text fits in its contents
    // rectangle.
    EXPECT_GE(pane->contentsRect().width(), pane->fontMetrics().horizontalAdvance(pane->text()));
    qrl::test::saveScreenshot(&frame, QStringLiteral("main-window-large-capacity.png"));
}

TEST_F(FrameTest, BuildFollowsTheActiveProjectsItemsAndActivationRefreshesThePane)
{
    CMainFrame frame;
    frame.show();
    QAction* build = frame.commandAction(qrl::cmd::kBuild);
    EXPECT_FALSE(build->isEnabled());
    EXPECT_FALSE(frame.commandAction(qrl::cmd::kProjectSettings)->isEnabled());

    QList<CChildFrame*> changed;
    QObject::connect(&frame, &CMainFrame::activeChildChanged, [&](CChildFrame* c) { changed.append(c); });
    FakeProject empty(kHardDisk, 22, 0, 0);
    CChildFrame* first = openChild(frame, &empty);
    EXPECT_EQ(changed, QList<CChildFrame*>{first});
    EXPECT_EQ(frame.activeChild(), first);
    // The project has no items, so Build stays off. Settings and Print only need a project window.
    EXPECT_FALSE(build->isEnabled());
    EXPECT_TRUE(frame.commandAction(qrl::cmd::kProjectSettings)->isEnabled());
    EXPECT_TRUE(frame.commandAction(qrl::cmd::kPrintList)->isEnabled());
    EXPECT_EQ(frame.capacityPane()->text(), QStringLiteral("Resource count:  0        Used:  0 KB"));

    // The document's road after an add: the capacity update also refreshes the commands.
    empty.m_items = 1;
    empty.m_bytes = 4096;
    // With toAdd 0, the call only refreshes: the pane and the commands now see 1 item and 4096
    // bytes, shown as 4 KB below.
    EXPECT_TRUE(frame.UpdateCapacityPane(&empty, 0));
    EXPECT_TRUE(build->isEnabled());

    FakeProject other(kHardDisk, 22, 0, 0);
    CChildFrame* second = openChild(frame, &other);
    EXPECT_EQ(frame.activeChild(), second);
    // Build follows the active project's items: the new, empty project turns it off again.
    EXPECT_FALSE(build->isEnabled());
    EXPECT_EQ(frame.capacityPane()->text(), QStringLiteral("Resource count:  0        Used:  0 KB"));

    // Reactivating the first window emits activeChildChanged and refreshes the pane and Build from
    // that project's figures.
    frame.mdiArea()->setActiveSubWindow(first);
    EXPECT_EQ(changed, (QList<CChildFrame*>{first, second, first}));
    EXPECT_TRUE(build->isEnabled());
    EXPECT_EQ(frame.capacityPane()->text(), QStringLiteral("Resource count:  1        Used:  4 KB"));

    frame.mdiArea()->closeAllSubWindows();
    // This runs the deletions the closing posted, so the checks below see no window left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame.activeChild(), nullptr);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last(), nullptr);
    EXPECT_FALSE(build->isEnabled());
    EXPECT_FALSE(frame.commandAction(qrl::cmd::kPrintList)->isEnabled());
    EXPECT_EQ(frame.capacityPane()->text(), QString());
}

TEST_F(FrameTest, ClosingStoresThePlacementWithRestoreToMaximisedOnlyWhenMaximised)
{
    struct Case {
        bool maximised;
        const char* text;
    };
    // The last four figures are left, top, right and bottom of the normal geometry: 100 + 640 =
    // 740 and 120 + 480 = 600. When maximised, only the first two figures change to 2 and 3.
    const Case cases[] = {
        {false, "0,1,-1,-1,-1,-1,100,120,740,600"},
        {true, "2,3,-1,-1,-1,-1,100,120,740,600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CMainFrame frame;
        frame.setGeometry(100, 120, 640, 480);
        if (c.maximised)
            frame.showMaximized();
        else
            frame.show();
        // Closing is what writes WinPlacement into the test's profile.
        frame.close();
        EXPECT_EQ(m_profile.getString(QStringLiteral("Settings"), QStringLiteral("WinPlacement")),
                  QString::fromLatin1(c.text));
    }
}

TEST_F(FrameTest, ImageListsHoldFiveDistinctImagesInBothSizes)
{
    const ImageLists lists;
    ASSERT_EQ(lists.smallImages().size(), 5);
    ASSERT_EQ(lists.largeImages().size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lists.smallImages()[i].size(), QSize(16, 16));
        EXPECT_EQ(lists.largeImages()[i].size(), QSize(32, 32));
        // Each small image is compared with every earlier one, so any two equal images fail.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(lists.smallImages()[i].toImage(), lists.smallImages()[j].toImage()) << i << " " << j;
    }
    // There are five images, indexed 0–4, so index 5 gives a null icon.
    EXPECT_TRUE(lists.icon(5).isNull());
}

// The share of an image's drawn pixels that stand out from `background` by at least a quarter of
// the scale of lightness, on that background.
double visibleShare(const QImage& image, const QColor& background)
{
    int drawn = 0;
    int visible = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Pixels less than half opaque count as not drawn, so transparent padding does not
            // lower the share.
            if (c.alpha() < 128)
                continue;
            ++drawn;
            // Lightness runs 0–255, so 64 is a quarter of it. A pixel of lightness 200 on a
            // background of 46 differs by 154 and counts as visible.
            if (std::abs(c.lightness() - background.lightness()) >= 64)
                ++visible;
        }
    }
    // An image with no drawn pixel gives 0, which fails the 0.6 bound instead of dividing by zero.
    return drawn ? double(visible) / drawn : 0.0;
}

TEST_F(FrameTest, ListModeImagesStayVisibleOnADarkPalette)
{
    const QPalette light = QApplication::palette();
    // The first color is the Button role, the background the icons are measured against below.
    QPalette dark(QColor(45, 45, 48), QColor(30, 30, 32));
    dark.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    QApplication::setPalette(dark);
    {
        // The shell lives in this block so that the frame is gone before the light palette comes
        // back.
        QtAppShell shell;
        ASSERT_TRUE(shell.createMainFrame());
        CMainFrame& frame = *shell.mainFrame();
        frame.show();
        auto* toolBar = frame.findChild<QToolBar*>(QStringLiteral("mainToolBar"));
        ASSERT_NE(toolBar, nullptr);
        qrl::test::saveScreenshot(toolBar, QStringLiteral("toolbar-dark.png"));
        const QColor background = dark.color(QPalette::Button);
        for (const int id :
             {qrl::cmd::kLargeIcons, qrl::cmd::kSmallIcons, qrl::cmd::kList, qrl::cmd::kDetails}) {
            // Each list-mode icon is drawn at 16×16 on the dark palette, and at least 60% of its
            // drawn pixels must stand out from the button color.
            const QImage image = frame.commandAction(id)->icon().pixmap(16, 16).toImage();
            EXPECT_GE(visibleShare(image, background), 0.6) << id;
        }
    }
    QApplication::setPalette(light);
}

} // namespace

// A project window whose dialog (or a dialog of that dialog) runs its own event loop does not close:
// it would be deleted under that loop. Once the dialog is gone it closes.
TEST_F(FrameTest, AProjectWindowStaysOpenWhileItsDialogRuns)
{
    CMainFrame frame;
    frame.show();
    const FakeProject project(kHardDisk, 0, 1, 10);
    // QPointer goes null if the window is deleted, which ASSERT_TRUE(child) below detects.
    QPointer<CChildFrame> child = openChild(frame, &project);
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested);
        // This starts true, so the check fails if the timer never ran the close attempt.
        bool closed = true;
        QDialog dialog(child);
        QDialog inner(&dialog);
        QDialog& last = nested ? inner : dialog;
        // The timer fires inside dialog.exec()'s loop. The close is tried while the dialog (and,
        // when nested, the inner one) is open, then both are rejected so exec() returns.
        QTimer::singleShot(0, [&] {
            if (nested)
                inner.open();
            closed = child->close();
            last.reject();
            dialog.reject();
        });
        dialog.exec();
        EXPECT_FALSE(closed);
        // Any deletion the close attempt posted would run here; the window must still exist
        // afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(child);
    }
    // With no dialog open, the same window now closes.
    EXPECT_TRUE(child->close());
}
