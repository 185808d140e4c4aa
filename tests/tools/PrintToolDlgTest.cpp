/*
 * Tests the printer tools dialog through a subclass that records, instead of opening, the send,
 * call-macro and editor dialogs it would show. The fixture installs a recording spooler with one
 * printer as the global spooler before any dialog exists. It points both fields of the tool data
 * location at one file in a temporary directory, and puts a scripted user interface and a scoped
 * profile in place to capture messages, file dialogs and stored settings. Each test builds dialogs
 * with open() and drives them through widgets found by object name and synthetic key events. It
 * then checks rows, checked tools, spooled bytes, the saved file and the profile.
 */
#include "CPrintToolDlg.h"

#include "CWinPlacement.h"
#include "RecordingSpooler.h"
#include "Screenshot.h"
#include "ScriptedUserInterface.h"
#include "StringTable.h"
#include "TempCwd.h"
#include "TestEnvironment.h"
#include "WindowPlacementAdapter.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// The dialog with its seams recorded: the send, call-macro and macro-editor dialogs.
class RecordingToolDlg : public CPrintToolDlg {
public:
    using CPrintToolDlg::CPrintToolDlg;
    // Names of the seam dialogs in call order, so a test can compare the whole sequence; it stays
    // empty when every action is refused.
    QStringList opened;

protected:
    void openSendDialog() override { opened << QStringLiteral("send"); }
    void openCallMacroDialog() override { opened << QStringLiteral("call"); }
    // Records the row as well, so activating row 15 leaves "edit 15".
    void openMacroEditor(int row) override { opened << QStringLiteral("edit %1").arg(row); }
};

// Sends a press and its release straight to the widget with sendEvent, so the handlers run at once
// without an event loop; the text is what a line edit inserts.
void press(QWidget* widget, Qt::Key key, const QString& text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &up);
}

// Replaces the line edit's text as typing does.
void type(QLineEdit* edit, const QString& text)
{
    // Focus, select-all and Delete clear the old text through the edit's own key handling rather
    // than setText, the same path the typed characters take.
    edit->setFocus();
    edit->selectAll();
    press(edit, Qt::Key_Delete);
    // One key event per character, with Key_unknown and the character as its text, so characters
    // outside ASCII reach the edit and each is accepted or refused on its own; the name test
    // expects one message per refused character.
    for (const QChar c : text)
        press(edit, Qt::Key_unknown, QString(c));
}

// Members initialise in declaration order: dir first, then dataPath from it, then location from
// dataPath; the constructor body then adds the printer and installs the spooler before any test
// opens a dialog.
class PrintToolDlgTest : public ::testing::Test {
protected:
    PrintToolDlgTest()
    {
        spooler.addPrinter("FS-1", "usb://Maker/FS-1");
        qrl::setSpooler(&spooler);
    }
    // Clears the global spooler in the destructor body, which runs before the members are
    // destroyed, so the global setting never points at this fixture's spooler after it is gone.
    ~PrintToolDlgTest() override { qrl::setSpooler(nullptr); }

    // No parent, so the caller's unique_ptr owns the dialog; reassigning it destroys the old
    // dialog, which tests use to start a second session on the same data file.
    std::unique_ptr<RecordingToolDlg> open() { return std::make_unique<RecordingToolDlg>(nullptr, location); }
    static QListWidget* list(QDialog& d) { return d.findChild<QListWidget*>(QStringLiteral("toolList")); }
    template <typename W>
    static W* child(QDialog& d, const char* name)
    {
        // EXPECT_TRUE records a failure naming the missing widget but lets the test go on.
        W* widget = d.findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    // Row texts from top to bottom, compared as a whole list so order counts.
    static QStringList rowTexts(QDialog& d)
    {
        QStringList texts;
        for (int row = 0; row < list(d)->count(); ++row)
            texts << list(d)->item(row)->text();
        return texts;
    }
    // Sets the check state directly, without the key path that press() takes through the list.
    static void check(QDialog& d, int row) { list(d)->item(row)->setCheckState(Qt::Checked); }

    qrl::test::TempDirectory dir;
    QString dataPath = QString::fromStdString(dir.file("tooldata.dat"));
    // Both fields hold the same path, so what one dialog saves is what the next open() loads.
    CToolDataFile::Location location{dataPath, dataPath};
    qrl::test::ScopedProfile profile;
    qrl::test::ScriptedUserInterface ui;
    qrl::RecordingSpooler spooler;
};

} // namespace

TEST_F(PrintToolDlgTest, AFreshInstallationListsSixteenRowsAndLaterRunsTheSavedMacros)
{
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Printer Tools"));
    // A screen reader names the list, which has no label of its own.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list(*dialog))->text(QAccessible::Name),
              QStringLiteral("Printer tools"));
    // The field is named by its label, not by its group; two-line buttons are read as one line.
    const std::pair<const char*, const char*> names[] = {{"nameEdit", "New macro name:"},
                                                         {"saveButton", "Save changes"},
                                                         {"sendButton", "Send to printer..."},
                                                         {"closeButton", "Close"}};
    for (const auto& [widget, name] : names)
        EXPECT_EQ(
            QAccessible::queryAccessibleInterface(child<QWidget>(*dialog, widget))->text(QAccessible::Name),
            QString::fromLatin1(name));
    // Ids 2000 through 2015 inclusive give the sixteen built-in row texts, in row order.
    QStringList expected;
    for (int id = 2000; id <= 2015; ++id)
        expected << qrl::text(id);
    EXPECT_EQ(rowTexts(*dialog), expected);
    // A fresh dialog selects row 0, a built-in row, so the name field and Delete stay disabled,
    // and with nothing checked Send is disabled too.
    EXPECT_EQ(dialog->selectedRow(), 0);
    EXPECT_TRUE(dialog->checkedTools().empty());
    EXPECT_FALSE(child<QPushButton>(*dialog, "sendButton")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*dialog, "deleteButton")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(*dialog, "nameEdit")->isEnabled());
    EXPECT_TRUE(child<QLabel>(*dialog, "fileNameLabel")->text().isEmpty());

    // The starter macro and one added, with texts, are saved and come back without the starter.
    dialog->SetCustomText(15, QByteArray("!R! STAT;\r\nEXIT;"));
    // Adding appends a custom row at index 16, after the sixteen built-in rows, which the next
    // call fills.
    child<QPushButton>(*dialog, "addButton")->click();
    dialog->SetCustomText(16, QByteArray("!R! FLST; EXIT;"));
    dialog->callMacroParams() = {QStringLiteral("LOGO"), QStringLiteral("2"), QString()};
    ASSERT_TRUE(dialog->SaveChanges());
    const PrintToolsData saved = dialog->toolData();
    dialog.reset();

    auto again = open();
    // Sixteen built-in rows plus the one added make 17.
    EXPECT_EQ(list(*again)->count(), 17);
    EXPECT_EQ(again->toolData(), saved);
    // Row 15 keeps its built-in name and row 16 its default new-macro name, because no rename was
    // typed.
    EXPECT_EQ(rowTexts(*again).mid(15), (QStringList{qrl::text(2015), qrl::text(2369)}));
    // No message was shown in the whole session, saving and reloading included.
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(PrintToolDlgTest, CheckedRowsMapToTheToolsSentAndEnableSending)
{
    auto dialog = open();
    auto* send = child<QPushButton>(*dialog, "sendButton");
    list(*dialog)->setCurrentRow(2);
    // Space on the current row toggles its check, as a user's key press would.
    press(list(*dialog), Qt::Key_Space);
    EXPECT_EQ(dialog->checkedTools(), std::vector<int>{2});
    EXPECT_TRUE(send->isEnabled());
    check(*dialog, 0);
    // Rows come back in ascending order, 0 before 2, whatever order they were checked in.
    EXPECT_EQ(dialog->checkedTools(), (std::vector<int>{0, 2}));
    EXPECT_EQ(dialog->checkedToolNames(), (QStringList{qrl::text(2000), qrl::text(2002)}));

    // The third argument selects the storage command family; with rows 0 and 2 the job holds both
    // rows' bytes back to back in row order.
    ASSERT_TRUE(dialog->SendTools(QStringLiteral("FS-1"), QStringLiteral("usb://Maker/FS-1"), 0));
    ASSERT_EQ(spooler.jobs().size(), 1u);
    EXPECT_EQ(spooler.jobs()[0].document, "Quorlyn Tools Document");
    EXPECT_EQ(spooler.jobs()[0].bytes, "!R! STAT;EXIT;!R! FLST;EXIT;");

    // The storage command family follows the send dialog's switch at every send.
    list(*dialog)->item(0)->setCheckState(Qt::Unchecked);
    list(*dialog)->item(2)->setCheckState(Qt::Unchecked);
    check(*dialog, 3);
    // The same row sent with 1 and then 0 gives two jobs with different commands, so the family is
    // chosen at each call and not kept from the last one; an empty port still sends.
    ASSERT_TRUE(dialog->SendTools(QStringLiteral("FS-1"), QString(), 1));
    ASSERT_TRUE(dialog->SendTools(QStringLiteral("FS-1"), QString(), 0));
    EXPECT_EQ(spooler.jobs()[1].bytes, "!R!RWRF I,D;RWRF F,0;EXIT,E;\r\n");
    EXPECT_EQ(spooler.jobs()[2].bytes, "!R!RWER I,D;RWER F,0;EXIT,E;\r\n");

    // Space toggles row 2 back on, so both rows must be cleared before Send turns off.
    press(list(*dialog), Qt::Key_Space); // row 2 is still the current row
    list(*dialog)->item(2)->setCheckState(Qt::Unchecked);
    list(*dialog)->item(3)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(send->isEnabled());
}

TEST_F(PrintToolDlgTest, CustomRowsAreAddedRenamedAndDeletedThroughTheirTableRecords)
{
    auto dialog = open();
    auto* name = child<QLineEdit>(*dialog, "nameEdit");
    auto* remove = child<QPushButton>(*dialog, "deleteButton");
    child<QPushButton>(*dialog, "addButton")->click();
    // The new row is selected and shows its default name; the name field and Delete are enabled
    // for a custom row.
    EXPECT_EQ(dialog->selectedRow(), 16);
    EXPECT_EQ(name->text(), qrl::text(2369));
    EXPECT_TRUE(name->isEnabled() && remove->isEnabled());

    // Typing renames the row as each key arrives, without a save.
    type(name, QStringLiteral("Logo"));
    EXPECT_EQ(list(*dialog)->item(16)->text(), QStringLiteral("Logo"));
    dialog->SetCustomText(16, QByteArray("!R! CALL LOGO; EXIT;"));
    QByteArray text;
    // FindCustomText reads the text of the selected row, still row 16 here.
    ASSERT_TRUE(dialog->FindCustomText(text));
    EXPECT_EQ(text, QByteArray("!R! CALL LOGO; EXIT;"));
    check(*dialog, 16);

    // Deleting the starter row: the rows below it keep their own records.
    list(*dialog)->setCurrentRow(15);
    remove->click();
    EXPECT_EQ(dialog->selectedRow(), 14);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(name->text().isEmpty());
    // The Logo row has moved up to index 15 and still returns its own text, so the records follow
    // the rows rather than their positions.
    list(*dialog)->setCurrentRow(15);
    ASSERT_TRUE(dialog->FindCustomText(text));
    EXPECT_EQ(text, QByteArray("!R! CALL LOGO; EXIT;"));

    const PrintToolsData data = dialog->toolData();
    ASSERT_EQ(data.macros.size(), 1u);
    EXPECT_EQ(data.macros[0],
              (PrintToolsData::Macro{QStringLiteral("Logo"), QByteArray("!R! CALL LOGO; EXIT;")}));
    // Its check moved with it, so a send with family 0 carries only the Logo text.
    ASSERT_TRUE(dialog->SendTools(QStringLiteral("FS-1"), QString(), 0));
    EXPECT_EQ(spooler.jobs().back().bytes, "!R! CALL LOGO; EXIT;");

    // A deleted checked row is neither saved nor sent.
    remove->click();
    EXPECT_TRUE(dialog->toolData().macros.empty());
    EXPECT_TRUE(dialog->checkedTools().empty());
    EXPECT_FALSE(child<QPushButton>(*dialog, "sendButton")->isEnabled());
}

TEST_F(PrintToolDlgTest, ACustomNameTakesSingleByteCharactersOnlyAndIsSavedInThem)
{
    auto dialog = open();
    auto* name = child<QLineEdit>(*dialog, "nameEdit");
    child<QPushButton>(*dialog, "addButton")->click();
    // Starts the message record empty, so the expected list below holds only what typing shows.
    ui.clear();
    // The euro sign and the Polish letter have no single byte: each is refused as it is typed.
    type(name, QStringLiteral("Caf\u00e9\u20ac \u0142"));
    // The two refused characters leave the Latin-1 letter and the space, and the row text follows
    // the field.
    EXPECT_EQ(name->text(), QStringLiteral("Caf\u00e9 "));
    EXPECT_EQ(list(*dialog)->item(16)->text(), QStringLiteral("Caf\u00e9 "));
    EXPECT_EQ(ui.texts(), (QStringList{qrl::text(9081), qrl::text(9081)}));
    qrl::test::saveScreenshot(dialog.get(), QStringLiteral("print_tools_custom_name.png"));
    ASSERT_TRUE(dialog->SaveChanges());
    // The saved file holds the name in single bytes: the accented letter is the one byte 0xE9
    // inside the custom macro's bracketed entry.
    EXPECT_NE(qrl::test::readFile(dir.file("tooldata.dat")).find("[CUSTOM_MCRO|Caf\xe9 ]"),
              std::string::npos);
}

TEST_F(PrintToolDlgTest, ANameTwiceInTheListStopsSavingSendingAndTheEditor)
{
    auto dialog = open();
    // A first save on the fresh dialog gives the file contents that every later refusal must leave
    // untouched.
    ASSERT_TRUE(dialog->SaveChanges());
    const std::string before = qrl::test::readFile(dataPath.toStdString());
    child<QPushButton>(*dialog, "addButton")->click();
    // The test expects this typed name to appear twice in the list once the new row takes it.
    type(child<QLineEdit>(*dialog, "nameEdit"), QStringLiteral("CUSTOM macro #1"));
    check(*dialog, 0);

    const QString message = QStringLiteral("CUSTOM macro #1") + qrl::text(3040);
    // The current row is moved away first, so the jump back to row 16 shows that a failed save
    // selects the newly named row.
    list(*dialog)->setCurrentRow(0);
    EXPECT_FALSE(dialog->SaveChanges());
    EXPECT_EQ(dialog->selectedRow(), 16);
    // Send and activating row 15 are refused the same way, giving three equal messages and no
    // recorded dialog.
    child<QPushButton>(*dialog, "sendButton")->click();
    dialog->activateRow(15);
    EXPECT_EQ(ui.texts(), (QStringList{message, message, message}));
    EXPECT_TRUE(dialog->opened.isEmpty());
    EXPECT_EQ(qrl::test::readFile(dataPath.toStdString()), before);
}

TEST_F(PrintToolDlgTest, ActivatingARowOpensItsDialog)
{
    auto dialog = open();
    dialog->show();
    auto* rows = list(*dialog);
    // Of the four rows activated with Return, only two record a dialog, the call-macro one before
    // the editor for row 15; Send records the third.
    for (const int row : {0, 12, 13, 15}) {
        rows->setCurrentRow(row);
        press(rows, Qt::Key_Return);
    }
    check(*dialog, 1);
    child<QPushButton>(*dialog, "sendButton")->click();
    EXPECT_EQ(dialog->opened,
              (QStringList{QStringLiteral("call"), QStringLiteral("edit 15"), QStringLiteral("send")}));
    EXPECT_TRUE(dialog->isVisible()); // Enter never closes the dialog

    // Row 14 chooses the file to send, starting from the path saved last.
    const QString saved = QString::fromStdString(dir.file("saved.prn"));
    // Written before open() so the new dialog loads a MACRO_FILE entry holding the saved path,
    // with the call-macro entries empty; assigning to dialog destroys the first one.
    qrl::test::writeFile(dataPath.toStdString(), "[CALL_MCRO]\r\n[CALL_PARAM]\r\n[CALL_RPT]\r\n[MACRO_FILE]" +
                                                     saved.toStdString() + "\r\n");
    dialog = open();
    const QString chosen = QString::fromStdString(dir.file("logo.prn"));
    // The scripted interface answers the next file dialog with this path.
    ui.file(chosen);
    dialog->activateRow(14);
    ASSERT_EQ(ui.dialogs().size(), 1);
    const qrl::FileDialogRequest& request = ui.dialogs()[0].request;
    EXPECT_EQ(ui.dialogs()[0].kind, QStringLiteral("open"));
    EXPECT_EQ(request.title, QStringLiteral("File to send"));
    EXPECT_EQ(request.filter,
              QStringLiteral("All Files (*.*)|*.*|Tellurade File (*.tlr)|*.tlr| PCL File (*.pcl)|*.pcl||"));
    // The open dialog starts from the path loaded from the data file and accepts only a file that
    // exists.
    EXPECT_EQ(request.fileName, saved);
    EXPECT_TRUE(request.mustExist);
    EXPECT_EQ(dialog->chosenFile(), chosen);
    EXPECT_EQ(child<QLabel>(*dialog, "fileNameLabel")->text(), chosen);
    EXPECT_EQ(dialog->toolData().fileToSend, chosen);

    // A path the tool data file cannot hold is refused, not cut.
    ui.file(QStringLiteral("/") + QString(300, QLatin1Char('p')));
    dialog->activateRow(14);
    EXPECT_EQ(dialog->chosenFile(), chosen);
    EXPECT_EQ(ui.shown().size(), 1);
}

TEST_F(PrintToolDlgTest, ToolTipsAndPlacementAreStoredWhenTheDialogCloses)
{
    const QString options = QStringLiteral("Options");
    const QString mask = QStringLiteral("PrintToolsOptions");
    auto dialog = open();
    auto* tips = child<QCheckBox>(*dialog, "toolTipsCheck");
    EXPECT_TRUE(tips->isChecked()); // the default mask has bit 31 set
    EXPECT_TRUE(dialog->options().toolTips);

    dialog->setGeometry(40, 50, 520, 430);
    tips->setChecked(false);
    EXPECT_FALSE(dialog->options().toolTips);
    // Rejecting the dialog writes both the options mask and the window placement.
    dialog->reject();
    EXPECT_EQ(profile.getInt(options, mask, -1), 0); // 0x80000000 & 0x0FFFFFFF
    qrl::WindowPlacement stored;
    ASSERT_TRUE(CWinPlacement().LoadWindowPlacement(QStringLiteral("Print Tools"), stored));
    EXPECT_EQ(stored, qrl::captureWindowPlacement(dialog.get()));

    // A stored mask of 0x12345678 has bit 31 clear, so the next dialog opens with tool tips off.
    profile.setInt(options, mask, 0x12345678);
    dialog = open();
    EXPECT_EQ(qrl::captureWindowPlacement(dialog.get()), stored);
    tips = child<QCheckBox>(*dialog, "toolTipsCheck");
    EXPECT_FALSE(tips->isChecked());
    tips->setChecked(true);
    dialog->reject();
    // Turning tips on sets bit 31 and keeps the other bits: 0x12345678 | 0x80000000 = 0x92345678.
    EXPECT_EQ(static_cast<unsigned>(profile.getInt(options, mask, 0)), 0x92345678u);
}

TEST_F(PrintToolDlgTest, ToolTipsShowTheHelpTextOfTheRowUnderThePointer)
{
    auto dialog = open();
    // Shown so the list lays out its rows and visualItemRect gives real positions.
    dialog->show();
    auto* rows = list(*dialog);
    const QPoint onRow = rows->visualItemRect(rows->item(3)).center();
    // A tool tip event at the centre of row 3, sent to the viewport with the local and global
    // points the event needs.
    QHelpEvent help(QEvent::ToolTip, onRow, rows->viewport()->mapToGlobal(onRow));
    QCoreApplication::sendEvent(rows->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), qrl::text(2275));

    // Switched off, the row under the pointer shows nothing.
    child<QCheckBox>(*dialog, "toolTipsCheck")->setChecked(false);
    // Row 5 is used after switching off; its help text, id 2280, must not show.
    const QPoint onOther = rows->visualItemRect(rows->item(5)).center();
    QHelpEvent other(QEvent::ToolTip, onOther, rows->viewport()->mapToGlobal(onOther));
    QCoreApplication::sendEvent(rows->viewport(), &other);
    EXPECT_NE(QToolTip::text(), qrl::text(2280));

    // The dialog as the user sees it, for a look by eye; kept beside the build, not in the sources.
    check(*dialog, 0);
    check(*dialog, 2);
    // Resized to its size hint so the image shows rows 0 and 2 checked at the dialog's natural
    // size.
    dialog->resize(dialog->sizeHint());
    EXPECT_TRUE(dialog->grab().save(QStringLiteral(QUORLYN_BIN_DIR "/../printer-tools-dialog.png")));
}
