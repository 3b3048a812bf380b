#pragma once

#include "driver/kvxwdm.h"

#include <cstdint>

struct SimulationSettings;

// One simulated analog input card: its place on the bus, its registers (see kvxwdm.h) and its
// watchdog. Times are seconds on a steady clock, passed in so that behaviour over time is
// testable without waiting.
class SimulatedCard
{
public:
    explicit SimulatedCard(int index = 0);

    int index() const { return m_index; }

    // Bus 2, slot 4 + index, I/O base 0xD000 + 0x100 * index, interrupt 16 + index, model
    // "NVA-1616" with the simulated mark.
    KvxCardInfo info() const;
    // Base address register 0 holds the I/O base; the card uses no other.
    std::uint32_t barBase(int bar) const;
    bool ownsPort(std::uint32_t port) const;

    // width bytes (1, 2 or 4) from offset, little-endian; all ones where nothing answers.
    std::uint32_t read(std::uint32_t offset, int width, double seconds, const SimulationSettings &settings) const;
    // Only the scratch memory takes writes.
    void write(std::uint32_t offset, int width, std::uint32_t value);

    void watchdogInit();
    std::int32_t setWatchdogTimeout(std::uint32_t milliseconds);
    std::int32_t setWatchdogResetDuration(std::uint32_t milliseconds);
    void startWatchdog(double seconds);
    void stopWatchdog();
    void petWatchdog(double seconds);
    void requestReboot() { m_rebootRequested = true; }
    std::uint32_t watchdogStatus(double seconds) const;
    std::uint32_t watchdogTimeout() const { return m_timeoutMs; }
    std::uint32_t watchdogResetDuration() const { return m_resetDurationMs; }

    // Board temperature in degrees Celsius: a little above room temperature, drifting slowly.
    double temperature(double seconds) const;

private:
    std::uint8_t readByte(std::uint32_t offset, double seconds, const SimulationSettings &settings) const;

    int m_index = 0;
    std::uint8_t m_scratch[KVX_SCRATCH_SIZE] = {};
    std::uint32_t m_timeoutMs = 1000;
    std::uint32_t m_resetDurationMs = 100;
    bool m_watchdogRunning = false;
    bool m_rebootRequested = false;
    double m_lastPet = 0;
};

// The A/D reading of one channel at a time: a level of its own per card and channel, a slow
// drift of a few counts and one count of noise. Always within 0 to KVX_AD_MAX.
std::uint16_t simulatedReading(int card, int channel, double seconds);
