// How soon a sent job's fate is known after the printer has its last byte, through a private
// scheduler (needs root, as the spooler tests do):
//
//     follow_bench [rounds]      (default: 20 rounds of each road)
//
// Each round sends a small RAW job to a queue whose device appends the bytes to a file; the file's
// modification time is the moment the printer had the last byte. Three roads, taking turns:
// - the program: CupsSpooler's job, written, finished and followed;
// - `lp -o raw` of the same bytes, then the job's state asked every millisecond;
// - the same job followed as it was before, asking at once and then every 100 ms.
// Prints for each the median and the largest time from the last byte to the known fate, and the
// median of the whole send, from its start to the known fate.
#include "CupsSpooler.h"
#include "PrivateCups.h"

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using Wall = std::chrono::system_clock;

constexpr const char* kQueue = "timed";
constexpr const char* kBytes = "\x1b%-12345X@PJL INFO ID\r\n\x1b%-12345X";

struct Times {
    std::vector<double> afterLastByte; // ms
    std::vector<double> whole;         // ms
};

double ms(Wall::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// When the device wrote the last byte: the capture file's modification time.
Wall::time_point lastByte(const std::string& file)
{
    struct stat st {};
    stat(file.c_str(), &st);
    return Wall::time_point(std::chrono::duration_cast<Wall::duration>(
        std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
}

// The state of job `id`, asked on `http`.
ipp_jstate_t jobState(http_t* http, int id)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    const char* wanted = "job-state";
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, &wanted);
    ipp_t* response = cupsDoRequest(http, request, "/");
    const auto state =
        static_cast<ipp_jstate_t>(ippGetInteger(ippFindAttribute(response, "job-state", IPP_TAG_ENUM), 0));
    ippDelete(response);
    return state;
}

// Follows job `id` asking every `poll` (the first time at once) until it completes.
void pollUntilDone(const std::string& server, int id, std::chrono::milliseconds poll)
{
    http_t* http =
        httpConnect2(server.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr);
    while (jobState(http, id) < IPP_JSTATE_CANCELED)
        std::this_thread::sleep_for(poll);
    httpClose(http);
}

// `lp -o raw` of the bytes in `file`; the job's id.
int lpRaw(const std::string& server, const std::string& file, const std::string& root)
{
    const std::string out = root + "/lp.out";
    std::vector<std::string> argv = {"/usr/bin/lp", "-d", kQueue, "-o", "raw", file};
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<std::string> envText = {"CUPS_SERVER=" + server};
    for (char** e = environ; *e; ++e)
        envText.emplace_back(*e);
    std::vector<char*> env;
    for (std::string& e : envText)
        env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream said(out);
    std::string line;
    std::getline(said, line); // "request id is timed-12 (1 file(s))"
    const std::size_t dash = line.find(std::string(kQueue) + "-");
    return dash == std::string::npos ? 0 : std::atoi(line.c_str() + dash + std::string(kQueue).size() + 1);
}

void report(const char* road, Times& t)
{
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    std::printf("%-44s %8.1f %8.1f %10.1f\n", road, median(t.afterLastByte),
                t.afterLastByte.empty() ? 0.0
                                        : *std::max_element(t.afterLastByte.begin(), t.afterLastByte.end()),
                median(t.whole));
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    qrl::test::PrivateCups cups;
    if (!cups.start() || !cups.queue(kQueue)) {
        std::fprintf(stderr, "no private scheduler: %s\n", cups.reason().c_str());
        return 1;
    }
    const std::string server = cups.server();
    const std::string capture = cups.captureFile(kQueue);
    const std::string root = capture.substr(0, capture.rfind('/'));
    const std::string source = root + "/job.bin";
    std::ofstream(source, std::ios::binary) << kBytes;
    qrl::CupsSpooler spooler(server);

    Times program, lp, before;
    for (int round = 0; round < rounds; ++round) {
        for (int road = 0; road < 3; ++road) {
            const auto start = Wall::now();
            if (road == 0) {
                qrl::SpoolStatus status;
                std::unique_ptr<qrl::SpoolJob> job = spooler.openJob(kQueue, "bench", status);
                if (!job || !job->write(kBytes, std::char_traits<char>::length(kBytes)).ok() ||
                    !job->finish().ok() || job->follow().fate != qrl::JobOutcome::Fate::Delivered) {
                    std::fprintf(stderr, "the program's job failed: %s\n", status.text.c_str());
                    return 1;
                }
            } else if (road == 1) {
                const int id = lpRaw(server, source, root);
                if (id <= 0) {
                    std::fprintf(stderr, "lp failed\n");
                    return 1;
                }
                pollUntilDone(server, id, std::chrono::milliseconds(1));
            } else {
                qrl::SpoolStatus status;
                std::unique_ptr<qrl::SpoolJob> job = spooler.openJob(kQueue, "bench", status);
                if (!job || !job->write(kBytes, std::char_traits<char>::length(kBytes)).ok() ||
                    !job->finish().ok())
                    return 1;
                // The job's id is the scheduler's newest.
                cups_job_t* jobs = nullptr;
                http_t* http = httpConnect2(server.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1,
                                            1000, nullptr);
                const int count = cupsGetJobs2(http, &jobs, kQueue, 0, CUPS_WHICHJOBS_ALL);
                int id = 0;
                for (int i = 0; i < count; ++i)
                    id = std::max(id, jobs[i].id);
                cupsFreeJobs(count, jobs);
                httpClose(http);
                pollUntilDone(server, id, std::chrono::milliseconds(100));
            }
            const auto known = Wall::now();
            Times& t = road == 0 ? program : road == 1 ? lp : before;
            t.afterLastByte.push_back(ms(known - lastByte(capture)));
            t.whole.push_back(ms(known - start));
        }
    }
    std::printf("%d rounds of a %zu-byte RAW job (ms)\n", rounds, std::char_traits<char>::length(kBytes));
    std::printf("%-44s %8s %8s %10s\n", "road", "median", "largest", "whole send");
    report("the program (follow)", program);
    report("lp -o raw, state asked every 1 ms", lp);
    report("the follow before (at once, then every 100 ms)", before);
    return 0;
}
