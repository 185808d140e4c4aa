// What the hand-over tests share: a private runtime folder, the program started on it, a plain
// client that speaks to a socket byte by byte, and waiting while the event loop runs.
#pragma once

#include "CQuorlyn32Doc.h"
#include "HandOverClient.h"
#include "TempCwd.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace qrl::test::handover {

// Waits, serving events, until `done` holds; false after `ms`.
inline bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

// One connection to a socket, written and read in plain system calls, so that it does what a
// careless or hostile client does: sends part of a message, or a lie, or nothing.
class RawClient {
public:
    explicit RawClient(const QString& socketPath)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address;
        m_connected = m_fd >= 0 && qrl::handover::socketAddress(socketPath, address) &&
                      ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_connected; }
    bool send(const QByteArray& bytes)
    {
        return ::send(m_fd, bytes.constData(), static_cast<std::size_t>(bytes.size()), MSG_NOSIGNAL) ==
               bytes.size();
    }
    // The answer byte; '\0' when the connection ended without one, nothing when none came in `ms`.
    // Serves the event loop meanwhile (the listener may be this process).
    std::optional<char> answer(int ms)
    {
        std::optional<char> got;
        waitFor(
            [this, &got] {
                char byte = 0;
                const ssize_t n = ::recv(m_fd, &byte, 1, 0);
                if (n == 1)
                    got = byte;
                else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                    got = '\0';
                return got.has_value();
            },
            ms);
        return got;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

// A private runtime folder and the real program started on it, on the offscreen platform, with
// settings of its own that log what it opens.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureCoreApplication();
        QDir().mkpath(runtimeDir() + QStringLiteral("/config/Zentrix"));
        writeFile(runtime.file("config/Zentrix/Quorlyn32.conf"), "[Settings]\nLogLevel=1\n");
    }

    QString runtimeDir() const { return QString::fromStdString(runtime.path()); }
    QString socketPath() const { return runtimeDir() + QStringLiteral("/Quorlyn32.socket"); }

    QProcessEnvironment environment(bool display = true) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
        env.insert(QStringLiteral("HOME"), runtimeDir());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), runtimeDir() + QStringLiteral("/config"));
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        if (display)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    // Starts the program with `arguments` in `folder`.
    static void startProgram(const QStringList& arguments, const QString& folder, QProcess& process,
                             const QProcessEnvironment& env)
    {
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder);
        process.start(QStringLiteral(QUORLYN_BIN_DIR "/Quorlyn32"), arguments);
    }

    // Starts the program and serves the event loop until it ends; false when it did not end
    // within `ms` (it is killed then).
    bool runProgram(const QStringList& arguments, const QString& folder, QProcess& process,
                    bool display = true, int ms = 30000)
    {
        startProgram(arguments, folder, process, environment(display));
        if (waitFor([&process] { return process.state() == QProcess::NotRunning; }, ms))
            return true;
        process.kill();
        process.waitForFinished();
        return false;
    }

    // How often the log of a program started in `folder` names `path` as opened.
    static int timesOpened(const TempDirectory& folder, const QString& path)
    {
        const std::string log = readFile(folder.file("Quorlyn32.log"));
        const std::string line = "Opening document: " + path.toStdString() + "\r\n";
        int count = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++count;
        return count;
    }

    // An empty project saved as `name` in `folder`; its path.
    static QString saveProject(const TempDirectory& folder, const std::string& name)
    {
        const QString path = QString::fromStdString(folder.file(name));
        const ScopedProfile profile;
        CQuorlyn32Doc empty;
        EXPECT_TRUE(empty.OnSaveDocument(path));
        return path;
    }

    static unsigned long long inodeOf(const QString& path)
    {
        struct stat st;
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }

    TempDirectory runtime;
};

} // namespace qrl::test::handover
