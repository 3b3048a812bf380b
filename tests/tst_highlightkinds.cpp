#include "setupctrls/categorymenus.h"
#include "setupctrls/helpdocument.h"
#include "setupctrls/highlightkinds.h"

#include <QMetaEnum>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The table of highlight kinds is the one place a kind is described; these are the rules its
// rows must keep with one another, so that a new row that breaks one fails here and not on a
// user's menu bar or in the help window.
class TestHighlightKinds : public QObject
{
    Q_OBJECT

private slots:
    void everyTypeHasExactlyOneRow();
    void namesAreDistinct();
    void menuOrderIsTotal();
    void categoriesStandBeforeHelpInMenuOrder();
    void helpDocumentExplainsEveryKindInItsColour();
};

void TestHighlightKinds::everyTypeHasExactlyOneRow()
{
    const QMetaEnum types = QMetaEnum::fromType<THighlightType>();
    QCOMPARE(highlightKinds().size(), size_t(types.keyCount()));
    for (int i = 0; i < types.keyCount(); ++i) {
        const auto type = THighlightType(types.value(i));
        const HighlightKind *kind = highlightKind(type);
        QVERIFY2(kind, types.key(i));
        QCOMPARE(kind->type, type);
    }
    QVERIFY(!highlightKind(THighlightType(types.keyCount() + 7)));
}

void TestHighlightKinds::namesAreDistinct()
{
    QSet<QString> captions, stems, leads, words;
    QSet<QRgb> looks, helpColours;
    for (const HighlightKind &kind : highlightKinds()) {
        const QString caption = QString::fromLatin1(kind.menuCaption);
        QVERIFY2(caption.count(QLatin1Char('&')) == 1, kind.menuCaption);
        QVERIFY2(!captions.contains(caption), kind.menuCaption);
        QVERIFY2(caption != QLatin1String("&Help") && caption != QLatin1String("&File"), kind.menuCaption);
        // A stem is the start of a component name: letters, digits and underscores.
        const QString stem = QString::fromLatin1(kind.menuNameStem);
        QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$")).match(stem).hasMatch(), kind.menuNameStem);
        QVERIFY2(!stems.contains(stem.toLower()), kind.menuNameStem);
        QVERIFY2(!leads.contains(QString::fromLatin1(kind.helpLead)), kind.helpLead);
        QVERIFY2(!words.contains(QString::fromLatin1(kind.helpWord)), kind.helpWord);
        const QRgb look = qRgb(kind.color.red, kind.color.green, kind.color.blue);
        const QRgb helpColour = qRgb(kind.helpColor.red, kind.helpColor.green, kind.helpColor.blue);
        QVERIFY2(!looks.contains(look) && !helpColours.contains(helpColour), kind.menuCaption);
        QVERIFY(kind.idleStrength > 0 && kind.idleStrength <= kind.litStrength && kind.litStrength <= kind.hotStrength
                && kind.hotStrength <= 1);
        captions << caption;
        stems << stem.toLower();
        leads << QString::fromLatin1(kind.helpLead);
        words << QString::fromLatin1(kind.helpWord);
        looks << look;
        helpColours << helpColour;
    }
}

void TestHighlightKinds::menuOrderIsTotal()
{
    // Every place from 0 is taken exactly once.
    QList<int> places;
    for (const HighlightKind &kind : highlightKinds())
        places << kind.menuOrder;
    std::sort(places.begin(), places.end());
    for (int i = 0; i < places.size(); ++i)
        QCOMPARE(places.at(i), i);
}

void TestHighlightKinds::categoriesStandBeforeHelpInMenuOrder()
{
    // A category's menu goes before every later one and before Help, and after no earlier one.
    for (const HighlightKind &kind : highlightKinds()) {
        const CategoryMenu menu = categoryMenuFor(kind.type);
        QCOMPARE(menu.caption, QString::fromLatin1(kind.menuCaption));
        QCOMPARE(menu.nameStem, QString::fromLatin1(kind.menuNameStem));
        QVERIFY(menu.insertBefore.contains(QStringLiteral("&Help")));
        for (const HighlightKind &other : highlightKinds())
            QCOMPARE(menu.insertBefore.contains(QString::fromLatin1(other.menuCaption)), other.menuOrder > kind.menuOrder);
    }
}

void TestHighlightKinds::helpDocumentExplainsEveryKindInItsColour()
{
    const QString document = helpDocumentText({QStringLiteral("Varnel"), QStringLiteral("NVD-3072")});
    const std::vector<HighlightKind> &kinds = highlightKinds();
    // The colour table: the text's grey, then one colour per kind in the rows' order.
    QString table = QStringLiteral("{\\colortbl\\red64\\green64\\blue64;");
    for (const HighlightKind &kind : kinds)
        table += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(kind.helpColor.red).arg(kind.helpColor.green).arg(kind.helpColor.blue);
    QVERIFY(document.contains(table + QLatin1Char('}')));
    for (size_t i = 0; i < kinds.size(); ++i) {
        const QString colour = QStringLiteral("\\cf%1").arg(i + 1);
        const QLatin1String lead(kinds[i].helpLead), word(kinds[i].helpWord);
        QVERIFY2(document.contains(QStringLiteral("{%1\\fs24\\b %2} ").arg(colour, lead)), kinds[i].helpLead);
        QVERIFY2(document.contains(QStringLiteral("{%1 %2}").arg(colour, word)), kinds[i].helpWord);
    }
    // Every colour a text names is in the table.
    const QRegularExpression colourUse(QStringLiteral("\\\\cf(\\d+)"));
    for (auto match = colourUse.globalMatch(document); match.hasNext();)
        QVERIFY(match.next().captured(1).toInt() <= int(kinds.size()));
}

QTEST_MAIN(TestHighlightKinds)
#include "tst_highlightkinds.moc"
