/*
 * Reads a file's identity and modification time through stat or fstat, and opens project files
 * only once they prove to be regular files. Every failure gives the default FileStamp, whose
 * exists is false, so callers can compare stamps without checking errors first. sameFile and
 * openRegularFile rest on the same two calls.
 */
#include "FileStamp.h"

#include "FileSave.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qrl {

namespace {

FileStamp stampOf(const struct stat& st)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::int64_t>(st.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return stamp;
}

} // namespace

FileStamp fileStamp(const QString& path)
{
    struct stat st;
    if (path.isEmpty() || ::stat(nativePath(path).c_str(), &st) != 0)
        return {};
    return stampOf(st);
}

FileStamp fileStamp(int fd)
{
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return {};
    return stampOf(st);
}

bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // canonicalFilePath is empty for a path that does not exist, so a missing file never matches
    // here; the device and inode test below still matches two names of one hard-linked file.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    if (!canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath())
        return true;
    const FileStamp stampA = fileStamp(a);
    const FileStamp stampB = fileStamp(b);
    return stampA.exists && stampB.exists && stampA.device == stampB.device && stampA.inode == stampB.inode;
}

bool openRegularFile(QFile& file, const QString& path)
{
    const std::string name = nativePath(path);
    struct stat st;
    if (path.isEmpty() || ::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // O_NONBLOCK: should the name lead to a pipe by now, the open does not wait for a writer.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Only after the descriptor proves to be a regular file is O_NONBLOCK cleared, so later reads
    // wait as usual; on success QFile owns the descriptor, and each failure closes it here.
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace qrl
