/*
 * Tests the font download dialog, its options page and the target directory dialog against a
 * recording spooler and a scripted user interface. The fixture registers two printers, with FS-2
 * as the default, and font() writes font bytes into a temporary directory and hands back their
 * paths. Each test builds a dialog that reads its stored printer, medium, options and column
 * widths from the scoped profile. The test then drives widgets found by object name and reads the
 * result through request(), the spooler's recorded jobs, the message boxes shown, or the values
 * written back to the profile.
 */
#include "CVorlDownloader.h"
#include "CVorlDownloaderOptionsPropPage.h"
#include "CVorlTargetDirectory.h"
#include "CapturedBoxes.h"
#include "FontDownloadFixtures.h"
#include "RecordingSpooler.h"
#include "Screenshot.h"
#include "ScriptedUserInterface.h"
#include "StringTable.h"
#include "TempCwd.h"
#include "TestEnvironment.h"
#include "TextFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace qrl::test::fonttest;

namespace {

// Fixture. The profile, ui, dir and spooler members are built in order and destroyed in reverse,
// around each test's dialogs.
class FontDownloadDialogTest : public ::testing::Test {
protected:
    FontDownloadDialogTest()
    {
        // FS-2 is the default printer. The dialog falls back to it when the stored printer is
        // unknown or empty.
        spooler.addPrinter("FS-1", "usb://FS-1");
        spooler.addPrinter("FS-2", "socket://10.0.0.2");
        spooler.setDefaultPrinter("FS-2");
    }

    // Writes pfb to a file in the temporary directory and returns its path, ready for addFiles().
    QString font(const std::string& file, const QByteArray& pfb)
    {
        qrl::test::writeFile(dir.file(file), pfb.toStdString());
        return QString::fromStdString(dir.file(file));
    }

    // Finds a named child of any widget. A missing name is reported, and a null pointer is still
    // returned.
    template <class T>
    static T* child(const QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    qrl::test::ScopedProfile profile;
    qrl::test::ScriptedUserInterface ui;
    qrl::test::TempDirectory dir;
    qrl::RecordingSpooler spooler;
};

TEST_F(FontDownloadDialogTest, OpensWithStoredChoicesAndFollowsThePrinter)
{
    struct Case {
        const char* stored;
        const char* chosen;
    } cases[] = {{"FS-1", "FS-1"}, {"gone", "FS-2"}, {"", "FS-2"}};
    for (const Case& c : cases) {
        profile.setString("Vorl Font Downloader", "Printer", QString::fromLatin1(c.stored));
        CVorlDownloader dialog(nullptr, &spooler);
        EXPECT_EQ(dialog.request().printerName, QString::fromLatin1(c.chosen)) << c.stored;
    }

    // A stored medium other than the two choices opens on the first.
    profile.setInt("Vorl Font Downloader", "nMediumType", 7);
    EXPECT_EQ(CVorlDownloader(nullptr, &spooler).request().mediumType,
              qrl::fontdownload::Medium::CompactFlash);
    profile.setInt("Vorl Font Downloader", "nMediumType", 1);
    CVorlDownloader dialog(nullptr, &spooler);
    auto* combo = child<QComboBox>(dialog, "printerCombo");
    auto* send = child<QPushButton>(dialog, "sendButton");
    auto* fontList = child<QPushButton>(dialog, "fontListButton");
    auto* port = child<QLabel>(dialog, "portLabel");
    // "FILE:" is the first entry of the printer combo, ahead of the spooler's printers.
    EXPECT_EQ(combo->itemText(0), QStringLiteral("FILE:"));
    EXPECT_EQ(dialog.request().mediumType, qrl::fontdownload::Medium::HardDisk);
    // With no options value stored, the request carries 6. That matches the options page test,
    // where no stored value is written back as 6.
    EXPECT_EQ(dialog.request().options, 6);
    EXPECT_FALSE(child<QPushButton>(dialog, "modifyTargetButton")->isHidden());
    EXPECT_EQ(fontList->text(), QStringLiteral("Print &font list"));
    // Send stays disabled while the font list is empty.
    EXPECT_FALSE(send->isEnabled());
    EXPECT_EQ(send->text(), QStringLiteral("Send to &printer"));
    // The port label shows the device of the selected printer.
    EXPECT_EQ(port->text(), QStringLiteral("socket://10.0.0.2"));

    // Choosing "FILE:" turns Send into "Write to file..." and disables the font list button.
    // Choosing FS-1 undoes both and shows its device.
    combo->setCurrentIndex(0);
    EXPECT_EQ(send->text(), QStringLiteral("&Write to file..."));
    EXPECT_FALSE(fontList->isEnabled());
    EXPECT_EQ(port->text(), QStringLiteral("FILE:"));
    combo->setCurrentText(QStringLiteral("FS-1"));
    EXPECT_EQ(send->text(), QStringLiteral("Send to &printer"));
    EXPECT_TRUE(fontList->isEnabled());
    EXPECT_EQ(port->text(), QStringLiteral("usb://FS-1"));

    // With options 0, the modify-target button is hidden and the font list button takes the other
    // label. This follows the two bits checked in the options page test.
    profile.setInt("Options", "VorlDownloaderOptions", 0);
    CVorlDownloader plain(nullptr, &spooler);
    EXPECT_TRUE(child<QPushButton>(plain, "modifyTargetButton")->isHidden());
    EXPECT_EQ(child<QPushButton>(plain, "fontListButton")->text(), QStringLiteral("Print font file &list"));
}

TEST_F(FontDownloadDialogTest, ListRowsMapToTheRequest)
{
    CVorlDownloader dialog(nullptr, &spooler);
    auto* list = child<QTreeWidget>(dialog, "fontList");
    // "Old" is added in an earlier call, so only the rows from the second call end up selected.
    dialog.addFiles({font("Old.pfb", smallFont("Old"))});
    const QString a = font("A.pfb", smallFont("Alpha"));
    // A file that is not PFB and a segment without a font name are each reported and left out.
    // Alpha and Beta join Old, which gives 3 rows.
    const QString text = font("T.pfb", "FontName /T def");
    const QString noName = font("N.pfb", segment(1, "no name here"));
    const QString b = font("B.pfb", smallFont("Beta"));
    dialog.addFiles({a, text, noName, b});
    EXPECT_EQ(ui.texts(), QStringList({qrl::formatText(qrl::text(5023), {text}),
                                       QStringLiteral("Could not get the font name from file .")}));
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_FALSE(list->topLevelItem(0)->isSelected());
    EXPECT_TRUE(list->topLevelItem(1)->isSelected());
    EXPECT_TRUE(list->topLevelItem(2)->isSelected());
    EXPECT_TRUE(child<QPushButton>(dialog, "sendButton")->isEnabled());

    // "psfonts" is applied to the two selected rows. The empty name that follows leaves those
    // targets as they were, and Old keeps "fonts/Old".
    dialog.applyTargetDirectory(QStringLiteral("psfonts"));
    dialog.applyTargetDirectory(QString());
    child<QRadioButton>(dialog, "hardDiskRadio")->click();
    const FontDownloadRequest r = dialog.request();
    ASSERT_EQ(r.rows.size(), 3);
    EXPECT_EQ(r.rows[0].targetPath, QStringLiteral("fonts/Old"));
    EXPECT_EQ(r.rows[1].fontName, QStringLiteral("Alpha"));
    EXPECT_EQ(r.rows[1].targetPath, QStringLiteral("psfonts/Alpha"));
    EXPECT_EQ(r.rows[1].localPath, a);
    // The size text is the font file's byte count.
    EXPECT_EQ(r.rows[1].fileSizeText, QString::number(smallFont("Alpha").size()));
    EXPECT_EQ(r.rows[2].targetPath, QStringLiteral("psfonts/Beta"));
    EXPECT_EQ(r.mediumType, qrl::fontdownload::Medium::HardDisk);
    qrl::test::saveScreenshot(&dialog, QStringLiteral("FontDownloader.png"));

    // Removing rows 1 and 2 leaves row 0 and selects nothing past the end; then the last goes.
    child<QPushButton>(dialog, "removeButton")->click();
    EXPECT_EQ(list->topLevelItemCount(), 1);
    list->topLevelItem(0)->setSelected(false);
    EXPECT_FALSE(child<QPushButton>(dialog, "removeButton")->isEnabled());
    list->topLevelItem(0)->setSelected(true);
    child<QPushButton>(dialog, "removeButton")->click();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_FALSE(child<QPushButton>(dialog, "sendButton")->isEnabled());
}

TEST_F(FontDownloadDialogTest, ASharedFolderPathEndsTheAddedList)
{
    CVorlDownloader dialog(nullptr, &spooler);
    const QString a = font("A.pfb", smallFont("Alpha"));
    const QString b = font("B.pfb", smallFont("Beta"));
    // A "\\server\..." path stops the adding. Alpha before it is added, Beta after it is not, and
    // one message is shown.
    dialog.addFiles({a, QStringLiteral("\\\\server\\fonts\\S.pfb"), b});
    EXPECT_EQ(ui.texts(), QStringList{qrl::text(3035)});
    EXPECT_EQ(child<QTreeWidget>(dialog, "fontList")->topLevelItemCount(), 1);
}

TEST_F(FontDownloadDialogTest, SendAndCloseKeepTheChoices)
{
    profile.setString("Vorl Font Downloader", "Printer", QStringLiteral("FS-1"));
    CVorlDownloader dialog(nullptr, &spooler);
    dialog.addFiles({font("A.pfb", smallFont("Alpha"))});
    // FS-1 is stored, so Send goes to it as a single spooler job and reports success.
    child<QPushButton>(dialog, "sendButton")->click();
    ASSERT_EQ(spooler.jobs().size(), 1u);
    EXPECT_EQ(spooler.jobs().front().printer, "FS-1");
    EXPECT_EQ(ui.texts().last(), QStringLiteral("Sent to the printer spooler successfully"));

    // With "FILE:" chosen, Send writes to the scripted file. Its bytes are compared with the
    // printer job, so both routes build the same job.
    child<QComboBox>(dialog, "printerCombo")->setCurrentIndex(0);
    const QString target = QString::fromStdString(dir.file("A.prn"));
    ui.file(target);
    child<QPushButton>(dialog, "sendButton")->click();
    EXPECT_EQ(QByteArray::fromStdString(qrl::test::readFile(target.toStdString())),
              QByteArray::fromStdString(spooler.jobs().front().bytes));

    child<QRadioButton>(dialog, "hardDiskRadio")->click();
    child<QTreeWidget>(dialog, "fontList")->setColumnWidth(2, 222);
    // Exit stores the last printer ("FILE:"), the hard disk medium as 1, the changed column width,
    // the untouched description width at 170, the options and the placement.
    child<QPushButton>(dialog, "exitButton")->click();
    EXPECT_EQ(profile.getString("Vorl Font Downloader", "Printer"), QStringLiteral("FILE:"));
    EXPECT_EQ(profile.getInt("Vorl Font Downloader", "nMediumType", -1), 1);
    EXPECT_EQ(profile.getInt("Vorl Font Downloader", "widthColumnLocalPath", -1), 222);
    EXPECT_EQ(profile.getInt("Vorl Font Downloader", "widthColumnDescription", -1), 170);
    EXPECT_EQ(profile.getInt("Options", "VorlDownloaderOptions", -1), 6);
    EXPECT_TRUE(profile.contains("Vorl Font Downloader", "WinPlacement"));
}

TEST_F(FontDownloadDialogTest, ASendThePrinterRefusesGivesTheSpoolersReasonBeneath)
{
    using Fate = qrl::JobOutcome::Fate;
    // Each spooler outcome maps to a box text, a detail and an icon. A failure gives its reason in
    // the detail, a waiting job gives the reason inside the text, and a delivered job gives an
    // information box.
    struct Case {
        Fate fate;
        QString text;
        QString detail;
        qrl::Icon icon;
    };
    const Case cases[] = {
        {Fate::Failed, QStringLiteral("Failed to send to the printer"),
         QStringLiteral("no paper in the test"), qrl::Icon::Warning},
        {Fate::Waiting,
         QStringLiteral("The job is waiting in the print system: no paper in the test"),
         {},
         qrl::Icon::Warning},
        {Fate::Delivered,
         QStringLiteral("Sent to the printer spooler successfully"),
         {},
         qrl::Icon::Information},
    };
    profile.setString("Vorl Font Downloader", "Printer", QStringLiteral("FS-1"));
    CVorlDownloader dialog(nullptr, &spooler);
    dialog.addFiles({font("A.pfb", smallFont("Alpha"))});
    for (const Case& c : cases) {
        ui.clear();
        spooler.faults().outcome = {c.fate, "no paper in the test"};
        // A real mouse click goes through the button's signal, as a user's click would.
        QTest::mouseClick(child<QPushButton>(dialog, "sendButton"), Qt::LeftButton);
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(ui.shown()[0].text, c.text);
        EXPECT_EQ(ui.shown()[0].detail, c.detail);
        EXPECT_EQ(ui.shown()[0].icon, c.icon);
    }

    // The same box as a person sees it.
    qrl::test::CapturedBoxes boxes;
    boxes.captureAs(QStringLiteral("font-download-failed-with-reason.png"));
    spooler.faults().outcome = {Fate::Failed, "no paper in the test"};
    QTest::mouseClick(child<QPushButton>(dialog, "sendButton"), Qt::LeftButton);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].detail, QStringLiteral("no paper in the test"));
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Warning);
}

TEST_F(FontDownloadDialogTest, OptionsPageReadsAndWritesTheTwoBits)
{
    struct Case {
        int stored; // -1: none
        bool allow;
        bool flst;
        int written;
    } cases[] = {{-1, true, true, 6}, {7, true, true, 6}, {0, false, false, 0}, {4, false, true, 4}};
    for (const Case& c : cases) {
        profile.removeValue("Options", "VorlDownloaderOptions");
        if (c.stored >= 0)
            profile.setInt("Options", "VorlDownloaderOptions", c.stored);
        CVorlDownloaderOptionsPropPage page;
        EXPECT_EQ(child<QCheckBox>(page, "allowModifyTargetCheck")->isChecked(), c.allow) << c.stored;
        EXPECT_EQ(child<QRadioButton>(page, "flstMethodRadio")->isChecked(), c.flst) << c.stored;
        ASSERT_TRUE(page.apply());
        EXPECT_EQ(profile.getInt("Options", "VorlDownloaderOptions", -1), c.written) << c.stored;
    }
    profile.setInt("Options", "VorlDownloaderOptions", 6);
    CVorlDownloaderOptionsPropPage page;
    int changes = 0;
    // Each click on either control emits changed once, so two clicks give two. Apply then writes
    // 0, with both bits cleared.
    QObject::connect(&page, &CVorlDownloaderOptionsPropPage::changed, [&] { ++changes; });
    child<QCheckBox>(page, "allowModifyTargetCheck")->click();
    child<QRadioButton>(page, "postScriptMethodRadio")->click();
    EXPECT_EQ(changes, 2);
    ASSERT_TRUE(page.apply());
    EXPECT_EQ(profile.getInt("Options", "VorlDownloaderOptions", -1), 0);
}

TEST_F(FontDownloadDialogTest, TargetDirectoryTakesAnyLatin1TextUpTo255)
{
    CVorlTargetDirectory dialog;
    auto* edit = child<QLineEdit>(dialog, "directoryNameEdit");
    // 300 characters are cut to 255 by the entry's length limit.
    edit->setText(QString(300, QLatin1Char('d')));
    EXPECT_EQ(edit->text().size(), 255);
    EXPECT_EQ(child<QLabel>(dialog, "directoryNameLabel")->buddy(), edit);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    edit->clear();
    edit->setFocus();
    // Typed spaces, slashes and parentheses are kept as entered, and Return accepts the dialog.
    QTest::keyClicks(edit, QStringLiteral("my fonts/ps (x)"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.directoryName(), QStringLiteral("my fonts/ps (x)"));
}

} // namespace
