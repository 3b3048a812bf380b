/*
 * Models one simulated card for the simulated driver. Its bus place comes from the card index, and
 * read() builds values for its register window a byte at a time through readByte(). write()
 * changes only the scratch bytes, and a software watchdog tracks pets against a timeout. Every
 * time-dependent call takes the current time in seconds, so readings, watchdog expiry and
 * temperature follow from the card's state and that time alone. Settings are passed to each read,
 * so a failed channel or total failure shows on the next read.
 */
#include "simulatedcard.h"

#include "driver/simulated/simulationsettings.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double Pi = 3.14159265358979323846;

// A small integer hash, so the noise is the same for the same moment and channel.
std::uint32_t mix(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

} // namespace

std::uint16_t simulatedReading(int card, int channel, double seconds)
{
    // A non-finite time counts as 0, so the fmod, floor and integer casts below stay defined.
    if (!std::isfinite(seconds))
        seconds = 0;
    // Each card and channel gets its own level, for example card 0 channel 8 gives 2048, and card
    // 1 channel 0 gives 2048 - 768 + 32 = 1312.
    const double level = 2048.0 + 96.0 * (channel - 8) + 32.0 * card;
    // Up to ±6 counts with a 5 s period, phase-shifted by the channel number in radians.
    const double drift = 6.0 * std::sin(2.0 * Pi * seconds / 5.0 + channel);
    // Twenty noise steps a second; a time far out of range only repeats its noise.
    const auto step = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(std::fmod(seconds, 1e6) * 20.0)));
    // The hash of the noise step and the card and channel key, taken mod 3 and minus 1, gives
    // noise of -1, 0 or +1.
    const int noise = static_cast<int>(mix(step * 977u + static_cast<std::uint32_t>(card * 16 + channel)) % 3u) - 1;
    // For example, level 2048 with drift 0.4 and noise -1 gives lround(2048.4) - 1 = 2047.
    long value = std::lround(level + drift) + noise;
    // Clamping keeps the result within 0 to KVX_AD_MAX whatever level, drift and noise add up to.
    if (value < 0)
        value = 0;
    if (value > static_cast<long>(KVX_AD_MAX))
        value = KVX_AD_MAX;
    return static_cast<std::uint16_t>(value);
}

SimulatedCard::SimulatedCard(int index)
    : m_index(index)
{
}

KvxCardInfo SimulatedCard::info() const
{
    KvxCardInfo info;
    std::memset(&info, 0, sizeof info);
    info.bus = 2;
    // Index 1 gives slot 5, base 0xD100 and IRQ 17.
    info.slot = 4 + m_index;
    info.baseAddress = 0xD000u + 0x100u * static_cast<std::uint32_t>(m_index);
    info.irq = 16 + m_index;
    // Copying at most size-1 bytes after the memset leaves the model NUL-terminated even if the
    // text is cut.
    std::strncpy(info.model, "NVA-1616" KVX_SIMULATED_MARK, sizeof info.model - 1);
    return info;
}

std::uint32_t SimulatedCard::barBase(int bar) const
{
    // Every BAR but 0 reads as 0.
    return bar == 0 ? info().baseAddress : 0;
}

bool SimulatedCard::ownsPort(std::uint32_t port) const
{
    const std::uint32_t base = info().baseAddress;
    // The subtraction runs only once port >= base, so it cannot wrap.
    return port >= base && port - base < KVX_CARD_PORT_SPAN;
}

std::uint8_t SimulatedCard::readByte(std::uint32_t offset, double seconds, const SimulationSettings &settings) const
{
    // Total failure reads all ones at every offset, including the board ID and scratch bytes.
    if (settings.totalFailure)
        return 0xFF;
    if (offset < KVX_AD_CHANNEL_OFFSET(KVX_AD_CHANNELS)) {
        // Each channel takes two bytes from offset 0, so offset 5 is the high byte of channel 2.
        const int channel = static_cast<int>(offset / 2);
        const std::uint16_t value = settings.channelFails(channel) ? KVX_AD_NO_READING
                                                                   : simulatedReading(m_index, channel, seconds);
        // The even offset gives the low byte and the odd offset the high byte.
        return static_cast<std::uint8_t>(offset % 2 ? value >> 8 : value & 0xFF);
    }
    if (offset == KVX_BOARD_ID_OFFSET)
        return KVX_BOARD_ID & 0xFF;
    if (offset == KVX_BOARD_ID_OFFSET + 1)
        return KVX_BOARD_ID >> 8;
    if (offset >= KVX_SCRATCH_OFFSET && offset - KVX_SCRATCH_OFFSET < KVX_SCRATCH_SIZE)
        return m_scratch[offset - KVX_SCRATCH_OFFSET];
    return 0xFF;
}

std::uint32_t SimulatedCard::read(std::uint32_t offset, int width, double seconds, const SimulationSettings &settings) const
{
    std::uint32_t value = 0;
    // Widths above 4 act as 4, and a width of 0 or less returns 0.
    for (int i = 0; i < width && i < 4; ++i) {
        // Past the card's ports, and past the end of the address space, nothing answers.
        const std::uint64_t at = std::uint64_t(offset) + std::uint64_t(i);
        // The 64-bit sum keeps offset 0xFFFFFFFF with width 2 from wrapping round to offset 0.
        const std::uint8_t byte = at < KVX_CARD_PORT_SPAN ? readByte(static_cast<std::uint32_t>(at), seconds, settings)
                                                          : 0xFF;
        // Byte i goes to bits 8i and up, which makes the result little-endian.
        value |= std::uint32_t(byte) << (8 * i);
    }
    return value;
}

void SimulatedCard::write(std::uint32_t offset, int width, std::uint32_t value)
{
    for (int i = 0; i < width && i < 4; ++i) {
        const std::uint64_t at = std::uint64_t(offset) + std::uint64_t(i);
        // Bytes outside the scratch area are dropped without any error.
        if (at >= KVX_SCRATCH_OFFSET && at - KVX_SCRATCH_OFFSET < KVX_SCRATCH_SIZE)
            m_scratch[at - KVX_SCRATCH_OFFSET] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void SimulatedCard::watchdogInit()
{
    // This restores the member defaults and clears a pending reboot request.
    m_timeoutMs = 1000;
    m_resetDurationMs = 100;
    m_watchdogRunning = false;
    m_rebootRequested = false;
    m_lastPet = 0;
}

std::int32_t SimulatedCard::setWatchdogTimeout(std::uint32_t milliseconds)
{
    // A zero timeout is refused and the previous value stays.
    if (milliseconds == 0)
        return KVX_ERROR_BAD_ARGUMENT;
    m_timeoutMs = milliseconds;
    return KVX_OK;
}

std::int32_t SimulatedCard::setWatchdogResetDuration(std::uint32_t milliseconds)
{
    if (milliseconds == 0)
        return KVX_ERROR_BAD_ARGUMENT;
    m_resetDurationMs = milliseconds;
    return KVX_OK;
}

void SimulatedCard::startWatchdog(double seconds)
{
    m_watchdogRunning = true;
    // The timeout counts from the start, not from an earlier pet.
    m_lastPet = seconds;
}

void SimulatedCard::stopWatchdog()
{
    m_watchdogRunning = false;
}

void SimulatedCard::petWatchdog(double seconds)
{
    m_lastPet = seconds;
}

std::uint32_t SimulatedCard::watchdogStatus(double seconds) const
{
    std::uint32_t status = 0;
    if (m_watchdogRunning) {
        status |= KVX_WDG_RUNNING;
        // The comparison is strict, so with a 1000 ms timeout and a pet at 10.0 s the status is
        // not expired at 11.0 s but is expired at 11.001 s. A stopped watchdog never reports
        // expired.
        if ((seconds - m_lastPet) * 1000.0 > m_timeoutMs)
            status |= KVX_WDG_EXPIRED;
    }
    // A reboot request shows whether or not the watchdog runs, and only watchdogInit clears it
    // here.
    if (m_rebootRequested)
        status |= KVX_WDG_REBOOT_REQUESTED;
    return status;
}

double SimulatedCard::temperature(double seconds) const
{
    // The temperature is 35 °C plus 0.5 per index, swinging ±1.5 °C over 60 s.
    return 35.0 + 0.5 * m_index + 1.5 * std::sin(2.0 * Pi * seconds / 60.0);
}
