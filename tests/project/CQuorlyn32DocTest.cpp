/*
 * Exercises the project document through a fixture that adds files by path and records, for each
 * add, the outcome, the kind the document reports and the error code left in the shared error
 * object. The tests cover refusing duplicates and adds past the item limit, capacity per storage
 * medium, size totals past 32 bits, finding stored records whose files have moved, keeping
 * extension mappings, renaming limits, pane updates on removal and the active-document pointer.
 * Messages the window would show are captured by `ui`, and the questions about files by
 * `question`, so each test can check exactly what the user would have seen.
 */
#include "CQuorlyn32Doc.h"
#include "CGlobalPrefs.h"
#include "CProjItem.h"
#include "CQuorlyn32Err.h"
#include "ProjectTestSupport.h"
#include "ResourceTypes.h"
#include "StringTable.h"

#include <QDir>
#include <QFile>

using qrl::test::ProjectTest;
using qrl::test::RecordingPane;
using Outcome = CQuorlyn32Doc::AddOutcome;

namespace {

// The exact text the window is expected to show when an add by path hits the item limit;
// HoldsAtMost256Items compares the captured messages against it.
const QString kLimitText =
    QStringLiteral("An Quorlyn project can have max. 256 items.\nPlease use another Quorlyn project.");

} // namespace

// Fixture whose `add` helper calls AddFile on a qrl::test::CheckedDoc and keeps the kind and the
// error code of that add in fields, so a test body can check all three after one call.
class DocTest : public ProjectTest {
protected:
    // Adds a file and answers the outcome; `kind` keeps no kind unless something was added.
    Outcome add(const QString& path)
    {
        // Seeded with Added, so a test that expects Refused only passes if AddFile writes the
        // outcome through the pointer.
        Outcome outcome = Outcome::Added;
        kind = kKindNone;
        doc.AddFile(path, kind, &outcome);
        // Read straight after the add, so `code` holds what this call left and nothing from an
        // earlier one.
        code = GetQuorlyn32Err().FetchError();
        return outcome;
    }

    // A CheckedDoc rather than a bare CQuorlyn32Doc: tests fill its `refused` list with paths
    // whose content check should fail, and TheContentCheckGuardsTheAddRoad uses a bare document to
    // see the real check instead.
    qrl::test::CheckedDoc doc;
    ResourceKind kind = kKindNone;
    std::uint16_t code = 0;
};

TEST_F(DocTest, AddsAFileOnceAndTellsTheWindowWhy)
{
    const QString path = makeFile("forms/a.prn", "form");
    EXPECT_EQ(add(path), Outcome::Added);
    EXPECT_EQ(kind, kKindForm);
    EXPECT_EQ(code, kAddErrorNone);

    // The same file under another spelling of its path is the same file.
    EXPECT_EQ(add(dirPath() + QStringLiteral("/forms/../forms/./a.prn")), Outcome::Refused);
    EXPECT_EQ(code, kAddErrorDuplicate);
    EXPECT_EQ(kind, kKindNone);
    // The test expects a symbolic link to the added file to be refused as a duplicate too, so
    // sameness is not decided by the path text alone.
    EXPECT_TRUE(QFile::link(path, dirPath() + QStringLiteral("/link.prn")));
    EXPECT_EQ(add(dirPath() + QStringLiteral("/link.prn")), Outcome::Refused);
    EXPECT_EQ(code, kAddErrorDuplicate);
    // Duplicate refusals show nothing themselves; the code is left for the caller, which can build
    // its text with RefusalMessage as checked below.
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_EQ(doc.GetItemCount(), 1);

    // RefusalMessage builds the text for codes left to the caller; for kAddErrorShown it gives an
    // empty string, because that refusal already put its own message on screen.
    EXPECT_EQ(CQuorlyn32Err::RefusalMessage(kAddErrorDuplicate, path),
              path + QStringLiteral("\n\nis already in the project"));
    // The capacity text comes before the path, while the duplicate text follows it.
    EXPECT_EQ(CQuorlyn32Err::RefusalMessage(kAddErrorCapacity, path), qrl::text(2318) + path);
    EXPECT_EQ(CQuorlyn32Err::RefusalMessage(kAddErrorShown, path), QString());
}

TEST_F(DocTest, HoldsAtMost256Items)
{
    // On the hard disk medium the small files never meet a capacity limit, so only the item count
    // is under test.
    doc.GetProjSett().m_medium = kHardDisk;
    // kMaxItems adds fill the project exactly; the streamed `i` names the first add that failed.
    for (int i = 0; i < CQuorlyn32Doc::kMaxItems; ++i)
        ASSERT_EQ(add(makeFile("f" + std::to_string(i) + ".prg", "x")), Outcome::Added) << i;
    EXPECT_TRUE(ui.shown().isEmpty());

    // The 257th add by path is refused before the file is looked at.
    EXPECT_EQ(add(dirPath() + QStringLiteral("/not there.prg")), Outcome::Refused);
    // This refusal shows its own message, so the code is kAddErrorShown rather than a capacity or
    // duplicate code for the caller to turn into text.
    EXPECT_EQ(code, kAddErrorShown);
    EXPECT_EQ(ui.texts(), QStringList{kLimitText});

    // Every road in is bounded, the stored records too.
    ItemRecord stored;
    stored.resourceType = kProgramData;
    // The record names a real file, so only the item count can be the reason AddItemFromRecord
    // refuses it.
    stored.path = makeFile("g.prg", "x").toStdString();
    Outcome outcome = Outcome::Added;
    EXPECT_EQ(doc.AddItemFromRecord(stored, &outcome), nullptr);
    EXPECT_EQ(outcome, Outcome::Refused);
    EXPECT_EQ(doc.GetItemCount(), CQuorlyn32Doc::kMaxItems);
}

TEST_F(DocTest, CapacityOfEachMedium)
{
    // One row per medium setting: the size index and custom size pick the capacity, and `fits`
    // says whether a file of `fileSize` bytes is taken. Rows around a limit sit one byte apart:
    // with index 0, 32768 bytes fit kSramCard and 32769 overflow kJeidaCard; with index 23 and a
    // custom size of 96 x 1024 = 98304, a 98304-byte file fits and 98305 does not. kEprom,
    // kHardDisk and kMicroDrive take 40000 bytes even at index 0.
    struct Case {
        StorageMedium medium;
        int sizeIndex;
        std::uint32_t customSize;
        std::size_t fileSize;
        bool fits;
    };
    const Case cases[] = {
        {kSramCard, 0, 0, 33000, false},
        {kSramCard, 0, 0, 32768, true},
        {kJeidaCard, 0, 0, 32769, false},
        {kOtpCard, 1, 0, 65536, true},
        {kCompactFlashCard, 23, 96 * 1024, 98305, false},
        {kCompactFlashCard, 23, 96 * 1024, 98304, true},
        {kEprom, 0, 0, 40000, true},
        {kHardDisk, 0, 0, 40000, true},
        {kMicroDrive, 0, 0, 40000, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh project per row, so each starts empty and the count check of 0 or 1 concerns
        // this row's file alone.
        qrl::test::CheckedDoc project;
        project.GetProjSett().m_medium = c.medium;
        project.GetProjSett().m_storageSizeIndex = static_cast<std::uint16_t>(c.sizeIndex);
        project.GetProjSett().m_customSize = c.customSize;
        ResourceKind k = kKindNone;
        // `n` gives each row its own file name, so no row sees a file from an earlier one as a
        // duplicate.
        const QString path = makeFile("cap" + std::to_string(n++) + ".prg", std::string(c.fileSize, 'x'));
        // AddFile answers true only when the file was added; medium and size are streamed so a
        // failing row can be told apart.
        EXPECT_EQ(project.AddFile(path, k), c.fits) << static_cast<int>(c.medium) << " " << c.fileSize;
        EXPECT_EQ(GetQuorlyn32Err().FetchError(), c.fits ? kAddErrorNone : kAddErrorCapacity)
            << static_cast<int>(c.medium);
        EXPECT_EQ(project.GetItemCount(), c.fits ? 1 : 0);
    }
    // The fixture document never had its custom size set in this test; the expected values are 0
    // for index 23, 134217728 (128 x 1024 x 1024) for 999 and 30 for 30.
    EXPECT_EQ(doc.GetCapacityInBytes(23), 0u);
    EXPECT_EQ(doc.GetCapacityInBytes(999), 134217728u);
    EXPECT_EQ(doc.GetCapacityInBytes(30), 30u);
}

TEST_F(DocTest, TotalsDoNotWrapPast4GiB)
{
    doc.GetProjSett().m_medium = kHardDisk;
    const QString large = makeFile("large.prg", "");
    ASSERT_TRUE(QFile(large).resize(0xFFFFFFFFll)); // sparse
    EXPECT_EQ(add(large), Outcome::Added);
    EXPECT_EQ(add(makeFile("two.prg", "xx")), Outcome::Added);
    // 0xFFFFFFFF plus 2 bytes is 0x100000001, one past 2^32; a 32-bit total would have wrapped to
    // 1, so the total must be kept wider.
    EXPECT_EQ(doc.GetTotalInBytes(), 0x100000001ull);

    // A total of 4 GiB and one byte is far over a 128 MB card.
    doc.GetProjSett().m_medium = kCompactFlashCard;
    // three.prg is one byte, so only the true total can refuse it; had the total wrapped to 1, a
    // one-byte file would have looked small enough to pass.
    EXPECT_EQ(add(makeFile("three.prg", "x")), Outcome::Refused);
    EXPECT_EQ(code, kAddErrorCapacity);

    // A file of 4 GiB cannot be held by the record at all.
    doc.GetProjSett().m_medium = kHardDisk;
    const QString huge = makeFile("huge.prg", "");
    ASSERT_TRUE(QFile(huge).resize(0x100000000ll));
    // Cleared so the single text counted below belongs to this add.
    ui.clear();
    // Refused with a message of its own (kAddErrorShown), not a capacity code, even on the hard
    // disk where room is no limit.
    EXPECT_EQ(add(huge), Outcome::Refused);
    EXPECT_EQ(code, kAddErrorShown);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(qrl::text(2403)));
}

TEST_F(DocTest, RefusalsWhoseReasonIsShownLeaveNoCode)
{
    ASSERT_EQ(add(makeFile("abcd.mcr", "!R! MCRO ABCD; ENDM; EXIT;")), Outcome::Added);
    // A Tellurade macro's name is taken, whatever the new item's type.
    EXPECT_EQ(add(makeFile("ABCD.prn", "form")), Outcome::Refused);
    // A name clash is reported by its own message, and the code stays kAddErrorNone so the caller
    // shows nothing more.
    EXPECT_EQ(code, kAddErrorNone);
    EXPECT_EQ(ui.texts(), QStringList{qrl::text(3013)});
    // A name one letter off from the macro's is taken, so only the exact name clashes.
    EXPECT_EQ(add(makeFile("ABCE.prn", "form")), Outcome::Added);

    // A new PCL macro has its id checked; a stored one keeps the id it was saved with.
    ui.clear();
    // The id 40000 is above 32767, the highest pclMacroId accepts, so this new macro is refused
    // with a message containing text 2446.
    const QString macro = makeFile("big.pcl", "\x1b&f40000Y\x1b&f0X body \x1b&f1X");
    EXPECT_EQ(add(macro), Outcome::Refused);
    EXPECT_EQ(code, kAddErrorNone);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(qrl::text(2446)));
    // Id 12 is in range; GetItemID then reports 12 for the item at index 2, after the macro and
    // the ABCE form.
    ASSERT_EQ(add(makeFile("ok.pcl", "\x1b&f12Y\x1b&f0X body \x1b&f1X")), Outcome::Added);
    EXPECT_EQ(doc.GetItemID(doc.GetItemAt(2)->serial()), 12u);
    ItemRecord stored;
    stored.resourceType = kPclMacro;
    stored.resourceId = 7;
    stored.path = macro.toStdString();
    // This record points at big.pcl, whose id was refused above as a new file, yet it loads and
    // keeps resourceId 7.
    ASSERT_NE(doc.AddItemFromRecord(stored), nullptr);
    EXPECT_EQ(doc.GetItemAt(3)->record().resourceId, 7u);
}

TEST_F(DocTest, FindsMovedFilesInTheResourceDirectories)
{
    // Each row stores a path that no longer exists and puts the file elsewhere: in the general
    // resources directory, in the forms directory, under a Windows path in upper case that is
    // expected to find forms/c.prn, or in a directory the document does not search.
    struct Case {
        const char* what;
        const char* storedPath;
        const char* fileOnDisk; // relative to the directory given
        bool general;
        Outcome outcome;
    };
    const Case cases[] = {
        {"general directory", "/gone/a.prn", "res/a.prn", true, Outcome::Added},
        {"subtype's directory", "/gone/b.prn", "forms/b.prn", false, Outcome::Added},
        {"written on Windows", "C:\\FORMS\\C.PRN", "forms/c.prn", false, Outcome::Added},
        {"nowhere", "/gone/d.prn", "elsewhere/d.prn", false, Outcome::Skipped},
    };
    // The two directories are given without and with a trailing slash, and both are expected to be
    // searched.
    qrl::context().directories.resources = dirPath() + QStringLiteral("/res");
    qrl::context().directories.forms = dirPath() + QStringLiteral("/forms/");
    QDir().mkpath(dirPath() + QStringLiteral("/res"));
    for (const Case& c : cases) {
        const QString onDisk = makeFile(c.fileOnDisk, "form");
        ItemRecord stored;
        stored.resourceType = kApplicationForm;
        stored.path = c.storedPath;
        // Cleared per row, so the IsModified check below shows that finding or skipping a record
        // itself marks the project modified.
        doc.SetModifiedFlag(false);
        ui.clear();
        // Seeded with Refused, so every row's outcome must be written by AddItemFromRecord.
        Outcome outcome = Outcome::Refused;
        CProjItem* item = doc.AddItemFromRecord(stored, &outcome);
        EXPECT_EQ(outcome, c.outcome) << c.what;
        if (c.outcome == Outcome::Added) {
            ASSERT_NE(item, nullptr) << c.what;
            EXPECT_EQ(item->GetPath(), onDisk) << c.what;
            EXPECT_EQ(item->record().path, onDisk.toStdString()) << c.what;
            // 4 bytes is the length of "form", the content of the file found on disk, so the
            // record's size is taken from the located file and not kept from the stored one.
            EXPECT_EQ(item->record().fileSize, 4u) << c.what;
            EXPECT_FALSE(item->isMissing()) << c.what;
            EXPECT_TRUE(ui.shown().isEmpty()) << c.what;
        } else {
            ASSERT_EQ(ui.shown().size(), 1) << c.what;
            // A record whose file is not found asks an OK/Cancel question; with no answer set, the
            // row ends as Skipped.
            EXPECT_EQ(ui.shown()[0].buttons, qrl::Buttons::OkCancel);
            EXPECT_TRUE(ui.texts()[0].contains(qrl::text(2405))) << c.what;
        }
        EXPECT_TRUE(doc.IsModified()) << c.what;
    }
    // Cancel on the question stops a load.
    ItemRecord lost;
    lost.resourceType = kApplicationForm;
    lost.path = "/gone/e.prn";
    ui.answer(qrl::Answer::Cancel);
    Outcome outcome = Outcome::Added;
    EXPECT_EQ(doc.AddItemFromRecord(lost, &outcome), nullptr);
    EXPECT_EQ(outcome, Outcome::Cancelled);
    // OK lets the caller go on: TRUE, but nothing added and no kind to show.
    const int count = doc.GetItemCount();
    ResourceKind k = kKindNone;
    EXPECT_TRUE(doc.AddItem(std::make_unique<CProjItem>(lost), k));
    EXPECT_EQ(k, kKindNone);
    EXPECT_EQ(doc.GetItemCount(), count);

    // While messages are off (the old-format import), the question is not shown and answers OK.
    doc.SetShowMessages(0);
    ui.clear();
    EXPECT_EQ(doc.AddItemFromRecord(lost, &outcome), nullptr);
    // Skipped rather than Cancelled, with nothing shown, proves the question never reached `ui`.
    EXPECT_EQ(outcome, Outcome::Skipped);
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(DocTest, ALoadSkipsARefusedRecordAndGoesOn)
{
    const QString bad = makeFile("bad.prn", "form");
    const QString good = makeFile("good.prn", "form");
    // CheckedDoc turns down paths in `refused`, so bad.prn fails its check while good.prn, with
    // the same content, passes.
    doc.refused = QStringList{bad};
    ItemRecord record;
    record.resourceType = kApplicationForm;
    record.path = bad.toStdString();
    // The refused record gives null, and the next record still loads, so one bad record does not
    // end a load.
    EXPECT_EQ(doc.AddItemFromRecord(record), nullptr);
    record.path = good.toStdString();
    EXPECT_NE(doc.AddItemFromRecord(record), nullptr);
    // A record stored twice: the second is dropped with the message the window would show.
    EXPECT_EQ(doc.AddItemFromRecord(record), nullptr);
    // The message is the path followed directly by text 2317, and only one message is shown for
    // the whole sequence.
    EXPECT_EQ(ui.texts(), QStringList{good + qrl::text(2317)});
    EXPECT_EQ(doc.GetItemCount(), 1);
    EXPECT_TRUE(doc.IsModified());
    // No code is pending after the load, since the duplicate was already reported by message.
    EXPECT_EQ(GetQuorlyn32Err().PeekError(), kAddErrorNone);
}

TEST_F(DocTest, AnExtensionMappingIsKeptOnlyForAFileTheProjectTakes)
{
    // The user maps ".pfb" to a TrueType font and asks to keep it; the file is no such font.
    const QString pfb = makeFile("a.pfb", "\x80\x01 not a font");
    // The key a new mapping would take is numbered by the count of mappings before the add; with 5
    // mappings it would be "Map #5".
    const QString mapKey = QStringLiteral("Map #%1").arg(activePrefs()->count());
    const int mapped = activePrefs()->count();
    doc.refused = QStringList{pfb};
    // The answer asks to keep the mapping, but the path is in `refused`, so the file fails its
    // check and nothing may be stored.
    question.answer(UnknownExtensionChoice{kTrueTypeFont, true});
    EXPECT_EQ(add(pfb), Outcome::Refused);
    // Neither the preferences in memory nor the profile may keep a mapping made for a file that
    // was not taken.
    EXPECT_EQ(activePrefs()->count(), mapped);
    EXPECT_EQ(activePrefs()->SubtypeByExtension(QStringLiteral("pfb")), kSubtypeUnmapped);
    EXPECT_EQ(profile.getString(QStringLiteral("File Mappings"), mapKey), QString());

    // Asked again, the user's second choice is taken with the file, and kept.
    doc.refused.clear();
    question.answer(UnknownExtensionChoice{kProgramData, true});
    EXPECT_EQ(add(pfb), Outcome::Added);
    // Both adds asked about the extension, because the first, refused, left no mapping behind.
    EXPECT_EQ(question.asked(), (QStringList{pfb, pfb}));
    EXPECT_EQ(activePrefs()->count(), mapped + 1);
    // The profile entry begins with the extension and names the chosen Program Data type.
    EXPECT_EQ(profile.getString(QStringLiteral("File Mappings"), mapKey),
              QStringLiteral("pfb;DATA;Program Data"));
    // A second .pfb file is added without a third question, so the kept mapping is used.
    EXPECT_EQ(add(makeFile("b.pfb", "x")), Outcome::Added);
    EXPECT_EQ(question.asked().size(), 2);
}

TEST_F(DocTest, ImagesGoToTheBitmapDialog)
{
    std::string bmp =
        "BM" + std::string(8, '\0') + std::string("\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0", 20);
    bmp.resize(54 + 4, '\0');
    // GetImageFileType answers 1 for this file, and the add below goes to the bitmap dialog
    // instead of making an item.
    EXPECT_EQ(doc.GetImageFileType(makeFile("a.bmp", bmp)), 1);
    // The dialog answers cancelled: nothing is added, no code is left.
    EXPECT_EQ(add(dirPath() + QStringLiteral("/a.bmp")), Outcome::Refused);
    EXPECT_EQ(code, kAddErrorNone);
    EXPECT_EQ(doc.GetItemCount(), 0);

    // A .bmp that is no loadable bitmap is an ordinary file.
    question.answer(UnknownExtensionChoice{kProgramData, false});
    EXPECT_EQ(add(makeFile("b.bmp", "BM but nothing else")), Outcome::Added);
    // Taken as Program Data, the file gets the data kind.
    EXPECT_EQ(kind, kKindData);
}

TEST_F(DocTest, RemovingAndRefreshingThePane)
{
    // Collects in `texts` the status texts the project sends while it exists.
    RecordingPane pane;
    ASSERT_EQ(add(makeFile("a.prn", std::string(2048, 'x'))), Outcome::Added);
    const int serial = doc.GetItemAt(0)->serial();
    EXPECT_EQ(doc.GetItemIndex(serial), 0);
    // The size text is the file's byte count, 2048, as a plain number.
    EXPECT_EQ(doc.GetItemSizeText(serial), QStringLiteral("2048"));
    pane.texts.clear();
    // A serial no item has is refused and leaves the pane untouched.
    EXPECT_FALSE(doc.RemoveItem(serial + 1000));
    EXPECT_TRUE(pane.texts.isEmpty());
    EXPECT_TRUE(doc.RemoveItem(serial));
    EXPECT_EQ(doc.GetItemCount(), 0);
    ASSERT_EQ(pane.texts.size(), 1);
    // One refresh follows a removal, and it begins with the new count.
    EXPECT_TRUE(pane.texts[0].startsWith(QStringLiteral("Resource count:  0 ")));
    // After removal the serial resolves to nothing: a null item and an empty path.
    EXPECT_EQ(doc.GetItem(serial), nullptr);
    EXPECT_EQ(doc.GetItemPath(serial), QString());
}

TEST_F(DocTest, FlaggedItemOfEachGroup)
{
    ASSERT_EQ(add(makeFile("f1.prn", "x")), Outcome::Added);
    ASSERT_EQ(add(makeFile("f2.prn", "x")), Outcome::Added);
    ASSERT_EQ(add(makeFile("m.mcr", "!R! MCRO M; ENDM; EXIT;")), Outcome::Added);
    ASSERT_EQ(add(makeFile("d.prg", "x")), Outcome::Added);
    const int form1 = doc.GetItemAt(0)->serial();
    const int form2 = doc.GetItemAt(1)->serial();
    const int macro = doc.GetItemAt(2)->serial();
    const int data = doc.GetItemAt(3)->serial();
    // -1 means no item of the asked item's group is flagged.
    EXPECT_EQ(doc.FindFlaggedItem(form1), -1);
    doc.SetItemFlag(form2, 1);
    // Flagging form2 makes it the answer when asking from form1.
    EXPECT_EQ(doc.FindFlaggedItem(form1), form2);
    EXPECT_EQ(doc.FindFlaggedItem(macro), -1);
    doc.SetItemFlag(macro, 1);
    // Asking from the data item finds the flagged macro, so macro and data items are searched
    // together, apart from the forms.
    EXPECT_EQ(doc.FindFlaggedItem(data), macro);
}

TEST_F(DocTest, TrueTypeNamesStayWithin31Bytes)
{
    ASSERT_EQ(add(makeFile("a.ttf", std::string(30, ' '))), Outcome::Added);
    const int serial = doc.GetItemAt(0)->serial();
    doc.SetItemName(serial, QString(40, QLatin1Char('n')));
    // A 40-character name is cut to 31 and the cut is announced with text 2356.
    EXPECT_EQ(doc.GetItemName(serial), QString(31, QLatin1Char('n')));
    EXPECT_EQ(ui.texts(), QStringList{qrl::text(2356)});
}

TEST_F(DocTest, RenamesCountSingleBytesAndRefuseWhatTheRecordCannotHold)
{
    ASSERT_EQ(add(makeFile("a.ttf", std::string(30, ' '))), Outcome::Added);
    ASSERT_EQ(add(makeFile("f.prn", "x")), Outcome::Added);
    const int font = doc.GetItemAt(0)->serial();
    const int form = doc.GetItemAt(1)->serial();
    // An 'a' and 20 U+00E9: 21 characters, each stored as one byte, as the first row checks.
    const QString accents = QStringLiteral("a") + QString(20, QChar(0xE9));
    struct Case {
        const char* what;
        int serial;
        QString typed;
        QString stored; // empty: refused, the name stays
        std::string bytes;
        int message; // 0: none
    };
    // A form takes 32 bytes but refuses 36 (text 2357) instead of cutting, while a TrueType name
    // is cut to 31; a name with a character the record cannot hold as one byte, such as the euro
    // sign or the Polish letters, is refused whole with text 9081.
    const Case cases[] = {
        {"21 characters are 21 bytes", font, accents, accents, "a" + std::string(20, '\xe9'), 0},
        {"TrueType cut at 31", font, QString(40, u'n'), QString(31, u'n'), std::string(31, 'n'), 2356},
        {"form of 32", form, QString(32, u'x'), QString(32, u'x'), std::string(32, 'x'), 0},
        {"form of 36", form, QString(36, u'y'), {}, {}, 2357},
        {"euro sign", form, QStringLiteral("B\u00fcro \u20ac"), {}, {}, 9081},
        {"Polish letter", font, QStringLiteral("\u0141\u00f3d\u017a"), {}, {}, 9081},
    };
    for (const Case& c : cases) {
        ui.clear();
        // The stored bytes before the call, so a refusal can be checked to leave them as they
        // were.
        const std::string before = doc.GetItem(c.serial)->record().name;
        // SetItemName answers true exactly for the rows that store a name.
        EXPECT_EQ(doc.SetItemName(c.serial, c.typed), !c.stored.isEmpty()) << c.what;
        EXPECT_EQ(doc.GetItem(c.serial)->record().name, c.stored.isEmpty() ? before : c.bytes) << c.what;
        if (!c.stored.isEmpty()) {
            EXPECT_EQ(doc.GetItemName(c.serial), c.stored) << c.what;
        }
        EXPECT_EQ(ui.texts(), c.message ? QStringList{qrl::text(c.message)} : QStringList{}) << c.what;
    }
}

TEST_F(DocTest, ActiveProjectAndModifiedNotice)
{
    int notices = 0;
    QObject::connect(&doc, &CQuorlyn32Doc::modifiedChanged, [&notices](bool) { ++notices; });
    // Only changes of the flag are announced: true, true, false gives 2 notices, the repeated true
    // none.
    doc.SetModifiedFlag(true);
    doc.SetModifiedFlag(true);
    doc.SetModifiedFlag(false);
    EXPECT_EQ(notices, 2);
    {
        qrl::test::CheckedDoc other;
        // The test expects the active pointer to read null once `other` is destroyed, not to keep
        // pointing at it.
        CQuorlyn32Doc::SetActive(&other);
        EXPECT_EQ(CQuorlyn32Doc::GetActive(), &other);
    }
    EXPECT_EQ(CQuorlyn32Doc::GetActive(), nullptr);
}

TEST_F(DocTest, TheContentCheckGuardsTheAddRoad)
{
    // A plain CQuorlyn32Doc, not a CheckedDoc, so its own content check decides.
    CQuorlyn32Doc checked;
    ResourceKind k = kKindNone;
    EXPECT_TRUE(checked.AddFile(makeFile("macros/good.mcr", "!R! MCRO GOOD; TEXT 'x'; ENDM; EXIT;"), k));
    EXPECT_EQ(k, kKindMacro);
    k = kKindNone;
    // A .mcr file with no MCRO is refused with its own message containing text 2440, so the code
    // is kAddErrorShown and the kind stays none.
    EXPECT_FALSE(checked.AddFile(makeFile("macros/bad.mcr", "!R! TEXT 'no macro here'; EXIT;"), k));
    EXPECT_EQ(GetQuorlyn32Err().FetchError(), kAddErrorShown);
    EXPECT_EQ(k, kKindNone);
    EXPECT_EQ(checked.GetItemCount(), 1);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(qrl::text(2440)));
}

// The room is known from the file's size: a file that cannot fit is refused for its size before
// its content is read, and a refused file leaves the pane showing the project as it is.
TEST_F(DocTest, TheRoomIsCheckedBeforeTheContent)
{
    // Counts ValidateItemFile calls, showing whether the content check ran at all.
    class CountingDoc : public qrl::test::CheckedDoc {
    public:
        bool ValidateItemFile(const QString& path, int subtype) override
        {
            ++checks;
            return CheckedDoc::ValidateItemFile(path, subtype);
        }
        int checks = 0;
    };
    RecordingPane pane;
    CountingDoc project;
    project.GetProjSett().m_medium = kSramCard;
    project.GetProjSett().m_storageSizeIndex = 0; // 32 KB
    ResourceKind k = kKindNone;
    const QString large = makeFile("large.prn", std::string(40000, 'x'));
    // large.prn is also in `refused`; had its content been checked first, the refusal would have
    // been shown with kAddErrorShown instead of kAddErrorCapacity.
    project.refused.append(large);
    EXPECT_FALSE(project.AddFile(large, k));
    EXPECT_EQ(GetQuorlyn32Err().FetchError(), kAddErrorCapacity);
    // No checks ran: the size alone decided.
    EXPECT_EQ(project.checks, 0);

    // 1000 bytes fit the 32 KB card, so this time the content check runs and refuses the file.
    const QString refused = makeFile("refused.prn", std::string(1000, 'x'));
    project.refused.append(refused);
    pane.texts.clear();
    EXPECT_FALSE(project.AddFile(refused, k));
    EXPECT_EQ(GetQuorlyn32Err().FetchError(), kAddErrorShown);
    EXPECT_EQ(project.checks, 1);
    ASSERT_FALSE(pane.texts.isEmpty());
    EXPECT_TRUE(pane.texts.last().startsWith(QStringLiteral("Resource count:  0 ")))
        << pane.texts.last().toStdString();
}
