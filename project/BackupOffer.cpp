/*
 * Asks, one backup at a time, whether to open a backup left beside a project instead of the
 * project file, and removes the opened backup once the project has been saved.
 */
#include "BackupOffer.h"
#include "ProjectTextIds.h"

#include "AppContext.h"
#include "FileSave.h"
#include "StringTable.h"
#include "TextFormat.h"
#include "UserInterface.h"

#include <QFile>
#include <QFileInfo>

namespace qrl {

BackupChoice offerBackup(const QString& path)
{
    BackupChoice choice;
    for (const std::string& backup : wholeBackupsOf(nativePath(path))) {
        const QString backupName = QFile::decodeName(QByteArray::fromStdString(backup));
        const QString question =
            formatText(text(ids::kProjectBackupLeft), {QFileInfo(path).absoluteFilePath(), backupName});
        const Answer answer = ui().message(question, Buttons::YesNoCancel, Icon::Warning);
        // Cancel stops the whole open: no further backups are offered and the project file is not
        // read either.
        if (answer == Answer::Cancel) {
            choice.open = false;
            return choice;
        }
        if (answer != Answer::Yes)
            continue;
        // An unreadable backup is logged and skipped; the next backup is still offered.
        if (!readBackup(backup, choice.content)) {
            context().logText(1, formatText(QStringLiteral("Backup no longer whole: %s\r\n"), {backupName}));
            continue;
        }
        choice.backup = backupName;
        return choice;
    }
    return choice;
}

void dropOpenedBackup(const QString& backup)
{
    if (!backup.isEmpty())
        removeBackup(nativePath(backup));
}

} // namespace qrl
