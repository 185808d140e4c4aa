/*
 * Locates the program's own files and decides whether one may be used. programFileFolders gives
 * the search folders: beside the program, then one installed folder chosen by kind from build-time
 * relative paths. findProgramFile and openProgramFile take the first folder that holds the name.
 * openTrustedProgramFile walks from the base folder to the file by descriptors, judging each
 * folder with isSafeFolder and the file with judgeFile, and hands back an open descriptor only
 * when all pass. Refusals and an open program folder are logged once per key through a
 * process-wide set.
 */
#include "ProgramFiles.h"

#include "AppContext.h"
#include "PlatformTextIds.h"
#include "StringTable.h"
#include "TextFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The installed folders relative to the program's bin/ folder, given by the build from the install
// layout; a build without them looks beside the program only.
#ifndef QUORLYN_DATA_FROM_BIN
#define QUORLYN_DATA_FROM_BIN ""
#endif
#ifndef QUORLYN_PRIVATE_LIB_FROM_BIN
#define QUORLYN_PRIVATE_LIB_FROM_BIN ""
#endif

namespace qrl {

namespace {

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool ownerTrusted(const struct stat& st)
{
    // Trusted owner means the effective user or root (uid 0).
    return st.st_uid == ::geteuid() || st.st_uid == 0;
}

ProgramFileRefusal judgeFile(const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return ProgramFileRefusal::NotPlainFile;
    if (!ownerTrusted(st))
        return ProgramFileRefusal::AnotherUsers;
    // The order of checks decides the reason given: a non-regular file is NotPlainFile even when
    // another user owns it.
    return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 ? ProgramFileRefusal::OthersMayWrite
                                                   : ProgramFileRefusal::None;
}

// As sshd's strict modes and sudo judge a folder on a path, with the sticky bit: in such a folder
// others may add names but neither remove nor rename this user's or root's.
bool isSafeFolder(const struct stat& st)
{
    // A group- or world-writable folder passes only with the sticky bit: mode 1777 owned by root
    // passes, 0775 owned by this user fails.
    return S_ISDIR(st.st_mode) && ownerTrusted(st) &&
           ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0);
}

// True the first time for `key` in this run.
bool sayOnce(const QString& key)
{
    // Shared by file and folder messages; folder keys end in '/', so they do not collide with a
    // file path of the same text.
    static QSet<QString> said;
    if (said.contains(key))
        return false;
    said.insert(key);
    return true;
}

} // namespace

QStringList programFileFolders(const QString& programDirectory, ProgramFileKind kind)
{
    if (programDirectory.isEmpty())
        return {};
    const QString beside = withSlash(programDirectory);
    // Executables use the private library folder, Settings and Data the data folder; an empty
    // macro adds no second folder.
    const char* installed =
        kind == ProgramFileKind::Executables ? QUORLYN_PRIVATE_LIB_FROM_BIN : QUORLYN_DATA_FROM_BIN;
    QStringList folders{beside};
    // Example: program "/usr/bin" and installed "../share/quorlyn32" give "/usr/share/quorlyn32/"
    // after cleanPath.
    if (*installed)
        folders.append(withSlash(QDir::cleanPath(beside + QString::fromLatin1(installed))));
    return folders;
}

QString findProgramFile(const QString& programDirectory, ProgramFileKind kind, const QString& name)
{
    const QStringList folders = programFileFolders(programDirectory, kind);
    for (const QString& folder : folders) {
        const QString path = folder + name;
        if (QFileInfo::exists(path))
            return path;
    }
    // With no folders the bare name comes back, which resolves against the current directory.
    return folders.isEmpty() ? name : folders.front() + name;
}

bool isInstalledProgramFolder(const QString& programDirectory)
{
    const QStringList folders = programFileFolders(programDirectory, ProgramFileKind::Executables);
    // Only the second folder's existence decides; a build without the macro has one folder and so
    // never counts as installed.
    return folders.size() > 1 && QFileInfo(folders.back()).isDir();
}

bool isTrustedProgramFile(int fd)
{
    struct stat st;
    return fd >= 0 && ::fstat(fd, &st) == 0 && judgeFile(st) == ProgramFileRefusal::None;
}

ProgramFileCheck openTrustedProgramFile(const QString& base, const QString& name)
{
    ProgramFileCheck check;
    QString folder = QDir::cleanPath(base);
    check.path = withSlash(folder) + name;
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // An empty name, or one of slashes only, leaves the refusal Missing with no descriptor.
    if (parts.isEmpty())
        return check;
    int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Each folder is opened and judged on its descriptor, and the next is reached with openat from
    // it, so a folder swapped after its check is never walked into; a failed openat ends the loop
    // with the refusal still Missing.
    for (qsizetype i = 0; dirFd >= 0; ++i) {
        struct stat st;
        // `base` itself is judged too, so a program folder others may write refuses every file
        // below it.
        if (::fstat(dirFd, &st) != 0 || !isSafeFolder(st)) {
            check.refusal = ProgramFileRefusal::FolderOnTheWay;
            check.folder = folder;
            break;
        }
        const QByteArray part = QFile::encodeName(parts[i]);
        if (i + 1 == parts.size()) {
            // O_NONBLOCK: a pipe at the name must not hold the check.
            const int fd = ::openat(dirFd, part.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            // If open or fstat fails the refusal stays Missing and a descriptor that was opened is
            // closed below.
            if (fd >= 0 && ::fstat(fd, &st) == 0)
                check.refusal = judgeFile(st);
            // Only a used file keeps its descriptor, which passes to the caller.
            if (check.used())
                check.fd = fd;
            else if (fd >= 0)
                ::close(fd);
            break;
        }
        const int next = ::openat(dirFd, part.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(dirFd);
        dirFd = next;
        // Tracks the path walked so far, so a refused folder can be named.
        folder += QLatin1Char('/') + parts[i];
    }
    if (dirFd >= 0)
        ::close(dirFd);
    return check;
}

ProgramFileCheck openProgramFile(const QString& programDirectory, ProgramFileKind kind, const QString& name)
{
    const QStringList folders = programFileFolders(programDirectory, kind);
    for (const QString& folder : folders) {
        // The first folder where the name exists decides, even when the file is refused there;
        // later folders are not tried.
        if (!QFileInfo::exists(folder + name))
            continue;
        ProgramFileCheck check = openTrustedProgramFile(folder, name);
        logRefusedProgramFile(check);
        return check;
    }
    ProgramFileCheck missing;
    // Nothing found: the path beside the program, refusal Missing, fd -1.
    missing.path = folders.isEmpty() ? name : folders.front() + name;
    return missing;
}

QString refusalText(const ProgramFileCheck& check)
{
    switch (check.refusal) {
    case ProgramFileRefusal::None:
    // Used and missing files have no reason to give.
    case ProgramFileRefusal::Missing:
        break;
    case ProgramFileRefusal::NotPlainFile:
        return text(ids::kProgramFileNotPlain);
    case ProgramFileRefusal::AnotherUsers:
        return text(ids::kProgramFileAnotherUsers);
    case ProgramFileRefusal::OthersMayWrite:
        return text(ids::kProgramFileOthersMayWrite);
    case ProgramFileRefusal::FolderOnTheWay:
        return formatText(text(ids::kProgramFileFolderOpen), {QDir::toNativeSeparators(check.folder)});
    }
    return {};
}

void logRefusedProgramFile(const ProgramFileCheck& check)
{
    // Used or missing files are never logged; a refused path is logged at most once per run.
    if (check.used() || check.refusal == ProgramFileRefusal::Missing || !sayOnce(check.path))
        return;
    context().logText(1, formatText(text(ids::kProgramFileNotUsed),
                                    {QDir::toNativeSeparators(check.path), refusalText(check)}) +
                             QStringLiteral("\r\n"));
}

bool logProgramFolderOpenToOthers(const QString& programDirectory)
{
    struct stat st;
    const QString folder = QDir::cleanPath(programDirectory);
    // Logs only when the folder exists, fails isSafeFolder and was not said before; stat follows a
    // link and judges the folder it leads to.
    if (programDirectory.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &st) != 0 ||
        isSafeFolder(st) || !sayOnce(folder + QLatin1Char('/')))
        return false;
    context().logText(1, formatText(text(ids::kProgramFolderOpen), {QDir::toNativeSeparators(folder)}) +
                             QStringLiteral("\r\n"));
    return true;
}

} // namespace qrl
