// Moves file data in large blocks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vintrel {

class InputFile;
class OutputFile;

enum class CopyMode { Plain, SwapPairs };

// Copies `count` bytes from the input's current position to the output. False on a short read or a
// failed write. With SwapPairs the pairs are counted from the first byte copied, and an odd last
// byte is copied unchanged.
bool copyBytes(InputFile& in, OutputFile& out, std::uint64_t count, CopyMode mode = CopyMode::Plain);

// Moves the first `size` bytes of the file `fd` up by `by` bytes in place, last block first, so
// that the file grows by `by` bytes and its first `by` bytes are free for a header. False on a short
// read or a failed write (noted as the export's cause); the file may then hold the bytes half moved.
bool shiftUp(int fd, std::uint64_t size, std::size_t by);
// Writes all `count` bytes at `offset` of `fd`; false on a failed write (noted).
bool writeAt(int fd, std::uint64_t offset, const void* data, std::size_t count);

} // namespace vintrel
