/*
 * Maps the program's language ids to file-name suffixes and Qt languages through a fixed table,
 * and from them builds the paths of catalogues and help files and the program's locale. Each path
 * is found with findProgramFile and then checked under the program-file rule with
 * openTrustedProgramFile. A refused file gives an empty path, while a missing one keeps its path.
 * loadQtCatalogue then loads Qt's own translations for the chosen locale.
 */
#include "Language.h"

#include "ProgramFiles.h"

#include <QFileInfo>
#include <QTranslator>

#include <unistd.h>

#include <array>

namespace qrl {

namespace {
struct LanguageEntry {
    int id;
    const char* suffix;   // of the catalogue's and the help file's names
    QLocale::Language qt; // what Qt's own texts and formats are given in
};

constexpr std::array<LanguageEntry, 19> kLanguages{{
    {5, "Csy", QLocale::Czech},       {6, "Dan", QLocale::Danish},           {7, "Deu", QLocale::German},
    {8, "Ell", QLocale::Greek},       {10, "Esp", QLocale::Spanish},         {11, "Fin", QLocale::Finnish},
    {12, "Fra", QLocale::French},     {14, "Hun", QLocale::Hungarian},       {16, "Ita", QLocale::Italian},
    {19, "Nld", QLocale::Dutch},      {20, "Nor", QLocale::NorwegianBokmal}, {21, "Plk", QLocale::Polish},
    {22, "Ptg", QLocale::Portuguese}, {24, "Rom", QLocale::Romanian},        {26, "Hrv", QLocale::Croatian},
    {27, "Sky", QLocale::Slovak},     {28, "Sqi", QLocale::Albanian},        {29, "Sve", QLocale::Swedish},
    {31, "Trk", QLocale::Turkish},
}};

// Linear search of the 19 rows; nullptr for an id not in the table, such as 0 or 9.
const LanguageEntry* entryOf(int languageId)
{
    for (const LanguageEntry& entry : kLanguages)
        if (entry.id == languageId)
            return &entry;
    return nullptr;
}

// The file's path, empty when the one rule for program files refuses it (said in the log).
QString inDir(const QString& dir, const QString& name)
{
    const QString path = findProgramFile(dir, ProgramFileKind::Data, name);
    const QFileInfo found(path);
    const ProgramFileCheck check = openTrustedProgramFile(found.path(), found.fileName());
    if (check.fd >= 0)
        ::close(check.fd);
    // A missing file still yields its path (beside the program when no folder holds it); only a
    // file that is there and refused gives an empty string.
    if (check.used() || check.refusal == ProgramFileRefusal::Missing)
        return path;
    logRefusedProgramFile(check);
    return {};
}
} // namespace

QString languageSuffix(int languageId)
{
    const LanguageEntry* entry = entryOf(languageId);
    return entry ? QString::fromLatin1(entry->suffix) : QString();
}

QString languageCataloguePath(const QString& programDir, int languageId)
{
    const QString suffix = languageSuffix(languageId);
    // Example: id 7 gives "QrlynDeu.qm" looked up in programDir's data folders; id 0 gives an
    // empty string without touching the disk.
    return suffix.isEmpty() ? QString()
                            : inDir(programDir, QStringLiteral("Qrlyn") + suffix + QStringLiteral(".qm"));
}

QString languageHelpFilePath(const QString& programDir, int languageId)
{
    const QString suffix = languageSuffix(languageId);
    return suffix.isEmpty() ? QString()
                            : inDir(programDir, QStringLiteral("Qrlyn") + suffix + QStringLiteral(".html"));
}

QString defaultHelpFilePath(const QString& programPath)
{
    const QFileInfo program(programPath);
    return inDir(program.path(), program.fileName() + QStringLiteral(".html"));
}

QLocale programLocale(int languageId, QLocale::Territory territory)
{
    const LanguageEntry* entry = entryOf(languageId);
    // An unknown id falls back to English but keeps the given territory.
    return QLocale(entry ? entry->qt : QLocale::English, territory);
}

std::unique_ptr<QTranslator> loadQtCatalogue(const QLocale& locale, const QString& folder)
{
    // English and C get no translator; a load that finds no qtbase file for the locale in `folder`
    // also gives nullptr.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return nullptr;
    auto catalogue = std::make_unique<QTranslator>();
    if (!catalogue->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        return nullptr;
    return catalogue;
}

} // namespace qrl
