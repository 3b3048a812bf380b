#pragma once

#include "programs/analogsettings/analogtext.h"
#include "programs/analogsettings/channelstatistics.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// The card a calibration record was made with, as the driver described it at Start.
struct CalibrationCard
{
    int index = 0;         // counted from 0; the record counts cards from 1
    QString model;         // as the driver names it, without the simulated mark
    bool simulated = false;
    bool described = false;  // false: the driver counted the card but could not describe it
    int bus = 0;
    int slot = 0;
    quint32 baseAddress = 0;
};

// What one calibration read, from Start to Stop: the card and input range it was made with,
// when it started and ended, and every pass, each a moment and one raw reading per channel
// (KVX_AD_NO_READING where the channel gave none), with each channel's statistics of its volts.
// A pass takes a few dozen bytes, so a long calibration keeps every reading: at ten passes a
// second an hour of 16 channels takes about 1.4 MB.
class CalibrationRecord
{
public:
    // A new record, empty; the previous one is gone.
    void begin(const CalibrationCard &card, InputRange range, int channels, const QDateTime &start);
    // One pass, msecs after the start. raw holds the channels in order; a channel it lacks gave
    // no reading, readings past channelCount() are ignored. Passes come in time order.
    void addPass(qint64 msecs, const QList<quint16> &raw);
    // The end of the calibration; later passes move it on again.
    void finish(const QDateTime &end);

    bool isStarted() const { return m_started; }
    bool isEmpty() const { return m_passMsecs.empty(); }
    const CalibrationCard &card() const { return m_card; }
    InputRange range() const { return m_range; }
    int channelCount() const { return m_channels; }
    QDateTime start() const { return m_start; }
    // When calibration ended; while it runs, the moment of the last pass.
    QDateTime end() const;

    int passCount() const { return int(m_passMsecs.size()); }
    qint64 passMsecs(int pass) const { return m_passMsecs[std::size_t(pass)]; }
    QDateTime passTime(int pass) const { return m_start.addMSecs(passMsecs(pass)); }
    quint16 raw(int pass, int channel) const { return m_raw[std::size_t(pass) * std::size_t(m_channels) + std::size_t(channel)]; }
    std::optional<double> volts(int pass, int channel) const { return readingVolts(raw(pass, channel), m_range); }

    const ChannelStatistics &statistics(int channel) const { return m_statistics[std::size_t(channel)]; }

private:
    bool m_started = false;
    CalibrationCard m_card;
    InputRange m_range = InputRange::Bipolar10V;
    int m_channels = 0;
    QDateTime m_start;
    QDateTime m_end;
    std::vector<qint64> m_passMsecs;
    std::vector<quint16> m_raw;  // passCount() rows of channelCount() readings
    std::vector<ChannelStatistics> m_statistics;
};
