/*
 * Exercises the info panel that a highlight's popup adopts. The tests cover its defaults, its
 * anchors before and after adoption, and the memo text copied when the popup is built. They also
 * cover hiding on the first design-time paint, layout reading and writing of its radio settings,
 * and the click, resize and focus events it raises. Adoption tests go through AdoptingBoard, which
 * hovers the highlight so the popup takes the panel in. The other tests place a bare panel on a
 * plain widget and drive it with simulated mouse, size and focus changes.
 */
#include "setupctrls/popupform.h"
#include "tests/testsupport/boardform.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/layout/classregistry.h"
#include "toolkit/componentstate.h"
#include "toolkit/layout/layoutreader.h"
#include "toolkit/layout/layoutwriter.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {


// An info panel on a board form, and a highlight whose popup will adopt it.
struct AdoptingBoard
{
    // Declared first since the two initializers below add to it, and members are built in
    // declaration order.
    BoardForm form;
    TRadioPanel *panel = form.addPanel(QStringLiteral("infoPanel"), QRect(80, 184, 201, 9),
                                       {QStringLiteral("First line"), QStringLiteral("Second line")});
    TBoardHighlight *highlight = form.addHighlight(QStringLiteral("HeaderHighlight1"), QStringLiteral("&DIO Headers"));

    // Only links the panel; adoption waits until adopt() makes the popup.
    AdoptingBoard() { highlight->setRadioPanel(panel); }
    TPopupForm *adopt()
    {
        // Hovering builds the popup, which takes the panel in; the result is null if no popup was
        // made.
        enter(highlight);
        return highlight->popupForm();
    }
};

// A form whose layout binds the panel's change event.
class PanelForm : public QWidget
{
    Q_OBJECT
public:
    explicit PanelForm(QWidget *parent = nullptr) : QWidget(parent) {}
public slots:
    // Empty slot whose name matches the handler that the layout in
    // radioSettingsAreStoredAndChangeNothing gives OnRadioChange.
    void PanelChanged(QObject *) {}
};

} // namespace

class TestRadioPanel : public QObject
{
    Q_OBJECT

private slots:
    void newPanel();
    void finalAnchorsApplyOnceAdopted();
    void memoKeepsTheTextCopiedWhenBuilt();
    void firstDesignPaintHidesOnce();
    void radioSettingsAreStoredAndChangeNothing();
    void clickEventsAreRaised();
    void resizeEventsAreRaised_data();
    void resizeEventsAreRaised();
    void resizedInsideItsPopup();
    void focusEntersAndLeaves();

private:
    FakePlatform m_platform;
};

void TestRadioPanel::newPanel()
{
    QWidget form;
    TRadioPanel panel(&form);
    // A new panel is 194 x 100 with its visible flag off, so showing the form does not show it.
    QCOMPARE(panel.size(), QSize(194, 100));
    QVERIFY(!panel.visibleFlag());
    form.show();
    QVERIFY(!panel.isVisible());
    QCOMPARE(panel.bevelOuter(), tk::bvNone);
    QCOMPARE(panel.bevelInner(), tk::bvNone);
    QVERIFY(panel.lines().isEmpty());
    QCOMPARE(panel.memoHeight(), 58);
    // Final anchors start as left and top, the same as the live anchors.
    QCOMPARE(panel.finalAnchors(), tk::TAnchors(tk::akLeft | tk::akTop));
    QCOMPARE(panel.anchors(), tk::TAnchors(tk::akLeft | tk::akTop));
    QVERIFY(!panel.radioEnabled());
    QVERIFY(!panel.isAdopted());
    QVERIFY(!panel.isDesignHidden());
    QVERIFY(panel.popupMemo() == nullptr);
}

void TestRadioPanel::finalAnchorsApplyOnceAdopted()
{
    AdoptingBoard b;
    const tk::TAnchors stretching = tk::akLeft | tk::akTop | tk::akRight;
    b.panel->setFinalAnchors(stretching);
    // Before adoption the final anchors are only stored; the live anchors stay left and top.
    QCOMPARE(b.panel->anchors(), tk::TAnchors(tk::akLeft | tk::akTop));
    QCOMPARE(b.panel->finalAnchors(), stretching);

    TPopupForm *popup = b.adopt();
    QVERIFY(popup);
    QVERIFY(b.panel->isAdopted());
    // Adoption copies the final anchors into the live ones.
    QCOMPARE(b.panel->anchors(), stretching);
    popup->resize(popup->width() + 100, popup->height());
    // Anchored right as well, the panel widens with the popup: 201 + 100 = 301.
    QCOMPARE(b.panel->geometry(), QRect(0, 0, 301, 9));

    b.panel->setFinalAnchors(tk::akRight | tk::akBottom);
    // Once the panel is adopted, setting final anchors changes the live ones at once.
    QCOMPARE(b.panel->anchors(), tk::TAnchors(tk::akRight | tk::akBottom));
    popup->resize(popup->width() + 20, popup->height() + 10);
    // Anchored right and bottom only, it keeps its 301 x 9 size and moves by the growth, 20 across
    // and 10 down.
    QCOMPARE(b.panel->geometry(), QRect(20, 10, 301, 9));
}

void TestRadioPanel::memoKeepsTheTextCopiedWhenBuilt()
{
    AdoptingBoard b;
    // The panel stays hidden on the board until a popup adopts it.
    QVERIFY(!b.panel->isVisible());
    TPopupForm *popup = b.adopt();
    QVERIFY(popup);
    auto *memo = popup->findChild<QPlainTextEdit *>(QStringLiteral("StatusMemo"));
    QVERIFY(memo);
    QCOMPARE(b.panel->popupMemo(), memo);
    // The lines are joined with newlines into the memo when the popup is built.
    QCOMPARE(memo->toPlainText(), QStringLiteral("First line\nSecond line"));

    // Lines changed later do not reach the memo, even after the popup is closed and shown again.
    b.panel->setLines({QStringLiteral("Changed")});
    QCOMPARE(b.panel->lines(), QStringList({"Changed"}));
    popup->close();
    enter(b.highlight);
    QVERIFY(popup->isVisible());
    QCOMPARE(memo->toPlainText(), QStringLiteral("First line\nSecond line"));
    // Adopted once: the panel stays in the popup, shown, whatever happens to the popup.
    QCOMPARE(b.panel->parentWidget(), popup);
    QVERIFY(b.panel->isVisible());
}

void TestRadioPanel::firstDesignPaintHidesOnce()
{
    QWidget form;
    form.resize(300, 200);
    TRadioPanel panel(&form);
    // Marked as being designed, so its first paint hides it.
    tk::setDesigning(&panel, true);
    panel.setVisibleFlag(true);
    form.show();
    renderOnce(form);
    // The hide is recorded in isDesignHidden, so it happens only once.
    QVERIFY(panel.isDesignHidden());
    QVERIFY(!panel.visibleFlag());
    // Shown again in the designer, it stays.
    panel.setVisibleFlag(true);
    renderOnce(form);
    QVERIFY(panel.visibleFlag());

    // At run time painting never hides it.
    TRadioPanel running(&form);
    running.setVisibleFlag(true);
    renderOnce(form);
    QVERIFY(running.visibleFlag());
    QVERIFY(!running.isDesignHidden());
}

void TestRadioPanel::radioSettingsAreStoredAndChangeNothing()
{
    // The reader creates objects by class name, so both classes are registered before reading.
    tk::ClassRegistry::registerClass<PanelForm>();
    tk::ClassRegistry::registerClass<TRadioPanel>();
    const QByteArray layout = R"({"class": "PanelForm", "name": "Form1", "children": [
        {"class": "TRadioPanel", "name": "infoPanel",
         "properties": {"RadioEnabled": true, "OnRadioChange": "PanelChanged", "BevelOuter": "bvNone"}}]})";
    PanelForm form;
    tk::LayoutReader::read(&form, layout, QStringLiteral("panel.json"), QString());
    auto *panel = form.findChild<TRadioPanel *>(QStringLiteral("infoPanel"));
    QVERIFY(panel);
    QVERIFY(panel->radioEnabled());
    QCOMPARE(panel->property("OnRadioChange").value<tk::NotifyEvent>().handlerName(), QByteArray("PanelChanged"));
    // Reading the settings neither shows the panel nor changes its default size.
    QVERIFY(!panel->visibleFlag());
    QCOMPARE(panel->size(), QSize(194, 100));

    // Anchors are not the panel's to publish, whatever a popup gave it: the written layout
    // leaves them out and reads back.
    panel->setAnchors(tk::akRight | tk::akBottom);
    const QByteArray text = tk::LayoutWriter::write(&form);
    // Picks out the properties object of the form's first child, the panel.
    const QJsonObject written = QJsonDocument::fromJson(text)
                                    .object()[QStringLiteral("children")].toArray()[0].toObject()[QStringLiteral("properties")]
                                    .toObject();
    QCOMPARE(written[QStringLiteral("RadioEnabled")], QJsonValue(true));
    QCOMPARE(written[QStringLiteral("OnRadioChange")], QJsonValue(QStringLiteral("PanelChanged")));
    QVERIFY(!written.contains(QStringLiteral("Visible")));
    QVERIFY(!written.contains(QStringLiteral("Anchors")));
    // Reads the written text into a fresh form to check that the radio setting survives the round
    // trip.
    PanelForm again;
    tk::LayoutReader::read(&again, text, QStringLiteral("written.json"), QString());
    QVERIFY(again.findChild<TRadioPanel *>(QStringLiteral("infoPanel"))->radioEnabled());
}

void TestRadioPanel::clickEventsAreRaised()
{
    QWidget form;
    form.resize(200, 150);
    auto *panel = new TRadioPanel(&form);
    // The panel spans (10, 10) to (110, 90) in form coordinates, so (30, 30) below falls inside
    // it.
    panel->setGeometry(10, 10, 100, 80);
    panel->setVisibleFlag(true);
    QStringList log;
    panel->setProperty("OnClick", QVariant::fromValue(tk::NotifyEvent([&log](QObject *) { log << "click"; })));
    panel->setProperty("OnDblClick", QVariant::fromValue(tk::NotifyEvent([&log](QObject *) { log << "double click"; })));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(log, QStringList{"click"});
    log.clear();
    QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
    // A double click raises one OnClick before OnDblClick.
    QCOMPARE(log, QStringList({"click", "double click"}));
    log.clear();
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, QPoint(30, 30));
    // A right click, and a left click at (150, 120) outside the panel, raise nothing.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(150, 120));
    QCOMPARE(log, QStringList());
}

void TestRadioPanel::resizeEventsAreRaised_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("taken");
    QTest::addColumn<QStringList>("expected");
    // The full event order when nothing interferes: OnCanResize with the asked size, then
    // OnConstrainedResize, then OnResize with the size taken.
    const QStringList all{"can resize 150x60", "constrained", "resize 150x60"};
    QTest::newRow("taken as asked") << "" << QSize(150, 60) << QSize(150, 60) << all;
    QTest::newRow("changed by OnCanResize") << "narrower" << QSize(150, 60) << QSize(120, 60)
                                            << QStringList{"can resize 150x60", "constrained", "resize 120x60"};
    // Refused: only the first event fires and the panel keeps its 100 x 80.
    QTest::newRow("refused by OnCanResize") << "refuse" << QSize(150, 60) << QSize(100, 80)
                                            << QStringList{"can resize 150x60"};
    QTest::newRow("bound by OnConstrainedResize") << "at most 130 wide" << QSize(150, 60) << QSize(130, 60)
                                                  << QStringList{"can resize 150x60", "constrained", "resize 130x60"};
    // A 140 maximum width in Constraints reaches OnConstrainedResize as maxWidth and caps the 150
    // asked.
    QTest::newRow("bound by Constraints") << "constraints" << QSize(150, 60) << QSize(140, 60)
                                          << QStringList{"can resize 150x60", "constrained", "resize 140x60"};
}

void TestRadioPanel::resizeEventsAreRaised()
{
    QFETCH(QString, handler);
    QFETCH(QSize, asked);
    QFETCH(QSize, taken);
    QFETCH(QStringList, expected);
    QWidget form;
    form.resize(300, 200);
    auto *panel = new TRadioPanel(&form);
    panel->setGeometry(10, 10, 100, 80);
    panel->setVisibleFlag(true);
    if (handler == "constraints")
        panel->setConstraints(tk::SizeConstraints{0, 0, 140, 0});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList log;
    // The handler gets the asked size through pointers; rows change the width or clear resize to
    // refuse.
    panel->setOnCanResize(tk::CanResizeEvent([&](QObject *sender, int *width, int *height, bool *resize) {
        QCOMPARE(sender, panel);
        log << QStringLiteral("can resize %1x%2").arg(*width).arg(*height);
        if (handler == "narrower")
            *width = 120;
        if (handler == "refuse")
            *resize = false;
    }));
    panel->setOnConstrainedResize(tk::ConstrainedResizeEvent([&](QObject *, int *minWidth, int *, int *maxWidth, int *) {
        log << QStringLiteral("constrained");
        QCOMPARE(*minWidth, 0);
        // With no Constraints set, the maximum width arrives as 0.
        QCOMPARE(*maxWidth, handler == "constraints" ? 140 : 0);
        if (handler == "at most 130 wide")
            *maxWidth = 130;
    }));
    panel->setProperty("OnResize", QVariant::fromValue(tk::NotifyEvent([&](QObject *) {
        log << QStringLiteral("resize %1x%2").arg(panel->width()).arg(panel->height());
    })));
    // setBounds runs the whole chain of resize events.
    panel->setBounds(10, 10, asked.width(), asked.height());
    QCOMPARE(panel->size(), taken);
    QCOMPARE(log, expected);
}

void TestRadioPanel::resizedInsideItsPopup()
{
    // Enlarging the popup stretches a panel anchored on all sides: the panel is asked first.
    AdoptingBoard b;
    b.panel->setFinalAnchors(tk::akLeft | tk::akTop | tk::akRight | tk::akBottom);
    TPopupForm *popup = b.adopt();
    QVERIFY(popup);
    QStringList log;
    b.panel->setOnCanResize(tk::CanResizeEvent([&](QObject *, int *width, int *height, bool *) {
        log << QStringLiteral("can resize %1x%2").arg(*width).arg(*height);
    }));
    b.panel->setProperty("OnResize", QVariant::fromValue(tk::NotifyEvent([&](QObject *) { log << "resize"; })));
    // Anchored on all sides, the panel should grow by exactly what the popup grows.
    const QSize grown = b.panel->size() + QSize(20, 10);
    popup->resize(popup->width() + 20, popup->height() + 10);
    QCOMPARE(b.panel->size(), grown);
    // The panel's OnCanResize sees the grown size before its OnResize fires.
    QCOMPARE(log, QStringList({QStringLiteral("can resize %1x%2").arg(grown.width()).arg(grown.height()), "resize"}));
}

void TestRadioPanel::focusEntersAndLeaves()
{
    QWidget form;
    form.resize(300, 200);
    auto *panel = new TRadioPanel(&form);
    panel->setGeometry(10, 10, 150, 80);
    panel->setVisibleFlag(true);
    auto *inner = new QPushButton(QStringLiteral("Inner"), panel);
    inner->setGeometry(5, 5, 60, 25);
    auto *other = new QPushButton(QStringLiteral("Other"), panel);
    other->setGeometry(70, 5, 60, 25);
    auto *outside = new QPushButton(QStringLiteral("Outside"), &form);
    outside->setGeometry(10, 120, 60, 25);
    QStringList log;
    panel->setProperty("OnEnter", QVariant::fromValue(tk::NotifyEvent([&log](QObject *) { log << "enter"; })));
    panel->setProperty("OnExit", QVariant::fromValue(tk::NotifyEvent([&log](QObject *) { log << "exit"; })));
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    outside->setFocus();
    // Drops anything logged while the form was shown and activated, so the log starts with focus
    // outside the panel.
    log.clear();
    // Focus moving into a child of the panel raises OnEnter.
    inner->setFocus();
    QCOMPARE(log, QStringList{"enter"});
    // Moving between the panel's own controls neither leaves nor enters it.
    other->setFocus();
    panel->setFocus();
    QCOMPARE(log, QStringList{"enter"});
    // Another window's activation moves nothing inside this one.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(log, QStringList{"enter"});
    outside->setFocus();
    // Focus leaving for a control outside the panel raises OnExit.
    QCOMPARE(log, QStringList({"enter", "exit"}));
}

QTEST_MAIN(TestRadioPanel)
#include "tst_radiopanel.moc"
