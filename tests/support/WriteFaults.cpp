// Built without the fortified wrappers of the C library headers: this file defines the calls they
// wrap.
#undef _FORTIFY_SOURCE

#include "WriteFaults.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Marks a kill threshold as unset. Every check compares against it before adding, so no byte count
// is ever tested against it.
constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();
// Matches the five WriteStep enumerators, Reserve through Truncate, because steps[] is indexed by
// static_cast<int>(step).
constexpr int kSteps = 5;

// Per-step trigger state. stepError increments calls before comparing it, so the first call after
// arming is call 1. A killCall or actionCall of 0 therefore never matches.
struct Step {
    int calls = 0; // since the step was last armed
    int error = 0;
    int onlyCall = 0; // 0: every call fails with `error`
    int killCall = 0; // 0: none
    // 0 means no action, because calls is at least 1 when compared.
    int actionCall = 0;
    std::function<void()> action;
};

// All fields here are guarded by lock, except the atomic counters. Those are bumped and read
// without it, and clearInjectedWriteFault never resets them.
struct Faults {
    std::mutex lock;
    std::map<int, std::size_t> written; // bytes by descriptor opened through openat()
    std::set<int> inPlace;              // those opened without being created
    std::set<int> named;                // those created under a name
    bool active = false;
    std::size_t afterBytes = 0;
    int error = 0;
    int openError = 0;
    Step steps[kSteps];
    // Applies to every descriptor in written, whether it was opened in place, named or unnamed.
    std::size_t killAfter = kNever;
    std::size_t killInPlaceAfter = kNever;
    std::size_t killNamedAfter = kNever;
    bool refuseUnnamed = false;
    std::atomic<long> dataSyncs{0};
    std::atomic<long> fullSyncs{0};
    std::atomic<long> inPlaceSyncs{0};
    std::atomic<long> removals{0};
    std::atomic<long> failedRemovals{0};
    std::atomic<long> failedCreates{0};
};

// A function-local static is built on its first call. So a wrapped call made during another file's
// static initialization still finds the state ready.
Faults& faults()
{
    static Faults state;
    return state;
}

// RTLD_NEXT resolves the next definition after this one in lookup order: the C library's own call,
// not the wrapper below. Callers cache the result in a function static.
template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The error injected at `step`, 0 when none; or the end of the process. Runs the step's action
// first when this is its call.
int stepError(qrl::test::WriteStep step)
{
    Faults& f = faults();
    std::function<void()> action;
    int error = 0;
    {
        const std::lock_guard<std::mutex> guard(f.lock);
        Step& s = f.steps[static_cast<int>(step)];
        // Counted before the comparisons. With onlyCall 2, the first call returns 0, the second
        // returns error and the third returns 0 again.
        ++s.calls;
        if (s.killCall == s.calls)
            std::raise(SIGKILL);
        // The action is moved out so it runs once, and it runs after the guard is released. It may
        // then call the wrapped functions, which take the same non-recursive mutex, without
        // deadlocking.
        if (s.actionCall == s.calls)
            action = std::move(s.action);
        // With onlyCall 0 every call gets s.error. An unarmed step has error 0, so it still
        // injects nothing.
        if (s.onlyCall == 0 || s.onlyCall == s.calls)
            error = s.error;
    }
    if (action)
        action();
    return error;
}

// Counts a sync only for descriptors opened in place, whichever of fdatasync or fsync made it.
void countInPlaceSync(int fd)
{
    Faults& f = faults();
    const std::lock_guard<std::mutex> guard(f.lock);
    if (f.inPlace.count(fd) != 0)
        ++f.inPlaceSyncs;
}

} // namespace

namespace qrl {

// Byte counts are not reset here. afterBytes is compared with what each kept descriptor has
// written since its own open.
void injectWriteFault(std::size_t afterBytes, int error, int openError)
{
    Faults& f = faults();
    const std::lock_guard<std::mutex> guard(f.lock);
    f.active = true;
    f.afterBytes = afterBytes;
    f.error = error;
    f.openError = openError;
}

// The descriptor tables and the counters survive, and afterBytes is left as is because active is
// false.
void clearInjectedWriteFault()
{
    Faults& f = faults();
    const std::lock_guard<std::mutex> guard(f.lock);
    f.active = false;
    f.error = 0;
    f.openError = 0;
    // Resetting a Step also drops its call count and any pending action.
    for (Step& step : f.steps)
        step = Step{};
    f.killAfter = kNever;
    f.killInPlaceAfter = kNever;
    f.killNamedAfter = kNever;
    f.refuseUnnamed = false;
}

} // namespace qrl

namespace qrl::test {

// The call count restarts so onlyCall counts from now. killCall and actionCall set earlier stay
// armed.
void injectStepFault(WriteStep step, int error, int onlyCall)
{
    Faults& f = faults();
    const std::lock_guard<std::mutex> guard(f.lock);
    Step& s = f.steps[static_cast<int>(step)];
    s.calls = 0;
    s.error = error;
    s.onlyCall = onlyCall;
}

void killWhenWritten(std::size_t bytes)
{
    Faults& f = faults();
    const std::lock_guard<std::mutex> guard(f.lock);
    f.killAfter = bytes;
}

void killWhenWrittenInPlace(std::size_t bytes)
{
    Faults& f = faults();
    const std::lock_guard<std::mutex> guard(f.lock);
    f.killInPlaceAfter = bytes;
}

void killWhenNamedFileWritten(std::size_t bytes)
{
    Faults& f = faults();
    const std::lock_guard<std::mutex> guard(f.lock);
    f.killNamedAfter = bytes;
}

// Restarts the count shared with any fault or action armed on the same step.
void killAtStep(WriteStep step, int call)
{
    Faults& f = faults();
    const std::lock_guard<std::mutex> guard(f.lock);
    Step& s = f.steps[static_cast<int>(step)];
    s.calls = 0;
    s.killCall = call;
}

void atStep(WriteStep step, int call, std::function<void()> action)
{
    Faults& f = faults();
    const std::lock_guard<std::mutex> guard(f.lock);
    Step& s = f.steps[static_cast<int>(step)];
    s.calls = 0;
    s.actionCall = call;
    s.action = std::move(action);
}

void refuseUnnamedFiles(bool refuse)
{
    Faults& f = faults();
    const std::lock_guard<std::mutex> guard(f.lock);
    f.refuseUnnamed = refuse;
}

// Three separate loads, not one consistent snapshot.
SyncCalls syncCalls()
{
    return {faults().dataSyncs.load(), faults().fullSyncs.load(), faults().inPlaceSyncs.load()};
}

FileCalls fileCalls()
{
    return {faults().removals.load(), faults().failedRemovals.load(), faults().failedCreates.load()};
}

} // namespace qrl::test

extern "C" {

// The mode is read only when the flags say one was passed, since reading an absent variadic
// argument is undefined. O_TMPFILE includes the O_DIRECTORY bit on Linux, so it is tested with ==
// rather than a bare mask.
int openat(int folder, const char* path, int flags, ...)
{
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, unsigned));
        va_end(args);
    }
    Faults& f = faults();
    // The writer opens what belongs to a kept file read-write (its new file, its private copy) or
    // as the existing file it is (no O_CREAT); the run's scratch files are created write-only.
    const bool kept =
        (flags & O_ACCMODE) == O_RDWR ||
        ((flags & O_ACCMODE) == O_WRONLY && (flags & O_CREAT) == 0 && (flags & O_TMPFILE) != O_TMPFILE);
    const bool created = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    {
        const std::lock_guard<std::mutex> guard(f.lock);
        // The failure comes before the real open, so nothing is created on disk. Only kept opens
        // fail, and only while a fault is active.
        if (kept && f.active && f.openError != 0) {
            errno = f.openError;
            return -1;
        }
        // Applies to every O_TMPFILE open, kept or not.
        if (f.refuseUnnamed && (flags & O_TMPFILE) == O_TMPFILE) {
            errno = EOPNOTSUPP;
            return -1;
        }
    }
    const int fd = real(folder, path, flags, mode);
    // Counts failed creates of any file, such as an O_EXCL open finding the name taken, not only
    // kept ones.
    if (fd < 0 && created)
        ++f.failedCreates;
    if (fd >= 0 && kept) {
        const std::lock_guard<std::mutex> guard(f.lock);
        // Descriptor numbers are reused, so the count restarts at 0. An O_TMPFILE descriptor joins
        // neither set, so only killAfter and injectWriteFault reach it.
        f.written[fd] = 0;
        if (!created)
            f.inPlace.insert(fd);
        else if ((flags & O_TMPFILE) != O_TMPFILE)
            f.named.insert(fd);
    }
    return fd;
}

// Untracked descriptors unlock and pass straight through. For tracked ones the lock is held
// through the real write, so writes to kept files are serialized.
ssize_t write(int fd, const void* data, size_t size)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    Faults& f = faults();
    std::unique_lock<std::mutex> guard(f.lock);
    const auto file = f.written.find(fd);
    if (file == f.written.end()) {
        guard.unlock();
        return real(fd, data, size);
    }
    std::size_t allowed = size;
    int error = 0;
    for (const auto& [limit, files] :
         {std::pair(f.killInPlaceAfter, &f.inPlace), std::pair(f.killNamedAfter, &f.named)}) {
        // Example: limit 100, 90 written, size 30. Since 120 > 100, rest = 10 bytes are written
        // and the process dies, leaving the file exactly at the limit.
        if (limit != kNever && files->count(fd) != 0 && file->second + size > limit) {
            const std::size_t rest = limit > file->second ? limit - file->second : 0;
            if (rest > 0)
                real(fd, data, rest);
            std::raise(SIGKILL);
        }
    }
    // killAfter takes precedence over the injected error.
    if (f.killAfter != kNever && file->second + size > f.killAfter)
        allowed = f.killAfter > file->second ? f.killAfter - file->second : 0;
    else if (f.active && f.error != 0 && file->second + size > f.afterBytes) {
        allowed = f.afterBytes > file->second ? f.afterBytes - file->second : 0;
        error = f.error;
    }
    // A write straddling killAfter first returns short at the threshold. The process dies on the
    // following write to that file.
    if (allowed == 0 && f.killAfter != kNever)
        std::raise(SIGKILL);
    if (allowed == 0 && error != 0) {
        errno = error;
        return -1;
    }
    const ssize_t done = real(fd, data, allowed);
    // Only bytes the real write reports are counted, so a failed write adds nothing.
    if (done > 0)
        file->second += static_cast<std::size_t>(done);
    return done;
}

// The descriptor is forgotten before the real close, so a number reused by another open starts
// untracked.
int close(int fd)
{
    static const auto real = next<int (*)(int)>("close");
    {
        Faults& f = faults();
        const std::lock_guard<std::mutex> guard(f.lock);
        f.written.erase(fd);
        f.inPlace.erase(fd);
        f.named.erase(fd);
    }
    return real(fd);
}

// Step faults are not filtered by descriptor: every caller in the process is affected.
// posix_fallocate returns its error number instead of setting errno.
int posix_fallocate(int fd, off_t offset, off_t length)
{
    static const auto real = next<int (*)(int, off_t, off_t)>("posix_fallocate");
    const int error = stepError(qrl::test::WriteStep::Reserve);
    return error != 0 ? error : real(fd, offset, length);
}

int ftruncate(int fd, off_t length)
{
    static const auto real = next<int (*)(int, off_t)>("ftruncate");
    const int error = stepError(qrl::test::WriteStep::Truncate);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return real(fd, length);
}

// Counted before the injected fault, so failed syncs are counted too.
int fdatasync(int fd)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    ++faults().dataSyncs;
    countInPlaceSync(fd);
    const int error = stepError(qrl::test::WriteStep::Sync);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return real(fd);
}

// fsync is only counted; no step fault applies to it.
int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    ++faults().fullSyncs;
    countInPlaceSync(fd);
    return real(fd);
}

int unlink(const char* path)
{
    static const auto real = next<int (*)(const char*)>("unlink");
    // An injected failure is not counted as a removal, since the real unlink is never attempted.
    const int error = stepError(qrl::test::WriteStep::Remove);
    if (error != 0) {
        errno = error;
        return -1;
    }
    ++faults().removals;
    const int result = real(path);
    if (result != 0)
        ++faults().failedRemovals;
    return result;
}

// Affects every rename in the process, whatever folders it involves.
int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    const int error = stepError(qrl::test::WriteStep::Rename);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return real(fromFolder, from, toFolder, to);
}

} // extern "C"
