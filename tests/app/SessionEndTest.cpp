// An end asked for from outside (SIGTERM, SIGHUP) while any modal window of the program is open:
// the real program, driven from inside by a plugin of the toolkit that only the tests load
// (tests/app/driver). The rows are what the running program shows, not a list kept here: the plugin
// walks the menu entries whose text ends in "..." (by the desktop's custom those that open a
// window) and the buttons so named in the windows they open. The program runs on the offscreen
// platform, so the table needs no display and runs in the sanitizer run too.
#include "CProjSett.h"
#include "CQuorlyn32Doc.h"
#include "ProjectTestSupport.h"
#include "ResourceCheckFixtures.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <iostream>

namespace {

struct Row {
    QString path;      // the command, then the buttons, as the driver says it
    QString className; // of the modal window the path ends on
};

const QDateTime kOldTime(QDate(2001, 2, 3), QTime(4, 5, 6));

// One start of the program with its own home, settings, temporary folder and project (a program
// file on the printer's disk), made by the application object of the test.
class ProgramRun {
public:
    ProgramRun()
    {
        const QString home = QString::fromStdString(m_home.path());
        QDir().mkpath(home + QStringLiteral("/config/Zentrix"));
        QDir().mkpath(home + QStringLiteral("/tmp"));
        // The log at level 1, to see its ending line.
        qrl::test::writeFile(m_home.file("config/Zentrix/Quorlyn32.conf"), "[Settings]\nLogLevel=1\n");
        qrl::test::writeFile(m_home.file("setup.prg"), qrl::test::fixtures::elf());
        CQuorlyn32Doc doc;
        doc.GetProjSett().m_medium = kHardDisk;
        ResourceKind kind = kKindNone;
        EXPECT_TRUE(doc.AddFile(path("setup.prg"), kind));
        EXPECT_TRUE(doc.OnSaveDocument(project()));
        // Cut and Paste give the same bytes again: a save shows in the file's time.
        QFile written(project());
        EXPECT_TRUE(written.open(QIODevice::ReadWrite));
        EXPECT_TRUE(written.setFileTime(kOldTime, QFileDevice::FileModificationTime));
    }

    QString path(const char* name) const { return QString::fromStdString(m_home.file(name)); }
    QString project() const { return path("p.prj"); }
    bool projectSaved() const { return QFileInfo(project()).lastModified() != kOldTime; }
    std::string settings() const { return qrl::test::readFile(m_home.file("config/Zentrix/Quorlyn32.conf")); }
    std::string log() const { return qrl::test::readFile(m_home.file("Quorlyn32.log")); }
    // The run folders left in the temporary folder.
    QStringList runFolders() const
    {
        return QDir(path("tmp"))
            .entryList({QStringLiteral("Quorlyn32-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    }

    void start(const QString& mode, const QString& route = {}, const QString& answers = {},
               const QString& shot = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = QString::fromStdString(m_home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("TMPDIR"), path("tmp"));
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(QUORLYN_TEST_PLUGINS));
        env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("qrlsessiondriver"));
        env.insert(QStringLiteral("QRL_DRIVER"), mode);
        env.insert(QStringLiteral("QRL_DRIVER_PATH"), route);
        env.insert(QStringLiteral("QRL_DRIVER_ANSWERS"), answers);
        env.insert(QStringLiteral("QRL_DRIVER_SHOT"), shot);
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(home);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral(QUORLYN_BIN_DIR "/Quorlyn32"), {project()});
    }

    // Waits for the driver's line starting with `prefix`; false after `ms`.
    bool waitForLine(const QString& prefix, int ms = 30000)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromLocal8Bit(m_process.readLine()).trimmed();
                m_lines.append(line);
                if (line.startsWith(prefix))
                    return true;
            }
            if (m_process.state() == QProcess::NotRunning || clock.elapsed() > ms)
                return false;
            m_process.waitForReadyRead(100);
        }
    }

    void signal(int sig) { ::kill(static_cast<pid_t>(m_process.processId()), sig); }

    // True when the program ended within `ms` on its own; otherwise it is killed.
    bool ended(int ms = 60000)
    {
        if (m_process.waitForFinished(ms))
            return true;
        m_process.kill();
        m_process.waitForFinished();
        return false;
    }

    int exitCode() const
    {
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QString output()
    {
        m_lines.append(QString::fromLocal8Bit(m_process.readAllStandardOutput()).split(QLatin1Char('\n')));
        return m_lines.join(QLatin1Char('\n')) + QStringLiteral("\n--- stderr:\n") +
               QString::fromLocal8Bit(m_process.readAllStandardError());
    }
    const QStringList& lines() const { return m_lines; }
    bool running() const { return m_process.state() == QProcess::Running; }

private:
    qrl::test::TempDirectory m_home;
    QProcess m_process;
    QStringList m_lines;
};

// Every modal window the program's menus lead to, as the driver finds them in the running program.
QList<Row> modalWindows()
{
    static const QList<Row> rows = [] {
        QList<Row> found;
        ProgramRun run;
        run.start(QStringLiteral("list"));
        const bool done = run.waitForLine(QStringLiteral("done"), 120000);
        EXPECT_TRUE(done) << run.output().toStdString();
        run.ended();
        for (const QString& line : run.lines()) {
            if (!line.startsWith(QLatin1String("row ")))
                continue;
            const qsizetype split = line.lastIndexOf(QLatin1Char(' '));
            found.append({line.mid(4, split - 4), line.mid(split + 1)});
        }
        return found;
    }();
    return rows;
}

// The application object of the tests makes the projects, as the program would.
using SessionEndTest = qrl::test::ProjectTest;

} // namespace

TEST_F(SessionEndTest, TheDriverFindsTheProgramsModalWindows)
{
    const QList<Row> rows = modalWindows();
    QStringList classes;
    QStringList listed;
    for (const Row& row : rows) {
        classes.append(row.className);
        listed.append(row.path + QLatin1Char(' ') + row.className);
    }
    // Those a session end crashed on before, and a file dialog, a nested dialog and a message box.
    for (const char* expected :
         {"CBuildDlg", "CProjSettDlg", "CPrintRes", "CPrintToolDlg", "QFileDialog", "QMessageBox"})
        EXPECT_TRUE(classes.contains(QString::fromLatin1(expected)))
            << expected << ": " << listed.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(rows.size(), 10);
    std::cout << "The table's rows:\n" << listed.join(QLatin1Char('\n')).toStdString() << '\n';
}

// Each modal window, each signal: the window ends as by Cancel, the save question is asked and
// answered (Yes on SIGTERM, No on SIGHUP), and the program ends as its quit does.
TEST_F(SessionEndTest, ASignalWithAnyModalWindowOpenEndsTheProgramAsItsQuitDoes)
{
    ASSERT_FALSE(modalWindows().isEmpty());
    for (const Row& row : modalWindows()) {
        for (const int sig : {SIGTERM, SIGHUP}) {
            const bool yes = sig == SIGTERM;
            SCOPED_TRACE((row.path + QLatin1Char(' ') + row.className +
                          (yes ? QStringLiteral(" TERM") : QStringLiteral(" HUP")))
                             .toStdString());
            ProgramRun run;
            run.start(QStringLiteral("row"), row.path, yes ? QStringLiteral("yes") : QStringLiteral("no"));
            ASSERT_TRUE(run.waitForLine(QStringLiteral("open "))) << run.output().toStdString();
            EXPECT_EQ(run.lines().last(), QStringLiteral("open ") + row.className);
            run.signal(sig);
            EXPECT_TRUE(run.waitForLine(QStringLiteral("asked"))) << run.output().toStdString();
            ASSERT_TRUE(run.ended()) << run.output().toStdString();
            EXPECT_EQ(run.exitCode(), 0) << run.output().toStdString();
            EXPECT_NE(run.settings().find("version="), std::string::npos) << run.settings();
            EXPECT_NE(run.log().find("***** Ending *****"), std::string::npos);
            EXPECT_TRUE(run.runFolders().isEmpty()) << run.runFolders().join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(run.projectSaved(), yes);
        }
    }
}

// Cancel on the save question keeps the program running; the next signal asks again. The question
// asked after a signal is kept as a picture.
TEST_F(SessionEndTest, CancelKeepsTheProgramRunningAndTheNextSignalAsksAgain)
{
    ProgramRun run;
    const QString shot = QStringLiteral(QUORLYN_BIN_DIR "/../screenshots/session_end_save_question.png");
    QDir().mkpath(QFileInfo(shot).absolutePath());
    QFile::remove(shot);
    QString build;
    for (const Row& row : modalWindows())
        if (row.className == QLatin1String("CBuildDlg"))
            build = row.path;
    ASSERT_FALSE(build.isEmpty());
    run.start(QStringLiteral("row"), build, QStringLiteral("cancel,yes"), shot);
    ASSERT_TRUE(run.waitForLine(QStringLiteral("open CBuildDlg"))) << run.output().toStdString();
    run.signal(SIGTERM);
    ASSERT_TRUE(run.waitForLine(QStringLiteral("cancelled"))) << run.output().toStdString();
    QThread::msleep(1000);
    EXPECT_TRUE(run.running());
    EXPECT_FALSE(run.projectSaved());
    EXPECT_TRUE(QFileInfo::exists(shot));

    run.signal(SIGTERM);
    EXPECT_TRUE(run.waitForLine(QStringLiteral("asked"))) << run.output().toStdString();
    ASSERT_TRUE(run.ended()) << run.output().toStdString();
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_TRUE(run.projectSaved());
}

// Another running program holds the settings file's lock: the end waits a few seconds, then says on
// standard error and in the log that this run's settings were not saved, with no box; a second
// SIGTERM or SIGINT while it waits ends it at once.
TEST_F(SessionEndTest, AnEndOnASignalNeverWaitsLongForTheSettingsLock)
{
    for (const int second : {0, SIGTERM, SIGINT}) {
        SCOPED_TRACE(second);
        ProgramRun run;
        QLockFile held(run.path("config/Zentrix/Quorlyn32.conf.lock"));
        ASSERT_TRUE(held.tryLock(0));
        run.start(QStringLiteral("ready"));
        ASSERT_TRUE(run.waitForLine(QStringLiteral("ready"))) << run.output().toStdString();
        QElapsedTimer clock;
        clock.start();
        run.signal(SIGTERM);
        if (second) {
            QThread::msleep(500);
            run.signal(second);
        }
        ASSERT_TRUE(run.ended(20000)) << run.output().toStdString();
        const qint64 took = clock.elapsed();
        EXPECT_EQ(run.exitCode(), 0);
        EXPECT_TRUE(run.runFolders().isEmpty());
        if (second) {
            EXPECT_LT(took, 2500);
            continue;
        }
        EXPECT_GE(took, 2900);
        EXPECT_LT(took, 9000);
        const QString out = run.output();
        EXPECT_TRUE(out.contains(QLatin1String("The settings of this run could not be saved")))
            << out.toStdString();
        EXPECT_NE(run.log().find("The settings of this run could not be saved"), std::string::npos)
            << run.log();
        EXPECT_FALSE(out.contains(QLatin1String("asked")));
    }
}

// A signal while a box of the start-up is open (the project named on the command line is none)
// ends the program as its quit does: the box ends as by Escape, and the start goes on to its main
// window, which closes.
TEST_F(SessionEndTest, ASignalWhileABoxOfTheStartUpIsOpenEndsTheProgramAsItsQuitDoes)
{
    ProgramRun run;
    qrl::test::writeFile(run.project().toStdString(), "not a project");
    run.start(QStringLiteral("startbox"));
    ASSERT_TRUE(run.waitForLine(QStringLiteral("box"))) << run.output().toStdString();
    run.signal(SIGTERM);
    ASSERT_TRUE(run.ended(20000)) << run.output().toStdString();
    EXPECT_EQ(run.exitCode(), 0) << run.output().toStdString();
    EXPECT_TRUE(run.runFolders().isEmpty());
    EXPECT_NE(run.settings().find("version="), std::string::npos) << run.settings();
    EXPECT_NE(run.log().find("***** Ending *****"), std::string::npos) << run.log();
}
