// The earlier content of a project that a dead save left whole beside it, offered back when the
// project is opened (as an editor offers what a crash left), and let go once the user has saved.
#pragma once

#include <QString>

#include <string>

namespace qrl {

struct BackupChoice {
    bool open = true;    // false: the user cancelled the open
    QString backup;      // the copy whose content is opened; empty: the file as it is
    std::string content; // that content
};

// Before the project at `path` is read: for each whole copy of its earlier content that a dead
// save left (newest first), says so, naming the project and the copy, and asks whether to open
// that content instead. Nothing is removed here.
BackupChoice offerBackup(const QString& path);

// After the project whose copy `backup` the user opened was saved as its file: the copy goes.
void dropOpenedBackup(const QString& backup);

} // namespace qrl
