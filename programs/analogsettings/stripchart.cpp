/*
 * Draws the last minute of readings as lines. addPass appends a pass, a time in msecs and one
 * optional volt per channel, and drops passes outside the span. paintEvent draws the range name
 * and legend, five volt and five time ticks, then each shown channel as pieces broken at failed
 * readings and time gaps. The axis comes from setVoltRange, and the channels from
 * setShownChannels, where an empty choice means every channel of the newest pass. The setters
 * repaint only on a change.
 */
#include "stripchart.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {

// Sixteen colours told apart on white, also by most people with a colour deficiency: the
// first ones, which the first channels get, the most different.
const QColor ChannelColours[] = {
    QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28), QColor(0x2c, 0xa0, 0x2c), QColor(0xff, 0x7f, 0x0e),
    QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2), QColor(0x17, 0xbe, 0xcf),
    QColor(0xbc, 0xbd, 0x22), QColor(0x7f, 0x7f, 0x7f), QColor(0x39, 0x3b, 0x79), QColor(0xad, 0x49, 0x4a),
    QColor(0x63, 0x79, 0x39), QColor(0x84, 0x3c, 0x39), QColor(0x7b, 0x41, 0x73), QColor(0x00, 0x00, 0x00),
};

// Four significant digits, with a plus only above zero: 10 gives "+10 V", -2.5 gives "-2.5 V" and
// 0 gives "0 V".
QString voltLabel(double value)
{
    const QString number = QString::number(value, 'g', 4);
    return (value > 0 ? QStringLiteral("+") : QString()) + number + QStringLiteral(" V");
}

} // namespace

// Five evenly spaced values: -10 to 10 gives -10, -5, 0, 5 and 10. A range that is not finite or
// not increasing gives none.
QList<double> stripChartTicks(double low, double high)
{
    QList<double> ticks;
    if (!std::isfinite(low) || !std::isfinite(high) || !(high > low))
        return ticks;
    for (int i = 0; i <= 4; ++i)
        ticks << low + (high - low) * i / 4.0;
    return ticks;
}

StripChart::StripChart(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent fills the whole widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Readings of the last minute"));
}

QColor StripChart::channelColour(int channel)
{
    constexpr int count = int(sizeof ChannelColours / sizeof ChannelColours[0]);
    // Wraps both ways through the 16 colours: channel 17 takes colour 1, and -1 gives ((-1 % 16) +
    // 16) % 16 = 15.
    return ChannelColours[((channel % count) + count) % count];
}

void StripChart::setVoltRange(double low, double high, const QString &name)
{
    // A bad range is ignored and the old one kept, so span in paintEvent is never zero.
    if (!std::isfinite(low) || !std::isfinite(high) || !(high > low))
        return;
    if (low == m_low && high == m_high && name == m_rangeName)
        return;
    m_low = low;
    m_high = high;
    m_rangeName = name;
    update();
}

void StripChart::setShownChannels(const QList<int> &channels)
{
    if (channels == m_shown)
        return;
    m_shown = channels;
    update();
}

int StripChart::channelCount() const
{
    // Counted from the newest pass only; with no passes, zero.
    return m_passes.empty() ? 0 : int(m_passes.back().volts.size());
}

QList<int> StripChart::shownChannels() const
{
    if (!m_shown.isEmpty())
        return m_shown;
    QList<int> all;
    for (int channel = 0; channel < channelCount(); ++channel)
        all << channel;
    return all;
}

void StripChart::clear()
{
    m_passes.clear();
    update();
}

void StripChart::addPass(qint64 msecs, const QList<std::optional<double>> &volts)
{
    m_passes.push_back(Pass{msecs, volts});
    // One pass more than the span holds, so the line still reaches the left edge.
    while (m_passes.size() > 2 && m_passes[1].msecs < msecs - SpanMsecs)
        m_passes.pop_front();
    update();
}

QRect StripChart::plotArea() const
{
    const QFontMetrics metrics = fontMetrics();
    int labelWidth = 0;
    for (double tick : stripChartTicks(m_low, m_high))
        labelWidth = qMax(labelWidth, metrics.horizontalAdvance(voltLabel(tick)));
    const int line = metrics.height();
    // The left margin is the widest tick label plus 8 pixels; the top and bottom margins are a
    // text line plus 6, for the legend and the time labels.
    return rect().adjusted(labelWidth + 8, line + 6, -8, -(line + 6));
}

void StripChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QFontMetrics metrics = fontMetrics();
    const QRect plot = plotArea();
    const QColor text = palette().text().color();
    const QColor grid = palette().mid().color();

    // The range above the axis, the legend beside it.
    painter.setPen(text);
    const QRect top(plot.left(), 2, plot.width(), metrics.height());
    painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, m_rangeName);
    const QList<int> shown = shownChannels();
    // Each channel by its name behind a stroke of its colour, where the names fit beside the
    // range; else by its number, in its colour.
    constexpr int Stroke = 12, Gap = 6;
    int named = 0;
    for (int channel : shown)
        named += Stroke + Gap + metrics.horizontalAdvance(tr("Channel %1").arg(channel)) + Gap;
    // The names fit if all of them, with their strokes and gaps, fit to the right of the range
    // name.
    const bool byName = named <= top.width() - metrics.horizontalAdvance(m_rangeName) - 2 * Gap;
    int right = top.right();
    // Drawn from the last shown channel leftward, so the legend reads in list order from the left.
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        const QString name = byName ? tr("Channel %1").arg(*it) : QString::number(*it);
        const int width = metrics.horizontalAdvance(name);
        painter.setPen(channelColour(*it));
        painter.drawText(QRect(right - width, top.top(), width, top.height()), Qt::AlignRight | Qt::AlignVCenter, name);
        right -= width + Gap;
        if (byName) {
            painter.fillRect(QRect(right - Stroke, top.center().y() - 1, Stroke, 3), channelColour(*it));
            right -= Stroke + Gap;
        } else {
            // Together with the Gap already taken off, this leaves one space's width between
            // numbers.
            right -= metrics.horizontalAdvance(QLatin1Char(' ')) - Gap;
        }
    }

    // The axes: the range's ends and three steps between, and the minute in quarters.
    const double span = m_high - m_low;
    // The range's low end is at the bottom: for -10 to 10 V, 0 V lies half the plot's height above
    // the bottom.
    const auto yOf = [&](double volts) { return plot.bottom() - (volts - m_low) / span * plot.height(); };
    for (double tick : stripChartTicks(m_low, m_high)) {
        const int y = int(std::lround(yOf(tick)));
        painter.setPen(grid);
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(text);
        painter.drawText(QRect(0, y - metrics.height() / 2, plot.left() - 4, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, voltLabel(tick));
    }
    for (int quarter = 0; quarter <= 4; ++quarter) {
        const int x = plot.left() + plot.width() * quarter / 4;
        painter.setPen(grid);
        painter.drawLine(x, plot.top(), x, plot.bottom());
        painter.setPen(text);
        const QString label = tr("%1 s").arg(-60 + 15 * quarter);
        const int width = metrics.horizontalAdvance(label);
        // Keeps the end labels inside the widget.
        const int left = qBound(0, x - width / 2, this->width() - width);
        painter.drawText(QRect(left, plot.bottom() + 4, width, metrics.height()), Qt::AlignCenter, label);
    }
    painter.setPen(grid);
    painter.drawRect(plot);
    if (m_passes.empty())
        return;

    // The lines: the newest pass at the right edge. A failed reading, or a time without
    // passes, ends a piece of the line; a reading alone between two gaps is a dot.
    painter.setClipRect(plot.adjusted(0, 0, 1, 1));
    painter.setRenderHint(QPainter::Antialiasing);
    const qint64 newest = m_passes.back().msecs;
    const auto xOf = [&](qint64 msecs) {
        // The newest pass is at the right edge, and one span earlier is at the left.
        return plot.right() - double(newest - msecs) / double(SpanMsecs) * plot.width();
    };
    for (int channel : shown) {
        QPen pen(channelColour(channel), 1.5);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        QPolygonF piece;
        // Read only while piece holds a point, so its first value does not matter.
        qint64 previous = 0;
        const auto draw = [&painter, &piece] {
            if (piece.size() == 1)
                painter.drawPoint(piece.front());
            else if (piece.size() > 1)
                painter.drawPolyline(piece);
            piece.clear();
        };
        for (const Pass &pass : m_passes) {
            // A channel missing from a pass, or without a reading, becomes NaN and ends the piece
            // below.
            const double value = channel < pass.volts.size() ? pass.volts[channel].value_or(qQNaN()) : qQNaN();
            // A time gap closes the piece before the new point starts the next one.
            if (!piece.isEmpty() && pass.msecs - previous > GapMsecs)
                draw();
            previous = pass.msecs;
            if (!std::isfinite(value)) {
                draw();
                continue;
            }
            piece << QPointF(xOf(pass.msecs), yOf(value));
        }
        // Draws the piece still open after the newest pass.
        draw();
    }
}
