// What the build dialog tells a person when the print system refuses, fails or holds a job, or
// cannot be reached: the program's own boxes over a private scheduler, each grabbed into the
// screenshots and closed with its OK button.
#include "CBuildDlg.h"
#include "CProgressDlg.h"

#include "BuildDocument.h"
#include "BuildTestProject.h"

#include "CapturedBoxes.h"
#include "CupsSpooler.h"
#include "PrivateCups.h"
#include "Screenshot.h"
#include "StringTable.h"
#include "TempCwd.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

using namespace qrl::build;
using qrl::test::PrivateCups;

namespace {

class FakeDocument : public BuildDocument {
public:
    BuildProject buildProject() const override { return project; }
    void takeSettings(const CProjSett&, bool) override {}
    BuildProject project;
};

// Watches the event loop while a build follows its job: a timer that must keep firing while the
// progress window waits for the print system, the progress window's paints, and one screenshot of
// it then.
class FollowWatch : public QObject {
public:
    FollowWatch()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start();
    }

    QString statusWhileFollowing;
    // Runs once, at the first tick of the follow.
    std::function<void()> atFirstTick;
    std::chrono::milliseconds longestGap{0};
    int ticks = 0;
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }

private:
    void tick()
    {
        CProgressDlg* progress = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<CProgressDlg*>(w); p && p->isVisible())
                progress = p;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!progress || progress->statusText() != QStringLiteral("Waiting for the print system")) {
            m_last.reset();
            return;
        }
        if (m_last)
            longestGap =
                std::max(longestGap, std::chrono::duration_cast<std::chrono::milliseconds>(now - *m_last));
        m_last = now;
        if (ticks++ == 0) {
            statusWhileFollowing = progress->statusText();
            progress->installEventFilter(this);
            qrl::test::saveScreenshot(progress, QStringLiteral("build-waiting-for-print-system.png"));
            if (atFirstTick)
                atFirstTick();
        }
        progress->update();
    }

    QTimer m_timer;
    std::optional<std::chrono::steady_clock::time_point> m_last;
};

class PrintSystemBoxesTest : public ::testing::Test {
protected:
    void SetUp() override { document.project = fixture.cardProject(); }

    qrl::test::ScopedProfile profile;
    qrl::test::TempDirectory files;
    qrl::test::BuildFixture fixture{files.path()};
    FakeDocument document;
    qrl::test::CapturedBoxes ui;
    qrl::test::BuildLeftovers leftovers;
};

} // namespace

TEST_F(PrintSystemBoxesTest, AnUnreachablePrintSystemIsToldOnceAndLeavesFile)
{
    PrivateCups gone;
    ASSERT_TRUE(gone.start()) << gone.reason();
    const std::string server = gone.server();
    gone.stop();
    qrl::CupsSpooler spooler(server);

    ui.captureAs(QStringLiteral("build-print-system-unreachable.png"));
    CBuildDlg dialog(document, nullptr, &spooler);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, qrl::text(9300));
    EXPECT_TRUE(ui.boxes[0].detail.contains(QString::fromStdString(server)))
        << ui.boxes[0].detail.toStdString();
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printerCombo"));
    ASSERT_EQ(printers->count(), 1);
    EXPECT_EQ(printers->currentText(), QStringLiteral("FILE:"));
    dialog.reject();
}

TEST_F(PrintSystemBoxesTest, EachFateOfAJobHasItsBoxWithTheReasonInThePrintersOwnWords)
{
    PrivateCups cups;
    if (!cups.start())
        GTEST_SKIP() << "no private cupsd: " << cups.reason();
    ASSERT_TRUE(cups.queue("rejecting") && cups.reject("rejecting", "paper jam in tray 2")) << cups.reason();
    ASSERT_TRUE(cups.queue("stopped") && cups.disable("stopped", "toner low, replace first"))
        << cups.reason();
    ASSERT_TRUE(cups.failingQueue("aborting", true)) << cups.reason();
    ASSERT_TRUE(cups.failingQueue("halting", false)) << cups.reason();
    ASSERT_TRUE(cups.closedPortQueue("off")) << cups.reason();
    ASSERT_TRUE(cups.queue("good")) << cups.reason();
    ASSERT_TRUE(cups.everywhereQueue("driverless")) << cups.reason();

    struct Case {
        const char* printer;
        QString text;
        std::vector<const char*> reasons; // in the detail, or in the text of a waiting job
    };
    const QString waiting = QStringLiteral("The job is waiting in the print system: ");
    const Case cases[] = {
        {"good", QStringLiteral("Project was written to the print spooler."), {}},
        {"rejecting", qrl::text(2310), {"paper jam in tray 2"}},
        {"stopped", waiting, {"stopped", "toner low, replace first"}},
        {"aborting", qrl::text(2379), {PrivateCups::kDeviceFailure}},
        {"driverless", qrl::text(2379), {"Unable to add document to print job."}},
        {"halting", waiting, {"stopped", PrivateCups::kDeviceFailure}},
        {"off", waiting, {"printing", "The printer may not exist or is unavailable at this time."}},
    };
    // A short limit: the printer that is off is told when it is up.
    qrl::CupsSpooler spooler(cups.server(), std::chrono::milliseconds(2000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer);
        ui.boxes.clear();
        CBuildDlg dialog(document, nullptr, &spooler);
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printerCombo"));
        printers->setCurrentIndex(printers->findText(QString::fromLatin1(c.printer)));
        ASSERT_EQ(printers->currentText(), QString::fromLatin1(c.printer));
        dialog.show();
        ui.captureAs(QStringLiteral("build-print-system-%1.png").arg(QString::fromLatin1(c.printer)));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("buildButton")), Qt::LeftButton);
        ASSERT_EQ(ui.boxes.size(), 1);
        const qrl::test::CapturedBoxes::Box& box = ui.boxes[0];
        const bool isWaiting = c.text == waiting;
        if (isWaiting) {
            EXPECT_TRUE(box.text.startsWith(waiting)) << box.text.toStdString();
        } else {
            EXPECT_EQ(box.text, c.text);
        }
        const QString told = isWaiting ? box.text : box.detail;
        for (const char* reason : c.reasons)
            EXPECT_TRUE(told.contains(QString::fromLatin1(reason))) << told.toStdString();
        // Every box but the success carries the warning icon; a reason beneath a short text is
        // wrapped at the width of a message box, not at that of its text.
        EXPECT_EQ(box.icon, c.reasons.empty() ? QMessageBox::Information : QMessageBox::Warning);
        if (box.detail.size() >= 50) {
            EXPECT_GE(box.detailLineChars, 50) << box.detail.toStdString();
        }
        leftovers.expectNone();
    }
}

TEST_F(PrintSystemBoxesTest, TheWindowLivesWhileAJobIsFollowedAndTheWaitEndsWhenTheFateIsKnown)
{
    PrivateCups cups;
    if (!cups.start())
        GTEST_SKIP() << "no private cupsd: " << cups.reason();
    // A device that holds each job 15 s, longer than the follow.
    ASSERT_TRUE(cups.slowQueue("slow", 15)) << cups.reason();
    const std::chrono::milliseconds limit{3000};
    qrl::CupsSpooler spooler(cups.server(), limit);
    CBuildDlg dialog(document, nullptr, &spooler);
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printerCombo"));
    printers->setCurrentIndex(printers->findText(QStringLiteral("slow")));
    dialog.show();
    FollowWatch watch;

    // A later start of the program knocks at a local socket, which the event loop serves: it is
    // answered while the job is followed.
    const qrl::test::TempDirectory runtime;
    const QString socketPath = QString::fromStdString(runtime.file("knock.socket"));
    QLocalServer server;
    ASSERT_TRUE(server.listen(socketPath)) << server.errorString().toStdString();
    QObject::connect(&server, &QLocalServer::newConnection, [&server] {
        QLocalSocket* knock = server.nextPendingConnection();
        knock->write("here");
        knock->flush();
    });
    std::thread secondStart;
    std::optional<std::chrono::steady_clock::time_point> answeredAt;
    watch.atFirstTick = [&] {
        secondStart = std::thread([&socketPath, &answeredAt] {
            QLocalSocket socket;
            socket.connectToServer(socketPath);
            if (socket.waitForConnected(2000) && socket.waitForReadyRead(2000) && socket.readAll() == "here")
                answeredAt = std::chrono::steady_clock::now();
        });
    };

    ui.captureAs(QStringLiteral("build-print-system-slow.png"));
    const auto start = std::chrono::steady_clock::now();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("buildButton")), Qt::LeftButton);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(secondStart.joinable());
    secondStart.join();
    // Answered while the follow still had seconds to go, not once it was over.
    ASSERT_TRUE(answeredAt);
    EXPECT_LT(*answeredAt + std::chrono::seconds(1), start + took);

    EXPECT_EQ(watch.statusWhileFollowing, QStringLiteral("Waiting for the print system"));
    // The event loop ran all along (the timer every 10 ms, never 100 ms apart), and the window
    // painted.
    EXPECT_GE(watch.ticks, 50);
    EXPECT_LT(watch.longestGap, std::chrono::milliseconds(100));
    EXPECT_GT(watch.paints, 10);
    // Still printing when the time was up: waiting, not written.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(QStringLiteral("The job is waiting in the print system:")))
        << ui.boxes[0].text.toStdString();
    EXPECT_LT(took, limit + std::chrono::seconds(5));
    leftovers.expectNone();
}

TEST_F(PrintSystemBoxesTest, TheCreatorsCommandFilesBuiltToAPrinterThatIsOffWait)
{
    PrivateCups cups;
    if (!cups.start())
        GTEST_SKIP() << "no private cupsd: " << cups.reason();
    ASSERT_TRUE(cups.closedPortQueue("off")) << cups.reason();
    // The enable and disable files of the CCPY and EMCR creators join the project as forms and
    // reach the printer through the build.
    BuildProject project;
    project.title = QStringLiteral("creators.prj");
    project.settings = document.project.settings;
    project.items.push_back(
        fixture.item("ccpyen.prn", kApplicationForm, "CCPYEN", "!R! CCPY 2,1,'PAGE1'; EXIT;\r\n", 1));
    project.items.push_back(
        fixture.item("emcrdis.prn", kApplicationForm, "EMCRDIS", "!R! RES; EMCR 0; EXIT;\r\n", 1));
    for (const BuildItem& entry : project.items)
        project.totalBytes += entry.record.fileSize;
    document.project = project;

    qrl::CupsSpooler spooler(cups.server(), std::chrono::milliseconds(1500));
    CBuildDlg dialog(document, nullptr, &spooler);
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printerCombo"));
    printers->setCurrentIndex(printers->findText(QStringLiteral("off")));
    dialog.show();
    ui.captureAs(QStringLiteral("build-creator-files-printer-off.png"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("buildButton")), Qt::LeftButton);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(QStringLiteral("The job is waiting in the print system: ")))
        << ui.boxes[0].text.toStdString();
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("The printer may not exist or is unavailable")))
        << ui.boxes[0].text.toStdString();
    EXPECT_EQ(ui.boxes[0].icon, QMessageBox::Warning);
    leftovers.expectNone();
}
