// Slot images as the printer stores them, checked with the test's own reader of the format.
#include "vintrel.h"

#include "ByteOrder.h"
#include "MemoryFaults.h"
#include "SlotImageWalker.h"
#include "TempCwd.h"
#include "TestBuild.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace {

using qrl::test::fileExists;
using qrl::test::readFile;
using qrl::test::TempCwd;
using qrl::test::TestBuild;
using qrl::test::WalkedImage;
using qrl::test::walkSlotImage;
using qrl::test::writeFile;
using qrl::test::writeResourceFile;

// The local date as YYYYMMDD, compared with the date the walker reads from the slot header; 16
// bytes hold the eight digits and the terminator.
std::string today()
{
    const std::time_t now = std::time(nullptr);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", std::localtime(&now));
    return text;
}

// Any walker error fails the test with the file's name, but the partly filled image is still
// returned so later checks can run.
WalkedImage walk(const std::string& file)
{
    WalkedImage image;
    const std::string bytes = readFile(file);
    const std::string error = walkSlotImage(bytes, image);
    EXPECT_EQ(error, "") << file;
    return image;
}

// A build whose only item is skipped still writes slot 0, a bare 196-byte header with no
// resources.
TEST(SlotImage, EpromBuildWithoutLinksIsTheBareHeader)
{
    TempCwd cwd;
    TestBuild build;
    build.addItem(VINTREL_SKIPPED_ITEM, "nothing");
    ASSERT_TRUE(build.buildSlots(VINTREL_EPROM));

    const std::string bytes = readFile("SLT00000.SLT");
    ASSERT_EQ(bytes.size(), 196u);
    const WalkedImage image = walk("SLT00000.SLT");
    EXPECT_EQ(image.mediumWord, 0);
    EXPECT_TRUE(image.resources.empty());
    EXPECT_EQ(image.date, today());
    EXPECT_FALSE(image.notice.empty());
    EXPECT_EQ(build.slot(0).kind, 0);
    EXPECT_STREQ(build.slot(0).name, "EPROM");
}

// The sizes of the TTH header, the TTD and TTI resource files and the BMD macro file, in that
// order.
struct FontAndMacroSizes {
    std::size_t a, b, c, m;
};

class EpromDirectory : public ::testing::TestWithParam<FontAndMacroSizes> {};

TEST_P(EpromDirectory, TrueTypeFontAndMacroOffsets)
{
    const auto [a, b, c, m] = GetParam();
    TempCwd cwd;
    TestBuild build;
    build.addItem(VINTREL_PRINTER_MACRO, "MAC1"); // item 0, but linked after the font
    build.addItem(VINTREL_TRUETYPE_FONT, "Face");
    writeResourceFile("BMD00000.RSC", m, 0x10);
    writeResourceFile("TTH00001.HDR", a, 0x20);
    writeResourceFile("TTD00001.RSC", b, 0x30);
    writeResourceFile("TTI00001.RSC", c, 0x40);
    const std::string files[] = {readFile("TTH00001.HDR"), readFile("TTD00001.RSC"), readFile("TTI00001.RSC"),
                                 readFile("BMD00000.RSC")};
    ASSERT_TRUE(build.buildSlots(VINTREL_EPROM));

    const std::string bytes = readFile("SLT00000.SLT");
    // 228 is the 196-byte header plus four 8-byte directory entries.
    ASSERT_EQ(bytes.size(), a + b + c + m + 228);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // Each offset is counted from its own offset field (entry k at 196 + 8k, field at +4) to the
    // resource, which starts at 228 plus the sizes before it. For k = 1 that gives 228 + a - 208 =
    // 20 + a.
    const std::uint32_t offsets[] = {28, static_cast<std::uint32_t>(20 + a),
                                     static_cast<std::uint32_t>(12 + a + b),
                                     static_cast<std::uint32_t>(4 + a + b + c)};
    // The TrueType header has kind 0, its two resource files kind 1, and the macro kind 48. The
    // font's three files come first although the macro is item 0.
    const std::uint16_t kinds[] = {0, 1, 1, 48};
    for (int k = 0; k < 4; ++k) {
        // Directory fields are big-endian: the kind at entry + 2 and the offset at entry + 4.
        EXPECT_EQ(qrl::bytes::getU16BE(p + 196 + 8 * k + 2), kinds[k]) << k;
        EXPECT_EQ(qrl::bytes::getU32BE(p + 196 + 8 * k + 4), offsets[k]) << k;
    }
    const WalkedImage image = walk("SLT00000.SLT");
    ASSERT_EQ(image.resources.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(bytes.substr(image.resources[k].offset, image.resources[k].size), files[k]) << k;
    // Building the slot consumes the resource files.
    for (const char* name : {"BMD00000.RSC", "TTH00001.HDR", "TTD00001.RSC", "TTI00001.RSC"})
        EXPECT_FALSE(fileExists(name)) << name;
    // Naming and writing the slot, a step before the two font data files and the macro, and
    // before copying the macro, one per resource in the form and program-data passes.
    EXPECT_EQ(build.progressWeight("Building Slots"), 10 + 10 + 3 * 4 + 4 + 2 * 4 * 2);
}

// The sizes include an empty header, a data file longer than one 64 KB block, and odd sizes.
INSTANTIATE_TEST_SUITE_P(Sizes, EpromDirectory,
                         ::testing::Values(FontAndMacroSizes{1, 2, 3, 32},
                                           FontAndMacroSizes{100, 57, 1023, 36},
                                           FontAndMacroSizes{0, 70000, 5, 68}));

TEST(SlotImage, CardBuildGivesOneSlotPerItem)
{
    TempCwd cwd;
    // The explicit length of 25 covers the escape byte and the 24 characters that follow it, an
    // odd total.
    writeFile("form.prn", std::string("\x1B"
                                      "E form bytes, odd length",
                                      25));
    writeFile("data.bin", "program data");
    writeFile("macro.txt", "!R!MCRO M1;SCU;ENDM;EXIT;");
    TestBuild build;
    build.addItem(VINTREL_FORM, "Form One");
    build.addItem(VINTREL_PROGRAM_DATA, "Data");
    build.addItem(VINTREL_PRINTER_MACRO, "M1");
    build.addItem(VINTREL_PCL_BITMAP_FONT, "Courier");
    // MakeResource turns each input file into the resource of items 0 to 2. The font of item 3
    // gets its header and resource written directly below.
    ASSERT_EQ(
        MakeResource("form.prn", "Form One", 0, 0, VINTREL_FORM, 0, VINTREL_SRAM_CARD, 0, build.context()),
        1);
    ASSERT_EQ(MakeResource("data.bin", "Data", 1, 0, VINTREL_PROGRAM_DATA, 0, VINTREL_SRAM_CARD, 0, nullptr),
              1);
    ASSERT_EQ(MakeResource("macro.txt", "M1", 2, 0, VINTREL_PRINTER_MACRO, 0, VINTREL_SRAM_CARD, 0, nullptr),
              1);
    writeResourceFile("BBM00003.HDR", 64, 1);
    writeResourceFile("BBM00003.RSC", 301, 2);
    ASSERT_TRUE(build.buildSlots(VINTREL_SRAM_CARD));
    ASSERT_EQ(build.context()->slotCount, 4u);

    // Link order: font, form, macro, data.
    const WalkedImage font = walk("SLT00000.SLT");
    // On an SRAM card the medium word is 2, where the EPROM build gives 0. The font slot holds its
    // header (kind 0) and its resource (kind 1).
    EXPECT_EQ(font.mediumWord, 2);
    ASSERT_EQ(font.resources.size(), 2u);
    EXPECT_EQ(font.resources[0].kind, 0);
    EXPECT_EQ(font.resources[1].kind, 1);
    // The form and program-data slots are byte-for-byte copies of their input files, with no slot
    // header.
    EXPECT_EQ(readFile("SLT00001.SLT"), readFile("form.prn"));
    const WalkedImage macro = walk("SLT00002.SLT");
    ASSERT_EQ(macro.resources.size(), 1u);
    EXPECT_EQ(macro.resources[0].kind, 48);
    EXPECT_EQ(readFile("SLT00003.SLT"), readFile("data.bin"));

    // Slot kinds and names in link order: font 1, form 2, macro 16, data 128.
    const std::pair<std::uint8_t, const char*> expected[] = {
        {1, "Courier"}, {2, "Form One"}, {16, "M1"}, {128, "Data"}};
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(build.slot(i).kind, expected[i].first) << i;
        EXPECT_STREQ(build.slot(i).name, expected[i].second) << i;
    }
}

// A slot of one resource file takes the file over and moves its bytes up behind the header in
// place: a resource of several blocks, and one shorter than the header, must come through whole.
TEST(SlotImage, ASlotOfOneMacroIsItsResourceBehindTheHeader)
{
    // 100 bytes is shorter than the 204-byte header. The second size is 2.5 MiB plus 3 bytes,
    // which spans many blocks.
    for (const std::size_t size : {std::size_t{100}, std::size_t{(5u << 20) / 2 + 3}}) {
        SCOPED_TRACE(size);
        TempCwd cwd;
        TestBuild build;
        build.addItem(VINTREL_PRINTER_MACRO, "M1");
        writeResourceFile("BMD00000.RSC", size, 7);
        const std::string resource = readFile("BMD00000.RSC");
        ASSERT_TRUE(build.buildSlots(VINTREL_COMPACT_FLASH));
        const std::string image = readFile("SLT00000.SLT");
        // 204 is the 196-byte header plus one 8-byte directory entry.
        ASSERT_EQ(image.size(), 204 + size);
        EXPECT_TRUE(image.substr(204) == resource);
        const WalkedImage walked = walk("SLT00000.SLT");
        ASSERT_EQ(walked.resources.size(), 1u);
        EXPECT_EQ(walked.resources[0].kind, 48);
        EXPECT_EQ(walked.resources[0].offset, 204u);
        EXPECT_EQ(walked.resources[0].size, size);
        EXPECT_FALSE(fileExists("BMD00000.RSC"));
    }
}

TEST(SlotImage, AFullProjectGivesEveryItemItsSlotAndLeavesNoResourceFiles)
{
    TempCwd cwd;
    TestBuild build;
    // Each item's 3-byte resource is filled with its own index, so every slot's content can be
    // told apart.
    for (std::uint32_t i = 0; i < VINTREL_MAX_BLOCKS; ++i) {
        char resource[16];
        std::snprintf(resource, sizeof resource, "BPD%05u.RSC", i);
        build.addItem(VINTREL_PROGRAM_DATA, "D" + std::to_string(i));
        writeResourceFile(resource, 3, static_cast<unsigned char>(i));
    }
    // Item 255's resource is read before the build, which deletes it.
    const std::string last = readFile("BPD00255.RSC");
    ASSERT_TRUE(build.buildSlots(VINTREL_SRAM_CARD));
    ASSERT_EQ(build.context()->slotCount, VINTREL_MAX_BLOCKS);
    EXPECT_STREQ(build.slot(255).name, "D255");
    EXPECT_EQ(readFile("SLT00255.SLT"), last);
    for (const char* resource : {"BPD00000.RSC", "BPD00255.RSC"})
        EXPECT_FALSE(fileExists(resource)) << resource;
}

TEST(SlotImage, TwoBuildsOnTheSameDayAreIdentical)
{
    std::string images[2];
    for (std::string& image : images) {
        TempCwd cwd;
        writeFile("form.prn", "form");
        writeFile("macro.txt", "!R!MCRO M1;SCU;ENDM;EXIT;");
        TestBuild build;
        build.addItem(VINTREL_FORM, "F");
        build.addItem(VINTREL_PRINTER_MACRO, "M1");
        ASSERT_EQ(MakeResource("form.prn", "F", 0, 0, VINTREL_FORM, 1, VINTREL_EPROM, 0, nullptr), 1);
        ASSERT_EQ(MakeResource("macro.txt", "M1", 1, 0, VINTREL_PRINTER_MACRO, 0, VINTREL_EPROM, 0, nullptr),
                  1);
        ASSERT_TRUE(build.buildSlots(VINTREL_EPROM));
        image = readFile("SLT00000.SLT");
    }
    // Bytes 16 to 23 are taken as the build date; if they differ, the builds straddled midnight
    // and the comparison would not hold.
    if (images[0].substr(16, 8) != images[1].substr(16, 8))
        GTEST_SKIP() << "the day changed between the two builds";
    EXPECT_EQ(images[0], images[1]);
}

TEST(SlotImage, UnterminatedItemNameGivesABoundedSlotName)
{
    TempCwd cwd;
    TestBuild build;
    // A 33-character name must come out cut to 32 characters.
    build.addItem(VINTREL_PROGRAM_DATA, std::string(33, 'N'));
    writeFile("BPD00000.RSC", "x");
    ASSERT_TRUE(build.buildSlots(VINTREL_HARD_DISK));
    EXPECT_EQ(std::string(build.slot(0).name), std::string(32, 'N'));
}

TEST(SlotImage, MissingResourceFailsAndRemovesTheResources)
{
    TempCwd cwd;
    TestBuild build;
    build.addItem(VINTREL_FORM, "F");
    // The PCL macro has no resource file, so the build fails. The form's resource, which did
    // exist, is removed too.
    build.addItem(VINTREL_PCL_MACRO, "M");
    writeFile("BHD00000.RSC", "form");
    EXPECT_FALSE(build.buildSlots(VINTREL_EPROM));
    EXPECT_FALSE(fileExists("BHD00000.RSC"));
}

TEST(SlotImage, LockFailureWhileNamingKeepsTheResources)
{
    TempCwd cwd;
    TestBuild build;
    build.addItem(VINTREL_FORM, "F");
    writeFile("BHD00000.RSC", "form");
    // The steps run one by one, so the fault hits only the first lock inside BuildAllSlots.
    ASSERT_EQ(BuildLinkList(build.context()), 1);
    ASSERT_EQ(BuildSlotList(build.context(), VINTREL_SRAM_CARD), 1);
    QrlGlobalSetFaults(0, 1);
    EXPECT_EQ(BuildAllSlots(build.context(), VINTREL_SRAM_CARD, 0), 0);
    QrlGlobalSetFaults(0, 0);
    EXPECT_TRUE(fileExists("BHD00000.RSC"));
    // After the lock failure the resource is kept and no slot file is written.
    EXPECT_FALSE(fileExists("SLT00000.SLT"));
}

TEST(SlotImage, RemoveResourcesAndRemoveSlotsDeleteTheBuildsFiles)
{
    TempCwd cwd;
    TestBuild build;
    const std::pair<std::uint8_t, std::vector<std::string>> items[] = {
        {VINTREL_TRUETYPE_FONT, {"TTH00000.HDR", "TTD00000.RSC", "TTI00000.RSC"}},
        {VINTREL_LDFC_FONT, {"FNT00001.SFA", "BBM00001.HDR", "BBM00001.RSC"}},
        {VINTREL_PCL_MACRO, {"BMD00002.RSC"}},
        {VINTREL_FORM, {"BHD00003.RSC"}},
        {VINTREL_PROGRAM_DATA, {"BPD00004.RSC"}},
        {VINTREL_SKIPPED_ITEM, {}}};
    for (const auto& [type, files] : items) {
        build.addItem(type, "i");
        for (const std::string& f : files)
            writeFile(f, "r");
    }
    // Item 5 is a skipped item, so RemoveResources must leave this file alone.
    writeFile("BMD00005.RSC", "not this build's"); // item 5 is skipped
    RemoveResources(build.context());
    for (const auto& item : items)
        for (const std::string& f : item.second)
            EXPECT_FALSE(fileExists(f)) << f;
    EXPECT_TRUE(fileExists("BMD00005.RSC"));

    // RemoveSlots deletes SLT00000 to SLT00002 only. It returns 1 again when the files are already
    // gone, and SLT00003 survives.
    build.context()->slotCount = 3;
    for (const char* f : {"SLT00000.SLT", "SLT00001.SLT", "SLT00002.SLT", "SLT00003.SLT"})
        writeFile(f, "s");
    EXPECT_EQ(RemoveSlots(build.context()), 1);
    EXPECT_EQ(RemoveSlots(build.context()), 1);
    EXPECT_FALSE(fileExists("SLT00002.SLT"));
    EXPECT_TRUE(fileExists("SLT00003.SLT"));
    build.context()->slotCount = 0;
}

} // namespace
