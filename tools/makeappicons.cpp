// Draws a program's desktop icons, every size of the hicolor theme and a scalable SVG, from one
// drawing: a card's (appicondrawing.h) or the pixels of the program's classic icon.
// Usage: makeappicons (--card <card> | --ico <icon.ico>) <icon name> <hicolor folder> <size>...
// writes <hicolor folder>/<size>x<size>/apps/<icon name>.png and .../scalable/apps/<icon name>.svg.
#include "tools/appicondrawing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: makeappicons (--card <card> | --ico <icon.ico>) <icon name> <hicolor folder> <size>...\n");
    return 2;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.size() < 4)
        return usage();
    IconDrawing drawing;
    if (arguments.at(0) == QLatin1String("--card")) {
        drawing = cardIconDrawing(arguments.at(1));
        if (drawing.isEmpty()) {
            std::fprintf(stderr, "makeappicons: no drawing of the card %s\n", qPrintable(arguments.at(1)));
            return 1;
        }
    } else if (arguments.at(0) == QLatin1String("--ico")) {
        const QImage icon(arguments.at(1));
        if (icon.isNull()) {
            std::fprintf(stderr, "makeappicons: cannot read the icon %s\n", qPrintable(arguments.at(1)));
            return 1;
        }
        drawing = pixelIconDrawing(icon);
    } else {
        return usage();
    }
    const QString name = arguments.at(2);
    const QString folder = arguments.at(3);
    for (int i = 4; i < arguments.size(); ++i) {
        bool ok = false;
        const int size = arguments.at(i).toInt(&ok);
        if (!ok || size < 1 || size > 1024)
            return usage();
        const QString path = QStringLiteral("%1/%2x%2/apps/%3.png").arg(folder).arg(size).arg(name);
        QDir().mkpath(QFileInfo(path).path());
        if (!renderIconDrawing(drawing, size).save(path, "PNG")) {
            std::fprintf(stderr, "makeappicons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    const QString svg = QStringLiteral("%1/scalable/apps/%2.svg").arg(folder, name);
    if (!writeFile(svg, iconDrawingSvg(drawing))) {
        std::fprintf(stderr, "makeappicons: cannot write %s\n", qPrintable(svg));
        return 1;
    }
    return 0;
}
