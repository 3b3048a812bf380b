#pragma once

#include <cstdint>

// What the simulated driver is told through its environment. Read afresh at every call, so a
// host or a test can change it while the library is loaded.
//
//   KVXWDM_SIM_CARDS          number of simulated cards. Unset or empty: 2. A value that is not
//                             a whole decimal number: 0. Negative: 0. More than
//                             MaximumSimulatedCards: that maximum.
//   KVXWDM_SIM_FAIL_CHANNEL   channel numbers (0 to 15), separated by commas, whose A/D reading
//                             fails on every card: it reads KVX_AD_NO_READING. Entries that are
//                             not such numbers are ignored.
//   KVXWDM_SIM_TOTAL_FAILURE  any value but empty or "0": no card answers at its base address,
//                             so every register read gives all ones (every channel failed).
struct SimulationSettings
{
    static constexpr int DefaultSimulatedCards = 2;
    static constexpr int MaximumSimulatedCards = 16;

    int cardCount = DefaultSimulatedCards;
    std::uint32_t failedChannels = 0; // bit n: channel n fails
    bool totalFailure = false;

    bool channelFails(int channel) const;

    // Each argument is the variable's value, null when it is not set.
    static SimulationSettings parse(const char *cards, const char *failChannels, const char *totalFailure);
    static SimulationSettings fromEnvironment();
};
