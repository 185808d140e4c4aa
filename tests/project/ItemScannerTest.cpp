/*
 * Tests the byte scanners that pull ids and names out of resource files (PCL font typefaces, ids
 * and names, LDFC font ids, TrueType names, MCRO macro names, PCL macro ids and bodies) and the
 * image-type check. Each test is a table: a row builds bytes, often through fixtures that lay out
 * a well-formed file, then bends one length, offset or count to point past the data, and expects
 * the scanner to report nothing instead of reading past the end. The piecewise scanners
 * PclMacroIdScan and PclMacroBodyScan are also fed every piece size from 1 up and must agree with
 * the one-call functions.
 */
#include "ImageFileType.h"
#include "ItemScanners.h"
#include "ResourceFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace qrl::itemscan;
using qrl::test::fixtures::pclFont;

namespace {

Bytes of(const std::string& s)
{
    return bytesOf(s);
}

const std::string kEsc = "\x1b";

// Feeds `file` to `scan` in pieces of `piece` bytes, as a scan of a file through a window does.
template <typename Scan>
Scan fedInPieces(const std::string& file, std::size_t piece)
{
    Scan scan;
    // The loop stops once feed answers true; the last piece is cut short at the end, so 10 bytes
    // in pieces of 4 are fed as 4, 4 and 2.
    for (std::size_t at = 0; at < file.size(); at += piece)
        if (scan.feed(of(file).subspan(at, std::min(piece, file.size() - at))))
            break;
    return scan;
}

} // namespace

TEST(ItemScanners, PclFontNumbersStayInsideTheFile)
{
    struct Case {
        const char* what;
        std::string file;
        std::uint32_t typeface;
        std::optional<std::uint32_t> found;
        std::optional<std::uint32_t> fontId;
    };
    const std::string font = pclFont(0x1234, "Courier");
    const std::string cut = font.substr(0, 6 + 20); // the 'W' and 20 descriptor bytes
    // pclTypeface and findPclTypeface differ: with no 'W' in the first 98 bytes pclTypeface gives
    // 2000 while findPclTypeface still finds the header 100 bytes in, and a 69-byte prefix gives
    // 0x1234 from pclTypeface but nothing from findPclTypeface. For *c<n>D the id is 50000 plus n
    // wrapped at 10000, so 123 gives 50123 and 60001 gives 50001; with several, the last wins.
    const Case cases[] = {
        {"header at the start", font, 0x1234, 0x1234, std::nullopt},
        {"*c123D before it", pclFont(7, "A", kEsc + "*c123D"), 7, 7, 50123},
        {"*c60001D wraps at 10000", pclFont(7, "A", kEsc + "*c60001D"), 7, 7, 50001},
        {"last *c<n>D wins", pclFont(7, "A", kEsc + "*c5D" + kEsc + "*c9D"), 7, 7, 50009},
        {"'D' too far behind *c", pclFont(7, "A", kEsc + "*c123456D"), 7, 7, std::nullopt},
        {"no 'W' in the first 98 bytes", std::string(100, ' ') + font, 2000, 0x1234, std::nullopt},
        {"descriptor cut off behind 'W'", std::string(50, ' ') + cut, 2000, std::nullopt, std::nullopt},
        {"*c near the end of a short file", "W" + kEsc + "*c1", 2000, std::nullopt, std::nullopt},
        {"file of 69 bytes", font.substr(0, 69), 0x1234, std::nullopt, std::nullopt},
        {"empty", "", 2000, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pclTypeface(of(c.file)), c.typeface) << c.what;
        EXPECT_EQ(findPclTypeface(of(c.file)), c.found) << c.what;
        EXPECT_EQ(pclFontId(of(c.file)), c.fontId) << c.what;
    }
}

TEST(ItemScanners, PclFontName)
{
    EXPECT_EQ(pclFontName(of(pclFont(1, "Courier"))), "Courier");
    // Trailing spaces of the name field are dropped.
    EXPECT_EQ(pclFontName(of(pclFont(1, "Letter Gothic  "))), "Letter Gothic");
    // The name field is cut off by the end of the file.
    EXPECT_EQ(pclFontName(of(pclFont(1, "Courier").substr(0, 6 + 55))), "");
    // 120 bytes with no font header give an empty name.
    EXPECT_EQ(pclFontName(of(std::string(120, 'x'))), "");
}

TEST(ItemScanners, LdfcFontId)
{
    struct Case {
        const char* what;
        std::string file;
        std::optional<std::uint32_t> id;
    };
    const std::string tail(16, ';');
    // The id is the number after the first LDFC, in either case; no digits give 0, and a number
    // too large for 32 bits gives no id at all.
    const Case cases[] = {
        {"plain", "!R! LDFC 12,0,1,2,3,4,5,6,7;EXIT;", 12},
        {"any case", "!R! ldfc 300,0,1,2,3,4,5,6,7;EXIT;", 300},
        {"first LDFC counts", "LDFC 5,abcdefghijkl LDFC 6,abcdefghijkl", 5},
        {"fewer than 16 bytes behind it", "!R! LDFC 12,0;", 12},
        {"at the very end of the file", "!R! LDFC 77", 77},
        {"nothing behind it", "!R! LDFC", 0},
        {"no LDFC", "!R! SFA 1,2,3,4,5,6,7,8,9;EXIT;", std::nullopt},
        {"number past 32 bits", "LDFC 99999999999," + tail, std::nullopt},
        {"no digits", "LDFC ,1,2,3,4,5,6,7,8," + tail, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ldfcFontId(of(c.file)), c.id) << c.what;
}

TEST(ItemScanners, TrueTypeNameOnlyFromInsideTheFile)
{
    using qrl::test::fixtures::TrueTypeLayout;
    struct Case {
        const char* what;
        std::string file;
        TrueTypeName::Result result;
        std::string name;
    };
    // Each layout bends one field of the fixture font: only a record of platform 3, a table offset
    // or string offset past the end, or a record count of 0xFFFF far beyond what the file holds.
    TrueTypeLayout windowsOnly;
    windowsOnly.platform = 3;
    TrueTypeLayout tableOutside;
    tableOutside.tableOffset = 0xFFFFFFF0u;
    TrueTypeLayout stringOutside;
    stringOutside.storageOffset = 0xFFF0;
    TrueTypeLayout manyRecords;
    manyRecords.count = 0xFFFF;
    manyRecords.platform = 3;
    std::string truncated = qrl::test::fixtures::trueType("Short-Name").substr(0, 40);
    // Every bad offset or count ends in NoRecord instead of a read outside the data; NoNameTable
    // means no "name" tag was found, also when it sits only in the last 8 bytes.
    const Case cases[] = {
        {"PostScript name", qrl::test::fixtures::trueType("MyFont-Bold"), TrueTypeName::Found, "MyFont-Bold"},
        {"NUL ends the name", qrl::test::fixtures::trueType(std::string("Ab\0cd", 5)), TrueTypeName::Found,
         "Ab"},
        {"no Macintosh record", qrl::test::fixtures::trueType("X", windowsOnly), TrueTypeName::NoRecord, ""},
        {"table offset past the end", qrl::test::fixtures::trueType("X", tableOutside),
         TrueTypeName::NoRecord, ""},
        {"string past the end", qrl::test::fixtures::trueType("X", stringOutside), TrueTypeName::NoRecord,
         ""},
        {"count larger than the file", qrl::test::fixtures::trueType("X", manyRecords),
         TrueTypeName::NoRecord, ""},
        {"records cut off", truncated, TrueTypeName::NoRecord, ""},
        {"no name table", std::string(200, 'a'), TrueTypeName::NoNameTable, ""},
        {"tag in the last 8 bytes", std::string(120, 'a') + "name", TrueTypeName::NoNameTable, ""},
    };
    for (const Case& c : cases) {
        const TrueTypeName got = trueTypeName(of(c.file));
        EXPECT_EQ(got.result, c.result) << c.what;
        EXPECT_EQ(got.name, c.name) << c.what;
    }
}

TEST(ItemScanners, McroNameStopsBeforeLineEndsAndSeparators)
{
    struct Case {
        const char* what;
        std::string file;
        McroName::Result result;
        std::string name;
    };
    const std::string pad = " ENDM; EXIT;";
    // The first `count` bytes of a name field, so that the bound on what follows MCRO is exact.
    const auto behind = [](std::size_t count) { return std::string(" ABCD;123456789").substr(0, count); };
    // The name stops at the first ';', line end, tab or '%' and is cut to 4 bytes, so ABCDE gives
    // ABCD; a leading tab is skipped, and spaces alone before ';' are Unusable. MCRO followed by
    // 12 bytes is Unusable, while 13 or more find ABCD.
    const Case cases[] = {
        {"five letters", "!R! MCRO ABCDE;" + pad, McroName::Found, "ABCD"},
        {"lower case kept", "!R! mcro ab;" + pad, McroName::Found, "ab"},
        {"ends at a line end", "!R! MCRO AB\r\nCD;" + pad, McroName::Found, "AB"},
        {"ends at a tab", "!R! MCRO A\tB;" + pad, McroName::Found, "A"},
        {"leading tab skipped", "!R! MCRO\tXY;" + pad, McroName::Found, "XY"},
        {"ends at %", "!R! MCRO M1%2;" + pad, McroName::Found, "M1"},
        {"only a ';'", "!R! MCRO    ;" + pad, McroName::Unusable, ""},
        {"12 bytes behind MCRO", "MCRO" + behind(12), McroName::Unusable, ""},
        {"13 bytes behind MCRO", "MCRO" + behind(13), McroName::Found, "ABCD"},
        {"14 bytes behind MCRO", "MCRO" + behind(14), McroName::Found, "ABCD"},
        {"no MCRO", "!R! CALL X; EXIT;", McroName::NoMcro, ""},
    };
    for (const Case& c : cases) {
        const McroName got = mcroName(of(c.file));
        EXPECT_EQ(got.result, c.result) << c.what;
        EXPECT_EQ(got.name, c.name) << c.what;
    }
}

TEST(ItemScanners, PclMacroIds)
{
    const std::string pad(24, ' ');
    // pclMacroIdText gives the id as text and "NG" when there is none; with an out-of-range 123456
    // before it, the text still answers 7.
    EXPECT_EQ(pclMacroIdText(of(kEsc + "&f100Y" + kEsc + "&f0X" + pad)), "100");
    EXPECT_EQ(pclMacroIdText(of(kEsc + "&f123456Y" + kEsc + "&f7y0X" + pad)), "7");
    EXPECT_EQ(pclMacroIdText(of(std::string(20, 'a'))), "NG");
    EXPECT_EQ(pclMacroIdText(of(kEsc + "&f0X" + pad)), "NG");

    struct Case {
        const char* what;
        std::string file;
        PclMacroId::Result result;
        std::uint32_t value;
    };
    // Values above 32767 are OutOfRange, including 4294967396, which a 32-bit wrap would bring
    // down to 100; only the digits right in front of the Y count, and an '&' or 'f' before the Y
    // starts the search again.
    const Case cases[] = {
        {"plain", kEsc + "&f100Y" + kEsc + "&f0X", PclMacroId::Found, 100},
        {"lower-case y", kEsc + "&f32767y0X", PclMacroId::Found, 32767},
        {"above 32767", kEsc + "&f32768Y", PclMacroId::OutOfRange, 0},
        {"wraps 32 bits into range", kEsc + "&f4294967396Y", PclMacroId::OutOfRange, 0},
        {"an 'f' before the Y resumes", kEsc + "&f0X data f " + kEsc + "&f22Y", PclMacroId::Found, 22},
        {"no digit before Y", kEsc + "&fY", PclMacroId::NotFound, 0},
        {"no Y at all", kEsc + "&f12X", PclMacroId::NotFound, 0},
        {"no &f", "abcdef", PclMacroId::NotFound, 0},
        {"&f at the very end", "xx&f", PclMacroId::NotFound, 0},
        {"an '&' before the Y begins the next", "&f12&f34Y", PclMacroId::Found, 34},
        {"digits only right in front of the Y", "&f12 34Y", PclMacroId::Found, 34},
        {"an 'f' right behind &f", "&ff12Y&f5Y", PclMacroId::Found, 5},
        {"leading zeros", "&f00032767Y", PclMacroId::Found, 32767},
    };
    for (const Case& c : cases) {
        const PclMacroId got = pclMacroId(of(c.file));
        EXPECT_EQ(got.result, c.result) << c.what;
        EXPECT_EQ(got.value, c.value) << c.what;
        // Handed over in pieces, the scan finds the same.
        for (std::size_t piece = 1; piece < c.file.size(); ++piece) {
            const PclMacroId pieces = fedInPieces<PclMacroIdScan>(c.file, piece).result();
            EXPECT_EQ(pieces.result, c.result) << c.what << " in pieces of " << piece;
            EXPECT_EQ(pieces.value, c.value) << c.what << " in pieces of " << piece;
        }
    }
}

TEST(ItemScanners, PclMacroBody)
{
    struct Case {
        const char* what;
        std::string file;
        std::optional<std::size_t> start;
        std::optional<std::size_t> end;
    };
    const std::string idThenStart = kEsc + "&f100Y" + kEsc + "&f0X";
    // start is the offset just past an &f0X or bare &fX, alone or after an id; end is the offset
    // of the next &f1X's escape. In the bare row, start is 4 and end 8. A value of 10 starts no
    // body, an end before any start is ignored, and a 300-digit value is passed over so the
    // following &f0X starts the body at 309.
    const Case cases[] = {
        {"id, then 0X", idThenStart + "BODY" + kEsc + "&f1X", idThenStart.size(), idThenStart.size() + 4},
        {"bare X", kEsc + "&fXBODY" + kEsc + "&f1x", 4, 8},
        {"combined 100y0X", kEsc + "&f100y0XBODY" + kEsc + "&f1X", 9, 13},
        {"10X does not start", kEsc + "&f10XBODY" + kEsc + "&f1X", std::nullopt, std::nullopt},
        {"no end", idThenStart + "BODY", idThenStart.size(), std::nullopt},
        {"end before start only", kEsc + "&f1X" + kEsc + "&f0XBODY", 10, std::nullopt},
        {"escape cut off", kEsc + "&f10", std::nullopt, std::nullopt},
        {"ESC ends a parameter run", kEsc + "&f5a" + kEsc + "&f0XB" + kEsc + kEsc + "&f1X", 10, 12},
        {"a long value", kEsc + "&f" + std::string(300, '0') + "X" + kEsc + "&f0XB" + kEsc + "&f1X", 309,
         310},
    };
    for (const Case& c : cases) {
        const PclMacroBody got = pclMacroBody(of(c.file));
        EXPECT_EQ(got.start, c.start) << c.what;
        EXPECT_EQ(got.end, c.end) << c.what;
        for (std::size_t piece = 1; piece < c.file.size(); ++piece) {
            const PclMacroBody pieces = fedInPieces<PclMacroBodyScan>(c.file, piece).body();
            EXPECT_EQ(pieces.start, c.start) << c.what << " in pieces of " << piece;
            EXPECT_EQ(pieces.end, c.end) << c.what << " in pieces of " << piece;
        }
    }
}

namespace {

// A BMP file of `width` x `height` 24-bit pixels; `pixels` bytes of pixel data follow the headers.
std::string bmp(std::int32_t width, std::int32_t height, std::uint16_t planes, std::size_t pixels)
{
    auto u32 = [](std::uint32_t v) {
        return qrl::test::fixtures::u16le(v & 0xFFFF) + qrl::test::fixtures::u16le(v >> 16);
    };
    // The header fields hold the total size 54 + pixels and the pixel offset 54, which is exactly
    // the length of the header bytes this helper writes.
    std::string f = "BM" + u32(static_cast<std::uint32_t>(54 + pixels)) + u32(0) + u32(54);
    f += u32(40) + u32(static_cast<std::uint32_t>(width)) + u32(static_cast<std::uint32_t>(height));
    f += qrl::test::fixtures::u16le(planes) + qrl::test::fixtures::u16le(24) + u32(0) + std::string(20, '\0');
    return f + std::string(pixels, '\x7f');
}

} // namespace

TEST(ImageFileType, TellsTheThreeImageKindsApart)
{
    struct Case {
        const char* what;
        std::string file;
        int type;
    };
    // Two rows of 2 pixels at 3 bytes, each row padded to 8, need 16 bytes, so 8 is too few. A
    // negative height is accepted, while a huge width, zero planes, a bare "BM" or a big-endian
    // "MM" TIFF give kNotImage.
    const Case cases[] = {
        {"2 x 2 BMP", bmp(2, 2, 1, 16), qrl::imagefile::kBmp},
        {"bottom-up BMP", bmp(2, -2, 1, 16), qrl::imagefile::kBmp},
        {"BMP missing rows", bmp(2, 2, 1, 8), qrl::imagefile::kNotImage},
        {"BMP with no plane", bmp(2, 2, 0, 16), qrl::imagefile::kNotImage},
        {"BMP of huge width", bmp(0x7FFFFFFF, 2, 1, 16), qrl::imagefile::kNotImage},
        {"bare BM", "BM", qrl::imagefile::kNotImage},
        {"JPEG", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11) + std::string(40, '\0'),
         qrl::imagefile::kJpeg},
        {"TIFF", std::string("II*\0", 4) + std::string(40, '\0'), qrl::imagefile::kTiff},
        {"big-endian TIFF", std::string("MM\0*", 4) + std::string(40, '\0'), qrl::imagefile::kNotImage},
        {"empty", "", qrl::imagefile::kNotImage},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qrl::imagefile::imageFileType(of(c.file), c.file.size()), c.type) << c.what;
}
