#include "channelstatistics.h"

#include <cmath>

void ChannelStatistics::add(double value)
{
    if (!std::isfinite(value)) {
        addFailure();
        return;
    }
    ++m_count;
    if (m_count == 1) {
        m_minimum = m_maximum = m_mean = value;
        m_squaredDeviations = 0;
        return;
    }
    m_minimum = qMin(m_minimum, value);
    m_maximum = qMax(m_maximum, value);
    const double delta = value - m_mean;
    m_mean += delta / double(m_count);
    m_squaredDeviations += delta * (value - m_mean);
}

double ChannelStatistics::standardDeviation() const
{
    if (m_count < 2)
        return 0;
    // Rounding can leave M2 a hair below zero when every value is the same.
    return std::sqrt(qMax(0.0, m_squaredDeviations) / double(m_count - 1));
}
