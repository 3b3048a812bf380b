/*
 * Drives the toolkit's mouse handling with real window events and checks what the handlers hear.
 * MouseBoard puts a board image, a highlight and an info panel on a form. It logs every
 * mouse-down, move, up, click and double click, each with the control's name, the button, the
 * shift state and the position. The tests press, move and release at points given in a control's
 * own coordinates, mapped to the form, and then compare the log line by line. The second test
 * attaches popup menus to the board and the panel and checks which one a right click shows, and
 * where.
 */
#include "tests/testsupport/boardform.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/controlevents.h"
#include "toolkit/menuitem.h"
#include "toolkit/popupmenu.h"

#include <QMetaEnum>
#include <QTest>
#include <QWindow>

namespace {

// valueToKeys joins the set flags with '|', as in "ssShift|ssLeft". With no flag set it returns an
// empty string, which is logged as "none".
QString keysOf(tk::TShiftState shift)
{
    const QByteArray keys = QMetaEnum::fromType<tk::TShiftState>().valueToKeys(shift.toInt());
    return keys.isEmpty() ? QStringLiteral("none") : QString::fromLatin1(keys);
}

// A board with a highlight and a visible info panel beside it, all three telling a log
// what their mouse events and clicks said.
struct MouseBoard
{
    BoardForm form;
    TBoardHighlight *highlight = form.addHighlight(QStringLiteral("HeaderHighlight1"), QStringLiteral("&DIO Headers"), htOptions,
                                                   QRect(300, 200, 33, 65));
    TRadioPanel *panel = form.addPanel(QStringLiteral("infoPanel"), QRect(10, 100, 100, 80));
    QStringList log;

    MouseBoard()
    {
        // With no popup, a click on the highlight only reaches the handlers, which keeps the log
        // free of popup effects.
        highlight->setCreatePopup(false);
        panel->setVisibleFlag(true);
        for (tk::Control *control : controls()) {
            const QString name = control->objectName();
            // Each handler captures the control's name by value, so every line says which control
            // heard the event. The x and y logged are the ones the control reports.
            control->setOnMouseDown(tk::MouseEvent([this, name](QObject *, tk::TMouseButton button, tk::TShiftState shift, int x, int y) {
                log.append(QStringLiteral("%1 down %2 %3 %4,%5").arg(name, QLatin1String(QMetaEnum::fromType<tk::TMouseButton>().valueToKey(button)), keysOf(shift)).arg(x).arg(y));
            }));
            control->setOnMouseMove(tk::MouseMoveEvent([this, name](QObject *, tk::TShiftState shift, int x, int y) {
                log.append(QStringLiteral("%1 move %2 %3,%4").arg(name, keysOf(shift)).arg(x).arg(y));
            }));
            control->setOnMouseUp(tk::MouseEvent([this, name](QObject *, tk::TMouseButton button, tk::TShiftState shift, int x, int y) {
                log.append(QStringLiteral("%1 up %2 %3 %4,%5").arg(name, QLatin1String(QMetaEnum::fromType<tk::TMouseButton>().valueToKey(button)), keysOf(shift)).arg(x).arg(y));
            }));
        }
        // Click handlers are handed over as QVariant-wrapped NotifyEvents through the "OnClick"
        // and "OnDblClick" properties, and each logs its sender's object name.
        const auto logClick = [this](const char *what) {
            return QVariant::fromValue(tk::NotifyEvent([this, what](QObject *sender) {
                log.append(QStringLiteral("%1 %2").arg(sender->objectName(), QLatin1String(what)));
            }));
        };
        // The panel gets no click handler and the highlight no double-click handler, which is why
        // those rows expect no such lines.
        form.board->setProperty("OnClick", logClick("click"));
        form.board->setProperty("OnDblClick", logClick("double click"));
        highlight->setProperty("OnClick", logClick("click"));
    }

    // control() searches in this order; the three names differ, so it finds at most one.
    QList<tk::Control *> controls() const { return {form.board, highlight, panel}; }
    tk::Control *control(const QString &name) const
    {
        for (tk::Control *control : controls()) {
            if (control->objectName() == name)
                return control;
        }
        return nullptr;
    }
};

// A popup menu with one entry, owned by the form.
TPopupMenu *newPopupMenu(QWidget *form, const QString &name)
{
    // The menu is a child of the form, so the form's deletion takes the menu and its item with it.
    auto *menu = new TPopupMenu(form);
    menu->setObjectName(name);
    auto *item = new TMenuItem(menu);
    item->setCaption(QStringLiteral("&Properties"));
    menu->add(item);
    return menu;
}

} // namespace

class TestControlMouse : public QObject
{
    Q_OBJECT

private slots:
    void mouseEventsSpeakInClientCoordinates_data();
    void mouseEventsSpeakInClientCoordinates();
    void rightClickShowsThePopupMenuAtThePointer_data();
    void rightClickShowsThePopupMenuAtThePointer();

private:
    FakePlatform m_platform;
};

void TestControlMouse::mouseEventsSpeakInClientCoordinates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("doubleClicks");

    // A click on the highlight is the highlight's alone: its board hears nothing of it.
    QTest::newRow("board image") << QStringLiteral("BoardImage1") << QStringList{QStringLiteral("BoardImage1 click")}
                                 << QStringList{QStringLiteral("BoardImage1 double click")};
    QTest::newRow("highlight") << QStringLiteral("HeaderHighlight1") << QStringList{QStringLiteral("HeaderHighlight1 click")}
                               << QStringList();
    // With no click handlers, only the panel's down, move and up lines appear.
    QTest::newRow("info panel") << QStringLiteral("infoPanel") << QStringList() << QStringList();
}

void TestControlMouse::mouseEventsSpeakInClientCoordinates()
{
    QFETCH(QString, name);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, doubleClicks);

    MouseBoard b;
    b.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.form));
    QWindow *window = b.form.windowHandle();
    tk::Control *control = b.control(name);
    // Maps a point in the control's own coordinates onto the form, so the logged positions should
    // come back as the very numbers passed here.
    const auto at = [&](int x, int y) { return control->mapTo(&b.form, QPoint(x, y)); };
    // Returns the log and empties it. Without moves it keeps only button and click lines, dropping
    // the move lines that the pointer's travel produces.
    const auto takeLog = [&](bool withMoves) {
        QStringList lines;
        for (const QString &line : std::as_const(b.log)) {
            if (withMoves || !line.contains(QStringLiteral(" move ")))
                lines.append(line);
        }
        b.log.clear();
        return lines;
    };

    // The pointer goes to each place before a button changes there, as a real one does.
    QTest::mousePress(window, Qt::LeftButton, Qt::ShiftModifier, at(5, 6));
    QTest::mouseMove(window, at(7, 8));
    // The pointer moves to 9,10 while the button is still down, so that move carries
    // ssShift|ssLeft. The up that follows carries only ssShift.
    QTest::mouseRelease(window, Qt::LeftButton, Qt::ShiftModifier, at(9, 10));
    // With a move handler the control follows the pointer with no button held, too.
    QTest::mouseMove(window, at(11, 12));
    // The move to 7,8 is given no modifier, so it carries only ssLeft; the press adds ssLeft to
    // ssShift because the button is going down.
    QStringList expected{
        name + QStringLiteral(" move ssShift 5,6"),
        name + QStringLiteral(" down mbLeft ssShift|ssLeft 5,6"),
        name + QStringLiteral(" move ssLeft 7,8"),
        name + QStringLiteral(" move ssShift|ssLeft 9,10"),
    };
    // The click comes before the mouse-up, as in the classic toolkit.
    expected << clicks << name + QStringLiteral(" up mbLeft ssShift 9,10") << name + QStringLiteral(" move none 11,12");
    QCOMPARE(takeLog(true), expected);

    // A double click is one click, then the double click and a mouse-down flagged double;
    // its release is no second click (a highlight pins once).
    QTest::mouseDClick(window, Qt::LeftButton, Qt::ControlModifier, at(3, 4));
    expected = QStringList{name + QStringLiteral(" down mbLeft ssCtrl|ssLeft 3,4")};
    // For a control with click handlers, the trace reads: down, click, up, double click, a second
    // down flagged ssDouble, and a second up that brings no further click.
    expected << clicks << name + QStringLiteral(" up mbLeft ssCtrl 3,4") << doubleClicks
             << name + QStringLiteral(" down mbLeft ssCtrl|ssLeft|ssDouble 3,4") << name + QStringLiteral(" up mbLeft ssCtrl 3,4");
    QCOMPARE(takeLog(false), expected);

    // A press that ends outside the control is no click.
    QTest::mousePress(window, Qt::LeftButton, {}, at(3, 4));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(-3, -4));
    // When the row has no click line, the fallback text never appears in the log, so the check
    // holds trivially.
    QVERIFY(!takeLog(false).contains(clicks.value(0, QStringLiteral("no click"))));

    QTest::mouseClick(window, Qt::RightButton, {}, at(1, 2));
    // A right click brings no click line in any row, and the up reports no flags because the
    // button is already released.
    QCOMPARE(takeLog(false), QStringList({
        name + QStringLiteral(" down mbRight ssRight 1,2"),
        name + QStringLiteral(" up mbRight none 1,2"),
    }));
}

void TestControlMouse::rightClickShowsThePopupMenuAtThePointer_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("shown");

    QTest::newRow("board image") << QStringLiteral("BoardImage1") << QStringLiteral("BoardMenu");
    // A highlight has no menu of its own: its board's shows.
    QTest::newRow("highlight") << QStringLiteral("HeaderHighlight1") << QStringLiteral("BoardMenu");
    QTest::newRow("info panel") << QStringLiteral("infoPanel") << QStringLiteral("PanelMenu");
}

void TestControlMouse::rightClickShowsThePopupMenuAtThePointer()
{
    QFETCH(QString, clicked);
    QFETCH(QString, shown);

    MouseBoard b;
    TPopupMenu *boardMenu = newPopupMenu(&b.form, QStringLiteral("BoardMenu"));
    TPopupMenu *panelMenu = newPopupMenu(&b.form, QStringLiteral("PanelMenu"));
    b.form.board->setProperty("PopupMenu", QVariant::fromValue(boardMenu));
    b.panel->setProperty("PopupMenu", QVariant::fromValue(panelMenu));
    // The form is moved off the origin so that screen and form coordinates differ and the position
    // check below can fail.
    b.form.move(20, 30);
    b.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.form));

    const QPoint at = b.control(clicked)->mapTo(&b.form, QPoint(8, 9));
    // A left click must open neither menu.
    QTest::mouseClick(b.form.windowHandle(), Qt::LeftButton, {}, at);
    QVERIFY(boardMenu->isHidden() && panelMenu->isHidden());
    QTest::mouseClick(b.form.windowHandle(), Qt::RightButton, {}, at);
    TPopupMenu *menu = shown == boardMenu->objectName() ? boardMenu : panelMenu;
    // QTRY_VERIFY polls, allowing for the menu being shown after the click event has returned.
    QTRY_VERIFY(menu->isVisible());
    // The menu's top-left corner is placed at the pointer, in screen coordinates.
    QCOMPARE(menu->pos(), b.form.mapToGlobal(at));
    QVERIFY((menu == boardMenu ? panelMenu : boardMenu)->isHidden());
    menu->close();

    // Without a menu nothing pops up.
    b.form.board->setProperty("PopupMenu", QVariant::fromValue<TPopupMenu *>(nullptr));
    b.panel->setProperty("PopupMenu", QVariant::fromValue<TPopupMenu *>(nullptr));
    QTest::mouseClick(b.form.windowHandle(), Qt::RightButton, {}, at);
    // The short wait gives a late menu the chance to appear before the check.
    QTest::qWait(20);
    QVERIFY(boardMenu->isHidden() && panelMenu->isHidden());
}

QTEST_MAIN(TestControlMouse)
#include "tst_controlmouse.moc"
