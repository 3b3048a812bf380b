// The driver binding's states, in a fresh process per scenario, since the binding is
// process-wide. Each scenario decides which library the platform's search finds by where it
// puts one: the same source runs on Linux and, built with mingw-w64, under Wine.
//
//   retry <search folder>  A complete library lies in the current directory only. The binding
//                          must not load it, and retries; once the library appears in the
//                          search folder it binds everything, then does nothing more.
//                          Linux: the folder is on LD_LIBRARY_PATH; Windows: the program's own.
//   partial                The search finds a library without EmergencyReboot.
//   plain-search           Windows only: shows that the library in the current directory is
//                          one the plain search would have loaded, so retry proves something.
#include "driver/dynamiclibrary.h"
#include "driver/llkvxwdm.h"
#include "tests/driver/check.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace fs = std::filesystem;
using namespace llkvxwdm;

namespace {

// The entry points by their exported names, in look-up order; written out here rather than
// taken from the binding, so a misspelt or misplaced name shows.
const char *const expectedNames[] = {
    "GetNumCards",   "QueryCardInfo",   "QueryBARBase", "WaitForIRQ",          "COSWaitForIRQ",
    "WDGHandleIRQ",  "AbortRequest",    "CloseCard",    "WDGInit",             "WDGSetTimeout",
    "WDGSetResetDuration", "WDGPet",    "WDGReadTemp",  "WDGReadStatus",       "WDGStart",
    "WDGStop",       "EmergencyReboot", "InPortB",      "OutPortB",            "InPort",
    "OutPort",       "InPortL",         "OutPortL",     "InPortDWord",         "OutPortDWord",
    "RelInPortB",    "RelOutPortB",     "RelInPort",    "RelOutPort",          "RelInPortL",
    "RelOutPortL",   "RelInPortDWord",  "RelOutPortDWord",
};
constexpr int ExpectedCount = sizeof(expectedNames) / sizeof(expectedNames[0]);
static_assert(ExpectedCount == 33, "33 entry points");

void setEnvironment(const char *name, const char *value)
{
#ifdef _WIN32
    _putenv_s(name, value ? value : ""); // an empty value removes the variable
#else
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
#endif
}

// The file of the loaded module that holds address.
fs::path moduleFileOf(const void *address)
{
#ifdef _WIN32
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(address), &module))
        return {};
    char file[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(module, file, MAX_PATH);
    return length > 0 && length < MAX_PATH ? fs::path(file) : fs::path();
#else
    Dl_info info = {};
    if (!dladdr(address, &info) || !info.dli_fname)
        return {};
    return fs::path(info.dli_fname);
#endif
}

bool sameFolder(const fs::path &a, const fs::path &b)
{
    std::error_code error;
    return fs::equivalent(a, b, error);
}

void checkNames()
{
    for (int i = 0; i < ExpectedCount; ++i) {
        const char *name = DriverEntryPointName(i);
        CHECK_MSG(name && std::strcmp(name, expectedNames[i]) == 0,
                  "entry point " + std::to_string(i + 1) + " is " + expectedNames[i]);
    }
    CHECK(DriverEntryPointName(-1) == nullptr);
    CHECK(DriverEntryPointName(ExpectedCount) == nullptr);
    CHECK(DriverEntryPointAddress(-1) == nullptr);
    CHECK(DriverEntryPointAddress(ExpectedCount) == nullptr);
}

void checkNotBound(const char *when)
{
    CHECK_MSG(!DriverLoaded, std::string("not loaded ") + when);
    int set = 0;
    for (int i = 0; i < ExpectedCount; ++i)
        set += DriverEntryPointAddress(i) != nullptr;
    CHECK_MSG(set == 0, std::string("every reference null ") + when);
    CHECK_MSG(!GetNumCards && !QueryCardInfo && !EmergencyReboot && !RelOutPortDWord,
              std::string("the typed references are null ") + when);
    CHECK_MSG(!DynamicLibrary::isLoadedInProcess(DriverLibraryName),
              std::string("no library of that name in the process ") + when);
    if (GetNumCards) // say where the search found one, e.g. an installed copy
        std::printf("found %s\n", moduleFileOf(reinterpret_cast<const void *>(GetNumCards)).string().c_str());
}

// Every reference holds the loaded library's own address for its name; the one named missing
// is null, in the library and in the binding.
void checkReferences(const char *missing)
{
    DynamicLibrary library; // the one already loaded: the platform hands out the same module
    CHECK(library.load(DriverLibraryName));
    for (int i = 0; i < ExpectedCount; ++i) {
        void *own = library.resolve(expectedNames[i]);
        void *bound = DriverEntryPointAddress(i);
        if (missing && std::strcmp(expectedNames[i], missing) == 0)
            CHECK_MSG(!own && !bound, std::string(expectedNames[i]) + " is missing and its reference null");
        else
            CHECK_MSG(own && bound == own, std::string(expectedNames[i]) + " is bound to the library's own");
    }
    CHECK(reinterpret_cast<void *>(GetNumCards) == library.resolve("GetNumCards"));
    CHECK(reinterpret_cast<void *>(RelInPort) == library.resolve("RelInPort"));
}

// The count the library reports goes through to the caller unchanged.
void checkCardCounts()
{
    struct Case
    {
        const char *environment;
        int32_t expected;
    };
    const Case cases[] = {
        {"3", 3}, {"0", 0}, {"-2", -2}, {"2147483647", INT32_MAX}, {"many", 0}, {nullptr, 1},
    };
    for (const Case &c : cases) {
        setEnvironment("KVXWDM_FAKE_CARDS", c.environment);
        CHECK_MSG(GetNumCards() == c.expected,
                  std::string("GetNumCards with KVXWDM_FAKE_CARDS=") + (c.environment ? c.environment : "(unset)"));
    }
    setEnvironment("KVXWDM_FAKE_CARDS", nullptr);
}

int retry(const fs::path &searchFolder)
{
    const std::string name = DriverLibraryName;
    std::error_code error;
    fs::create_directories(searchFolder, error);
    fs::remove(searchFolder / name, error);
    if (!fs::exists(name) || fs::exists(searchFolder / name)) {
        std::printf("set-up: a library %s must lie in the current directory, none in %s\n", name.c_str(),
                    searchFolder.string().c_str());
        return 2;
    }

    checkNames();
    checkNotBound("at start");
    CHECK_EQ(DriverLoadRequests(), 0);

    LoadDriverLibrary();
    checkNotBound("when the library is only in the current directory");
    CHECK_EQ(DriverLoadRequests(), 1);
    CHECK_EQ(DriverLookupRequests(), 0);

    LoadDriverLibrary();
    checkNotBound("after a second call");
    CHECK_EQ(DriverLoadRequests(), 2);

    fs::copy_file(name, searchFolder / name, fs::copy_options::overwrite_existing, error);
    CHECK_MSG(!error, "copy the library into the search folder: " + error.message());

    LoadDriverLibrary();
    CHECK(DriverLoaded);
    CHECK_EQ(DriverLoadRequests(), 3);
    CHECK_EQ(DriverLookupRequests(), 33);
    checkReferences(nullptr);
    const fs::path loadedFrom = moduleFileOf(reinterpret_cast<const void *>(GetNumCards));
    CHECK_MSG(sameFolder(loadedFrom.parent_path(), searchFolder),
              "loaded from the search folder, not the current directory: " + loadedFrom.string());
    checkCardCounts();

    LoadDriverLibrary();
    LoadDriverLibrary();
    CHECK(DriverLoaded);
    CHECK_EQ(DriverLoadRequests(), 3);
    CHECK_EQ(DriverLookupRequests(), 33);
    checkReferences(nullptr);
    return check::finish();
}

int partial()
{
    checkNotBound("at start");

    LoadDriverLibrary();
    CHECK(!DriverLoaded);
    CHECK_EQ(DriverLoadRequests(), 1);
    CHECK_EQ(DriverLookupRequests(), 33);
    checkReferences("EmergencyReboot");
    CHECK(GetNumCards != nullptr);
    setEnvironment("KVXWDM_FAKE_CARDS", "4");
    CHECK_EQ(GetNumCards(), 4);

    // Not bound, so the next call loads again and looks every name up afresh.
    LoadDriverLibrary();
    CHECK(!DriverLoaded);
    CHECK_EQ(DriverLoadRequests(), 2);
    CHECK_EQ(DriverLookupRequests(), 66);
    checkReferences("EmergencyReboot");
    CHECK_EQ(GetNumCards(), 4);
    return check::finish();
}

#ifdef _WIN32
int plainSearch()
{
    char file[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, file, MAX_PATH);
    const fs::path programFolder = fs::path(file).parent_path();
    CHECK_MSG(fs::exists(DriverLibraryName), "a library in the current directory");
    CHECK_MSG(!fs::exists(programFolder / DriverLibraryName), "none beside the program");
    HMODULE module = LoadLibraryA(DriverLibraryName);
    CHECK_MSG(module != nullptr, "the plain search finds the one in the current directory");
    if (module)
        FreeLibrary(module);
    return check::finish();
}
#endif

} // namespace

int main(int argc, char **argv)
{
    const std::string scenario = argc > 1 ? argv[1] : "";
    if (scenario == "retry" && argc == 3)
        return retry(argv[2]);
    if (scenario == "partial" && argc == 2)
        return partial();
#ifdef _WIN32
    if (scenario == "plain-search" && argc == 2)
        return plainSearch();
#endif
    std::printf("usage: %s retry <search folder> | partial%s\n", argc > 0 ? argv[0] : "driver_binding_test",
#ifdef _WIN32
                " | plain-search"
#else
                ""
#endif
    );
    return 2;
}
