// What the one writer's parts share (WholeFile.cpp, the save by a rename; WholeFileInPlace.cpp,
// the save in place; WholeFileBackup.cpp, the copies a save in place keeps): the names beside a file,
// the lock a running save holds, a backup's end mark, folder sync.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qrl::detail {

// Bytes gathered before each write call, and the block of a copy.
constexpr std::size_t kWriteBlock = 1 << 20;
constexpr mode_t kPrivateMode = 0600;

int errnoOr(int fallback);
std::string folderOf(const std::string& path);
std::string inFolder(const std::string& folder, const std::string& name);
std::string fileNameOf(const std::string& path);
// FNV-1a of `text`.
std::uint64_t nameHash(const std::string& text);

// Marks `fd`, a file this save has just made, as the file of a running save. Other saves see the
// lock and leave the file alone; it goes with the process, so what a dead save left is free. Waits
// while another save's sweep holds it for a moment: the caller then checks that its name still
// names the file (claimDeadFile may have removed it).
void holdSaveLock(int fd);

// Opens the file `name` in the folder `folderFd` and takes its save lock when no running save
// holds it and the name still names the opened file. The descriptor (the lock held), or -1.
int claimDeadFile(int folderFd, const std::string& name);

// The copies a save in place keeps of the earlier content: numbered from 1, beside `target` or,
// where its folder may not be written, in the temporary folder (named after the folder as well).
constexpr int kBackupLimit = 99;
std::string backupPath(const std::string& target, int number, bool inTemp);

// A backup ends with this mark once the earlier content is whole in it: a fixed text, the content's
// size and its checksum (both little-endian), written after the content and synced with it. A backup
// without a mark that its content matches was cut off: its save died before the file changed.
constexpr std::size_t kBackupMarkSize = 32;
using BackupMark = std::array<unsigned char, kBackupMarkSize>;

// The checksum of a backup's content, fed in pieces of any length.
class ContentSum {
public:
    void add(const unsigned char* data, std::size_t size);
    std::uint64_t value() const;

private:
    void addWord(std::uint64_t word);

    std::uint64_t m_hash = 14695981039346656037ULL;
    unsigned char m_pending[8] = {};
    std::size_t m_pendingSize = 0;
};

BackupMark backupMark(std::uint64_t contentSize, std::uint64_t sum);

// Reads exactly `size` bytes at `offset`. False with errno set (EIO at a short file).
bool readAt(int fd, unsigned char* data, std::size_t size, off_t offset);

// Whether the open backup `fd` is whole (see kBackupMarkSize); its content's size then, and the
// content itself into `content` when given.
bool backupIsWhole(int fd, std::uint64_t& contentSize, std::string* content = nullptr);

// Removes the backup at `path` when a dead save left it and nothing is lost with it: it was cut off,
// or it holds what the file `fileFd` holds. True when it went.
bool removeDeadBackup(const std::string& path, int fileFd);

// After a save of `target` succeeded: removes what removeDeadBackup() would of every backup of it,
// `fileFd` holding the new content.
void removeSpentBackups(const std::string& target, int fileFd);

// Makes the folder's entries (a rename, a new name) durable. A folder that cannot be opened for
// it (no read right) or a file system without folder sync is left to its own write-back.
void syncFolder(const std::string& folder);

} // namespace qrl::detail
