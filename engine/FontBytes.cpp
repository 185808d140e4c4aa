/*
 * Serves a font's bytes from a caller's span or from a file through four cached 64 KiB blocks,
 * replacing the least recently used one. window gives the bytes from an offset to the end of one
 * block. at, read and view are built on window, and read and view join bytes across blocks. The
 * cache and failure flag are mutable, so const readers fill blocks, and a later call may reuse the
 * block an earlier window points into.
 */
#include "FontBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vintrel {

FontBytes::~FontBytes()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FontBytes::open(const std::string& path)
{
    // An object reads one source only; once it has a file or memory, open refuses.
    if (m_fd >= 0 || !m_memory.empty())
        return false;
    // Not blocking, so that a pipe at the path is refused instead of waiting for a writer; the file
    // opened is the one measured.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    // The size is fixed here. If the file later shrinks, pread returns zero and the font is marked
    // failed.
    m_size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

const FontBytes::Block* FontBytes::blockAt(std::uint64_t start) const
{
    // A hit must have length > 0, so an unfilled block with start 0 never matches. Unfilled blocks
    // have lastUse 0, so they are chosen before filled ones.
    Block* oldest = &m_blocks[0];
    for (Block& block : m_blocks) {
        if (block.length > 0 && block.start == start) {
            block.lastUse = ++m_uses;
            return &block;
        }
        if (block.lastUse < oldest->lastUse)
            oldest = &block;
    }
    // window has already checked start < m_size. With size 150000 and start 131072, the block
    // holds 18928 bytes.
    const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, m_size - start));
    oldest->bytes.resize(kBlockSize);
    // The length is cleared before reading, so a block whose read fails matches no later lookup.
    oldest->length = 0;
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n =
            ::pread(m_fd, oldest->bytes.data() + done, length - done, static_cast<off_t>(start + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_failed = true;
            return nullptr;
        }
        done += static_cast<std::size_t>(n);
    }
    oldest->start = start;
    oldest->length = length;
    oldest->lastUse = ++m_uses;
    return oldest;
}

std::span<const unsigned char> FontBytes::window(std::uint64_t offset) const
{
    if (offset >= m_size)
        return {};
    if (m_fd < 0)
        return m_memory.subspan(static_cast<std::size_t>(offset));
    // The offset is rounded down to its block: 70000 gives start 65536, within 4464, and a full
    // block's window of 61072 bytes.
    const std::uint64_t start = offset - offset % kBlockSize;
    const Block* block = blockAt(start);
    if (!block)
        return {};
    const auto within = static_cast<std::size_t>(offset - start);
    return std::span<const unsigned char>(block->bytes.data() + within, block->length - within);
}

unsigned char FontBytes::at(std::uint64_t offset) const
{
    const std::span<const unsigned char> bytes = window(offset);
    return bytes.empty() ? 0 : bytes[0];
}

bool FontBytes::read(std::uint64_t offset, unsigned char* out, std::size_t count) const
{
    // Comparing against m_size - offset avoids overflowing offset + count.
    if (offset > m_size || count > m_size - offset)
        return false;
    while (count > 0) {
        const std::span<const unsigned char> bytes = window(offset);
        // Within the font, an empty window comes only from a failed file read.
        if (bytes.empty()) {
            m_failed = true;
            return false;
        }
        const std::size_t n = std::min(count, bytes.size());
        std::memcpy(out, bytes.data(), n);
        out += n;
        offset += n;
        count -= n;
    }
    return true;
}

std::span<const unsigned char> FontBytes::view(std::uint64_t offset, std::size_t count,
                                               std::vector<unsigned char>& scratch) const
{
    if (offset > m_size || count > m_size - offset)
        return {};
    const std::span<const unsigned char> bytes = window(offset);
    // Bytes that straddle two blocks are copied into scratch instead, and the result stays valid
    // while scratch is unchanged.
    if (bytes.size() >= count)
        return bytes.first(count);
    scratch.resize(count);
    if (!read(offset, scratch.data(), count))
        return {};
    return scratch;
}

} // namespace vintrel
