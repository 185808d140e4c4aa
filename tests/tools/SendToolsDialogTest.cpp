/*
 * Tests the send dialog, the call-macro dialog and the macro editor. The fixture sets up a
 * recording spooler with two printers, the second as default, and installs it globally. Only then
 * does it create the tool dialog over a temporary data file, and teardown destroys that dialog
 * before clearing the spooler. Tests check rows on the tool dialog first, since the send dialog
 * reads the checked rows when it is built. They then drive each dialog through named widgets and
 * check messages, labels, jobs and the values handed back.
 */
#include "CCallMacroDlg.h"
#include "CMacroEditDlg.h"
#include "CPrintToolDlg.h"
#include "CSendPrintTools.h"
#include "PrinterText.h"
#include "RecordingSpooler.h"
#include "Screenshot.h"
#include "ScriptedUserInterface.h"
#include "StringTable.h"
#include "TempCwd.h"
#include "TestEnvironment.h"
#include "TextIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

template <typename W>
W* child(QWidget& w, const char* name)
{
    W* widget = w.findChild<W*>(QString::fromLatin1(name));
    // Reports a missing widget by name and lets the test go on.
    EXPECT_TRUE(widget) << name;
    return widget;
}

// Types the text key by key; QTest's own key clicks know ASCII only.
void typeInto(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // Only presses are sent, each with Key_unknown and the character as its text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
    }
}

class SendToolsDialogTest : public ::testing::Test {
protected:
    SendToolsDialogTest()
    {
        spooler.addPrinter("FS-1", "usb://Maker/FS-1");
        spooler.addPrinter("FS-2", "usb://Maker/FS-2");
        spooler.setDefaultPrinter("FS-2");
        qrl::setSpooler(&spooler);
        // Created last, after the printers and the default are in place.
        tools = std::make_unique<CPrintToolDlg>(nullptr, location);
    }
    ~SendToolsDialogTest() override
    {
        // The tool dialog goes before the spooler is cleared.
        tools.reset();
        qrl::setSpooler(nullptr);
    }
    QListWidget* list() { return tools->findChild<QListWidget*>(QStringLiteral("toolList")); }
    void check(int row) { list()->item(row)->setCheckState(Qt::Checked); }
    void select(int row) { list()->setCurrentRow(row); }

    qrl::test::TempDirectory dir;
    QString dataPath = QString::fromStdString(dir.file("tooldata.dat"));
    CToolDataFile::Location location{dataPath, dataPath};
    qrl::test::ScopedProfile profile;
    qrl::test::ScriptedUserInterface ui;
    qrl::RecordingSpooler spooler;
    std::unique_ptr<CPrintToolDlg> tools;
};

} // namespace

TEST_F(SendToolsDialogTest, ListsFileFirstWarnsPerFormatToolAndSendsEachTimeToTheChosenPrinter)
{
    check(0);
    check(5);
    check(7);
    // Rows 0, 5 and 7 are checked before the send dialog is built; building it shows two messages,
    // ids 3030 and 3031, and lists the three rows.
    CSendPrintTools dialog(*tools);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Send Printer Tools"));
    ASSERT_EQ(ui.shown().size(), 2);
    EXPECT_EQ(ui.shown()[0].text, qrl::text(3030));
    EXPECT_EQ(ui.shown()[1].text, qrl::text(3031));
    auto* box = child<QComboBox>(dialog, "printerBox");
    // FILE: first, then the two printers: three entries.
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), QStringLiteral("FILE:"));
    // No saved printer: the default one is chosen, with its port.
    EXPECT_EQ(box->currentText(), QStringLiteral("FS-2"));
    EXPECT_EQ(child<QLabel>(dialog, "portLabel")->text(), QStringLiteral("usb://Maker/FS-2"));
    EXPECT_EQ(child<QListWidget>(dialog, "selectedTools")->count(), 3);
    // The file group stays hidden while the send-file row is not checked.
    EXPECT_TRUE(child<QWidget>(dialog, "fileGroup")->isHidden());

    box->setCurrentIndex(box->findText(QStringLiteral("FS-1")));
    // With this check box set, each job holds the RWRF command family.
    child<QCheckBox>(dialog, "tarnwickCheck")->setChecked(true);
    EXPECT_TRUE(dialog.sendNow());
    EXPECT_EQ(child<QLabel>(dialog, "statusLabel")->text(), QStringLiteral("All items were sent"));
    box->setCurrentIndex(box->findText(QStringLiteral("FS-2")));
    EXPECT_TRUE(dialog.sendNow());
    ASSERT_EQ(spooler.jobs().size(), 2u);
    EXPECT_EQ(spooler.jobs()[0].printer, "FS-1");
    EXPECT_EQ(spooler.jobs()[1].printer, "FS-2");
    // Two sends, one per printer, give identical bytes: the printer choice changes only where the
    // job goes.
    EXPECT_EQ(spooler.jobs()[0].bytes, spooler.jobs()[1].bytes);
    EXPECT_NE(spooler.jobs()[0].bytes.find("RWRF"), std::string::npos);

    // Closing keeps the printer and the Tarnwick state; the next opening shows them.
    dialog.reject();
    ui.clear();
    CSendPrintTools again(*tools);
    // The last printer chosen, FS-2, and the check box come back from the closed dialog.
    EXPECT_EQ(child<QComboBox>(again, "printerBox")->currentText(), QStringLiteral("FS-2"));
    EXPECT_TRUE(child<QCheckBox>(again, "tarnwickCheck")->isChecked());
}

TEST_F(SendToolsDialogTest, ASavedPrinterThatIsGoneLeavesTheDefaultAndNothingCheckedSendsNothing)
{
    qrl::write(qrl::settings::kSendPrintToolsPrinter, QStringLiteral("Gone"));
    check(CPrintToolArray::kSendFileRow);
    CSendPrintTools dialog(*tools);
    EXPECT_EQ(child<QComboBox>(dialog, "printerBox")->currentText(), QStringLiteral("FS-2"));
    // Checking the send-file row shows the file group.
    EXPECT_FALSE(child<QWidget>(dialog, "fileGroup")->isHidden());
    // "Send a file" without a chosen file sends nothing.
    EXPECT_FALSE(dialog.sendNow());
    EXPECT_EQ(child<QLabel>(dialog, "statusLabel")->text(), QStringLiteral("No items were sent"));
}

TEST_F(SendToolsDialogTest, WithoutADefaultFileIsChosenAndAFailedSendShowsTheSpoolersReason)
{
    spooler.setDefaultPrinter({});
    check(0);
    CSendPrintTools dialog(*tools);
    auto* box = child<QComboBox>(dialog, "printerBox");
    // With no default printer the box settles on FILE:, and its port label shows the same.
    EXPECT_EQ(box->currentText(), QStringLiteral("FILE:"));
    EXPECT_EQ(child<QLabel>(dialog, "portLabel")->text(), QStringLiteral("FILE:"));

    box->setCurrentIndex(box->findText(QStringLiteral("FS-1")));
    // The recording spooler reports this failure for the next job; the status says nothing was
    // sent, and the reason label shows the spooler's text.
    spooler.faults().outcome = {qrl::JobOutcome::Fate::Failed, "the printer FS-1 did not take the job"};
    dialog.show();
    QTest::mouseClick(child<QPushButton>(dialog, "sendNowButton"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(dialog, "statusLabel")->text(), QStringLiteral("No items were sent"));
    EXPECT_EQ(child<QLabel>(dialog, "statusReasonLabel")->text(),
              QStringLiteral("the printer FS-1 did not take the job"));
    qrl::test::saveScreenshot(&dialog, QStringLiteral("send-tools-failed-with-reason.png"));

    // A job that waits in its queue is not told as sent.
    spooler.faults().outcome = {qrl::JobOutcome::Fate::Waiting, "the queue FS-1 is stopped"};
    QTest::mouseClick(child<QPushButton>(dialog, "sendNowButton"), Qt::LeftButton);
    // A waiting job puts its reason into the status line after the prefix and leaves the reason
    // label empty.
    EXPECT_EQ(child<QLabel>(dialog, "statusLabel")->text(),
              QStringLiteral("The job is waiting in the print system: the queue FS-1 is stopped"));
    EXPECT_EQ(child<QLabel>(dialog, "statusReasonLabel")->text(), QString());
    qrl::test::saveScreenshot(&dialog, QStringLiteral("send-tools-waiting.png"));
}

TEST_F(SendToolsDialogTest, CallMacroDialogMapsItsEditsAndABadRepeatCountKeepsItOpen)
{
    // Fields in order: macro name, parameter, repeat count, as the accepted values below show.
    CallMacroParams params{QStringLiteral("ABCD"), QStringLiteral("1"), QStringLiteral("2")};
    CCallMacroDlg dialog(params);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tellurade Call Macro"));
    EXPECT_EQ(dialog.edited(), params);
    dialog.show();
    child<QLineEdit>(dialog, "macroNameEdit")->setText(QStringLiteral("WXYZ"));
    // 40000 is refused with message 3989; the dialog stays open and params() keeps the values it
    // was given.
    child<QLineEdit>(dialog, "repeatCountEdit")->setText(QStringLiteral("40000"));
    child<QPushButton>(dialog, "okButton")->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown()[0].text, qrl::text(3989));
    EXPECT_EQ(dialog.params(), params);

    // A parameter the printer cannot be sent is refused there, with its field to mend.
    ui.clear();
    // The repeat count is now valid, so only the parameter's character outside Latin-1 is left to
    // refuse.
    child<QLineEdit>(dialog, "repeatCountEdit")->setText(QStringLiteral("3"));
    child<QLineEdit>(dialog, "parameterEdit")->setText(QStringLiteral("1 \u20ac"));
    child<QPushButton>(dialog, "okButton")->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.texts(), QStringList{qrl::text(qrl::ids::kNotLatin1)});
    EXPECT_EQ(dialog.focusWidget(), child<QLineEdit>(dialog, "parameterEdit"));
    qrl::test::saveScreenshot(&dialog, QStringLiteral("call-macro-not-latin1.png"));
    EXPECT_EQ(dialog.params(), params);

    child<QLineEdit>(dialog, "parameterEdit")->setText(QStringLiteral("1"));
    // Once every field passes, OK accepts and closes, and params() holds the edited values: WXYZ,
    // 1, 3.
    child<QPushButton>(dialog, "okButton")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const CallMacroParams taken{QStringLiteral("WXYZ"), QStringLiteral("1"), QStringLiteral("3")};
    EXPECT_EQ(dialog.params(), taken);
}

TEST_F(SendToolsDialogTest, CallMacroDialogRefusesQuotesThePrinterWouldReadOtherwise)
{
    // One row per case: name and parameter typed from UTF-8, the expected message id with 0 for
    // accepted, and the field that must get focus.
    struct Case {
        const char* name;
        const char* parameter;
        int message; // 0: taken
        const char* field;
    };
    // A quote in the name is refused on the name field; the quote patterns in the parameter give
    // 9040; a character outside Latin-1 gives 9081; a double-quoted parameter holding an
    // apostrophe is accepted.
    const Case cases[] = {
        {"A\"B", "1", 3015, "macroNameEdit"},          {"AB", "'\"'\"", 9040, "parameterEdit"},
        {"AB", "\"a;b\"", 9040, "parameterEdit"},      {"AB", "'\xc5\x82'", 9081, "parameterEdit"},
        {"\xc3\x89T\xc3\x89", "\"it's\"", 0, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh dialog per case with empty params, so no case sees another's text.
        CCallMacroDlg dialog({});
        dialog.show();
        auto* name = child<QLineEdit>(dialog, "macroNameEdit");
        auto* parameter = child<QLineEdit>(dialog, "parameterEdit");
        typeInto(name, QString::fromUtf8(c.name));
        typeInto(parameter, QString::fromUtf8(c.parameter));
        // Cleared just before OK, so only what OK shows is compared.
        ui.clear();
        child<QPushButton>(dialog, "okButton")->click();
        EXPECT_EQ(dialog.isVisible(), c.message != 0) << c.parameter;
        EXPECT_EQ(ui.texts(), c.message ? QStringList{qrl::text(c.message)} : QStringList{}) << c.parameter;
        if (c.message) {
            EXPECT_EQ(dialog.focusWidget(), child<QLineEdit>(dialog, c.field)) << c.parameter;
            if (c.message == 9040)
                qrl::test::saveScreenshot(&dialog, QStringLiteral("call-macro-open-string.png"));
        } else {
            // An accepted case keeps the typed name and parameter and an empty repeat count.
            EXPECT_EQ(dialog.params(),
                      (CallMacroParams{QString::fromUtf8(c.name), QString::fromUtf8(c.parameter), {}}));
        }
    }
}

TEST_F(SendToolsDialogTest, MacroEditorLoadsTheRowsTextAndHandsBackCrLfOnOkOnly)
{
    // Row 15 is selected because the editor opens on the selected row's text.
    select(15);
    tools->SetCustomText(15, QByteArray("!R! STAT;\r\nEXIT;"));
    {
        // Scoped so this editor is destroyed before the second one opens.
        CMacroEditDlg dialog(*tools);
        auto* edit = child<QPlainTextEdit>(dialog, "macroTextEdit");
        // The editor shows the stored CR LF as a plain line feed.
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("!R! STAT;\nEXIT;"));
        edit->setPlainText(QStringLiteral("A\nB"));
        // Rejected after an edit: the row keeps its stored text.
        dialog.reject();
    }
    QByteArray text;
    ASSERT_TRUE(tools->FindCustomText(text));
    EXPECT_EQ(text, QByteArray("!R! STAT;\r\nEXIT;"));

    CMacroEditDlg dialog(*tools);
    dialog.show();
    auto* edit = child<QPlainTextEdit>(dialog, "macroTextEdit");
    // A character outside Latin-1 makes OK refuse and keep the dialog open.
    edit->setPlainText(QStringLiteral("A\u20ac"));
    child<QPushButton>(dialog, "okButton")->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.texts(), QStringList{qrl::text(qrl::ids::kNotLatin1)});
    child<QPushButton>(dialog, "clearButton")->click();
    EXPECT_TRUE(edit->toPlainText().isEmpty());
    edit->setPlainText(QStringLiteral("!R! MLST;\nEXIT;"));
    child<QPushButton>(dialog, "okButton")->click();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_TRUE(tools->FindCustomText(text));
    // On OK the line feed is stored back as CR LF.
    EXPECT_EQ(text, QByteArray("!R! MLST;\r\nEXIT;"));
}
