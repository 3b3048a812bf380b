// Fuzz target: the layout reader, reading into the program's main form with the kit's classes
// registered, as the program does. A layout it cannot read must end in a LayoutError, with the
// form still whole.

#include "app/settingsprogram.h"
#include "app/template.h"
#include "toolkit/layoutreader.h"
#include "toolkit/toolkiterror.h"

#include <QApplication>
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>

// FUZZ_VERBOSE=1 shows why each input was refused, to see what a corpus covers.
static bool verbose = false;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: it must outlive every input, and tearing Qt down at exit gains nothing.
    static QApplication *application = new QApplication(*argc, *argv);
    Q_UNUSED(application);
    settingsProgram().registerClasses();
    verbose = qEnvironmentVariableIsSet("FUZZ_VERBOSE");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    TMainForm form;
    try {
        // No folder: a layout that names a picture file is refused, nothing is read from disk.
        tk::LayoutReader::read(&form, json, QStringLiteral("input"), QString());
    } catch (const tk::LayoutError &error) {
        if (verbose)
            std::fprintf(stderr, "  %s\n", error.what());
    }
    return 0;
}
