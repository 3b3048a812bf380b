// The simulated driver library as a host sees it: found through the program's run path, bound
// by the binding, and called through the binding's references.
#include "driver/llkvxwdm.h"
#include "tests/driver/check.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace llkvxwdm;

namespace {

// A null value removes the variable instead of setting it, so a case can stand for "unset"; a
// non-null value replaces whatever was there.
void setEnvironment(const char *name, const char *value)
{
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

// Loads the library through the binding, then asks the dynamic loader which file holds the address
// GetNumCards resolves to; that file must be the simulated library in the build tree's library
// folder.
void binding()
{
    LoadDriverLibrary();
    CHECK(DriverLoaded);
    Dl_info info = {};
    CHECK(dladdr(reinterpret_cast<void *>(GetNumCards), &info) && info.dli_fname);
    // Passing an error code keeps fs::equivalent from throwing when a path is missing; it then
    // yields false and the check fails with its message.
    std::error_code error;
    // Through the run path, perhaps by a link in the lib folder beside the program's own.
    CHECK_MSG(info.dli_fname
                  && fs::equivalent(info.dli_fname, fs::path(SETTINGS_DRIVER_LIBRARY_DIR) / DriverLibraryName, error),
              "the build tree's simulated driver is the one loaded");
}

void cardCount()
{
    struct Case
    {
        const char *value;
        int32_t expected;
    };
    // Unset means two cards; zero, text and negative counts give none; an oversized count such as
    // 1000 is held at 16.
    const Case cases[] = {{nullptr, 2}, {"5", 5}, {"0", 0}, {"abc", 0}, {"-3", 0}, {"1000", 16}};
    for (const Case &c : cases) {
        setEnvironment("KVXWDM_SIM_CARDS", c.value);
        CHECK_MSG(GetNumCards() == c.expected,
                  std::string("GetNumCards with KVXWDM_SIM_CARDS=") + (c.value ? c.value : "(unset)"));
    }
    // Unset again so the later tests see the default of two cards.
    setEnvironment("KVXWDM_SIM_CARDS", nullptr);
}

void cardInfo()
{
    // With three cards, card n sits at 0xD000 + 0x100·n with interrupt 16 + n: card 2 is at 0xD200
    // on interrupt 18.
    setEnvironment("KVXWDM_SIM_CARDS", "3");
    for (int32_t card = 0; card < 3; ++card) {
        KvxCardInfo info = {};
        CHECK_EQ(QueryCardInfo(card, &info), int32_t(KVX_OK));
        CHECK_EQ(info.baseAddress, 0xD000u + 0x100u * uint32_t(card));
        CHECK_EQ(info.irq, 16 + card);
        CHECK(std::string(info.model) == "NVA-1616 (sim)");
        CHECK_EQ(QueryBARBase(card, 0), info.baseAddress);
    }
    KvxCardInfo info = {};
    // 3 is one past the last card; the negative and extreme indices must be refused, not wrap onto
    // a valid one.
    for (int32_t bad : {3, -1, INT32_MAX, INT32_MIN})
        CHECK_MSG(QueryCardInfo(bad, &info) == KVX_ERROR_BAD_CARD, "no card " + std::to_string(bad));
    // A valid card with nowhere to put the answer is a bad argument, not a bad card.
    CHECK_EQ(QueryCardInfo(0, nullptr), int32_t(KVX_ERROR_BAD_ARGUMENT));
    CHECK_EQ(QueryBARBase(3, 0), 0u);
    setEnvironment("KVXWDM_SIM_CARDS", nullptr);
}

// One reading per channel, the way a host polls the card, with the failures the environment asks for.
void readings()
{
    struct Case
    {
        const char *failChannel;
        const char *totalFailure;
        std::uint32_t failing; // bit per channel
    };
    // A comma list fails just its channels; a total failure of "0" leaves them as the list says,
    // while "1" fails all sixteen (0xFFFF).
    const Case cases[] = {{nullptr, nullptr, 0}, {"5", nullptr, 1u << 5}, {"0,15", "0", 1u | 1u << 15},
                          {nullptr, "1", 0xFFFF}};
    for (const Case &c : cases) {
        setEnvironment("KVXWDM_SIM_FAIL_CHANNEL", c.failChannel);
        setEnvironment("KVXWDM_SIM_TOTAL_FAILURE", c.totalFailure);
        // No card count is set here, so there are two cards, and each must show the same failures.
        for (int32_t card = 0; card < 2; ++card) {
            std::uint32_t failing = 0;
            for (int channel = 0; channel < KVX_AD_CHANNELS; ++channel) {
                const uint16_t value = RelInPort(card, KVX_AD_CHANNEL_OFFSET(channel));
                // Any value above KVX_AD_MAX marks the channel failed; the check below allows only
                // KVX_AD_NO_READING there.
                if (value > KVX_AD_MAX)
                    failing |= 1u << channel;
                CHECK(value <= KVX_AD_MAX || value == KVX_AD_NO_READING);
            }
            CHECK_MSG(failing == c.failing,
                      std::string("failing channels with KVXWDM_SIM_FAIL_CHANNEL=") +
                          (c.failChannel ? c.failChannel : "(unset)") +
                          " KVXWDM_SIM_TOTAL_FAILURE=" + (c.totalFailure ? c.totalFailure : "(unset)"));
        }
    }
    setEnvironment("KVXWDM_SIM_FAIL_CHANNEL", nullptr);
    setEnvironment("KVXWDM_SIM_TOTAL_FAILURE", nullptr);

    // The same register through its absolute port; a moment apart, so only close.
    const int relative = RelInPort(1, KVX_AD_CHANNEL_OFFSET(7));
    // Card 1's ports start at 0xD100, so its channel 7 is at that plus the channel's offset.
    const int absolute = InPort(0xD100 + KVX_AD_CHANNEL_OFFSET(7));
    CHECK_MSG(std::abs(relative - absolute) <= 16, "absolute and relative reads of one channel agree");
    CHECK_EQ(RelInPort(1, KVX_BOARD_ID_OFFSET), uint16_t(KVX_BOARD_ID));
    // The board ID fills the low half of the 32-bit read; the two bytes above it read as 0xFF
    // each.
    CHECK_EQ(InPortDWord(0xD000 + KVX_BOARD_ID_OFFSET), 0xFFFF0000u | KVX_BOARD_ID);
}

void scratchMemory()
{
    // Bytes are stored low first: 0x11223344 is laid down as 44 33 22 11, so byte 0 reads 0x44 and
    // the word at +2 reads 0x1122.
    RelOutPortDWord(0, KVX_SCRATCH_OFFSET, 0x11223344u);
    CHECK_EQ(RelInPortB(0, KVX_SCRATCH_OFFSET), uint8_t(0x44));
    CHECK_EQ(InPort(0xD000 + KVX_SCRATCH_OFFSET + 2), uint16_t(0x1122));
    OutPortB(0xD000 + KVX_SCRATCH_OFFSET + 4, 0x5A);
    // Only byte +4 was written; +5 to +7 still read zero, so the 32-bit read is 0x5A.
    CHECK_EQ(RelInPortL(0, KVX_SCRATCH_OFFSET + 4), 0x5A);
    CHECK_EQ(RelInPortB(0, KVX_SCRATCH_OFFSET + 4), uint8_t(0x5A));
    CHECK_EQ(RelInPortDWord(1, KVX_SCRATCH_OFFSET), 0u); // each card has its own
    RelOutPortL(1, KVX_SCRATCH_OFFSET, -2);
    CHECK_EQ(RelInPortL(1, KVX_SCRATCH_OFFSET), -2);
    OutPortL(0xD100 + KVX_SCRATCH_OFFSET, 7);
    CHECK_EQ(RelInPortDWord(1, KVX_SCRATCH_OFFSET), 7u);
    // Built byte by byte: BEEF fills +0 and +1, 0x01 goes to +2, and 0x0302 puts 02 at +3 and 03
    // at +4, so the dword at +0 reads 0x0201BEEF and the word at +4 reads 0x0003.
    OutPort(0xD100 + KVX_SCRATCH_OFFSET, 0xBEEF);
    RelOutPortB(1, KVX_SCRATCH_OFFSET + 2, 0x01);
    RelOutPort(1, KVX_SCRATCH_OFFSET + 3, 0x0302);
    OutPortDWord(0xD100 + KVX_SCRATCH_OFFSET + 8, 0xCAFEF00Du);
    CHECK_EQ(RelInPortDWord(1, KVX_SCRATCH_OFFSET), 0x0201BEEFu);
    CHECK_EQ(RelInPort(1, KVX_SCRATCH_OFFSET + 4), uint16_t(0x0003));
    CHECK_EQ(InPortL(0xD100 + KVX_SCRATCH_OFFSET + 8), int32_t(0xCAFEF00Du));
}

// Any card index, offset or port: reads give all ones where nothing answers, writes vanish.
void badArguments()
{
    // With the default two cards, 2 is the first index with no card.
    const int32_t cards[] = {-1, 2, INT32_MAX, INT32_MIN};
    const uint32_t offsets[] = {0, KVX_SCRATCH_OFFSET, 0xFFFFFFFFu};
    for (int32_t card : cards) {
        for (uint32_t offset : offsets) {
            RelOutPortB(card, offset, 1);
            RelOutPort(card, offset, 1);
            RelOutPortL(card, offset, 1);
            RelOutPortDWord(card, offset, 1);
            CHECK(RelInPortB(card, offset) == 0xFF && RelInPort(card, offset) == 0xFFFF &&
                  RelInPortL(card, offset) == -1 && RelInPortDWord(card, offset) == 0xFFFFFFFFu);
        }
        // The pointer arguments are null here, yet the answer is a bad card: the card index is
        // judged before them.
        CHECK(WaitForIRQ(card, 0) == KVX_ERROR_BAD_CARD && COSWaitForIRQ(card, 0, nullptr) == KVX_ERROR_BAD_CARD &&
              WDGHandleIRQ(card) == KVX_ERROR_BAD_CARD && AbortRequest(card) == KVX_ERROR_BAD_CARD &&
              CloseCard(card) == KVX_ERROR_BAD_CARD && WDGInit(card) == KVX_ERROR_BAD_CARD &&
              WDGSetTimeout(card, 10) == KVX_ERROR_BAD_CARD && WDGSetResetDuration(card, 10) == KVX_ERROR_BAD_CARD &&
              WDGPet(card) == KVX_ERROR_BAD_CARD && WDGReadTemp(card, nullptr) == KVX_ERROR_BAD_CARD &&
              WDGReadStatus(card, nullptr) == KVX_ERROR_BAD_CARD && WDGStart(card) == KVX_ERROR_BAD_CARD &&
              WDGStop(card) == KVX_ERROR_BAD_CARD && EmergencyReboot(card) == KVX_ERROR_BAD_CARD &&
              QueryBARBase(card, 0) == 0);
    }
    // 0xCFFF lies just below card 0, 0xD040 just past its ports, and 0xD200 is where a third card
    // would sit.
    const uint32_t ports[] = {0, 0xCFFF, 0xD040, 0xD200, 0xFFFFFFFFu};
    for (uint32_t port : ports) {
        OutPortB(port, 1);
        OutPort(port, 1);
        OutPortL(port, 1);
        OutPortDWord(port, 1);
        CHECK_MSG(InPortB(port) == 0xFF && InPort(port) == 0xFFFF && InPortL(port) == -1 &&
                      InPortDWord(port) == 0xFFFFFFFFu,
                  "nothing answers at port " + std::to_string(port));
    }
    CHECK_EQ(WDGReadTemp(0, nullptr), int32_t(KVX_ERROR_BAD_ARGUMENT));
    CHECK_EQ(WDGReadStatus(0, nullptr), int32_t(KVX_ERROR_BAD_ARGUMENT));
    // On a real card, COSWaitForIRQ accepts a null changed pointer and times out at once.
    CHECK_EQ(COSWaitForIRQ(0, 0xFFFFFFFFu, nullptr), int32_t(KVX_ERROR_TIMEOUT));
}

void watchdogAndWaits()
{
    double celsius = 0;
    CHECK_EQ(WDGReadTemp(1, &celsius), int32_t(KVX_OK));
    CHECK(celsius > 30 && celsius < 45);

    uint32_t status = 0xFFFFFFFFu;
    CHECK_EQ(WDGInit(1), int32_t(KVX_OK));
    CHECK_EQ(WDGSetTimeout(1, 0), int32_t(KVX_ERROR_BAD_ARGUMENT));
    CHECK_EQ(WDGSetTimeout(1, 60000), int32_t(KVX_OK));
    CHECK_EQ(WDGSetResetDuration(1, 200), int32_t(KVX_OK));
    CHECK_EQ(WDGStart(1), int32_t(KVX_OK));
    CHECK_EQ(WDGPet(1), int32_t(KVX_OK));
    CHECK_EQ(WDGReadStatus(1, &status), int32_t(KVX_OK));
    CHECK_EQ(status, uint32_t(KVX_WDG_RUNNING));
    CHECK_EQ(WDGHandleIRQ(1), int32_t(KVX_OK));
    CHECK_EQ(EmergencyReboot(1), int32_t(KVX_OK)); // only noted: a simulation resets nothing
    CHECK_EQ(WDGStop(1), int32_t(KVX_OK));
    CHECK_EQ(WDGReadStatus(1, &status), int32_t(KVX_OK));
    // Stop clears the running bit but keeps the reboot request that EmergencyReboot left.
    CHECK_EQ(status, uint32_t(KVX_WDG_REBOOT_REQUESTED));
    CHECK_EQ(WDGStart(1), int32_t(KVX_OK));
    // CloseCard stops the watchdog that was just started again; only the running bit is checked
    // afterwards.
    CHECK_EQ(CloseCard(1), int32_t(KVX_OK));
    CHECK_EQ(WDGReadStatus(1, &status), int32_t(KVX_OK));
    CHECK_EQ(status & KVX_WDG_RUNNING, 0u);

    // The simulated cards raise no interrupts: a wait, even an endless one, ends at once.
    uint32_t changed = 0xFFFFFFFFu;
    CHECK_EQ(WaitForIRQ(0, 0xFFFFFFFFu), int32_t(KVX_ERROR_TIMEOUT));
    CHECK_EQ(COSWaitForIRQ(0, 0xFFFFFFFFu, &changed), int32_t(KVX_ERROR_TIMEOUT));
    // The timed-out wait writes zero into the changed mask.
    CHECK_EQ(changed, 0u);
    CHECK_EQ(AbortRequest(0), int32_t(KVX_OK));
}

} // namespace

int main()
{
    // Cleared first so that values inherited from the environment that started the test cannot
    // change the expected defaults.
    setEnvironment("KVXWDM_SIM_CARDS", nullptr);
    setEnvironment("KVXWDM_SIM_FAIL_CHANNEL", nullptr);
    setEnvironment("KVXWDM_SIM_TOTAL_FAILURE", nullptr);
    binding();
    // Without a loaded library the binding's references cannot be used, so only the failure
    // already recorded is reported.
    if (!DriverLoaded)
        return check::finish();
    cardCount();
    cardInfo();
    readings();
    scratchMemory();
    badArguments();
    watchdogAndWaits();
    return check::finish();
}
