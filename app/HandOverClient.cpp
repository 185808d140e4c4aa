/*
 * Connects to a Unix stream socket without blocking, checks that the listener runs as this user,
 * writes the whole message, then waits for a one-byte answer. Writing and waiting share one
 * deadline, set after the connect. waitFor polls again after a signal with the remaining time
 * worked out afresh, so interruptions never lengthen the wait. Descriptor closes the socket on
 * every return.
 */
#include "HandOverClient.h"

#include "HandOverMessage.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qrl::handover {

namespace {

using Clock = std::chrono::steady_clock;

// Owns one descriptor and closes it when destroyed; copying is deleted so it is never closed
// twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        // A failed socket() leaves -1 here, which is not closed.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Waits for `events` on `fd` until `deadline`; false when the time is up first.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        // The remaining time is truncated to milliseconds, so 0.4 ms left counts as none and ends
        // the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        // A timeout (0) or EINTR loops back, where the deadline check decides.
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

bool socketAddress(const QString& socketPath, sockaddr_un& address)
{
    const QByteArray name = QFile::encodeName(socketPath);
    address = {};
    address.sun_family = AF_UNIX;
    // A name as long as sun_path is refused, so the zeroed address keeps a terminating zero after
    // the copy.
    if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    return true;
}

bool peerIsOwnUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    // A short reply size is not taken as a match, even if the call succeeded.
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
}

Sent send(const QString& socketPath, const QByteArray& message, int answerMs)
{
    sockaddr_un address;
    if (!socketAddress(socketPath, address))
        return Sent::NoProgram;
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // A listening socket takes a connection into its queue at once, even from a program that is
    // busy or stopped: a refused one (a socket left behind, a full queue) means no program.
    if (socket.get() < 0 ||
        ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return Sent::NoProgram;
    if (!peerIsOwnUser(socket.get()))
        return Sent::Foreign;

    // One deadline covers both sending and the answer, so answerMs bounds the whole exchange after
    // connecting.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(answerMs);
    qsizetype written = 0;
    while (written < message.size()) {
        const ssize_t n = ::send(socket.get(), message.constData() + written,
                                 static_cast<std::size_t>(message.size() - written), MSG_NOSIGNAL);
        if (n > 0) {
            written += n;
        } else if (n < 0 && errno == EAGAIN) {
            // The socket buffer is full; if no room comes before the deadline, part of the message
            // stays unsent.
            if (!waitFor(socket.get(), POLLOUT, deadline))
                return Sent::Partial;
        } else if (n < 0 && errno != EINTR) {
            return Sent::Refused;
        }
    }
    for (;;) {
        // The whole message was written but no answer came in time.
        if (!waitFor(socket.get(), POLLIN, deadline))
            return Sent::Queued;
        char answer = 0;
        const ssize_t n = ::recv(socket.get(), &answer, 1, 0);
        if (n == 1)
            return answer == kTaken ? Sent::Taken : Sent::Refused;
        // 0 means the peer closed without answering; EAGAIN and EINTR wait again.
        if (n == 0 || (errno != EAGAIN && errno != EINTR))
            return Sent::Refused;
    }
}

} // namespace qrl::handover
