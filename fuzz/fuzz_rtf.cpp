// Fuzz target: the RTF reader, with whatever bytes come.

#include "toolkit/codecs/rtfreader.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Text documents take their default font from the application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: it must outlive every input, and tearing Qt down at exit gains nothing.
    static QGuiApplication *application = new QGuiApplication(*argc, *argv);
    Q_UNUSED(application);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray rtf(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    tk::readRtf(rtf, &document);
    return 0;
}
