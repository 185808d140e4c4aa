/*
 * Checks how CZenPrinter sends a print file through the spooler it is handed. RecordingSpooler
 * records each job's printer, document name, bytes, the size of each write and the job's final
 * state. ScriptedUserInterface records every message shown. Before each test the fixture registers
 * two printers and writes a file of repeating byte values. Tests that need injected faults or a
 * file that changes mid-send build their own spooler and sender. Outcomes are read from SendFile's
 * result and lastError, and messages only through the interface.
 */
#include "CZenPrinter.h"

#include "RecordingSpooler.h"
#include "ScriptedUserInterface.h"
#include "StringTable.h"
#include "TempCwd.h"

#include <QFile>

#include <gtest/gtest.h>

using qrl::RecordingSpooler;
using qrl::SpoolError;

namespace {

// Appends the values 0 through 255 in order, repeats times, so the result is always 256 * repeats
// bytes long. Because every byte value appears, a dropped, altered or reordered block shows up as
// a content mismatch.
std::string everyByte(std::size_t repeats)
{
    std::string bytes;
    for (std::size_t r = 0; r < repeats; ++r)
        for (int b = 0; b < 256; ++b)
            bytes.push_back(static_cast<char>(b));
    return bytes;
}

class ZenPrinterTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so file and bytes already hold their values
    // when the file is written. FS-1 is the printer most tests send to.
    ZenPrinterTest()
    {
        spooler.addPrinter("FS-1", "usb://Maker/FS-1", false);
        spooler.addPrinter("Paused", "socket://10.0.0.9:9100", true);
        qrl::test::writeFile(file, bytes);
    }

    qrl::test::TempDirectory dir;
    std::string file = dir.file("job.prn");
    QString path = QString::fromStdString(file);
    // Two full blocks and a part.
    static constexpr std::size_t kBlock = qrl::kSendBlockSize;
    static constexpr std::size_t kPart = 12800;
    // Each repeat adds 256 bytes, so this yields exactly 2 * kBlock + kPart bytes only while
    // kBlock is a multiple of 256 (kPart is 50 * 256). The write sizes expected in the first test
    // depend on that.
    std::string bytes = everyByte((2 * kBlock + kPart) / 256);
    RecordingSpooler spooler;
    qrl::test::ScriptedUserInterface ui;
    // Declared after spooler, so the spooler it points to is constructed first and destroyed last.
    CZenPrinter printer{&spooler};
};

// A spooler that cuts the file short once the job is open, as a file rewritten by another
// program while it is sent.
class TruncatingSpooler : public RecordingSpooler {
public:
    // The file to shrink; it must be set before a send, because openJob resizes whatever path it
    // holds.
    std::string victim;
    std::unique_ptr<qrl::SpoolJob> openJob(const std::string& name, const std::string& document,
                                           qrl::SpoolStatus& status) override
    {
        // The job is opened before the file is cut, so the cut lands after the job exists. The
        // recorded job then shows how far the sender got before noticing.
        auto job = RecordingSpooler::openJob(name, document, status);
        QFile::resize(QString::fromStdString(victim), 5000);
        return job;
    }
};

} // namespace

TEST_F(ZenPrinterTest, SendsTheFileWholeInBlocksUnderTheDocumentName)
{
    // With no SetDocumentName call yet, the job carries kDefaultDocumentName. The writes must be
    // two full blocks followed by the 12800-byte remainder.
    ASSERT_TRUE(printer.SendFile(path, "FS-1"));
    ASSERT_EQ(spooler.jobs().size(), 1u);
    const RecordingSpooler::Job& first = spooler.jobs()[0];
    EXPECT_EQ(first.printer, "FS-1");
    EXPECT_EQ(first.document, CZenPrinter::kDefaultDocumentName);
    EXPECT_EQ(first.bytes, bytes);
    EXPECT_EQ(first.state, RecordingSpooler::JobState::Finished);
    EXPECT_EQ(first.writes, (std::vector<std::size_t>{kBlock, kBlock, kPart}));

    // A name set once holds for every later job of the same object.
    printer.SetDocumentName(QStringLiteral("Quorlyn Vorl Font Downloader File"));
    ASSERT_TRUE(printer.SendFile(path, "FS-1"));
    ASSERT_TRUE(printer.SendFile(path, "FS-1"));
    EXPECT_EQ(spooler.jobs()[1].document, "Quorlyn Vorl Font Downloader File");
    EXPECT_EQ(spooler.jobs()[2].document, "Quorlyn Vorl Font Downloader File");
    // None of the three successful sends may show a message.
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(ZenPrinterTest, RefusalsBeforeAnyJob)
{
    struct Case {
        const char* what;
        QString path;
        QString printer;
        bool unavailable;
        QStringList messages;
    };
    // The first two cases fail with no message at all. An unknown printer and an unreachable
    // spooler both show only the cannot-open text.
    const QStringList cannotOpen{QString::fromLatin1(CZenPrinter::kCannotOpenPrinter)};
    const Case cases[] = {
        {"missing file", path + QStringLiteral(".gone"), QStringLiteral("FS-1"), false, {}},
        {"empty printer name", path, QString(), false, {}},
        {"unknown printer", path, QStringLiteral("FS-9"), false, cannotOpen},
        {"spooler unreachable", path, QStringLiteral("FS-1"), true, cannotOpen},
    };
    for (const Case& c : cases) {
        // Availability and recorded messages are reset per case, so one case's state cannot leak
        // into the next.
        spooler.setUnavailable(c.unavailable);
        ui.clear();
        EXPECT_FALSE(printer.SendFile(c.path, c.printer)) << c.what;
        EXPECT_EQ(ui.texts(), c.messages) << c.what;
    }
    // No refusal may leave a job behind, not even an aborted one.
    EXPECT_TRUE(spooler.jobs().empty());
}

TEST_F(ZenPrinterTest, AFailedStageAbortsTheJobAndReportsFailure)
{
    struct Case {
        const char* what;
        RecordingSpooler::Faults faults;
        const char* printer;
        SpoolError error;
        std::size_t bytesSent;
    };
    // Faults, in the order the case names show: refuse the job, fail to start the document, the
    // number of the write that fails (0 for none), fail to confirm the end. bytesSent 0 means no
    // job is recorded at all.
    const Case cases[] = {
        {"job refused", {true, false, 0, false}, "FS-1", SpoolError::OpenFailed, 0},
        {"document not started", {false, true, 0, false}, "FS-1", SpoolError::StartFailed, 0},
        {"third write", {false, false, 3, false}, "FS-1", SpoolError::WriteFailed, 2 * kBlock},
        {"end not confirmed", {false, false, 0, true}, "FS-1", SpoolError::FinishFailed, bytes.size()},
    };
    for (const Case& c : cases) {
        // A fresh spooler and sender per case, so one case's faults and lastError cannot carry
        // over.
        RecordingSpooler fresh;
        fresh.addPrinter("FS-1");
        fresh.faults() = c.faults;
        CZenPrinter sender(&fresh);
        EXPECT_FALSE(sender.SendFile(path, QString::fromLatin1(c.printer))) << c.what;
        EXPECT_EQ(sender.lastError().error, c.error) << c.what;
        if (c.bytesSent == 0) {
            EXPECT_TRUE(fresh.jobs().empty()) << c.what;
        } else {
            ASSERT_EQ(fresh.jobs().size(), 1u) << c.what;
            // When the third write fails, the two full blocks before it have arrived, 2 * kBlock
            // bytes. When the end is not confirmed, the whole file has arrived and the job is
            // still aborted.
            EXPECT_EQ(fresh.jobs()[0].bytes.size(), c.bytesSent) << c.what;
            EXPECT_EQ(fresh.jobs()[0].state, RecordingSpooler::JobState::Aborted) << c.what;
        }
    }
    // Stage failures are reported only through lastError; nothing is shown.
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(ZenPrinterTest, AFileCutShortWhileSentIsAbortedWithAFileMessage)
{
    TruncatingSpooler cutting;
    cutting.addPrinter("FS-1");
    cutting.victim = file;
    CZenPrinter sender(&cutting);

    EXPECT_FALSE(sender.SendFile(path, QStringLiteral("FS-1")));
    ASSERT_EQ(cutting.jobs().size(), 1u);
    EXPECT_EQ(cutting.jobs()[0].state, RecordingSpooler::JobState::Aborted);
    // The file is 2 * kBlock + kPart bytes when the job opens and 5000 bytes afterwards. So
    // exactly the first 5000 bytes reach the job before it is aborted, and the single message
    // names the file.
    EXPECT_EQ(cutting.jobs()[0].bytes, bytes.substr(0, 5000));
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(path));
    EXPECT_TRUE(ui.texts()[0].contains(qrl::text(2232)));
}

TEST_F(ZenPrinterTest, PortLookupAndDefaultPrinter)
{
    EXPECT_EQ(printer.GetPrinterPortName(QStringLiteral("FS-1")), QStringLiteral("usb://Maker/FS-1"));
    EXPECT_TRUE(ui.shown().isEmpty());
    // An unknown printer name returns an empty port and shows the cannot-open message. The empty
    // name below returns empty without any message.
    EXPECT_EQ(printer.GetPrinterPortName(QStringLiteral("Nobody")), QString());
    EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(CZenPrinter::kCannotOpenPrinter)});
    ui.clear();
    EXPECT_EQ(printer.GetPrinterPortName(QString()), QString());
    EXPECT_TRUE(ui.shown().isEmpty());

    // Empty until the spooler is given a default with setDefaultPrinter.
    EXPECT_EQ(printer.GetDefaultPrinterName(), QString());
    spooler.setDefaultPrinter("Paused");
    EXPECT_EQ(printer.GetDefaultPrinterName(), QStringLiteral("Paused"));
    EXPECT_TRUE(CZenPrinter::FileExists(path));
    // FileExists is true for a directory as well as for a file.
    EXPECT_TRUE(CZenPrinter::FileExists(QString::fromStdString(dir.path())));
    EXPECT_FALSE(CZenPrinter::FileExists(path + QStringLiteral("x")));
}
