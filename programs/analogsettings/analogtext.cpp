/*
 * Turns what the card driver reports into the strings AnalogSettings shows: the card's model read
 * from a fixed-size field, card lines with or without driver info, the input ranges and their
 * names, and raw A/D counts as volts and as text. The helpers share the half-scale and full-scale
 * arithmetic set by ConverterSteps and the chosen range.
 */
#include "analogtext.h"

#include <QCoreApplication>

#include <cstring>

namespace {

// The number of converter codes, from 0 to KVX_AD_MAX.
constexpr int ConverterSteps = int(KVX_AD_MAX) + 1;

// The model field is meant to end in a NUL, but a driver that fills all of it is read no
// further than the field.
QString modelField(const KvxCardInfo &info)
{
    const std::size_t length = strnlen(info.model, sizeof info.model);
    return QString::fromLatin1(info.model, qsizetype(length));
}

bool isBipolar(InputRange range)
{
    return range == InputRange::Bipolar10V || range == InputRange::Bipolar5V;
}

double fullScaleVolts(InputRange range)
{
    return range == InputRange::Bipolar5V || range == InputRange::Unipolar5V ? 5.0 : 10.0;
}

} // namespace

bool cardIsSimulated(const KvxCardInfo &info)
{
    return modelField(info).endsWith(QLatin1String(KVX_SIMULATED_MARK));
}

QString cardModel(const KvxCardInfo &info)
{
    QString model = modelField(info);
    // The mark is cut from the end before trimming, so spaces before it go as well.
    if (cardIsSimulated(info))
        model.chop(qsizetype(std::strlen(KVX_SIMULATED_MARK)));
    return model.trimmed();
}

QString cardInfoLine(int cardIndex, const KvxCardInfo &info, const QString &cardName)
{
    const bool simulated = cardIsSimulated(info);
    const QString model = cardModel(info);
    // The model leads the line only when it adds something beyond the caption's card name; a
    // non-empty prefix carries its own trailing space.
    const QString prefix = model.isEmpty() || model == cardName ? QString() : model + QLatin1Char(' ');
    // One arg() for all: a driver's model name that holds "%2" must stay as it is.
    return QCoreApplication::translate("AnalogText", "%1#%2 at %3h, bus %4, slot %5%6")
        .arg(prefix, QString::number(qint64(cardIndex) + 1), QString::number(info.baseAddress, 16).toUpper(),
             QString::number(info.bus), QString::number(info.slot),
             simulated ? QCoreApplication::translate("AnalogText", " (simulated)") : QString());
}

QString cardLineWithoutInfo(int cardIndex, const QString &model)
{
    return QStringLiteral("%1 #%2").arg(model, QString::number(qint64(cardIndex) + 1));
}

QList<InputRange> inputRanges()
{
    return {InputRange::Bipolar10V, InputRange::Bipolar5V, InputRange::Unipolar10V, InputRange::Unipolar5V};
}

QString inputRangeName(InputRange range)
{
    switch (range) {
    case InputRange::Bipolar10V: return QCoreApplication::translate("AnalogText", "-10 V to +10 V");
    case InputRange::Bipolar5V: return QCoreApplication::translate("AnalogText", "-5 V to +5 V");
    case InputRange::Unipolar10V: return QCoreApplication::translate("AnalogText", "0 to 10 V");
    case InputRange::Unipolar5V: return QCoreApplication::translate("AnalogText", "0 to 5 V");
    }
    // Reached only for a value outside the four enumerators.
    return QString();
}

std::pair<double, double> inputRangeBounds(InputRange range)
{
    const double fullScale = fullScaleVolts(range);
    return {isBipolar(range) ? -fullScale : 0.0, fullScale};
}

std::optional<double> readingVolts(quint16 raw, InputRange range)
{
    // Anything above KVX_AD_MAX is no reading, whatever its value.
    if (raw > KVX_AD_MAX)
        return std::nullopt;
    const double fullScale = fullScaleVolts(range);
    if (isBipolar(range))
        return (int(raw) - ConverterSteps / 2) * (fullScale / (ConverterSteps / 2));
    // Unipolar counts start at 0 V: with 4096 steps and 0 to 10 V, raw 2048 gives 2048 × 10 / 4096
    // = 5 V.
    return int(raw) * (fullScale / ConverterSteps);
}

QString readingText(quint16 raw, InputRange range)
{
    const std::optional<double> volts = readingVolts(raw, range);
    if (!volts)
        return QCoreApplication::translate("AnalogText", "no reading");
    // Readings are whole steps of at least 1.22 mV, so none but zero itself rounds to zero: no
    // "-0.000".
    QString sign;
    // The sign is written only in bipolar ranges, and the magnitude goes through qAbs, so the sign
    // appears once.
    if (isBipolar(range))
        sign = *volts < 0 ? QStringLiteral("-") : QStringLiteral("+");
    return QStringLiteral("%1%2 V (%3)").arg(sign, QString::number(qAbs(*volts), 'f', 3)).arg(raw);
}

QString unreadChannelText()
{
    return QStringLiteral("\u2014");
}
