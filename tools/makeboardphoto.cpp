// Draws the photograph of a card shown on a card program's main form, and the program's icon.
//
//   makeboardphoto [--card nvd3072|nva1616] <output.jpg> <output.ico>
//
// nvd3072, the default, is the digital-input card of Settings (programs/settings/card.jpg, programs/settings/mainicon.ico);
// nva1616 is the analog-input card of AnalogSettings. The JPEG is written with libjpeg itself
// (baseline, JFIF 1.01, 4:2:0, 72 dpi) at the quality that brings it nearest to a chosen size.

#include "tools/cards.h"
#include "tools/photokit.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

namespace {

struct Card
{
    const char *name;
    const photo::CardPainting &(*painting)();
    unsigned long fileSize;
};

const Card Cards[] = {
    {"nvd3072", photo::digitalCard, photo::DigitalCardFileSize},
    {"nva1616", photo::analogCard, photo::AnalogCardFileSize},
};

int usage()
{
    QTextStream(stderr) << "usage: makeboardphoto [--card nvd3072|nva1616] <output.jpg> <output.ico>\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication application(argc, argv);
    QStringList arguments = QGuiApplication::arguments().mid(1);
    const Card *card = &Cards[0];
    if (arguments.size() >= 2 && arguments.first() == QLatin1String("--card")) {
        card = nullptr;
        for (const Card &known : Cards) {
            if (arguments.at(1) == QLatin1String(known.name))
                card = &known;
        }
        if (!card) {
            QTextStream(stderr) << "makeboardphoto: no card called " << arguments.at(1) << '\n';
            return usage();
        }
        arguments = arguments.mid(2);
    }
    if (arguments.size() != 2)
        return usage();

    int quality = 0;
    const QByteArray photo = photo::encodeNearTargetSize(photo::paintPhoto(card->painting()), card->fileSize, &quality);
    if (!photo::writeFile(arguments.at(0), photo))
        return 1;
    const QByteArray icon = photo::encodeIcon(photo::paintCardIcon(card->painting()));
    if (!photo::writeFile(arguments.at(1), icon))
        return 1;
    QTextStream(stdout) << arguments.at(0) << ": " << photo.size() << " bytes at quality " << quality << '\n'
                        << arguments.at(1) << ": " << icon.size() << " bytes\n";
    return 0;
}
