#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <deque>
#include <optional>

// A strip chart of the channels' volts over the last minute, newest at the right edge: each
// shown channel a line in its own colour, a failed reading a gap in its line, the input
// range's span on the upright axis. Fed one pass of readings at a time; it keeps only the
// passes of the last minute.
class StripChart : public QWidget
{
    Q_OBJECT

public:
    static constexpr qint64 SpanMsecs = 60000;
    // Passes further apart than this have no reading between them (calibration was held, as
    // while the total-failure box was open): their line has a gap there too.
    static constexpr qint64 GapMsecs = 1000;

    explicit StripChart(QWidget *parent = nullptr);

    // The upright axis: from low to high volts, named as the input range is.
    void setVoltRange(double low, double high, const QString &name);
    double lowVolts() const { return m_low; }
    double highVolts() const { return m_high; }

    // The channels drawn, in the order their legend lists them; empty: every channel.
    void setShownChannels(const QList<int> &channels);
    QList<int> shownChannels() const;

    // No pass any more.
    void clear();
    // One pass, msecs after the start: a value for each channel in order, none where the
    // channel failed. Passes come in time order.
    void addPass(qint64 msecs, const QList<std::optional<double>> &volts);
    int passCount() const { return int(m_passes.size()); }

    // Every channel's own colour, the same in the chart and the statistics beside it.
    static QColor channelColour(int channel);

    QSize sizeHint() const override { return QSize(352, 180); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Pass
    {
        qint64 msecs = 0;
        QList<std::optional<double>> volts;
    };

    QRect plotArea() const;
    int channelCount() const;

    double m_low = -10;
    double m_high = 10;
    QString m_rangeName;
    QList<int> m_shown;
    std::deque<Pass> m_passes;
};

// The values the upright axis is marked at: its ends and three between, evenly.
QList<double> stripChartTicks(double low, double high);
