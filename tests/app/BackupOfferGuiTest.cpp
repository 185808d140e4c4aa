// A project whose save in place was killed, opened again through the File menu: the whole copy of
// its earlier content that the save left is offered in a real message box, the user's answer is
// followed, and the copy goes only once the project is saved.
#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CQuorlyn32App.h"
#include "CQuorlyn32View.h"
#include "CommandIds.h"
#include "FileSave.h"
#include "ModalSteps.h"
#include "QtAppShell.h"
#include "QtUserInterface.h"
#include "Replaceable.h"
#include "Screenshot.h"
#include "ViewTestSupport.h"
#include "WholeFile.h"
#include "WriteFaults.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include <csignal>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using qrl::test::onNextModal;
using qrl::test::WriteStep;

constexpr std::uint16_t kEarlierSize = 3;
constexpr std::uint16_t kNewerSize = 7;

// Message boxes are the real ones; the open dialog answers `openName` without showing.
class RealBoxes : public qrl::QtUserInterface {
public:
    std::optional<QString> openFileName(const qrl::FileDialogRequest&) override { return openName; }
    std::optional<QStringList> openFileNames(const qrl::FileDialogRequest&) override
    {
        return QStringList{openName};
    }
    QString openName;
};

struct KillCase {
    const char* name;
    void (*arm)(std::size_t newSize);
    bool offered; // the file lost its earlier content while a whole copy of it stands beside it
};

constexpr KillCase kKills[] = {
    {"CopyingTheBackup", [](std::size_t) { qrl::test::killWhenNamedFileWritten(40); }, false},
    {"AtTheReserve", [](std::size_t) { qrl::test::killAtStep(WriteStep::Reserve); }, false},
    {"HalfOverwritten", [](std::size_t size) { qrl::test::killWhenWrittenInPlace(size / 2); }, true},
    {"BeforeTheBackupGoes", [](std::size_t) { qrl::test::killAtStep(WriteStep::Remove); }, true},
};

// The program as it starts, with a project saved in place (it has a second link) whose next save was
// killed at a moment of the table.
class BackupOfferTest : public qrl::test::viewtest::ViewTest {
protected:
    void SetUp() override
    {
        profile.setInt(QStringLiteral("Settings"), QStringLiteral("StartUp Options"), 2);
        ASSERT_TRUE(app->InitInstance(qtShell, QString::fromStdString(cwd.file("Quorlyn32")), {}));
        frame = qtShell.mainFrame();
        ASSERT_NE(frame, nullptr);
        boxes.setMainWindow(frame);
        boxes.openName = path;
        installed.emplace(qrl::setUi, &boxes);
    }

    // Saves the project with the earlier storage size, then kills a save of the newer one.
    void killSave(const KillCase& kill)
    {
        CQuorlyn32Doc earlier;
        earlier.GetProjSett().m_storageSizeIndex = kEarlierSize;
        ASSERT_TRUE(earlier.OnSaveDocument(path));
        ASSERT_EQ(::link(qrl::nativePath(path).c_str(), cwd.file("other.prj").c_str()), 0);
        CQuorlyn32Doc newer;
        newer.GetProjSett().m_storageSizeIndex = kNewerSize;
        const QString newerPath = dirPath() + QStringLiteral("/newer.prj");
        ASSERT_TRUE(newer.OnSaveDocument(newerPath));
        const std::string bytes = qrl::test::readFile(qrl::nativePath(newerPath));
        const pid_t child = ::fork();
        if (child == 0) {
            kill.arm(bytes.size());
            ::_exit(qrl::writeWholeFile(qrl::nativePath(path), bytes.data(), bytes.size()) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    void triggerFileCommand(int id)
    {
        auto* menu = frame->menuBar()->findChild<QMenu*>(QStringLiteral("menuFile"));
        ASSERT_NE(menu, nullptr);
        menu->popup(frame->mapToGlobal(QPoint(0, 0)));
        menu->hide();
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->data().toInt() == id) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no File command " << id;
    }

    // Opens the project through File > Open; the box that comes up (its text kept) is answered with
    // `button` after its screenshot.
    void openAnswering(QMessageBox::StandardButton button, const QString& screenshot = {})
    {
        asked.clear();
        onNextModal([this, button, screenshot](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                static_cast<QDialog*>(modal)->reject();
                return;
            }
            asked = box->text();
            if (!screenshot.isEmpty())
                qrl::test::saveScreenshot(box, screenshot);
            box->button(button)->click();
        });
        triggerFileCommand(qrl::cmd::kFileOpen);
    }

    CQuorlyn32Doc* openProject() const
    {
        CChildFrame* child = frame->activeChild();
        auto* view = child ? qobject_cast<CQuorlyn32View*>(child->view()) : nullptr;
        return view ? view->GetDocument() : nullptr;
    }

    std::vector<std::string> backups() const { return qrl::backupsOf(qrl::nativePath(path)); }

    void TearDown() override
    {
        installed.reset();
        qrl::clearInjectedWriteFault();
    }

    QtAppShell qtShell;
    CMainFrame* frame = nullptr;
    RealBoxes boxes;
    std::optional<qrl::ScopedReplacement<qrl::UserInterface>> installed;
    const QString path = dirPath() + QStringLiteral("/card.prj");
    QString asked;
};

class BackupOfferAtEachMoment : public BackupOfferTest, public testing::WithParamInterface<KillCase> {};

} // namespace

// Yes opens the copy's content as a modified project; the copy stays until that project is saved.
TEST_P(BackupOfferAtEachMoment, OffersTheWholeCopyAndTheSaveAfterYesLetsItGo)
{
    const KillCase& kill = GetParam();
    killSave(kill);
    ASSERT_EQ(backups().size(), 1u);
    const QString backup = QFile::decodeName(QByteArray::fromStdString(backups().front()));

    openAnswering(QMessageBox::Yes, kill.offered
                                        ? QStringLiteral("backup-offer-%1.png").arg(QLatin1String(kill.name))
                                        : QString());
    CQuorlyn32Doc* opened = openProject();
    if (!kill.offered) {
        // A cut-off copy, or one that holds what the file holds, is not offered: the file opens.
        EXPECT_TRUE(asked.isEmpty()) << asked.toStdString();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->GetProjSett().m_storageSizeIndex, kEarlierSize);
        EXPECT_FALSE(opened->IsModified());
        opened->SetModifiedFlag(true);
        triggerFileCommand(qrl::cmd::kFileSave);
        EXPECT_TRUE(backups().empty());
        return;
    }
    EXPECT_TRUE(asked.startsWith(path + QStringLiteral("\r\nmay not hold what was last saved")))
        << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("\r\n") + backup + QStringLiteral("\r\n")))
        << asked.toStdString();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetPathName(), path);
    EXPECT_EQ(opened->GetProjSett().m_storageSizeIndex, kEarlierSize);
    EXPECT_TRUE(opened->IsModified());
    EXPECT_TRUE(frame->activeChild()->windowTitle().endsWith(QLatin1Char('*')));
    EXPECT_EQ(backups().size(), 1u);

    // Closed unsaved, the copy stays and is offered again.
    opened->SetModifiedFlag(false);
    frame->mdiArea()->closeActiveSubWindow();
    QApplication::processEvents();
    openAnswering(QMessageBox::Yes);
    opened = openProject();
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(asked.isEmpty());

    triggerFileCommand(qrl::cmd::kFileSave);
    EXPECT_FALSE(opened->IsModified());
    EXPECT_TRUE(backups().empty());
    CQuorlyn32Doc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path));
    EXPECT_EQ(reread.GetProjSett().m_storageSizeIndex, kEarlierSize);
}

INSTANTIATE_TEST_SUITE_P(Moments, BackupOfferAtEachMoment, testing::ValuesIn(kKills),
                         [](const testing::TestParamInfo<KillCase>& param) {
                             return std::string(param.param.name);
                         });

// Cancel opens nothing; No opens the file as it is and keeps the copy, through the save as well.
TEST_F(BackupOfferTest, CancelAndNoKeepTheCopy)
{
    killSave(kKills[3]);
    const std::vector<std::string> left = backups();
    ASSERT_EQ(left.size(), 1u);

    openAnswering(QMessageBox::Cancel);
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 0);
    EXPECT_EQ(backups(), left);

    openAnswering(QMessageBox::No);
    CQuorlyn32Doc* opened = openProject();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetProjSett().m_storageSizeIndex, kNewerSize);
    EXPECT_FALSE(opened->IsModified());
    opened->SetModifiedFlag(true);
    triggerFileCommand(qrl::cmd::kFileSave);
    EXPECT_FALSE(opened->IsModified());
    EXPECT_EQ(backups(), left);
    std::string content;
    EXPECT_TRUE(qrl::readBackup(left.front(), content));
}
