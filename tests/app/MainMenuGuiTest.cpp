// The main window as the user drives it: the commands of its menus with their keys, the dialogs
// they open, the recent-file list, Save As and closing with modified projects.
#include "AppTextIds.h"
#include "BitmapImages.h"
#include "BitmaptoMacroDlg.h"
#include "CChildFrame.h"
#include "CMacroSelectDlg.h"
#include "CMainFrame.h"
#include "CPrintRes.h"
#include "CPrintSetupDlg.h"
#include "CPrintToolDlg.h"
#include "CProperties.h"
#include "CQuorlyn32App.h"
#include "CQuorlyn32View.h"
#include "CUnknownExtDlg.h"
#include "CommandIds.h"
#include "ExportFile.h"
#include "FrameActions.h"
#include "HandOverClient.h"
#include "ModalSteps.h"
#include "PlatformTextIds.h"
#include "PrintSetup.h"
#include "ProgramFiles.h"
#include "ProjectTextIds.h"
#include "QtAppShell.h"
#include "QtUserInterface.h"
#include "RecordingSpooler.h"
#include "Screenshot.h"
#include "StringTable.h"
#include "TextFormat.h"
#include "ViewTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <iterator>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <utility>

namespace {

using qrl::test::onNextModal;

// Types `name` into the name box of the next Qt file dialog and presses Enter; a dialog still up
// after that is cancelled. `typedIn` tells that the dialog came.
void typeIntoNextFileDialog(const QString& name, bool& typedIn, const QString& screenshot = {},
                            bool* buttonEnabled = nullptr)
{
    // name, screenshot and buttonEnabled are captured by value because the lambda runs when the
    // dialog opens, after this function has returned. typedIn and *buttonEnabled must outlive that
    // moment.
    onNextModal([&typedIn, name, screenshot, buttonEnabled](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Only a Qt widget file dialog has the fileNameEdit child. Any other modal is just
        // rejected below, and typedIn stays false.
        if (qobject_cast<QFileDialog*>(modal) && edit) {
            edit->setText(name);
            if (buttonEnabled) {
                // The Open button is read after the text is set, so its state reflects the name
                // just typed.
                auto* box = modal->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                *buttonEnabled = box && box->button(QDialogButtonBox::Open) &&
                                 box->button(QDialogButtonBox::Open)->isEnabled();
            }
            if (!screenshot.isEmpty())
                qrl::test::saveScreenshot(modal, screenshot);
            // Return accepts the dialog as a user would, so the dialog's own reading of the typed
            // name is what the tests exercise.
            QTest::keyClick(edit, Qt::Key_Return);
            typedIn = true;
        }
        // A dialog that refused the name, or a modal that is no file dialog, is still up here;
        // rejecting it keeps the test from hanging.
        if (modal->isVisible())
            static_cast<QDialog*>(modal)->reject();
    });
}

// The program as it starts (without a project), on a private directory that is also its program
// directory.
class MainMenuTest : public qrl::test::viewtest::ViewTest {
protected:
    void SetUp() override
    {
        // Written before InitInstance, which reads the profile while it starts.
        profile.setInt(QStringLiteral("Settings"), QStringLiteral("StartUp Options"), 2);
        // The program path lies inside the private directory, which makes that directory the
        // program directory as well.
        ASSERT_TRUE(app->InitInstance(qtShell, QString::fromStdString(cwd.file("Quorlyn32")), {}));
        frame = qtShell.mainFrame();
        ASSERT_NE(frame, nullptr);
        // Cleared so that Paste is judged against an empty clipboard, as the enabling table
        // expects.
        QGuiApplication::clipboard()->clear();
    }
    // PrintSetup keeps its choice from one setup dialog to the next. It is forgotten after each
    // test so that no test starts with another test's printer.
    void TearDown() override { PrintSetup::forget(); }

    // The menu bar's menu of that object name, opened and closed again as the user would, so
    // that its entries are brought up to date.
    QMenu* openMenu(const char* objectName)
    {
        // Menus are looked up by object name, so a translated title has no effect on the lookup.
        auto* menu = frame->menuBar()->findChild<QMenu*>(QString::fromLatin1(objectName));
        if (menu) {
            menu->popup(frame->mapToGlobal(QPoint(0, 0)));
            menu->hide();
        }
        return menu;
    }

    // The entry of `id` in that menu; nullptr when the menu does not hold it.
    QAction* menuEntry(const char* menuName, int id)
    {
        QMenu* menu = openMenu(menuName);
        if (!menu)
            return nullptr;
        // Entries are matched by the command id stored in their data, not by their text.
        // Separators are skipped because their data converts to 0.
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->data().toInt() == id)
                return a;
        return nullptr;
    }

    // A project window on a modified project with one program file, its row selected.
    CQuorlyn32View* openProjectWithSelectedRow(const std::string& file)
    {
        auto project = std::make_unique<qrl::test::viewtest::OpenDoc>();
        project->GetProjSett().m_medium = kHardDisk;
        ResourceKind kind = kKindNone;
        EXPECT_TRUE(project->AddFile(makeFile(file, "data"), kind));
        qtShell.showProject(std::move(project));
        // The shown project becomes the active child, so its view is the one just made.
        auto* view = qobject_cast<CQuorlyn32View*>(frame->activeChild()->view());
        // One row is selected so that the commands that act on a selection have something to act
        // on.
        view->listView()->selectionModel()->select(view->model()->index(0, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Marked modified after the file is added, so that closing and exiting ask whether to
        // save.
        view->GetDocument()->SetModifiedFlag(true);
        return view;
    }

    // Drops `file` from the desktop onto the main window's free area, outside every project window.
    void dropOnFreeArea(const QString& file)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QWidget* area = frame->mdiArea()->viewport();
        // The search starts at the bottom-right corner. While that point lies on a child window,
        // the loops try points 10 pixels apart, row by row, beginning at (0,0). Each point is
        // tested one step after it is set, so the first uncovered point found ends both loops.
        QPoint free(area->width() - 1, area->height() - 1);
        for (int y = 0; y < area->height() && area->childAt(free); y += 10)
            for (int x = 0; x < area->width() && area->childAt(free); x += 10)
                free = QPoint(x, y);
        // Fails when every point tried lies on a project window.
        ASSERT_EQ(area->childAt(free), nullptr);
        // The enter event must be accepted first, as a real drag delivers a drop only to a widget
        // that accepted the enter event.
        QDragEnterEvent enter(free, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(free, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &dropped);
        // Anything the drop handler posted runs here, before the caller looks at the windows.
        QApplication::processEvents();
    }

    QtAppShell qtShell;
    CMainFrame* frame = nullptr;
};

} // namespace

TEST_F(MainMenuTest, EveryCommandStandsInItsMenuWithItsTextKeyAndEnabling)
{
    // One row per menu command: its menu, its text with mnemonic, its shortcuts, and whether it is
    // enabled with no project and with one.
    struct Row {
        const char* menu;
        int id;
        const char* text;
        QList<QKeySequence> keys;
        bool enabledWithoutProject;
        bool enabledWithProject; // a modified project, one row selected, nothing on the clipboard
    };
    const QList<QKeySequence> none;
    // Desktop keys come from the platform's standard bindings, so the expected list matches
    // whatever the platform binds, including nothing.
    const auto desktop = [](QKeySequence::StandardKey key) { return QKeySequence::keyBindings(key); };
    const auto own = [](const char* key) {
        return QList<QKeySequence>{QKeySequence(QString::fromLatin1(key))};
    };
    const Row rows[] = {
        {"menuFile", 57600, "&New Project", desktop(QKeySequence::New), true, true},
        {"menuFile", 57601, "&Open Project...", desktop(QKeySequence::Open), true, true},
        {"menuFile", 57603, "&Save Project", desktop(QKeySequence::Save), false, true},
        {"menuFile", 57604, "Save &As...", none, false, true},
        {"menuFile", 32799, "P&references...", none, true, true},
        {"menuFile", 57606, "P&rint Setup...", none, true, true},
        {"menuFile", 57665, "E&xit", desktop(QKeySequence::Quit), true, true},
        {"menuEdit", 57635, "Cu&t", desktop(QKeySequence::Cut), false, true},
        {"menuEdit", 57634, "&Copy", desktop(QKeySequence::Copy), false, true},
        {"menuEdit", 57637, "&Paste", desktop(QKeySequence::Paste), false, false},
        {"menuEdit", 32775, "&Delete", desktop(QKeySequence::Delete), false, true},
        {"menuEdit", 32848, "&Select All", desktop(QKeySequence::SelectAll), false, true},
        {"menuView", 32788, "Lar&ge Icons", none, false, true},
        {"menuView", 32789, "S&mall Icons", none, false, true},
        {"menuView", 32790, "&List", none, false, true},
        {"menuView", 32791, "&Details", none, false, true},
        {"menuProject", 32771, "&Add...", none, false, true},
        {"menuProject", 32800, "P&roperties...", none, false, true},
        {"menuProject", 32797, "&Build...", own("Ctrl+B"), false, true},
        {"menuProject", 32798, "Se&ttings...", none, false, true},
        {"menuProject", 32845, "&Print...", none, false, true},
        {"menuTools", 32849, "Printer Too&ls...", own("Ctrl+L"), false, true},
        {"menuTools", 32851, "&Multi-Part Form Creator...", none, false, true},
        {"menuTools", 32852, "&EMCR Creator...", none, false, true},
        {"menuTools", 32873, "&VORL Font Downloader...", none, false, true},
        {"menuTools", 32855, "&Font Editor...", none, false, true},
        {"menuTools", 32856, "F&orm Designer...", none, false, true},
        {"menuTools", 32857, "Macro &Viewer...", none, false, true},
        {"menuTools", 32858, "&Card Manager...", none, false, true},
        {"menuTools", 32859, "Printer &Monitor...", none, false, true},
        {"menuTools", 32860, "&Network Setup...", none, false, true},
        {"menuHelp", 57664, "&About Quorlyn32...", none, true, true},
    };
    // The table is checked twice: first alone, then after a project is opened, which stays open
    // for the second pass.
    for (const bool withProject : {false, true}) {
        if (withProject)
            openProjectWithSelectedRow("setup.prg");
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << r.id << (withProject ? " with a project" : " alone"));
            // ASSERT, because a missing entry would be dereferenced on the next lines.
            QAction* a = menuEntry(r.menu, r.id);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->text(), QString::fromLatin1(r.text));
            EXPECT_EQ(a->shortcuts(), r.keys);
            EXPECT_EQ(a->isEnabled(), withProject ? r.enabledWithProject : r.enabledWithoutProject);
        }
    }
    // Every command the menu bar holds has its row above: an entry added without one fails here.
    int commands = 0;
    for (const QAction* entry : frame->menuBar()->actions()) {
        const QMenu* menu = entry->menu();
        // Each entry of the menu bar must carry a submenu; the submenu is dereferenced just below.
        ASSERT_NE(menu, nullptr) << entry->text().toStdString();
        for (const QAction* a : menu->actions()) {
            const int id = a->data().toInt();
            // Recent-file entries vary with the list, so they are skipped. They use the ids from
            // kFirstRecentFile up to kFirstRecentFile + kRecentFileCount - 1.
            if (a->isSeparator() || (id >= qrl::cmd::kFirstRecentFile &&
                                     id < qrl::cmd::kFirstRecentFile + FrameActions::kRecentFileCount))
                continue;
            ++commands;
            EXPECT_TRUE(std::any_of(
                std::begin(rows), std::end(rows),
                [&](const Row& r) { return menu->objectName() == QLatin1String(r.menu) && r.id == id; }))
                << menu->objectName().toStdString() << " holds " << id << " without a row";
        }
    }
    // With the lookups above, the count shows that the bar holds exactly the table's commands:
    // none missing, none extra, none twice.
    EXPECT_EQ(commands, static_cast<int>(std::size(rows)));

    // A key on two commands would reach neither of them.
    QList<QKeySequence> keys;
    // All of the window's actions are searched, not only the menu entries, so a window-level key
    // that clashes with a menu key is also caught.
    for (const QAction* a : frame->findChildren<QAction*>()) {
        for (const QKeySequence& key : a->shortcuts()) {
            EXPECT_FALSE(keys.contains(key)) << key.toString().toStdString();
            keys.append(key);
        }
    }
    // Shows that the collection saw at least this key, so the duplicate check cannot pass on an
    // empty list.
    EXPECT_TRUE(keys.contains(QKeySequence(QStringLiteral("Ctrl+B"))));
    QMenu* tools = openMenu("menuTools");
    // The offset only places the menu for the screenshot.
    tools->popup(frame->mapToGlobal(QPoint(200, 40)));
    qrl::test::saveScreenshot(tools, QStringLiteral("menu-tools.png"));
    tools->hide();
}

TEST_F(MainMenuTest,
       PreferencesAndPrintSetupOpenOverTheMainWindowAndThePrintedListUsesTheSetupsPrinterAndPage)
{
    QString seen;
    // The handler checks the dialog's type and its parent, then rejects whatever came so that the
    // trigger returns.
    onNextModal([&](QWidget* modal) {
        if (qobject_cast<CProperties*>(modal) && modal->parentWidget() == frame)
            seen = QStringLiteral("preferences");
        static_cast<QDialog*>(modal)->reject();
    });
    menuEntry("menuFile", qrl::cmd::kPreferences)->trigger();
    EXPECT_EQ(seen, QStringLiteral("preferences"));

    // The setup chooses the printer as well as its paper and orientation.
    qrl::RecordingSpooler spooler;
    // A recording spooler with two printers is installed; the spooler it replaces is kept so that
    // it can be put back.
    spooler.addPrinter("fs");
    spooler.addPrinter("lab");
    spooler.setDefaultPrinter("fs");
    qrl::Spooler* systems = qrl::setSpooler(&spooler);
    seen.clear();
    QString offered;
    onNextModal([&](QWidget* modal) {
        auto* printers = modal->findChild<QComboBox*>(QStringLiteral("printerCombo"));
        auto* paper = modal->findChild<QComboBox*>(QStringLiteral("paperCombo"));
        auto* landscape = modal->findChild<QRadioButton*>(QStringLiteral("landscape"));
        if (qobject_cast<CPrintSetupDlg*>(modal) && modal->parentWidget() == frame && printers && paper &&
            landscape) {
            seen = QStringLiteral("print setup");
            offered = printers->currentText();
            // A printer other than the default, A5 paper and landscape are chosen, so each part of
            // the choice can be checked afterwards.
            printers->setCurrentIndex(printers->findText(QStringLiteral("lab")));
            paper->setCurrentIndex(paper->findText(QPageSize(QPageSize::A5).name()));
            landscape->click();
            qrl::test::saveScreenshot(modal, QStringLiteral("print-setup.png"));
        }
        // Accepted, unlike the preferences dialog, so the choice is stored.
        static_cast<QDialog*>(modal)->accept();
    });
    menuEntry("menuFile", qrl::cmd::kFilePrintSetup)->trigger();
    EXPECT_EQ(seen, QStringLiteral("print setup"));
    EXPECT_EQ(offered, QStringLiteral("fs")) << "the default printer first";
    EXPECT_EQ(PrintSetup::choice().printerName, QStringLiteral("lab"));
    // A list printed now takes its page layout from the stored setup.
    const CPrintRes list(doc, frame);
    EXPECT_EQ(list.printer()->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(list.printer()->pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));

    // The next setup opens on the remembered choice, and Cancel keeps it as it was.
    onNextModal([&offered](QWidget* modal) {
        offered = modal->findChild<QComboBox*>(QStringLiteral("printerCombo"))->currentText();
        if (auto* portrait = modal->findChild<QRadioButton*>(QStringLiteral("portrait")))
            portrait->click();
        static_cast<QDialog*>(modal)->reject();
    });
    menuEntry("menuFile", qrl::cmd::kFilePrintSetup)->trigger();
    // The original spooler goes back once the last dialog has run.
    qrl::setSpooler(systems);
    EXPECT_EQ(offered, QStringLiteral("lab"));
    // Still landscape despite the portrait click.
    EXPECT_EQ(PrintSetup::newPrinter()->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(PrintSetup::choice().printerName, QStringLiteral("lab"));
}

TEST_F(MainMenuTest, RecentFilesStandInTheFileMenuAndOpenTheirProject)
{
    const QString saved = QString::fromStdString(cwd.file("kept.prj"));
    // The project really exists on disk, so its recent entry can open it.
    ASSERT_TRUE(doc.OnSaveDocument(saved));
    const QString gone = QString::fromStdString(cwd.file("gone.prj"));
    // gone.prj is never written. It is added first so that the saved project is newest and takes
    // position 1.
    app->recentFiles().add(gone);
    app->recentFiles().add(saved);

    const int first = qrl::cmd::kFirstRecentFile;
    QAction* newest = menuEntry("menuFile", first);
    ASSERT_NE(newest, nullptr);
    EXPECT_TRUE(newest->isVisible());
    // The entry text is "&n ", then the full path, with n counting from 1, newest first.
    EXPECT_EQ(newest->text(), QStringLiteral("&1 ") + saved);
    EXPECT_EQ(menuEntry("menuFile", first + 1)->text(), QStringLiteral("&2 ") + gone);
    // A third slot exists but stays hidden while the list holds two paths.
    EXPECT_FALSE(menuEntry("menuFile", first + 2)->isVisible());
    QMenu* file = openMenu("menuFile");
    file->popup(frame->mapToGlobal(QPoint(0, 40)));
    qrl::test::saveScreenshot(file, QStringLiteral("menu-file-recent.png"));
    file->hide();

    newest->trigger();
    ASSERT_NE(frame->activeChild(), nullptr);
    auto* view = qobject_cast<CQuorlyn32View*>(frame->activeChild()->view());
    EXPECT_EQ(view->GetDocument()->GetPathName(), saved);

    // A project that is no longer there is told by the open and leaves the list.
    ui.clear();
    // The second entry names the file that was never written.
    menuEntry("menuFile", first + 1)->trigger();
    EXPECT_EQ(ui.shown().size(), 1);
    // The failed open removes the missing path, leaving only the saved project.
    EXPECT_EQ(app->recentFiles().entries(), QStringList{saved});
    EXPECT_FALSE(menuEntry("menuFile", first + 1)->isVisible());
    // Only the window opened from the first entry exists; the failed open adds none.
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);
}

TEST_F(MainMenuTest, CompanionMissingFromToolsIsToldWithThePathLookedFor)
{
    openProjectWithSelectedRow("setup.prg");
    ui.clear();
    // The expected message names the exact path looked for under the program directory.
    menuEntry("menuTools", qrl::cmd::kFirstCompanion)->trigger();
    EXPECT_EQ(ui.texts(),
              QStringList{QStringLiteral("The program is not installed. It was looked for as:\n") +
                          dirPath() + QStringLiteral("/Tools/FontEditor/fonteditor")});
}

// A companion others may change, chosen from the menu, is not started: a box names it and why.
TEST_F(MainMenuTest, ACompanionOthersMayChangeIsNotStartedAndTheBoxNamesIt)
{
    // The companion is written at the very path the program looks for.
    const QString companion = dirPath() + QStringLiteral("/Tools/FontEditor/fonteditor");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(companion).path()));
    qrl::test::writeFile(companion.toStdString(), "#!/bin/sh\n");
    // Mode 0777 lets group and others write the file, which is the condition behind the refusal.
    ASSERT_EQ(::chmod(QFile::encodeName(companion).constData(), 0777), 0);
    qrl::test::RecordingLauncher launcher;
    openProjectWithSelectedRow("setup.prg");
    ui.clear();
    menuEntry("menuTools", qrl::cmd::kFirstCompanion)->trigger();
    EXPECT_TRUE(launcher.started.isEmpty());
    // The expected text is built from the same text ids and formatter, so the check covers the
    // parts and their order rather than the wording.
    EXPECT_EQ(ui.texts(),
              QStringList{qrl::formatText(qrl::text(qrl::ids::kCompanionRefused),
                                          {companion, qrl::text(qrl::ids::kProgramFileOthersMayWrite)})});
}

TEST_F(MainMenuTest, SaveAsTakesTheNameAsTypedAndGivesOneWithoutExtensionTheProjectExtension)
{
    struct Row {
        const char* typed;
        const char* saved;
    };
    // A plain name gets .prj added; a name with a non-ASCII letter, a space and quotes keeps all
    // of them and gets .prj; a quoted name that already ends in .prj is kept exactly as typed.
    const Row rows[] = {
        {"newname", "newname.prj"},
        {"B\u00fcro \"Nord\"", "B\u00fcro \"Nord\".prj"},
        {"\"Nord\".prj", "\"Nord\".prj"},
    };
    const QString dir = QString::fromStdString(cwd.file(""));
    qrl::QtUserInterface dialogs;
    // The real Qt dialogs replace the scripted user interface for Save As; the scripted one is
    // kept so it can be restored.
    qrl::UserInterface* scripted = qrl::setUi(&dialogs);
    for (const Row& row : rows) {
        // Each row opens a fresh project, which is the active window Save As acts on.
        openProjectWithSelectedRow("setup.prg");
        bool typedIn = false;
        typeIntoNextFileDialog(dir + QString::fromUtf8(row.typed), typedIn);
        menuEntry("menuFile", qrl::cmd::kFileSaveAs)->trigger();
        const QString saved = dir + QString::fromUtf8(row.saved);
        EXPECT_TRUE(typedIn) << row.typed;
        EXPECT_TRUE(QFileInfo::exists(saved)) << row.typed;
        auto* view = qobject_cast<CQuorlyn32View*>(frame->activeChild()->view());
        EXPECT_EQ(view->GetDocument()->GetPathName(), saved) << row.typed;
    }
    // The quotes were never read as delimiters: a bare Nord.prj was never written.
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("Nord.prj")));

    // The open dialogs take such a name as typed as well: where one file is asked for, and where
    // several are when a file of that whole name is there.
    qrl::setUi(scripted);
    const QString quoted = dir + QString::fromUtf8(rows[1].saved);
    qrl::FileDialogRequest request;
    request.directory = dir;
    bool typedIn = false;
    bool openEnabled = false;
    // The file saved under the quoted name exists, and the Open button must be enabled for it.
    typeIntoNextFileDialog(quoted, typedIn, QStringLiteral("open-quoted-name.png"), &openEnabled);
    EXPECT_EQ(dialogs.openFileName(request), std::optional<QString>(quoted));
    EXPECT_TRUE(openEnabled);
    typeIntoNextFileDialog(quoted, typedIn);
    EXPECT_EQ(dialogs.openFileNames(request), std::optional<QStringList>(QStringList{quoted}));
    // Names in quotes that are no file are the list of files they name.
    typeIntoNextFileDialog(QStringLiteral("\"newname.prj\""), typedIn);
    EXPECT_EQ(dialogs.openFileNames(request),
              std::optional<QStringList>(QStringList{dir + QStringLiteral("newname.prj")}));
}

TEST_F(MainMenuTest, FileDialogsStartInTheHomeFolderOrTheOneLastChosenNeverTheWorkingFolder)
{
    // The working folder is the private directory; home and the folder chosen are folders of their own.
    const QString home = dirPath() + QStringLiteral("/home");
    const QString chosen = dirPath() + QStringLiteral("/chosen");
    ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(chosen));
    // HOME points into the private directory for this test; the old value is put back at the end.
    const QByteArray ownHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    qrl::QtUserInterface dialogs;
    qrl::UserInterface* scripted = qrl::setUi(&dialogs);
    openProjectWithSelectedRow("setup.prg");
    QStringList started;
    // Each road is preceded by a handler that records the dialog's starting folder and cancels the
    // dialog.
    const auto noteStart = [&started] {
        onNextModal([&started](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal))
                started.append(dialog->directory().absolutePath());
            static_cast<QDialog*>(modal)->reject();
        });
    };
    // Asks for an export file for an EPROM build; with the dialog cancelled it yields nothing, as
    // the road checks.
    const auto buildOutput = [] {
        qrl::build::BuildOptions options;
        options.target = qrl::build::BuildTarget::Eprom;
        QString name = QStringLiteral("image");
        return qrl::build::SelectExportFile(options, QString(), name);
    };
    const std::function<void()> roads[] = {
        [this] { frame->commandAction(qrl::cmd::kAddResource)->trigger(); },
        [this] { frame->commandAction(qrl::cmd::kFileSaveAs)->trigger(); },
        [&buildOutput] { EXPECT_FALSE(buildOutput()); },
    };
    for (const auto& road : roads) {
        noteStart();
        road();
    }
    // All three dialogs started in the new home, not in the working folder, which is the private
    // directory.
    EXPECT_EQ(started, QStringList(3, home));

    // Once a file was chosen in a folder, the dialogs that name none start there.
    bool typedIn = false;
    // Saving into chosen/ makes that the last folder chosen and moves the project there.
    typeIntoNextFileDialog(chosen + QStringLiteral("/kept.prj"), typedIn);
    frame->commandAction(qrl::cmd::kFileSaveAs)->trigger();
    ASSERT_TRUE(typedIn);
    started.clear();
    for (const auto& road : roads) {
        noteStart();
        road();
    }
    // Save As starts beside the project it saves.
    EXPECT_EQ(started, QStringList(3, chosen));
    // Both replacements are undone only after the last dialog has run.
    qrl::setUi(scripted);
    qputenv("HOME", ownHome);
}

TEST_F(MainMenuTest, CancelOnTheFirstModifiedProjectStopsTheWholeClose)
{
    openProjectWithSelectedRow("one.prg");
    openProjectWithSelectedRow("two.prg");
    ASSERT_EQ(frame->mdiArea()->subWindowList().size(), 2);

    // The scripted UI answers Cancel to the first save question.
    ui.answer(qrl::Answer::Cancel);
    menuEntry("menuFile", qrl::cmd::kAppExit)->trigger();
    EXPECT_EQ(ui.shown().size(), 1) << "only the first project was asked";
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 2);
    EXPECT_TRUE(frame->isVisible());

    // No to both: the projects close unsaved and so does the window.
    ui.clear();
    ui.answer(qrl::Answer::No);
    ui.answer(qrl::Answer::No);
    // close() returns true when the close was accepted.
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(ui.shown().size(), 2);
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(frame->isVisible());
    // Closing the window writes its placement to the profile.
    EXPECT_TRUE(profile.contains(QStringLiteral("Settings"), QStringLiteral("WinPlacement")));
}

TEST_F(MainMenuTest, EveryProjectIsAskedBeforeAnyClosesAndCancelKeepsThemAllOpen)
{
    // The first project is left unmodified, so only the second is asked about; Untitled is the
    // never-saved project's name.
    openProjectWithSelectedRow("one.prg")->GetDocument()->SetModifiedFlag(false);
    openProjectWithSelectedRow("two.prg");
    // Made the active window so that a key sequence sent to it reaches its shortcuts.
    QApplication::setActiveWindow(frame);

    // The desktop's Quit key (Ctrl+Q); the offscreen platform binds none, so there the menu entry.
    QAction* exit = menuEntry("menuFile", qrl::cmd::kAppExit);
    ui.answer(qrl::Answer::Cancel);
    if (!exit->shortcut().isEmpty())
        QTest::keySequence(frame, exit->shortcut());
    else
        exit->trigger();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Save changes to Untitled?")});
    // Cancel stops the exit before any window closes, so the unmodified project stays as well.
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 2) << "the unmodified project stays open too";
    EXPECT_TRUE(frame->isVisible());

    // An answer given already is asked again after a later Cancel: No to the first drops nothing.
    CQuorlyn32View* first = qobject_cast<CQuorlyn32View*>(
        qobject_cast<CChildFrame*>(frame->mdiArea()->subWindowList(QMdiArea::CreationOrder).first())->view());
    first->GetDocument()->SetModifiedFlag(true);
    ui.clear();
    // No to the first question, Cancel to the second.
    ui.answer(qrl::Answer::No);
    ui.answer(qrl::Answer::Cancel);
    menuEntry("menuFile", qrl::cmd::kAppExit)->trigger();
    EXPECT_EQ(ui.shown().size(), 2);
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 2);
    // Still modified: the No was not acted on, because the exit as a whole was cancelled.
    EXPECT_TRUE(first->GetDocument()->IsModified());

    // No to both: each is asked once, and all close.
    ui.clear();
    ui.answer(qrl::Answer::No);
    ui.answer(qrl::Answer::No);
    menuEntry("menuFile", qrl::cmd::kAppExit)->trigger();
    EXPECT_EQ(ui.shown().size(), 2);
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(MainMenuTest, ANoGivenToAQuitThatWasCancelledIsNotRememberedWhenTheWindowClosesLater)
{
    CQuorlyn32View* first = openProjectWithSelectedRow("one.prg");
    openProjectWithSelectedRow("two.prg");
    // No for the first project, then Cancel for the second, so the exit closes nothing.
    ui.answer(qrl::Answer::No);
    ui.answer(qrl::Answer::Cancel);
    menuEntry("menuFile", qrl::cmd::kAppExit)->trigger();
    ASSERT_EQ(ui.shown().size(), 2);

    // Closing the first project's window alone asks again, and Cancel keeps it.
    ui.clear();
    ui.answer(qrl::Answer::Cancel);
    // The view's parent's parent is taken as its project window; the null check below guards that
    // layout.
    auto* firstWindow = qobject_cast<CChildFrame*>(first->parentWidget()->parentWidget());
    ASSERT_NE(firstWindow, nullptr);
    // false because Cancel kept the window; the question itself shows that the earlier No was not
    // remembered.
    EXPECT_FALSE(firstWindow->close());
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Save changes to Untitled?")});
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 2);
    EXPECT_TRUE(first->GetDocument()->IsModified());
}

namespace {

// The project window that shows `path`; nullptr when none does.
CChildFrame* windowOf(CMainFrame* frame, const QString& path)
{
    // Paths are compared as stored strings, exactly.
    for (QMdiSubWindow* window : frame->mdiArea()->subWindowList()) {
        auto* child = qobject_cast<CChildFrame*>(window);
        auto* view = child ? qobject_cast<CQuorlyn32View*>(child->view()) : nullptr;
        if (view && view->GetDocument()->GetPathName() == path)
            return child;
    }
    return nullptr;
}

// Message boxes are the real ones; the save dialog answers `saveAs` without showing.
class RealBoxes : public qrl::QtUserInterface {
public:
    // Returns saveAs as the chosen name without showing a dialog; every other question goes to the
    // real Qt implementation.
    std::optional<QString> saveFileName(const qrl::FileDialogRequest&) override { return saveAs; }
    QString saveAs;
};

} // namespace

TEST_F(MainMenuTest, OpeningAProjectThatIsOpenBringsItsWindowForwardOnEveryRoad)
{
    const QString path = dirPath() + QStringLiteral("/p.prj");
    const QString other = dirPath() + QStringLiteral("/q.prj");
    // Two real project files; q.prj later stands for a project that is not open yet.
    for (const QString& file : {path, other}) {
        CQuorlyn32Doc writer;
        ASSERT_TRUE(writer.OnSaveDocument(file));
    }
    const QString link = dirPath() + QStringLiteral("/link.prj");
    // A symbolic link to p.prj; the hand-over road passes the link and must still find the open
    // window.
    ASSERT_TRUE(QFile::link(path, link));

    // ui.file gives the answer to the next file question.
    ui.file(path);
    menuEntry("menuFile", qrl::cmd::kFileOpen)->trigger();
    ASSERT_EQ(frame->mdiArea()->subWindowList().size(), 1);
    CChildFrame* open = windowOf(frame, path);
    ASSERT_NE(open, nullptr);
    // A new untitled project is made and activated before each road, so bringing p.prj forward is
    // a visible change.
    ASSERT_TRUE(qtShell.newDocument());
    QMdiSubWindow* untitled = frame->mdiArea()->activeSubWindow();

    const auto drop = [this](const QString& file) { dropOnFreeArea(file); };
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"the menu",
         [&] {
             ui.file(path);
             menuEntry("menuFile", qrl::cmd::kFileOpen)->trigger();
         }},
        {"the recent-file list", [&] { menuEntry("menuFile", qrl::cmd::kFirstRecentFile)->trigger(); }},
        {"the command line of a later start, through a link", [&] { qtShell.openHandedFiles({link}); }},
        {"a drop on the main window", [&] { drop(path); }},
    };
    for (const auto& [road, run] : roads) {
        SCOPED_TRACE(road);
        frame->mdiArea()->setActiveSubWindow(untitled);
        run();
        EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 2);
        EXPECT_EQ(frame->mdiArea()->activeSubWindow(), open);
        // value(0) yields an empty string on an empty list, so the check fails instead of
        // crashing.
        EXPECT_EQ(theApp().recentFiles().entries().value(0), path);
    }
    qrl::test::saveScreenshot(frame, QStringLiteral("open-project-comes-forward.png"));

    // A project that is not open yet opens in a window of its own, also when dropped.
    drop(other);
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 3);
    EXPECT_NE(windowOf(frame, other), nullptr);

    // Files handed over while a dialog of the program is up wait until it is closed.
    const QString third = dirPath() + QStringLiteral("/r.prj");
    ASSERT_TRUE(QFile::copy(other, third));
    // -1 shows that the handler never ran.
    qsizetype windowsWhileUp = -1;
    onNextModal([&](QWidget* modal) {
        // Handed over while the About box is up; the wait lets queued work run, yet the window
        // count must not change until the box closes.
        qtShell.openHandedFiles({third});
        QTest::qWait(400);
        windowsWhileUp = frame->mdiArea()->subWindowList().size();
        static_cast<QDialog*>(modal)->reject();
    });
    menuEntry("menuHelp", qrl::cmd::kAppAbout)->trigger();
    EXPECT_EQ(windowsWhileUp, 3);
    // Once the box is closed, the handed file must open within three seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return windowOf(frame, third) != nullptr; }, 3000));
}

// A pipe would hold the program in its open until someone writes into it, and whoever writes
// would feed the project reader; a device may act on an open. Each is refused where every road
// meets, with the open error and its name, and never opened for reading.
TEST_F(MainMenuTest, AFileThatIsNoRegularFileIsRefusedOnEveryRoadWithoutBeingRead)
{
    const QString pipe = dirPath() + QStringLiteral("/pipe.prj");
    // A named pipe, owner read and write only.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dirPath() + QStringLiteral("/folder.prj");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString socket = dirPath() + QStringLiteral("/socket.prj");
    // The socket is bound so that a socket file exists at the path.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address;
    ASSERT_TRUE(qrl::handover::socketAddress(socket, address));
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const QString device = QStringLiteral("/dev/null");

    const std::pair<const char*, std::function<void(const QString&)>> roads[] = {
        {"File > Open",
         [this](const QString& file) {
             ui.file(file);
             menuEntry("menuFile", qrl::cmd::kFileOpen)->trigger();
         }},
        {"the recent-file list",
         [this](const QString& file) {
             theApp().recentFiles().add(file);
             menuEntry("menuFile", qrl::cmd::kFirstRecentFile)->trigger();
         }},
        {"a later start's hand-over", [this](const QString& file) { qtShell.openHandedFiles({file}); }},
        {"a drop on the main window", [this](const QString& file) { dropOnFreeArea(file); }},
    };
    // Four kinds of file through four roads: sixteen cases.
    for (const QString& file : {pipe, folder, socket, device}) {
        for (const auto& [road, run] : roads) {
            SCOPED_TRACE(file.toStdString() + " through " + road);
            ui.clear();
            run(file);
            EXPECT_EQ(ui.texts(), QStringList{qrl::text(qrl::ids::kFailedToOpenDocument) +
                                              QStringLiteral("\n\n") + file});
            EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
            // The recent-file road adds the path itself, so this also shows that the refusal takes
            // the path out again.
            EXPECT_FALSE(theApp().recentFiles().entries().contains(file));
        }
    }
    qrl::test::saveScreenshot(frame, QStringLiteral("open-no-regular-file-refused.png"));
    // Nobody ever waited at the pipe for a writer.
    EXPECT_EQ(::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK), -1);
    EXPECT_EQ(errno, ENXIO);
    ::close(listener);
}

// Two windows on one project file, as two programs (or Save As onto an open project) make them:
// neither saves over the other's work without a question that names the file.
TEST_F(MainMenuTest, ASaveOverTheWorkOfAnotherWindowAsksWithTheFileNamed)
{
    const QString path = dirPath() + QStringLiteral("/p.prj");
    {
        CQuorlyn32Doc writer;
        ASSERT_TRUE(writer.OnSaveDocument(path));
    }
    // The program's window on p.prj; another document then changes the file behind its back.
    ASSERT_TRUE(qtShell.openDocument(path));
    CChildFrame* first = windowOf(frame, path);
    ASSERT_NE(first, nullptr);
    CQuorlyn32Doc* firstDoc = qobject_cast<CQuorlyn32View*>(first->view())->GetDocument();

    // Another program adds to the project and saves it.
    {
        CQuorlyn32Doc another;
        ASSERT_TRUE(another.OnOpenDocument(path));
        // Any change works; it only makes the saved bytes differ from what the window loaded.
        another.GetProjSett().m_storageSizeIndex = 7;
        ASSERT_TRUE(another.OnSaveDocument(path));
    }
    // The other program's bytes are kept to show later that the refused save left them untouched.
    const std::string theirs = qrl::test::readFile(path.toStdString());

    RealBoxes boxes;
    boxes.setMainWindow(frame);
    // From here, the RealBoxes object serves the program's questions, parented to the main window.
    const qrl::ScopedReplacement<qrl::UserInterface> installed(qrl::setUi, &boxes);
    // Records the box's text, saves a screenshot and clicks the given button; a modal that is no
    // message box is rejected.
    const auto answerNextBox = [](QMessageBox::StandardButton button, const QString& screenshot,
                                  QString& text) {
        onNextModal([button, screenshot, &text](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                static_cast<QDialog*>(modal)->reject();
                return;
            }
            text = box->text();
            qrl::test::saveScreenshot(box, screenshot);
            box->button(button)->click();
        });
    };

    // Marked modified so that Save has something to write.
    firstDoc->SetModifiedFlag(true);
    frame->mdiArea()->setActiveSubWindow(first);
    QString asked;
    answerNextBox(QMessageBox::No, QStringLiteral("save-over-changed-project.png"), asked);
    menuEntry("menuFile", qrl::cmd::kFileSave)->trigger();
    EXPECT_TRUE(asked.startsWith(path + QStringLiteral("\r\nwas changed on disk"))) << asked.toStdString();
    EXPECT_EQ(qrl::test::readFile(path.toStdString()), theirs);
    // After No the project stays modified, and its title keeps the modified asterisk.
    EXPECT_TRUE(firstDoc->IsModified());
    EXPECT_TRUE(first->windowTitle().endsWith(QLatin1Char('*')));

    // A new project saved as the open one's file asks too; Yes writes it.
    ASSERT_TRUE(qtShell.newDocument());
    QMdiSubWindow* second = frame->mdiArea()->activeSubWindow();
    // Save As answers with the open project's own path.
    boxes.saveAs = path;
    asked.clear();
    answerNextBox(QMessageBox::Yes, QStringLiteral("save-as-onto-open-project.png"), asked);
    menuEntry("menuFile", qrl::cmd::kFileSaveAs)->trigger();
    EXPECT_EQ(asked, path + QStringLiteral("\r\nis open in another project window.\r\nSave over it?"));
    EXPECT_NE(qrl::test::readFile(path.toStdString()), theirs);
    // The two windows on one file are told apart by their titles.
    EXPECT_EQ(first->windowTitle(), QStringLiteral("p.prj:1*"));
    EXPECT_EQ(second->windowTitle(), QStringLiteral("p.prj:2"));
}

TEST_F(MainMenuTest, QuestionsAskedWithoutAParentOpenOverTheMainWindow)
{
    // Away from the screen's centre, so that a dialog centred there is not over the window.
    frame->setGeometry(0, 0, 520, 400);
    // Each asking object is made without a parent; the check shows the dialog still gets the main
    // window as parent and opens over it.
    BitmaptoMacroDlg::Runner bitmaps(nullptr);
    CUnknownExtDlg::Question unknownExtension(nullptr);
    CMacroSelectDlg::Question macroType(nullptr);
    CQuorlyn32Doc::BitmapToMacroRequest request;
    request.path = makeFile("logo.bmp", qrl::test::monochromeBmp());
    request.imageType = 0;
    const QString other = makeFile("a.xyz", "data");
    struct Row {
        const char* name;
        std::function<void()> ask;
    };
    const Row rows[] = {
        {"bitmap-to-macro", [&] { bitmaps.run(doc, request); }},
        {"unknown-extension", [&] { unknownExtension.ask(other); }},
        {"macro-type", [&] { macroType.askMacroType(other); }},
    };
    for (const Row& row : rows) {
        QWidget* parent = nullptr;
        QPoint centre;
        onNextModal([&](QWidget* modal) {
            parent = modal->parentWidget();
            // The centre of the dialog's frame, which must fall inside the main window's frame.
            centre = modal->frameGeometry().center();
            qrl::test::saveScreenshot(modal,
                                      QString::fromLatin1(row.name) + QStringLiteral("-over-main.png"));
            static_cast<QDialog*>(modal)->reject();
        });
        row.ask();
        EXPECT_EQ(parent, frame) << row.name;
        EXPECT_TRUE(frame->frameGeometry().contains(centre))
            << row.name << " at " << centre.x() << "," << centre.y();
    }
}

namespace {

// The files below `folder`, by path, each with a digest of its content.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    // Hidden and System entries are included so that dotfiles, pipes and sockets count too.
    // Folders and other non-files get the digest of empty content.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        const QByteArray bytes =
            it.fileInfo().isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        files << path + QLatin1Char(' ') +
                     QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }
    // Sorted so that two listings compare equal whatever order the iterator walked in.
    files.sort();
    return files;
}

} // namespace

// An installed program writes nothing beside itself, whoever runs it (here root, who may write
// there): Printer Tools, opened from the menu and saved, reads the shipped starting copy and keeps
// the user's tool data in the user's data folder. The install check runs this test on the tree it
// installed (QRL_INSTALLED_PREFIX); otherwise a tree of the installed layout is made here.
TEST_F(MainMenuTest, AnInstalledProgramKeepsThePrinterToolsDataInTheUsersFolder)
{
    QString prefix = qEnvironmentVariable("QRL_INSTALLED_PREFIX");
    if (prefix.isEmpty()) {
        // With no installed tree given, a tree in the installed layout is built inside the private
        // directory.
        prefix = dirPath() + QStringLiteral("/usr");
        const QString bin = prefix + QStringLiteral("/bin");
        for (const auto kind : {qrl::ProgramFileKind::Executables, qrl::ProgramFileKind::Data})
            ASSERT_TRUE(QDir().mkpath(qrl::programFileFolders(bin, kind).constLast()));
        qrl::test::writeFile((qrl::programFileFolders(bin, qrl::ProgramFileKind::Data).constLast() +
                              QStringLiteral("tooldata.dat"))
                                 .toStdString(),
                             "[CALL_MCRO]SHIPPED\r\n[CALL_PARAM]\r\n[CALL_RPT]\r\n");
        ASSERT_TRUE(QDir().mkpath(bin));
    }
    // XDG_DATA_HOME points into the private home, so the user's data location resolves there.
    const QString userData = dirPath() + QStringLiteral("/home/.local/share");
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(userData));
    // The snapshot is taken before anything runs, so any file the program adds or changes shows
    // up.
    const QStringList before = filesUnder(prefix);
    // As a start from prefix/bin/Quorlyn32 sets it.
    const QString previousProgram =
        std::exchange(app->context().programDirectory, prefix + QStringLiteral("/bin/"));

    openProjectWithSelectedRow("setup.prg");
    bool opened = false;
    onNextModal([&opened](QWidget* modal) {
        auto* save = modal->findChild<QPushButton*>(QStringLiteral("saveButton"));
        // Only a Printer Tools dialog whose Save button is enabled counts; after Save is clicked,
        // any dialog still up is rejected.
        if (qobject_cast<CPrintToolDlg*>(modal) && save && save->isEnabled()) {
            opened = true;
            qrl::test::saveScreenshot(modal, QStringLiteral("installed-printer-tools.png"));
            save->click();
        }
        static_cast<QDialog*>(modal)->reject();
    });
    menuEntry("menuTools", qrl::cmd::kPrinterTools)->trigger();

    app->context().programDirectory = previousProgram;
    // Computed while XDG_DATA_HOME still points into the private home, so the path lands there;
    // the variable is restored only afterwards.
    const QString userFile =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/tooldata.dat");
    if (previousData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previousData);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(ui.shown().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    // Nothing under the prefix was added, removed or changed.
    EXPECT_EQ(filesUnder(prefix), before);
    EXPECT_TRUE(userFile.startsWith(userData));
    EXPECT_TRUE(QFileInfo(userFile).isFile());
}
