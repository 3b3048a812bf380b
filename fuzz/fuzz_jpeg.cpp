// Fuzz target: the JPEG decoder. Data it cannot read must end in a GraphicError, nothing else.

#include "toolkit/codecs/jpegdecoder.h"
#include "toolkit/toolkiterror.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>

// FUZZ_VERBOSE=1 shows why each input was refused, to see what a corpus covers.
static bool verbose = false;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    verbose = qEnvironmentVariableIsSet("FUZZ_VERBOSE");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray jpeg = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const QImage image = tk::decodeJpeg(jpeg, QStringLiteral("input"));
        if (image.isNull() || image.format() != QImage::Format_RGB32)
            __builtin_trap();  // success must mean a picture
    } catch (const tk::GraphicError &error) {
        if (verbose)
            std::fprintf(stderr, "  %s\n", error.what());
    }
    return 0;
}
