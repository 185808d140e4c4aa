/*
 * Reads a regular file through a stdio stream. It records the file's size at open and the position
 * each read and seek leaves, so readAt can skip the seek when reads follow on one another.
 */
#include "InputFile.h"

#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vintrel {

InputFile::~InputFile()
{
    if (m_file)
        std::fclose(m_file);
}

bool InputFile::open(const std::string& path)
{
    if (m_file)
        return false;
    // Not blocking, so that a pipe at the path is refused instead of waiting for a writer; the file
    // opened is the one measured.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    // A directory, device or pipe fails S_ISREG and its descriptor is closed here, as it is when
    // fdopen fails; once fdopen succeeds, the stream owns the descriptor.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(m_file = ::fdopen(fd, "rb"))) {
        ::close(fd);
        return false;
    }
    m_size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

bool InputFile::read(unsigned char* buffer, std::size_t count)
{
    if (!m_file)
        return false;
    const std::size_t done = std::fread(buffer, 1, count, m_file);
    // The count includes a short read, so the position still matches the stream when false is
    // returned.
    m_position += done;
    return done == count;
}

bool InputFile::seek(std::uint64_t position)
{
    if (!m_file || position > static_cast<std::uint64_t>(std::numeric_limits<long>::max()) ||
        std::fseek(m_file, static_cast<long>(position), SEEK_SET) != 0)
        return false;
    m_position = position;
    return true;
}

bool InputFile::readAt(std::uint64_t offset, unsigned char* buffer, std::size_t count)
{
    return (offset == m_position || seek(offset)) && read(buffer, count);
}

bool regularFileSize(const std::string& path, std::uint64_t& size)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

} // namespace vintrel
