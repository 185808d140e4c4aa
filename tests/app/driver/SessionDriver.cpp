// Drives the real program from inside for the session-end tests. It is loaded into the program as
// a generic plugin of the toolkit (QT_PLUGIN_PATH with QT_QPA_GENERIC_PLUGINS=qrlsessiondriver) and
// is never part of the program. It finds everything by object and class names and by the texts
// shown, and says what it did on standard output, one line a step:
//
//   QRL_DRIVER=list   walks every command of the main window's menus whose text ends in "..." (by
//                     custom the ones that open a window), on the project opened at the start; for
//                     each command that opens a modal window it says
//                     "row <command> <class>", and for every button of that window whose text ends
//                     in "..." (by custom one that opens another window) that opens a modal window
//                     "row <command>|<button> <class>". A message box with one button leads on to
//                     the window behind it ("row <command>|OK <class>"). Then "done", and the
//                     process ends.
//   QRL_DRIVER=row    makes the project modified (Select All, Cut, Paste), follows QRL_DRIVER_PATH
//                     (a row's path as the list gave it) and says "open <class>" once the last
//                     window is up.
//   QRL_DRIVER=ready  says "ready" once the program is up.
//
// In every mode, each save question ("Save changes to ...") is said ("asked") and answered with the
// next of QRL_DRIVER_ANSWERS (yes, no, cancel; yes once they are used up); the first one is saved
// as a picture at QRL_DRIVER_SHOT when that is set.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtGui/qgenericplugin.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kTickMs = 30;
constexpr int kModalWaitMs = 1500;

void say(const QString& line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

QMainWindow* mainFrame()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("mainFrame") && w->isVisible())
            return qobject_cast<QMainWindow*>(w);
    return nullptr;
}

QString classOf(const QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className());
}

void closeQueued(QWidget* modal)
{
    if (qobject_cast<QDialog*>(modal))
        QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(modal, "close", Qt::QueuedConnection);
}

// One step: once `ready` holds, `act` runs (it never waits itself); after `timeoutMs` without it
// `onTimeout` runs instead.
struct Step {
    Step(std::function<bool()> r, std::function<void()> a, int ms = 20000, std::function<void()> t = {})
        : ready(std::move(r)), act(std::move(a)), timeoutMs(ms), onTimeout(std::move(t))
    {
    }
    std::function<bool()> ready;
    std::function<void()> act;
    int timeoutMs;
    std::function<void()> onTimeout;
};

class SessionDriver : public QObject {
public:
    SessionDriver()
    {
        m_answers = qEnvironmentVariable("QRL_DRIVER_ANSWERS").split(QLatin1Char(','), Qt::SkipEmptyParts);
        m_shot = qEnvironmentVariable("QRL_DRIVER_SHOT");
        const QString mode = qEnvironmentVariable("QRL_DRIVER");
        // A box of the start-up is open (the first modal window of a run).
        if (mode == QLatin1String("startbox"))
            then({[] { return QApplication::activeModalWidget() != nullptr; },
                  [] { say(QStringLiteral("box")); }});
        // The program is up with its project window, and no box of the start-up is open.
        else
            then({[] {
                      QMainWindow* frame = mainFrame();
                      return frame && frame->findChild<QWidget*>(QStringLiteral("childFrame")) &&
                             !QApplication::activeModalWidget();
                  },
                  [this, mode] {
                      if (mode == QLatin1String("list"))
                          planList();
                      else if (mode == QLatin1String("row"))
                          planRow();
                      else
                          say(QStringLiteral("ready"));
                  }});
        connect(&m_timer, &QTimer::timeout, this, &SessionDriver::tick);
        m_timer.start(kTickMs);
    }

private:
    void then(Step step) { m_steps.push_back(std::move(step)); }
    void next(std::deque<Step> steps)
    {
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            m_steps.push_front(std::move(*it));
    }

    void tick()
    {
        answerSaveQuestion();
        if (m_steps.empty())
            return;
        if (!m_clock.isValid())
            m_clock.start();
        Step& step = m_steps.front();
        if (step.ready()) {
            auto act = std::move(step.act);
            m_steps.pop_front();
            m_clock.invalidate();
            if (act)
                act();
        } else if (m_clock.elapsed() > step.timeoutMs) {
            auto onTimeout = std::move(step.onTimeout);
            m_steps.pop_front();
            m_clock.invalidate();
            if (onTimeout)
                onTimeout();
            else
                sayTimeout();
        }
    }

    // What stands in the way, for the test's failure message.
    static void sayTimeout()
    {
        QString what;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            what = classOf(modal);
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                what += QLatin1Char(' ') + box->text();
        }
        say(QStringLiteral("timeout ") + what);
    }

    void answerSaveQuestion()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == m_answered || !box->text().startsWith(QLatin1String("Save changes to")))
            return;
        m_answered = box;
        say(QStringLiteral("asked"));
        if (!m_shot.isEmpty()) {
            box->grab().save(m_shot);
            m_shot.clear();
        }
        const QString answer = m_answers.isEmpty() ? QStringLiteral("yes") : m_answers.takeFirst();
        const QMessageBox::StandardButton which = answer == QLatin1String("no")       ? QMessageBox::No
                                                  : answer == QLatin1String("cancel") ? QMessageBox::Cancel
                                                                                      : QMessageBox::Yes;
        if (QAbstractButton* button = box->button(which))
            QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
        if (which == QMessageBox::Cancel)
            then({[] { return !QApplication::activeModalWidget(); },
                  [] { say(QStringLiteral("cancelled")); }});
    }

    static QAction* action(const QString& name)
    {
        QMainWindow* frame = mainFrame();
        return frame ? frame->findChild<QAction*>(name) : nullptr;
    }

    static void trigger(const QString& name)
    {
        if (QAction* a = action(name))
            QMetaObject::invokeMethod(a, "trigger", Qt::QueuedConnection);
    }

    // Waits for a modal window other than `over` (nullptr: any).
    static std::function<bool()> modalOver(QPointer<QWidget> over)
    {
        return [over] {
            QWidget* modal = QApplication::activeModalWidget();
            return modal && modal != over.data();
        };
    }

    // Closes modal windows, innermost first, until `keep` (nullptr: none) is the active one again.
    Step closeDownTo(QPointer<QWidget> keep)
    {
        return {[keep] {
                    QWidget* modal = QApplication::activeModalWidget();
                    if (!modal || modal == keep.data())
                        return true;
                    closeQueued(modal);
                    return false;
                },
                {},
                5000,
                {}};
    }

    void planRow()
    {
        for (const char* name : {"actionSelectAll", "actionCut", "actionPaste"})
            then({[] { return true; }, [name] { trigger(QString::fromLatin1(name)); }});
        const QStringList path = qEnvironmentVariable("QRL_DRIVER_PATH").split(QLatin1Char('|'));
        then({[] { return !QApplication::activeModalWidget(); }, [path] { trigger(path.first()); }});
        followButtons(path.mid(1), nullptr);
    }

    void followButtons(const QStringList& buttons, QPointer<QWidget> over)
    {
        then({modalOver(over), [this, buttons] {
                  QWidget* modal = QApplication::activeModalWidget();
                  if (buttons.isEmpty()) {
                      say(QStringLiteral("open ") + classOf(modal));
                      return;
                  }
                  clickText(modal, buttons.first());
                  followButtons(buttons.mid(1), modal);
              }});
    }

    static void clickText(QWidget* window, const QString& text)
    {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->text() == text && b->isVisible() && b->isEnabled()) {
                QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
                return;
            }
    }

    void planList()
    {
        // By the desktop's custom a menu entry whose text ends in "..." opens a window.
        QStringList names;
        for (QMenu* menu : mainFrame()->menuBar()->findChildren<QMenu*>())
            for (QAction* a : menu->actions())
                if (a->text().endsWith(QLatin1String("...")) && !names.contains(a->objectName()))
                    names.append(a->objectName());
        for (const QString& name : names)
            then({[] { return !QApplication::activeModalWidget(); }, [this, name] { tryCommand(name); }});
        then({[] { return !QApplication::activeModalWidget(); },
              [] {
                  say(QStringLiteral("done"));
                  ::_exit(0);
              }});
    }

    void tryCommand(const QString& name)
    {
        QAction* a = action(name);
        if (!a || !a->isEnabled())
            return;
        trigger(name);
        next({Step(
                  modalOver(nullptr), [this, name] { explore(name, 0); }, kModalWaitMs, [] {}),
              closeDownTo(nullptr)});
    }

    // Says the modal window that `path` led to, and follows what leads on from it: the one button
    // of a message box (a box in front of the window a command opens), and the "..." buttons of any
    // other window, one window deep.
    void explore(const QString& path, int depth)
    {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        say(QStringLiteral("row %1 %2").arg(path, classOf(modal)));
        QStringList leads;
        if (auto* box = qobject_cast<QMessageBox*>(modal.data())) {
            if (box->buttons().size() == 1)
                leads.append(box->buttons().first()->text());
        } else if (depth == 0) {
            for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
                if (b->text().endsWith(QLatin1String("...")) && b->isVisible() && b->isEnabled())
                    leads.append(b->text());
        }
        std::deque<Step> steps;
        for (const QString& text : leads) {
            steps.emplace_back([] { return true; },
                               [modal, text] {
                                   if (modal)
                                       clickText(modal, text);
                               });
            const QString further = path + QLatin1Char('|') + text;
            // A box leads on to the window behind it, at the same depth.
            const int nextDepth = qobject_cast<QMessageBox*>(modal.data()) ? depth : depth + 1;
            steps.emplace_back(
                modalOver(modal), [this, further, nextDepth] { explore(further, nextDepth); }, kModalWaitMs,
                [] {});
            if (modal)
                steps.push_back(closeDownTo(modal));
        }
        next(std::move(steps));
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    std::deque<Step> m_steps;
    QStringList m_answers;
    QString m_shot;
    QPointer<QMessageBox> m_answered;
};

class SessionDriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "SessionDriver.json")
public:
    QObject* create(const QString& key, const QString&) override
    {
        return key == QLatin1String("qrlsessiondriver") ? new SessionDriver : nullptr;
    }
};

} // namespace

#include "SessionDriver.moc"
