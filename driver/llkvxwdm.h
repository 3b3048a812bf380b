#pragma once

#include "driver/kvxwdm.h"

// Run-time binding of the card driver library, so the program starts and runs where the driver
// is not installed. LoadDriverLibrary() loads the library on demand and keeps one process-wide
// reference per entry point; the signatures are in kvxwdm.h.
//
// Three states:
//   not bound    DriverLoaded false, every reference null, the library not loaded.
//   partly bound the library loaded but some names missing: those references are null, the
//                others hold their addresses, DriverLoaded false. A further call loads the
//                library again and looks every name up afresh.
//   bound        all 33 found, DriverLoaded true; further calls do nothing.
// References are never cleared and the library is never released while the process runs.
// A missing library or name is silent. Callers test the reference they are about to call,
// not DriverLoaded. GUI thread only; no locking.
namespace llkvxwdm {

// The file name the binding loads, without a folder, so the platform's search applies (in
// its safe form, see DynamicLibrary::load): "KVXWDM.dll" on Windows, "libKVXWDM.so" elsewhere.
extern const char *const DriverLibraryName;

void LoadDriverLibrary();

// True only after a load in which all entry points were found; never false again after that.
extern const bool &DriverLoaded;

// The references, read-only to everyone but the binding: call as GetNumCards(), test as
// if (GetNumCards).
#define LLKVXWDM_DECLARE_REFERENCE(name) extern Kvx##name##Func *const &name;
KVXWDM_ENTRY_POINTS(LLKVXWDM_DECLARE_REFERENCE)
#undef LLKVXWDM_DECLARE_REFERENCE

// The references by look-up position (0 to KVXWDM_ENTRY_POINT_COUNT - 1), for code that
// treats them alike; null name and address outside that range.
const char *DriverEntryPointName(int index);
void *DriverEntryPointAddress(int index);

// How often the binding has asked the platform to load the library, and to look up a name,
// since the process started. For tests and diagnostics: the binding's retries and its doing
// nothing once bound are otherwise invisible.
int DriverLoadRequests();
int DriverLookupRequests();

} // namespace llkvxwdm
