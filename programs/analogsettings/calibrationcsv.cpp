/*
 * Turns a CalibrationRecord into CSV text. Small helpers format numbers, volts and the UTC offset,
 * and csvField, csvText and csvRow quote fields and join them into rows. writeCalibrationRecordCsv
 * builds the summary, statistics and readings blocks in one QString, converts it to UTF-8 and
 * writes it to the device after every hundredth pass and at the end. After a failed write, the
 * pass loop stops and later flushes write nothing. calibrationRecordCsv runs the same writer into
 * memory, and recordFileName and recordRangeName name the file and the range.
 */
#include "calibrationcsv.h"

#include "programs/analogsettings/calibrationrecord.h"
#include "setupctrls/programcommandline.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QRegularExpression>

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// Fixed decimals, then the sign is dropped when every digit is zero: number(-0.0000004, 6) first
// gives "-0.000000".
QString number(double value, int decimals)
{
    // QString::number never uses the locale: always a point, never a group separator.
    QString text = QString::number(value, 'f', decimals);
    // Rounded to zero from below, it says "-0.000000".
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).remove(QLatin1Char('0')) == QLatin1String("."))
        text.remove(0, 1);
    return text;
}

QString volts(double value)
{
    // A microvolt: far below the converter's smallest step of 1.22 mV, so every reading is
    // written exactly enough to give back its raw value.
    return number(value, 6);
}

// The sign comes from the seconds and the digits from their absolute value, so an offset of -5400
// s gives 90 minutes and "-01:30". A zero offset gives "+00:00".
QString utcOffset(const QDateTime &time)
{
    const int seconds = time.offsetFromUtc();
    const int minutes = qAbs(seconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Empty text comes back empty, an empty field. Example: a"b becomes "a""b", with the whole field
// in quotes.
QString csvField(const QString &text)
{
    const bool quoted = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"'))
                        || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))
                        || text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' '));
    if (!quoted)
        return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// Only the first character is looked at: "=1+1" becomes '=1+1 unquoted, while a text beginning
// with CR gets the apostrophe and is then quoted by csvField for its line break.
QString csvText(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        return csvField(QLatin1Char('\'') + text);
    return csvField(text);
}

// Each field only goes through csvField, with no apostrophe, so outside text must not come through
// here. An empty list still gives a bare CR LF.
QString csvRow(const QStringList &fields)
{
    QStringList written;
    written.reserve(fields.size());
    for (const QString &field : fields)
        written << csvField(field);
    return written.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

// The pattern catches slashes, backslash, colon, wildcards, quote, angle brackets, pipe and
// control characters; trimming comes after the replacement. The time format has no colon, so the
// name needs no further cleaning.
QString recordFileName(const CalibrationRecord &record)
{
    static const QRegularExpression refused(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    QString model = record.card().model;
    model.replace(refused, QStringLiteral("-"));
    return QCoreApplication::translate("CalibrationRecord", "%1 calibration %2.csv")
        .arg(model.trimmed(), record.start().toString(QStringLiteral("yyyy-MM-dd HHmm")));
}

// A value outside the four cases falls out of the switch and gives an empty field.
QString recordRangeName(const CalibrationRecord &record)
{
    switch (record.range()) {
    case InputRange::Bipolar10V: return QStringLiteral("\u00b110 V");
    case InputRange::Bipolar5V: return QStringLiteral("\u00b15 V");
    case InputRange::Unipolar10V: return QStringLiteral("0 to 10 V");
    case InputRange::Unipolar5V: return QStringLiteral("0 to 5 V");
    }
    return QString();
}

bool writeCalibrationRecordCsv(const CalibrationRecord &record, QIODevice &device)
{
    const CalibrationCard &card = record.card();
    // Written a block at a time: a long calibration's readings never stand in memory twice.
    QString text;
    // If the device takes fewer than the three bytes of the mark, written is false from the start,
    // and flush's && then skips every later write.
    bool written = device.write("\xEF\xBB\xBF", 3) == 3;
    // Converts what text holds so far and writes it, then empties text, so memory holds only one
    // block's text and bytes at a time.
    const auto flush = [&text, &written, &device] {
        const QByteArray bytes = text.toUtf8();
        written = written && device.write(bytes) == bytes.size();
        text.clear();
    };
    // Rows built here only get quotes; outside text goes through csvText instead.
    const auto row = [&text](const QStringList &fields) { text += csvRow(fields); };
    // The model is the driver's text: made harmless here, then written as it is.
    const QString model = card.model + (card.simulated ? QStringLiteral(" (simulated)") : QString());
    row({QStringLiteral("Calibration record"), QStringLiteral("AnalogSettings ") + ProgramCommandLine::projectVersion()});
    // Written by hand rather than through row, which would not add the apostrophe. The simulated
    // mark is appended before csvText sees the model.
    text += QStringLiteral("Card model,") + csvText(model) + QLatin1String("\r\n");
    // Index 0 is card 1; the index is widened before adding one.
    row({QStringLiteral("Card"), QString::number(qint64(card.index) + 1)});
    // An undescribed card leaves these fields empty, so they differ from a described bus or slot
    // 0.
    row({QStringLiteral("Bus"), card.described ? QString::number(card.bus) : QString()});
    row({QStringLiteral("Slot"), card.described ? QString::number(card.slot) : QString()});
    // Upper-case hex with an h, so an address of 0x2c0 is written "2C0h".
    row({QStringLiteral("Base address"),
         card.described ? QString::number(card.baseAddress, 16).toUpper() + QLatin1Char('h') : QString()});
    row({QStringLiteral("Input range"), recordRangeName(record)});
    row({QStringLiteral("Start"), record.start().toString(TimeFormat)});
    row({QStringLiteral("End"), record.end().toString(TimeFormat)});
    // Taken from the start only; the end and every pass time are written in the same local time.
    row({QStringLiteral("UTC offset"), utcOffset(record.start())});
    row({QStringLiteral("Passes"), QString::number(record.passCount())});
    text += QLatin1String("\r\n");

    row({QStringLiteral("Channel"), QStringLiteral("Readings"), QStringLiteral("Failed"), QStringLiteral("Minimum (V)"),
         QStringLiteral("Maximum (V)"), QStringLiteral("Mean (V)"), QStringLiteral("Noise (V)")});
    for (int channel = 0; channel < record.channelCount(); ++channel) {
        const ChannelStatistics &s = record.statistics(channel);
        QStringList fields{QString::number(channel), QString::number(s.count()), QString::number(s.failures())};
        // A channel with no working reading still gives its counts, with four empty volt fields.
        if (s.hasValues())
            fields << volts(s.minimum()) << volts(s.maximum()) << volts(s.mean()) << volts(s.standardDeviation());
        else
            fields << QString() << QString() << QString() << QString();
        row(fields);
    }
    text += QLatin1String("\r\n");

    row({QStringLiteral("Time"), QStringLiteral("Seconds"), QStringLiteral("Card"), QStringLiteral("Channel"),
         QStringLiteral("Raw value"), QStringLiteral("Volts"), QStringLiteral("Status")});
    const QString cardNumber = QString::number(qint64(card.index) + 1);
    // Checked each pass, so after a failed write the remaining passes are not formatted.
    for (int pass = 0; pass < record.passCount() && written; ++pass) {
        const QString time = record.passTime(pass).toString(TimeFormat);
        // Milliseconds as seconds with three decimals, so 1234 ms gives "1.234".
        const QString seconds = number(double(record.passMsecs(pass)) / 1000.0, 3);
        for (int channel = 0; channel < record.channelCount(); ++channel) {
            const std::optional<double> reading = record.volts(pass, channel);
            if (reading)
                row({time, seconds, cardNumber, QString::number(channel), QString::number(record.raw(pass, channel)),
                     volts(*reading), QStringLiteral("ok")});
            else
                row({time, seconds, cardNumber, QString::number(channel), QString(), QString(), QStringLiteral("no reading")});
        }
        // A flush after passes 99, 199, and so on; with 16 channels, each block is 1600 rows.
        if (pass % 100 == 99)
            flush();
    }
    // Writes what is left since the last block; the result covers the mark and every block.
    flush();
    return written;
}

// A QBuffer opened write-only over bytes collects everything the writer gives, mark included.
QByteArray calibrationRecordCsv(const CalibrationRecord &record)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeCalibrationRecordCsv(record, buffer);
    return bytes;
}
