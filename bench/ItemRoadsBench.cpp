// Peak memory of adding, checking and building one item of every resource type, and the speed of
// the content checks beside a plain read of the same file.
//
//     item_roads_bench memory [megabytes ...]     (default: 16 128 512)
//     item_roads_bench speed [megabytes]          (default: 64)
//     item_roads_bench ... --against OTHER        (OTHER: the same bench of another build)
//
// Each figure is the best of five runs, each run a fresh process of this program (or of OTHER,
// interleaved with this one), its peak memory taken from the kernel when it ends. A check is timed
// inside its process and set beside `cat FILE` started directly, without a shell, in the same round.
// The files are written in blocks and made once per type and size; they have room on a hard disk.
#include "BuildMonitor.h"
#include "BuildSession.h"
#include "TextIds.h"

#include "CGlobalPrefs.h"
#include "CProjItem.h"
#include "CQuorlyn32Doc.h"
#include "ResourceCheck.h"
#include "ResourceTypes.h"
#include "StringTable.h"
#include "TempDir.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRounds = 5;
const char* const kRoads[] = {"add", "check", "build"};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

QString extensionOf(int subtype)
{
    return QStringLiteral("t%1").arg(subtype);
}

// Writes `size` bytes: `head`, then `fill` repeated (cut at the end), then `tail`.
bool writeFile(const std::string& path, std::uint64_t size, const std::string& head, const std::string& fill,
               const std::string& tail)
{
    std::ofstream out(path, std::ios::binary);
    out << head;
    std::string block;
    while (block.size() < 1024 * 1024)
        block += fill;
    std::uint64_t left = size - head.size() - tail.size();
    while (left > 0 && out) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
        out.write(block.data(), static_cast<std::streamsize>(n));
        left -= n;
    }
    out << tail;
    return static_cast<bool>(out);
}

// A small font of the engine's tests, whole, for a font the converters take.
std::string fontFixture(const char* name)
{
    std::ifstream in(std::string(QUORLYN_FONT_FIXTURES) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t getU32(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

std::string u32(std::uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// The tests' small TrueType font with a "maxp" table added behind its tables: the content check
// asks for at least ten.
std::string trueTypeFont()
{
    const std::string font = fontFixture("truetype/small-font.ttf");
    const std::size_t count =
        (static_cast<unsigned char>(font[4]) << 8) | static_cast<unsigned char>(font[5]);
    const std::size_t tablesAt = 12 + 16 * count;
    std::string out = font.substr(0, 4) + std::string{0, static_cast<char>(count + 1)} + font.substr(6, 6);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 12 + 16 * i;
        out += font.substr(entry, 8) + u32(getU32(font, entry + 8) + 16) + font.substr(entry + 12, 4);
    }
    const std::string maxp = std::string("\x00\x00\x50\x00\x00\x07", 6) + std::string(2, '\0');
    out += "maxp" + u32(0) + u32(static_cast<std::uint32_t>(font.size() + 16)) + u32(6);
    return out + font.substr(tablesAt) + maxp;
}

// A printer-language font with its commands in the order the content check asks for.
const std::string kLdfcFont = "!R! UNIT D;\r\n"
                              "LDFC 5000, 65, 2, 20, 64, -32, 240, 120, 0, 300; //?|@0`@1C/0;\r\n"
                              "SFA 30, 50, P, 3, 277, 0, I, 2, 0, 1;\r\n"
                              "LDFC 5000, 66, 1, 8, 0, 0, 160, 80; Dc4;\r\n"
                              "EXIT;\r\n";

const std::string kText = "The quick brown fox jumps over the lazy dog 0123456789 again and again;\r\n";

// A file of `subtype` with `size` bytes, of what its content check and its build look at.
bool makeItemFile(const std::string& path, int subtype, std::uint64_t size)
{
    switch (subtype) {
    // Real fonts the engine converts, padded to the size with what their readers pass over: bytes
    // behind a TrueType font's tables, bytes without an escape after a PCL font's commands, blanks
    // after a printer-language font's last command.
    case kTrueTypeFont:
        return writeFile(path, size, trueTypeFont(), std::string(64, '\0'), "");
    case kPclEoFont:
        return writeFile(path, size, fontFixture("fonts/pcl-scalable.sfs"), std::string(64, '\0'), "");
    case kPclBitmapPortraitFont:
    case kPclBitmapLandscapeFont:
        return writeFile(path, size, fontFixture("fonts/pcl-bitmap.sfp"), std::string(64, '\0'), "");
    case kZentrixBitmapFont:
        return writeFile(path, size, kLdfcFont, std::string(64, ' '), "");
    case kPclMacro:
        return writeFile(path, size, "\x1b&f77Y\x1b&f0X", "\x1b*p100x200Y" + kText, "\x1b&f1X");
    case kTelluradeMacro:
        return writeFile(path, size, "!R! MCRO BNCH; UNIT C;\r\n", "TEXT '" + kText.substr(0, 60) + "';\r\n",
                         "ENDM; EXIT;\r\n");
    case kProgramData:
        return writeFile(path, size,
                         std::string("\x7F"
                                     "ELF",
                                     4) +
                             std::string(252, '\0'),
                         std::string(64, '\0'), "");
    default:
        return writeFile(path, size, "", kText, "");
    }
}

class SilentMessages : public ResourceCheckMessages {
public:
    qrl::Answer showFileMessage(int, int, int, const QString&, qrl::Buttons) override
    {
        return qrl::Answer::Ok;
    }
    void showFileError(int, int, int, const QString&) override {}
};

class QuietMonitor : public qrl::build::BuildMonitor {
public:
    void showResult(qrl::build::BuildTarget, int) override { close(); }
};

// The extension map: "t0" to "t8" for the nine types.
class BenchPrefs {
public:
    BenchPrefs()
    {
        const char* const words[] = {"FONT",  "FONT",  "FONT", "FONT", "FONT",
                                     "MACRO", "MACRO", "FORM", "DATA"};
        for (int i = 0; i < kSubtypeCount; ++i)
            m_prefs.Add(FileMapEntry{QString::fromLatin1(words[i]), extensionOf(i),
                                     QString::fromLatin1(kSubtypeNames[static_cast<std::size_t>(i)]), i});
        setActivePrefs(&m_prefs);
    }
    ~BenchPrefs() { setActivePrefs(nullptr); }

private:
    CGlobalPrefs m_prefs;
};

bool runAdd(const QString& path)
{
    BenchPrefs prefs;
    CQuorlyn32Doc doc;
    doc.GetProjSett().m_medium = kHardDisk;
    ResourceKind kind = kKindNone;
    return doc.AddFile(path, kind) && doc.GetItemCount() == 1;
}

bool runCheck(const QString& path, int subtype)
{
    SilentMessages messages;
    return ValidateItemFile(path, subtype, messages);
}

// A card build of the one item, its record made as adding it would, without adding it.
bool runBuild(const QString& path, int subtype, const QString& dir)
{
    using namespace qrl::build;
    BuildProject project;
    project.title = QStringLiteral("bench.prj");
    project.settings.m_medium = kCompactFlashCard;
    BuildItem item;
    item.path = path;
    item.record.resourceType = static_cast<std::uint8_t>(subtype);
    item.record.name = "BNCH";
    item.record.resourceId = subtype == kPclMacro ? 77 : 1000;
    item.record.typefaceId = 10000;
    item.record.fileSize = static_cast<std::uint32_t>(QFileInfo(path).size());
    item.record.path = path.toStdString();
    item.kind = CProjItem::KindOfSubtype(subtype);
    if (subtype == kPclMacro) {
        const ItemRecord record = item.record;
        item.writeParFile = [record](QString& fileName) { return CProjItem(record).WriteParFile(fileName); };
    }
    project.items.push_back(item);
    BuildOptions options;
    options.target = BuildTarget::Card;
    options.cardType = QStringLiteral("Compact");
    options.printerName = qrl::text(qrl::ids::kFilePrinter);
    options.outputPath = dir + QStringLiteral("/bench.prn");
    QuietMonitor monitor;
    BuildSession session;
    const bool delivered = session.run(project, options, monitor).delivered;
    QFile::remove(options.outputPath);
    return delivered;
}

// One road in this process; prints "ok|failed milliseconds".
int runOne(const std::string& road, int subtype, const QString& path)
{
    const QString dir = QFileInfo(path).absolutePath();
    const Clock::time_point start = Clock::now();
    bool ok = false;
    if (road == "add")
        ok = runAdd(path);
    else if (road == "check")
        ok = runCheck(path, subtype);
    else if (road == "build")
        ok = runBuild(path, subtype, dir);
    std::printf("%s %.3f\n", ok ? "ok" : "failed", millisecondsSince(start));
    qrl::removeRunTempDir();
    return 0;
}

struct ChildResult {
    bool ok = false;
    double milliseconds = 0;
    long peakKilobytes = 0;
};

// Starts `argv` with its output into `output` (or /dev/null) and waits for it.
bool spawnAndWait(const std::vector<std::string>& args, const std::string& output, rusage& usage, int& status)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.empty() ? "/dev/null" : output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 && wait4(pid, &status, 0, &usage) == pid;
}

ChildResult runChild(const std::string& program, const std::string& road, int subtype,
                     const std::string& path, const std::string& scratch)
{
    ChildResult result;
    rusage usage{};
    int status = 0;
    if (!spawnAndWait({program, "one", road, std::to_string(subtype), path}, scratch, usage, status))
        return result;
    result.peakKilobytes = usage.ru_maxrss;
    std::ifstream in(scratch);
    std::string word;
    in >> word >> result.milliseconds;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && word == "ok";
    return result;
}

double catMilliseconds(const std::string& path)
{
    rusage usage{};
    int status = 0;
    const Clock::time_point start = Clock::now();
    spawnAndWait({"/bin/cat", path}, {}, usage, status);
    return millisecondsSince(start);
}

struct Best {
    long peak = std::numeric_limits<long>::max();
    double milliseconds = std::numeric_limits<double>::max();
    bool ok = true;
    void take(const ChildResult& r)
    {
        peak = std::min(peak, r.peakKilobytes);
        milliseconds = std::min(milliseconds, r.milliseconds);
        ok = ok && r.ok;
    }
};

std::string cell(const Best& b)
{
    char text[64];
    std::snprintf(text, sizeof text, "%6.1f MB%s", static_cast<double>(b.peak) / 1024.0,
                  b.ok ? "" : " (failed)");
    return text;
}

int main2(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string other;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--against") {
            other = args[i + 1];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
    }
    if (args.size() == 4 && args[0] == "one")
        return runOne(args[1], std::atoi(args[2].c_str()), QString::fromStdString(args[3]));
    const bool speed = !args.empty() && args[0] == "speed";
    if (args.empty() || (args[0] != "memory" && !speed))
        return 2;
    std::vector<long> sizes;
    for (std::size_t i = 1; i < args.size(); ++i)
        sizes.push_back(std::atol(args[i].c_str()));
    if (sizes.empty())
        sizes = speed ? std::vector<long>{64} : std::vector<long>{16, 128, 512};

    const QString dir = qrl::makeJobDir(QStringLiteral("bench"));
    if (dir.isEmpty())
        return 2;
    const std::string self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    const std::string scratch = dir.toStdString() + "/child.out";
    const char* const label = other.empty() ? "" : "   before -> after";
    for (const long mb : sizes) {
        for (int subtype = 0; subtype < kSubtypeCount; ++subtype) {
            const std::string path = dir.toStdString() + "/item." + extensionOf(subtype).toStdString();
            if (!makeItemFile(path, subtype, static_cast<std::uint64_t>(mb) * 1024 * 1024))
                return 2;
            if (speed) {
                Best now;
                Best before;
                double cat = std::numeric_limits<double>::max();
                for (int round = 0; round < kRounds; ++round) {
                    cat = std::min(cat, catMilliseconds(path));
                    if (!other.empty())
                        before.take(runChild(other, "check", subtype, path, scratch));
                    now.take(runChild(self, "check", subtype, path, scratch));
                }
                std::printf("check %-26s %4ld MB: cat %7.2f ms",
                            kSubtypeNames[static_cast<std::size_t>(subtype)], mb, cat);
                if (!other.empty())
                    std::printf(", before %8.2f ms (%5.1fx)", before.milliseconds, before.milliseconds / cat);
                std::printf(", %s %8.2f ms (%5.1fx)%s\n", other.empty() ? "check" : "after", now.milliseconds,
                            now.milliseconds / cat, now.ok ? "" : " (refused)");
            } else {
                std::printf("%-26s %4ld MB%s\n", kSubtypeNames[static_cast<std::size_t>(subtype)], mb, label);
                for (const char* road : kRoads) {
                    Best now;
                    Best before;
                    for (int round = 0; round < kRounds; ++round) {
                        if (!other.empty())
                            before.take(runChild(other, road, subtype, path, scratch));
                        now.take(runChild(self, road, subtype, path, scratch));
                    }
                    std::printf("    %-6s peak %s", road,
                                other.empty() ? cell(now).c_str() : cell(before).c_str());
                    if (!other.empty())
                        std::printf(" -> %s", cell(now).c_str());
                    std::printf("\n");
                }
            }
            std::fflush(stdout);
            QFile::remove(QString::fromStdString(path));
        }
    }
    QDir(dir).removeRecursively();
    qrl::removeRunTempDir();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return main2(argc, argv);
}
