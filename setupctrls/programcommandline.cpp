#include "programcommandline.h"

#include <QFileInfo>

#include <cstdio>

namespace {

// Qt's standard options as its application objects take them (a second leading dash is
// allowed): those that take the next argument as their value, those that stand alone, and
// those written with an equals sign.
const QStringList &qtValueOptions()
{
    static const QStringList names{
        QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),   QStringLiteral("qwindowgeometry"),    QStringLiteral("geometry"),
        QStringLiteral("qwindowtitle"), QStringLiteral("title"),          QStringLiteral("qwindowicon"),
        QStringLiteral("icon"),     QStringLiteral("session"),            QStringLiteral("display"),
        QStringLiteral("name"),     QStringLiteral("style"),              QStringLiteral("stylesheet"),
    };
    return names;
}

const QStringList &qtFlagOptions()
{
    static const QStringList names{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                   QStringLiteral("testability"), QStringLiteral("nograb"),
                                   QStringLiteral("dograb")};
    return names;
}

const QStringList &qtAssignedOptions()
{
    static const QStringList prefixes{QStringLiteral("style="), QStringLiteral("stylesheet="),
                                      QStringLiteral("qmljsdebugger=")};
    return prefixes;
}

// The option's name without its dashes, or empty when the argument is no single- or
// double-dash option.
QString optionName(const QString &argument)
{
    if (argument.startsWith(QLatin1String("--")))
        return argument.mid(2);
    if (argument.startsWith(QLatin1Char('-')))
        return argument.mid(1);
    return QString();
}

} // namespace

int ProgramCommandLine::Outcome::report() const
{
    std::fputs(output.toLocal8Bit().constData(), stdout);
    std::fputs(error.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
    return status;
}

ProgramCommandLine::ProgramCommandLine(QString programName, QString description, QString version)
    : m_programName(std::move(programName))
    , m_version(version.isEmpty() ? projectVersion() : std::move(version))
    , m_help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Lists these options."))
    , m_versionOption({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Tells the program's version."))
    , m_layoutOption(QStringLiteral("layout"),
                     QStringLiteral("Builds the main form from the stored layout <file> instead of the bundled one."),
                     QStringLiteral("file"))
{
    m_parser.setApplicationDescription(description);
    // "-platform" given wrongly is one unknown option, not eight unknown letters.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addOption(m_help);
    m_parser.addOption(m_versionOption);
    m_parser.addOption(m_layoutOption);
}

void ProgramCommandLine::addOption(const QCommandLineOption &option)
{
    m_parser.addOption(option);
}

QString ProgramCommandLine::projectVersion()
{
    return QStringLiteral(SETTINGS_VERSION);
}

QStringList ProgramCommandLine::withoutQtOptions(const QStringList &arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const QString name = i == 0 ? QString() : optionName(argument);
        // Qt takes a value option only when a value follows it.
        if (qtValueOptions().contains(name) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        if (qtFlagOptions().contains(name))
            continue;
        bool assigned = false;
        for (const QString &prefix : qtAssignedOptions())
            assigned = assigned || name.startsWith(prefix);
        if (!assigned)
            kept << argument;
    }
    return kept;
}

ProgramCommandLine::Outcome ProgramCommandLine::error(const QString &text) const
{
    Outcome outcome;
    outcome.run = false;
    outcome.status = 2;
    outcome.error = QStringLiteral("%1: %2\nTry %1 --help for the options.\n").arg(m_programName, text);
    return outcome;
}

ProgramCommandLine::Outcome ProgramCommandLine::parse(const QStringList &arguments)
{
    if (!m_parser.parse(withoutQtOptions(arguments)))
        return error(m_parser.errorText());
    if (m_parser.isSet(m_help)) {
        Outcome outcome;
        outcome.run = false;
        // Without an application object Qt cannot know the program's name and leaves a
        // placeholder in the usage line.
        outcome.output = m_parser.helpText().replace(QStringLiteral("<executable_name>"), m_programName)
            + QStringLiteral("\nQt's standard options work too, among them -platform <name>, -style <style>,\n"
                             "-geometry <width>x<height>+<x>+<y>, -display <display> and -reverse.\n");
        return outcome;
    }
    if (m_parser.isSet(m_versionOption)) {
        Outcome outcome;
        outcome.run = false;
        outcome.output = m_programName + QLatin1Char(' ') + m_version + QLatin1Char('\n');
        return outcome;
    }
    if (!m_parser.positionalArguments().isEmpty())
        return error(QStringLiteral("unexpected argument \"%1\"").arg(m_parser.positionalArguments().constFirst()));
    Outcome outcome;
    if (m_parser.isSet(m_layoutOption)) {
        // Whether the file is there and a layout is the layout reader's to say, as for the
        // bundled one, once the program runs.
        const QString layout = m_parser.value(m_layoutOption);
        if (layout.isEmpty())
            return error(QStringLiteral("--layout takes the path of a layout file"));
        outcome.layoutPath = QFileInfo(layout).absoluteFilePath();
    }
    return outcome;
}

ProgramCommandLine::Outcome ProgramCommandLine::parse(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return parse(arguments);
}
