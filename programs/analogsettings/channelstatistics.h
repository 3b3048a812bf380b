#pragma once

#include <QtGlobal>

// What one channel read since calibration started: how many readings, how many failed, and of
// the working ones the smallest, the largest, the mean and the noise (their standard
// deviation). Updated one reading at a time with Welford's method, so a long run neither keeps
// every value nor loses the small noise of a large level to rounding, as a running sum of
// squares would.
class ChannelStatistics
{
public:
    // A working reading, in volts.
    void add(double value);
    // A reading that failed: counted, but it has no value to take part.
    void addFailure() { ++m_failures; }

    // Working readings, failed readings.
    qint64 count() const { return m_count; }
    qint64 failures() const { return m_failures; }
    bool hasValues() const { return m_count > 0; }

    // Of the working readings; 0 while there is none.
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double mean() const { return m_mean; }
    // The sample standard deviation (divided by count - 1, as the readings are a sample of
    // the channel's signal); 0 with fewer than two readings.
    double standardDeviation() const;

private:
    qint64 m_count = 0;
    qint64 m_failures = 0;
    double m_mean = 0;
    double m_squaredDeviations = 0;  // Welford's M2: the sum of squared deviations from the mean
    double m_minimum = 0;
    double m_maximum = 0;
};
