/*
 * Tests the language table: a language id gives a three-letter suffix, the suffix builds the Qt
 * catalogue and help file paths inside a given program folder, and the program's locale takes its
 * language from the id while keeping the desktop's territory. Ids outside the table give empty
 * suffixes and paths rather than failing.
 */
#include "Language.h"
#include "TempCwd.h"

#include <QTranslator>

#include <gtest/gtest.h>

TEST(Language, TableGivesCatalogueAndHelpFileBesideTheProgram)
{
    EXPECT_EQ(qrl::languageSuffix(7), QStringLiteral("Deu"));
    EXPECT_EQ(qrl::languageSuffix(31), QStringLiteral("Trk"));
    // Each of these ids, 9 included, has no suffix, so callers get an empty string rather than an
    // error.
    for (int outside : {0, 9, 1, 13, 32, -1})
        EXPECT_TRUE(qrl::languageSuffix(outside).isEmpty()) << outside;
    EXPECT_EQ(qrl::languageCataloguePath("/opt/q", 7), QStringLiteral("/opt/q/QrlynDeu.qm"));
    // A folder that already ends in a separator still gives a single one before the file name.
    EXPECT_EQ(qrl::languageHelpFilePath("/opt/q/", 12), QStringLiteral("/opt/q/QrlynFra.html"));
    EXPECT_TRUE(qrl::languageCataloguePath("/opt/q", 9).isEmpty());
    // The help path is the program path with ".html" appended.
    EXPECT_EQ(qrl::defaultHelpFilePath("/opt/q/Quorlyn32"), QStringLiteral("/opt/q/Quorlyn32.html"));
}

TEST(Language, QtSpeaksTheProgramsLanguageInTheDesktopsTerritory)
{
    struct Case {
        int languageId;
        QLocale::Territory territory;
        QLocale::Language language;
        QLocale::Territory kept;
    };
    // The kept field is the territory expected back; AnyTerritory marks a case whose territory is
    // left unchecked.
    const Case cases[] = {
        {0, QLocale::Germany, QLocale::English, QLocale::Germany}, // English, measured in millimetres
        {9, QLocale::UnitedStates, QLocale::English, QLocale::UnitedStates},
        {13, QLocale::France, QLocale::English, QLocale::AnyTerritory}, // outside the table
        {7, QLocale::Germany, QLocale::German, QLocale::Germany},
        {12, QLocale::Canada, QLocale::French, QLocale::Canada},
        {20, QLocale::Norway, QLocale::NorwegianBokmal, QLocale::Norway},
    };
    for (const Case& c : cases) {
        const QLocale locale = qrl::programLocale(c.languageId, c.territory);
        EXPECT_EQ(locale.language(), c.language) << c.languageId;
        // Only the language is compared for an id outside the table.
        if (c.kept != QLocale::AnyTerritory) {
            EXPECT_EQ(locale.territory(), c.kept) << c.languageId;
        }
    }
    // Keeping the territory keeps its units: English in Germany still measures metric.
    EXPECT_EQ(qrl::programLocale(0, QLocale::Germany).measurementSystem(), QLocale::MetricSystem);

    // English needs no catalogue of Qt's; another language takes it from the folder given.
    qrl::test::TempDirectory dir;
    EXPECT_EQ(
        qrl::loadQtCatalogue(QLocale(QLocale::English, QLocale::Germany), QString::fromStdString(dir.path())),
        nullptr);
    // The temporary folder is empty, so a non-English locale finds no catalogue and gets null.
    EXPECT_EQ(qrl::loadQtCatalogue(QLocale(QLocale::German), QString::fromStdString(dir.path())), nullptr);
}
