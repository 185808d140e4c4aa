#pragma once

#include <QString>
#include <QStringList>

namespace qrl {

// The program's own files: the settings file Quorlyn32.ini, the language catalogues, the help files,
// the printer tools' data file, the libraries and the companion programs' Tools/ folder. A build tree
// or a copied folder keeps them beside the program; an installed program finds them in the system's
// folders for each kind, reached from the program's folder (bin/) by relative paths, so that an
// installation can be moved as a whole.
enum class ProgramFileKind {
    Settings, // Quorlyn32.ini: beside the program, then share/quorlyn32/
    Data,     // read-only data (catalogues, help files, tool data): beside the program, then share/quorlyn32/
    Executables // the libraries and Tools/: beside the program, then the private library folder
};

// The folders searched for files of `kind`, first to last, each ending in '/': `programDirectory`
// (the program's folder, with or without its final '/') first, then the installed places beside it.
// An empty program directory gives no folder.
QStringList programFileFolders(const QString& programDirectory, ProgramFileKind kind);

// The path of `name` (which may hold a subfolder, "Tools/x/y") in the first folder that holds it;
// the path beside the program when none does. Only looks; trusting what it finds is the caller's.
QString findProgramFile(const QString& programDirectory, ProgramFileKind kind, const QString& name);

// True when the program at `programDirectory` lies in the installed tree (its private library
// folder stands where the installed layout puts it), false for a build tree or a copied folder,
// which keep everything beside the program. An installed program writes nothing beside itself.
bool isInstalledProgramFolder(const QString& programDirectory);

// The one rule for a program file that decides what the program does (the settings file
// Quorlyn32.ini, the language catalogues and help files, the printer tools' data, the companion
// programs): it is used only when it is a plain file of this user's or root's that neither its group
// nor others may write, and no folder on the way to it from the folder it was looked for in (the
// program's folder, or the installed share or private library folder) may be changed by anyone
// else: each is this user's or root's, and neither its group nor others may write it unless its
// sticky bit keeps them to their own names. Anyone else's file, or one others may exchange, would
// decide what the program does for this user.
enum class ProgramFileRefusal {
    None,
    Missing,        // nothing at the name, or it cannot be opened
    NotPlainFile,   // a folder, a pipe or a device
    AnotherUsers,   // neither this user's nor root's
    OthersMayWrite, // its group or others may write it
    FolderOnTheWay, // a folder on the way may be changed by someone else
};

struct ProgramFileCheck {
    QString path; // the file judged
    int fd = -1;  // open for reading when used; the caller owns and closes it
    ProgramFileRefusal refusal = ProgramFileRefusal::Missing;
    QString folder; // the folder on the way that was refused

    bool used() const { return refusal == ProgramFileRefusal::None; }
};

// Judges the file open at `fd` by itself (plain, this user's or root's, written by no one else).
bool isTrustedProgramFile(int fd);

// Opens `name` (which may hold subfolders, "Tools/x/y") below the folder `base` and judges it:
// `base` and every folder below it on the way are opened one by one and judged on the open handle,
// the file too, so that nothing exchanged between a check and an open is used. A link is judged by
// what it leads to.
ProgramFileCheck openTrustedProgramFile(const QString& base, const QString& name);

// Finds `name` as findProgramFile does and opens it under the one rule from the folder that holds
// it. A file that is there and refused is said once in the log, with its name and why.
ProgramFileCheck openProgramFile(const QString& programDirectory, ProgramFileKind kind, const QString& name);

// Says once in the log that `check` (a file refused) is not used, with its name and why.
void logRefusedProgramFile(const ProgramFileCheck& check);
// Why a file is refused, in a few words (empty for a used or missing file).
QString refusalText(const ProgramFileCheck& check);

// Says once in the log when the program's folder may be changed by others: the program, its
// libraries and everything beside it could be exchanged by them. True when it was said.
bool logProgramFolderOpenToOthers(const QString& programDirectory);

} // namespace qrl
