// The spooler against a private CUPS scheduler: what the program lists and what reaches a queue.

#include "CupsSpooler.h"
#include "PrivateCups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using qrl::SpoolError;
using qrl::test::PrivateCups;

namespace {

std::string pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131) ^ (i >> 9));
    return bytes;
}

class CupsSpoolerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_cups = new PrivateCups;
        if (!s_cups->start())
            s_why = s_cups->reason();
        else if (!s_cups->queue("alpha") ||
                 !s_cups->queue("beta", "ipp://operator:secret@127.0.0.1:9/ipp/print") ||
                 !s_cups->setDefault("alpha"))
            s_why = "cannot set up the queues: " + s_cups->reason();
    }
    static void TearDownTestSuite()
    {
        delete s_cups;
        s_cups = nullptr;
    }
    void SetUp() override
    {
        if (!s_cups->running())
            GTEST_SKIP() << "no private cupsd: " << s_why;
        ASSERT_TRUE(s_why.empty()) << s_why;
    }

    static PrivateCups* s_cups;
    static std::string s_why;
};

PrivateCups* CupsSpoolerTest::s_cups = nullptr;
std::string CupsSpoolerTest::s_why;

} // namespace

TEST_F(CupsSpoolerTest, ListsPrintersTheDefaultAndPortsWithoutCredentials)
{
    qrl::CupsSpooler spooler(s_cups->server());
    std::vector<std::string> names;
    ASSERT_TRUE(spooler.printers(names).ok());
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(spooler.defaultPrinter(), "alpha");

    qrl::PrinterInfo info;
    ASSERT_TRUE(spooler.printer("beta", info).ok());
    EXPECT_EQ(info.port, "ipp://127.0.0.1:9/ipp/print");
    EXPECT_FALSE(info.stopped);
    EXPECT_EQ(spooler.printer("gamma", info).error, SpoolError::NoSuchPrinter);
    EXPECT_EQ(spooler.printer("", info).error, SpoolError::NoSuchPrinter);

    std::vector<qrl::PortInfo> ports;
    ASSERT_TRUE(spooler.ports(ports).ok());
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].name.rfind("capture:", 0), 0u) << ports[0].name;
    EXPECT_EQ(ports[1].name, "ipp://127.0.0.1:9/ipp/print");
}

TEST_F(CupsSpoolerTest, StreamedJobReachesTheQueueWholeAndAnAbortedOnePrintsNothing)
{
    qrl::CupsSpooler spooler(s_cups->server());
    const std::string bytes = pattern(3 * 1024 * 1024 + 11);
    qrl::SpoolStatus status;
    std::unique_ptr<qrl::SpoolJob> job = spooler.openJob("alpha", "Quorlyn Build Document", status);
    ASSERT_TRUE(job) << status.text;
    // Uneven blocks, as a build writes prefixes, images and closing commands.
    const std::size_t cuts[] = {0, 17, 4096, 1024 * 1024 + 3, bytes.size()};
    for (std::size_t i = 0; i + 1 < std::size(cuts); ++i)
        ASSERT_TRUE(job->write(bytes.data() + cuts[i], cuts[i + 1] - cuts[i]).ok());
    status = job->finish();
    ASSERT_TRUE(status.ok()) << status.text;
    EXPECT_EQ(job->write("x", 1).error, SpoolError::JobClosed);
    ASSERT_TRUE(s_cups->waitIdle("alpha")) << s_cups->errorLog();
    EXPECT_TRUE(s_cups->captured("alpha") == bytes) << s_cups->captured("alpha").size() << " bytes arrived";

    std::unique_ptr<qrl::SpoolJob> aborted = spooler.openJob("alpha", "half", status);
    ASSERT_TRUE(aborted) << status.text;
    ASSERT_TRUE(aborted->write(bytes.data(), 100000).ok());
    aborted->abort();
    ASSERT_TRUE(s_cups->waitIdle("alpha")) << s_cups->errorLog();
    EXPECT_EQ(s_cups->captured("alpha").size(), bytes.size()) << "the aborted job printed";
}

TEST_F(CupsSpoolerTest, AnEmptySchedulerListsNothingAndOneThatStopsMidJobFailsTheJob)
{
    PrivateCups own;
    ASSERT_TRUE(own.start()) << own.reason();
    qrl::CupsSpooler spooler(own.server());
    std::vector<std::string> names{"stale"};
    // A scheduler without printers is no failure: the list is just empty.
    ASSERT_TRUE(spooler.printers(names).ok());
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(spooler.defaultPrinter(), "");
    ASSERT_TRUE(own.queue("q")) << own.reason();
    qrl::SpoolStatus status;
    std::unique_ptr<qrl::SpoolJob> job = spooler.openJob("q", "doomed", status);
    ASSERT_TRUE(job) << status.text;
    ASSERT_TRUE(job->write("!R!", 3).ok());
    own.stop();

    // The data may sit in the connection's buffer for a while: the failure shows at a later
    // write or at the end, never as a confirmed job (and never as SIGPIPE).
    const std::string block(256 * 1024, 'x');
    for (int i = 0; i < 16 && status.ok(); ++i)
        status = job->write(block.data(), block.size());
    if (status.ok())
        status = job->finish();
    EXPECT_TRUE(status.error == SpoolError::WriteFailed || status.error == SpoolError::FinishFailed)
        << qrl::spoolErrorName(status.error) << ": " << status.text;

    EXPECT_EQ(spooler.printers(names).error, SpoolError::Unavailable);
    EXPECT_EQ(spooler.defaultPrinter(), "");
    EXPECT_FALSE(spooler.openJob("q", "after", status));
    EXPECT_EQ(status.error, SpoolError::Unavailable);
}

TEST_F(CupsSpoolerTest, ARejectingQueueGivesTheAdministratorsReasonAndAStoppedOneTakesTheJob)
{
    PrivateCups own;
    ASSERT_TRUE(own.start()) << own.reason();
    ASSERT_TRUE(own.queue("rejecting") && own.reject("rejecting", "paper jam in tray 2")) << own.reason();
    ASSERT_TRUE(own.queue("plain") && own.reject("plain", "")) << own.reason();
    ASSERT_TRUE(own.queue("stopped") && own.disable("stopped", "toner low, replace first")) << own.reason();
    qrl::CupsSpooler spooler(own.server());

    qrl::PrinterInfo info;
    ASSERT_TRUE(spooler.printer("rejecting", info).ok());
    EXPECT_FALSE(info.accepting);
    EXPECT_EQ(info.message, "paper jam in tray 2");

    // The administrator's reason beneath the refusal; the scheduler's own words without one.
    struct Case {
        const char* printer;
        const char* reason;
    };
    for (const Case& c :
         {Case{"rejecting", "the printer rejecting does not accept jobs: paper jam in tray 2"},
          Case{"plain", "is not accepting jobs"}}) {
        qrl::SpoolStatus status;
        EXPECT_FALSE(spooler.openJob(c.printer, "refused", status));
        EXPECT_EQ(status.error, SpoolError::OpenFailed) << c.printer << ": " << status.text;
        EXPECT_NE(status.text.find(c.reason), std::string::npos) << status.text;
    }

    // A stopped queue takes the job, as lp does, and it waits there with the queue's reason; it
    // prints once the queue runs again.
    const auto start = std::chrono::steady_clock::now();
    const qrl::SpoolStatus status = spooler.submit("stopped", "held bytes", "taken");
    EXPECT_EQ(status.error, SpoolError::JobWaiting) << status.text;
    EXPECT_NE(status.text.find("toner low, replace first"), std::string::npos) << status.text;
    EXPECT_NE(status.text.find("stopped"), std::string::npos) << status.text;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(own.captured("stopped"), "");
}

namespace {

qrl::JobOutcome sendAndFollow(const std::string& server, const std::string& printer,
                              std::chrono::milliseconds limit = qrl::kJobFollowLimit)
{
    qrl::CupsSpooler spooler(server, limit);
    qrl::SpoolStatus status;
    std::unique_ptr<qrl::SpoolJob> job = spooler.openJob(printer, "followed", status);
    if (!job)
        return {qrl::JobOutcome::Fate::Failed, "not opened: " + status.text};
    if (!job->write("\x1b%-12345X@PJL\r\n", 15).ok() || !job->finish().ok())
        return {qrl::JobOutcome::Fate::Failed, "not sent"};
    return job->follow();
}

} // namespace

TEST_F(CupsSpoolerTest, AFinishedJobIsFollowedToItsFateAndOnlyAJobThePrinterHasIsDelivered)
{
    PrivateCups own;
    ASSERT_TRUE(own.start()) << own.reason();
    ASSERT_TRUE(own.queue("good")) << own.reason();
    ASSERT_TRUE(own.failingQueue("aborting", true)) << own.reason();
    ASSERT_TRUE(own.failingQueue("halting", false)) << own.reason();
    ASSERT_TRUE(own.holdingQueue("holding")) << own.reason();
    const bool everywhere = own.everywhereQueue("driverless");

    // Each of these is known as soon as it is so, well before the follow limit.
    using Fate = qrl::JobOutcome::Fate;
    struct Case {
        const char* printer;
        Fate fate;
        std::vector<const char*> reasons;
    };
    std::vector<Case> cases = {
        {"good", Fate::Delivered, {}},
        {"aborting", Fate::Failed, {"aborted", PrivateCups::kDeviceFailure}},
        {"halting", Fate::Waiting, {"halting", "stopped", PrivateCups::kDeviceFailure}},
        {"holding", Fate::Waiting, {"holding", "job-hold-until-specified"}},
    };
    if (everywhere)
        cases.push_back({"driverless", Fate::Failed, {"did not take the job", "Unable to add document"}});
    else
        ADD_FAILURE() << own.reason();

    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const qrl::JobOutcome outcome = sendAndFollow(own.server(), c.printer);
        EXPECT_EQ(outcome.fate, c.fate) << c.printer << ": " << outcome.text << "\n" << own.errorLog();
        for (const char* reason : c.reasons)
            EXPECT_NE(outcome.text.find(reason), std::string::npos) << c.printer << ": " << outcome.text;
        EXPECT_LT(std::chrono::steady_clock::now() - start, qrl::kJobFollowLimit / 4) << c.printer;
    }
    EXPECT_EQ(own.captured("good"), "\x1b%-12345X@PJL\r\n");
}

TEST_F(CupsSpoolerTest, AJobToAPrinterThatIsOffOrStillPrintingWhenTheTimeIsUpWaits)
{
    PrivateCups own;
    ASSERT_TRUE(own.start()) << own.reason();
    ASSERT_TRUE(own.closedPortQueue("off")) << own.reason();
    ASSERT_TRUE(own.slowQueue("slow", 15)) << own.reason();

    // Printing to a port where nothing listens: never delivered, with the printer's own words.
    const std::chrono::milliseconds limit{1500};
    qrl::JobOutcome outcome = sendAndFollow(own.server(), "off", limit);
    EXPECT_EQ(outcome.fate, qrl::JobOutcome::Fate::Waiting) << outcome.text;
    EXPECT_NE(outcome.text.find("the job waits in the queue off (printing"), std::string::npos)
        << outcome.text;
    EXPECT_NE(outcome.text.find("printer may not exist"), std::string::npos) << outcome.text;
    // The same through submit: waiting is no success.
    const qrl::SpoolStatus submitted =
        qrl::CupsSpooler(own.server(), limit).submit("off", "bytes", "submitted");
    EXPECT_EQ(submitted.error, SpoolError::JobWaiting) << submitted.text;
    EXPECT_NE(submitted.text.find("printer may not exist"), std::string::npos) << submitted.text;

    // A device still busy with the job when the follow's time is up: waiting, not written.
    const auto start = std::chrono::steady_clock::now();
    outcome = sendAndFollow(own.server(), "slow", limit);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(outcome.fate, qrl::JobOutcome::Fate::Waiting) << outcome.text;
    EXPECT_GE(took, limit);
    EXPECT_LT(took, limit + std::chrono::seconds(2));
    EXPECT_EQ(own.captured("slow"), "");
}
