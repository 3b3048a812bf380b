/*
 * Turns the three environment strings into a SimulationSettings value. parse() reads the card
 * count, a comma list of channels that becomes a bitmask, and the total-failure flag, each on its
 * own. fromEnvironment() feeds parse() straight from getenv. channelFails() answers for one
 * channel, and total failure overrides the mask.
 */
#include "simulationsettings.h"

#include "driver/kvxwdm.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

// A whole decimal number with an optional sign, with blanks allowed around it. False for
// anything else; a number beyond long's range saturates to the side it lies on.
bool parseWholeNumber(const char *text, long &value)
{
    if (!text)
        return false;
    errno = 0;
    char *end = nullptr;
    value = std::strtol(text, &end, 10);
    // strtol skips leading blanks, and if no digits were taken the text is no number.
    if (end == text)
        return false;
    // Trailing blanks are allowed, but anything else refuses the text, so " 12 " is a number and
    // "12x" is not.
    while (*end && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    return *end == '\0';
}

bool isBlank(const char *text)
{
    for (; *text; ++text) {
        if (!std::isspace(static_cast<unsigned char>(*text)))
            return false;
    }
    return true;
}

} // namespace

bool SimulationSettings::channelFails(int channel) const
{
    if (totalFailure)
        return true;
    // A channel outside 0 to KVX_AD_CHANNELS-1 fails only under total failure, and the check also
    // keeps the shift below 32.
    return channel >= 0 && channel < KVX_AD_CHANNELS && (failedChannels >> channel) & 1u;
}

SimulationSettings SimulationSettings::parse(const char *cards, const char *failChannels, const char *totalFailure)
{
    SimulationSettings settings;

    // Unset or blank keeps the default of 2. Text that is not a number, or a negative number,
    // gives 0, and "40" is clamped to 16.
    if (cards && !isBlank(cards)) {
        long count = 0;
        if (!parseWholeNumber(cards, count) || count < 0)
            count = 0;
        else if (count > MaximumSimulatedCards)
            count = MaximumSimulatedCards;
        settings.cardCount = static_cast<int>(count);
    }

    // Entries between commas; each copied out so the number parser sees one entry alone.
    for (const char *entry = failChannels; entry && *entry;) {
        const char *comma = entry;
        while (*comma && *comma != ',')
            ++comma;
        char buffer[32] = {};
        const auto length = static_cast<std::size_t>(comma - entry);
        long channel = -1;
        // An entry of 32 characters or more is ignored unparsed, and the zero-filled buffer keeps
        // the copy terminated.
        if (length < sizeof buffer) {
            for (std::size_t i = 0; i < length; ++i)
                buffer[i] = entry[i];
            if (!parseWholeNumber(buffer, channel))
                channel = -1;
        }
        if (channel >= 0 && channel < KVX_AD_CHANNELS)
            settings.failedChannels |= 1u << channel;
        // An empty entry fails to parse and is skipped, so "3,,5" sets bits 3 and 5.
        entry = *comma ? comma + 1 : comma;
    }

    // Only exactly "0" means off, so "00" or " 0" turn total failure on.
    settings.totalFailure = totalFailure && *totalFailure && !(totalFailure[0] == '0' && totalFailure[1] == '\0');
    return settings;
}

SimulationSettings SimulationSettings::fromEnvironment()
{
    return parse(std::getenv("KVXWDM_SIM_CARDS"), std::getenv("KVXWDM_SIM_FAIL_CHANNEL"),
                 std::getenv("KVXWDM_SIM_TOTAL_FAILURE"));
}
