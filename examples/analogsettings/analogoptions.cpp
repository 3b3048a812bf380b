/*
 * Parses the example's command line into AnalogOptions, which applyTo() later puts on a
 * TChannelReader. parse() returns either options to run with, or a Parsed with run false. That
 * Parsed holds help text for stdout or an error text with exit status 2 for stderr.
 */
#include "analogoptions.h"

#include "examples/analogsettings/channelreader.h"

#include <QCommandLineParser>

namespace {

const QString ProgramName = QStringLiteral("AnalogSettings");

// The error reads as "AnalogSettings: <error>", then a line pointing to --help.
AnalogOptions::Parsed stop(int status, const QString &error)
{
    AnalogOptions::Parsed parsed;
    parsed.run = false;
    parsed.status = status;
    parsed.error = QStringLiteral("%1: %2\nTry %1 --help for the options.\n").arg(ProgramName, error);
    return parsed;
}

} // namespace

void AnalogOptions::applyTo(TChannelReader &reader) const
{
    // Each listed channel is marked failing, and total failure is set from the flag either way.
    for (int channel : failingChannels)
        reader.setChannelFails(channel);
    reader.setTotalFailure(totalFailure);
}

AnalogOptions::Parsed AnalogOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows how to set up an NVA-1616 analog input card, lists the installed cards and "
                       "calibrates the card's A/D converter."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Lists these options."));
    const QCommandLineOption failChannel(
        QStringLiteral("fail-channel"),
        QStringLiteral("Channel <N> (0 to %1) gives no working reading during calibration. May be given more "
                       "than once.")
            .arg(TChannelReader::ChannelCount - 1),
        QStringLiteral("N"));
    const QCommandLineOption totalFailure(QStringLiteral("total-failure"),
                                          QStringLiteral("No channel gives a working reading during calibration."));
    parser.addOptions({help, failChannel, totalFailure});

    // parse(), unlike process(), returns false on unknown options or missing values instead of
    // exiting, and errorText() gives the message.
    if (!parser.parse(arguments))
        return stop(2, parser.errorText());
    // Help is checked before the channel values, so --help with a bad --fail-channel still prints
    // help.
    if (parser.isSet(help)) {
        Parsed parsed;
        parsed.run = false;
        // Without an application object Qt cannot know the program's name and leaves a
        // placeholder in the usage line.
        parsed.output = parser.helpText().replace(QStringLiteral("<executable_name>"), ProgramName);
        return parsed;
    }
    // parse() takes the first argument as the program name, so any further bare word is an error.
    if (!parser.positionalArguments().isEmpty())
        return stop(2, QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().constFirst()));

    Parsed parsed;
    for (const QString &value : parser.values(failChannel)) {
        bool isNumber = false;
        // The value is trimmed, so " 3" is accepted, and base 10 refuses forms like "0x3".
        const int channel = value.trimmed().toInt(&isNumber, 10);
        if (!isNumber || channel < 0 || channel >= TChannelReader::ChannelCount)
            return stop(2, QStringLiteral("--fail-channel takes a channel number from 0 to %1, not \"%2\"")
                               .arg(TChannelReader::ChannelCount - 1)
                               .arg(value));
        // Repeats are dropped, so "--fail-channel 3 --fail-channel 3" gives [3].
        if (!parsed.options.failingChannels.contains(channel))
            parsed.options.failingChannels.append(channel);
    }
    parsed.options.totalFailure = parser.isSet(totalFailure);
    return parsed;
}
