/*
 * Copies and moves file bytes through one block buffer per thread, which copyBytes and shiftUp
 * both use. copyBytes streams bytes from an input to an output, swapping byte pairs if asked.
 * shiftUp moves a file's leading bytes upward in place, working from the end back, and writes each
 * block through writeAt. writeAt keeps calling positioned writes until every byte is written or
 * one fails.
 */
#include "BlockCopy.h"

#include "ExportGuard.h"
#include "InputFile.h"
#include "OutputFile.h"
#include "PairSwap.h"

#include <cerrno>
#include <vector>

#include <unistd.h>

namespace vintrel {
namespace {

// Even, so that no byte pair straddles two blocks.
constexpr std::size_t kBlockSize = 1 << 20;

// One block for every copy of the thread: a block made anew for each copy would be zero-filled
// and, being large, mapped and faulted in page by page each time.
std::vector<unsigned char>& blockBuffer()
{
    thread_local std::vector<unsigned char> buffer(kBlockSize);
    return buffer;
}

} // namespace

bool copyBytes(InputFile& in, OutputFile& out, std::uint64_t count, CopyMode mode)
{
    std::vector<unsigned char>& buffer = blockBuffer();
    while (count > 0) {
        // Each pass takes a whole block or whatever is left: 2.5 MiB goes as 1 MiB, 1 MiB, then
        // 0.5 MiB. Because the block size is even, the pairs stay aligned from the first byte
        // copied.
        const std::size_t n = count < buffer.size() ? static_cast<std::size_t>(count) : buffer.size();
        if (!in.read(buffer.data(), n))
            return false;
        if (mode == CopyMode::SwapPairs)
            qrl::bytes::swapBytePairs(buffer.data(), n);
        if (!out.write(buffer.data(), n))
            return false;
        count -= n;
    }
    return true;
}

bool writeAt(int fd, std::uint64_t offset, const void* data, std::size_t count)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (count > 0) {
        // A positioned write may write fewer bytes than asked, so the loop advances by what was
        // written and retries the rest.
        const ssize_t n = ::pwrite(fd, bytes, count, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno, so it is noted as EIO.
        if (n <= 0) {
            noteWriteFailure(n < 0 ? errno : EIO);
            return false;
        }
        bytes += n;
        offset += static_cast<std::uint64_t>(n);
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool shiftUp(int fd, std::uint64_t size, std::size_t by)
{
    std::vector<unsigned char>& buffer = blockBuffer();
    // Blocks go from the end back because each destination overlaps source bytes further up. With
    // size 3 MiB and by 512, block [2 MiB, 3 MiB) is written before block [1 MiB, 2 MiB) lands on
    // its old first 512 bytes.
    for (std::uint64_t end = size; end > 0;) {
        const std::size_t n = end < buffer.size() ? static_cast<std::size_t>(end) : buffer.size();
        const std::uint64_t start = end - n;
        for (std::size_t done = 0; done < n;) {
            const ssize_t got = ::pread(fd, buffer.data() + done, n - done, static_cast<off_t>(start + done));
            if (got < 0 && errno == EINTR)
                continue;
            // A read of zero bytes means the file holds fewer than `size` bytes.
            if (got <= 0)
                return false;
            done += static_cast<std::size_t>(got);
        }
        if (!writeAt(fd, start + by, buffer.data(), n))
            return false;
        end = start;
    }
    return true;
}

} // namespace vintrel
