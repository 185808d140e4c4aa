// The printer tools' Send and the font downloader with a printer that is off (a queue to a port
// where nothing listens), through a private scheduler: each tells that the job waits in the print
// system, in the printer's own words, and neither says it was sent.
#include "CPrintToolDlg.h"
#include "CSendPrintTools.h"
#include "CVorlDownloader.h"
#include "CupsSpooler.h"
#include "FontDownloadFixtures.h"
#include "PrivateCups.h"
#include "Screenshot.h"
#include "ScriptedUserInterface.h"
#include "TempCwd.h"
#include "TestEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace qrl::test::fonttest;
using qrl::test::PrivateCups;

namespace {

// Shared by both tests: the waiting prefix must open the text, while the sentence about the
// printer may appear anywhere after it.
const QString kWaiting = QStringLiteral("The job is waiting in the print system: ");
const QString kPrinterOff = QStringLiteral("The printer may not exist or is unavailable at this time.");

class PrinterOffRoadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a private scheduler the test is skipped, not failed; the queue named off points
        // at a port where nothing listens.
        if (!cups.start())
            GTEST_SKIP() << "no private cupsd: " << cups.reason();
        ASSERT_TRUE(cups.closedPortQueue("off")) << cups.reason();
        // The spooler talks only to the private server and gets a 1500 ms duration; it is
        // installed globally for the send dialog.
        spooler = std::make_unique<qrl::CupsSpooler>(cups.server(), std::chrono::milliseconds(1500));
        qrl::setSpooler(spooler.get());
    }
    // Clears the global spooler; gtest runs TearDown after a skip in SetUp as well.
    void TearDown() override { qrl::setSpooler(nullptr); }

    // Declared before the spooler, so the private server is destroyed after the spooler that talks
    // to it.
    PrivateCups cups;
    std::unique_ptr<qrl::CupsSpooler> spooler;
    qrl::test::ScopedProfile profile;
    qrl::test::ScriptedUserInterface ui;
    qrl::test::TempDirectory dir;
};

} // namespace

TEST_F(PrinterOffRoadsTest, TheSendDialogTellsTheJobWaits)
{
    const QString dataPath = QString::fromStdString(dir.file("tooldata.dat"));
    CPrintToolDlg tools(nullptr, CToolDataFile::Location{dataPath, dataPath});
    auto* list = tools.findChild<QListWidget*>(QStringLiteral("toolList"));
    // Row 0 is checked so the send dialog has a tool to send.
    list->item(0)->setCheckState(Qt::Checked);
    CSendPrintTools dialog(tools);
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printerBox"));
    printers->setCurrentIndex(printers->findText(QStringLiteral("off")));
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("sendNowButton")), Qt::LeftButton);
    const QString status = dialog.findChild<QLabel*>(QStringLiteral("statusLabel"))->text();
    EXPECT_TRUE(status.startsWith(kWaiting)) << status.toStdString();
    EXPECT_TRUE(status.contains(kPrinterOff)) << status.toStdString();
    qrl::test::saveScreenshot(&dialog, QStringLiteral("send-tools-printer-off.png"));
}

TEST_F(PrinterOffRoadsTest, TheFontDownloaderTellsTheJobWaitsWithTheWarningIcon)
{
    qrl::test::writeFile(dir.file("A.pfb"), smallFont("Alpha").toStdString());
    // The downloader reads its printer from the profile, so it targets the off queue; the spooler
    // is also passed in directly.
    profile.setString("Vorl Font Downloader", "Printer", QStringLiteral("off"));
    CVorlDownloader dialog(nullptr, spooler.get());
    dialog.addFiles({QString::fromStdString(dir.file("A.pfb"))});
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("sendButton")), Qt::LeftButton);
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_TRUE(ui.shown()[0].text.startsWith(kWaiting)) << ui.shown()[0].text.toStdString();
    EXPECT_TRUE(ui.shown()[0].text.contains(kPrinterOff)) << ui.shown()[0].text.toStdString();
    // Exactly one message, and it carries the warning icon.
    EXPECT_EQ(ui.shown()[0].icon, qrl::Icon::Warning);
}
