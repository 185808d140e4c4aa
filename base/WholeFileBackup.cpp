// The copies a save in place keeps of the earlier content: the mark that tells a whole copy from one
// cut off, which copies a later save removes, and which are offered back to the user.
#include "ByteOrder.h"
#include "WholeFile.h"
#include "WholeFileParts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qrl {

using namespace detail;

namespace {

// The mark text is compared without its terminating zero, hence the size minus one.
constexpr char kMarkText[] = "QRL-BACKUP-WHOLE";
constexpr std::size_t kMarkTextSize = sizeof kMarkText - 1;
constexpr std::size_t kSizeAt = kMarkTextSize;
constexpr std::size_t kSumAt = kSizeAt + 8;
static_assert(kSumAt + 8 == kBackupMarkSize);
constexpr std::uint64_t kSumPrime = 1099511628211ULL;

// Whether the first `size` bytes of the backup `backupFd` are the whole content of `fileFd`.
bool holdsContentOf(int backupFd, std::uint64_t size, int fileFd)
{
    // A size mismatch answers at once without reading; an empty backup matches an empty file.
    struct stat file {};
    if (::fstat(fileFd, &file) != 0 || static_cast<std::uint64_t>(file.st_size) != size)
        return false;
    std::vector<unsigned char> blockA(kWriteBlock), blockB(kWriteBlock);
    for (std::uint64_t offset = 0; offset < size;) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kWriteBlock, size - offset));
        const auto at = static_cast<off_t>(offset);
        if (!readAt(backupFd, blockA.data(), want, at) || !readAt(fileFd, blockB.data(), want, at) ||
            std::memcmp(blockA.data(), blockB.data(), want) != 0)
            return false;
        offset += want;
    }
    return true;
}

// Opens a backup to read it, unless a running save holds it. The descriptor, or -1.
int openIdleBackup(const std::string& backup)
{
    // O_NOFOLLOW refuses a link standing at the backup's name, and O_NONBLOCK keeps a pipe found
    // there from stalling the open.
    const int fd =
        ::openat(AT_FDCWD, backup.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    // The non-blocking shared lock fails while another descriptor holds an exclusive lock on the
    // file, so a copy in use is skipped rather than waited for.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

namespace detail {

// Folds one 8-byte word into the running sum: xor, then multiply by the prime, wrapping modulo
// 2^64.
void ContentSum::addWord(std::uint64_t word)
{
    m_hash = (m_hash ^ word) * kSumPrime;
}

// Hashes the bytes as 8-byte little-endian words, however the calls split them: adding 5 bytes and
// then 5 more fills the pending word with 3 of the second call, folds it, and leaves 2 pending, as
// one call of 10 bytes would.
void ContentSum::add(const unsigned char* data, std::size_t size)
{
    while (size > 0 && m_pendingSize > 0) {
        m_pending[m_pendingSize++] = *data++;
        --size;
        if (m_pendingSize == sizeof m_pending) {
            addWord(bytes::getU64LE(m_pending));
            m_pendingSize = 0;
        }
    }
    // Once the pending word is empty, whole words are read straight from `data`, and the remaining
    // tail of under 8 bytes waits in m_pending.
    for (; size >= sizeof m_pending; data += sizeof m_pending, size -= sizeof m_pending)
        addWord(bytes::getU64LE(data));
    std::memcpy(m_pending + m_pendingSize, data, size);
    m_pendingSize += size;
}

// Leaves the state untouched, so more bytes may still be added; a tail shorter than a word is
// folded one byte at a time.
std::uint64_t ContentSum::value() const
{
    std::uint64_t hash = m_hash;
    for (std::size_t i = 0; i < m_pendingSize; ++i)
        hash = (hash ^ m_pending[i]) * kSumPrime;
    return hash;
}

// The mark is the fixed text, then the content size, then the sum, both little-endian. With the
// text's 16 bytes that makes the 32 bytes the static_assert above checks.
BackupMark backupMark(std::uint64_t contentSize, std::uint64_t sum)
{
    BackupMark mark{};
    std::memcpy(mark.data(), kMarkText, kMarkTextSize);
    bytes::putU64LE(mark.data() + kSizeAt, contentSize);
    bytes::putU64LE(mark.data() + kSumAt, sum);
    return mark;
}

// The mark must sit in the last kBackupMarkSize bytes and name the size of everything before it.
// So a 100-byte copy is whole only as a 132-byte file with size 100 at offset 100, and a copy cut
// off before or within its mark fails. contentSize is set only on success; on failure `content`
// may hold a part.
bool backupIsWhole(int fd, std::uint64_t& contentSize, std::string* content)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < static_cast<off_t>(kBackupMarkSize))
        return false;
    const auto size = static_cast<std::uint64_t>(st.st_size) - kBackupMarkSize;
    BackupMark mark{};
    if (!readAt(fd, mark.data(), mark.size(), static_cast<off_t>(size)) ||
        std::memcmp(mark.data(), kMarkText, kMarkTextSize) != 0 ||
        bytes::getU64LE(mark.data() + kSizeAt) != size)
        return false;
    if (content) {
        content->clear();
        content->reserve(static_cast<std::size_t>(size));
    }
    ContentSum sum;
    std::vector<unsigned char> block(kWriteBlock);
    for (std::uint64_t offset = 0; offset < size;) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kWriteBlock, size - offset));
        if (!readAt(fd, block.data(), want, static_cast<off_t>(offset)))
            return false;
        sum.add(block.data(), want);
        if (content)
            content->append(reinterpret_cast<const char*>(block.data()), want);
        offset += want;
    }
    // The size alone does not prove the bytes: a copy whose content was written over after its
    // mark still fails here.
    if (sum.value() != bytes::getU64LE(mark.data() + kSumAt))
        return false;
    contentSize = size;
    return true;
}

// Removes a backup only when claimDeadFile yields a descriptor for it, and only when the copy is
// cut off or equal to the file now at `fileFd`. A whole copy with other content stays for the
// user.
bool removeDeadBackup(const std::string& path, int fileFd)
{
    const std::string folder = folderOf(path);
    const int folderFd = ::openat(AT_FDCWD, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return false;
    const std::string name = fileNameOf(path);
    const int fd = claimDeadFile(folderFd, name);
    std::uint64_t size = 0;
    const bool spent = fd >= 0 && (!backupIsWhole(fd, size) || holdsContentOf(fd, size, fileFd));
    const bool removed = spent && ::unlinkat(folderFd, name.c_str(), 0) == 0;
    if (fd >= 0)
        ::close(fd);
    ::close(folderFd);
    return removed;
}

// Each backup is tried on its own; one that cannot be claimed or removed does not stop the rest.
void removeSpentBackups(const std::string& target, int fileFd)
{
    for (const std::string& backup : backupsOf(target))
        removeDeadBackup(backup, fileFd);
}

} // namespace detail

std::vector<std::string> wholeBackupsOf(const std::string& path)
{
    // When `path` cannot be opened, no backup can match it, so every whole one is offered.
    const int fileFd = ::openat(AT_FDCWD, path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    std::vector<std::pair<timespec, std::string>> found;
    for (const std::string& backup : backupsOf(path)) {
        const int fd = openIdleBackup(backup);
        if (fd < 0)
            continue;
        std::uint64_t size = 0;
        struct stat st {};
        if (backupIsWhole(fd, size) && !(fileFd >= 0 && holdsContentOf(fd, size, fileFd)) &&
            ::fstat(fd, &st) == 0)
            found.emplace_back(st.st_mtim, backup);
        ::close(fd);
    }
    if (fileFd >= 0)
        ::close(fileFd);
    // Newest modification time first. The sort is stable, so copies with equal times keep
    // backupsOf's order, lowest number first.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first.tv_sec != b.first.tv_sec ? a.first.tv_sec > b.first.tv_sec
                                                : a.first.tv_nsec > b.first.tv_nsec;
    });
    std::vector<std::string> paths;
    for (auto& entry : found)
        paths.push_back(std::move(entry.second));
    return paths;
}

bool readBackup(const std::string& backup, std::string& content)
{
    const int fd = openIdleBackup(backup);
    if (fd < 0)
        return false;
    std::uint64_t size = 0;
    const bool whole = backupIsWhole(fd, size, &content);
    ::close(fd);
    // Clears the part already appended by backupIsWhole, so a failed read never hands back partial
    // content.
    if (!whole)
        content.clear();
    return whole;
}

// Unlike the cleanup after a save, this removes the copy whatever it holds, whole or not; only a
// copy claimDeadFile refuses stays.
bool removeBackup(const std::string& backup)
{
    const int folderFd = ::openat(AT_FDCWD, folderOf(backup).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return false;
    const std::string name = fileNameOf(backup);
    const int fd = claimDeadFile(folderFd, name);
    const bool removed = fd >= 0 && ::unlinkat(folderFd, name.c_str(), 0) == 0;
    if (fd >= 0)
        ::close(fd);
    ::close(folderFd);
    return removed;
}

} // namespace qrl
