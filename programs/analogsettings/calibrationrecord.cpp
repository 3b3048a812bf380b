/*
 * Keeps a calibration's readings. begin resets everything; addPass appends a time and one raw
 * value per channel to flat vectors and feeds each channel's statistics; finish sets the end.
 * addPass and finish do nothing before begin.
 */
#include "calibrationrecord.h"

#include "driver/kvxwdm.h"

void CalibrationRecord::begin(const CalibrationCard &card, InputRange range, int channels, const QDateTime &start)
{
    m_started = true;
    m_card = card;
    m_range = range;
    // A negative count becomes no channels.
    m_channels = qMax(0, channels);
    m_start = start;
    m_end = QDateTime();
    m_passMsecs.clear();
    m_raw.clear();
    m_statistics.assign(std::size_t(m_channels), ChannelStatistics());
}

void CalibrationRecord::addPass(qint64 msecs, const QList<quint16> &raw)
{
    if (!m_started)
        return;
    m_passMsecs.push_back(msecs);
    // A pass after finish clears the end again, so end() follows the last pass.
    m_end = QDateTime();
    for (int channel = 0; channel < m_channels; ++channel) {
        // A channel missing from raw counts as a failure.
        const quint16 value = channel < raw.size() ? raw[channel] : quint16(KVX_AD_NO_READING);
        const std::optional<double> reading = readingVolts(value, m_range);
        // Anything the converter cannot give counts as no reading, whatever its number.
        m_raw.push_back(reading ? value : quint16(KVX_AD_NO_READING));
        if (reading)
            m_statistics[std::size_t(channel)].add(*reading);
        else
            m_statistics[std::size_t(channel)].addFailure();
    }
}

void CalibrationRecord::finish(const QDateTime &end)
{
    if (m_started)
        m_end = end;
}

QDateTime CalibrationRecord::end() const
{
    if (m_end.isValid())
        return m_end;
    return m_passMsecs.empty() ? m_start : m_start.addMSecs(m_passMsecs.back());
}
