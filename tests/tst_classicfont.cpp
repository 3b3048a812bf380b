/*
 * Checks the classic-font helpers against the fonts actually present on the machine.
 * classicPixelSize turns points into pixels. installedFace maps a face name to an installed
 * family: the face itself, a similar one, or the application font's family. classicFont and
 * classicDefaultFont build fonts from those two, and substituteClassicFaces makes fonts built by
 * name alone resolve the same way. Each face row lists the families it accepts in order, and the
 * first one installed is the expected answer.
 */
#include "toolkit/classicfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

class TestClassicFont : public QObject
{
    Q_OBJECT

private slots:
    void pixelSizeAt96Dpi_data();
    void pixelSizeAt96Dpi();
    void namedFacesFallBackToSimilarOnes_data();
    void namedFacesFallBackToSimilarOnes();
    void defaultIsElevenPixels();
    void substitutionsReachFontsNamedElsewhere();
};

void TestClassicFont::pixelSizeAt96Dpi_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("pixels");
    // The expected pixels equal points times 96 over 72, rounded to nearest: 8 pt gives 10.67, so
    // 11; 10 pt gives 13.33, so 13; 18 pt gives exactly 24.
    QTest::newRow("8 pt, the default") << 8 << 11;
    QTest::newRow("9 pt") << 9 << 12;
    QTest::newRow("10 pt") << 10 << 13;
    QTest::newRow("12 pt") << 12 << 16;
    QTest::newRow("18 pt") << 18 << 24;
    // Zero passes straight through as zero pixels rather than being raised to some minimum.
    QTest::newRow("0 pt") << 0 << 0;
}

void TestClassicFont::pixelSizeAt96Dpi()
{
    QFETCH(int, points);
    QFETCH(int, pixels);
    QCOMPARE(tk::classicPixelSize(points), pixels);
}

void TestClassicFont::namedFacesFallBackToSimilarOnes_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QStringList>("expected");
    // The first installed of these; the build machine installs the first of each.
    const QStringList arialLike{"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"};
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << arialLike;
    QTest::newRow("Tahoma") << "Tahoma" << arialLike;
    // Only letter case differs from the row above, so the face lookup must ignore case.
    QTest::newRow("letter case ignored") << "tahoma" << arialLike;
    QTest::newRow("Verdana") << "Verdana" << QStringList{"DejaVu Sans"};
    QTest::newRow("an installed face is itself") << "DejaVu Sans" << QStringList{"DejaVu Sans"};
    QTest::newRow("installed, in other letter case") << "dejavu sans" << QStringList{"DejaVu Sans"};
}

void TestClassicFont::namedFacesFallBackToSimilarOnes()
{
    QFETCH(QString, face);
    QFETCH(QStringList, expected);
    QString firstInstalled;
    for (const QString &family : expected) {
        if (QFontDatabase::hasFamily(family)) {
            firstInstalled = family;
            break;
        }
    }
    // With none of the listed families installed there is nothing right to compare with, so the
    // row is skipped instead of failed.
    if (firstInstalled.isEmpty())
        QSKIP("none of the stand-in faces is installed");
    QCOMPARE(tk::installedFace(face), firstInstalled);
    const QFont font = tk::classicFont(face, 12, true);
    QCOMPARE(font.family(), firstInstalled);
    // 12 pt becomes 16 pixels, as in the size table, and the bold flag must survive the change of
    // face.
    QCOMPARE(font.pixelSize(), 16);
    QVERIFY(font.bold());
}

void TestClassicFont::defaultIsElevenPixels()
{
    const QFont font = tk::classicDefaultFont();
    QCOMPARE(font.pixelSize(), 11);
    // The default font uses whatever face the lookup gives for this name, at 11 pixels, which is
    // the table's size for 8 pt.
    QCOMPARE(font.family(), tk::installedFace(QStringLiteral("MS Sans Serif")));
    QVERIFY(!font.bold());
    // A name nobody knows gives the default face rather than nothing.
    QCOMPARE(tk::installedFace(QStringLiteral("No Such Face 123")), QGuiApplication::font().family());
    QCOMPARE(tk::installedFace(QString()), QGuiApplication::font().family());
}

void TestClassicFont::substitutionsReachFontsNamedElsewhere()
{
    // A second call must leave the substitutions working, neither doubled nor undone.
    tk::substituteClassicFaces();
    tk::substituteClassicFaces();
    for (const char *face : {"Tahoma", "Verdana", "MS Sans Serif"}) {
        QFont named{QString::fromLatin1(face)};
        named.setPixelSize(11);
        // QFontInfo reports the family the font matcher really picked, so this shows that a font
        // naming a classic face lands on the family installedFace chooses.
        QCOMPARE(QFontInfo(named).family(), tk::installedFace(QString::fromLatin1(face)));
    }
}

QTEST_MAIN(TestClassicFont)
#include "tst_classicfont.moc"
