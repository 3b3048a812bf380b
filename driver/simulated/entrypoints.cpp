// The simulated driver's entry points. Every one accepts any argument: a card index out of
// range gives KVX_ERROR_BAD_CARD or reads all ones, a null pointer gives
// KVX_ERROR_BAD_ARGUMENT. Nothing here touches real hardware, and nothing waits: the simulated
// cards raise no interrupts, so a wait ends at once as timed out. One thread at a time.
#define KVXWDM_DECLARE_EXPORTS
#include "driver/kvxwdm.h"

#include "driver/simulated/simulatedcard.h"
#include "driver/simulated/simulationsettings.h"

#include <chrono>

namespace {

SimulatedCard *allCards()
{
    static SimulatedCard cards[SimulationSettings::MaximumSimulatedCards] = {
        SimulatedCard(0),  SimulatedCard(1),  SimulatedCard(2),  SimulatedCard(3),
        SimulatedCard(4),  SimulatedCard(5),  SimulatedCard(6),  SimulatedCard(7),
        SimulatedCard(8),  SimulatedCard(9),  SimulatedCard(10), SimulatedCard(11),
        SimulatedCard(12), SimulatedCard(13), SimulatedCard(14), SimulatedCard(15),
    };
    return cards;
}

// Seconds since the library was first asked anything.
double now()
{
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The card of that index among those the environment says are installed now, or null.
SimulatedCard *cardAt(int32_t card, const SimulationSettings &settings)
{
    if (card < 0 || card >= settings.cardCount)
        return nullptr;
    return &allCards()[card];
}

SimulatedCard *cardAt(int32_t card)
{
    return cardAt(card, SimulationSettings::fromEnvironment());
}

std::uint32_t relativeRead(int32_t card, uint32_t offset, int width)
{
    const SimulationSettings settings = SimulationSettings::fromEnvironment();
    const SimulatedCard *simulated = cardAt(card, settings);
    if (!simulated)
        return width == 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
    return simulated->read(offset, width, now(), settings);
}

void relativeWrite(int32_t card, uint32_t offset, int width, std::uint32_t value)
{
    if (SimulatedCard *simulated = cardAt(card))
        simulated->write(offset, width, value);
}

// An absolute port belongs to the installed card whose register window holds it.
SimulatedCard *cardOwning(uint32_t port, const SimulationSettings &settings)
{
    for (int i = 0; i < settings.cardCount; ++i) {
        if (allCards()[i].ownsPort(port))
            return &allCards()[i];
    }
    return nullptr;
}

std::uint32_t absoluteRead(uint32_t port, int width)
{
    const SimulationSettings settings = SimulationSettings::fromEnvironment();
    const SimulatedCard *simulated = cardOwning(port, settings);
    if (!simulated)
        return width == 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
    return simulated->read(port - simulated->info().baseAddress, width, now(), settings);
}

void absoluteWrite(uint32_t port, int width, std::uint32_t value)
{
    const SimulationSettings settings = SimulationSettings::fromEnvironment();
    if (SimulatedCard *simulated = cardOwning(port, settings))
        simulated->write(port - simulated->info().baseAddress, width, value);
}

// What an entry point does to the card it names: KVX_OK, or KVX_ERROR_BAD_CARD where there is
// no such card.
template<typename Action>
int32_t onCard(int32_t card, Action action)
{
    SimulatedCard *simulated = cardAt(card);
    if (!simulated)
        return KVX_ERROR_BAD_CARD;
    action(*simulated);
    return KVX_OK;
}

// What an entry point reads of the card it names into *out: KVX_OK, KVX_ERROR_BAD_CARD, or
// KVX_ERROR_BAD_ARGUMENT for a null out.
template<typename Value, typename Read>
int32_t readOfCard(int32_t card, Value *out, Read read)
{
    const SimulatedCard *simulated = cardAt(card);
    if (!simulated)
        return KVX_ERROR_BAD_CARD;
    if (!out)
        return KVX_ERROR_BAD_ARGUMENT;
    *out = read(*simulated);
    return KVX_OK;
}

} // namespace

extern "C" {

int32_t GetNumCards(void)
{
    return SimulationSettings::fromEnvironment().cardCount;
}

int32_t QueryCardInfo(int32_t card, KvxCardInfo *info)
{
    return readOfCard(card, info, [](const SimulatedCard &simulated) { return simulated.info(); });
}

uint32_t QueryBARBase(int32_t card, int32_t bar)
{
    const SimulatedCard *simulated = cardAt(card);
    return simulated ? simulated->barBase(bar) : 0;
}

int32_t WaitForIRQ(int32_t card, uint32_t)
{
    return cardAt(card) ? KVX_ERROR_TIMEOUT : KVX_ERROR_BAD_CARD;
}

int32_t COSWaitForIRQ(int32_t card, uint32_t, uint32_t *changedInputs)
{
    if (!cardAt(card))
        return KVX_ERROR_BAD_CARD;
    if (changedInputs)
        *changedInputs = 0;
    return KVX_ERROR_TIMEOUT;
}

int32_t WDGHandleIRQ(int32_t card)
{
    // Acknowledging an expiry starts the count again, as a pet does.
    return onCard(card, [](SimulatedCard &simulated) { simulated.petWatchdog(now()); });
}

int32_t AbortRequest(int32_t card)
{
    return cardAt(card) ? KVX_OK : KVX_ERROR_BAD_CARD;
}

int32_t CloseCard(int32_t card)
{
    return onCard(card, [](SimulatedCard &simulated) { simulated.stopWatchdog(); });
}

int32_t WDGInit(int32_t card)
{
    return onCard(card, [](SimulatedCard &simulated) { simulated.watchdogInit(); });
}

int32_t WDGSetTimeout(int32_t card, uint32_t milliseconds)
{
    SimulatedCard *simulated = cardAt(card);
    return simulated ? simulated->setWatchdogTimeout(milliseconds) : KVX_ERROR_BAD_CARD;
}

int32_t WDGSetResetDuration(int32_t card, uint32_t milliseconds)
{
    SimulatedCard *simulated = cardAt(card);
    return simulated ? simulated->setWatchdogResetDuration(milliseconds) : KVX_ERROR_BAD_CARD;
}

int32_t WDGPet(int32_t card)
{
    return onCard(card, [](SimulatedCard &simulated) { simulated.petWatchdog(now()); });
}

int32_t WDGReadTemp(int32_t card, double *celsius)
{
    return readOfCard(card, celsius, [](const SimulatedCard &simulated) { return simulated.temperature(now()); });
}

int32_t WDGReadStatus(int32_t card, uint32_t *status)
{
    return readOfCard(card, status, [](const SimulatedCard &simulated) { return simulated.watchdogStatus(now()); });
}

int32_t WDGStart(int32_t card)
{
    return onCard(card, [](SimulatedCard &simulated) { simulated.startWatchdog(now()); });
}

int32_t WDGStop(int32_t card)
{
    return onCard(card, [](SimulatedCard &simulated) { simulated.stopWatchdog(); });
}

int32_t EmergencyReboot(int32_t card)
{
    // A simulation never resets the machine; the request only shows in the watchdog status.
    return onCard(card, [](SimulatedCard &simulated) { simulated.requestReboot(); });
}

uint8_t InPortB(uint32_t port)
{
    return static_cast<uint8_t>(absoluteRead(port, 1));
}

void OutPortB(uint32_t port, uint8_t value)
{
    absoluteWrite(port, 1, value);
}

uint16_t InPort(uint32_t port)
{
    return static_cast<uint16_t>(absoluteRead(port, 2));
}

void OutPort(uint32_t port, uint16_t value)
{
    absoluteWrite(port, 2, value);
}

int32_t InPortL(uint32_t port)
{
    return static_cast<int32_t>(absoluteRead(port, 4));
}

void OutPortL(uint32_t port, int32_t value)
{
    absoluteWrite(port, 4, static_cast<uint32_t>(value));
}

uint32_t InPortDWord(uint32_t port)
{
    return absoluteRead(port, 4);
}

void OutPortDWord(uint32_t port, uint32_t value)
{
    absoluteWrite(port, 4, value);
}

uint8_t RelInPortB(int32_t card, uint32_t offset)
{
    return static_cast<uint8_t>(relativeRead(card, offset, 1));
}

void RelOutPortB(int32_t card, uint32_t offset, uint8_t value)
{
    relativeWrite(card, offset, 1, value);
}

uint16_t RelInPort(int32_t card, uint32_t offset)
{
    return static_cast<uint16_t>(relativeRead(card, offset, 2));
}

void RelOutPort(int32_t card, uint32_t offset, uint16_t value)
{
    relativeWrite(card, offset, 2, value);
}

int32_t RelInPortL(int32_t card, uint32_t offset)
{
    return static_cast<int32_t>(relativeRead(card, offset, 4));
}

void RelOutPortL(int32_t card, uint32_t offset, int32_t value)
{
    relativeWrite(card, offset, 4, static_cast<uint32_t>(value));
}

uint32_t RelInPortDWord(int32_t card, uint32_t offset)
{
    return relativeRead(card, offset, 4);
}

void RelOutPortDWord(int32_t card, uint32_t offset, uint32_t value)
{
    relativeWrite(card, offset, 4, value);
}

} // extern "C"
