#pragma once

#include <QString>

#include <functional>

class QLockFile;

namespace qrl {

// Takes `lock`, the lock file of the settings file at `settingsPath`, waiting up to `waitMs` for
// another running program that holds it; true when taken.
//
// A lock whose program has ended is taken over at once, whoever owns the lock file, as long as this
// user may remove it: its program is gone when nobody holds the file's own lock (the one every
// holder takes on it) and its process is gone or the file is older than the lock's stale time.
// (QLockFile alone takes over only the locks it may open for writing, that is this user's own.)
//
// On false, `failure` says why: while another program holds it (lock.error() is
// QLockFile::LockFailedError), that it keeps the settings file locked, or, for an ended program's
// lock this user may not remove, whose lock it is and where it lies; when the lock file cannot be
// made, why, naming the settings folder.
//
// `stop`, when given, is asked between tries with the milliseconds waited so far: true ends the
// wait early as if `waitMs` had passed.
bool takeSettingsLock(QLockFile& lock, const QString& settingsPath, int waitMs, QString* failure,
                      const std::function<bool(qint64 waitedMs)>& stop = {});

} // namespace qrl
