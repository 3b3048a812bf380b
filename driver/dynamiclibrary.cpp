#include "dynamiclibrary.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#ifdef _WIN32
namespace {

bool hasDirectoryPart(const std::string &name)
{
    return name.find_first_of("/\\:") != std::string::npos;
}

} // namespace
#endif

DynamicLibrary::~DynamicLibrary()
{
    unload();
}

bool DynamicLibrary::load(const std::string &name)
{
    unload();
    if (name.empty())
        return false;
#ifdef _WIN32
    // A bare name through the plain search would also find a library of that name in the
    // current directory, which may be wherever the user opened a file from. The default
    // directories are the program's folder, System32 and folders added on purpose.
    // A path names exactly one file; its own folder then serves its dependencies.
    const DWORD flags = hasDirectoryPart(name) ? LOAD_WITH_ALTERED_SEARCH_PATH
                                               : LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
    // A library that is found but cannot be loaded must not bring up a system error box.
    DWORD previousMode = 0;
    const BOOL modeSet = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    m_handle = reinterpret_cast<void *>(LoadLibraryExA(name.c_str(), nullptr, flags));
    if (modeSet)
        SetThreadErrorMode(previousMode, nullptr);
#else
    // dlopen never searches the current directory for a bare name unless the user's own
    // LD_LIBRARY_PATH says so; a relative path would be relative to it, so it is taken as given.
    m_handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        dlerror(); // clears the pending error text, so a later dlerror() caller is not misled
#endif
    return m_handle != nullptr;
}

void DynamicLibrary::unload()
{
    if (!m_handle)
        return;
#ifdef _WIN32
    FreeLibrary(reinterpret_cast<HMODULE>(m_handle));
#else
    dlclose(m_handle);
#endif
    m_handle = nullptr;
}

void *DynamicLibrary::release()
{
    void *handle = m_handle;
    m_handle = nullptr;
    return handle;
}

void *DynamicLibrary::resolve(const char *name) const
{
    if (!m_handle || !name)
        return nullptr;
#ifdef _WIN32
    return reinterpret_cast<void *>(GetProcAddress(reinterpret_cast<HMODULE>(m_handle), name));
#else
    return dlsym(m_handle, name);
#endif
}

bool DynamicLibrary::isLoadedInProcess(const std::string &name)
{
    if (name.empty())
        return false;
#ifdef _WIN32
    return GetModuleHandleA(name.c_str()) != nullptr;
#else
    void *handle = dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) {
        dlerror();
        return false;
    }
    dlclose(handle); // RTLD_NOLOAD counted one more reference; give it back
    return true;
#endif
}
