#include "AppTextIds.h"
#include "PlatformTextIds.h"

#include "CommandLine.h"
#include "ProgramFiles.h"
#include "ProgramStart.h"
#include "SingleInstance.h"
#include "StringTable.h"
#include "TextFormat.h"
#include "VersionInfo.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <dlfcn.h>

// The program's start: it reads the command line and hands the files to a running program with
// QtCore alone, and loads the program's body (the widget toolkit, the windows) only when it is
// to run itself.
namespace {

// The program's own version, as --version prints it ("1.2.0.0").
QString ownVersion()
{
    qrl::VersionRecord record;
    if (!qrl::readVersionRecord(QStringLiteral("/proc/self/exe"), record))
        return {};
    return qrl::versionText(record.file).replace(QLatin1Char(','), QLatin1Char('.'));
}

// Tells the user why a start that handed over ended, naming the program.
void sayOnStandardError(int textId)
{
    const QString said = qrl::formatText(qrl::text(textId), {qrl::text(qrl::ids::kAppName)});
    std::fputs(said.toLocal8Bit().constData(), stderr);
}

} // namespace

int main(int argc, char** argv)
{
    // Read before the toolkit starts, which needs a display: --help and --version work without one.
    QStringList commandLine;
    for (int i = 0; i < argc; ++i)
        commandLine.append(QString::fromLocal8Bit(argv[i]));
    const qrl::cmdline::CommandLine line = qrl::cmdline::parse(commandLine, ownVersion());
    if (line.action == qrl::cmdline::CommandLine::Action::Exit) {
        std::fputs(line.text.toLocal8Bit().constData(), line.status == 0 ? stdout : stderr);
        return line.status;
    }

    // A program of this user runs already: it opens the files and comes forward, and this one
    // ends. This comes before the widget toolkit, so that a start without a display hands over too.
    qrl::SingleInstance instance;
    switch (instance.start(line.files)) {
    case qrl::SingleInstance::Start::HandedOver:
        return 0;
    case qrl::SingleInstance::Start::Queued:
        sayOnStandardError(qrl::ids::kHandOverQueued);
        return 0;
    case qrl::SingleInstance::Start::NotHandedOver:
        sayOnStandardError(qrl::ids::kHandOverFailed);
        return 1;
    case qrl::SingleInstance::Start::Listening:
    case qrl::SingleInstance::Start::Alone:
        break;
    }

    // The body lies where the program's own libraries do, beside it or in its installed library
    // folder; it is opened by its whole path (a library search would go by the caller's, which a
    // sanitizer's interceptor of dlopen changes).
    const QString programFolder =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
    const QString bodyPath = qrl::findProgramFile(programFolder, qrl::ProgramFileKind::Executables,
                                                  QStringLiteral(QUORLYN_PROGRAM_LIBRARY));
    void* body = ::dlopen(QFile::encodeName(bodyPath).constData(), RTLD_NOW | RTLD_LOCAL);
    const auto run =
        body ? reinterpret_cast<QuorlynProgramMain>(::dlsym(body, QUORLYN_PROGRAM_MAIN)) : nullptr;
    if (!run) {
        std::fprintf(stderr, "%s\n", ::dlerror());
        return 1;
    }
    const qrl::SingleInstance::Held held = instance.release();
    const QuorlynProgramStart start{held.lockFd, held.listenFd};
    return run(argc, argv, &start);
}
