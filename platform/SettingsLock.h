#pragma once

#include <QString>

#include <functional>

namespace qrl {

// The settings file's lock file, made as QLockFile makes one (its contents: process id, program,
// host; and the flock and fcntl lock every holder takes on it), so that a program of an earlier
// build, which uses QLockFile, and this one keep each other out. Unlike QLockFile it is not synced:
// it lives only while its program runs, and one a crash left on disk is a stale lock, taken over by
// takeSettingsLock. Released (removed) when destroyed.
class SettingsLockFile {
public:
    enum class Error { None, Held, CannotMake };

    explicit SettingsLockFile(QString path);
    ~SettingsLockFile();
    SettingsLockFile(const SettingsLockFile&) = delete;
    SettingsLockFile& operator=(const SettingsLockFile&) = delete;

    // Makes the lock file; false with error() Held when it exists, CannotMake when it cannot be made.
    bool tryLock();
    Error error() const { return m_error; }
    const QString& path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
    Error m_error = Error::None;
};

// Takes `lock`, the lock file of the settings file at `settingsPath`, waiting up to `waitMs` for
// another running program that holds it; true when taken.
//
// A lock whose program has ended is taken over at once, whoever owns the lock file, as long as this
// user may remove it: its program is gone when nobody holds the file's own lock (the one every
// holder takes on it) and its process is gone or the file is older than the lock's stale time.
// (QLockFile alone takes over only the locks it may open for writing, that is this user's own.)
//
// On false, `failure` says why: while another program holds it (lock.error() is
// SettingsLockFile::Error::Held), that it keeps the settings file locked, or, for an ended program's
// lock this user may not remove, whose lock it is and where it lies; when the lock file cannot be
// made, why, naming the settings folder.
//
// `stop`, when given, is asked between tries with the milliseconds waited so far: true ends the
// wait early as if `waitMs` had passed.
bool takeSettingsLock(SettingsLockFile& lock, const QString& settingsPath, int waitMs, QString* failure,
                      const std::function<bool(qint64 waitedMs)>& stop = {});

} // namespace qrl
