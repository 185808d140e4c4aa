// The bytes of a font, either held by the caller or read from a file through a few cached blocks,
// so that a converter reads a font of any size in bounded memory. A read the file no longer
// satisfies (it shrank since it was opened) gives zero bytes and marks the font failed; a
// conversion asks failed() before it trusts what it made.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vintrel {

class FontBytes {
public:
    FontBytes() = default;
    // Bytes the caller keeps alive for as long as this object reads them.
    explicit FontBytes(std::span<const unsigned char> bytes) : m_memory(bytes), m_size(bytes.size()) {}
    ~FontBytes();
    FontBytes(const FontBytes&) = delete;
    FontBytes& operator=(const FontBytes&) = delete;

    // Reads the regular file `path` from now on; false when it is no regular file or cannot be
    // opened. Its size is taken when it is opened.
    bool open(const std::string& path);
    std::uint64_t size() const { return m_size; }
    bool failed() const { return m_failed; }

    // The bytes from `offset` to the end of the block that holds it: empty at or past the end,
    // or when the file cannot be read there. Valid until the next call on this object.
    std::span<const unsigned char> window(std::uint64_t offset) const;
    // The byte at `offset`; 0 past the end.
    unsigned char at(std::uint64_t offset) const;
    // Copies `count` bytes at `offset`; false when they do not all lie within the font.
    bool read(std::uint64_t offset, unsigned char* out, std::size_t count) const;
    // `count` bytes at `offset`: a view of the font where one window holds them, else copied into
    // `scratch`. Empty when they do not all lie within the font.
    std::span<const unsigned char> view(std::uint64_t offset, std::size_t count,
                                        std::vector<unsigned char>& scratch) const;

private:
    static constexpr std::size_t kBlockSize = 64 * 1024;
    static constexpr std::size_t kBlocks = 4;

    struct Block {
        std::uint64_t start = 0;
        std::size_t length = 0;
        std::uint64_t lastUse = 0;
        std::vector<unsigned char> bytes;
    };

    const Block* blockAt(std::uint64_t start) const;

    std::span<const unsigned char> m_memory;
    std::uint64_t m_size = 0;
    int m_fd = -1;
    mutable std::array<Block, kBlocks> m_blocks;
    mutable std::uint64_t m_uses = 0;
    mutable bool m_failed = false;
};

} // namespace vintrel
