#include "SingleInstance.h"

#include "HandOverClient.h"
#include "HandOverMessage.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace qrl {

namespace {

// How long a later start waits for the running program's answer before it leaves its message
// queued, and how long it looks for a socket beside a held lock (a program between its lock and
// its socket, or one that has just let its socket go on its way out).
constexpr int kAnswerMs = 3000;
constexpr int kStartMs = 5000;
constexpr auto kRetry = std::chrono::milliseconds(50);
// A connection that has not sent its whole message in this time is dropped.
constexpr qint64 kConnectionMs = 5000;
constexpr int kSweepMs = 1000;
// Connections held at once; a further one pushes out the oldest, which a flood of idle
// connections would otherwise keep. Each holds at most one frame.
constexpr std::size_t kMaxConnections = 32;
constexpr int kAcceptBatch = 16;
constexpr int kFramesPerTurn = 4;
// With no descriptor left, accepting pauses for this long instead of ending.
constexpr int kAcceptPauseMs = 200;
// The soft limit of open files raised to, at most: enough for the program and its connections,
// and not so far that a descriptor would be out of reach of a library's select().
constexpr rlim_t kWantedFiles = 4096;

void raiseOpenFileLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= kWantedFiles ||
        limit.rlim_cur >= limit.rlim_max)
        return;
    limit.rlim_cur = std::min(limit.rlim_max, kWantedFiles);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace

struct SingleInstance::Connection {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    // What has come of the frame being read: its head, then its body.
    QByteArray frame;
    qint64 bodySize = -1;
    qint64 since = 0;
};

SingleInstance::SingleInstance(const QString& socketPath, QObject* parent)
    : QObject(parent), m_socketPath(socketPath)
{
    m_clock.start();
}

SingleInstance::~SingleInstance()
{
    stopListening();
}

QString SingleInstance::defaultSocketPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime))
        return {};
    // Another user's folder, or one others may enter, would give them the socket: the paths
    // handed over, or a listener of theirs in its place.
    struct stat st;
    if (::stat(QFile::encodeName(runtime).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::geteuid() || (st.st_mode & 07777) != 0700)
        return {};
    return QDir(runtime).filePath(QStringLiteral("Quorlyn32.socket"));
}

bool SingleInstance::isListening() const
{
    return m_listenFd >= 0;
}

bool SingleInstance::takeLock()
{
    if (m_lockFd < 0) {
        const QByteArray name = QFile::encodeName(m_socketPath + QStringLiteral(".lock"));
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat st;
        if (fd < 0)
            return false;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
            ::close(fd);
            return false;
        }
        m_lockFd = fd;
    }
    return ::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0;
}

SingleInstance::Start SingleInstance::start(const QStringList& files)
{
    if (m_socketPath.isEmpty())
        return Start::Alone;
    const QByteArray message = handover::encode(files);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (takeLock()) {
            if (listenAtSocket())
                return Start::Listening;
            stopListening();
            return Start::Alone;
        }
        if (m_lockFd < 0)
            return Start::Alone;
        // The lock is held: a program runs, busy or not.
        switch (handover::send(m_socketPath, message, kAnswerMs)) {
        case handover::Sent::Taken:
            return Start::HandedOver;
        case handover::Sent::Queued:
            return Start::Queued;
        case handover::Sent::Partial:
            return Start::NotHandedOver;
        case handover::Sent::Foreign:
            stopListening();
            return Start::Alone;
        case handover::Sent::Refused:
        case handover::Sent::NoProgram:
            break;
        }
        if (waited.elapsed() > kStartMs)
            return Start::NotHandedOver;
        std::this_thread::sleep_for(kRetry);
    }
}

bool SingleInstance::listenAtSocket()
{
    sockaddr_un address;
    if (!handover::socketAddress(m_socketPath, address))
        return false;
    // With the lock this program's, what lies at the name is the socket of a program that ended;
    // anything but a socket stays.
    struct stat st;
    if (::lstat(address.sun_path, &st) == 0 && (!S_ISSOCK(st.st_mode) || ::unlink(address.sun_path) != 0))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // Until serve() the queue of the socket keeps what later starts send.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, SOMAXCONN) != 0 || ::lstat(address.sun_path, &st) != 0) {
        ::close(fd);
        return false;
    }
    m_listenFd = fd;
    m_socketInode = st.st_ino;
    return true;
}

SingleInstance::Held SingleInstance::release()
{
    const Held held{m_lockFd, m_listenFd};
    m_lockFd = -1;
    m_listenFd = -1;
    return held;
}

void SingleInstance::adopt(const Held& held)
{
    m_lockFd = held.lockFd;
    m_listenFd = held.listenFd;
    struct stat st;
    if (m_listenFd >= 0 && ::lstat(QFile::encodeName(m_socketPath).constData(), &st) == 0)
        m_socketInode = st.st_ino;
}

void SingleInstance::serve()
{
    if (m_listenFd < 0 || m_acceptNotifier)
        return;
    raiseOpenFileLimit();
    m_acceptNotifier = new QSocketNotifier(m_listenFd, QSocketNotifier::Read, this);
    connect(m_acceptNotifier, &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
    m_sweep = new QTimer(this);
    connect(m_sweep, &QTimer::timeout, this, &SingleInstance::dropExpired);
    m_sweep->start(kSweepMs);
}

void SingleInstance::stopListening()
{
    delete m_acceptNotifier;
    m_acceptNotifier = nullptr;
    delete m_sweep;
    m_sweep = nullptr;
    while (!m_connections.empty())
        drop(m_connections.front().get());
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
        // Removed before the lock goes, and only when it is still this program's own socket.
        const QByteArray name = QFile::encodeName(m_socketPath);
        struct stat st;
        if (::lstat(name.constData(), &st) == 0 && st.st_ino == m_socketInode)
            ::unlink(name.constData());
    }
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

void SingleInstance::acceptConnections()
{
    for (int i = 0; i < kAcceptBatch && m_listenFd >= 0; ++i) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // Out of descriptors (or memory): the listening goes on after a pause, with the
                // oldest connection's descriptor given back.
                dropOldest();
                pauseAccepting();
            }
            return;
        }
        if (!handover::peerIsOwnUser(fd)) {
            ::close(fd);
            continue;
        }
        if (m_connections.size() >= kMaxConnections)
            dropOldest();
        auto connection = std::make_unique<Connection>();
        Connection* added = connection.get();
        added->fd = fd;
        added->since = m_clock.elapsed();
        added->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(added->notifier, &QSocketNotifier::activated, this, [this, added] { readFrom(added); });
        m_connections.push_back(std::move(connection));
        // Most hand-overs are there whole by now.
        readFrom(added);
    }
}

void SingleInstance::pauseAccepting()
{
    if (!m_acceptNotifier)
        return;
    m_acceptNotifier->setEnabled(false);
    QTimer::singleShot(kAcceptPauseMs, this, [this] {
        if (m_acceptNotifier)
            m_acceptNotifier->setEnabled(true);
    });
}

void SingleInstance::readFrom(Connection* connection)
{
    Connection& c = *connection;
    for (int frames = 0; frames < kFramesPerTurn;) {
        const qsizetype need = static_cast<qsizetype>(handover::kHeadSize) + std::max<qint64>(c.bodySize, 0);
        const qsizetype have = c.frame.size();
        if (have < need) {
            c.frame.resize(need);
            const ssize_t n = ::recv(c.fd, c.frame.data() + have, static_cast<std::size_t>(need - have), 0);
            c.frame.resize(have + std::max<ssize_t>(n, 0));
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                return;
            if (n <= 0) {
                drop(connection);
                return;
            }
            if (c.frame.size() < need)
                continue;
        }
        if (c.bodySize < 0) {
            const auto size = handover::bodySize(c.frame.constData());
            if (!size) {
                drop(connection);
                return;
            }
            c.bodySize = *size;
            if (c.bodySize > 0)
                continue;
        }
        const auto frame = handover::decodeBody(c.frame.constData() + handover::kHeadSize,
                                                static_cast<std::size_t>(c.bodySize));
        if (!frame) {
            drop(connection);
            return;
        }
        c.frame.clear();
        c.bodySize = -1;
        ++frames;
        // The answer goes first; the files open after, from the event loop.
        QMetaObject::invokeMethod(
            this, [this, files = frame->files] { emit filesReceived(files); }, Qt::QueuedConnection);
        if (frame->last) {
            ::send(c.fd, &handover::kTaken, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            drop(connection);
            return;
        }
    }
}

void SingleInstance::drop(Connection* connection)
{
    const auto found = std::find_if(m_connections.begin(), m_connections.end(),
                                    [connection](const auto& held) { return held.get() == connection; });
    if (found == m_connections.end())
        return;
    connection->notifier->setEnabled(false);
    connection->notifier->deleteLater();
    ::close(connection->fd);
    m_connections.erase(found);
}

void SingleInstance::dropOldest()
{
    if (!m_connections.empty())
        drop(m_connections.front().get());
}

void SingleInstance::dropExpired()
{
    const qint64 now = m_clock.elapsed();
    while (!m_connections.empty() && now - m_connections.front()->since > kConnectionMs)
        drop(m_connections.front().get());
}

} // namespace qrl
