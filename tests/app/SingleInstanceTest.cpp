// One running program per user, with this test as the running program: what a later start (the
// real program) or a careless client sends to its socket, and what it does with that.
#include "SingleInstance.h"
#include "HandOverMessage.h"
#include "HandOverSupport.h"
#include "RunAs.h"

#include <QList>

#include <fstream>
#include <iterator>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

using qrl::SingleInstance;
using Start = qrl::SingleInstance::Start;
using qrl::test::handover::RawClient;
using qrl::test::handover::waitFor;

class SingleInstanceTest : public qrl::test::handover::ProgramTest {
protected:
    // `running` becomes the running program, and what it receives lands in `received`.
    void becomeRunning(SingleInstance& running)
    {
        ASSERT_EQ(running.start({}), Start::Listening);
        running.serve();
        ASSERT_TRUE(running.isListening());
        QObject::connect(&running, &SingleInstance::filesReceived,
                         [this](const QStringList& files) { received.append(files); });
    }

    QList<QStringList> received;
};

// The peak of this process's address space, in KiB.
long addressSpacePeak()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmPeak:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    return 0;
}

QByteArray corpusFile(const char* name)
{
    std::ifstream in(std::string(QUORLYN_TEST_DATA_DIR "/app/handover/") + name, std::ios::binary);
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

} // namespace

TEST_F(SingleInstanceTest, ALaterStartWithoutADisplayHandsItsFilesToTheRunningProgramAndEnds)
{
    SingleInstance running(socketPath());
    becomeRunning(running);

    // No display and no platform: the hand-over needs neither.
    const qrl::test::TempDirectory elsewhere;
    const QString folder = QString::fromStdString(elsewhere.path());
    QProcess second;
    ASSERT_TRUE(runProgram({QStringLiteral("p.prj"), QStringLiteral("--"), QStringLiteral("-q.prj")}, folder,
                           second, false));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardError(), QByteArray());
    // Relative names are the second start's own folder's: the running program has another.
    ASSERT_TRUE(waitFor([this] { return !received.isEmpty(); }, 5000));
    const QStringList named{folder + QStringLiteral("/p.prj"), folder + QStringLiteral("/-q.prj")};
    EXPECT_EQ(received, QList<QStringList>{named});

    // Without files the running program just comes forward.
    received.clear();
    ASSERT_TRUE(runProgram({}, folder, second, false));
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(waitFor([this] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(received, QList<QStringList>{QStringList{}});

    // Ten thousand names, far more than one frame holds, arrive whole and in order.
    QStringList many;
    for (int i = 0; i < 10000; ++i)
        many.append(folder +
                    QStringLiteral("/a-project-with-a-long-name-%1.prj").arg(i, 5, 10, QLatin1Char('0')));
    received.clear();
    ASSERT_TRUE(runProgram(many, folder, second, false));
    EXPECT_EQ(second.exitCode(), 0);
    QStringList all;
    ASSERT_TRUE(waitFor(
        [&] {
            all.clear();
            for (const QStringList& part : received)
                all += part;
            return all.size() >= many.size();
        },
        5000));
    EXPECT_GT(received.size(), 1);
    EXPECT_EQ(all, many);
}

TEST_F(SingleInstanceTest, ASocketIsReplacedOnlyWhenItsLockCanBeHad)
{
    // A program that holds its lock but does not take connections now (busy, or stopped).
    SingleInstance busy(socketPath());
    ASSERT_EQ(busy.start({}), Start::Listening);
    const auto inode = inodeOf(socketPath());
    ASSERT_NE(inode, 0u);
    QList<QStringList> taken;
    QObject::connect(&busy, &SingleInstance::filesReceived,
                     [&taken](const QStringList& files) { taken.append(files); });

    // A later start leaves its files queued for it, and neither replaces its socket nor listens.
    SingleInstance later(socketPath());
    EXPECT_EQ(later.start({QStringLiteral("/x.prj")}), Start::Queued);
    EXPECT_FALSE(later.isListening());
    EXPECT_EQ(inodeOf(socketPath()), inode);
    // Once free, the program takes what waited for it.
    busy.serve();
    ASSERT_TRUE(waitFor([&taken] { return !taken.isEmpty(); }, 5000));
    EXPECT_EQ(taken, QList<QStringList>{QStringList{QStringLiteral("/x.prj")}});

    // On its way out it lets socket and lock go: the next start is the running program.
    busy.stopListening();
    EXPECT_FALSE(QFile::exists(socketPath()));
    SingleInstance next(socketPath());
    EXPECT_EQ(next.start({}), Start::Listening);
}

TEST_F(SingleInstanceTest, ASocketLeftByAnEndedProgramOrARuntimeFolderNotTheUsersOwnNeverBlocksAStart)
{
    // A socket file nobody listens at any more, as a crash leaves it.
    {
        RawClient none(socketPath());
        EXPECT_FALSE(none.connected());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address;
        ASSERT_TRUE(qrl::handover::socketAddress(socketPath(), address));
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    ASSERT_TRUE(QFile::exists(socketPath()));
    SingleInstance started(socketPath());
    EXPECT_EQ(started.start({QStringLiteral("/a.prj")}), Start::Listening);
    // A program on its way out leaves no socket behind.
    started.stopListening();
    EXPECT_FALSE(started.isListening());
    EXPECT_FALSE(QFile::exists(socketPath()));

    // The runtime folder must be the user's own, entered by nobody else (mode 0700).
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const qrl::test::TempDirectory folders;
    const std::string plainFile = folders.file("file");
    qrl::test::writeFile(plainFile, "");
    struct Case {
        const char* what;
        std::string folder;
        mode_t mode;
        bool used;
    };
    const Case cases[] = {
        {"the user's own, 0700", folders.file("own"), 0700, true},
        {"open to everyone, sticky", folders.file("shared"), 01777, false},
        {"readable by others", folders.file("readable"), 0755, false},
        {"open to the group", folders.file("group"), 0770, false},
        {"no folder", plainFile, 0, false},
        {"relative", "relative/dir", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mode != 0) {
            ASSERT_EQ(::mkdir(c.folder.c_str(), 0700), 0);
            ASSERT_EQ(::chmod(c.folder.c_str(), c.mode), 0);
        }
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(c.folder));
        EXPECT_EQ(!SingleInstance::defaultSocketPath().isEmpty(), c.used);
    }
    if (::geteuid() == 0) {
        const std::string others = folders.file("others");
        ASSERT_EQ(::mkdir(others.c_str(), 0700), 0);
        ASSERT_EQ(::chown(others.c_str(), 1001, 1001), 0);
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(others));
        EXPECT_TRUE(SingleInstance::defaultSocketPath().isEmpty()) << "another user's folder";
    }
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(SingleInstance::defaultSocketPath().isEmpty());
    qputenv("XDG_RUNTIME_DIR", saved);
    SingleInstance alone{QString()};
    EXPECT_EQ(alone.start({QStringLiteral("/a.prj")}), Start::Alone);
    EXPECT_FALSE(alone.isListening());
}

// The corpus of the fuzz replay sent as it is: each message is taken, refused at once (without
// reserving what it announces), or waited for while it is short of bytes.
TEST_F(SingleInstanceTest, AMessageIsCheckedAgainstTheBytesItHasBeforeAnythingIsReserved)
{
    SingleInstance running(socketPath());
    becomeRunning(running);
    struct Case {
        const char* file;
        std::optional<char> answer; // '\0': refused; nothing: still waited for
    };
    const Case cases[] = {
        {"one-file.bin", qrl::handover::kTaken},
        {"two-frames.bin", qrl::handover::kTaken},
        {"no-files.bin", qrl::handover::kTaken},
        {"count-beyond-bytes.bin", '\0'},
        {"count-just-beyond.bin", '\0'},
        {"name-beyond-bytes.bin", '\0'},
        {"head-over-limit.bin", '\0'},
        {"wrong-marker.bin", '\0'},
        {"relative-name.bin", '\0'},
        {"empty-name.bin", '\0'},
        {"bytes-left-over.bin", '\0'},
        {"bad-last-flag.bin", '\0'},
        {"body-cut-short.bin", std::nullopt},
    };
    const long peakBefore = addressSpacePeak();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RawClient client(socketPath());
        ASSERT_TRUE(client.connected());
        ASSERT_TRUE(client.send(corpusFile(c.file)));
        EXPECT_EQ(client.answer(c.answer ? 3000 : 500), c.answer);
    }
    // The 13 bytes announcing 2^28 names once made the program reserve some 6 GB.
    EXPECT_LT(addressSpacePeak() - peakBefore, 64 * 1024) << "KiB reserved";
    ASSERT_TRUE(waitFor([this] { return received.size() >= 4; }, 3000));
    EXPECT_EQ(received.value(0), QStringList{QStringLiteral("/home/u/p.prj")});
    EXPECT_EQ(received.value(1) + received.value(2),
              (QStringList{QString::fromUtf8("/a/\xc3\xa4.prj"), QStringLiteral("/b/-style"),
                           QStringLiteral("/c/xcb")}));
}

TEST_F(SingleInstanceTest, IdleOrUnfinishedConnectionsAreBoundedAndDroppedAndNeverHoldAHandOver)
{
    SingleInstance running(socketPath());
    becomeRunning(running);
    const QByteArray message = qrl::handover::encode({QStringLiteral("/a.prj")});

    // Half a message, then nothing: dropped after a few seconds, and a hand-over meanwhile is
    // answered at once.
    RawClient unfinished(socketPath());
    ASSERT_TRUE(unfinished.send(message.left(message.size() - 2)));
    QElapsedTimer clock;
    clock.start();
    {
        RawClient handOver(socketPath());
        ASSERT_TRUE(handOver.send(message));
        EXPECT_EQ(handOver.answer(3000), qrl::handover::kTaken);
    }
    EXPECT_EQ(unfinished.answer(10000), '\0') << "the unfinished connection is still held";
    EXPECT_GE(clock.elapsed(), 3000);

    // More idle connections than are held at once: a hand-over after them is still answered.
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 100; ++i) {
        idle.push_back(std::make_unique<RawClient>(socketPath()));
        ASSERT_TRUE(idle.back()->connected());
    }
    RawClient handOver(socketPath());
    ASSERT_TRUE(handOver.send(message));
    EXPECT_EQ(handOver.answer(3000), qrl::handover::kTaken);
    EXPECT_TRUE(running.isListening());
}

TEST_F(SingleInstanceTest, ListeningGoesOnWhenDescriptorsRunOut)
{
    SingleInstance running(socketPath());
    becomeRunning(running);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low{256, saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    // Every descriptor taken but one, which the client's socket takes.
    std::vector<int> taken;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        taken.push_back(fd);
    ASSERT_EQ(errno, EMFILE);
    ::close(taken.back());
    taken.pop_back();
    RawClient client(socketPath());
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.send(qrl::handover::encode({QStringLiteral("/a.prj")})));

    // No descriptor for the connection: the listener waits instead of closing.
    EXPECT_EQ(client.answer(600), std::nullopt);
    EXPECT_TRUE(running.isListening());
    for (const int fd : taken)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(client.answer(3000), qrl::handover::kTaken);
    EXPECT_TRUE(QFile::exists(socketPath()));
}

// Only the user's own programs speak to each other: a connection of another user's is closed
// unread, and a later start does not hand its files to another user's listener.
TEST_F(SingleInstanceTest, OnlyTheUsersOwnProgramsAreServedOrServedTo)
{
    if (const char* reason = qrl::test::rootReason())
        GTEST_SKIP() << reason;
    SingleInstance running(socketPath());
    becomeRunning(running);
    // Opened to the other user here, so that only the check of the peer's user stands between.
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(socketPath()).constData(), 0777), 0);
    const QByteArray message = qrl::handover::encode({QStringLiteral("/a.prj")});
    // User 1001 sends a whole message and goes; the data would still be there to read.
    EXPECT_EQ(qrl::test::runAs({1001, 1001}, 0,
                               [&] {
                                   RawClient other(socketPath());
                                   return other.connected() && other.send(message);
                               }),
              0);
    QThread::msleep(300);
    QCoreApplication::processEvents();
    QThread::msleep(300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.isEmpty());

    // A listener of user 1001's beside a lock held: the files are not sent to it.
    const qrl::test::TempDirectory open;
    ASSERT_EQ(::chmod(open.path().c_str(), 0777), 0);
    const QString otherSocket = QString::fromStdString(open.file("Quorlyn32.socket"));
    const int lock = ::open((open.file("Quorlyn32.socket.lock")).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t listener = ::fork();
    if (listener == 0) {
        if (::setgid(1001) != 0 || ::setuid(1001) != 0)
            ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address;
        if (!qrl::handover::socketAddress(otherSocket, address) ||
            ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd, 4) != 0)
            ::_exit(4);
        ::close(ready[1]);
        // What reaches the listener within two seconds: 1 when anything does.
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 2000) <= 0)
            ::_exit(0);
        const int connection = ::accept(fd, nullptr, nullptr);
        char byte = 0;
        ::_exit(::recv(connection, &byte, 1, 0) > 0 ? 1 : 2);
    }
    ::close(ready[1]);
    char none = 0;
    ASSERT_EQ(::read(ready[0], &none, 1), 0);
    ::close(ready[0]);
    SingleInstance later(otherSocket);
    EXPECT_EQ(later.start({QStringLiteral("/secret.prj")}), Start::Alone);
    int status = 0;
    ::waitpid(listener, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 1) << "the listener read the message";
    ::close(lock);
}
