#pragma once

#include <QByteArray>
#include <QString>

#include <sys/un.h>

// The later start's side of a hand-over, in plain system calls: it runs before any application
// object exists, so that a start without a display hands over too, and it never waits longer than
// it is told.
namespace qrl::handover {

enum class Sent {
    Taken,     // the running program answered: it has the files
    Queued,    // the whole message waits in the socket, unanswered: the program opens it when free
    Partial,   // unanswered, and part of the message could not even be queued
    Refused,   // the connection ended without an answer
    NoProgram, // nobody listens at the socket (or it is missing, or its queue is full)
    Foreign    // the listener is another user's: nothing was sent
};

// Sends `message` (the frames of qrl::handover::encode) to the socket at `socketPath` and waits
// for the answer at most `answerMs`.
Sent send(const QString& socketPath, const QByteArray& message, int answerMs);

// The address of the socket file at `socketPath`; false when the path is empty or too long for one.
bool socketAddress(const QString& socketPath, sockaddr_un& address);

// True when the peer of the connected socket `fd` runs as this program's user.
bool peerIsOwnUser(int fd);

} // namespace qrl::handover
