// Times ShadeRing on the board picture's size and on the highlight sizes and prints the
// figures. Run a release build: bench_shadering [repetitions]
#include "shadering.h"

#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Size
{
    const char *name;
    int width;
    int height;
};

struct Look
{
    const char *name;
    bool variant;
    float strength;
};

QImage noiseImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] = state;
        }
    }
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const Size sizes[] = {
        {"board 600x407", 600, 407},
        {"highlight 65x65", 65, 65},
        {"highlight 25x217", 25, 217},
        {"highlight 33x225", 33, 225},
    };
    const Look looks[] = {{"idle", false, 0.25f}, {"hot", true, 1.0f}, {"lit", false, 0.5f}};
    const ShadeColor blue{0, 0, 255};

    std::printf("%d shadings each, each on a fresh noise background\n", repetitions);
    std::printf("%-18s %-5s %12s %12s %14s\n", "size", "look", "us/shading", "ns/pixel", "Mpixels/s");
    quint32 checksum = 0;
    for (const Size &size : sizes) {
        const QImage source = noiseImage(size.width, size.height);
        for (const Look &look : looks) {
            // Every shading starts from the same background, restored outside the timed part,
            // in an image that stays in the cache as it does when a picture is painted.
            QImage image = source.copy();
            qint64 nanoseconds = 0;
            QElapsedTimer timer;
            for (int i = 0; i < repetitions; ++i) {
                std::memcpy(image.bits(), source.constBits(), size_t(source.sizeInBytes()));
                timer.start();
                ShadeRing(image, size.width - 1, size.height - 1, look.variant, blue, look.strength);
                nanoseconds += timer.nsecsElapsed();
                checksum += reinterpret_cast<const quint32 *>(image.constScanLine(size.height / 2))[size.width / 2];
            }
            const double pixels = double(size.width) * size.height * repetitions;
            std::printf("%-18s %-5s %12.1f %12.2f %14.1f\n", size.name, look.name,
                        nanoseconds / 1000.0 / repetitions, nanoseconds / pixels,
                        pixels / (nanoseconds / 1000.0));
        }
    }
    std::printf("checksum %08x\n", checksum);
    return 0;
}
