#pragma once

#include <QList>
#include <QWidget>

class CalibrationRecord;
class QTableWidget;
class StripChart;

// Beside the channel readings while calibration runs: the strip chart of the shown channels'
// volts over the last minute, and below it each shown channel's minimum, maximum, mean and
// noise since Start, in the channel's colour. Shows what a record holds; keeps nothing itself
// but the chart's last minute.
class CalibrationMonitor : public QWidget
{
    Q_OBJECT

public:
    explicit CalibrationMonitor(QWidget *parent = nullptr);

    StripChart *chart() const { return m_chart; }
    QTableWidget *statisticsTable() const { return m_table; }

    // A record has begun: an empty chart on its input range's axis.
    void begin(const CalibrationRecord &record);
    // The record's newest pass, and the statistics it leaves.
    void passAdded(const CalibrationRecord &record);
    // The channels shown; empty: every channel. The statistics follow the record given.
    void setShownChannels(const QList<int> &channels, const CalibrationRecord &record);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showStatistics(const CalibrationRecord &record);

    StripChart *m_chart = nullptr;
    QTableWidget *m_table = nullptr;
};

// A statistic as the monitor shows it: volts with four decimals and their sign, "+0.0244".
QString statisticText(double volts, bool withSign = true);
