// How long a later start of the program takes to hand a project to the running one, beside a
// client that links QtCore alone and sends the same message (handover_client). Each is started
// `rounds` times (10 unless given), the two taking turns, without a display; the best time of each
// and their ratio are printed. The running program is played by this process, with the program's
// own listener on a thread of its own.
//
//     out-rel/bin/handover_bench [rounds]
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Runs `argv` to its end; the wall time in milliseconds, or a negative value when it failed.
double timeRun(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (::posix_spawn(&child, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(end - begin).count();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QTemporaryDir runtime;
    if (!runtime.isValid() ||
        !QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return 1;
    // The later starts see no display: the hand-over needs none.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString socket = runtime.filePath(QStringLiteral("Quorlyn32.socket"));

    QThread listenerThread;
    listenerThread.start();
    auto* running = new qrl::SingleInstance(socket);
    std::atomic<int> received{0};
    QObject::connect(running, &qrl::SingleInstance::filesReceived, running, [&received] { ++received; });
    if (running->start({}) != qrl::SingleInstance::Start::Listening)
        return 1;
    running->moveToThread(&listenerThread);
    QMetaObject::invokeMethod(
        running, [running] { running->serve(); }, Qt::BlockingQueuedConnection);

    const std::string bin = QCoreApplication::applicationDirPath().toStdString();
    const std::string project = runtime.filePath(QStringLiteral("a.prj")).toStdString();
    const std::vector<std::string> program{bin + "/Quorlyn32", project};
    const std::vector<std::string> client{bin + "/handover_client", socket.toStdString(), project};
    std::vector<double> programTimes;
    std::vector<double> clientTimes;
    for (int i = 0; i < rounds; ++i) {
        // Taking turns, so that both see the same machine.
        const bool programFirst = i % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isProgram = (turn == 0) == programFirst;
            const double ms = timeRun(isProgram ? program : client);
            if (ms < 0) {
                std::fprintf(stderr, "%s failed\n", isProgram ? "Quorlyn32" : "handover_client");
                return 1;
            }
            (isProgram ? programTimes : clientTimes).push_back(ms);
        }
    }
    QMetaObject::invokeMethod(
        running,
        [running] {
            running->stopListening();
            delete running;
        },
        Qt::BlockingQueuedConnection);
    listenerThread.quit();
    listenerThread.wait();

    const double bestProgram = *std::min_element(programTimes.begin(), programTimes.end());
    const double bestClient = *std::min_element(clientTimes.begin(), clientTimes.end());
    std::printf("hand-over, best of %d (%d taken)\n", rounds, received.load());
    std::printf("  Quorlyn32 (second start)   %8.2f ms\n", bestProgram);
    std::printf("  QtCore-only client         %8.2f ms\n", bestClient);
    std::printf("  ratio                      %8.2f\n", bestProgram / bestClient);
    return 0;
}
