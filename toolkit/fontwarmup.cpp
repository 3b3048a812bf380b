#include "fontwarmup.h"

#include <QtGlobal>

#include <system_error>
#include <thread>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>
#endif

namespace tk {

namespace {

// Joined at the latest when the process ends normally: a thread left running then would end it
// with an abort.
struct WarmUpThread
{
    std::thread thread;
    ~WarmUpThread()
    {
        if (thread.joinable())
            thread.join();
    }
};

std::thread &warmUpThread()
{
    static WarmUpThread warmUp;
    return warmUp.thread;
}

// fontconfig's own start, as Qt calls it before it lists the fonts. Looked up in what the
// process has loaded already (Qt's GUI library brings fontconfig where it uses it), so that the
// toolkit needs no headers or library of its own for it. Calling it again later costs nothing.
using FcInitFunction = int (*)();

FcInitFunction fontconfigInit()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return reinterpret_cast<FcInitFunction>(dlsym(RTLD_DEFAULT, "FcInit"));
#else
    return nullptr;
#endif
}

} // namespace

void FontWarmUp::start()
{
    std::thread &thread = warmUpThread();
    if (thread.joinable())
        return;
    const FcInitFunction init = fontconfigInit();
    if (!init)
        return;
    try {
        thread = std::thread([init] { init(); });
    } catch (const std::system_error &) {
        // No thread to spare: Qt reads the configuration itself when it first needs a font.
    }
}

void FontWarmUp::finish()
{
    std::thread &thread = warmUpThread();
    if (thread.joinable())
        thread.join();
}

} // namespace tk
