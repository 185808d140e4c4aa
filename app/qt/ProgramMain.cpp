#include "AppTextIds.h"

#include "BitmaptoMacroDlg.h"
#include "CMacroSelectDlg.h"
#include "CMainFrame.h"
#include "CQuorlyn32App.h"
#include "CUnknownExtDlg.h"
#include "CommandLine.h"
#include "ProgramStart.h"
#include "QtAppShell.h"
#include "QtDesktopLauncher.h"
#include "QtUserInterface.h"
#include "Replaceable.h"
#include "SessionEnd.h"
#include "SettingsProfile.h"
#include "SingleInstance.h"
#include "TempDir.h"

#include <QApplication>
#include <QIcon>

#include <vector>

// The program's body, loaded by its start (main.cpp) once no running program took the files.
extern "C" __attribute__((visibility("default"))) int quorlynProgramMain(int argc, char** argv,
                                                                         const QuorlynProgramStart* start)
{
    QStringList commandLine;
    for (int i = 0; i < argc; ++i)
        commandLine.append(QString::fromLocal8Bit(argv[i]));
    const qrl::cmdline::CommandLine line = qrl::cmdline::parse(commandLine, {});
    // The running program's lock and socket, as the start took them.
    qrl::SingleInstance instance;
    instance.adopt({start->lockFd, start->listenFd});

    // The toolkit knows no "--": it gets the options before it only, so that a file named like
    // one of its options after "--" stays a file.
    std::vector<char*> toolkitArguments(argv, argv + qrl::cmdline::toolkitArgumentCount(commandLine));
    int toolkitCount = static_cast<int>(toolkitArguments.size());
    toolkitArguments.push_back(nullptr);
    QApplication application(toolkitCount, toolkitArguments.data());
    QCoreApplication::setOrganizationName(QStringLiteral("Zentrix"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorlyn32"));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORLYN_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(QUORLYN_APP_ID)));

    qrl::SettingsProfile profile;
    qrl::QtUserInterface ui;
    QtDesktopLauncher launcher;
    // The questions a project file or an added image may ask, ready before a project opens at start-up.
    CMacroSelectDlg::Question macroQuestion(nullptr);
    BitmaptoMacroDlg::Runner bitmapRunner(nullptr);
    CUnknownExtDlg::Question unknownExtensionQuestion(nullptr);

    // The application and its windows outlive the services: the main frame goes after them.
    CQuorlyn32App app;
    QtAppShell shell;
    int result = 1;
    {
        const qrl::ScopedReplacement<qrl::Profile> installedProfile(qrl::setProfile, &profile);
        const qrl::ScopedReplacement<qrl::UserInterface> installedUi(qrl::setUi, &ui);
        const qrl::ScopedReplacement<DesktopLauncher> installedLauncher(setDesktopLauncher, &launcher);
        const qrl::ScopedReplacement<ProjectFileMacroQuestion> installedMacroQuestion(setMacroTypeQuestion,
                                                                                      &macroQuestion);
        const qrl::ScopedReplacement<BitmapToMacroRunner> installedBitmapRunner(setBitmapToMacroRunner,
                                                                                &bitmapRunner);
        const qrl::ScopedReplacement<UnknownExtensionQuestion> installedUnknownExtension(
            setUnknownExtensionQuestion, &unknownExtensionQuestion);

        // The files as read before the toolkit started.
        const QStringList arguments = QStringList{QStringLiteral("--")} + line.files;
        // Hand-overs are answered from here on, also while a question of the start-up is open;
        // the files open once the main window is there and no dialog is up.
        QObject::connect(&instance, &qrl::SingleInstance::filesReceived, &application,
                         [&shell](const QStringList& files) { shell.openHandedFiles(files); });
        instance.serve();
        // An end asked for during the start-up (while one of its boxes is open) waits for the main
        // window and closes it then.
        installSessionEndHandler(nullptr);
        if (app.InitInstance(shell, QCoreApplication::applicationFilePath(), arguments)) {
            ui.setMainWindow(shell.mainFrame());
            setSessionEndMainWindow(shell.mainFrame());
            result = application.exec();
        }
        instance.stopListening();
        app.ExitInstance();
    }
    qrl::removeRunTempDir();
    return result;
}
