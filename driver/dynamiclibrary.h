#pragma once

#include <string>

// A shared library loaded at run time, and the look-up of its entry points by name.
// Plain C++, so it builds for POSIX (dlopen) and Windows (LoadLibraryEx).
class DynamicLibrary
{
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary &) = delete;
    DynamicLibrary &operator=(const DynamicLibrary &) = delete;

    // Loads the library; false (and nothing loaded) when it cannot be found or loaded. Silent
    // either way: no message box, no output.
    //
    // A name with a directory part is that file and nothing else. A bare file name goes
    // through the platform's search, in its safe form that never looks in the current
    // directory: on Windows the program's own folder, the system folder and folders the
    // process added; elsewhere the loader's usual places (the program's run path,
    // LD_LIBRARY_PATH, the system's library folders).
    bool load(const std::string &name);
    void unload();
    bool isLoaded() const { return m_handle != nullptr; }

    // Gives up ownership, as std::unique_ptr::release does: the library stays loaded for the
    // rest of the process and this object holds nothing afterwards. Returns the handle.
    void *release();

    // The address of the named entry point, or nullptr when the library lacks it.
    void *resolve(const char *name) const;

    // True when a library of this file name is already loaded into the process. Loads nothing.
    static bool isLoadedInProcess(const std::string &name);

private:
    void *m_handle = nullptr;
};
