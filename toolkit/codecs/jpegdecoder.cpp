#include "jpegdecoder.h"

#include "toolkit/toolkiterror.h"

#include <QtEndian>

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace tk {

namespace {

// Larger sides are refused before any pixel memory is taken: no picture of the program comes
// near it, and a damaged header must not make us allocate several gigabytes.
constexpr JDIMENSION MaxSide = 16384;

// libjpeg reports errors through a callback that must not return. The callback longjmps back
// to the setjmp in one of the small C-style steps below; those steps hold no C++ objects, so
// nothing with a destructor is ever skipped, and everything libjpeg allocated is released by
// jpeg_destroy_decompress in the caller.
struct DecoderState
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    std::jmp_buf failure;
    char message[JMSG_LENGTH_MAX];
};

DecoderState *stateOf(j_common_ptr info)
{
    return reinterpret_cast<DecoderState *>(reinterpret_cast<char *>(info) - offsetof(DecoderState, info));
}

void failWithLibraryMessage(j_common_ptr info)
{
    DecoderState *state = stateOf(info);
    info->err->format_message(info, state->message);
    std::longjmp(state->failure, 1);
}

// A warning means the data is corrupt or cut short; libjpeg would go on and fill the rest
// with grey, which would show a damaged picture as if it were fine.
void failOnWarning(j_common_ptr info, int level)
{
    if (level < 0)
        failWithLibraryMessage(info);
}

void setMessage(DecoderState *state, const char *text)
{
    std::snprintf(state->message, sizeof state->message, "%s", text);
}

// Each step below returns false with state->message set when libjpeg gave up.

bool create(DecoderState *state)
{
    if (setjmp(state->failure))
        return false;
    jpeg_create_decompress(&state->info);
    return true;
}

bool readHeader(DecoderState *state, const unsigned char *data, unsigned long size)
{
    if (setjmp(state->failure))
        return false;
    jpeg_mem_src(&state->info, data, size);
    if (jpeg_read_header(&state->info, TRUE) != JPEG_HEADER_OK) {
        setMessage(state, "the data holds no JPEG image");
        return false;
    }
    return true;
}

// Chooses the output colour space. libjpeg-turbo converts YCbCr, RGB and grayscale straight
// into the byte order of Format_RGB32 with an opaque fourth byte; CMYK comes out as CMYK
// and is converted here.
bool prepareOutput(DecoderState *state, bool *cmyk)
{
    if (setjmp(state->failure))
        return false;
    jpeg_decompress_struct *info = &state->info;
    *cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    if (*cmyk)
        info->out_color_space = JCS_CMYK;
    else
        info->out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_calc_output_dimensions(info);
    return true;
}

// Adobe writes CMYK JPEGs inverted (0 means full ink), which is what nearly all CMYK JPEGs are.
void convertCmykRow(const JSAMPLE *cmyk, JDIMENSION width, uint32_t *out)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
        const unsigned k = cmyk[3];
        const unsigned red = cmyk[0] * k / 255;
        const unsigned green = cmyk[1] * k / 255;
        const unsigned blue = cmyk[2] * k / 255;
        out[x] = 0xff000000u | (red << 16) | (green << 8) | blue;
    }
}

bool decodeRows(DecoderState *state, unsigned char *bits, qsizetype bytesPerLine, bool cmyk)
{
    if (setjmp(state->failure))
        return false;
    jpeg_decompress_struct *info = &state->info;
    jpeg_start_decompress(info);
    // The CMYK row buffer belongs to libjpeg's image pool and goes with jpeg_destroy_decompress.
    JSAMPARRAY cmykRow = cmyk ? info->mem->alloc_sarray(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                                        info->output_width * 4, 1)
                              : nullptr;
    while (info->output_scanline < info->output_height) {
        unsigned char *line = bits + bytesPerLine * qsizetype(info->output_scanline);
        if (cmyk) {
            jpeg_read_scanlines(info, cmykRow, 1);
            convertCmykRow(cmykRow[0], info->output_width, reinterpret_cast<uint32_t *>(line));
        } else {
            JSAMPROW row = line;
            jpeg_read_scanlines(info, &row, 1);
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

// Owns the libjpeg decompressor for the C++ side, so it is destroyed on every way out. The
// state starts zeroed: destroying a decompressor whose creation failed then releases nothing.
class Decompressor
{
public:
    Decompressor()
    {
        state.info.err = jpeg_std_error(&state.errors);
        state.errors.error_exit = failWithLibraryMessage;
        state.errors.emit_message = failOnWarning;
    }
    ~Decompressor() { jpeg_destroy_decompress(&state.info); }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;

    DecoderState state{};
};

[[noreturn]] void fail(const QString &sourceName, const QString &reason)
{
    throw GraphicError(QStringLiteral("%1: %2").arg(sourceName, reason));
}

} // namespace

QImage decodeJpeg(const QByteArray &data, const QString &sourceName)
{
    if (data.isEmpty())
        fail(sourceName, QStringLiteral("the file is empty"));

    Decompressor decompressor;
    DecoderState *state = &decompressor.state;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    const auto size = static_cast<unsigned long>(data.size());
    if (!create(state) || !readHeader(state, bytes, size))
        fail(sourceName, QString::fromLocal8Bit(state->message));

    bool cmyk = false;
    if (!prepareOutput(state, &cmyk))
        fail(sourceName, QString::fromLocal8Bit(state->message));
    const JDIMENSION width = state->info.output_width;
    const JDIMENSION height = state->info.output_height;
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide) {
        fail(sourceName, QStringLiteral("the picture claims %1 x %2 pixels; at most %3 on a side can be read")
                             .arg(width)
                             .arg(height)
                             .arg(MaxSide));
    }

    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull())
        fail(sourceName, QStringLiteral("not enough memory for %1 x %2 pixels").arg(width).arg(height));
    if (!decodeRows(state, image.bits(), image.bytesPerLine(), cmyk))
        fail(sourceName, QString::fromLocal8Bit(state->message));
    return image;
}

} // namespace tk
