/*
 * Reads AnalogSettings' command line on top of the kit's ProgramCommandLine, adding options that
 * make chosen channels, or all of them, fail during calibration. parse() registers the two
 * options, lets the kit parse, then checks each --fail-channel value and keeps each channel once;
 * applyTo() passes the result on to a TChannelReader.
 */
#include "analogoptions.h"

#include "programs/analogsettings/analogform.h"
#include "programs/analogsettings/channelreader.h"

namespace {

// Copies the kit's outcome into the base part of a Parsed, leaving its options at their defaults.
AnalogOptions::Parsed from(const ProgramCommandLine::Outcome &outcome)
{
    AnalogOptions::Parsed parsed;
    static_cast<ProgramCommandLine::Outcome &>(parsed) = outcome;
    return parsed;
}

} // namespace

void AnalogOptions::applyTo(TChannelReader &reader) const
{
    for (int channel : failingChannels)
        reader.setChannelFails(channel);
    // Always set, so a false value also clears any total failure the reader had.
    reader.setTotalFailure(totalFailure);
}

AnalogOptions::Parsed AnalogOptions::parse(const QStringList &arguments)
{
    ProgramCommandLine commandLine(QStringLiteral("AnalogSettings"), analogSettingsDescription());
    const QCommandLineOption failChannel(
        QStringLiteral("fail-channel"),
        QStringLiteral("Channel <N> (0 to %1) gives no working reading during calibration. May be given more "
                       "than once.")
            .arg(TChannelReader::ChannelCount - 1),
        QStringLiteral("N"));
    const QCommandLineOption totalFailure(QStringLiteral("total-failure"),
                                          QStringLiteral("No channel gives a working reading during calibration."));
    commandLine.addOption(failChannel);
    commandLine.addOption(totalFailure);

    Parsed parsed = from(commandLine.parse(arguments));
    // Help, version or a kit parse error end here with default options.
    if (!parsed.run)
        return parsed;
    const QCommandLineParser &parser = commandLine.parser();
    for (const QString &value : parser.values(failChannel)) {
        bool isNumber = false;
        // Base 10 after trimming: " 7" is accepted, "0x7" and "7a" are not.
        const int channel = value.trimmed().toInt(&isNumber, 10);
        // The first bad value ends parsing with an error outcome; no later values are read.
        if (!isNumber || channel < 0 || channel >= TChannelReader::ChannelCount)
            return from(commandLine.error(QStringLiteral("--fail-channel takes a channel number from 0 to %1, not \"%2\"")
                                              .arg(TChannelReader::ChannelCount - 1)
                                              .arg(value)));
        // Repeats are dropped and the order of first appearance kept: "--fail-channel 3
        // --fail-channel 3" gives one entry.
        if (!parsed.options.failingChannels.contains(channel))
            parsed.options.failingChannels.append(channel);
    }
    parsed.options.totalFailure = parser.isSet(totalFailure);
    return parsed;
}
