#pragma once

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>

// The message a later start sends the running program through its socket: the files to open, in
// frames of a bounded size, so that the running program holds at most one frame of a connection
// whatever the number of files. A frame is the size of its body (32 bits, big-endian) and the body:
// the marker, whether it is the last frame, the number of names, then each name as its size and its
// UTF-8 bytes. The running program answers one byte once it has the last frame.
namespace qrl::handover {

inline constexpr std::size_t kHeadSize = 4;
// The largest body a frame may announce: about a hundred long paths.
inline constexpr std::uint32_t kMaxBody = 64 * 1024;
inline constexpr char kTaken = 'k';

// The frames of `files` (absolute paths; none just brings the running program forward), one after
// the other; at least one frame. A name longer than a frame holds is left out: no file has one.
QByteArray encode(const QStringList& files);

// The body size a frame's head announces (`head` holds kHeadSize bytes); nothing when it is over
// kMaxBody.
std::optional<std::uint32_t> bodySize(const char* head);

struct Frame {
    QStringList files;
    bool last = false;
};
// Reads a body of `size` bytes. Nothing when it is not a hand-over's: a wrong marker, a count of
// names or a name's size beyond the bytes there are (checked before anything is reserved), bytes
// left over, an empty or relative name.
std::optional<Frame> decodeBody(const char* data, std::size_t size);

} // namespace qrl::handover
