// MakeTTFResource reads a font's tables through a few cached blocks of 64 KB: tables far apart
// (more blocks than are kept) and tables across a block edge convert as a compact font does.
#include "vintrel.h"

#include "TempCwd.h"
#include "TrueTypeTestFont.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using qrl::test::buildTestFont;
using qrl::test::defaultTestFont;
using qrl::test::readFile;
using qrl::test::TempCwd;
using qrl::test::writeFile;

constexpr std::size_t kBlock = 64 * 1024;

std::uint32_t getU32(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

void putU32(std::string& s, std::size_t at, std::uint32_t v)
{
    for (std::size_t i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

// The font with each table copied to its own block, `before` bytes ahead of the block's end, and
// the directory pointing there.
std::string spreadTables(const std::string& font, std::size_t before)
{
    std::string spread = font;
    const std::size_t count =
        (static_cast<unsigned char>(font[4]) << 8) | static_cast<unsigned char>(font[5]);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 12 + 16 * i;
        const std::uint32_t offset = getU32(font, entry + 8);
        const std::uint32_t length = getU32(font, entry + 12);
        const std::size_t at = (i + 1) * 2 * kBlock - before;
        spread.resize(at, '\xEE');
        spread += font.substr(offset, length);
        putU32(spread, entry + 8, static_cast<std::uint32_t>(at));
    }
    return spread;
}

std::string outputs(const std::string& font)
{
    writeFile("font.ttf", font);
    EXPECT_EQ(MakeTTFResource("font.ttf", "Spread", 7, 4711, 52, 0), 1);
    return readFile("TTH00007.HDR") + "|" + readFile("TTD00007.RSC") + "|" + readFile("TTI00007.RSC");
}

TEST(TrueTypeBlockRead, TablesFarApartAndAcrossBlockEdgesConvertAsACompactFont)
{
    TempCwd cwd;
    const std::string font = buildTestFont(defaultTestFont());
    const std::string compact = outputs(font);
    for (const std::size_t before :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{33}, kBlock}) {
        SCOPED_TRACE(before);
        EXPECT_EQ(outputs(spreadTables(font, before)), compact);
    }
}

} // namespace
