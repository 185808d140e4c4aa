/*
 * Checks resource files by writing each case's bytes to a temporary file and running
 * ValidateItemFile on it with the case's subtype against a fake project target. The result must be
 * true exactly when the case passes. The scripted user interface must then hold no text, or
 * exactly the one expected message. Other tests cover the messages switch, files that cannot be
 * opened, files cut short by a read hook between the size query and the read, and the exact
 * message layout. The last test compares findKeyword with a plain comparison at each position.
 */
#include "ResourceCheck.h"
#include "ProjectFile.h"
#include "ProjectFileFakeTarget.h"
#include "ReadHooks.h"
#include "ResourceCheckFile.h"
#include "ResourceCheckFixtures.h"
#include "ResourceCheckSupport.h"
#include "ResourceTypes.h"
#include "ScriptedUserInterface.h"
#include "StringTable.h"
#include "TempCwd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>

using namespace qrl::test::fixtures;

namespace {

// Both format numbers go to expectedFileMessage as its first argument, and each case picks one of
// them.
constexpr int kErrorFormat = 2400;
constexpr int kFailureFormat = 2404;
// kAlone and kPass are both zero but live in different fields: kAlone is a format, kPass is an
// error.
constexpr int kAlone = 0; // the message is the error text alone
constexpr int kPass = 0;

// One file under test. `format` and `error` together choose the expected message through
// expectedText, and only `error` decides pass or refuse.
struct Case {
    const char* name;
    int subtype;
    std::string bytes;
    int format;
    int error; // kPass when the file passes
};

// The boundary cases only straddle the check's first window while this equals the window size the
// check reads in, as ResourceCheckFile::kWindow is used further down.
constexpr std::size_t kWindow = 64 * 1024;

// A PCL soft font whose header escape begins at `at`, behind blanks.
std::string pclFontAt(std::size_t at, int format)
{
    // The leading blanks move the header so it starts exactly at `at`. For at = kWindow - 3 the
    // escape begins at byte 65533, so its bytes lie on both sides of the window end.
    return std::string(at, ' ') + pclFont(format, 0, 120).substr(4);
}

// A Tellurade macro whose ENDM begins at `at`.
std::string telluradeMacroWithEndmAt(std::size_t at)
{
    const std::string head = "!R! MCRO ABCD; TEXT '";
    const std::string close = "'; ";
    // The run of 'x' is sized so that ENDM starts at `at`. The head is 21 bytes and the close is
    // 3, so for at = kWindow - 2 = 65534 there are 65510 x's and ENDM starts at 21 + 65510 + 3 =
    // 65534. `at` must be at least 24.
    return head + std::string(at - head.size() - close.size(), 'x') + close + "ENDM; EXIT;";
}

// A PCL macro whose ending escape begins at `at`.
std::string pclMacroWithEndAt(std::size_t at)
{
    const std::string head = "\x1b&f100Y\x1b&f0X";
    // The head is 12 bytes, so 'f' fills at - 12 bytes. For at = 2 * kWindow + 9 that is 131069
    // bytes, and the ending escape lands nine bytes into the third window.
    return head + std::string(at - head.size(), 'f') + "\x1b&f1X";
}

// Each case pairs a subtype with crafted bytes and the message it must produce. Sizes such as 172,
// 69, 10, 20 and 192 bytes sit just under what each format needs, so they give the 2403 message.
// The last two cases hand over an empty string, which passes because those subtypes are never
// read.
const Case kCases[] = {
    {"truetype_10_tables", kTrueTypeFont, trueType(10), 0, kPass},
    {"truetype_23_tables", kTrueTypeFont, trueType(23, 22, 390, true, 420), 0, kPass},
    {"truetype_9_tables", kTrueTypeFont, trueType(9), kErrorFormat, 2395},
    {"truetype_24_tables", kTrueTypeFont, trueType(24), kErrorFormat, 2395},
    {"truetype_172_bytes", kTrueTypeFont, trueType(10, 3, 100, true, 172), kErrorFormat, 2403},
    {"truetype_no_head", kTrueTypeFont, trueType(10, -1), kErrorFormat, 2396},
    {"truetype_head_offset_at_end", kTrueTypeFont, trueType(10, 3, 400 - 16), kErrorFormat, 2397},
    {"truetype_head_offset_huge", kTrueTypeFont, trueType(10, 3, 0xFFFFFFF0u), kErrorFormat, 2397},
    {"truetype_no_magic", kTrueTypeFont, trueType(10, 3, 200, false), kErrorFormat, 2398},
    // 173 bytes hold the entries 0 to 9 of twelve, and none of them is the head entry.
    {"truetype_directory_past_end", kTrueTypeFont, trueType(12, 11, 40, true, 173), kErrorFormat, 2403},
    {"pcl_scalable_10", kPclEoFont, pclFont(10), 0, kPass},
    {"pcl_scalable_11", kPclEoFont, pclFont(11), 0, kPass},
    {"pcl_scalable_15", kPclEoFont, pclFont(15), kErrorFormat, 2411},
    {"pcl_scalable_69_bytes", kPclEoFont, pclFont(10, 0, 69), kErrorFormat, 2403},
    {"pcl_scalable_no_header", kPclEoFont, std::string(100, 'W'), kErrorFormat, 2410},
    {"pcl_scalable_header_at_end", kPclEoFont, std::string(80, ' ') + kEsc + ")s0W\x00\x00", kErrorFormat,
     2410},
    {"pcl_bitmap_0", kPclBitmapPortraitFont, pclFont(0), 0, kPass},
    {"pcl_bitmap_20_landscape", kPclBitmapLandscapeFont, pclFont(20), 0, kPass},
    {"pcl_bitmap_15", kPclBitmapPortraitFont, pclFont(15), kErrorFormat, 2411},
    {"pcl_macro", kPclMacro, pclMacro(), 0, kPass},
    {"pcl_macro_combined_escape", kPclMacro, pclMacro("", "100y0X"), 0, kPass},
    {"pcl_macro_lower_case_x", kPclMacro, pclMacro("7Y", "0x", "1x"), 0, kPass},
    {"pcl_macro_no_number", kPclMacro, pclMacro(""), kFailureFormat, 2415},
    {"pcl_macro_no_start", kPclMacro, pclMacro("100Y", ""), kFailureFormat, 2416},
    {"pcl_macro_no_end", kPclMacro, pclMacro("100Y", "0X", ""), kFailureFormat, 2417},
    {"pcl_macro_end_before_number", kPclMacro, kEsc + "&f1X" + pclMacro(), kFailureFormat, 2415},
    {"pcl_macro_long_value", kPclMacro, pclMacro("100Y", std::string(5000, '0') + "X"), 0, kPass},
    {"pcl_macro_10_bytes", kPclMacro, std::string(10, ' '), kErrorFormat, 2403},
    {"tellurade_macro", kTelluradeMacro, telluradeMacro(), 0, kPass},
    {"tellurade_macro_lower_case", kTelluradeMacro, telluradeMacro("!R!", "mcro", "endm", "exit"), 0, kPass},
    {"tellurade_macro_lower_r", kTelluradeMacro, telluradeMacro("!r!"), kFailureFormat, 2442},
    {"tellurade_macro_no_mcro", kTelluradeMacro, telluradeMacro("!R!", "MACR"), kFailureFormat, 2440},
    {"tellurade_macro_no_endm", kTelluradeMacro, telluradeMacro("!R!", "MCRO", "ENDX"), kFailureFormat, 2441},
    // EXIT before ENDM: every keyword is looked for after the one before it, so EXIT is missing.
    {"tellurade_macro_exit_before_endm", kTelluradeMacro, "!R! MCRO ABCD; EXIT; ENDM; ", kFailureFormat,
     2443},
    {"tellurade_macro_20_bytes", kTelluradeMacro, "!R!MCRO;ENDM;EXIT;  ", kErrorFormat, 2403},
    {"zentrix_font", kZentrixBitmapFont, zentrixFont(), 0, kPass},
    {"zentrix_font_no_ldfc", kZentrixBitmapFont, zentrixFont("1", "LDFX"), kFailureFormat, 2450},
    {"zentrix_font_no_sfa", kZentrixBitmapFont, zentrixFont("1", "LDFC", "SFX"), kFailureFormat, 2451},
    {"program_data_slot_image", kProgramData, slotImage(), 0, kPass},
    {"program_data_elf", kProgramData, elf(), 0, kPass},
    {"program_data_large_file", kProgramData, slotImage(0x0010, 3u << 20), 0, kPass},
    {"truetype_large_file", kTrueTypeFont, trueType(10, 3, (2u << 20) + 5, true, 3u << 20), 0, kPass},
    {"program_data_other_slot_kind", kProgramData, slotImage(0x0001), kAlone, 2391},
    // A slot image that ends before its slot kind (bytes 198-199) is not acceptable data.
    {"program_data_slot_kind_missing", kProgramData, slotImage(0, 198), kAlone, 2391},
    {"program_data_192_bytes", kProgramData, elf(192), kErrorFormat, 2403},
    {"program_data_unknown_header", kProgramData, std::string(200, 'x'), kFailureFormat, 2420},
    // Headers and keywords across the end of the first window of the check.
    {"pcl_header_escape_across_the_window", kPclBitmapPortraitFont, pclFontAt(kWindow - 3, 0), 0, kPass},
    {"pcl_format_byte_first_of_the_second_window", kPclEoFont, pclFontAt(kWindow - 8, 11), 0, kPass},
    {"pcl_format_byte_in_the_second_window_refused", kPclEoFont, pclFontAt(kWindow - 8, 15), kErrorFormat,
     2411},
    {"truetype_magic_across_the_window", kTrueTypeFont, trueType(10, 3, kWindow - 14, true, kWindow + 100), 0,
     kPass},
    {"truetype_magic_across_the_window_missing", kTrueTypeFont,
     trueType(10, 3, kWindow - 14, false, kWindow + 100), kErrorFormat, 2398},
    {"tellurade_endm_across_the_window", kTelluradeMacro, telluradeMacroWithEndmAt(kWindow - 2), 0, kPass},
    {"pcl_macro_end_across_the_window", kPclMacro, pclMacroWithEndAt(kWindow - 2), 0, kPass},
    {"pcl_macro_end_in_the_third_window", kPclMacro, pclMacroWithEndAt(2 * kWindow + 9), 0, kPass},
    {"form_never_examined", kApplicationForm, "", 0, kPass},
    {"unknown_subtype_never_examined", kSubtypeUnknownDescription, "", 0, kPass},
};

// Google Test prints parameters with this. Printing only the name keeps failure output free of the
// multi-megabyte byte strings.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Every file message is built with the same third argument and the file's path. Cases marked
// kAlone expect just the error text, with no path.
QString expectedText(const Case& c, const QString& path)
{
    return c.format == kAlone ? qrl::text(c.error) : expectedFileMessage(c.format, c.error, 2401, path);
}

class ResourceCheckTest : public ::testing::TestWithParam<Case> {};

TEST_P(ResourceCheckTest, PassesOrRefusesWithItsMessage)
{
    const Case& c = GetParam();
    // Each case gets a fresh directory and interface, so no texts carry over from one case to the
    // next.
    qrl::test::TempDirectory dir;
    const std::string file = dir.file("resource.bin");
    qrl::test::writeFile(file, c.bytes);
    const QString path = QString::fromStdString(file);
    qrl::test::ScriptedUserInterface ui;
    ProjectFileFakeTarget target;

    // Only passing cases may return true. A refused case must also show exactly one message.
    EXPECT_EQ(ValidateItemFile(path, c.subtype, target), c.error == kPass);
    if (c.error == kPass)
        EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join("|").toStdString();
    else
        EXPECT_EQ(ui.texts(), QStringList{expectedText(c, path)});
}

// Test names come from Case::name, so the names must be unique and contain only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, ResourceCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ResourceCheckMessagesTest, QuietChecksFollowTheMessagesSwitch)
{
    // `quiet` marks the subtypes whose size refusal is held back when messages are switched off.
    struct Quiet {
        int subtype;
        bool quiet;
    };
    const Quiet kinds[] = {{kTrueTypeFont, false},         {kPclEoFont, false},
                           {kPclBitmapPortraitFont, true}, {kPclBitmapLandscapeFont, true},
                           {kZentrixBitmapFont, true},     {kPclMacro, false},
                           {kTelluradeMacro, true},        {kProgramData, true}};
    // A five-byte file is too short for every listed subtype, so each one refuses it with the same
    // 2403 file message.
    qrl::test::TempDirectory dir;
    const QString path = QString::fromStdString(dir.file("short.bin"));
    qrl::test::writeFile(path.toStdString(), "short");
    for (const Quiet& k : kinds) {
        qrl::test::ScriptedUserInterface ui;
        ProjectFileFakeTarget target;
        // With messages off, a quiet subtype's text goes to target.suppressed and not to the
        // interface. TrueType, PCL scalable and PCL macro checks still show it.
        target.showMessages = 0;
        EXPECT_FALSE(ValidateItemFile(path, k.subtype, target)) << k.subtype;
        const QString text = expectedFileMessage(2400, 2403, 2401, path);
        EXPECT_EQ(ui.texts(), k.quiet ? QStringList{} : QStringList{text}) << k.subtype;
        EXPECT_EQ(target.suppressed, k.quiet ? QStringList{text} : QStringList{}) << k.subtype;
    }
}

TEST(ResourceCheckMessagesTest, SecondProgramDataStageShowsAlways)
{
    qrl::test::TempDirectory dir;
    const QString path = QString::fromStdString(dir.file("data.bin"));
    // A slot image of another slot kind gets past the first stage and is refused at the second.
    qrl::test::writeFile(path.toStdString(), slotImage(0x0001));
    qrl::test::ScriptedUserInterface ui;
    ProjectFileFakeTarget target;
    // Even with messages off, the second-stage refusal reaches the interface as the bare 2391
    // text.
    target.showMessages = 0;
    EXPECT_FALSE(ValidateItemFile(path, kProgramData, target));
    EXPECT_EQ(ui.texts(), QStringList{qrl::text(2391)});
}

TEST(ResourceCheckMessagesTest, FileThatCannotBeOpenedIsRefused)
{
    qrl::test::TempDirectory dir;
    // The path is never written, so the file does not exist.
    const QString path = QString::fromStdString(dir.file("gone.bin"));
    // Each of these subtype values must refuse the missing file with the 2380 file message.
    for (int subtype : {0, 1, 2, 3, 4, 5, 6, 8}) {
        qrl::test::ScriptedUserInterface ui;
        ProjectFileFakeTarget target;
        EXPECT_FALSE(ValidateItemFile(path, subtype, target)) << subtype;
        EXPECT_EQ(ui.texts(), QStringList{expectedFileMessage(2400, 2380, 2401, path)}) << subtype;
    }
    qrl::test::ScriptedUserInterface ui;
    ProjectFileFakeTarget target;
    // An application form is never read, so a missing form file still passes and shows nothing.
    EXPECT_TRUE(ValidateItemFile(path, kApplicationForm, target));
    // GetProgramDataType reports a missing file as refused and shows the bare 2380 text, not the
    // file message.
    EXPECT_EQ(GetProgramDataType(path), kProgramDataRefused);
    EXPECT_EQ(ui.texts(), QStringList{qrl::text(2380)});
}

// Every check of `kinds` and both font-number scans, on files cut to `cut` bytes between the size
// query and the first read: each check refuses its file as unreadable, the scans fail quietly.
void expectRefusedWhenCut(std::uintmax_t cut, std::span<const Case> kinds, const std::string& pclFontFile,
                          const std::string& zentrixFontFile)
{
    qrl::test::TempDirectory dir;
    const std::string file = dir.file("shrinking.bin");
    const QString path = QString::fromStdString(file);
    // The hook stays installed for every file written in the loop, and each write reuses the same
    // path. It is cleared at the end so later tests read whole files.
    qrl::test::beforeReadingFrom(file, [file, cut] { std::filesystem::resize_file(file, cut); });
    for (const Case& c : kinds) {
        qrl::test::writeFile(file, c.bytes);
        qrl::test::ScriptedUserInterface ui;
        ProjectFileFakeTarget target;
        EXPECT_FALSE(ValidateItemFile(path, c.subtype, target)) << c.name;
        EXPECT_EQ(ui.texts(), QStringList{expectedText(c, path)}) << c.name;
    }
    // The font numbers of an imported project are read the same way.
    qrl::test::ScriptedUserInterface ui;
    ProjectFileFakeTarget target;
    // `id` is only an output here, and neither scan is expected to fill it.
    std::uint32_t id = 0;
    qrl::test::writeFile(file, pclFontFile);
    EXPECT_FALSE(GetPclFontID(path, id, target));
    qrl::test::writeFile(file, zentrixFontFile);
    EXPECT_FALSE(GetSfaFontID(path, id, target));
    // Neither font-number scan shows anything when it fails.
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join("|").toStdString();
    qrl::test::beforeReadingFrom(file, {});
}

// A large file cut to nothing between the size query and the read (a download still running, a
// file being regenerated): refused as unreadable, never a crash.
TEST(ResourceCheckMessagesTest, AFileCutShortWhileItIsReadIsRefused)
{
    // Two megabytes is large enough that the check reads the file in several windows.
    constexpr std::size_t kLarge = std::size_t{1} << 21;
    // Padding with blanks keeps each fixture valid while making it kLarge bytes long.
    const auto padded = [](std::string bytes) {
        bytes.resize(kLarge, ' ');
        return bytes;
    };
    const Case kinds[] = {
        {"truetype", kTrueTypeFont, trueType(10, 3, 200, true, kLarge), kErrorFormat, 2380},
        {"pcl_scalable", kPclEoFont, pclFont(10, 0, kLarge), kErrorFormat, 2380},
        {"pcl_bitmap", kPclBitmapPortraitFont, pclFont(0, 0, kLarge), kErrorFormat, 2380},
        {"zentrix_font", kZentrixBitmapFont, padded(zentrixFont()), kErrorFormat, 2380},
        {"pcl_macro", kPclMacro, padded(pclMacro()), kErrorFormat, 2380},
        {"tellurade_macro", kTelluradeMacro, padded(telluradeMacro()), kErrorFormat, 2380},
        {"program_data", kProgramData, slotImage(0x0010, kLarge), kErrorFormat, 2380},
    };
    // A cut to zero makes the very first read come up empty, so every case expects the 2380
    // unreadable message, not a format error.
    expectRefusedWhenCut(0, kinds, pclFont(0, 7, kLarge), padded(zentrixFont()));
    qrl::test::TempDirectory dir;
    const std::string file = dir.file("growing.bin");
    // The file is written after the hook is set, so GetProgramDataType meets a file that is
    // already empty when it reads.
    qrl::test::beforeReadingFrom(file, [file] { std::filesystem::resize_file(file, 0); });
    qrl::test::writeFile(file, slotImage(0x0010, kLarge));
    qrl::test::ScriptedUserInterface ui;
    EXPECT_EQ(GetProgramDataType(QString::fromStdString(file)), kProgramDataRefused);
    EXPECT_EQ(ui.texts(), QStringList{qrl::text(2380)});
    // The hook is cleared so it cannot shrink files in other tests.
    qrl::test::beforeReadingFrom(file, {});
}

TEST(ResourceCheckMessagesTest, AFileCutShortBehindTheFirstWindowIsRefused)
{
    // The first window and 100 bytes more survive the cut, and every header or keyword below lies
    // beyond that.
    constexpr std::size_t kCut = ResourceCheckFile::kWindow + 100;
    // Two windows of blanks push each header past the cut point.
    const std::string pad(2 * ResourceCheckFile::kWindow, ' ');
    const Case kinds[] = {
        {"truetype_head_behind", kTrueTypeFont, trueType(10, 3, (2u << 20) + 5, true, 3u << 20), kErrorFormat,
         2380},
        {"pcl_scalable_header_behind", kPclEoFont, pad + pclFont(10), kErrorFormat, 2380},
        {"pcl_bitmap_header_behind", kPclBitmapPortraitFont, pad + pclFont(0), kErrorFormat, 2380},
        {"zentrix_font_behind", kZentrixBitmapFont, pad + zentrixFont(), kErrorFormat, 2380},
        {"pcl_macro_behind", kPclMacro, pad + pclMacro(), kErrorFormat, 2380},
        {"tellurade_keywords_behind", kTelluradeMacro, "!R! " + pad + telluradeMacro(), kErrorFormat, 2380},
    };
    expectRefusedWhenCut(kCut, kinds, pad + pclFont(0, 7), pad + zentrixFont());
}

TEST(ResourceCheckMessagesTest, MessageTextIsTheThreePartPattern)
{
    qrl::test::TempDirectory dir;
    const QString path = QString::fromStdString(dir.file("m.mcr"));
    // EXIT comes before ENDM, so after ENDM no EXIT is found.
    qrl::test::writeFile(path.toStdString(), "!R! MCRO ABCD; EXIT; ENDM; ");
    qrl::test::ScriptedUserInterface ui;
    ProjectFileFakeTarget target;
    EXPECT_FALSE(CheckTelluradeMacro(path, target));
    // The expected message has three parts: a heading with the path, the error definition, and a
    // closing instruction. Line breaks and double spaces must match exactly.
    const QString expected =
        QStringLiteral("INFO : A failure in file found. \n\nThe File  : ") + path +
        QStringLiteral("\n\nError definition : Tellurade end sequence \"EXIT\" not found.\n"
                       "A tellurade file should contain the tellurade start command !R!.\n"
                       "Please check the file and try again.\n\n"
                       "The file will not be inserted in Project.");
    EXPECT_EQ(ui.texts(), QStringList{expected});
}

} // namespace

// The keyword search compares sixteen positions at once: every position, case and keyword length
// gives what a plain comparison at each position gives.
TEST(ResourceCheckSearchTest, KeywordSearchAgreesWithAPlainComparison)
{
    // The hyphens match no keyword, so only the placed words can be found.
    std::string text(300, '-');
    // Several words cross a sixteen-byte block edge (15, 31, 63, 95), and the last one ends on the
    // final byte. The characters @ ` [ { sit just outside the ASCII letter ranges, so case folding
    // must leave them alone. "mcr" is a prefix of MCRO and must not match it.
    const std::pair<std::size_t, const char*> placed[] = {{15, "mCrO"}, {31, "@`[{"},  {45, "MCRO"},
                                                          {63, "!R!"},  {70, "!r!"},   {95, "eNdM"},
                                                          {140, "mcr"}, {250, "ENDM"}, {296, "MCRO"}};
    for (const auto& [at, word] : placed)
        text.replace(at, std::strlen(word), word);
    // findKeyword takes unsigned bytes, so the text is viewed through them without copying.
    const auto bytes = std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    // The reference search returns the first p at or after `from`, and at or before `lastStart`,
    // where the whole word fits and matches. For "MCRO" from 0 with lastStart 30, it finds "mCrO"
    // at 15 ignoring case, and nothing with case matched, because 45 is past 30.
    const auto plain = [&](std::size_t from, std::size_t lastStart, std::string_view word, bool matchCase) {
        const auto fold = [matchCase](char c) {
            // Both sides are folded, and only a to z are raised, so case-blind matching leaves
            // every other byte as it is.
            return !matchCase && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        };
        // The fit test stops a word from being matched when it would run past the end. For
        // example, "-MCRO" at 296 would need byte 300.
        for (std::size_t p = from; p + word.size() <= text.size() && p <= lastStart; ++p)
            if (std::equal(word.begin(), word.end(), text.begin() + static_cast<std::ptrdiff_t>(p),
                           [&](char a, char b) { return fold(a) == fold(b); }))
                return std::optional<std::size_t>(p);
        return std::optional<std::size_t>();
    };
    // `from` advances by 7 so the search starts on many block offsets. lastStart 45 equals a
    // placement start, which checks that the limit is inclusive.
    for (const std::string_view word : {"MCRO", "mcro", "!R!", "!r!", "ENDM", "@", "`[", "-", "-MCRO"})
        for (const bool matchCase : {true, false})
            for (std::size_t from = 0; from < 300; from += 7)
                for (const std::size_t lastStart : {std::size_t{30}, std::size_t{45}, std::size_t{299}})
                    EXPECT_EQ(qrl::resourcecheck::findKeyword(bytes, from, lastStart, word, matchCase),
                              plain(from, lastStart, word, matchCase))
                        << word << " " << matchCase << " " << from;
}
