#include "llkvxwdm.h"

#include "driver/dynamiclibrary.h"

namespace llkvxwdm {

namespace {

bool driverLoaded = false;
int loadRequests = 0;
int lookupRequests = 0;

#define LLKVXWDM_DEFINE_SLOT(name) Kvx##name##Func *name##Slot = nullptr;
KVXWDM_ENTRY_POINTS(LLKVXWDM_DEFINE_SLOT)
#undef LLKVXWDM_DEFINE_SLOT

struct EntryPoint
{
    const char *name;
    void (*store)(void *address);
    void *(*address)();
};

// Function and object pointers differ in C++; the platforms this runs on use one size for both,
// which is what dlsym and GetProcAddress rely on too.
#define LLKVXWDM_ENTRY(name)                                                                      \
    {#name, [](void *address) { name##Slot = reinterpret_cast<Kvx##name##Func *>(address); },    \
     []() { return reinterpret_cast<void *>(name##Slot); }},
const EntryPoint EntryPoints[] = {KVXWDM_ENTRY_POINTS(LLKVXWDM_ENTRY)};
#undef LLKVXWDM_ENTRY

static_assert(sizeof(EntryPoints) / sizeof(EntryPoints[0]) == KVXWDM_ENTRY_POINT_COUNT,
              "one reference per entry point");

} // namespace

#ifdef _WIN32
const char *const DriverLibraryName = "KVXWDM.dll";
#else
const char *const DriverLibraryName = "libKVXWDM.so";
#endif

const bool &DriverLoaded = driverLoaded;

#define LLKVXWDM_DEFINE_REFERENCE(name) Kvx##name##Func *const &name = name##Slot;
KVXWDM_ENTRY_POINTS(LLKVXWDM_DEFINE_REFERENCE)
#undef LLKVXWDM_DEFINE_REFERENCE

void LoadDriverLibrary()
{
    if (driverLoaded)
        return;

    DynamicLibrary library;
    ++loadRequests;
    if (!library.load(DriverLibraryName))
        return;

    bool allFound = true;
    for (const EntryPoint &entry : EntryPoints) {
        ++lookupRequests;
        void *address = library.resolve(entry.name);
        entry.store(address);
        if (!address)
            allFound = false;
    }
    driverLoaded = allFound;

    // The references point into the library, so it stays loaded until the process ends. A load
    // after a partial one is counted once more by the platform; that is never given back either.
    library.release();
}

const char *DriverEntryPointName(int index)
{
    if (index < 0 || index >= KVXWDM_ENTRY_POINT_COUNT)
        return nullptr;
    return EntryPoints[index].name;
}

void *DriverEntryPointAddress(int index)
{
    if (index < 0 || index >= KVXWDM_ENTRY_POINT_COUNT)
        return nullptr;
    return EntryPoints[index].address();
}

int DriverLoadRequests()
{
    return loadRequests;
}

int DriverLookupRequests()
{
    return lookupRequests;
}

} // namespace llkvxwdm
