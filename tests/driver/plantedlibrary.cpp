// Planted in the folder a program is started from, under the names of libraries the program
// loads. If the loader ever takes it from there, it leaves a file there saying so.
#include <cstdio>

namespace {

__attribute__((constructor)) void sayLoaded()
{
    if (std::FILE *file = std::fopen("planted-library-loaded", "w"))
        std::fclose(file);
}

} // namespace
