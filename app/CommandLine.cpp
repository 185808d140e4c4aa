/*
 * Reads the program's command line with QCommandLineParser and tells the toolkit how much of it to
 * see. The toolkit's options are registered as hidden options, so they are accepted with their
 * values instead of failing as unknown. parse() checks help before version, and otherwise returns
 * the positional arguments as absolute paths. toolkitArgumentCount() walks the same value-taking
 * option list to find the "--" that ends the options.
 */
#include "CommandLine.h"

#include "AppTextIds.h"
#include "PlatformTextIds.h"
#include "StringTable.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace qrl::cmdline {

namespace {

// The toolkit's own options, which it takes out of the command line itself once it starts: those
// with a value, then those without.
constexpr const char* kToolkitValueOptions[] = {
    "platform",      "platformpluginpath",
    "platformtheme", "plugin",
    "qmljsdebugger", "qwindowgeometry",
    "qwindowicon",   "qwindowtitle",
    "session",       "style",
    "stylesheet",    "display",
    "geometry",      "title",
    "name",
};
// Options without a value; registering them keeps the parser from rejecting them.
constexpr const char* kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Used in every text printed, so the output shows this name rather than the path the program was
// started by.
QString programName()
{
    return qrl::text(qrl::ids::kAppName);
}

// True when `argument` is one of the toolkit's options that takes the next argument as its value.
bool takesValue(const QString& argument)
{
    // "-style=fusion" carries its value inline, so the next argument is not consumed; anything not
    // starting with a dash is never an option.
    if (!argument.startsWith(QLatin1Char('-')) || argument.contains(QLatin1Char('=')))
        return false;
    // Both "-style" and "--style" match. A bare "--" leaves an empty name, which matches nothing.
    const QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    return std::any_of(std::begin(kToolkitValueOptions), std::end(kToolkitValueOptions),
                       [&name](const char* option) { return name == QLatin1String(option); });
}

} // namespace

int toolkitArgumentCount(const QStringList& arguments)
{
    // Starts after the program's name. For {"prog", "-style", "--", "--", "a"}: index 1 takes the
    // next as its value, index 2 is skipped, and index 3 returns 3.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == QStringLiteral("--"))
            return static_cast<int>(i);
        if (takesValue(arguments.at(i)))
            ++i;
    }
    // With no ending "--", the toolkit sees every argument.
    return static_cast<int>(arguments.size());
}

CommandLine parse(const QStringList& arguments, const QString& version)
{
    QCommandLineParser parser;
    // The toolkit's options are words after a single dash ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(qrl::text(qrl::ids::kCommandLineDescription));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  qrl::text(qrl::ids::kCommandLineHelp));
    const QCommandLineOption showVersion({QStringLiteral("v"), QStringLiteral("version")},
                                         qrl::text(qrl::ids::kCommandLineVersion));
    parser.addOption(help);
    parser.addOption(showVersion);
    // The value name makes the parser consume the following argument as the option's value.
    for (const char* name : kToolkitValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kToolkitFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("projects"), qrl::text(qrl::ids::kCommandLineProjects),
                                 QStringLiteral("[projects...]"));

    CommandLine line;
    // Fails on an unknown option or a missing value; the text goes to the error output with status
    // 2.
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Exit;
        line.status = kUsageStatus;
        line.text = programName() + QStringLiteral(": ") + parser.errorText() + QLatin1Char('\n');
        return line;
    }
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Exit;
        // The usage line names the program, not the path it was started by.
        QString text = parser.helpText();
        const QString usage = QStringLiteral("Usage: ");
        // For "Usage: /usr/bin/q [options]", the text between the prefix and the next space is
        // replaced by the program's name. A missing space gives -1, and the text is then left
        // alone.
        const qsizetype end = text.indexOf(QLatin1Char(' '), usage.size());
        if (text.startsWith(usage) && end > 0)
            text.replace(usage.size(), end - usage.size(), programName());
        line.text = text;
        return line;
    }
    // Checked after help, so a line with both prints only the help.
    if (parser.isSet(showVersion)) {
        line.action = CommandLine::Action::Exit;
        line.text = programName() + QLatin1Char(' ') + version + QLatin1Char('\n');
        return line;
    }
    // Relative names resolve against the working directory at parse time; links are not followed.
    for (const QString& file : parser.positionalArguments())
        line.files.append(QFileInfo(file).absoluteFilePath());
    return line;
}

} // namespace qrl::cmdline
