// The settings file shared by running programs: the lock, the journal of changes and the batches of
// one user action.
#include "FileSave.h"
#include "RunAs.h"
#include "ScriptedUserInterface.h"
#include "SettingsProfile.h"
#include "StringTable.h"
#include "TempCwd.h"
#include "TestEnvironment.h"
#include "TextFormat.h"
#include "TextIds.h"
#include "UnattendedEnd.h"
#include "WriteFaults.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kSection = QStringLiteral("Sharing");

QString lockOf(const QString& path)
{
    return path + QStringLiteral(".lock");
}

// Another running program's store: the file rewritten whole with one more value, as that program
// does it while it holds the lock (here the test holds it, or nobody). QSettings itself would wait
// for the lock, so it works on a copy under a name of its own.
void storeAsAnotherProgram(const QString& path, const QString& key, const QString& value)
{
    static int serial = 0;
    const QString copy = path + QStringLiteral(".other%1").arg(++serial);
    QFile::copy(path, copy);
    {
        QSettings other(copy, QSettings::IniFormat);
        other.setValue(key, value);
    }
    qrl::test::writeFile(path.toStdString(), qrl::test::readFile(copy.toStdString()));
    QFile::remove(copy);
}

} // namespace

// A removal goes into the file once; what another program writes into the section afterwards stays.
TEST(SettingsSharing, ARemovedSectionIsRemovedOnce)
{
    qrl::test::TempDirectory dir;
    const QString path = QString::fromStdString(dir.file("Quorlyn32.conf"));
    qrl::test::ScriptedUserInterface ui;
    qrl::SettingsProfile p(path);
    ASSERT_TRUE(p.setString("File Mappings", "Map #0", "ttf;FONT;True Type Font"));
    ASSERT_TRUE(p.removeSection("File Mappings"));
    storeAsAnotherProgram(path, QStringLiteral("File Mappings/Map #0"), QStringLiteral("fon;FONT;Other"));
    ASSERT_TRUE(p.setString("Settings", "version", "1"));
    // Also when the removal had to wait for a later write.
    ASSERT_TRUE(p.removeSection("Options"));
    {
        QLockFile held(lockOf(path));
        ASSERT_TRUE(held.tryLock(0));
        ASSERT_TRUE(p.removeSection("File Mappings"));
    }
    ASSERT_TRUE(p.setString("Settings", "LogLevel", "1"));
    storeAsAnotherProgram(path, QStringLiteral("File Mappings/Map #1"), QStringLiteral("pcl;MACRO;Other"));
    ASSERT_TRUE(p.setString("Settings", "LogLevel", "2"));

    const qrl::SettingsProfile stored(path);
    EXPECT_EQ(stored.valueNames("File Mappings"), QStringList{QStringLiteral("Map #1")});
    EXPECT_EQ(stored.getString("Settings", "LogLevel"), QStringLiteral("2"));
    EXPECT_TRUE(ui.shown().empty());
}

// While another program holds the lock a store waits a moment only, keeps its values and answers
// true; they land with the next write. At the end of the run the write waits longer, and when the
// lock stays taken the user is told once.
TEST(SettingsSharing, AStoreDefersWhileAnotherProgramHoldsTheLock)
{
    qrl::test::TempDirectory dir;
    const QString path = QString::fromStdString(dir.file("Quorlyn32.conf"));
    qrl::test::ScriptedUserInterface ui;
    qrl::SettingsProfile p(path);
    ASSERT_TRUE(p.setString(kSection, "First", "1"));
    const std::string before = qrl::test::readFile(path.toStdString());
    {
        QLockFile held(lockOf(path));
        ASSERT_TRUE(held.tryLock(0));
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(p.setString(kSection, "Second", "2"));
        EXPECT_TRUE(p.removeValue(kSection, "First"));
        // Neither store waits for the lock: a wait would take seconds, a busy machine a few hundred ms.
        EXPECT_LT(timer.elapsed(), 2500);
        EXPECT_EQ(qrl::test::readFile(path.toStdString()), before);
        EXPECT_EQ(p.getString(kSection, "Second"), QStringLiteral("2"));
        storeAsAnotherProgram(path, QStringLiteral("Sharing/Other"), QStringLiteral("o"));
    }
    ASSERT_TRUE(p.setString(kSection, "Third", "3"));
    const qrl::SettingsProfile stored(path);
    EXPECT_EQ(stored.valueNames(kSection), (QStringList{"Other", "Second", "Third"}));
    EXPECT_TRUE(ui.shown().empty());

    // The last write of a run, with the lock still held when its wait is over.
    p.setExitLockWait(200);
    QLockFile held(lockOf(path));
    ASSERT_TRUE(held.tryLock(0));
    for (int attempt = 0; attempt < 2; ++attempt) {
        qrl::ProfileBatch shutdown(p, qrl::LockWait::AtExit);
        ASSERT_TRUE(p.setString(kSection, "Fourth", "4"));
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(shutdown.commit());
        EXPECT_GE(timer.elapsed(), 200);
    }
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_EQ(ui.texts()[0], qrl::formatText(qrl::text(qrl::ids::kSettingsLocked), {path}));
    held.unlock();
    qrl::ProfileBatch shutdown(p, qrl::LockWait::AtExit);
    EXPECT_TRUE(shutdown.commit());
    EXPECT_EQ(qrl::SettingsProfile(path).getString(kSection, "Fourth"), QStringLiteral("4"));
}

// The stores of a batch reach the file together at its end; a failed write is answered false with
// the cause for the caller to tell, and the values stay for the next write.
TEST(SettingsSharing, ABatchWritesOnceAndReportsItsFailureToTheCaller)
{
    qrl::test::TempDirectory dir;
    const QString path = QString::fromStdString(dir.file("Quorlyn32.conf"));
    qrl::test::ScriptedUserInterface ui;
    qrl::SettingsProfile p(path);
    {
        qrl::ProfileBatch action(p);
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(p.setInt(kSection, QStringLiteral("V%1").arg(i), i));
        ASSERT_TRUE(p.removeValue(kSection, "V3"));
        EXPECT_FALSE(QFileInfo::exists(path));
        const qrl::test::SyncCalls before = qrl::test::syncCalls();
        ASSERT_TRUE(action.commit());
        const qrl::test::SyncCalls after = qrl::test::syncCalls();
        EXPECT_LE(after.dataSyncs + after.fullSyncs - before.dataSyncs - before.fullSyncs, 5);
    }
    EXPECT_EQ(qrl::SettingsProfile(path).valueNames(kSection).size(), 19);

    const std::string before = qrl::test::readFile(path.toStdString());
    qrl::ProfileBatch action(p);
    ASSERT_TRUE(p.setInt(kSection, "V3", 3));
    qrl::injectWriteFault(0, ENOSPC);
    QString failure;
    EXPECT_FALSE(action.commit(&failure));
    qrl::clearInjectedWriteFault();
    EXPECT_EQ(failure, qrl::writeFailureText(qrl::WriteError::DiskFull, path));
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(qrl::test::readFile(path.toStdString()), before);
    ASSERT_TRUE(p.setInt(kSection, "V4", 44));
    EXPECT_EQ(qrl::SettingsProfile(path).getInt(kSection, "V3", 0), 3);
}

// Two running programs storing a thousand values each at the same time: none is lost, and no store
// holds its program for more than a moment. The test binary runs itself twice as the two programs.
TEST(SettingsSharing, TwoProgramsStoringAtOnceLoseNothing)
{
    constexpr int kValues = 1000;
    if (const char* role = std::getenv("QRL_SETTINGS_WRITER")) {
        const QStringList args = QString::fromLocal8Bit(role).split(QLatin1Char('|'));
        ASSERT_EQ(args.size(), 2);
        qrl::test::ScriptedUserInterface ui;
        qrl::SettingsProfile p(args[0]);
        qint64 longest = 0;
        for (int i = 0; i < kValues; ++i) {
            QElapsedTimer timer;
            timer.start();
            ASSERT_TRUE(p.setInt(kSection, args[1] + QString::number(i), i));
            longest = std::max(longest, timer.elapsed());
        }
        qrl::ProfileBatch exit(p, qrl::LockWait::AtExit);
        ASSERT_TRUE(exit.commit());
        EXPECT_TRUE(ui.shown().empty());
        // No store waits out the other program's lock (that took 5 s a store); what is left is the
        // write itself, which a busy disk may stretch.
        EXPECT_LT(longest, 5000);
        std::cout << "longest store: " << longest << " ms\n";
        return;
    }
    qrl::test::TempDirectory dir;
    const QString path = QString::fromStdString(dir.file("Quorlyn32.conf"));
    QProcess programs[2];
    const char* names[2] = {"A", "B"};
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QRL_SETTINGS_WRITER"), path + QLatin1Char('|') + QLatin1String(names[i]));
        programs[i].setProcessEnvironment(env);
        programs[i].setProcessChannelMode(QProcess::ForwardedChannels);
        programs[i].start(
            QStringLiteral("/proc/self/exe"),
            {QStringLiteral("--gtest_filter=SettingsSharing.TwoProgramsStoringAtOnceLoseNothing")});
    }
    for (QProcess& program : programs) {
        ASSERT_TRUE(program.waitForFinished(300000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }
    const qrl::SettingsProfile stored(path);
    EXPECT_EQ(stored.valueNames(kSection).size(), 2 * kValues);
    for (const char* name : names)
        for (int i = 0; i < kValues; ++i)
            ASSERT_EQ(stored.getInt(kSection, QLatin1String(name) + QString::number(i), -1), i) << name << i;
    EXPECT_EQ(qrl::test::filesIn(dir.path()), std::vector<std::string>{"Quorlyn32.conf"});
}

namespace {

// A lock taken by a process of root's that is then killed, as a `sudo` run with the user's HOME
// leaves it; `alive` keeps the process running instead. The process, 0 once killed.
pid_t rootsLock(const QString& lockPath, bool alive)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        QLockFile lock(lockPath);
        const char taken = lock.tryLock(0) ? 'y' : 'n';
        if (::write(ready[1], &taken, 1) != 1)
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char taken = 'n';
    const bool told = ::read(ready[0], &taken, 1) == 1;
    ::close(ready[0]);
    if (!alive || !told || taken != 'y') {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return told && taken == 'y' ? 0 : -1;
    }
    return child;
}

} // namespace

// Another user's lock in the settings folder, as user 1001 finds it: one whose program was killed
// is taken over when this user may remove it, and named with its owner and place when not; one
// whose program runs is waited for. A folder where no lock file can be made is named, with why.
TEST(SettingsSharing, AnotherUsersLockIsTakenOverOnceItsProgramHasEnded)
{
    if (qrl::test::rootReason())
        GTEST_SKIP() << qrl::test::rootReason();
    qrl::test::TempDirectory dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    enum class Expect { Stored, Stuck, Locked, NoLockFile };
    struct Case {
        const char* what;
        uid_t folderOwner;
        mode_t folderMode;
        bool lockAlive; // no lock at all for NoLockFile
        Expect expect;
        bool unreadableAndOld = false; // the lock made under umask 077, a minute ago
    };
    const Case cases[] = {
        {"a killed root lock in the user's folder", 1001, 0700, false, Expect::Stored},
        {"a killed root lock the user may not read", 1001, 0700, false, Expect::Stored, true},
        {"a killed root lock in a shared sticky folder", 0, 01777, false, Expect::Stuck},
        {"a running root program's lock", 1001, 0700, true, Expect::Locked},
        {"a folder the user may not write", 0, 0755, false, Expect::NoLockFile},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string folder = dir.file("settings" + std::to_string(++n));
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        const QString path = QString::fromStdString(folder + "/Quorlyn32.conf");
        qrl::test::writeFile(path.toStdString(), "[Sharing]\nFirst=1\n");
        ASSERT_EQ(::chown(path.toStdString().c_str(), 1001, 1001), 0);
        pid_t holder = 0;
        if (c.expect != Expect::NoLockFile) {
            holder = rootsLock(lockOf(path), c.lockAlive);
            ASSERT_GE(holder, 0) << c.what;
        }
        if (c.unreadableAndOld) {
            const QByteArray lock = QFile::encodeName(lockOf(path));
            const timeval aMinuteAgo[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
            ASSERT_EQ(::chmod(lock.constData(), 0600), 0);
            ASSERT_EQ(::utimes(lock.constData(), aMinuteAgo), 0);
        }
        ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        QString expected;
        switch (c.expect) {
        case Expect::Stored:
            break;
        case Expect::Stuck:
            expected = qrl::formatText(
                qrl::text(qrl::ids::kSettingsLockStuck),
                {QStringLiteral("root"), QString::fromLocal8Bit(std::strerror(EPERM)), lockOf(path)});
            break;
        case Expect::Locked:
            expected = qrl::formatText(qrl::text(qrl::ids::kSettingsLocked), {path});
            break;
        case Expect::NoLockFile:
            expected =
                qrl::formatText(qrl::text(qrl::ids::kSettingsNotSaved),
                                {qrl::formatText(qrl::text(qrl::ids::kSettingsLockFolder),
                                                 {qrl::writeFailureText(qrl::WriteError::Permission,
                                                                        QString::fromStdString(folder))})});
            break;
        }
        const int status = qrl::test::runAs({1001, 1001}, 0, [&] {
            qrl::test::ScriptedUserInterface ui;
            qrl::SettingsProfile p(path);
            p.setExitLockWait(100);
            qrl::ProfileBatch exit(p, qrl::LockWait::AtExit);
            p.setString(kSection, "Second", "2");
            const bool stored = exit.commit();
            const bool asExpected =
                c.expect == Expect::Stored
                    ? stored && ui.shown().empty() &&
                          qrl::SettingsProfile(path).getString(kSection, "Second") == "2" &&
                          !QFileInfo::exists(lockOf(path))
                    : !stored && ui.texts() == QStringList{expected};
            if (!asExpected)
                std::cerr << "shown: " << ui.texts().join(QLatin1Char('|')).toStdString() << '\n';
            return asExpected;
        });
        EXPECT_EQ(status, 0) << c.what;
        if (holder > 0) {
            ::kill(holder, SIGKILL);
            ::waitpid(holder, nullptr, 0);
        }
    }
}

// At an end no one may watch, the last write waits a few seconds at most for another program's
// lock and says on standard error, not in a box, that the run's settings were not saved; once the
// end is hurried it does not wait at all.
TEST(SettingsSharing, AnUnattendedEndWaitsSecondsAtMostAndShowsNoBox)
{
    qrl::test::TempDirectory dir;
    const QString path = QString::fromStdString(dir.file("Quorlyn32.conf"));
    qrl::test::ScriptedUserInterface ui;
    qrl::SettingsProfile p(path);
    p.setExitLockWait(60000);
    QLockFile held(lockOf(path));
    ASSERT_TRUE(held.tryLock(0));
    qrl::markEndUnattended();
    for (const bool hurried : {false, true}) {
        if (hurried)
            qrl::hurryEnd();
        qrl::ProfileBatch shutdown(p, qrl::LockWait::AtExit);
        ASSERT_TRUE(p.setString(kSection, "Last", "1"));
        ::testing::internal::CaptureStderr();
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(shutdown.commit());
        const qint64 took = timer.elapsed();
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (hurried) {
            EXPECT_LT(took, 1000);
        } else {
            EXPECT_GE(took, 2900);
            EXPECT_LT(took, 10000);
            EXPECT_NE(said.find(qrl::formatText(qrl::text(qrl::ids::kSettingsLocked), {path}).toStdString()),
                      std::string::npos)
                << said;
        }
    }
    qrl::resetEndRequest();
    EXPECT_TRUE(ui.shown().empty());
}
