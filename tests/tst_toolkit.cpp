#include "tests/testsupport/testsupport.h"
#include "toolkit/anchors.h"
#include "toolkit/application.h"
#include "toolkit/componentnames.h"
#include "toolkit/componentstate.h"
#include "toolkit/deferrediconstyle.h"
#include "toolkit/layoutmainwindow.h"
#include "toolkit/message.h"
#include "toolkit/messagebox.h"
#include "toolkit/toolkiterror.h"

#include <QMenuBar>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QStyleFactory>
#include <QToolButton>
#include <QTest>
#include <QTimer>

namespace {

// Records the messages it receives, and raises for one number to test the error report.
class Receiver : public QObject
{
public:
    QList<quint32> received;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != tk::MessageEvent::eventType())
            return QObject::event(event);
        tk::Message &message = static_cast<tk::MessageEvent *>(event)->message();
        received.append(message.msg);
        if (message.msg == 0x1234)
            throw tk::ToolkitError(QStringLiteral("Something broke"));
        message.result = qintptr(message.wParam) + message.lParam;
        return true;
    }
};

class NamedThing : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

} // namespace

class TestToolkit : public QObject
{
    Q_OBJECT

private slots:
    void findsComponentsIgnoringCase();
    void namesAreComparedAsQtFoldsLetters_data();
    void namesAreComparedAsQtFoldsLetters();
    void exactClassTestIgnoresDerivedClasses();
    void generatedNamesTakeTheSmallestFreeNumber();
    void loadingStateBelongsToItsObjectAlone();
    void messagesAreDeliveredSynchronously();
    void errorsLeavingAHandlerGoToTheErrorReport();
    void messageBoxGoesThroughItsSeam();
    void anchoredGeometry_data();
    void anchoredGeometry();
    void anchoredChildFollowsItsParent();
    void windowAlignedToClientFillsTheWorkArea();
    void deferredIconsDrawAsTheStyleDoes_data();
    void deferredIconsDrawAsTheStyleDoes();
};

void TestToolkit::findsComponentsIgnoringCase()
{
    QObject form;
    auto *panel = new QObject(&form);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *button = new QObject(panel);
    button->setObjectName(QStringLiteral("DoneButton"));
    QCOMPARE(tk::findComponent(&form, QStringLiteral("panel1")), panel);
    QCOMPARE(tk::findComponent(&form, QStringLiteral("DONEBUTTON")), button);
    QVERIFY(!tk::findComponent(&form, QStringLiteral("Panel2")));
    QVERIFY(!tk::findComponent(&form, QString()));
    // A name carried twice: the one findChildren lists first, i.e. what an earlier sibling holds
    // at any depth comes before a later sibling; the owner itself is never found.
    form.setObjectName(QStringLiteral("Twice"));
    auto *deep = new QObject(button);
    deep->setObjectName(QStringLiteral("twice"));
    auto *later = new QObject(&form);
    later->setObjectName(QStringLiteral("TWICE"));
    QCOMPARE(tk::findComponent(&form, QStringLiteral("Twice")), deep);
    QCOMPARE(tk::findComponent(&form, QStringLiteral("Twice")), form.findChildren<QObject *>().at(2));
}

void TestToolkit::namesAreComparedAsQtFoldsLetters_data()
{
    QTest::addColumn<QString>("carried");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("same");
    QTest::newRow("ASCII letters") << "DioHeaders" << "dIOhEADERS" << true;
    QTest::newRow("one letter differs") << "DioHeaders" << "DioHeadern" << false;
    // Characters that differ in the case bit alone but are no letters.
    QTest::newRow("'@' and '`'") << "A@b" << "a`B" << false;
    QTest::newRow("'[' and '{'") << "x[" << "X{" << false;
    QTest::newRow("'_' and DEL") << "a_" << "A\x7f" << false;
    // Letters outside ASCII, and ones Qt folds into ASCII.
    QTest::newRow("accented letters") << QStringLiteral("\u00c9t\u00e9") << QStringLiteral("\u00e9T\u00c9") << true;
    QTest::newRow("Kelvin sign") << QStringLiteral("\u212Aelvin") << "kELVIN" << true;
    QTest::newRow("long s") << QStringLiteral("\u017Ftem") << "Stem" << true;
    QTest::newRow("other script") << QStringLiteral("J\u0661") << "J1" << false;
}

void TestToolkit::namesAreComparedAsQtFoldsLetters()
{
    // The walks fold ASCII themselves and leave the rest to Qt: both must agree with Qt's
    // comparison, for a component found by name and for a number taken after a stem.
    QFETCH(QString, carried);
    QFETCH(QString, asked);
    QFETCH(bool, same);
    QCOMPARE(carried.compare(asked, Qt::CaseInsensitive) == 0, same);
    QObject form;
    auto *holder = new QObject(&form);
    auto *component = new QObject(holder);
    component->setObjectName(carried);
    QCOMPARE(tk::findComponent(&form, asked), same ? component : nullptr);
    component->setObjectName(carried + QLatin1String("1"));
    QCOMPARE(tk::uniqueComponentName(&form, asked), asked + QLatin1String(same ? "2" : "1"));
}

void TestToolkit::exactClassTestIgnoresDerivedClasses()
{
    NamedThing thing;
    QObject plain;
    QVERIFY(tk::isExactClass(&thing, "NamedThing"));
    QVERIFY(!tk::isExactClass(&thing, "QObject"));
    QVERIFY(thing.inherits("QObject"));
    QVERIFY(tk::isExactClass(&plain, "QObject"));
    QVERIFY(!tk::isExactClass(nullptr, "QObject"));
}

void TestToolkit::generatedNamesTakeTheSmallestFreeNumber()
{
    QObject form;
    QCOMPARE(tk::uniqueComponentName(&form, QStringLiteral("Options")), QStringLiteral("Options1"));
    for (const char *name : {"options1", "Options3", "Other2"}) {
        auto *child = new QObject(&form);
        child->setObjectName(QString::fromLatin1(name));
    }
    QCOMPARE(tk::uniqueComponentName(&form, QStringLiteral("Options")), QStringLiteral("Options2"));
    QCOMPARE(tk::uniqueComponentName(&form, QStringLiteral("Other")), QStringLiteral("Other1"));
}

void TestToolkit::loadingStateBelongsToItsObjectAlone()
{
    QObject form;
    auto *one = new QObject(&form);
    QObject other;
    QVERIFY(!tk::isLoading(one));
    tk::setLoading(one, true);
    QVERIFY(tk::isLoading(one));
    QVERIFY(!tk::isLoading(&other));
    QVERIFY(!tk::isLoading(nullptr));
    tk::setLoading(one, false);
    QVERIFY(!tk::isLoading(one));

    // A component destroyed while loading leaves nothing behind for whatever is made next,
    // wherever the allocator puts it (usually at the same address).
    tk::setLoading(one, true);
    const void *address = one;
    delete one;
    bool reused = false;
    for (int i = 0; i < 8; ++i) {
        auto *next = new QObject(&form);
        reused = reused || next == address;
        QVERIFY(!tk::isLoading(next));
    }
    if (!reused)
        qInfo("the allocator gave the destroyed component's address to none of the new objects");
}

void TestToolkit::messagesAreDeliveredSynchronously()
{
    Receiver receiver;
    tk::Message message{tk::WM_STARTTOUR, 3, 4, 0};
    QCOMPARE(tk::sendMessage(&receiver, message), qintptr(7));
    QCOMPARE(message.result, qintptr(7));
    QCOMPARE(tk::sendMessage(&receiver, tk::CM_MOUSEENTER, 1, 0), qintptr(1));
    QCOMPARE(receiver.received, (QList<quint32>{0x04A2, 0xB013}));
    QCOMPARE(tk::sendMessage(nullptr, tk::CM_MOUSELEAVE), qintptr(0));
}

void TestToolkit::errorsLeavingAHandlerGoToTheErrorReport()
{
    ScriptedMessageBoxes boxes;
    Receiver receiver;
    // Through the application object, as the event loop delivers it.
    QTimer::singleShot(0, &receiver, [&receiver] { tk::sendMessage(&receiver, 0x1234); });
    QTRY_COMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown().first().text, QStringLiteral("Something broke"));
    QCOMPARE(boxes.shown().first().flags & tk::MB_ICONMASK, tk::MB_ICONERROR);
    // The loop goes on.
    bool later = false;
    QTimer::singleShot(0, [&later] { later = true; });
    QTRY_VERIFY(later);
}

void TestToolkit::messageBoxGoesThroughItsSeam()
{
    ScriptedMessageBoxes boxes({tk::IDNO, tk::IDRETRY});
    QVERIFY(!tk::confirmYesNo(QStringLiteral("Sure?")));
    QCOMPARE(tk::messageBox(QStringLiteral("All bad"), QStringLiteral("Calibration"),
                            tk::MB_RETRYCANCEL | tk::MB_DEFBUTTON2 | tk::MB_ICONWARNING | tk::MB_TOPMOST),
             tk::IDRETRY);
    QCOMPARE(boxes.shown().size(), 2);
    QCOMPARE(boxes.shown()[0].flags & tk::MB_TYPEMASK, tk::MB_YESNO);
    QCOMPARE(boxes.shown()[1].caption, QStringLiteral("Calibration"));
    QCOMPARE(boxes.shown()[1].flags & tk::MB_DEFMASK, tk::MB_DEFBUTTON2);
}

void TestToolkit::anchoredGeometry_data()
{
    QTest::addColumn<int>("anchors");
    QTest::addColumn<QRect>("expected");
    // A 58 x 25 control at (71, 74) in a 201 x 118 parent that grows to 301 x 168.
    QTest::newRow("left top") << int(tk::akLeft | tk::akTop) << QRect(71, 74, 58, 25);
    QTest::newRow("right bottom") << int(tk::akRight | tk::akBottom) << QRect(171, 124, 58, 25);
    QTest::newRow("all four") << int(tk::akLeft | tk::akTop | tk::akRight | tk::akBottom) << QRect(71, 74, 158, 75);
    // Centre 100 of 201 keeps its fraction: 100 * 301 / 201 = 149.75, so the left is 120.75 -> 121.
    QTest::newRow("bottom only") << int(tk::akBottom) << QRect(121, 124, 58, 25);
}

void TestToolkit::anchoredGeometry()
{
    QFETCH(int, anchors);
    QFETCH(QRect, expected);
    QCOMPARE(tk::anchoredGeometry(QRect(71, 74, 58, 25), QSize(201, 118), QSize(301, 168), tk::TAnchors(anchors)),
             expected);
}

void TestToolkit::anchoredChildFollowsItsParent()
{
    QWidget parent;
    parent.resize(201, 118);
    parent.show();
    QWidget child(&parent);
    child.setGeometry(137, 74, 58, 25);
    tk::setAnchors(&child, tk::akRight | tk::akBottom);
    QCOMPARE(tk::anchorsOf(&child), tk::TAnchors(tk::akRight | tk::akBottom));
    parent.resize(251, 130);
    QCOMPARE(child.geometry(), QRect(187, 86, 58, 25));
    // Moved by code: the new place is the one kept.
    child.move(10, 10);
    parent.resize(261, 130);
    QCOMPARE(child.geometry(), QRect(20, 10, 58, 25));
}

void TestToolkit::windowAlignedToClientFillsTheWorkArea()
{
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    tk::LayoutMainWindow aligned;
    aligned.setGeometry(215, 189, 331, 245);
    aligned.setAlign(tk::alClient);
    QCOMPARE(aligned.geometry(), QRect(215, 189, 331, 245)); // not shown yet
    aligned.showAsDesigned();
    QTRY_COMPARE(aligned.frameGeometry(), workArea);
    // Moved and resized: back to the work area.
    aligned.setGeometry(215, 189, 331, 245);
    QTRY_COMPARE(aligned.frameGeometry(), workArea);
    // Restored from minimised or maximised: the whole work area, not the size it had before.
    aligned.showMinimized();
    aligned.showNormal();
    QTRY_COMPARE(aligned.frameGeometry(), workArea);
    aligned.showMaximized();
    aligned.showNormal();
    QTRY_COMPARE(aligned.frameGeometry(), workArea);

    tk::LayoutMainWindow plain;
    plain.setGeometry(215, 189, 331, 245);
    plain.showAsDesigned();
    QCOMPARE(plain.geometry(), QRect(215, 189, 331, 245));
}

void TestToolkit::deferredIconsDrawAsTheStyleDoes_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// A menu bar too narrow for its menus shows its extension button: with the deferred icons it
// looks exactly as with the style alone, button and icon at every size the style has.
void TestToolkit::deferredIconsDrawAsTheStyleDoes()
{
    QFETCH(Qt::LayoutDirection, direction);
    // The style takes the application's direction at the time the button is made.
    QGuiApplication::setLayoutDirection(direction);
    const auto restoreDirection = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    const auto shownMenuBar = [] {
        QMenuBar bar;
        for (const char *title : {"&File", "&Options", "&Connectors", "&Switches", "&View", "&Help"})
            bar.addMenu(QString::fromLatin1(title));
        bar.resize(150, bar.sizeHint().height());
        bar.show();
        if (!QTest::qWaitForWindowExposed(&bar))
            return std::pair<QImage, QList<QImage>>();
        auto *extension = bar.findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        if (!extension || !extension->isVisible())
            return std::pair<QImage, QList<QImage>>();
        QList<QImage> sizes;
        for (const QSize &size : extension->icon().availableSizes())
            sizes.append(extension->icon().pixmap(size).toImage());
        // Painted, too, into rectangles of other sizes on devices of other ratios.
        for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
            for (const int side : {12, 16, 23}) {
                QImage painted(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
                painted.setDevicePixelRatio(ratio);
                painted.fill(Qt::transparent);
                QPainter painter(&painted);
                extension->icon().paint(&painter, QRect(0, 0, side, side));
                painter.end();
                sizes.append(painted);
            }
        }
        return std::pair(bar.grab().toImage(), sizes);
    };
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const auto plain = shownMenuBar();
    QVERIFY(!plain.first.isNull());
    QVERIFY(!plain.second.isEmpty());
    QApplication::setStyle(new tk::DeferredIconStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    const auto deferred = shownMenuBar();
    QCOMPARE(deferred.second, plain.second);
    QCOMPARE(deferred.first, plain.first);
}

int main(int argc, char **argv)
{
    tk::Application app(argc, argv);
    TestToolkit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_toolkit.moc"
