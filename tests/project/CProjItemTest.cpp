/*
 * Checks how a CProjItem built from a file path, or rebuilt from a stored ItemRecord, classifies
 * the file and derives its name, font and typeface ids, and size. It also covers the
 * unknown-extension question, PCL macro id checks and writing the .par body. The ProjectTest
 * fixture supplies makeFile for the files on disk, question for the extension dialog, ui for
 * messages, profile and activePrefs for stored settings, and a working directory. Several cases
 * feed the same file through both the add path and a record reload to show the two agree. The last
 * test places markers at the edges of ResourceCheckFile's reading window.
 */
#include "CProjItem.h"
#include "CGlobalPrefs.h"
#include "CQuorlyn32Doc.h"
#include "Profile.h"
#include "ProjectTestSupport.h"
#include "ResourceCheckFile.h"
#include "ResourceFixtures.h"
#include "ResourceTypes.h"
#include "StringTable.h"

#include <QFile>

using qrl::test::ProjectTest;

namespace {

// The escape byte that begins each PCL escape sequence built in the cases below.
const std::string kEsc = "\x1b";

} // namespace

using CProjItemTest = ProjectTest;

TEST_F(CProjItemTest, KindIsTheSameOnTheAddRoadAndAfterReload)
{
    // Registers a user mapping so that .myf is treated as a font, the last case below.
    activePrefs()->Add({QStringLiteral("FONT"), QStringLiteral("myf"), QStringLiteral("My Fonts"), 10});
    struct Case {
        const char* file;
        int subtype;
        ResourceKind kind;
    };
    // The 30-space body gives no content clue, so the subtype comes from the extension alone. A
    // user-mapped extension gets kSubtypeUnknownDescription but still the kind its mapping names.
    const Case cases[] = {
        {"a.ttf", kTrueTypeFont, kKindFont},
        {"a.sfl", kPclBitmapLandscapeFont, kKindFont},
        {"a.pcl", kPclMacro, kKindMacro},
        {"a.mcr", kTelluradeMacro, kKindMacro},
        {"a.prn", kApplicationForm, kKindForm},
        {"a.prg", kProgramData, kKindData},
        {"a.myf", kSubtypeUnknownDescription, kKindFont},
    };
    for (const Case& c : cases) {
        const CProjItem added(makeFile(c.file, std::string(30, ' ')), 0, 0);
        EXPECT_EQ(added.subtype(), c.subtype) << c.file;
        EXPECT_EQ(added.kind(), c.kind) << c.file;
        // Rebuilding from the record must reach the same kind without the file's extension being
        // looked at again.
        const CProjItem reloaded(added.record());
        EXPECT_EQ(reloaded.kind(), c.kind) << c.file;
    }
    ItemRecord stray;
    stray.resourceType = 200;
    // A resource type outside the known subtypes maps to no kind.
    EXPECT_EQ(CProjItem(stray).kind(), kKindNone);
}

TEST(ResourceKindNumbers, TheFourKindsRoundTripAndOtherNumbersNameNoKind)
{
    const struct {
        int number;
        std::optional<ResourceKind> kind;
    } cases[] = {
        {0, kKindFont},    {1, kKindMacro},    {2, kKindForm},         {3, kKindData},
        {4, std::nullopt}, {-1, std::nullopt}, {0xFFFF, std::nullopt},
    };
    // The numbers 0 to 3 map to the four kinds and back again. Anything else, including negatives
    // and large values, maps to std::nullopt.
    for (const auto& c : cases) {
        EXPECT_EQ(kindOfNumber(c.number), c.kind) << c.number;
        if (c.kind) {
            EXPECT_EQ(kindNumber(*c.kind), c.number);
        }
    }
}

TEST_F(CProjItemTest, ExtensionComesFromTheFileNameOnly)
{
    // The dot in the directory name is ignored. Upper-case TTF still matches kTrueTypeFont, so no
    // question is asked.
    const CProjItem dotted(makeFile("my.dir/font.TTF", std::string(30, ' ')), 0, 0);
    EXPECT_EQ(dotted.extension(), QStringLiteral("TTF"));
    EXPECT_EQ(dotted.subtype(), kTrueTypeFont);
    EXPECT_TRUE(question.asked().isEmpty());

    // "dir/file" is no extension: the user is asked about a file without one.
    const CProjItem bare(makeFile("my.dir/file", std::string(30, ' ')), 0, 0);
    EXPECT_EQ(bare.extension(), QString());
    // The question is asked once and carries the item's full path.
    EXPECT_EQ(question.asked(), QStringList{bare.GetPath()});
}

TEST_F(CProjItemTest, UnknownExtensionQuestion)
{
    // Cancel: a refused item without a sentinel name.
    const CProjItem cancelled(makeFile("a.xyz", "data"), 0, 0);
    // A cancelled answer flags the item and leaves the name empty, while the subtype still reads
    // kTrueTypeFont.
    EXPECT_TRUE(cancelled.isCancelled());
    EXPECT_EQ(cancelled.subtype(), kTrueTypeFont);
    EXPECT_EQ(cancelled.GetName(), QString());

    // A file whose stem really is CANCELED is an ordinary item.
    const CProjItem named(makeFile("CANCELED.prn", "data"), 0, 0);
    // Cancellation comes only from the flag, never from the file's stem.
    EXPECT_FALSE(named.isCancelled());
    EXPECT_EQ(named.GetName(), QStringLiteral("CANCELED"));

    const int mapped = activePrefs()->count();
    // Answers with a macro subtype and the remember flag set. The name QQ then comes from the MCRO
    // statement in the file.
    question.answer(UnknownExtensionChoice{kTelluradeMacro, true});
    CProjItem remembered(makeFile("b.xyz", "!R! MCRO QQ; ENDM; EXIT;"), 0, 0);
    EXPECT_EQ(remembered.subtype(), kTelluradeMacro);
    EXPECT_EQ(remembered.GetName(), QStringLiteral("QQ"));
    // The mapping waits for the project to take the item.
    EXPECT_EQ(activePrefs()->count(), mapped);
    // Only this call adds the mapping. It is stored under the zero-based key "Map #N", where N is
    // the count before the add, as extension;kind;description.
    remembered.StoreChosenMapping();
    ASSERT_EQ(activePrefs()->count(), mapped + 1);
    EXPECT_EQ(profile.getString(QStringLiteral("File Mappings"), QStringLiteral("Map #%1").arg(mapped)),
              QStringLiteral("xyz;MACRO;Tellurade Macro"));

    // An extension with the map's separator is classified as chosen but never stored.
    question.answer(UnknownExtensionChoice{kApplicationForm, true});
    // The extension x;y contains the ';' separator, so storing it would corrupt the mapping list.
    // The count therefore stays at mapped + 1.
    CProjItem separator(makeFile("c.x;y", "data"), 0, 0);
    EXPECT_EQ(separator.subtype(), kApplicationForm);
    separator.StoreChosenMapping();
    EXPECT_EQ(activePrefs()->count(), mapped + 1);
    question.answer(UnknownExtensionChoice{kProgramData, true});
    // With no extension there is nothing to map, so StoreChosenMapping leaves the count unchanged.
    CProjItem none(makeFile("noextension", "data"), 0, 0);
    EXPECT_EQ(none.subtype(), kProgramData);
    none.StoreChosenMapping();
    EXPECT_EQ(activePrefs()->count(), mapped + 1);
}

TEST_F(CProjItemTest, FontIdsOfTheProjectJoined)
{
    qrl::test::CheckedDoc doc;
    // An empty project starts font ids at 1000 and typeface ids at 10000.
    EXPECT_EQ(CProjItem::NextFreeFontId(&doc), 1000u);
    EXPECT_EQ(CProjItem::NextFreeTypefaceId(&doc), 10000u);
    ResourceKind kind = kKindNone;
    ASSERT_TRUE(doc.AddFile(makeFile("a.ttf", std::string(30, ' ')), kind));
    ASSERT_TRUE(doc.AddFile(makeFile("b.ttf", std::string(30, ' ')), kind));
    EXPECT_EQ(doc.GetItemAt(1)->record().resourceId, 1001u);
    EXPECT_EQ(doc.GetItemAt(1)->record().typefaceId, 10001u);
    // After the ids are swapped to 1001 and 1000, the next id is 1002. The next free id follows
    // the highest id in the project, not the item count.
    doc.SetItemID(doc.GetItemAt(0)->serial(), 1001);
    doc.SetItemID(doc.GetItemAt(1)->serial(), 1000);
    EXPECT_EQ(CProjItem(makeFile("c.ttf", std::string(30, ' ')), 0, 0, &doc).record().resourceId, 1002u);

    // Without a project given, the active one counts.
    EXPECT_EQ(CProjItem(makeFile("d.ttf", std::string(30, ' ')), 0, 0).record().resourceId, 1000u);
    CQuorlyn32Doc::SetActive(&doc);
    EXPECT_EQ(CProjItem(makeFile("e.ttf", std::string(30, ' ')), 0, 0).record().resourceId, 1002u);
    // Cleared so later tests do not see a pointer to this local doc once it is destroyed.
    CQuorlyn32Doc::SetActive(nullptr);

    // 12 comes back as 10012, while 10000 comes back unchanged.
    EXPECT_EQ(CProjItem::TypefaceFromFontId(12), 10012u);
    EXPECT_EQ(CProjItem::TypefaceFromFontId(10000), 10000u);
}

TEST_F(CProjItemTest, PclFontIds)
{
    struct Case {
        const char* file;
        std::string bytes;
        std::uint32_t fontId;
        std::uint32_t typeface;
    };
    const std::string font = qrl::test::fixtures::pclFont(4101, "Courier");
    // A *c...D escape sets the font id: 123 becomes 50123 and 60001 becomes 50001. Without that
    // escape the id is 1000, and the typeface 4101 comes from the font header. Eighty spaces with
    // no header give the defaults 1000 and 2000.
    const Case cases[] = {
        {"a.sfp", qrl::test::fixtures::pclFont(4101, "Courier", kEsc + "*c123D"), 50123, 4101},
        {"b.sfp", qrl::test::fixtures::pclFont(4101, "Courier", kEsc + "*c60001D"), 50001, 4101},
        {"c.sfp", font, 1000, 4101},
        {"d.sfs", font, 1000, 4101},
        {"e.sfp", std::string(100, ' ') + font, 1000, 4101}, // found only by the escape search
        {"f.sfp", std::string(80, ' '), 1000, 2000},
    };
    for (const Case& c : cases) {
        const CProjItem item(makeFile(c.file, c.bytes), 0, 0);
        EXPECT_EQ(item.record().resourceId, c.fontId) << c.file;
        EXPECT_EQ(item.record().typefaceId, c.typeface) << c.file;
    }
    // For a .sfs file the name also comes from the header.
    EXPECT_EQ(CProjItem(makeFile("g.sfs", font), 0, 0).GetName(), QStringLiteral("Courier"));
}

TEST_F(CProjItemTest, LdfcFontIdBelow256)
{
    const QString path = makeFile("a.ldf", "!R! LDFC 12,0,0,0,0,0,0,0,0; EXIT;");
    // With font ID messages off, LDFC 12 gives id 12 and typeface 10012 without any message.
    const CProjItem quiet(path, 0, 0);
    EXPECT_EQ(quiet.record().resourceId, 12u);
    EXPECT_EQ(quiet.record().typefaceId, 10012u);
    // The id field is cut short by the end of the file.
    const CProjItem atTheEnd(makeFile("c.ldf", "!R! SFNT 1; LDFC 77,0;"), 0, 0);
    EXPECT_EQ(atTheEnd.record().resourceId, 77u);
    EXPECT_EQ(atTheEnd.record().typefaceId, 10077u);
    EXPECT_TRUE(ui.shown().isEmpty());

    profile.setInt(QStringLiteral("Settings"), QStringLiteral("Font ID Messages"), 1);
    const CProjItem told(path, 0, 0);
    // With the setting on, the same file gets 1012 and 11012, and one message names the file and
    // the id read, 12.
    EXPECT_EQ(told.record().resourceId, 1012u);
    EXPECT_EQ(told.record().typefaceId, 11012u);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_EQ(ui.texts()[0],
              QStringLiteral("Font :  ") + path + QStringLiteral("\nID :  12") + qrl::text(2321));

    // A file with no LDFC statement falls back to the id 2000.
    EXPECT_EQ(CProjItem(makeFile("b.ldf", "!R! no font here; EXIT;"), 0, 0).record().resourceId, 2000u);
}

TEST_F(CProjItemTest, NamesFromTheFiles)
{
    struct Case {
        const char* file;
        std::string bytes;
        const char* name;
    };
    // Macro names are cut to four bytes (ABCDE to ABCD). An empty MCRO name, or a file with no
    // MCRO at all, falls back to the upper-cased stem. A PCL macro is named after its &f...Y id,
    // and NG is the name when no id is found. A TrueType name is cut to 31 bytes. A file that
    // parses as no font uses its stem, while win.ttf keeps its full file name. The stem ends at
    // the first dot.
    const Case cases[] = {
        {"abc.mcr", "!R! MCRO ABCDE; ENDM; EXIT;", "ABCD"},
        {"stem.mcr", "!R! MCRO    ;  ENDM; EXIT;", "STEM"},
        {"longstem.tlr", "!R! CALL X; EXIT;", "LONGSTEM"},
        {"m.pcl", kEsc + "&f100Y" + kEsc + "&f0X" + std::string(20, ' '), "100"},
        {"short.pcl", std::string(20, ' '), "NG"},
        {"font.ttf", qrl::test::fixtures::trueType("MyFont-Bold"), "MyFont-Bold"},
        {"win.ttf", qrl::test::fixtures::trueType("X", {0, 0, 3, 6, 1}), "win.ttf"},
        {"tiny.ttf", std::string(100, 'a'), "tiny"},
        {"long.ttf", qrl::test::fixtures::trueType(std::string(40, 'n')), "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"},
        {"form.v2.prn", "data", "form"},
        // A file name's character without a single byte is not sent as some other character.
        {"\xc5\x81\xc3\xb3"
         "d\xc5\xba.prn",
         "data",
         "_\xf3"
         "d_"},
    };
    // In the last case, characters with no Latin-1 byte become '_' and a Latin-1 character keeps
    // its single byte.
    for (const Case& c : cases)
        EXPECT_EQ(CProjItem(makeFile(c.file, c.bytes), 0, 0).GetName(), QString::fromLatin1(c.name))
            << c.file;
}

TEST_F(CProjItemTest, NamesAreSingleBytesCutAtTheirField)
{
    CProjItem item(makeFile("a.prn", "x"), 0, 0);
    // 31 ASCII characters plus one Latin-1 character fill the 32-byte field, with the last
    // character stored as the single byte 0xE9.
    item.SetName(QString(31, QLatin1Char('a')) + QStringLiteral("\u00e9"));
    EXPECT_EQ(item.record().name, std::string(31, 'a') + "\xe9");
    item.SetName(QString(40, QLatin1Char('b')));
    // Forty characters are cut to the field's 32 bytes.
    EXPECT_EQ(item.record().name, std::string(32, 'b'));
    item.SetName(QString());
    // An empty name is ignored and the previous name stays.
    EXPECT_EQ(item.record().name, std::string(32, 'b'));

    // Bytes of an old project that are not UTF-8 are shown as Latin-1.
    ItemRecord old;
    old.name = "Schrift\xe4";
    // The stored bytes are read as Latin-1 because they are not valid UTF-8.
    EXPECT_EQ(CProjItem(old).GetName(), QStringLiteral("Schrift\u00e4"));
}

TEST_F(CProjItemTest, RebuiltFromARecord)
{
    ItemRecord stored;
    stored.resourceType = kTelluradeMacro;
    stored.name = "LONGNAME";
    stored.path = "C:\\MACROS\\GONE.MCR";
    stored.fileSize = 99;
    const CProjItem missing(stored);
    // The stored path no longer exists. The item is marked missing, and its size is reset to 0
    // rather than kept at the stored 99.
    EXPECT_TRUE(missing.isMissing());
    EXPECT_EQ(missing.record().fileSize, 0u);
    EXPECT_EQ(missing.GetName(), QStringLiteral("LONGNAME"));
    // The file name is taken after the last backslash of the stored path.
    EXPECT_EQ(missing.fileName(), QStringLiteral("GONE.MCR"));

    stored.path = makeFile("here.mcr", "!R! MCRO HERE; ENDM; EXIT;").toStdString();
    const CProjItem present(stored);
    EXPECT_FALSE(present.isMissing());
    // The size is read from the file again: the statement is 26 bytes long.
    EXPECT_EQ(present.record().fileSize, 26u);
    // The stored name LONGNAME is cut to a macro's four bytes when rebuilt.
    EXPECT_EQ(present.GetName(), QStringLiteral("LONG"));
    // Serials increase with each item constructed.
    EXPECT_LT(missing.serial(), present.serial());
}

TEST_F(CProjItemTest, PathThatDoesNotFitTheRecordIsRefused)
{
    // The directory, separator, stem and extension alone come to 265 bytes, before the fixture's
    // directory is added.
    const QString path = makeFile(std::string(150, 'd') + "/" + std::string(110, 'f') + ".prn", "x");
    const CProjItem item(path, 0, 0);
    EXPECT_TRUE(item.isPathTooLong());
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("longer than 255 bytes")));
    EXPECT_TRUE(ui.texts()[0].contains(path));
}

TEST_F(CProjItemTest, VerifyPclMacroId)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        std::uint32_t id;
        QString message;
    };
    // Every case rewrites the same file, so each item is built on fresh content.
    const QString path = QString::fromStdString(cwd.file("m.pcl"));
    const QString outOfRange = qrl::text(2446);
    // Ids above 32767 are out of range. 4294967396 is 2^32 + 100 and would read as 100 if cut to
    // 32 bits, yet it must still be refused. An &f0X with no id gets its own message.
    const Case cases[] = {
        {"plain", kEsc + "&f321Y" + kEsc + "&f0X", true, 321, {}},
        {"above 32767", kEsc + "&f40000Y", false, 0, outOfRange},
        {"wraps 32 bits", kEsc + "&f4294967396Y", false, 0, outOfRange},
        {"no id", kEsc + "&f0X body", false, 0, qrl::text(2214)},
    };
    for (const Case& c : cases) {
        makeFile("m.pcl", c.bytes);
        CProjItem item(path, 0, 0);
        // Cleared after construction, so only messages from VerifyPclMacroId are checked.
        ui.clear();
        EXPECT_EQ(item.VerifyPclMacroId(), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(item.record().resourceId, c.id) << c.what;
            EXPECT_TRUE(ui.shown().isEmpty()) << c.what;
        } else {
            ASSERT_EQ(ui.texts().size(), 1) << c.what;
            EXPECT_TRUE(ui.texts()[0].contains(c.message)) << c.what;
        }
    }
    CProjItem gone(path, 0, 0);
    QFile::remove(path);
    ui.clear();
    // The item was built while the file existed; removing the file afterwards makes the check fail
    // with a message built around the path.
    EXPECT_FALSE(gone.VerifyPclMacroId());
    EXPECT_EQ(ui.texts(), QStringList{qrl::text(2322) + path + qrl::text(2323)});
}

TEST_F(CProjItemTest, WriteParFile)
{
    const std::string body = "BODY\r\n";
    // The body lies between the &f0X and &f1X escapes, and the trailing ESC E is not part of it.
    const CProjItem macro(
        makeFile("m.pcl", kEsc + "&f7Y" + kEsc + "&f0X" + body + kEsc + "&f1X" + kEsc + "E"), 0, 0);
    QString name = dirPath() + QStringLiteral("/pcl00003.tmp");
    EXPECT_TRUE(macro.WriteParFile(name));
    // The path passed by reference is rewritten from .tmp to .par.
    EXPECT_EQ(name, dirPath() + QStringLiteral("/pcl00003.par"));
    // The .par file holds the body followed by its closing &f1X, and nothing before or after.
    EXPECT_EQ(qrl::test::readFile(name.toStdString()), body + kEsc + "&f1X");

    // A body without its end is named in a message, never silently refused.
    const CProjItem open(makeFile("n.pcl", kEsc + "&f7Y" + kEsc + "&f0X" + body), 0, 0);
    ui.clear();
    QString second = dirPath() + QStringLiteral("/pcl00004.tmp");
    // Without the closing &f1X, WriteParFile fails and shows one message.
    EXPECT_FALSE(open.WriteParFile(second));
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(qrl::text(2417)));

    // A .par file that cannot be written is a failure with its message.
    ui.clear();
    QString unwritable = dirPath() + QStringLiteral("/no such dir/pcl00005.tmp");
    EXPECT_FALSE(macro.WriteParFile(unwritable));
    ASSERT_EQ(ui.texts().size(), 1);
    // Writing into a directory that does not exist fails, and the message names the .par file
    // rather than the .tmp one.
    EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("pcl00005.par")));
}

// The scans read a file a window at a time: what they look for is found also where it lies across
// the end of a window or far behind the first, and a body is copied whole across many windows.
TEST_F(CProjItemTest, ScansReachAcrossTheirReadingWindows)
{
    // Markers are placed relative to this window size, so they straddle a window boundary or sit
    // several windows in.
    constexpr std::size_t kWindow = ResourceCheckFile::kWindow;
    // Puts the marker at offset at, followed by 40 spaces and an optional tail. The marker is
    // therefore never at the very end of the file.
    const auto padded = [](std::size_t at, const std::string& marker, const std::string& tail = {}) {
        return std::string(at, ' ') + marker + std::string(40, ' ') + tail;
    };
    struct Case {
        const char* file;
        std::string bytes;
        const char* name;
    };
    // The macro statement starts 2 bytes before the first window ends. The second sits 3 windows
    // and 7 bytes in. The PCL escapes start 4 bytes before the window ends.
    const Case names[] = {
        {"a.mcr", padded(kWindow - 2, "!R! MCRO WXYZ;"), "WXYZ"},
        {"b.mcr", padded(3 * kWindow + 7, "MCRO QRST;"), "QRST"},
        {"c.pcl", padded(kWindow - 4, kEsc + "&f0X" + kEsc + "&f4321Y"), "4321"},
    };
    for (const Case& c : names)
        EXPECT_EQ(CProjItem(makeFile(c.file, c.bytes), 0, 0).GetName(), QString::fromLatin1(c.name))
            << c.file;

    // LDFC starts one byte before the window ends, so the id lies entirely in the next window.
    const CProjItem ldfc(makeFile("d.ldf", padded(kWindow - 1, "LDFC 1234,0;")), 0, 0);
    EXPECT_EQ(ldfc.record().resourceId, 1234u);
    // The typeface behind a header escape found only by the search through the file.
    const std::string font = qrl::test::fixtures::pclFont(4101, "Courier");
    // The font header starts 3 bytes before the window ends.
    const CProjItem header(makeFile("e.sfp", std::string(kWindow - 3, ' ') + font), 0, 0);
    EXPECT_EQ(header.record().typefaceId, 4101u);

    // The id escape is more than two windows in, so VerifyPclMacroId must read past the first two
    // windows.
    CProjItem macro(makeFile("f.pcl", padded(2 * kWindow + 5, kEsc + "&f901Y")), 0, 0);
    ASSERT_TRUE(macro.VerifyPclMacroId());
    EXPECT_EQ(macro.record().resourceId, 901u);

    std::string body;
    // Numbered lines keep being added until the body exceeds 3 windows plus 11 bytes. A block
    // copied twice or skipped then changes the result.
    for (int i = 0; body.size() < 3 * kWindow + 11; ++i)
        body += "line " + std::to_string(i) + "\r\n";
    const CProjItem large(makeFile("g.pcl", kEsc + "&f7Y" + kEsc + "&f0X" + body + kEsc + "&f1X"), 0, 0);
    QString name = dirPath() + QStringLiteral("/pcl00001.tmp");
    // The copy must be whole across every window, and the closing &f1X is the last thing in the
    // file.
    ASSERT_TRUE(large.WriteParFile(name));
    EXPECT_EQ(qrl::test::readFile(name.toStdString()), body + kEsc + "&f1X");
}
