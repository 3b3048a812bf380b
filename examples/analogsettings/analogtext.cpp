#include "analogtext.h"

#include <cstring>

namespace {

constexpr int ZeroCount = 2048;
constexpr double VoltsPerCount = 10.0 / 2048;

// The model field is meant to end in a NUL, but a driver that fills all of it is read no
// further than the field.
QString modelName(const KvxCardInfo &info, const QString &fallback)
{
    const char *model = info.model;
    const std::size_t length = strnlen(model, sizeof info.model);
    const QString name = QString::fromLatin1(model, qsizetype(length)).trimmed();
    return name.isEmpty() ? fallback : name;
}

} // namespace

QString cardInfoLine(int cardIndex, const KvxCardInfo &info, const QString &fallbackModel)
{
    // One arg() for all: a driver's model name that holds "%2" must stay as it is.
    return QStringLiteral("%1: bus %2, slot %3, base %4h, IRQ %5")
        .arg(cardLineWithoutInfo(cardIndex, modelName(info, fallbackModel)), QString::number(info.bus),
             QString::number(info.slot), QString::number(info.baseAddress, 16).toUpper(), QString::number(info.irq));
}

QString cardLineWithoutInfo(int cardIndex, const QString &model)
{
    return QStringLiteral("%1 #%2").arg(model, QString::number(qint64(cardIndex) + 1));
}

std::optional<double> readingVolts(quint16 raw)
{
    if (raw > KVX_AD_MAX)
        return std::nullopt;
    return (int(raw) - ZeroCount) * VoltsPerCount;
}

QString readingText(quint16 raw)
{
    const std::optional<double> volts = readingVolts(raw);
    if (!volts)
        return QStringLiteral("no reading");
    // Readings are whole steps of 4.88 mV, so none but 2048 itself rounds to zero: no "-0.000".
    const QString sign = *volts < 0 ? QStringLiteral("-") : QStringLiteral("+");
    return QStringLiteral("%1%2 V (%3)").arg(sign, QString::number(qAbs(*volts), 'f', 3)).arg(raw);
}

QString unreadChannelText()
{
    return QStringLiteral("\u2014");
}
