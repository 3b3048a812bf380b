#include "classicfont.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace tk {

namespace {

struct FaceStandIns
{
    QStringList names;
    QStringList standIns;
};

// Faces the layouts name, with installed faces of similar widths and heights in the order
// they are preferred. Liberation Sans, Arimo and Nimbus Sans have Arial's widths, which are
// close to MS Sans Serif's and Tahoma's; DejaVu Sans comes from Bitstream Vera, drawn with
// Verdana's wide proportions.
const QList<FaceStandIns> &standInTable()
{
    static const QList<FaceStandIns> table{
        {{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
          QStringLiteral("Arial"), QStringLiteral("Helvetica")},
         {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
          QStringLiteral("DejaVu Sans")}},
        {{QStringLiteral("Verdana")},
         {QStringLiteral("DejaVu Sans"), QStringLiteral("Bitstream Vera Sans"), QStringLiteral("Liberation Sans")}},
        {{QStringLiteral("MS Serif"), QStringLiteral("Times New Roman"), QStringLiteral("Times")},
         {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"), QStringLiteral("Nimbus Roman"),
          QStringLiteral("DejaVu Serif")}},
        {{QStringLiteral("Courier New"), QStringLiteral("Courier")},
         {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"), QStringLiteral("Nimbus Mono PS"),
          QStringLiteral("DejaVu Sans Mono")}},
    };
    return table;
}

// The installed family of that name, spelt as installed; empty when there is none.
QString installedFamily(const QString &name)
{
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families) {
        if (family.compare(name, Qt::CaseInsensitive) == 0)
            return family;
    }
    return QString();
}

const FaceStandIns *standInsFor(const QString &face)
{
    for (const FaceStandIns &row : standInTable()) {
        if (row.names.contains(face.trimmed(), Qt::CaseInsensitive))
            return &row;
    }
    return nullptr;
}

} // namespace

int classicPixelSize(int pointSize)
{
    // Rounded to the nearest pixel, halves away from zero.
    const int product = pointSize * 96;
    return product >= 0 ? (product + 36) / 72 : -((-product + 36) / 72);
}

QString installedFace(const QString &face)
{
    const QString installed = installedFamily(face);
    if (!installed.isEmpty())
        return installed;
    if (const FaceStandIns *row = standInsFor(face)) {
        for (const QString &standIn : row->standIns) {
            const QString family = installedFamily(standIn);
            if (!family.isEmpty())
                return family;
        }
    }
    return QGuiApplication::font().family();
}

QFont classicFont(const QString &face, int pointSize, bool bold)
{
    QFont font(installedFace(face));
    font.setPixelSize(qMax(1, classicPixelSize(pointSize)));
    font.setBold(bold);
    return font;
}

QFont classicDefaultFont()
{
    return classicFont(QStringLiteral("MS Sans Serif"), 8);
}

void substituteClassicFaces()
{
    for (const FaceStandIns &row : standInTable()) {
        for (const QString &name : row.names) {
            if (installedFamily(name).isEmpty())
                QFont::insertSubstitutions(name, row.standIns);
        }
    }
}

} // namespace tk
