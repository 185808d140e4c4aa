#pragma once

#include <QLocale>
#include <QString>

#include <memory>

class QTranslator;

namespace qrl {

// The three-letter suffix of a language id from the language table ("Deu" for 7), empty for an
// id outside it (0 and 9, English, are outside it too).
QString languageSuffix(int languageId);

// The catalogue of a language: "Qrlyn<suffix>.qm" among the program's data files (beside the
// program, else where an installation keeps them; ProgramFiles.h), by full path: beside the program
// when neither holds it. Empty when the id has no suffix, or when the file is there and the one rule
// for program files (ProgramFiles.h) refuses it.
QString languageCataloguePath(const QString& programDir, int languageId);

// The help file with a loaded catalogue: "Qrlyn<suffix>.html", looked for alike.
QString languageHelpFilePath(const QString& programDir, int languageId);

// The help file without one: the program's file name with ".html", looked for alike.
QString defaultHelpFilePath(const QString& programPath);

// The locale of the language the program speaks, for what Qt says and shows itself (its dialogs'
// buttons, file type names): the loaded catalogue's language `languageId`, or English (0, or an
// id outside the table) while none is loaded, whatever the desktop's language is. The desktop's
// `territory` stays where Qt knows it with that language (English in Germany measures in
// millimetres and writes 1,5), otherwise the language's own.
QLocale programLocale(int languageId, QLocale::Territory territory);

// Qt's own catalogue for a locale's language ("qtbase_de.qm") from `folder` (Qt's translations,
// QLibraryInfo::TranslationsPath, in the program). nullptr for English, which Qt speaks without
// one, and where the folder has none.
std::unique_ptr<QTranslator> loadQtCatalogue(const QLocale& locale, const QString& folder);

} // namespace qrl
