// The simulated driver's pieces without the library around them: what its environment means,
// its readings over time, its registers and its watchdog.
#include "driver/simulated/simulatedcard.h"
#include "driver/simulated/simulationsettings.h"
#include "tests/driver/check.h"

#include <cmath>
#include <limits>

namespace {

void cardCounts()
{
    struct Case
    {
        const char *value;
        int expected;
    };
    // Blank or unset gives two; spaces around a number and a leading plus are allowed; counts
    // above 16, even ones too long for any integer, are held at 16; negatives give none, and hex,
    // fractions and trailing text are not numbers and give 0.
    const Case cases[] = {
        {nullptr, 2}, {"", 2},   {"  ", 2},  {"0", 0},   {"5", 5},   {" 7 ", 7},   {"+3", 3},
        {"16", 16},   {"17", 16}, {"99999999999999999999", 16},      {"-1", 0},    {"-99999999999999999999", 0},
        {"abc", 0},   {"3x", 0},  {"0x10", 0}, {"2.5", 0}, {"1 2", 0},
    };
    for (const Case &c : cases) {
        // parse takes the card count, the failing channel list and the total failure strings, with
        // null meaning unset.
        const SimulationSettings settings = SimulationSettings::parse(c.value, nullptr, nullptr);
        CHECK_MSG(settings.cardCount == c.expected,
                  std::string("KVXWDM_SIM_CARDS=") + (c.value ? c.value : "(unset)") + " gives " +
                      std::to_string(settings.cardCount) + ", expected " + std::to_string(c.expected));
    }
}

void failures()
{
    struct Case
    {
        const char *channels;
        const char *total;
        std::uint32_t failing; // bit per channel
    };
    // List entries are trimmed; entries that are empty, not numbers or outside 0 to 15 are
    // skipped, as is a number too long to hold. An empty or "0" total failure is off; any other
    // value fails all sixteen channels whatever the list says.
    const Case cases[] = {
        {nullptr, nullptr, 0},
        {"3", nullptr, 1u << 3},
        {"0,15", nullptr, 1u | 1u << 15},
        {" 4 ,x,,16,-1,2", nullptr, 1u << 4 | 1u << 2},
        {"123456789012345678901234567890123456789", nullptr, 0},
        {nullptr, "", 0},
        {nullptr, "0", 0},
        {"7", "1", 0xFFFF},
        {nullptr, "yes", 0xFFFF},
    };
    for (const Case &c : cases) {
        const SimulationSettings settings = SimulationSettings::parse(nullptr, c.channels, c.total);
        std::uint32_t failing = 0;
        for (int channel = 0; channel < KVX_AD_CHANNELS; ++channel)
            failing |= settings.channelFails(channel) ? 1u << channel : 0;
        CHECK_MSG(failing == c.failing, std::string("failing channels for KVXWDM_SIM_FAIL_CHANNEL=") +
                                            (c.channels ? c.channels : "(unset)") + " KVXWDM_SIM_TOTAL_FAILURE=" +
                                            (c.total ? c.total : "(unset)"));
        // A channel outside 0 to 15 fails only under total failure.
        CHECK(!settings.channelFails(-1) || settings.totalFailure);
        CHECK(!settings.channelFails(16) || settings.totalFailure);
    }
}

void readings()
{
    // Always a reading, whatever the time; the clock is steady, but nothing here may overflow.
    const double times[] = {0, 0.05, 1.3, 4.99, 1e9, -5, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    bool allInRange = true;
    for (int card = 0; card < SimulationSettings::MaximumSimulatedCards; ++card)
        for (int channel = 0; channel < KVX_AD_CHANNELS; ++channel)
            for (double t : times)
                allInRange = allInRange && simulatedReading(card, channel, t) <= KVX_AD_MAX;
    CHECK_MSG(allInRange, "every reading within 0 to 4095");

    // Over five seconds a channel moves a little around a level of its own.
    for (int channel = 0; channel < KVX_AD_CHANNELS; ++channel) {
        // The start values lie outside 0 to 4095, so the first reading sets both.
        int lowest = 4096, highest = -1;
        // 100 steps of 0.05 s span five seconds.
        for (int step = 0; step < 100; ++step) {
            const int value = simulatedReading(1, channel, step * 0.05);
            lowest = value < lowest ? value : lowest;
            highest = value > highest ? value : highest;
        }
        CHECK_MSG(lowest < highest && highest - lowest <= 16,
                  "channel " + std::to_string(channel) + " varies by a few counts: " + std::to_string(lowest) +
                      " to " + std::to_string(highest));
        // Each channel's lowest reading is more than 16 counts above the channel before it at time
        // zero, so the levels rise with the channel number.
        if (channel > 0)
            CHECK_MSG(lowest > simulatedReading(1, channel - 1, 0) + 16,
                      "channel " + std::to_string(channel) + " lies above the channel before it");
    }
}

void registers()
{
    const SimulationSettings normal = SimulationSettings::parse(nullptr, nullptr, nullptr);
    // Card 3 lies at 0xD000 + 3·0x100 = 0xD300, in slot 7 and on interrupt 19.
    SimulatedCard card(3);
    const KvxCardInfo info = card.info();
    CHECK_EQ(info.baseAddress, 0xD300u);
    CHECK_EQ(info.slot, 7);
    CHECK_EQ(info.irq, 19);
    CHECK(std::string(info.model) == "NVA-1616 (sim)");
    CHECK_EQ(card.barBase(0), 0xD300u);
    // Only BAR 0 exists; any other index, a negative one too, gives 0.
    CHECK_EQ(card.barBase(1), 0u);
    CHECK_EQ(card.barBase(-1), 0u);
    // The card owns 64 ports, 0xD300 to 0xD33F.
    CHECK(card.ownsPort(0xD300) && card.ownsPort(0xD33F) && !card.ownsPort(0xD2FF) && !card.ownsPort(0xD340));

    // A 32-bit read at 0 is channels 0 and 1 at the same moment, low word first.
    const double t = 2.5;
    CHECK_EQ(card.read(0, 4, t, normal), std::uint32_t(simulatedReading(3, 0, t)) |
                                             std::uint32_t(simulatedReading(3, 1, t)) << 16);
    // A byte read one past channel 9's offset is the high byte of its 16-bit reading.
    CHECK_EQ(card.read(KVX_AD_CHANNEL_OFFSET(9) + 1, 1, t, normal), std::uint32_t(simulatedReading(3, 9, t) >> 8));
    CHECK_EQ(card.read(KVX_BOARD_ID_OFFSET, 2, t, normal), KVX_BOARD_ID);

    // Scratch memory keeps what is written, at any width; other registers ignore writes.
    card.write(KVX_SCRATCH_OFFSET, 4, 0x11223344u);
    card.write(KVX_SCRATCH_OFFSET + 15, 4, 0xAABBCCDDu); // only its first byte is inside
    card.write(KVX_BOARD_ID_OFFSET, 2, 0);
    // From the stored bytes 44 33 22 11, the word at +1 is 33 then 22, read as 0x2233.
    CHECK_EQ(card.read(KVX_SCRATCH_OFFSET + 1, 2, t, normal), 0x2233u);
    CHECK_EQ(card.read(KVX_SCRATCH_OFFSET + 15, 1, t, normal), 0xDDu);
    // Byte +15 holds 0xDD; +16 is outside scratch memory and reads 0xFF, giving 0xFFDD.
    CHECK_EQ(card.read(KVX_SCRATCH_OFFSET + 15, 2, t, normal), 0xFFDDu);
    // The zero written to the board ID above was ignored.
    CHECK_EQ(card.read(KVX_BOARD_ID_OFFSET, 2, t, normal), KVX_BOARD_ID);

    // Nothing answers outside the card's ports, even where the offset wraps around.
    CHECK_EQ(card.read(0x22, 2, t, normal), 0xFFFFu);
    CHECK_EQ(card.read(KVX_CARD_PORT_SPAN, 4, t, normal), 0xFFFFFFFFu);
    // If offsets wrapped, a four-byte read starting at 0xFFFFFFFF would reach offsets 0 to 2; it
    // must still give all ones.
    CHECK_EQ(card.read(0xFFFFFFFFu, 4, t, normal), 0xFFFFFFFFu);
    card.write(0xFFFFFFFEu, 4, 0); // must not wrap into the scratch memory at the start
    // Scratch byte 0 still holds 0x44 from the earlier write.
    CHECK_EQ(card.read(KVX_SCRATCH_OFFSET, 1, t, normal), 0x44u);

    const SimulationSettings channelFive = SimulationSettings::parse(nullptr, "5", nullptr);
    // A failing channel reads KVX_AD_NO_READING while its neighbour still gives a reading.
    CHECK_EQ(card.read(KVX_AD_CHANNEL_OFFSET(5), 2, t, channelFive), KVX_AD_NO_READING);
    CHECK(card.read(KVX_AD_CHANNEL_OFFSET(4), 2, t, channelFive) <= KVX_AD_MAX);
    const SimulationSettings total = SimulationSettings::parse(nullptr, nullptr, "1");
    CHECK_EQ(card.read(KVX_AD_CHANNEL_OFFSET(4), 2, t, total), KVX_AD_NO_READING);
    // Under total failure even the board ID reads all ones.
    CHECK_EQ(card.read(KVX_BOARD_ID_OFFSET, 2, t, total), 0xFFFFu);
}

void watchdog()
{
    SimulatedCard card(0);
    // A new card's watchdog reports no status bits.
    CHECK_EQ(card.watchdogStatus(0), 0u);
    CHECK_EQ(card.setWatchdogTimeout(0), int32_t(KVX_ERROR_BAD_ARGUMENT));
    CHECK_EQ(card.setWatchdogResetDuration(0), int32_t(KVX_ERROR_BAD_ARGUMENT));
    CHECK_EQ(card.setWatchdogTimeout(500), int32_t(KVX_OK));
    // Times are in seconds and the timeout in milliseconds: started at 10.0 with 500 ms, 10.4 is
    // 400 ms in and still running, while 10.6 is 600 ms in and expired.
    card.startWatchdog(10.0);
    CHECK_EQ(card.watchdogStatus(10.4), std::uint32_t(KVX_WDG_RUNNING));
    CHECK_EQ(card.watchdogStatus(10.6), std::uint32_t(KVX_WDG_RUNNING | KVX_WDG_EXPIRED));
    // Petting at 10.6 restarts the count, so at 11.0 only 400 ms have passed and the expired bit
    // is gone.
    card.petWatchdog(10.6);
    CHECK_EQ(card.watchdogStatus(11.0), std::uint32_t(KVX_WDG_RUNNING));
    card.requestReboot();
    card.stopWatchdog();
    CHECK_EQ(card.watchdogStatus(20.0), std::uint32_t(KVX_WDG_REBOOT_REQUESTED));
    // watchdogInit clears the status, reboot request included, and puts the timeout back to 1000
    // ms.
    card.watchdogInit();
    CHECK_EQ(card.watchdogStatus(20.0), 0u);
    CHECK_EQ(card.watchdogTimeout(), 1000u);

    const double temperature = card.temperature(12.0);
    CHECK(temperature > 30 && temperature < 45);
}

} // namespace

int main()
{
    cardCounts();
    failures();
    readings();
    registers();
    watchdog();
    return check::finish();
}
