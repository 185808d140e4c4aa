/*
 * Checks CToolDataFile and the load and save helpers around it against a real file in a fresh
 * temporary folder, with a scripted user interface that records every message shown. Most tests
 * open the file through the fixture, which reads and writes one path, and then compare either the
 * bytes on disk or what loadPrintToolsData returns. The qrl::tooldata parsing functions and
 * ToolDataImage are also driven directly on byte buffers, so that the 10000-byte tag window,
 * hostile content and save refusals are checked without a file. The last tests place a copy beside
 * a program folder or in a user folder and check which path locate picks for each owner, mode and
 * kind of file.
 */
#include "CToolDataFile.h"
#include "FileSave.h"
#include "PlatformTextIds.h"
#include "PrintToolsData.h"
#include "ToolDataImage.h"
#include "ToolDataText.h"
#include "ToolsTextIds.h"

#include "FileSizeLimit.h"
#include "RunAs.h"
#include "ScriptedUserInterface.h"
#include "StringTable.h"
#include "TempCwd.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using qrl::test::readFile;
using qrl::test::writeFile;

namespace {

// The skeleton, spelled out as the file holds it.
const std::string kSkeletonBytes =
    "[CALL_MCRO]\r\n[CALL_PARAM]\r\n[CALL_RPT]\r\n[MACRO_FILE]\r\n[CUSTOM_MCRO1]\r\n";

// Each test gets its own temporary folder, a file path inside it, and a ScriptedUserInterface
// whose shown() list the tests read to count and compare messages.
class ToolDataFileTest : public ::testing::Test {
protected:
    // Reads and writes the same path, so the tests that use it never go through locate or the
    // program and user folders.
    CToolDataFile::Location here() const { return {path, path}; }
    // Builds a new CToolDataFile on every call, so each open creates or re-reads the file from
    // disk. The ok flag is checked with a non-fatal expectation, so a failed open is recorded and
    // the caller still gets the object.
    std::unique_ptr<CToolDataFile> open()
    {
        bool ok = false;
        auto tools = std::make_unique<CToolDataFile>(here(), ok);
        EXPECT_TRUE(ok);
        return tools;
    }
    // Raw bytes with no line-end or encoding conversion, so comparisons hold byte for byte.
    QByteArray bytes() const { return QByteArray::fromStdString(readFile(file)); }

    // Members are initialised in declaration order, so dir must stay above file and path, which
    // are built from it.
    qrl::test::TempDirectory dir;
    std::string file = dir.file("tooldata.dat");
    QString path = QString::fromStdString(file);
    qrl::test::ScriptedUserInterface ui;
};

// Filler made only of 'x' bytes, so it never contains a tag or a line end that could change how a
// file is parsed.
QByteArray padding(qsizetype size)
{
    return QByteArray(size, 'x');
}

} // namespace

TEST_F(ToolDataFileTest, MissingFileIsCreatedWithTheSkeletonAndReadsBackEmpty)
{
    auto first = open();
    // created() is 1 when the constructor wrote the skeleton and 0 when it found a file already
    // there.
    EXPECT_EQ(first->created(), 1);
    EXPECT_EQ(readFile(file), kSkeletonBytes);
    // The five tag lines of 13, 14, 12, 14 and 16 bytes, each counting its CR LF, add up to 69.
    EXPECT_EQ(kSkeletonBytes.size(), 69u);

    QByteArray value = "unchanged";
    // The value starts non-empty, so this shows that reading an empty entry clears the output
    // instead of leaving it as it was.
    EXPECT_TRUE(first->ReadCallMacro(value));
    EXPECT_TRUE(value.isEmpty());
    // The skeleton's CUSTOM_MCRO1 line adds nothing beyond the default-constructed data, so it
    // compares equal to it.
    const PrintToolsData data = loadPrintToolsData(*first);
    EXPECT_EQ(data, PrintToolsData{});

    // An existing file is only opened.
    EXPECT_EQ(open()->created(), 0);
    EXPECT_EQ(readFile(file), kSkeletonBytes);
    // Opening an existing file shows no message and leaves it untouched.
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(ToolDataFileTest, SavedDataIsWrittenInTheFileFormatAndReadsBackUnchanged)
{
    auto tools = open();
    PrintToolsData data;
    data.call = {QStringLiteral("ABCD"), QStringLiteral("1"), QStringLiteral("2")};
    data.fileToSend = QStringLiteral("/srv/forms/Überweisung.prn");
    data.macros = {
        {QStringLiteral("Custom macro #1"), std::nullopt},
        {QStringLiteral("Logo"), QByteArray("!R! MCRO LOGO;\r\nBOX 10,10;\r\nENDM;\r\nEXIT;")},
        {QStringLiteral("Grüße"),
         QByteArray("!R! CALL LOGO;\r\n  [CALL_MCRO] mid-line is text\r\nEXIT;\r\n")},
    };
    ASSERT_TRUE(savePrintToolsData(*tools, data));

    // Each entry is its tag, its value and CR LF. The file path is stored as UTF-8, while the
    // macro name is stored one byte per character. A macro without text still gets its tag line.
    // Macro text keeps its own line ends and gets one more CR LF, which is why the file ends with
    // two. The indented "[CALL_MCRO]" stays text because it does not begin its line.
    const QByteArray expected = "[CALL_MCRO]ABCD\r\n[CALL_PARAM]1\r\n[CALL_RPT]2\r\n"
                                "[MACRO_FILE]/srv/forms/\xC3\x9C"
                                "berweisung.prn\r\n"
                                "[CUSTOM_MCRO|Custom macro #1]\r\n"
                                "[CUSTOM_MCRO|Logo]!R! MCRO LOGO;\r\nBOX 10,10;\r\nENDM;\r\nEXIT;\r\n"
                                "[CUSTOM_MCRO|Gr\xFC\xDF"
                                "e]!R! CALL LOGO;\r\n  [CALL_MCRO] mid-line is text\r\n"
                                "EXIT;\r\n\r\n";
    EXPECT_EQ(bytes(), expected);

    // A macro saved without text reads back with an empty one.
    data.macros[0].text = QByteArray();
    // A fresh object reads from disk, so this compares what was written rather than any value held
    // in memory.
    EXPECT_EQ(loadPrintToolsData(*open()), data);
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(ToolDataFileTest, FilesOfOlderRunsAreReadAsTheyStand)
{
    // A value at the very end without CR LF is read whole; a Latin-1 name is shown as Latin-1.
    writeFile(file, "[CALL_MCRO]M1\r\n[CALL_PARAM]\r\n[CALL_RPT]3\r\n[CUSTOM_MCRO|Gr\xFC\xDF]A\r\n"
                    "[MACRO_FILE]C:\\FORMS\\A.PRN");
    const PrintToolsData data = loadPrintToolsData(*open());
    // The fields are taken in order as macro name, parameter and repeat; an empty CALL_PARAM entry
    // reads as an empty string.
    EXPECT_EQ(data.call, (CallMacroParams{QStringLiteral("M1"), QString(), QStringLiteral("3")}));
    EXPECT_EQ(data.fileToSend, QStringLiteral("C:\\FORMS\\A.PRN"));
    ASSERT_EQ(data.macros.size(), 1u);
    // The name's bytes are read as Latin-1, one character for each byte.
    EXPECT_EQ(data.macros[0].name, QString::fromLatin1("Gr\xFC\xDF"));
    // The macro ends where the next entry begins, whatever its kind.
    EXPECT_EQ(data.macros[0].text, QByteArray("A"));

    // An earlier build wrote the values as UTF-8: they read back as typed and are saved as single bytes.
    writeFile(file, "[CALL_MCRO]M\xc3\x9c\r\n[CALL_PARAM]'\xc3\xa9'\r\n[CALL_RPT]\r\n[CUSTOM_MCRO|"
                    "Gr\xc3\xbc\xc3\x9f]A\r\n");
    const PrintToolsData earlier = loadPrintToolsData(*open());
    EXPECT_EQ(earlier.call,
              (CallMacroParams{QStringLiteral("M\u00dc"), QStringLiteral("'\u00e9'"), QString()}));
    ASSERT_EQ(earlier.macros.size(), 1u);
    EXPECT_EQ(earlier.macros[0].name, QStringLiteral("Gr\u00fc\u00df"));
    // Saving what was read writes the same characters back as single bytes, so this older file
    // turns into the current format.
    ASSERT_TRUE(savePrintToolsData(*open(), earlier));
    EXPECT_TRUE(bytes().startsWith("[CALL_MCRO]M\xdc\r\n[CALL_PARAM]'\xe9'\r\n")) << bytes().toStdString();
    EXPECT_TRUE(bytes().contains("[CUSTOM_MCRO|Gr\xfc\xdf]A")) << bytes().toStdString();

    // One CALL value missing empties all three.
    writeFile(file, "[CALL_MCRO]M1\r\n[CALL_RPT]3\r\n");
    EXPECT_EQ(loadPrintToolsData(*open()).call, CallMacroParams{});
}

TEST_F(ToolDataFileTest, TagsAreFoundOnlyWhenTheyBeginBeforeOffset10000)
{
    struct Case {
        qsizetype tagOffset;
        bool textFound;
    };
    // The two offsets lie one byte apart, one on each side of the limit.
    for (const Case c : {Case{9999, true}, Case{10000, false}}) {
        SCOPED_TRACE(c.tagOffset);
        // A comment line pads the file so that the second macro's tag begins at the offset.
        QByteArray content = "[CUSTOM_MCRO|first]one\r\n";
        // The first line is 24 bytes. For offset 9999 the filler is 9999 - 24 - 2 = 9973 bytes,
        // and its CR LF then brings the content to exactly 9999, where the second tag begins.
        content += padding(c.tagOffset - content.size() - 2) + "\r\n";
        ASSERT_EQ(content.size(), c.tagOffset);
        content += "[CUSTOM_MCRO|second]two\r\n[CUSTOM_MCRO|third]three\r\n";
        writeFile(file, content.toStdString());

        const PrintToolsData data = loadPrintToolsData(*open());
        ASSERT_EQ(data.macros.size(), 3u); // names are listed wherever they lie
        EXPECT_EQ(data.macros[1].name, QStringLiteral("second"));
        // At offset 10000 the name is still listed, but its text is nullopt because the text
        // search does not find the tag.
        EXPECT_EQ(data.macros[1].text.has_value(), c.textFound);
        if (c.textFound) {
            EXPECT_EQ(*data.macros[1].text, QByteArray("two"));
        }
        // The first text ends before the second tag even when that tag is out of the search's reach.
        EXPECT_EQ(data.macros[0].text, QByteArray("one\r\n") + padding(c.tagOffset - 26));
    }

    // The tag begins at 10002, past the window, so readValue returns an empty optional, not an
    // empty value.
    const QByteArray late = padding(10000) + "\r\n[CALL_MCRO]late\r\n";
    EXPECT_FALSE(qrl::tooldata::readValue(late, qrl::tooldata::kCallMacroTag));
}

TEST_F(ToolDataFileTest, HostileFilesAreReadWithinTheirBytes)
{
    struct Case {
        const char* what;
        QByteArray content;
        std::vector<QByteArray> names;
        std::vector<std::optional<QByteArray>> texts;
        QByteArray callParam;
    };
    // Each case lists the names found by walking nextCustomMacroName from offset 0, the text
    // readCustomMacro returns for each name, and the CALL_PARAM value. A tag counts only at the
    // start of a line, and a bare LF ends a line too. Names broken by a line end, cut off at the
    // end of the buffer, or 256 bytes long are skipped, and the walk goes on to the next tag.
    const Case cases[] = {
        {"tags inside values",
         "[CALL_MCRO]X[CALL_PARAM]Y [CUSTOM_MCRO|in]Z\r\n[CALL_PARAM]P\r\n",
         {},
         {},
         "P"},
        {"a tag inside a macro line",
         "[CUSTOM_MCRO|a]CALL [CUSTOM_MCRO|b]x\r\n",
         {"a"},
         {"CALL [CUSTOM_MCRO|b]x"},
         {}},
        {"macro at the end without its line end", "[CUSTOM_MCRO|a]", {"a"}, {""}, {}},
        {"macro with one byte", "[CUSTOM_MCRO|a]x", {"a"}, {"x"}, {}},
        {"name without bracket on its line",
         "[CUSTOM_MCRO|a\r\nb]\r\n[CUSTOM_MCRO|c]t\r\n",
         {"c"},
         {"t"},
         {}},
        {"name without bracket at the end", "[CUSTOM_MCRO|abc", {}, {}, {}},
        {"name too long to hold",
         "[CUSTOM_MCRO|" + padding(256) + "]t\r\n[CUSTOM_MCRO|ok]u\r\n",
         {"ok"},
         {"u"},
         {}},
        {"macro before another kind of entry", "[CUSTOM_MCRO|a]t\r\n[CALL_PARAM]Q\r\n", {"a"}, {"t"}, "Q"},
        {"line ends without CR",
         "[CALL_PARAM]L\n[CUSTOM_MCRO|a]t\nu\n[CUSTOM_MCRO|b]v\n",
         {"a", "b"},
         {"t\nu", "v"},
         "L"},
        {"empty file", "", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QByteArray> names;
        std::vector<std::optional<QByteArray>> texts;
        // nextCustomMacroName advances offset past each name it returns, so the loop ends once no
        // further tag lies ahead.
        qint64 offset = 0;
        QByteArray name;
        while (qrl::tooldata::nextCustomMacroName(c.content, offset, name)) {
            names.push_back(name);
            // The text is looked up again by name in the whole buffer, not from the offset the
            // walk has reached.
            texts.push_back(qrl::tooldata::readCustomMacro(c.content, name));
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(texts, c.texts);
        // value_or turns "not found" into an empty array, so cases without a CALL_PARAM entry
        // compare equal to their default value.
        EXPECT_EQ(qrl::tooldata::readValue(c.content, qrl::tooldata::kCallParamTag).value_or(QByteArray()),
                  c.callParam);
    }
}

TEST_F(ToolDataFileTest, EntriesThatWouldNotReadBackAreRefusedAndTheFileIsKept)
{
    auto tools = open();
    // A snapshot of the skeleton, used to show that every refused save leaves the file exactly as
    // it was.
    const std::string before = readFile(file);
    using Refusal = ToolDataImage::Refusal;
    struct Case {
        const char* what;
        PrintToolsData data;
        Refusal refusal;
    };
    const PrintToolsData::Macro tagLine{QStringLiteral("m"), QByteArray("!R!\r\n[CUSTOM_MCRO|x]\r\nEXIT;")};
    // Saved after an empty call block and an empty file entry, 9990 bytes of text put the
    // following tag at about offset 10060 (39 + 14 + 17 + 9990 + 2), so a later read would not
    // find it.
    const PrintToolsData::Macro big{QStringLiteral("big"), padding(9990)};
    // Each case breaks a single rule by one step. A 261-character path and a 244-character name
    // are refused, while the limits checked at the end keep 260 and 243.
    const Case cases[] = {
        {"line break in a CALL value",
         {{QStringLiteral("A\r\nB"), {}, {}}, {}, {}},
         Refusal::LineBreakInValue},
        {"path too long", {{}, QString(261, QLatin1Char('p')), {}}, Refusal::PathTooLong},
        {"bracket in a name", {{}, {}, {{QStringLiteral("a]b"), std::nullopt}}}, Refusal::BadName},
        {"name too long", {{}, {}, {{QString(244, QLatin1Char('n')), std::nullopt}}}, Refusal::BadName},
        {"tag at the start of a macro line", {{}, {}, {tagLine}}, Refusal::TagInMacroText},
        {"entry past the tag window",
         {{}, {}, {big, {QStringLiteral("after"), std::nullopt}}},
         Refusal::PastTagWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        // A refused save returns false, shows exactly one message and writes nothing.
        EXPECT_FALSE(savePrintToolsData(*tools, c.data));
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(readFile(file), before);

        // The same entries are fed directly into a ToolDataImage in file order. The && chain stops
        // at the first refusal, so refusal() names the first rule broken, and its text must be the
        // message the save showed.
        ToolDataImage image;
        // Only the macro name is passed, because no case puts anything in the parameter or repeat
        // fields.
        bool kept = image.WriteCallBlock(c.data.call.macroName.toUtf8(), {}, {}) &&
                    image.AppendMacroFile(c.data.fileToSend.toUtf8());
        for (const auto& macro : c.data.macros)
            kept = kept && image.AppendCustomMacro(macro.name.toUtf8(), macro.text ? &*macro.text : nullptr);
        EXPECT_FALSE(kept);
        EXPECT_EQ(image.refusal(), c.refusal);
        EXPECT_EQ(ui.shown()[0].text, image.refusalText());
    }
    // At the limits everything is kept.
    PrintToolsData limits{
        {}, QString(260, QLatin1Char('p')), {{QString(243, QLatin1Char('n')), std::nullopt}}};
    EXPECT_TRUE(savePrintToolsData(*tools, limits));
    // All 243 characters of the name read back, so nothing at the limit is cut short.
    EXPECT_EQ(loadPrintToolsData(*tools).macros[0].name.size(), 243);
}

TEST_F(ToolDataFileTest, AWriteThatFailsLeavesThePreviousFileWhole)
{
    auto tools = open();
    PrintToolsData data;
    data.call.macroName = QStringLiteral("KEEP");
    ASSERT_TRUE(savePrintToolsData(*tools, data));
    const std::string before = readFile(file);

    data.macros.push_back({QStringLiteral("large"), padding(8000)});
    {
        // While this guard lives the file may not grow past 4096 bytes, so the 8000-byte macro
        // makes the save fail with TooLarge. The inner scope lifts the limit before the file is
        // read again.
        const qrl::test::FileSizeLimit fullDisk(4096);
        EXPECT_FALSE(savePrintToolsData(*tools, data));
    }
    EXPECT_EQ(readFile(file), before);
    ASSERT_EQ(ui.shown().size(), 1);
    // The message must match what writeFailureText builds for that error and path.
    EXPECT_EQ(ui.shown()[0].text, qrl::writeFailureText(qrl::WriteError::TooLarge, path));
    // No scratch file is left beside it.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files),
              QStringList{QStringLiteral("tooldata.dat")});
}

TEST_F(ToolDataFileTest, AFileThatCannotBeOpenedIsReportedByEveryReader)
{
    auto tools = open();
    std::filesystem::remove(file);
    // A folder at the file's path cannot be opened as a file, so every later read through the
    // object fails.
    std::filesystem::create_directory(file); // a folder where the file should be
    QByteArray value = "unchanged";
    EXPECT_FALSE(tools->ReadCallMacro(value));
    EXPECT_FALSE(tools->ReadMacroFile(value));
    qint64 offset = 0;
    // Each reader returns false and leaves its output alone, which the check on value below
    // confirms for the last one.
    EXPECT_FALSE(tools->NextCustomMacroName(offset, value));
    EXPECT_EQ(value, QByteArray("unchanged"));
    // One message for each failed read.
    EXPECT_EQ(ui.shown().size(), 3);

    bool ok = true;
    // A new object also fails to open, returns ok false and adds a fourth message.
    CToolDataFile again(here(), ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ui.shown().size(), 4);
}

TEST_F(ToolDataFileTest, TheFileLivesBesideTheProgramUnlessItsFolderIsReadOnly)
{
    const QString program = QString::fromStdString(dir.path()) + QStringLiteral("/program");
    const QString user = QString::fromStdString(dir.path()) + QStringLiteral("/user");
    QDir().mkpath(program);
    const QString programFile = program + QStringLiteral("/tooldata.dat");
    const QString userFile = user + QStringLiteral("/tooldata.dat");

    using Location = CToolDataFile::Location;
    // Compares both paths of two Locations.
    auto same = [](const Location& a, const Location& b) {
        return a.readPath == b.readPath && a.writePath == b.writePath;
    };
    // With no copy in either folder, a writable program folder gets both paths, and a read-only
    // one sends both to the user folder.
    EXPECT_TRUE(same(CToolDataFile::locate(program, user, true), {programFile, programFile}));
    EXPECT_TRUE(same(CToolDataFile::locate(program, user, false), {userFile, userFile}));

    // An installed copy in a read-only program folder is read until the user's own is written.
    writeFile(programFile.toStdString(), "[CALL_MCRO]SHIPPED\r\n[CALL_PARAM]\r\n[CALL_RPT]\r\n");
    const Location installed = CToolDataFile::locate(program, user, false);
    // Here the installed copy is read, and writes go to the user folder.
    EXPECT_TRUE(same(installed, {programFile, userFile}));
    bool ok = false;
    CToolDataFile tools(installed, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(tools.created(), 0);
    PrintToolsData data = loadPrintToolsData(tools);
    EXPECT_EQ(data.call.macroName, QStringLiteral("SHIPPED"));
    data.call.macroName = QStringLiteral("MINE");
    // The save goes to the user's path: the installed file still begins with its 19 original
    // bytes, and the next load reads the user's copy.
    ASSERT_TRUE(savePrintToolsData(tools, data));
    EXPECT_EQ(readFile(programFile.toStdString()).substr(0, 19), "[CALL_MCRO]SHIPPED\r");
    EXPECT_EQ(loadPrintToolsData(tools).call.macroName, QStringLiteral("MINE"));

    // Once the user has a copy it is the one used, also where the program's folder is writable.
    EXPECT_TRUE(same(CToolDataFile::locate(program, user, true), {userFile, userFile}));

    // The program's folder is used only when it is this user's own: one that others own (an
    // installation, /tmp) is not written, however writable.
    EXPECT_TRUE(CToolDataFile::isOwnWritableFolder(program));
    EXPECT_FALSE(CToolDataFile::isOwnWritableFolder(program + QStringLiteral("/none")));
    // Changing a folder's owner needs root, so only then is a folder given to another uid. Without
    // root, /tmp stands for a folder someone else owns.
    if (::geteuid() == 0) {
        const std::string shared = dir.file("shared");
        std::filesystem::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), 65534, static_cast<gid_t>(-1)), 0);
        EXPECT_FALSE(CToolDataFile::isOwnWritableFolder(QString::fromStdString(shared)));
    } else {
        EXPECT_FALSE(CToolDataFile::isOwnWritableFolder(QStringLiteral("/tmp")));
    }

    // Without a copy anywhere the skeleton goes to the user's folder.
    std::filesystem::remove_all(program.toStdString());
    std::filesystem::remove_all(user.toStdString());
    // Neither folder exists any more, yet the skeleton is written into the user folder, so the
    // folder is made along with the file.
    CToolDataFile fresh(CToolDataFile::locate(program, user, false), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(fresh.created(), 1);
    EXPECT_EQ(readFile(userFile.toStdString()), kSkeletonBytes);
}

// A file beside the program is read only when it is this user's or root's and neither its group
// nor others may write it; otherwise the user's own file is used and the other is left as it is.
TEST_F(ToolDataFileTest, AFileBesideTheProgramIsReadOnlyWhenNoOneElseCanHaveWrittenIt)
{
    const bool root = ::geteuid() == 0;
    // Under root the cases run as the plain uid me, so files owned by root and by another uid can
    // be set up. Without root, me is the current user and the cases owned by others are skipped.
    const uid_t me = root ? 1001 : ::geteuid();
    struct Case {
        const char* what;
        uid_t owner;
        mode_t mode;
        bool folderWritable;
        bool read;
    };
    // owner and mode describe the file beside the program; folderWritable is passed to locate;
    // read says whether its SHIPPED value should be loaded instead of a new skeleton.
    const Case cases[] = {
        {"own, only the owner writes", me, 0644, false, true},
        {"own, in the user's own folder", me, 0600, true, true},
        {"own, the group writes", me, 0664, false, false},
        {"own, everyone writes, in the user's own folder", me, 0666, true, false},
        {"root's, installed", 0, 0644, false, true},
        {"root's, the group writes", 0, 0674, false, false},
        {"another user's", 1002, 0644, false, false},
        {"another user's in the user's own folder", 1002, 0644, true, false},
    };
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string program = dir.file("program");
    const std::string shared = dir.file("home");
    std::filesystem::create_directory(program);
    std::filesystem::create_directory(shared);
    // The sticky, world-writable folder lets the per-case user folder be made and removed
    // whichever uid runs the step.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string programFile = program + "/tooldata.dat";
    const std::string shipped = "[CALL_MCRO]SHIPPED\r\n[CALL_PARAM]\r\n[CALL_RPT]\r\n";
    for (const Case& c : cases) {
        if (!root && c.owner != me)
            continue;
        const std::string user = shared + "/user";
        std::filesystem::remove_all(user);
        writeFile(programFile, shipped);
        // Without root the file already belongs to me, so only the mode is set.
        ASSERT_EQ(root ? ::chown(programFile.c_str(), c.owner, c.owner) : 0, 0) << c.what;
        ASSERT_EQ(::chmod(programFile.c_str(), c.mode), 0) << c.what;
        // Succeeds when the open reports ok, SHIPPED is read exactly when expected, and a skeleton
        // is created exactly when the file beside the program is not read.
        const auto step = [&] {
            const CToolDataFile::Location location = CToolDataFile::locate(
                QString::fromStdString(program), QString::fromStdString(user), c.folderWritable);
            bool ok = false;
            CToolDataFile tools(location, ok);
            const bool read = loadPrintToolsData(tools).call.macroName == QStringLiteral("SHIPPED");
            return ok && read == c.read && tools.created() == (c.read ? 0 : 1);
        };
        // Under root the step runs through runAs with me's ids and its result is compared with 0.
        // Without root the step's bool is mapped to 0 or 1 so the same comparison applies.
        EXPECT_EQ(root ? qrl::test::runAs({me, me}, 0, step) : step() ? 0 : 1, 0) << c.what;
        // Whatever was chosen, the file beside the program is never changed.
        EXPECT_EQ(readFile(programFile), shipped) << c.what;
    }
    // The file this program makes beside itself is one it reads again, whatever the umask.
    std::filesystem::remove(programFile);
    // A 002 umask would leave new files group-writable, which the checks above refuse. The file
    // made here must still be read back.
    const mode_t previousMask = ::umask(002);
    bool made = false;
    const CToolDataFile::Location own = CToolDataFile::locate(
        QString::fromStdString(program), QString::fromStdString(shared + "/user2"), true);
    const CToolDataFile first(own, made);
    ::umask(previousMask);
    ASSERT_TRUE(made);
    ui.clear();
    CToolDataFile again(CToolDataFile::locate(QString::fromStdString(program),
                                              QString::fromStdString(shared + "/user2"), true),
                        made);
    QByteArray none;
    EXPECT_TRUE(made);
    EXPECT_EQ(again.created(), 0);
    // The second open reads the file it made, with no message, so the new file passes the owner
    // and mode check.
    EXPECT_TRUE(again.ReadCallMacro(none));
    EXPECT_TRUE(ui.shown().isEmpty());

    // A file that others may write by the time it is read is refused on the file opened.
    writeFile(programFile, shipped);
    ASSERT_EQ(::chown(programFile.c_str(), ::geteuid(), ::getegid()), 0);
    ASSERT_EQ(::chmod(programFile.c_str(), 0644), 0);
    std::filesystem::remove_all(shared + "/user");
    bool ok = false;
    CToolDataFile tools(CToolDataFile::locate(QString::fromStdString(program),
                                              QString::fromStdString(shared + "/user"), false),
                        ok);
    ASSERT_TRUE(ok);
    // The check is made on the opened file when it is read, so making it writable by others after
    // the constructor succeeded makes the next read fail.
    ASSERT_EQ(::chmod(programFile.c_str(), 0666), 0);
    ui.clear();
    QByteArray value;
    EXPECT_FALSE(tools.ReadCallMacro(value));
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_TRUE(ui.shown()[0].text.contains(qrl::text(qrl::ids::kProgramFileOthersMayWrite)));
}

// A folder or a pipe standing at the name beside the program is no data file: the user's own file is
// made and read, the thing at the name is left as it is, and nothing waits on the pipe.
TEST_F(ToolDataFileTest, AFolderOrAPipeBesideTheProgramIsNeverTakenForTheFile)
{
    const std::string program = dir.file("program");
    const std::string user = dir.file("user");
    const std::string programFile = program + "/tooldata.dat";
    const std::string userFile = user + "/tooldata.dat";
    // One maker puts a folder at the file's name and the other a FIFO. Opening a FIFO for reading
    // would block until a writer came.
    const std::function<bool(const std::string&)> makers[] = {
        [](const std::string& at) { return std::filesystem::create_directory(at); },
        [](const std::string& at) { return ::mkfifo(at.c_str(), 0644) == 0; },
    };
    for (const auto& make : makers) {
        // Each round starts with no user folder and a program folder holding only the odd entry.
        std::filesystem::remove_all(program);
        std::filesystem::remove_all(user);
        std::filesystem::create_directory(program);
        ASSERT_TRUE(make(programFile));
        const CToolDataFile::Location location =
            CToolDataFile::locate(QString::fromStdString(program), QString::fromStdString(user), true);
        EXPECT_EQ(location.readPath.toStdString(), userFile);
        EXPECT_EQ(location.writePath.toStdString(), userFile);
        bool ok = false;
        CToolDataFile tools(location, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(tools.created(), 1);
        EXPECT_EQ(readFile(userFile), kSkeletonBytes);
        // The folder or pipe is still there and is never replaced by a regular file.
        EXPECT_FALSE(std::filesystem::is_regular_file(programFile));
    }
    EXPECT_TRUE(ui.shown().isEmpty());
}
