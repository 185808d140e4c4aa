#include "SettingsLock.h"

#include "FileSave.h"
#include "PlatformTextIds.h"
#include "StringTable.h"
#include "TextFormat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qrl {

namespace {

// Polls rather than sleeping between tries as QLockFile does (a tenth of a second, doubling), so
// that a short wait is short and a long one does not sleep past the other's release.
constexpr int kLockPollMs = 5;

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString userName(uid_t uid)
{
    const passwd* user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

// How old a lock file may be before it counts as left behind whatever it says: QLockFile's time.
constexpr qint64 kStaleLockMs = 30000;

enum class Stale { No, Removed, Stuck };

// The process and host a lock file at `fd` names: its first and third lines.
bool lockInfo(int fd, qint64* pid, QString* host)
{
    char buffer[1024];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    if (n <= 0)
        return false;
    const QList<QByteArray> lines = QByteArray(buffer, n).split('\n');
    if (lines.size() < 3)
        return false;
    bool number = false;
    *pid = lines[0].toLongLong(&number);
    *host = QString::fromUtf8(lines[2]);
    return number;
}

// Whether the program that left the lock file open at `fd` has ended: nobody holds the file's own
// lock, and its process is gone or the file is older than a lock may be while it is being made
// (between the file's making and its locking no flock is held yet).
bool holderEnded(int fd, const struct stat& st)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    qint64 pid = 0;
    QString host;
    const bool processGone = lockInfo(fd, &pid, &host) && host == QSysInfo::machineHostName() && pid > 0 &&
                             ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    const qint64 ageMs = QDateTime::fromSecsSinceEpoch(st.st_mtime).msecsTo(QDateTime::currentDateTime());
    return processGone || ageMs > kStaleLockMs;
}

// Removes the lock file at `path` when its program has ended. `stuck` says whose it is, where it
// lies and why it stays when this user may not remove it.
Stale removeEndedLock(const QString& path, QString* stuck)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: a pipe at the name must not hold the start.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat held;
    struct stat named;
    Stale result = Stale::No;
    bool ended = false;
    if (fd >= 0) {
        ended = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && holderEnded(fd, held) &&
                ::lstat(name.constData(), &named) == 0 && held.st_dev == named.st_dev &&
                held.st_ino == named.st_ino;
    } else if (errno == EACCES && ::lstat(name.constData(), &held) == 0 && S_ISREG(held.st_mode)) {
        // Another user's lock that this user may not even read (made under umask 077): its holder
        // cannot be asked, so it is judged by its age alone, as QLockFile judges a lock it cannot read.
        ended =
            QDateTime::fromSecsSinceEpoch(held.st_mtime).msecsTo(QDateTime::currentDateTime()) > kStaleLockMs;
    }
    if (ended) {
        // Removed while this flock is held: another program taking it over at the same moment
        // finds the name leading elsewhere by the time it has the flock.
        if (::unlink(name.constData()) == 0) {
            result = Stale::Removed;
        } else {
            const QString why = systemText(errno);
            *stuck = formatText(text(ids::kSettingsLockStuck),
                                {userName(held.st_uid), why, QFileInfo(path).absoluteFilePath()});
            result = Stale::Stuck;
        }
    }
    if (fd >= 0)
        ::close(fd);
    return result;
}

// Why no lock file can be made in `folder`.
WriteError lockFolderError(const QString& folder)
{
    const QStorageInfo disk(folder);
    if (disk.isReadOnly())
        return WriteError::ReadOnly;
    // Not even a block for the lock file's few bytes.
    constexpr qint64 kBlock = 4096;
    return disk.bytesAvailable() < kBlock ? WriteError::DiskFull : WriteError::Permission;
}

} // namespace

SettingsLockFile::SettingsLockFile(QString path) : m_path(std::move(path))
{
}

SettingsLockFile::~SettingsLockFile()
{
    if (m_fd < 0)
        return;
    // Removed while held, as an ended program's lock is taken over (removeEndedLock).
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

bool SettingsLockFile::tryLock()
{
    if (m_fd >= 0)
        return true;
    const QByteArray name = QFile::encodeName(m_path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        m_error = errno == EEXIST ? Error::Held : Error::CannotMake;
        return false;
    }
    // The locks QLockFile takes: a holder is known by them, whichever kind of program it is.
    struct flock range = {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    const QByteArray contents = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                QCoreApplication::applicationName().toUtf8() + '\n' +
                                QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() +
                                '\n' + QSysInfo::bootUniqueId() + '\n';
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fcntl(fd, F_SETLK, &range) == 0;
    if (!locked ||
        ::write(fd, contents.constData(), static_cast<size_t>(contents.size())) != contents.size()) {
        m_error = locked ? Error::CannotMake : Error::Held;
        ::unlink(name.constData());
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_error = Error::None;
    return true;
}

bool takeSettingsLock(SettingsLockFile& lock, const QString& settingsPath, int waitMs, QString* failure,
                      const std::function<bool(qint64 waitedMs)>& stop)
{
    const QString lockPath = settingsPath + QStringLiteral(".lock");
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (lock.tryLock())
            return true;
        if (lock.error() != SettingsLockFile::Error::Held) {
            const QString folder = QFileInfo(settingsPath).absolutePath();
            *failure = formatText(text(ids::kSettingsLockFolder),
                                  {writeFailureText(lockFolderError(folder), folder)});
            return false;
        }
        const Stale stale = removeEndedLock(lockPath, failure);
        if (stale == Stale::Removed)
            continue;
        if (stale == Stale::Stuck)
            return false;
        if (timer.elapsed() >= waitMs || (stop && stop(timer.elapsed()))) {
            *failure = formatText(text(ids::kSettingsLocked), {settingsPath});
            return false;
        }
        QThread::msleep(kLockPollMs);
    }
}

} // namespace qrl
