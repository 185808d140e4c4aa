// FontBytes: a font file read through a few cached blocks gives the bytes the file holds, at any
// offset and across block edges, as the same bytes held in memory do; a file that shrinks under it
// fails the reading instead of passing off zeros as the font.
#include "FontBytes.h"

#include "TempCwd.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using vintrel::FontBytes;

constexpr std::size_t kBlock = 64 * 1024;

std::string pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / kBlock) % 251);
    return bytes;
}

std::string readBack(const FontBytes& font, std::uint64_t offset, std::size_t count)
{
    std::string out(count, '\0');
    if (!font.read(offset, reinterpret_cast<unsigned char*>(out.data()), count))
        return "(refused)";
    return out;
}

TEST(FontBytes, AFileReadsAsTheSameBytesInMemory)
{
    qrl::test::TempDirectory dir;
    const std::string bytes = pattern(6 * kBlock + 100);
    qrl::test::writeFile(dir.file("font"), bytes);
    FontBytes file;
    ASSERT_TRUE(file.open(dir.file("font")));
    const FontBytes memory(
        std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    // Edges, each block once (more blocks than are kept), then back to the first, and the end.
    const std::pair<std::uint64_t, std::size_t> reads[] = {
        {0, 16},
        {kBlock - 3, 6},
        {2 * kBlock - 1, 2},
        {3 * kBlock, kBlock},
        {5 * kBlock + 7, 9},
        {6 * kBlock, 100},
        {1, 3 * kBlock + 5},
        {0, bytes.size()},
        {bytes.size(), 0},
    };
    for (const FontBytes* font : {static_cast<const FontBytes*>(&file), &memory}) {
        EXPECT_EQ(font->size(), bytes.size());
        for (const auto& [offset, count] : reads)
            EXPECT_EQ(readBack(*font, offset, count), bytes.substr(offset, count)) << offset;
        EXPECT_EQ(readBack(*font, bytes.size() - 2, 3), "(refused)");
        EXPECT_EQ(font->at(kBlock + 1), static_cast<unsigned char>(bytes[kBlock + 1]));
        EXPECT_EQ(font->at(bytes.size()), 0);
        EXPECT_TRUE(font->window(bytes.size()).empty());
        std::vector<unsigned char> scratch;
        const auto across = font->view(kBlock - 2, 4, scratch);
        EXPECT_EQ(std::string(across.begin(), across.end()), bytes.substr(kBlock - 2, 4));
        EXPECT_FALSE(font->failed());
    }
    EXPECT_EQ(file.window(kBlock + 10).size(), kBlock - 10);
}

TEST(FontBytes, AFileThatShrinksFailsTheReading)
{
    qrl::test::TempDirectory dir;
    qrl::test::writeFile(dir.file("font"), pattern(3 * kBlock));
    FontBytes file;
    ASSERT_TRUE(file.open(dir.file("font")));
    std::filesystem::resize_file(dir.file("font"), kBlock + 10);
    EXPECT_EQ(readBack(file, 0, 4), pattern(4));
    EXPECT_FALSE(file.failed());
    EXPECT_EQ(readBack(file, 2 * kBlock, 4), "(refused)");
    EXPECT_EQ(file.at(2 * kBlock + 1), 0);
    EXPECT_TRUE(file.failed());
}

TEST(FontBytes, OnlyARegularFileOpens)
{
    qrl::test::TempDirectory dir;
    FontBytes folder;
    EXPECT_FALSE(folder.open(dir.path()));
    FontBytes missing;
    EXPECT_FALSE(missing.open(dir.file("none")));
}

} // namespace
