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

    // Loads the library; false (and nothing loaded) when it cannot be found or loaded.
    bool load(const std::string &path);
    void unload();
    bool isLoaded() const { return m_handle != nullptr; }

    // The address of the named entry point, or nullptr when the library lacks it.
    void *resolve(const char *name) const;

private:
    void *m_handle = nullptr;
};
