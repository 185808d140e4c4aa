#include "SessionEnd.h"

#include "UnattendedEnd.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Where the end stands; read and written by the signal handler, which may run on any thread.
enum Phase : std::sig_atomic_t {
    kRunning,   // no end asked for, or the last one was cancelled by the user
    kUnwinding, // an end is asked for: the dialogs close, the loops return
    kAsking,    // the main window closes and asks its questions: the user decides
    kExiting,   // the main window has closed: the exit sequence runs
};

volatile std::sig_atomic_t phase = kRunning;
int signalPipe[2] = {-1, -1};

extern "C" void onSignal(int sig)
{
    // Only async-signal-safe work here: the event loop does the rest.
    const bool hurries = sig == SIGTERM || sig == SIGINT;
    switch (phase) {
    case kUnwinding:
        // Nothing the user answers holds the end: a second request ends the program here. The
        // files written so far stay (every writer replaces a file whole), the run folder goes at the
        // next start.
        if (hurries)
            ::_exit(0);
        return;
    case kAsking:
        // The question on the screen is this end's.
        return;
    case kExiting:
        if (hurries)
            qrl::hurryEnd();
        qrl::markEndUnattended();
        return;
    default:
        break;
    }
    phase = kUnwinding;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// Carries a requested end through: at the start of each round of whatever event loop runs (never
// inside a step of work that lets events through without waiting, such as the build's progress),
// it ends the innermost dialog as by Escape; with none left and only the program's own loop
// running, it closes the main window.
class SessionEnd : public QObject {
public:
    explicit SessionEnd(QWidget* mainWindow) : QObject(qApp), m_mainWindow(mainWindow)
    {
        phase = kRunning;
        qrl::resetEndRequest();
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &SessionEnd::step);
        // The program's quit by its own command: a signal from here on hurries that end.
        connect(qApp, &QCoreApplication::aboutToQuit, this, [] { phase = kExiting; });
    }

    void setMainWindow(QWidget* mainWindow) { m_mainWindow = mainWindow; }

    void request()
    {
        if (phase == kAsking || phase == kExiting)
            return;
        phase = kUnwinding;
    }

private:
    void step()
    {
        if (phase != kUnwinding || m_stepping)
            return;
        m_stepping = true;
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        else if (QWidget* modal = QApplication::activeModalWidget())
            cancel(modal);
        else if (m_mainWindow && QThread::currentThread()->loopLevel() <= 1)
            closeMainWindow(); // during the start-up, once its main window is there
        m_stepping = false;
    }

    // As the user's Escape: Cancel, or a message box's escape button. A dialog that keeps itself
    // open against Escape is rejected; any other modal window is closed.
    void cancel(QWidget* modal)
    {
        if (modal != m_lastCancelled) {
            m_lastCancelled = modal;
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(modal, &escape);
            return;
        }
        m_lastCancelled = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    // The main window asks and closes as on its quit command; Cancel keeps the program running.
    // Once it has closed the program ends, whatever other window (the log's) is still up.
    void closeMainWindow()
    {
        phase = kAsking;
        if (!m_mainWindow->close()) {
            phase = kRunning;
            return;
        }
        phase = kExiting;
        qrl::markEndUnattended();
        QCoreApplication::exit(0);
    }

    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_lastCancelled;
    bool m_stepping = false;
};

} // namespace

namespace {
QPointer<SessionEnd> installed;
} // namespace

void setSessionEndMainWindow(QWidget* mainWindow)
{
    if (installed)
        installed->setMainWindow(mainWindow);
}

void installSessionEndHandler(QWidget* mainWindow)
{
    // One per application: a later main window (a test's next one) takes the place of the earlier.
    delete installed;
    auto* end = new SessionEnd(mainWindow);
    installed = end;
    if (signalPipe[0] < 0) {
        if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        struct sigaction sa = {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (int sig : {SIGTERM, SIGINT, SIGHUP})
            ::sigaction(sig, &sa, nullptr);
    }
    // The byte only wakes the event loop; the phase the handler set says what to do.
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, end);
    QObject::connect(notifier, &QSocketNotifier::activated, end, [] {
        char buf[16];
        while (::read(signalPipe[0], buf, sizeof buf) > 0) {
        }
    });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, end,
                     [end](QSessionManager&) { end->request(); });
}
