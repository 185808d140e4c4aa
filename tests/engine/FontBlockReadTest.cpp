// The font converters read a font's file through blocks of 64 KB: every command that straddles a
// block edge is read as it is in one piece, so a font moved across the edge converts to the same
// description, header and glyph resource.
#include "vintrel.h"

#include "FontFixtures.h"
#include "TempCwd.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using namespace qrl::test;

constexpr std::size_t kBlock = 64 * 1024;

struct Outputs {
    std::string description;
    std::string header;
    std::string resource;
};

Outputs convert(const std::string& font)
{
    writeFile("font.bin", font);
    EXPECT_EQ(MakeSFA("font.bin", 1, "Blocks", 1001, 4099), 1);
    EXPECT_EQ(MakeFontHeader(1, "", 1001), 1);
    EXPECT_EQ(CreateFontResource("font.bin", 1, 1001), 1);
    return {readFile("FNT00001.SFA"), readFile("BBM00001.HDR"), readFile("BBM00001.RSC")};
}

// Where padding goes so that what follows it is read as before: a PCL font's first command is
// its font header (the first bytes tell the kind), after whose data bytes without an escape are
// passed over; before an LDFC font's "!R!" anything without "!R" is.
std::size_t paddingPlace(const std::string& font)
{
    const std::size_t command = font.find("\x1b)s");
    if (command == std::string::npos)
        return 0;
    const std::size_t terminator = font.find('W', command);
    return terminator + 1 + std::stoul(font.substr(command + 3, terminator - command - 3));
}

struct Case {
    const char* name;
    std::string (*font)();
};

std::string bitmapFont()
{
    return pclBitmapTestFont();
}

const Case kCases[] = {
    {"pcl-bitmap", bitmapFont}, {"pcl-scalable", pclScalableTestFont}, {"ldfc", ldfcTestFont}};

TEST(FontBlockRead, EveryCommandAcrossABlockEdgeConvertsAsInOnePiece)
{
    TempCwd cwd;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string font = c.font();
        const Outputs whole = convert(font);
        const std::size_t place = paddingPlace(font);
        const std::size_t rest = font.size() - place;
        // Each byte of the rest lies once just before the edge; the block after the font is there too.
        for (std::size_t before = 1; before <= rest; ++before) {
            std::string moved = font.substr(0, place) + std::string(kBlock - place - before, ' ') +
                                font.substr(place) + std::string(kBlock, ' ');
            const Outputs read = convert(moved);
            ASSERT_EQ(read.description, whole.description) << before;
            ASSERT_EQ(read.header, whole.header) << before;
            ASSERT_EQ(read.resource, whole.resource) << before;
        }
    }
}

} // namespace
