#pragma once

#include <QString>

class QFile;

#include <cstdint>

namespace qrl {

// What the file system says of a file at one moment: enough to tell whether anyone wrote or
// replaced it since (device, inode, size, and the modification time to the nanosecond).
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path`, followed through links; `exists` is false when its status
// cannot be read.
FileStamp fileStamp(const QString& path);
// The stamp of an open file descriptor.
FileStamp fileStamp(int fd);

// True when both paths name one file: the same canonical path, or the same device and inode (a
// hard link). False when either is empty or cannot be read.
bool sameFile(const QString& a, const QString& b);

// Opens `file` on `path` for reading when it is a regular file (a link is followed). Anything else
// (a pipe, a device, a socket, a folder) is never opened for reading: a pipe would hold the
// reader until someone writes into it, a device may act on an open. The check is repeated on the
// opened file, so that a file swapped for a pipe in between cannot hold the read either. False,
// with `file` closed, when the path is no regular file or cannot be opened.
bool openRegularFile(QFile& file, const QString& path);

} // namespace qrl
