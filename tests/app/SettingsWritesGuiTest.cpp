// How often the user's actions rewrite the settings file: a start, the preferences' OK and a quit
// each reach the disk in one synced write at most, and not at all when they change nothing, counted
// by the folder's own change events.
#include "BuildSettings.h"
#include "CMainFrame.h"
#include "CQuorlyn32App.h"
#include "CSendPrintToolsSettings.h"
#include "ModalSteps.h"
#include "QtAppShell.h"
#include "Replaceable.h"
#include "ScriptedUserInterface.h"
#include "SettingsProfile.h"
#include "TempCwd.h"
#include "VorlDownloaderSettings.h"
#include "WriteFaults.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Counts the times a file of a folder is put in place (renamed onto) or written in place and closed;
// an open for writing that writes nothing is no rewrite.
class RewriteCounter {
public:
    RewriteCounter(const std::string& folder, std::string name) : m_name(std::move(name))
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE);
    }
    ~RewriteCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool watching() const { return m_fd >= 0; }

    int rewrites()
    {
        alignas(inotify_event) char buffer[16384];
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + n;) {
                inotify_event event;
                std::memcpy(&event, p, sizeof event);
                if (event.len > 0 && m_name == p + sizeof event) {
                    if (event.mask & IN_MODIFY)
                        m_modified = true;
                    if ((event.mask & IN_MOVED_TO) || ((event.mask & IN_CLOSE_WRITE) && m_modified))
                        ++m_count;
                    if (event.mask & (IN_MOVED_TO | IN_CLOSE_WRITE))
                        m_modified = false;
                }
                p += sizeof event + event.len;
            }
        }
        return m_count;
    }

private:
    std::string m_name;
    int m_fd = -1;
    int m_count = 0;
    bool m_modified = false;
};

constexpr const char* kSettingsName = "Quorlyn32.conf";

// A folder of its own for the settings file, under the test's working folder.
std::string settingsFolder(const qrl::test::TempCwd& cwd)
{
    const std::string folder = cwd.file("config");
    std::filesystem::create_directory(folder);
    return folder;
}

} // namespace

namespace {

// A screen of a desktop's size: on the toolkit's small default one the preferences sheet is wider
// than the screen, and its placement is fitted (so changed) on the run after the one that stored it.
const bool desktopScreen = [] {
    return setenv("QT_QPA_PLATFORM",
                  "offscreen:configfile=" QUORLYN_TEST_DATA_DIR "/app/screen-1600x1000.json", 1) == 0;
}();

struct RunCounts {
    int rewrites = 0;
    long syncs = 0;
};

// One run of the program on the settings file in `folder`: a start, the preferences' OK when asked
// for (nothing changed on the sheet), and a quit.
RunCounts runOnce(const std::string& folder, bool preferences)
{
    RewriteCounter counter(folder, kSettingsName);
    EXPECT_TRUE(counter.watching());
    qrl::test::ScriptedUserInterface ui;
    const qrl::test::SyncCalls before = qrl::test::syncCalls();
    {
        qrl::SettingsProfile profile(QString::fromStdString(folder + "/" + kSettingsName));
        const qrl::ScopedReplacement<qrl::Profile> installed(qrl::setProfile, &profile);
        CQuorlyn32App app;
        QtAppShell shell;
        EXPECT_TRUE(app.InitInstance(shell, QStringLiteral(QUORLYN_BIN_DIR "/Quorlyn32"), {}));
        if (preferences) {
            bool accepted = false;
            qrl::test::onNextModal([&accepted](QWidget* sheet) {
                auto* box = sheet->findChild<QDialogButtonBox*>();
                QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
                accepted = !sheet->isVisible();
            });
            shell.mainFrame()->findChild<QAction*>(QStringLiteral("actionPreferences"))->trigger();
            EXPECT_TRUE(accepted);
        }
        shell.mainFrame()->close();
        app.ExitInstance();
    }
    const qrl::test::SyncCalls after = qrl::test::syncCalls();
    EXPECT_TRUE(ui.shown().empty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    return {counter.rewrites(), after.dataSyncs + after.fullSyncs - before.dataSyncs - before.fullSyncs};
}

} // namespace

// The first run writes what it learns; a later run that changes nothing, with or without the
// preferences' OK, writes nothing and syncs nothing.
TEST(SettingsWrites, ARunThatChangesNothingWritesNothing)
{
    struct Case {
        const char* name;
        bool preferences;
        int mostFirstRewrites;
    };
    for (const Case& c :
         {Case{"start and quit", false, 2}, Case{"start, preferences OK and quit", true, 3}}) {
        SCOPED_TRACE(c.name);
        qrl::test::TempCwd cwd;
        const std::string folder = settingsFolder(cwd);
        const RunCounts first = runOnce(folder, c.preferences);
        std::cout << c.name << ", first run: " << first.rewrites << " rewrites, " << first.syncs
                  << " syncs\n";
        EXPECT_GE(first.rewrites, 1);
        EXPECT_LE(first.rewrites, c.mostFirstRewrites);
        const RunCounts again = runOnce(folder, c.preferences);
        EXPECT_EQ(again.rewrites, 0);
        EXPECT_EQ(again.syncs, 0);
    }
}

TEST(SettingsWrites, AToolDialogsValuesGoToTheFileInOneWriteAndTheSameValuesInNone)
{
    struct Case {
        const char* name;
        bool (*save)();
    };
    const Case cases[] = {
        {"build dialog",
         [] {
             qrl::build::BuildSettings values;
             values.printer = QStringLiteral("PageRaw");
             return qrl::build::SaveBuildSettings(values);
         }},
        {"send dialog",
         [] {
             CSendPrintToolsSettings values;
             values.printer = QStringLiteral("PageRaw");
             values.tarnwick = true;
             return CSendPrintToolsSettings::write(values);
         }},
        {"font downloader",
         [] {
             VorlDownloaderSettings values = VorlDownloaderSettings::load(true);
             values.printer = QStringLiteral("PageRaw");
             return values.save();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qrl::test::TempCwd cwd;
        const std::string folder = settingsFolder(cwd);
        RewriteCounter counter(folder, kSettingsName);
        ASSERT_TRUE(counter.watching());
        qrl::test::ScriptedUserInterface ui;
        qrl::SettingsProfile profile(QString::fromStdString(folder + "/" + kSettingsName));
        const qrl::ScopedReplacement<qrl::Profile> installed(qrl::setProfile, &profile);
        const qrl::test::SyncCalls before = qrl::test::syncCalls();
        EXPECT_TRUE(c.save());
        EXPECT_EQ(counter.rewrites(), 1);
        // The file and its folder: neither a scratch file nor the lock file is synced.
        const qrl::test::SyncCalls after = qrl::test::syncCalls();
        EXPECT_EQ(after.dataSyncs + after.fullSyncs - before.dataSyncs - before.fullSyncs, 2);
        // The same values again change nothing.
        EXPECT_TRUE(c.save());
        EXPECT_EQ(counter.rewrites(), 1);
        EXPECT_TRUE(ui.shown().empty());
    }
}
