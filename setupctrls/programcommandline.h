#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// A card program's command line, read before the application object exists, so that --help,
// --version and mistakes need no display and open no window. Qt's own options (-platform,
// -style, -geometry, -display, ...) are left in place for the application object, which takes
// them; the rest is the program's: -h/--help, -v/--version, --layout <file> (the main form from
// that stored layout instead of the bundled one: an author tries an edited layout with the
// program's own code), and what the program adds.
//
//     ProgramCommandLine commandLine(QStringLiteral("MySettings"), QStringLiteral("Sets up the card."));
//     const ProgramCommandLine::Outcome outcome = commandLine.parse(argc, argv);
//     if (!outcome.run)
//         return outcome.report();
class ProgramCommandLine
{
public:
    // What a command line comes to: either run (with the parser holding the program's options),
    // or end at once with a status and a text: help or the version for the standard output
    // (status 0), or an error for the error output (status 2).
    struct Outcome
    {
        bool run = true;
        int status = 0;
        QString output;
        QString error;
        // --layout: the layout file, absolute; empty for the bundled layout.
        QString layoutPath;
        // Writes the texts to their outputs and returns the status, for main().
        int report() const;
    };

    // version: empty for the project's own, the one its build gives every program.
    ProgramCommandLine(QString programName, QString description, QString version = QString());

    const QString &programName() const { return m_programName; }
    const QString &version() const { return m_version; }

    // The program's own options, added before parse().
    void addOption(const QCommandLineOption &option);
    // After parse(): what the program's options say.
    const QCommandLineParser &parser() const { return m_parser; }

    // arguments: the program's path, then its arguments.
    Outcome parse(const QStringList &arguments);
    Outcome parse(int argc, char **argv);

    // Ends with status 2 and the error, as a mistake on the command line does.
    Outcome error(const QString &text) const;

    // The arguments without the options that Qt's application object takes itself, and without
    // their values.
    static QStringList withoutQtOptions(const QStringList &arguments);
    // The version the project's build gives its programs.
    static QString projectVersion();

private:
    QString m_programName;
    QString m_version;
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_versionOption;
    QCommandLineOption m_layoutOption;
};
