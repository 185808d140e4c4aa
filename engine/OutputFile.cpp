/*
 * Carries out the three ways of writing that OutputFile offers. create() writes a raw descriptor
 * through a buffer of up to kCreateBlock bytes, while the other two hand every call to a
 * WholeFileWriter. Each public method first routes by which of the two is open, and each failure
 * records its errno through fail() before returning false. The destructor discards, so an object
 * left uncommitted closes its descriptor and abandons its whole-file writer.
 */
#include "OutputFile.h"

#include "BlockCopy.h"
#include "ExportGuard.h"

#include <cerrno>

#include <unistd.h>

namespace vintrel {

namespace {

// Bytes of a created file gathered before each write call.
constexpr std::size_t kCreateBlock = 256 * 1024;

} // namespace

OutputFile::~OutputFile()
{
    discard();
}

bool OutputFile::fail(int error)
{
    noteWriteFailure(error);
    return false;
}

bool OutputFile::create(const std::string& path, bool* replaced)
{
    if (isOpen())
        return false;
    // errno is cleared first so a stale value is not reported as the cause if createExclusive
    // fails.
    errno = 0;
    m_fd = qrl::createExclusive(path, replaced);
    m_buffer.reserve(kCreateBlock);
    return m_fd >= 0 ? true : fail(errno);
}

bool OutputFile::createReplacing(const std::string& path)
{
    if (isOpen())
        return false;
    return m_whole.open(path, qrl::FileUse::Scratch) ? true : fail(m_whole.errorNumber());
}

bool OutputFile::createKept(const std::string& path)
{
    if (isOpen())
        return false;
    return m_whole.open(path) ? true : fail(m_whole.errorNumber());
}

bool OutputFile::write(const void* data, std::size_t count)
{
    if (m_whole.isOpen())
        return m_whole.write(data, count) ? true : fail(m_whole.errorNumber());
    if (m_fd < 0)
        return false;
    // Gathered bytes that would overflow the block go out first, keeping them ahead of the new
    // ones; a write of a whole block or more then bypasses the buffer.
    if (m_buffer.size() + count > kCreateBlock && !flush())
        return false;
    if (count >= kCreateBlock)
        return qrl::writeAll(m_fd, data, count) ? true : fail(errno);
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_buffer.insert(m_buffer.end(), bytes, bytes + count);
    return true;
}

bool OutputFile::writeAt(std::size_t offset, const void* data, std::size_t count)
{
    // Buffered bytes are flushed first, so the overwrite lands on bytes already in the file.
    return m_fd >= 0 && flush() && vintrel::writeAt(m_fd, offset, data, count);
}

bool OutputFile::flush()
{
    const bool ok = m_buffer.empty() || qrl::writeAll(m_fd, m_buffer.data(), m_buffer.size());
    // The buffer is emptied even when the write fails.
    m_buffer.clear();
    return ok ? true : fail(errno);
}

bool OutputFile::writeZeros(std::size_t count)
{
    static constexpr unsigned char zeros[4096] = {};
    while (count > 0) {
        const std::size_t n = count < sizeof zeros ? count : sizeof zeros;
        if (!write(zeros, n))
            return false;
        count -= n;
    }
    return true;
}

bool OutputFile::commit()
{
    if (m_whole.isOpen())
        return m_whole.commit() ? true : fail(m_whole.errorNumber());
    if (m_fd < 0)
        return false;
    const bool flushed = flush();
    errno = 0;
    const int fd = m_fd;
    // m_fd is cleared before close, so discard never closes the descriptor a second time, even if
    // close fails; EINTR is counted as closed.
    m_fd = -1;
    const bool closed = ::close(fd) == 0 || errno == EINTR;
    return flushed && (closed ? true : fail(errno));
}

bool OutputFile::commitFrom(const std::string& source, qrl::WholeFileWriter::BlockTransform transform)
{
    if (!m_whole.isOpen())
        return false;
    return m_whole.commitFrom(source, transform) ? true : fail(m_whole.errorNumber());
}

void OutputFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_buffer.clear();
    m_whole.abandon();
}

} // namespace vintrel
