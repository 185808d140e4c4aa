// The conversion state and the byte-level helper exports of the TrueType conversion.
#include "TrueTypeState.h"

#include "vintrel.h"

#include "ByteOrder.h"
#include "ExportGuard.h"

#include <cstdio>
#include <vector>

namespace vintrel {
namespace {

// The most CopyFileExternal buffers at once; a smaller count gets a buffer of exactly count bytes.
constexpr std::size_t kCopyBlockSize = 1 << 16;

// One function-local state shared by every export, made on first use; resetTrueTypeState replaces
// it with a default-built one.
TrueTypeState& stateStorage()
{
    static TrueTypeState state;
    return state;
}

bool writeBytes(std::FILE* target, const unsigned char* bytes, std::size_t count)
{
    // A null target or a short write both count as failure.
    return target && std::fwrite(bytes, 1, count, target) == count;
}

} // namespace

TrueTypeState& trueTypeState()
{
    return stateStorage();
}

void resetTrueTypeState()
{
    stateStorage() = TrueTypeState{};
}

std::uint8_t addToChecksum(std::uint8_t sum, const unsigned char* bytes, std::size_t count)
{
    // The sum wraps modulo 256: a start of 250 and bytes 3 and 4 give 1. Unsigned wraparound of
    // total keeps the low byte right.
    unsigned total = sum;
    for (std::size_t i = 0; i < count; ++i)
        total += bytes[i];
    return static_cast<std::uint8_t>(total);
}

} // namespace vintrel

extern "C" {

VINTREL_API int GetValue(uint32_t base, uint32_t offset, uint32_t size, uint32_t* value)
{
    return vintrel::guardedExport([&] {
        const vintrel::TrueTypeState& s = vintrel::trueTypeState();
        // A failed() font answers 0 even when this read succeeded, so no value is handed out once
        // the file has been found shorter than when it was loaded.
        const auto read = s.fontLoaded ? s.font.value(base, offset, size) : std::nullopt;
        if (!read || !value || s.font.failed())
            return false;
        *value = *read;
        return true;
    });
}

VINTREL_API int CopyFileExternal(FILE* source, FILE* target, uint32_t offset, uint32_t count)
{
    return vintrel::guardedExport([&] {
        // A count of 0 succeeds once the seek does; a short read or write answers 0 and leaves the
        // bytes written so far in target.
        if (!source || !target || std::fseek(source, static_cast<long>(offset), SEEK_SET) != 0)
            return false;
        std::vector<unsigned char> block(count < vintrel::kCopyBlockSize ? count : vintrel::kCopyBlockSize);
        for (std::uint32_t left = count; left > 0;) {
            const std::size_t n = left < block.size() ? left : block.size();
            if (std::fread(block.data(), 1, n, source) != n || !vintrel::writeBytes(target, block.data(), n))
                return false;
            left -= static_cast<std::uint32_t>(n);
        }
        return true;
    });
}

VINTREL_API int fprintf_BYTE(FILE* target, uint32_t value)
{
    // Only the low byte is written: 0x1234 writes 0x34.
    const unsigned char byte = static_cast<unsigned char>(value);
    return vintrel::writeBytes(target, &byte, 1) ? 1 : 0;
}

VINTREL_API int fprintf_WORD(FILE* target, uint32_t value)
{
    unsigned char bytes[2];
    qrl::bytes::putU16BE(bytes, static_cast<std::uint16_t>(value));
    return vintrel::writeBytes(target, bytes, sizeof bytes) ? 1 : 0;
}

VINTREL_API int fprintf_DWORD(FILE* target, uint32_t value)
{
    unsigned char bytes[4];
    qrl::bytes::putU32BE(bytes, value);
    return vintrel::writeBytes(target, bytes, sizeof bytes) ? 1 : 0;
}

VINTREL_API int fprintf_ASCII(FILE* target, uint32_t offset, uint32_t count)
{
    vintrel::TrueTypeState& s = vintrel::trueTypeState();
    const std::uint64_t size = s.font.size();
    // Checks the range in 64 bits before subtracting: size 100, offset 90, count 20 fails since 20
    // > 10.
    if (!s.fontLoaded || offset > size || count > size - offset)
        return 0;
    unsigned char block[4096];
    for (std::uint32_t done = 0; done < count;) {
        const std::uint32_t n = count - done < sizeof block ? count - done : sizeof block;
        if (!s.font.copy(offset + done, block, n) || !vintrel::writeBytes(target, block, n))
            return 0;
        // The checksum grows only after a block is written; after a failure it keeps the blocks
        // added before it.
        s.checksum = vintrel::addToChecksum(s.checksum, block, n);
        done += n;
    }
    return 1;
}

} // extern "C"
