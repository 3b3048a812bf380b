// A stand-in for the card driver library that tests build, never installed. GetNumCards returns
// what the environment variable KVXWDM_FAKE_CARDS says (unset: 1; not a number: 0; any other
// value as it is, negative ones too), read at every call. The other entry points only exist.
// Built with FAKE_WITHOUT_EMERGENCY_REBOOT it lacks EmergencyReboot, and only that.
#define KVXWDM_DECLARE_EXPORTS
#include "driver/kvxwdm.h"

#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

std::string environmentValue(const char *name, bool &isSet)
{
#ifdef _WIN32
    // The process environment itself, whichever C runtime the test changed it through.
    char buffer[64] = {};
    const DWORD length = GetEnvironmentVariableA(name, buffer, sizeof buffer);
    isSet = length > 0 && length < sizeof buffer;
    return isSet ? std::string(buffer, length) : std::string();
#else
    const char *value = std::getenv(name);
    isSet = value != nullptr;
    return value ? value : "";
#endif
}

} // namespace

extern "C" {

int32_t GetNumCards(void)
{
    bool isSet = false;
    const std::string value = environmentValue("KVXWDM_FAKE_CARDS", isSet);
    if (!isSet)
        return 1;
    char *end = nullptr;
    const long long count = std::strtoll(value.c_str(), &end, 10);
    if (end == value.c_str() || *end != '\0' || count < INT32_MIN || count > INT32_MAX)
        return 0;
    return static_cast<int32_t>(count);
}

int32_t QueryCardInfo(int32_t, KvxCardInfo *) { return KVX_ERROR_BAD_CARD; }
uint32_t QueryBARBase(int32_t, int32_t) { return 0; }
int32_t WaitForIRQ(int32_t, uint32_t) { return KVX_ERROR_BAD_CARD; }
int32_t COSWaitForIRQ(int32_t, uint32_t, uint32_t *) { return KVX_ERROR_BAD_CARD; }
int32_t WDGHandleIRQ(int32_t) { return KVX_ERROR_BAD_CARD; }
int32_t AbortRequest(int32_t) { return KVX_ERROR_BAD_CARD; }
int32_t CloseCard(int32_t) { return KVX_ERROR_BAD_CARD; }
int32_t WDGInit(int32_t) { return KVX_ERROR_BAD_CARD; }
int32_t WDGSetTimeout(int32_t, uint32_t) { return KVX_ERROR_BAD_CARD; }
int32_t WDGSetResetDuration(int32_t, uint32_t) { return KVX_ERROR_BAD_CARD; }
int32_t WDGPet(int32_t) { return KVX_ERROR_BAD_CARD; }
int32_t WDGReadTemp(int32_t, double *) { return KVX_ERROR_BAD_CARD; }
int32_t WDGReadStatus(int32_t, uint32_t *) { return KVX_ERROR_BAD_CARD; }
int32_t WDGStart(int32_t) { return KVX_ERROR_BAD_CARD; }
int32_t WDGStop(int32_t) { return KVX_ERROR_BAD_CARD; }
#ifndef FAKE_WITHOUT_EMERGENCY_REBOOT
int32_t EmergencyReboot(int32_t) { return KVX_ERROR_BAD_CARD; }
#endif
uint8_t InPortB(uint32_t) { return 0xFF; }
void OutPortB(uint32_t, uint8_t) {}
uint16_t InPort(uint32_t) { return 0xFFFF; }
void OutPort(uint32_t, uint16_t) {}
int32_t InPortL(uint32_t) { return -1; }
void OutPortL(uint32_t, int32_t) {}
uint32_t InPortDWord(uint32_t) { return 0xFFFFFFFFu; }
void OutPortDWord(uint32_t, uint32_t) {}
uint8_t RelInPortB(int32_t, uint32_t) { return 0xFF; }
void RelOutPortB(int32_t, uint32_t, uint8_t) {}
uint16_t RelInPort(int32_t, uint32_t) { return 0xFFFF; }
void RelOutPort(int32_t, uint32_t, uint16_t) {}
int32_t RelInPortL(int32_t, uint32_t) { return -1; }
void RelOutPortL(int32_t, uint32_t, int32_t) {}
uint32_t RelInPortDWord(int32_t, uint32_t) { return 0xFFFFFFFFu; }
void RelOutPortDWord(int32_t, uint32_t, uint32_t) {}

} // extern "C"
