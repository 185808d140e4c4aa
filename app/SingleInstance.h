#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

class QSocketNotifier;
class QTimer;

namespace qrl {

// One running program per user: a later start hands its project files to the program that runs
// already, through a socket in the user's runtime folder, and ends. Whether a program runs is known
// from a lock it holds for its whole run, never from how fast it answers: a later start replaces a
// socket only when it can have the lock, and never becomes a second program while the first lives.
// Without a runtime folder of the user's own (mode 0700) every start runs on its own.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `socketPath` is the socket's file; empty runs alone.
    explicit SingleInstance(const QString& socketPath = defaultSocketPath(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // "<XDG_RUNTIME_DIR>/Quorlyn32.socket"; empty when the variable is unset or not absolute, or
    // names anything but a folder of this user's that only the user may enter (mode 0700).
    static QString defaultSocketPath();

    enum class Start {
        Alone,        // no socket to share: this program runs on its own
        Listening,    // this is the running program: it holds the lock and its socket from here on
        HandedOver,   // the running program has the files: this start ends
        Queued,       // the running program lives but did not answer: it opens the files when free
        NotHandedOver // the running program lives, but the files could not all reach it
    };
    // Hands `files` (absolute paths; none just brings the running program forward) to the running
    // program, or becomes it. Needs no application object: it runs before the widget toolkit.
    Start start(const QStringList& files);
    // The lock and the listening socket of the running program, as plain descriptors (-1: none).
    struct Held {
        int lockFd = -1;
        int listenFd = -1;
    };
    // Gives them up, open, to the program's body, which adopts them into an object of its own.
    Held release();
    void adopt(const Held& held);
    // Takes hand-overs from here on (after start() answered Listening); needs the application
    // object's event loop. Raises the soft limit of open files where the hard limit allows.
    void serve();
    bool isListening() const;
    // A program on its way out takes no more files: its socket goes, then its lock, so that a
    // later start runs on its own.
    void stopListening();

signals:
    // A later start handed these files over (an empty list: it was started without any). A long
    // list may come in several parts.
    void filesReceived(const QStringList& files);

private:
    struct Connection;

    bool takeLock();
    bool listenAtSocket();
    void acceptConnections();
    void pauseAccepting();
    void readFrom(Connection* connection);
    void drop(Connection* connection);
    void dropOldest();
    void dropExpired();

    QString m_socketPath;
    int m_lockFd = -1;
    int m_listenFd = -1;
    // The socket file this program made: only that one is removed at the end.
    unsigned long long m_socketInode = 0;
    QSocketNotifier* m_acceptNotifier = nullptr;
    QTimer* m_sweep = nullptr;
    QElapsedTimer m_clock;
    std::deque<std::unique_ptr<Connection>> m_connections;
};

} // namespace qrl
