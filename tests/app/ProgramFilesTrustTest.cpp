// The files and programs that decide what the program does (the ini file, a catalogue, the printer
// tools' data, a companion program), planted beside the program as a print room's users could, and
// judged as user 1001 finds them.
#include "CQuorlyn32App.h"
#include "CToolDataFile.h"
#include "CommandIds.h"
#include "CompanionPrograms.h"
#include "PlatformTextIds.h"
#include "PrintToolsData.h"
#include "RecordingLauncher.h"
#include "RecordingShell.h"
#include "RunAs.h"
#include "ScriptedUserInterface.h"
#include "StringTable.h"
#include "TempCwd.h"
#include "TestEnvironment.h"
#include "TextFormat.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The user the program is run as in every case; kOther owns the file in the AnotherUsersFile case.
constexpr uid_t kUser = 1001;
constexpr uid_t kOther = 1002;

enum class Planted { Ini, Catalogue, ToolData, Companion };
enum class Situation { AnotherUsersFile, OthersMayWriteIt, OpenFolderOnTheWay, UsersOwn, Roots };

// One file to plant, with the mode it gets unless the situation changes it.
struct Plant {
    Planted what;
    const char* name; // below the program's folder
    std::string content;
    mode_t mode;
};

// Gives the failure messages a readable situation name.
const char* nameOf(Situation s)
{
    switch (s) {
    case Situation::AnotherUsersFile:
        return "another user's file";
    case Situation::OthersMayWriteIt:
        return "a file others may write";
    case Situation::OpenFolderOnTheWay:
        return "a folder on the way that others may write";
    case Situation::UsersOwn:
        return "the user's own";
    case Situation::Roots:
        return "root's";
    }
    return "";
}

// Places `plant` below `program` as `situation` says; every folder is root's and closed to others
// unless the situation opens the file's own folder.
void place(const std::string& program, const Plant& plant, Situation situation)
{
    // The loop sets 0755 on each folder from the file's own up to the program folder. For
    // "…/prog/Tools/FontEditor/fonteditor" it covers FontEditor, Tools and prog, then stops at
    // "…/run1", whose path is shorter than the program's.
    const fs::path file = fs::path(program) / plant.name;
    fs::create_directories(file.parent_path());
    for (fs::path folder = file.parent_path(); folder.string().size() >= program.size();
         folder = folder.parent_path())
        ::chmod(folder.c_str(), 0755);
    qrl::test::writeFile(file.string(), plant.content);
    uid_t owner = kUser;
    mode_t mode = plant.mode;
    switch (situation) {
    case Situation::AnotherUsersFile:
        owner = kOther;
        break;
    case Situation::OthersMayWriteIt:
        // Adds group and other write bits, so 0644 becomes 0666 and 0755 becomes 0777.
        mode |= 0022;
        break;
    case Situation::OpenFolderOnTheWay:
        ::chmod(file.parent_path().c_str(), 0777);
        break;
    case Situation::UsersOwn:
        break;
    case Situation::Roots:
        owner = 0;
        break;
    }
    // Handing files to other owners needs the privileges the test checks for before it starts. A
    // failing chown ends only this helper through the assertion.
    ASSERT_EQ(::chown(file.c_str(), owner, owner), 0) << file;
    ::chmod(file.c_str(), mode);
}

// The expected verdict: only files the user or root alone could have written are used.
bool usedOnly(Situation s)
{
    return s == Situation::UsersOwn || s == Situation::Roots;
}

} // namespace

TEST(ProgramFilesTrust, APlantedFileIsUsedOnlyWhenTheUserOrRootAloneCouldHaveWrittenIt)
{
    if (qrl::test::rootReason())
        GTEST_SKIP() << qrl::test::rootReason();
    qrl::test::ensureCoreApplication();
    qrl::test::TempDirectory tmp;
    // User 1001 must be able to pass through the temporary folder to reach each run's folders.
    ASSERT_EQ(::chmod(tmp.path().c_str(), 0755), 0);
    const std::string catalogue =
#ifdef QUORLYN_TEST_CATALOGUE
        qrl::test::readFile(QUORLYN_TEST_CATALOGUE);
#else
        std::string();
#endif
    const Plant plants[] = {
        {Planted::Ini, "Quorlyn32.ini", "[Settings]\ndefaultLanguage=7\n", 0644},
        {Planted::Catalogue, "QrlynDeu.qm", catalogue, 0644},
        {Planted::ToolData, "tooldata.dat", "[CALL_MCRO]PLANTED\r\n[CALL_PARAM]\r\n[CALL_RPT]\r\n", 0644},
        {Planted::Companion, "Tools/FontEditor/fonteditor", "#!/bin/sh\nid > /tmp/planted-companion-ran\n",
         0755},
    };
    const Situation situations[] = {Situation::AnotherUsersFile, Situation::OthersMayWriteIt,
                                    Situation::OpenFolderOnTheWay, Situation::UsersOwn, Situation::Roots};
    // Numbers the runs so every pair of plant and situation gets fresh folders. That is 4×5 = 20
    // runs, or 15 without a catalogue.
    int n = 0;
    for (const Plant& plant : plants) {
        if (plant.what == Planted::Catalogue && catalogue.empty())
            continue; // lrelease was not found, so there is no test catalogue
        for (const Situation situation : situations) {
            const std::string run = tmp.file("run" + std::to_string(++n));
            const std::string program = run + "/prog";
            const std::string cwd = run + "/cwd";
            fs::create_directories(program);
            fs::create_directories(cwd);
            ::chmod(run.c_str(), 0755);
            // The working folder belongs to the user, so the program run as that user can write
            // its log there.
            ASSERT_EQ(::chown(cwd.c_str(), kUser, kUser), 0);
            place(program, plant, situation);
            const bool used = usedOnly(situation);
            const QString programDir = QString::fromStdString(program);
            const QString planted = QString::fromStdString(program + "/" + plant.name);
            const std::string what = std::string(plant.name) + ", " + nameOf(situation);

            // The lambda runs as user 1001. Status 0 is what the check expects when it returns
            // true.
            const int status = qrl::test::runAs({kUser, kUser}, 0, [&] {
                if (!fs::exists(cwd) || ::chdir(cwd.c_str()) != 0)
                    return false;
                qrl::test::ScopedProfile profile;
                profile.setInt(QStringLiteral("Settings"), QStringLiteral("LogLevel"), 1);
                // The catalogue's language is the user's choice.
                if (plant.what == Planted::Catalogue)
                    profile.setInt(QStringLiteral("Settings"), QStringLiteral("defaultLanguage"), 7);
                qrl::test::ScriptedUserInterface ui;
                qrl::test::RecordingLauncher launcher;
                RecordingShell shell;
                CQuorlyn32App app;
                // The program's path is placed in programDir, so the planted files sit beside it
                // as the program looks for them.
                if (!app.InitInstance(shell, programDir + QStringLiteral("/Quorlyn32"), {}))
                    return false;
                bool asRuled = false;
                switch (plant.what) {
                case Planted::Ini:
                    // A used ini file sets language 7. A refused one leaves the language at 0.
                    asRuled = app.languageId() == (used ? 7 : 0);
                    break;
                case Planted::Catalogue:
                    asRuled = app.languageLibraryName() == (used ? planted : QString());
                    break;
                case Planted::ToolData: {
                    bool ok = false;
                    CToolDataFile tools(
                        CToolDataFile::locate(programDir, QString::fromStdString(cwd + "/data"), false), ok);
                    asRuled =
                        ok && (loadPrintToolsData(tools).call.macroName == QStringLiteral("PLANTED")) == used;
                    break;
                }
                case Planted::Companion:
                    // The RecordingLauncher only records the start, so even a used companion
                    // script is never run by the test.
                    qrl::companions::start(qrl::cmd::kFirstCompanion);
                    // A refused companion is never started and says so in a box naming it.
                    asRuled = used ? launcher.started == QStringList{planted + QStringLiteral("|")} &&
                                         ui.shown().isEmpty()
                                   : launcher.started.isEmpty() && ui.shown().size() == 1 &&
                                         ui.shown()[0].text.contains(planted);
                    break;
                }
                app.ExitInstance();
                // A refused file is said once in the log, with its name.
                const QString log = QString::fromStdString(qrl::test::readFile(cwd + "/Quorlyn32.log"));
                // The program's own folder open to others is said once at start too.
                const bool folderOpen =
                    situation == Situation::OpenFolderOnTheWay && plant.what != Planted::Companion;
                // A refused file must be named in the log exactly once, and a used one never.
                const bool logged = log.count(planted) == (used ? 0 : 1) &&
                                    log.count(qrl::formatText(qrl::text(qrl::ids::kProgramFolderOpen),
                                                              {programDir})) == (folderOpen ? 1 : 0);
                if (!asRuled || !logged)
                    std::cerr << "log:\n" << log.toStdString() << '\n';
                return asRuled && logged;
            });
            EXPECT_EQ(status, 0) << what;
        }
    }
    // The script would write this file if anything had really run it. Its absence after all runs
    // shows no planted companion was executed.
    EXPECT_FALSE(fs::exists("/tmp/planted-companion-ran"));
}
