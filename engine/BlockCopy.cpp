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

// At most this much per call, so that a copy of gigabytes never asks for more than a call counts.
constexpr std::size_t kKernelCopyMost = std::size_t{1} << 30;

enum class KernelCopy { Done, Failed, NotOffered };

// From file to file inside the kernel, where the file systems allow it: the bytes never pass
// through this process's memory, and a file system that shares blocks shares them.
KernelCopy copyInKernel(InputFile& in, OutputFile& out, std::uint64_t count)
{
    const int source = in.descriptor();
    const int target = source >= 0 ? out.appendDescriptor() : -1;
    if (target < 0)
        return KernelCopy::NotOffered;
    auto offset = static_cast<loff_t>(in.position());
    std::uint64_t left = count;
    while (left > 0) {
        const std::size_t ask = left < kKernelCopyMost ? static_cast<std::size_t>(left) : kKernelCopyMost;
        const ssize_t n = ::copy_file_range(source, &offset, target, nullptr, ask, 0);
        if (n > 0) {
            left -= static_cast<std::uint64_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Nothing copied yet: the file systems offer no such copy, the copy through memory follows.
        if (n < 0 && left == count &&
            (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF))
            return KernelCopy::NotOffered;
        // The input ends early (a short read), or the write failed.
        if (n < 0)
            noteWriteFailure(errno);
        return KernelCopy::Failed;
    }
    in.movedTo(in.position() + count);
    return KernelCopy::Done;
}

} // namespace

bool copyBytes(InputFile& in, OutputFile& out, std::uint64_t count, CopyMode mode)
{
    if (mode == CopyMode::Plain && count > 0) {
        const KernelCopy copied = copyInKernel(in, out, count);
        if (copied != KernelCopy::NotOffered)
            return copied == KernelCopy::Done;
    }
    std::vector<unsigned char>& buffer = blockBuffer();
    while (count > 0) {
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

} // namespace vintrel
