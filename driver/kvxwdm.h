/*
 * The card driver library's entry points: their names, in the order the binding looks them up,
 * and the signature of each. Plain C, shared by the binding, the simulated driver and the test
 * doubles, so all of them agree on every call.
 *
 * Conventions
 *   card     index of a card, 0 up to GetNumCards() - 1.
 *   status   entry points that return int32_t and are not reads give KVX_OK (0) or one of the
 *            negative KVX_ERROR_ codes below.
 *   ports    InPort and OutPort families take an absolute I/O port address; the Rel... family
 *            takes a card and an offset from that card's base address. Suffix B: 8 bits;
 *            none: 16 bits; L: 32 bits, signed; DWord: 32 bits, unsigned (L and DWord are
 *            the same access). Multi-byte accesses are little-endian. A read where nothing
 *            answers (no such card, no register there) gives all ones, as an empty bus does.
 *            Writes have no result.
 *
 * The entry points
 *    1 int32_t  GetNumCards(void)                    number of installed cards; 0 or less: none
 *    2 int32_t  QueryCardInfo(int32_t card, KvxCardInfo *info)
 *                                                    fills *info; status (bad card, null info)
 *    3 uint32_t QueryBARBase(int32_t card, int32_t bar)
 *                                                    address held in base address register
 *                                                    bar (0 to 5); 0: no such card or BAR
 *    4 int32_t  WaitForIRQ(int32_t card, uint32_t timeoutMs)
 *                                                    waits for the card's interrupt; status,
 *                                                    KVX_ERROR_TIMEOUT when none came in time
 *    5 int32_t  COSWaitForIRQ(int32_t card, uint32_t timeoutMs, uint32_t *changedInputs)
 *                                                    waits for a change-of-state interrupt;
 *                                                    *changedInputs (may be null) gets one bit
 *                                                    per input that changed
 *    6 int32_t  WDGHandleIRQ(int32_t card)           acknowledges a watchdog interrupt; status
 *    7 int32_t  AbortRequest(int32_t card)           ends the card's pending waits; status
 *    8 int32_t  CloseCard(int32_t card)              stops the watchdog, ends waits; status
 *    9 int32_t  WDGInit(int32_t card)                watchdog to its defaults, stopped; status
 *   10 int32_t  WDGSetTimeout(int32_t card, uint32_t milliseconds)        1 ms or more; status
 *   11 int32_t  WDGSetResetDuration(int32_t card, uint32_t milliseconds)  1 ms or more; status
 *   12 int32_t  WDGPet(int32_t card)                 restarts the watchdog's count; status
 *   13 int32_t  WDGReadTemp(int32_t card, double *celsius)   board temperature; status
 *   14 int32_t  WDGReadStatus(int32_t card, uint32_t *status)
 *                                                    KVX_WDG_ bits below; status
 *   15 int32_t  WDGStart(int32_t card)               status
 *   16 int32_t  WDGStop(int32_t card)                status
 *   17 int32_t  EmergencyReboot(int32_t card)        has the watchdog reset the machine; status
 *   18 uint8_t  InPortB(uint32_t port)
 *   19 void     OutPortB(uint32_t port, uint8_t value)
 *   20 uint16_t InPort(uint32_t port)
 *   21 void     OutPort(uint32_t port, uint16_t value)
 *   22 int32_t  InPortL(uint32_t port)
 *   23 void     OutPortL(uint32_t port, int32_t value)
 *   24 uint32_t InPortDWord(uint32_t port)
 *   25 void     OutPortDWord(uint32_t port, uint32_t value)
 *   26 uint8_t  RelInPortB(int32_t card, uint32_t offset)
 *   27 void     RelOutPortB(int32_t card, uint32_t offset, uint8_t value)
 *   28 uint16_t RelInPort(int32_t card, uint32_t offset)
 *   29 void     RelOutPort(int32_t card, uint32_t offset, uint16_t value)
 *   30 int32_t  RelInPortL(int32_t card, uint32_t offset)
 *   31 void     RelOutPortL(int32_t card, uint32_t offset, int32_t value)
 *   32 uint32_t RelInPortDWord(int32_t card, uint32_t offset)
 *   33 void     RelOutPortDWord(int32_t card, uint32_t offset, uint32_t value)
 *
 * Registers of the analog input card (16 channels, 12-bit converter), as offsets from its
 * base address; the simulated driver presents every card so:
 *   0x00 + 2n   A/D reading of channel n (n = 0 to 15), 16 bits, read only: 0 to 4095 is a
 *               reading, KVX_AD_NO_READING (0xFFFF) means the channel gave none. One reading
 *               per channel:  uint16_t v = RelInPort(card, KVX_AD_CHANNEL_OFFSET(n));
 *                             if (v > KVX_AD_MAX) ...the channel failed...
 *   0x20        board identification, 16 bits, read only: KVX_BOARD_ID
 *   0x30-0x3F   16 bytes of scratch memory, read and write
 *   anything else within the card's KVX_CARD_PORT_SPAN ports reads all ones, ignores writes.
 * A card that does not answer at its base address at all reads all ones everywhere.
 */
#ifndef KVXWDM_H
#define KVXWDM_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    KVX_OK = 0,
    KVX_ERROR_BAD_CARD = -1,     /* card index out of range */
    KVX_ERROR_BAD_ARGUMENT = -2, /* null pointer or a value out of range */
    KVX_ERROR_TIMEOUT = -3       /* a wait ended without the interrupt */
};

/* Bits of WDGReadStatus. */
enum {
    KVX_WDG_RUNNING = 1u << 0,
    KVX_WDG_EXPIRED = 1u << 1,         /* running, and not petted within the timeout */
    KVX_WDG_REBOOT_REQUESTED = 1u << 2 /* EmergencyReboot was called */
};

/* The analog input card's register layout (see above). */
#define KVX_AD_CHANNELS 16
#define KVX_AD_CHANNEL_OFFSET(channel) (2u * (uint32_t)(channel))
#define KVX_AD_MAX 4095u
#define KVX_AD_NO_READING 0xFFFFu
#define KVX_BOARD_ID_OFFSET 0x20u
#define KVX_BOARD_ID 0x1616u
#define KVX_SCRATCH_OFFSET 0x30u
#define KVX_SCRATCH_SIZE 16u
#define KVX_CARD_PORT_SPAN 0x40u

typedef struct KvxCardInfo {
    int32_t bus;          /* PCI bus number */
    int32_t slot;         /* device number on that bus */
    uint32_t baseAddress; /* first I/O port of the card's registers */
    int32_t irq;          /* interrupt line */
    char model[16];       /* model name, NUL-terminated; see KVX_SIMULATED_MARK */
} KvxCardInfo;

/* A card that a stand-in driver simulates, for machines without the card, says so in its card
   information: its model name ends in this mark ("NVA-1616 (sim)"), so that a program can tell
   the user the card is not real. The mark and the name must fit the model field together. */
#define KVX_SIMULATED_MARK " (sim)"

/* Function types, one per entry point: KvxGetNumCardsFunc and so on. A reference to an entry
   point is a pointer to its function type, KvxGetNumCardsFunc *. */
typedef int32_t KvxGetNumCardsFunc(void);
typedef int32_t KvxQueryCardInfoFunc(int32_t card, KvxCardInfo *info);
typedef uint32_t KvxQueryBARBaseFunc(int32_t card, int32_t bar);
typedef int32_t KvxWaitForIRQFunc(int32_t card, uint32_t timeoutMs);
typedef int32_t KvxCOSWaitForIRQFunc(int32_t card, uint32_t timeoutMs, uint32_t *changedInputs);
typedef int32_t KvxWDGHandleIRQFunc(int32_t card);
typedef int32_t KvxAbortRequestFunc(int32_t card);
typedef int32_t KvxCloseCardFunc(int32_t card);
typedef int32_t KvxWDGInitFunc(int32_t card);
typedef int32_t KvxWDGSetTimeoutFunc(int32_t card, uint32_t milliseconds);
typedef int32_t KvxWDGSetResetDurationFunc(int32_t card, uint32_t milliseconds);
typedef int32_t KvxWDGPetFunc(int32_t card);
typedef int32_t KvxWDGReadTempFunc(int32_t card, double *celsius);
typedef int32_t KvxWDGReadStatusFunc(int32_t card, uint32_t *status);
typedef int32_t KvxWDGStartFunc(int32_t card);
typedef int32_t KvxWDGStopFunc(int32_t card);
typedef int32_t KvxEmergencyRebootFunc(int32_t card);
typedef uint8_t KvxInPortBFunc(uint32_t port);
typedef void KvxOutPortBFunc(uint32_t port, uint8_t value);
typedef uint16_t KvxInPortFunc(uint32_t port);
typedef void KvxOutPortFunc(uint32_t port, uint16_t value);
typedef int32_t KvxInPortLFunc(uint32_t port);
typedef void KvxOutPortLFunc(uint32_t port, int32_t value);
typedef uint32_t KvxInPortDWordFunc(uint32_t port);
typedef void KvxOutPortDWordFunc(uint32_t port, uint32_t value);
typedef uint8_t KvxRelInPortBFunc(int32_t card, uint32_t offset);
typedef void KvxRelOutPortBFunc(int32_t card, uint32_t offset, uint8_t value);
typedef uint16_t KvxRelInPortFunc(int32_t card, uint32_t offset);
typedef void KvxRelOutPortFunc(int32_t card, uint32_t offset, uint16_t value);
typedef int32_t KvxRelInPortLFunc(int32_t card, uint32_t offset);
typedef void KvxRelOutPortLFunc(int32_t card, uint32_t offset, int32_t value);
typedef uint32_t KvxRelInPortDWordFunc(int32_t card, uint32_t offset);
typedef void KvxRelOutPortDWordFunc(int32_t card, uint32_t offset, uint32_t value);

/* The names in look-up order, for code that handles every entry point alike:
   KVXWDM_ENTRY_POINTS(X) expands X(GetNumCards) X(QueryCardInfo) ... X(RelOutPortDWord). */
#define KVXWDM_ENTRY_POINTS(X)                                                                 \
    X(GetNumCards) X(QueryCardInfo) X(QueryBARBase) X(WaitForIRQ) X(COSWaitForIRQ)             \
    X(WDGHandleIRQ) X(AbortRequest) X(CloseCard) X(WDGInit) X(WDGSetTimeout)                   \
    X(WDGSetResetDuration) X(WDGPet) X(WDGReadTemp) X(WDGReadStatus) X(WDGStart) X(WDGStop)    \
    X(EmergencyReboot) X(InPortB) X(OutPortB) X(InPort) X(OutPort) X(InPortL) X(OutPortL)      \
    X(InPortDWord) X(OutPortDWord) X(RelInPortB) X(RelOutPortB) X(RelInPort) X(RelOutPort)     \
    X(RelInPortL) X(RelOutPortL) X(RelInPortDWord) X(RelOutPortDWord)

#define KVXWDM_ENTRY_POINT_COUNT 33

/* A library that implements entry points defines KVXWDM_DECLARE_EXPORTS before including this
   header: the compiler then checks each definition against its declared signature. */
#ifdef KVXWDM_DECLARE_EXPORTS
#ifdef _WIN32
#define KVXWDM_API __declspec(dllexport)
#else
#define KVXWDM_API __attribute__((visibility("default")))
#endif
#define KVXWDM_DECLARE_EXPORT(name) KVXWDM_API Kvx##name##Func name;
KVXWDM_ENTRY_POINTS(KVXWDM_DECLARE_EXPORT)
#undef KVXWDM_DECLARE_EXPORT
#endif

#ifdef __cplusplus
}
#endif

#endif /* KVXWDM_H */
