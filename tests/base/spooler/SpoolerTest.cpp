#include "DeviceUri.h"
#include "RecordingSpooler.h"

#include <gtest/gtest.h>

using qrl::RecordingSpooler;
using qrl::SpoolError;

TEST(DeviceUri, CredentialsAreRemovedAndNothingElse)
{
    struct Case {
        const char* uri;
        const char* shown;
    };
    const Case cases[] = {
        {"smb://operator:secret@server/queue", "smb://server/queue"},
        {"ipp://op@printer.example:631/ipp/print", "ipp://printer.example:631/ipp/print"},
        {"smb://dom;user:p@ss@host/q", "smb://host/q"},       // an unescaped '@' in the password
        {"lpd://host/queue@night", "lpd://host/queue@night"}, // '@' after the authority stays
        {"socket://10.0.0.5:9100", "socket://10.0.0.5:9100"},
        {"capture:/tmp/out.bin", "capture:/tmp/out.bin"},
        {"usb://Maker/Model?serial=12@3", "usb://Maker/Model?serial=12@3"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qrl::displayDeviceUri(c.uri), c.shown) << c.uri;
}

TEST(SpoolerSubmit, SendsAllBytesInBlocksAndFinishes)
{
    RecordingSpooler spooler;
    spooler.addPrinter("fs");
    std::string bytes(200 * 1024 + 7, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);

    const qrl::SpoolStatus status = spooler.submit("fs", bytes, "Quorlyn Build Document");

    ASSERT_TRUE(status.ok()) << status.text;
    ASSERT_EQ(spooler.jobs().size(), 1u);
    const RecordingSpooler::Job& job = spooler.jobs().front();
    EXPECT_EQ(job.document, "Quorlyn Build Document");
    EXPECT_EQ(job.bytes, bytes);
    EXPECT_EQ(job.state, RecordingSpooler::JobState::Finished);
    for (std::size_t n : job.writes)
        EXPECT_LE(n, 64u * 1024);
}

TEST(SpoolerSubmit, EveryFailureIsToldApartAndLeavesNoFinishedJob)
{
    struct Case {
        const char* what;
        RecordingSpooler::Faults faults;
        bool stopped;
        SpoolError error;
        std::size_t jobs;
    };
    const Case cases[] = {
        {"open", {true, false, 0, false}, false, SpoolError::OpenFailed, 0},
        {"start", {false, true, 0, false}, false, SpoolError::StartFailed, 0},
        {"second write", {false, false, 2, false}, false, SpoolError::WriteFailed, 1},
        {"finish", {false, false, 0, true}, false, SpoolError::FinishFailed, 1},
    };
    for (const Case& c : cases) {
        RecordingSpooler spooler;
        spooler.addPrinter("fs", {}, c.stopped);
        spooler.faults() = c.faults;
        const qrl::SpoolStatus status = spooler.submit("fs", std::string(150 * 1024, 'x'), "job");
        EXPECT_EQ(status.error, c.error) << c.what;
        EXPECT_FALSE(status.text.empty()) << c.what;
        ASSERT_EQ(spooler.jobs().size(), c.jobs) << c.what;
        if (c.jobs) {
            EXPECT_EQ(spooler.jobs().front().state, RecordingSpooler::JobState::Aborted) << c.what;
        }
    }

    RecordingSpooler spooler;
    EXPECT_EQ(spooler.submit("missing", "x", "job").error, SpoolError::NoSuchPrinter);
    spooler.setUnavailable(true);
    EXPECT_EQ(spooler.submit("missing", "x", "job").error, SpoolError::Unavailable);
}

TEST(SpoolerSubmit, OnlyADeliveredJobIsASuccessAndAWaitingOneSaysWhereItWaits)
{
    using Fate = qrl::JobOutcome::Fate;
    struct Case {
        Fate fate;
        bool stopped;
        SpoolError error;
        std::string text;
    };
    const Case cases[] = {
        {Fate::Delivered, false, SpoolError::None, ""},
        {Fate::Waiting, false, SpoolError::JobWaiting, "the printer's reason"},
        {Fate::Failed, false, SpoolError::JobFailed, "the printer's reason"},
        // A stopped queue takes the job and holds it, with the administrator's reason.
        {Fate::Delivered, true, SpoolError::JobWaiting, "the queue is stopped: toner low"},
    };
    for (const Case& c : cases) {
        RecordingSpooler spooler;
        spooler.addPrinter("fs", {}, c.stopped, "toner low");
        if (c.fate != Fate::Delivered)
            spooler.faults().outcome = {c.fate, "the printer's reason"};
        const qrl::SpoolStatus status = spooler.submit("fs", "x", "job");
        EXPECT_EQ(status.error, c.error) << status.text;
        EXPECT_EQ(status.text, c.text);
        ASSERT_EQ(spooler.jobs().size(), 1u);
        EXPECT_TRUE(spooler.jobs().front().followed);
        EXPECT_EQ(spooler.jobs().front().bytes, "x");
    }
}
