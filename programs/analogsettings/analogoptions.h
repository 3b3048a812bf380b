#pragma once

#include "setupctrls/programcommandline.h"

#include <QList>
#include <QStringList>

class TChannelReader;

// What AnalogSettings is told on its command line: channels that are to give no reading, so
// the calibration's failure handling can be tried without a broken card. Besides the kit's
// --help and --version, and Qt's own options:
//
//   --fail-channel N   channel N (0 to 15) gives no working reading; may be given again
//   --total-failure    no channel gives one
struct AnalogOptions
{
    QList<int> failingChannels;
    bool totalFailure = false;

    void applyTo(TChannelReader &reader) const;

    struct Parsed;
    // arguments: the program's name, then its arguments. Read before the application object
    // exists, so help and errors need no display.
    static Parsed parse(const QStringList &arguments);
};

// What a command line comes to: either run with its options, or end at once with a status and
// a text, help or the version for the standard output or an error for the error output.
struct AnalogOptions::Parsed : ProgramCommandLine::Outcome
{
    AnalogOptions options;
};
