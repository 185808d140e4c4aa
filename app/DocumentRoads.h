#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class CQuorlyn32Doc;

// What the program's windows do with a whole project: its title, saving it, and the question
// before a modified project is closed.
namespace qrl::docroads {

// The file name of the project ("Untitled" before it was saved), then ":<windowNumber>" where the
// number is not 0, and "*" while it is modified.
QString projectTitle(const CQuorlyn32Doc& doc, int windowNumber = 0);
// The numbers of project windows that show the files `paths` (in the order the windows were
// made): 0 for a window alone on its file or on none, 1, 2, ... in order for the windows on one
// file, so that each carries a title of its own.
std::vector<int> windowNumbers(const QStringList& paths);
// Saves the project under its name, or asks for one (`saveAs`, or a project never saved); the
// saved path joins the recent-file list. False when nothing was saved.
bool saveProject(CQuorlyn32Doc& doc, bool saveAs = false);
// Before a project closes: a modified one asks whether to save it (Yes saves, No drops the
// changes, Cancel keeps it open). True when the project may close.
bool mayClose(CQuorlyn32Doc& doc);

} // namespace qrl::docroads
