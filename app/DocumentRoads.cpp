/*
 * Builds a project window's title, numbers windows that show the same file, saves a project and
 * adds it to the recent-file list, and asks before a modified project closes. mayClose sends a Yes
 * answer through saveProject, so the project closes only after a save that went through.
 */
#include "DocumentRoads.h"

#include "AppTextIds.h"
#include "CQuorlyn32App.h"
#include "CQuorlyn32Doc.h"
#include "FileStamp.h"
#include "StringTable.h"
#include "TextFormat.h"
#include "UserInterface.h"

#include <QFileInfo>

namespace qrl::docroads {

namespace {

QString baseTitle(const CQuorlyn32Doc& doc)
{
    return doc.GetPathName().isEmpty() ? qrl::text(qrl::ids::kUntitled)
                                       : QFileInfo(doc.GetPathName()).fileName();
}

} // namespace

QString projectTitle(const CQuorlyn32Doc& doc, int windowNumber)
{
    // For example, "plan.q" in window 2 while modified gives "plan.q:2*"; a number of 0 or below
    // adds nothing.
    const QString number = windowNumber > 0 ? QStringLiteral(":%1").arg(windowNumber) : QString();
    return baseTitle(doc) + number + (doc.IsModified() ? QStringLiteral("*") : QString());
}

std::vector<int> windowNumbers(const QStringList& paths)
{
    std::vector<int> numbers(static_cast<std::size_t>(paths.size()), 0);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // A window numbered while its file's earlier window was scanned is skipped, so each group
        // is numbered once.
        if (numbers[static_cast<std::size_t>(i)] != 0)
            continue;
        int count = 0;
        for (qsizetype j = i + 1; j < paths.size(); ++j)
            if (numbers[static_cast<std::size_t>(j)] == 0 && sameFile(paths[i], paths[j]))
                numbers[static_cast<std::size_t>(j)] = ++count + 1;
        if (count > 0)
            numbers[static_cast<std::size_t>(i)] = 1;
    }
    return numbers;
}

bool saveProject(CQuorlyn32Doc& doc, bool saveAs)
{
    const bool saved = saveAs ? doc.OnFileSaveAs() : doc.OnFileSave();
    if (saved)
        theApp().recentFiles().add(doc.GetPathName());
    return saved;
}

bool mayClose(CQuorlyn32Doc& doc)
{
    if (!doc.IsModified())
        return true;
    const QString question = qrl::formatText(qrl::text(qrl::ids::kSaveChangesQuestion), {baseTitle(doc)});
    switch (qrl::ui().message(question, qrl::Buttons::YesNoCancel, qrl::Icon::Warning)) {
    case qrl::Answer::Yes:
        // The project closes only when saveProject reports it saved.
        return saveProject(doc);
    case qrl::Answer::No:
        return true;
    // Cancel, or any other answer, keeps the project open.
    default:
        return false;
    }
}

} // namespace qrl::docroads
