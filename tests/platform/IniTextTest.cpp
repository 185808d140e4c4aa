// The settings file made in memory must be byte for byte the file QSettings writes for the same
// values: other programs and earlier versions read it, and a value it cannot read back is lost.
#include "IniText.h"

#include "TempCwd.h"

#include <QSettings>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>

namespace {

using Values = QMap<QString, QVariant>;

QByteArray writtenByQSettings(const Values& values, const std::string& path)
{
    {
        QSettings out(QString::fromStdString(path), QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            out.setValue(it.key(), it.value());
    }
    return QByteArray::fromStdString(qrl::test::readFile(path));
}

void expectAsQSettings(const Values& values, const std::string& path)
{
    QByteArray made;
    ASSERT_TRUE(qrl::iniText(values, &made));
    EXPECT_EQ(made.toStdString(), writtenByQSettings(values, path).toStdString());
}

} // namespace

TEST(IniText, WritesWhatQSettingsWrites)
{
    // Names and texts QSettings escapes, quotes, marks or orders in a way of its own.
    const Values values{
        {QStringLiteral("Plain"), QStringLiteral("no group")},
        {QStringLiteral("General/Name"), QStringLiteral("a group named like the one without a name")},
        {QStringLiteral("File Mappings/Map #1"), QStringLiteral("ttf;FONT;True Type Font")},
        {QStringLiteral("File Mappings/Map #10"), QStringLiteral("a, b")},
        {QStringLiteral("File Mappings/map #2"), QStringLiteral("x=y")},
        {QStringLiteral("Settings/Last Project"), QStringLiteral(" /home/u/Projekt \"\u00e4\" \\x")},
        {QStringLiteral("Settings/version"), QStringLiteral("@1,0,0,1")},
        {QStringLiteral("Settings/@at"), QStringLiteral("@Variant(x)")},
        {QStringLiteral("Settings/Empty"), QString()},
        {QStringLiteral("Settings/Trailing"), QStringLiteral("space ")},
        {QStringLiteral("Settings/Controls"), QStringLiteral("\a\b\f\n\r\t\v\x01"
                                                             "1\x1f"
                                                             "fg\x7f")},
        {QStringLiteral("Settings/Zero"), QString(QChar::Null) + QStringLiteral("ab")},
        {QStringLiteral("Settings/Wide"), QStringLiteral("\u20ac \u00ff \U0001F600 \uFFFD")},
        {QStringLiteral("Settings/Nested/Name"), QStringLiteral("nested")},
        {QStringLiteral("\u00c4rger/\u0416 %"), QStringLiteral("keys")},
        {QStringLiteral("Zentrix Printers/Line\nbreak"), QStringLiteral("tab\there")},
        {QStringLiteral("Lists/Two"), QStringList{QStringLiteral("x"), QStringLiteral("y, z")}},
        {QStringLiteral("Lists/None"), QStringList{}},
        {QStringLiteral("Lists/At"), QStringList{QStringLiteral("@a"), QString()}},
    };
    qrl::test::TempDirectory dir;
    expectAsQSettings(values, dir.file("table.conf"));
    expectAsQSettings({}, dir.file("empty.conf"));

    // Random names and texts from the characters that matter, seeded so a failure repeats.
    const QString alphabet =
        QStringLiteral("aZ09_-. /\\;,=\"'@#%\t\n\r\x01\x1f\x7f\u00e4\u0416\u20ac") + QChar(QChar::Null);
    std::mt19937 random(36);
    auto text = [&](int most) {
        QString s;
        const int length = static_cast<int>(random() % static_cast<unsigned>(most + 1));
        for (int i = 0; i < length; ++i)
            s += alphabet.at(static_cast<qsizetype>(random() % static_cast<unsigned>(alphabet.size())));
        return s;
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        Values randomValues;
        for (int i = 0; i < 12; ++i) {
            // QSettings keys: no empty group, no '/' at either end or twice in a row.
            QString group = text(6).remove(QLatin1Char('/'));
            QString name = text(6).remove(QLatin1Char('/'));
            if (name.isEmpty())
                name = QStringLiteral("n");
            randomValues.insert(group.isEmpty() ? name : group + QLatin1Char('/') + name, text(10));
        }
        expectAsQSettings(randomValues, dir.file("random" + std::to_string(round) + ".conf"));
    }
}

TEST(IniText, LeavesOtherTypesToQSettings)
{
    QByteArray bytes("kept");
    EXPECT_FALSE(qrl::iniText({{QStringLiteral("S/n"), QVariant(3)}}, &bytes));
    EXPECT_EQ(bytes, QByteArray("kept"));
}
