// Shades the three looks of a highlight as large as the board picture, against copying the
// same bytes into the three images the looks are shaded in, interleaved run by run, and prints
// the medians and their ratio; then the figures for each look on the highlight sizes the
// program uses. Run a release build: bench_shadering [repetitions]
#include "setupctrls/shadering.h"

#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Look
{
    const char *name;
    bool variant;
    float strength;
};

// The looks of a highlight of the options type, the one the program's board uses.
const Look Looks[] = {{"idle", false, 0.25f}, {"hot", true, 1.0f}, {"lit", false, 0.5f}};
const ShadeColor Blue{0, 0, 255};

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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void copyInto(QImage &target, const QImage &source)
{
    std::memcpy(target.bits(), source.constBits(), size_t(source.sizeInBytes()));
}

} // namespace

int main(int argc, char **argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int width = 600;
    const int height = 407;
    const QImage source = noiseImage(width, height);
    QImage looks[3] = {source.copy(), source.copy(), source.copy()};

    std::vector<double> copying;
    std::vector<double> shading;
    quint32 checksum = 0;
    QElapsedTimer timer;
    for (int i = 0; i < repetitions; ++i) {
        // Reference: the bytes of the three looks copied from the background.
        timer.start();
        for (QImage &look : looks)
            copyInto(look, source);
        copying.push_back(timer.nsecsElapsed() / 1000.0);
        // Subject: the same three images shaded, each fresh from the background.
        timer.start();
        for (int l = 0; l < 3; ++l)
            ShadeRing(looks[l], width - 1, height - 1, Looks[l].variant, Blue, Looks[l].strength);
        shading.push_back(timer.nsecsElapsed() / 1000.0);
        for (const QImage &look : looks)
            checksum += reinterpret_cast<const quint32 *>(look.constScanLine(height / 2))[width / 3];
    }
    const double subject = median(shading);
    const double reference = median(copying);
    std::printf("figure shading_three_looks_600x407 subject_us %.1f reference_us %.1f ratio %.2f goal 3\n", subject,
                reference, subject / reference);

    struct Size
    {
        const char *name;
        int width;
        int height;
    };
    const Size sizes[] = {{"600x407", 600, 407}, {"65x65", 65, 65}, {"25x217", 25, 217}, {"33x225", 33, 225}};
    std::printf("%-8s %-5s %12s %12s\n", "size", "look", "us/shading", "ns/pixel");
    for (const Size &size : sizes) {
        const QImage background = noiseImage(size.width, size.height);
        for (const Look &look : Looks) {
            QImage image = background.copy();
            std::vector<double> times;
            for (int i = 0; i < repetitions; ++i) {
                copyInto(image, background);
                timer.start();
                ShadeRing(image, size.width - 1, size.height - 1, look.variant, Blue, look.strength);
                times.push_back(double(timer.nsecsElapsed()));
                checksum += reinterpret_cast<const quint32 *>(image.constScanLine(size.height / 2))[size.width / 2];
            }
            const double nanoseconds = median(times);
            std::printf("%-8s %-5s %12.1f %12.2f\n", size.name, look.name, nanoseconds / 1000.0,
                        nanoseconds / (double(size.width) * size.height));
        }
    }
    std::printf("checksum %08x\n", checksum);
    return 0;
}
