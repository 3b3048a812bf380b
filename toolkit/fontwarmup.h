#pragma once

namespace tk {

// The system's font configuration, read on a thread of its own while the application object
// connects to the display. Reading it (parsing the configuration files, mapping the font
// caches) is most of what the first text a program shows costs, and until the connection is
// made nothing else needs it. Where the fonts are not found through fontconfig nothing is done.
class FontWarmUp
{
public:
    // Starts the reading; a second start while one runs does nothing.
    static void start();
    // Waits until the reading is done: before anything asks Qt for a font.
    static void finish();
};

} // namespace tk
