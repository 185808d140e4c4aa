// The single running program with real programs on both sides, as a desktop session treats them:
// the running one stopped, handed a pipe, flooded with connections, a runtime folder others may
// enter, and file names the toolkit would take for its options.
#include "HandOverSupport.h"

#include <QFileInfo>

#include <sstream>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using qrl::test::TempDirectory;
using qrl::test::handover::RawClient;
using qrl::test::handover::waitFor;

class HandOverProgramTest : public qrl::test::handover::ProgramTest {
protected:
    void TearDown() override
    {
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished();
        }
    }

    // Starts the running program in its own folder and waits until it has opened its log.
    void startFirst(const QStringList& arguments = {})
    {
        startProgram(arguments, QString::fromStdString(firstFolder.path()), first, environment());
        ASSERT_TRUE(first.waitForStarted(30000));
        const QString log = QString::fromStdString(firstFolder.file("Quorlyn32.log"));
        ASSERT_TRUE(waitFor(
            [&] {
                return first.state() == QProcess::NotRunning ||
                       (QFile::exists(socketPath()) && QFile::exists(log));
            },
            30000));
        ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    }

    // Ends the running program as a session end does, once it is past its start-up: a project
    // handed over opens only from its event loop.
    void endFirst()
    {
        ASSERT_EQ(first.state(), QProcess::Running);
        const QString probe = QString::fromStdString(secondFolder.file("probe.prj"));
        if (!QFile::exists(probe))
            saveProject(secondFolder, "probe.prj");
        const int opened = timesOpened(firstFolder, probe);
        EXPECT_EQ(handOver({probe}).first, 0);
        EXPECT_TRUE(waitFor([&] { return timesOpened(firstFolder, probe) > opened; }, 20000));
        first.terminate();
        ASSERT_TRUE(first.waitForFinished(30000));
        EXPECT_EQ(first.exitCode(), 0);
    }

    // A later start handing `files` over from the second folder: its status, its error output.
    std::pair<int, QByteArray> handOver(const QStringList& files)
    {
        QProcess second;
        EXPECT_TRUE(runProgram(files, QString::fromStdString(secondFolder.path()), second));
        return {second.exitCode(), second.readAllStandardError()};
    }

    TempDirectory firstFolder;
    TempDirectory secondFolder;
    QProcess first;
};

} // namespace

TEST_F(HandOverProgramTest, TheRunningProgramOpensTheProjectThatASecondStartNames)
{
    const QString project = saveProject(secondFolder, "q.prj");
    // A session's usual soft limit of open files under a higher hard one.
    first.setChildProcessModifier([] {
        const rlimit limit{1024, 8192};
        ::setrlimit(RLIMIT_NOFILE, &limit);
    });
    ASSERT_NO_FATAL_FAILURE(startFirst());
    EXPECT_EQ(handOver({QStringLiteral("q.prj")}), std::make_pair(0, QByteArray()));
    EXPECT_TRUE(waitFor([&] { return timesOpened(firstFolder, project) == 1; }, 20000));
    EXPECT_EQ(first.state(), QProcess::Running);
    // It raised its soft limit, as far as it wants to.
    std::istringstream limits(qrl::test::readFile("/proc/" + std::to_string(first.processId()) + "/limits"));
    std::string soft;
    for (std::string line; std::getline(limits, line);)
        if (line.starts_with("Max open files"))
            soft = QString::fromStdString(line.substr(14))
                       .simplified()
                       .section(QLatin1Char(' '), 0, 0)
                       .toStdString();
    EXPECT_EQ(soft, "4096");

    // A session end closes it as its Exit command does; its socket goes with it.
    endFirst();
    EXPECT_FALSE(QFile::exists(socketPath()));
}

// A stopped program stands for one whose thread is held: the later start does not take over.
TEST_F(HandOverProgramTest, AProgramStoppedForAWhileStaysTheOnlyOneAndOpensTheFileOnceWhenItRuns)
{
    const QString project = saveProject(secondFolder, "q.prj");
    ASSERT_NO_FATAL_FAILURE(startFirst());
    const auto inode = inodeOf(socketPath());
    ASSERT_GT(first.processId(), 0);
    ASSERT_EQ(::kill(static_cast<pid_t>(first.processId()), SIGSTOP), 0);
    QElapsedTimer stopped;
    stopped.start();

    const auto [status, said] = handOver({QStringLiteral("q.prj")});
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(said.contains("will open the files when it is free")) << said.toStdString();
    EXPECT_LT(stopped.elapsed(), 15000);
    EXPECT_EQ(inodeOf(socketPath()), inode);

    QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, 15000 - stopped.elapsed())));
    ASSERT_EQ(::kill(static_cast<pid_t>(first.processId()), SIGCONT), 0);
    EXPECT_TRUE(waitFor([&] { return timesOpened(firstFolder, project) == 1; }, 20000));
    // Once running again it is the one program: the next start is answered by it.
    EXPECT_EQ(handOver({}), std::make_pair(0, QByteArray()));
    QThread::msleep(500);
    EXPECT_EQ(timesOpened(firstFolder, project), 1);
    EXPECT_EQ(inodeOf(socketPath()), inode);
    endFirst();
}

TEST_F(HandOverProgramTest, APipeHandedOverOrNamedOnTheCommandLineIsRefusedAndTheNextHandOverAnswered)
{
    const QString pipe = QString::fromStdString(firstFolder.file("pipe.prj"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString project = saveProject(secondFolder, "q.prj");

    // The start names the pipe: its open error is up, and the program still answers.
    ASSERT_NO_FATAL_FAILURE(startFirst({pipe}));
    EXPECT_TRUE(waitFor([&] { return timesOpened(firstFolder, pipe) == 1; }, 20000));
    EXPECT_EQ(handOver({pipe}), std::make_pair(0, QByteArray()));
    EXPECT_EQ(handOver({project}), std::make_pair(0, QByteArray()));
    // Nobody ever waits at the pipe for a writer.
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
    EXPECT_EQ(writer, -1);
    EXPECT_EQ(errno, ENXIO);
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(HandOverProgramTest, AHandOverIsAnsweredAfterTwoThousandIdleConnectionsUnderADescriptorLimit)
{
    const QString project = saveProject(secondFolder, "q.prj");
    first.setChildProcessModifier([] {
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_NOFILE, &limit);
    });
    ASSERT_NO_FATAL_FAILURE(startFirst());
    rlimit own{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &own), 0);
    if (own.rlim_max < 2200)
        GTEST_SKIP() << "2,000 connections need a hard limit of open files above 2,200";
    const rlimit saved = own;
    own.rlim_cur = own.rlim_max;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &own), 0);
    {
        std::vector<std::unique_ptr<RawClient>> idle;
        for (int i = 0; i < 2000; ++i) {
            idle.push_back(std::make_unique<RawClient>(socketPath()));
            ASSERT_TRUE(idle.back()->connected()) << i;
        }
        EXPECT_EQ(handOver({project}), std::make_pair(0, QByteArray()));
        EXPECT_TRUE(waitFor([&] { return timesOpened(firstFolder, project) == 1; }, 20000));
        EXPECT_TRUE(QFile::exists(socketPath()));
    }
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(handOver({}), std::make_pair(0, QByteArray()));
    endFirst();
}

// The folder of the issue: root's, open to everyone (1777), with root's listener at the socket's
// name. The user's program (user 1002) runs on its own and sends the listener nothing.
TEST_F(HandOverProgramTest, ARuntimeFolderOthersMayEnterIsNotUsed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "starting the program as another user needs root";
    const TempDirectory shared;
    ASSERT_EQ(::chmod(shared.path().c_str(), 01777), 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const std::string socketName = shared.file("Quorlyn32.socket");
    sockaddr_un address;
    ASSERT_TRUE(qrl::handover::socketAddress(QString::fromStdString(socketName), address));
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::chmod(socketName.c_str(), 0777), 0);
    ASSERT_EQ(::listen(listener, 16), 0);

    const TempDirectory home;
    const QString project = saveProject(home, "q.prj");
    QDir().mkpath(QString::fromStdString(home.file("config/Zentrix")));
    qrl::test::writeFile(home.file("config/Zentrix/Quorlyn32.conf"), "[Settings]\nLogLevel=1\n");
    for (const std::string& path : {home.path(), home.file("q.prj"), home.file("config"),
                                    home.file("config/Zentrix"), home.file("config/Zentrix/Quorlyn32.conf")})
        ASSERT_EQ(::chown(path.c_str(), 1002, 1002), 0);

    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(shared.path()));
    env.insert(QStringLiteral("HOME"), QString::fromStdString(home.path()));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home.file("config")));
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(QString::fromStdString(home.path()));
    first.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=1002"), QStringLiteral("--regid=1002"),
                                            QStringLiteral("--clear-groups"), QStringLiteral("--"),
                                            QStringLiteral(QUORLYN_BIN_DIR "/Quorlyn32"), project});
    EXPECT_TRUE(waitFor([&] { return timesOpened(home, project) == 1; }, 30000))
        << first.readAllStandardError().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_LT(::accept(listener, nullptr, nullptr), 0) << "the listener was reached";
    EXPECT_EQ(errno, EAGAIN);
    ::close(listener);
}

TEST_F(HandOverProgramTest, NamesAfterTheDoubleDashAreFilesNeverTheToolkitsOptions)
{
    const QString platform = saveProject(firstFolder, "-platform");
    const QString xcb = saveProject(firstFolder, "xcb");
    const QString style = saveProject(firstFolder, "-style");
    const std::pair<QStringList, QStringList> cases[] = {
        {{QStringLiteral("--"), QStringLiteral("-platform"), QStringLiteral("xcb")}, {platform, xcb}},
        {{QStringLiteral("--"), QStringLiteral("-style")}, {style}},
    };
    for (const auto& [arguments, files] : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        ASSERT_NO_FATAL_FAILURE(startFirst(arguments));
        EXPECT_TRUE(waitFor(
            [&] {
                return std::all_of(files.begin(), files.end(),
                                   [&](const QString& file) { return timesOpened(firstFolder, file) >= 1; });
            },
            20000))
            << first.readAllStandardError().toStdString();
        endFirst();
    }
}
