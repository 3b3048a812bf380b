/*
 * Tests keyboard and screen-reader access to a board of highlights built with BoardForm. It covers
 * Tab order, focus rings, the keys that open and close a highlight's popup, where the focus
 * returns afterwards, and what the QAccessible interfaces report for highlights, popups, the board
 * image and menu items. Each test builds a fresh KeyboardBoard; its members initialise in
 * declaration order, so the form exists before the panel and highlights are added to it. Most
 * tests wait until the form is the active window before they send keys. initTestCase registers the
 * setup controls once, before any test runs.
 */
#include "setupctrls/highlightaccessible.h"
#include "setupctrls/popupform.h"
#include "setupctrls/setupcontrols.h"
#include "setupctrls/setupsupporter.h"
#include "tests/testsupport/boardform.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/message.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

const QString DIO = QStringLiteral("&DIO Headers");
const QString Memory = QStringLiteral("&Memory");
// Expected both as the panel's text and as the accessible description of the highlights linked to
// it.
const QString Text = QStringLiteral("These three 50 pin headers are used to connect the boards inputs.");

// Three highlights in board order: two linked header highlights sharing an info panel, and a
// memory highlight of the same category, each opening a popup. The form is shown and active.
struct KeyboardBoard
{
    BoardForm form;
    TRadioPanel *panel = form.addPanel(QStringLiteral("infoPanel"), QRect(80, 184, 201, 9), {Text});
    TBoardHighlight *first = form.addHighlight(QStringLiteral("HeaderHighlight1"), DIO, htOptions, {10, 10, 25, 217});
    // Shares the title DIO with the first; the tests expect the pair to be named "1 of 2" and "2
    // of 2".
    TBoardHighlight *second = form.addHighlight(QStringLiteral("HeaderHighlight2"), DIO, htOptions, {60, 10, 33, 225});
    TBoardHighlight *memory = form.addHighlight(QStringLiteral("MemoryHighlight"), Memory, htOptions, {200, 10, 65, 65});

    KeyboardBoard()
    {
        // Only the two headers get the panel, so the memory highlight's accessible description
        // stays empty.
        first->setRadioPanel(panel);
        second->setRadioPanel(panel);
        form.setWindowTitle(QStringLiteral("Settings"));
        form.paintBoard();
        form.show();
        // This only requests activation; tests wait for ready before relying on it.
        form.activateWindow();
    }

    bool ready() const { return QApplication::activeWindow() == &form; }
    TPopupForm *popup() const { return first->groupPopup(); }
    // Looks up the item by its title under the Options menu; the default is the DIO group's item.
    TMenuItem *item(const QString &title = DIO) const { return form.titleItem(QStringLiteral("&Options"), title); }
    // Tab from wherever the focus is, as the keyboard does.
    static void tab(bool backwards = false)
    {
        // Falls back to the active window when no widget has the focus.
        QWidget *focused = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(focused, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }
};

QWidget *focused()
{
    return QApplication::focusWidget();
}

bool focusInside(const QWidget *window)
{
    return focused() && focused()->window() == window;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Keyboard.
    void tabVisitsHighlightsInBoardOrder();
    void clickNeverTakesTheFocus();
    void focusShowsARingAndKeepsTheLooks();
    void keyActsAsClick_data();
    void keyActsAsClick();
    void tabInPopupSkipsTheMemo();
    void nextCarriesTheFocusReturn();
    void mouseOpenedPopupLeavesFocusAlone();

    // Screen readers.
    void highlightIsAPressableButton();
    void linkedHighlightsAreToldApart();
    void popupOpensOnItsPanelNamedAndDescribed_data();
    void popupOpensOnItsPanelNamedAndDescribed();
    void boardImageIsNamedAfterTheCard();
    void popupIsADialogReadTopDown();
    void checkedMenuItemIsAnnounced();
};

void TestAccessibility::initTestCase()
{
    registerSetupControls();
}

void TestAccessibility::tabVisitsHighlightsInBoardOrder()
{
    KeyboardBoard b;
    QTRY_VERIFY(b.ready());
    // Wherever the window put its first focus, Tab goes round the board in its child order.
    b.memory->setFocus(Qt::TabFocusReason);
    QList<QWidget *> forwards;
    for (int i = 0; i < 4; ++i) {
        KeyboardBoard::tab();
        forwards << focused();
    }
    // Four Tabs from memory give first, second, memory and first again: no other widget sits in
    // the cycle.
    QCOMPARE(forwards, (QList<QWidget *>{b.first, b.second, b.memory, b.first}));
    // The highlights stay in that order after an activation brought a group to the front.
    b.second->setActive(true);
    b.second->setActive(false);
    KeyboardBoard::tab();
    QCOMPARE(focused(), b.second);
    KeyboardBoard::tab(true);
    QCOMPARE(focused(), b.first);
    KeyboardBoard::tab(true);
    QCOMPARE(focused(), b.memory);
    // The accessibility interface follows the focus.
    QVERIFY(QAccessible::queryAccessibleInterface(b.memory)->state().focused);
    QVERIFY(!QAccessible::queryAccessibleInterface(b.first)->state().focused);
}

void TestAccessibility::clickNeverTakesTheFocus()
{
    KeyboardBoard b;
    // Without a popup, nothing opened by the click could take the focus, so the check tests the
    // click alone.
    b.memory->setCreatePopup(false);
    QTRY_VERIFY(b.ready());
    b.first->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(b.memory, Qt::LeftButton);
    QCOMPARE(focused(), b.first);
    QCOMPARE(QApplication::activeWindow(), &b.form);
}

void TestAccessibility::focusShowsARingAndKeepsTheLooks()
{
    KeyboardBoard b;
    QTRY_VERIFY(b.ready());
    // The window's own first focus shows no ring: the board looks as before until a key is used.
    for (TBoardHighlight *highlight : {b.first, b.second, b.memory})
        QVERIFY(!highlight->showsFocusRing());
    const QImage before = b.memory->grab().toImage();
    const QImage look = b.memory->currentLook();
    // Focus on a different highlight must leave memory's pixels exactly as they were.
    b.second->setFocus(Qt::TabFocusReason);
    const QImage unfocused = b.memory->grab().toImage();
    QCOMPARE(unfocused, before);
    KeyboardBoard::tab();
    QCOMPARE(focused(), b.memory);
    QVERIFY(b.memory->showsFocusRing());
    const QImage after = b.memory->grab().toImage();
    // The look is the idle one still; the ring lies just inside the ellipse's edge, with the
    // middle untouched.
    QCOMPARE(b.memory->currentLook(), look);
    QVERIFY(!b.memory->isActiveLook() && !b.memory->isHovered());
    // The middle pixel stays the same, while four points two pixels in from the grab's sides are
    // compared.
    QCOMPARE(after.pixelColor(32, 32), before.pixelColor(32, 32));
    int changed = 0;
    for (const QPoint &edge : {QPoint(32, 2), QPoint(2, 32), QPoint(62, 32), QPoint(32, 62)})
        changed += after.pixelColor(edge) != before.pixelColor(edge);
    // At least three of the four edge points must change.
    QVERIFY2(changed >= 3, "the ring shows on the ellipse's edge");
    // Losing the focus takes the ring away.
    KeyboardBoard::tab();
    QCOMPARE(b.memory->grab().toImage(), before);
}

void TestAccessibility::keyActsAsClick_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("closeKey");
    QTest::newRow("Return, Escape") << int(Qt::Key_Return) << int(Qt::Key_Escape);
    QTest::newRow("Enter, Escape") << int(Qt::Key_Enter) << int(Qt::Key_Escape);
    // Return and Enter open the popup and Escape closes it; Space opens it and also closes it
    // through Done.
    QTest::newRow("Space, Done by Space") << int(Qt::Key_Space) << int(Qt::Key_Space);
}

void TestAccessibility::keyActsAsClick()
{
    QFETCH(int, key);
    QFETCH(int, closeKey);
    KeyboardBoard b;
    QTRY_VERIFY(b.ready());
    b.first->setFocus(Qt::TabFocusReason);
    // Tabbing from first to second makes the key open the popup through the second highlight of
    // the linked pair.
    KeyboardBoard::tab();
    QCOMPARE(focused(), b.second);
    QTest::keyClick(b.second, Qt::Key(key));
    TPopupForm *popup = b.popup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->windowTitle(), QStringLiteral("DIO Headers"));
    // Both linked highlights are pinned, so the key opened the whole group and not just one
    // highlight.
    QVERIFY(b.first->isGroupPinned() && b.second->isGroupPinned());
    QVERIFY(b.item()->isMarked());
    QTRY_VERIFY(focusInside(popup));

    // Escape goes to whatever has the focus inside the popup; Space goes to Done after the focus
    // is moved onto it.
    if (closeKey == Qt::Key_Escape) {
        QTest::keyClick(focused(), Qt::Key_Escape);
    } else {
        popup->doneButton()->setFocus();
        QTest::keyClick(popup->doneButton(), Qt::Key(closeKey));
    }
    QVERIFY(!popup->isVisible());
    QVERIFY(!b.item()->isMarked());
    QVERIFY(!b.first->isHovered() && !b.second->isHovered());
    // Back on the highlight that opened it, in the board's window.
    QTRY_COMPARE(focused(), b.second);
    QTRY_COMPARE(QApplication::activeWindow(), &b.form);
}

void TestAccessibility::tabInPopupSkipsTheMemo()
{
    KeyboardBoard b;
    QTRY_VERIFY(b.ready());
    b.first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b.first, Qt::Key_Return);
    TPopupForm *popup = b.popup();
    QTRY_VERIFY(focusInside(popup));
    // Starting on Previous means six Tabs go round the popup's controls more than once.
    popup->previousButton()->setFocus();
    QList<QWidget *> visited;
    for (int i = 0; i < 6; ++i) {
        KeyboardBoard::tab();
        visited << focused();
    }
    QVERIFY(!visited.contains(popup->statusMemo()));
    const int next = int(visited.indexOf(popup->nextButton()));
    // Next follows Previous directly, and Done follows Next.
    QCOMPARE(next, 0);
    QCOMPARE(visited.at(1), popup->doneButton());
    QVERIFY(visited.contains(popup->previousButton()));
    // Tab never leaves the popup window.
    for (QWidget *control : visited)
        QCOMPARE(control->window(), popup);
}

void TestAccessibility::nextCarriesTheFocusReturn()
{
    KeyboardBoard b;
    QTRY_VERIFY(b.ready());
    b.first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b.first, Qt::Key_Space);
    TPopupForm *headers = b.popup();
    QTRY_VERIFY(focusInside(headers));
    headers->nextButton()->setFocus();
    // Next closes the headers popup and opens the one for the following highlight, memory.
    QTest::keyClick(headers->nextButton(), Qt::Key_Space);
    QVERIFY(!headers->isVisible());
    TPopupForm *memory = b.memory->groupPopup();
    QVERIFY(memory && memory->isVisible());
    QVERIFY(b.memory->isPinned());
    QVERIFY(b.item(Memory)->isMarked());
    QTRY_VERIFY(focusInside(memory));
    // The keyboard origin travels to the next popup, so Escape returns the focus to memory and not
    // to first.
    QCOMPARE(memory->focusReturn(), b.memory);
    QTest::keyClick(focused(), Qt::Key_Escape);
    QVERIFY(!memory->isVisible());
    QTRY_COMPARE(focused(), b.memory);
}

void TestAccessibility::mouseOpenedPopupLeavesFocusAlone()
{
    KeyboardBoard b;
    QTRY_VERIFY(b.ready());
    b.memory->setFocus(Qt::TabFocusReason);
    // Opened by the pointer, the popup records no focus return, and closing it leaves the focus
    // off first.
    enter(b.first);
    TPopupForm *popup = b.popup();
    QVERIFY(popup);
    QVERIFY(!popup->focusReturn());
    QTRY_COMPARE(QApplication::activeWindow(), popup);
    QTest::mouseClick(popup->doneButton(), Qt::LeftButton);
    QVERIFY(!popup->isVisible());
    QVERIFY(focused() != b.first);
}

void TestAccessibility::highlightIsAPressableButton()
{
    KeyboardBoard b;
    QTRY_VERIFY(b.ready());
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(b.first);
    QVERIFY(button);
    QCOMPARE(button->role(), QAccessible::Button);
    // The name adds the highlight's place within its linked group.
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("DIO Headers, 1 of 2"));
    QCOMPARE(button->text(QAccessible::Description), Text);
    QCOMPARE(QAccessible::queryAccessibleInterface(b.memory)->text(QAccessible::Description), QString());
    QVERIFY(button->state().focusable);
    QVERIFY(!button->state().pressed);
    QAccessibleActionInterface *actions = button->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // The press action opens the popup just as a click does; both linked highlights then report
    // pressed.
    actions->doAction(QAccessibleActionInterface::pressAction());
    TPopupForm *popup = b.popup();
    QVERIFY(popup && popup->isVisible());
    QVERIFY(b.item()->isMarked());
    QVERIFY(button->state().pressed);
    QVERIFY(QAccessible::queryAccessibleInterface(b.second)->state().pressed);
    QTRY_VERIFY(focusInside(popup));
    QTest::keyClick(focused(), Qt::Key_Escape);
    QVERIFY(!button->state().pressed);
    QTRY_COMPARE(focused(), b.first);
}

void TestAccessibility::linkedHighlightsAreToldApart()
{
    KeyboardBoard b;
    QTRY_VERIFY(b.ready());
    const auto names = [&b] {
        QStringList result;
        // The casts give the initializer list a single element type.
        for (QWidget *highlight : {static_cast<QWidget *>(b.first), static_cast<QWidget *>(b.second),
                                   static_cast<QWidget *>(b.memory)})
            result << QAccessible::queryAccessibleInterface(highlight)->text(QAccessible::Name);
        return result;
    };
    // In the order Tab visits them; a highlight alone is named by its title only.
    const QStringList expected{QStringLiteral("DIO Headers, 1 of 2"), QStringLiteral("DIO Headers, 2 of 2"),
                               QStringLiteral("Memory")};
    QCOMPARE(names(), expected);
    // An activation brings the second to the front of the board: the names stay, and the
    // popup's title is the group's.
    b.second->setActive(true);
    b.second->setActive(false);
    QCOMPARE(names(), expected);
    b.second->click();
    QCOMPARE(b.popup()->windowTitle(), QStringLiteral("DIO Headers"));
    QCOMPARE(QAccessible::queryAccessibleInterface(b.popup())->text(QAccessible::Name), QStringLiteral("DIO Headers"));

    // A title is read as written, its own placeholders included.
    b.first->setTitle(QStringLiteral("Ports %2 to %1"));
    b.second->setTitle(QStringLiteral("Ports %2 to %1"));
    QCOMPARE(names().mid(0, 2), (QStringList{QStringLiteral("Ports %2 to %1, 1 of 2"), QStringLiteral("Ports %2 to %1, 2 of 2")}));
}

void TestAccessibility::popupOpensOnItsPanelNamedAndDescribed_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("panelControl");
    QTest::newRow("tour") << QStringLiteral("tour") << false;
    QTest::newRow("keyboard") << QStringLiteral("keyboard") << false;
    QTest::newRow("keyboard, a control on the panel") << QStringLiteral("keyboard") << true;
}

void TestAccessibility::popupOpensOnItsPanelNamedAndDescribed()
{
    QFETCH(QString, how);
    QFETCH(bool, panelControl);
    KeyboardBoard b;
    QPushButton *apply = nullptr;
    if (panelControl) {
        // Creates a control on the panel, which Tab must reach before the popup's buttons.
        apply = new QPushButton(QStringLiteral("Apply"), b.panel);
        apply->setGeometry(4, 2, 60, 20);
    }
    QTRY_VERIFY(b.ready());
    if (how == QLatin1String("tour")) {
        // The tour starts at first; it is begun by sending WM_STARTTOUR to the board.
        b.form.board->setFirst(b.first);
        tk::sendMessage(b.form.board, tk::WM_STARTTOUR, 0, 0);
    } else {
        b.first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b.first, Qt::Key_Return);
    }
    TPopupForm *popup = b.popup();
    QVERIFY(popup && popup->isVisible());
    QTRY_VERIFY(focusInside(popup));
    // The info panel is the active control, named by the highlight's title and described by
    // the popup's text, so that both are read as the popup opens.
    QCOMPARE(focused(), b.panel);
    QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(b.panel);
    QCOMPARE(panel->text(QAccessible::Name), QStringLiteral("DIO Headers"));
    QCOMPARE(panel->text(QAccessible::Description), Text);
    QVERIFY(panel->state().focused);
    QCOMPARE(QAccessible::queryAccessibleInterface(popup)->text(QAccessible::Description), Text);

    // Tab goes on through the panel's own control to the buttons, and reaches Done.
    QList<QWidget *> visited;
    // Stops on reaching Done or after four Tabs; the check below shows Done was reached within
    // that many.
    for (int i = 0; i < 4 && focused() != popup->doneButton(); ++i) {
        KeyboardBoard::tab();
        visited << focused();
    }
    QCOMPARE(visited.constLast(), popup->doneButton());
    // The first stop after the panel is its own control when one exists, and Previous otherwise.
    QCOMPARE(visited.constFirst(), apply ? static_cast<QWidget *>(apply) : popup->previousButton());

    // Closed from the keyboard, the focus goes back to the highlight, also after the tour.
    QTest::keyClick(focused(), Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QTRY_COMPARE(focused(), b.first);
}

void TestAccessibility::boardImageIsNamedAfterTheCard()
{
    KeyboardBoard b;
    // No wait for activation is needed: only names and children are read.
    QAccessibleInterface *image = QAccessible::queryAccessibleInterface(b.form.board);
    QCOMPARE(image->role(), QAccessible::Graphic);
    // Without a supporter, the window's title; with one, its card name; a name given wins.
    QCOMPARE(image->text(QAccessible::Name), QStringLiteral("Settings"));
    auto *supporter = new TSetupSupporter(&b.form);
    // The name follows the supporter's card name as soon as the property is set.
    supporter->setProperty("CardNameA", QStringLiteral("PCI-DIO Card"));
    QCOMPARE(image->text(QAccessible::Name), QStringLiteral("PCI-DIO Card"));
    b.form.board->setAccessibleName(QStringLiteral("Board"));
    QCOMPARE(image->text(QAccessible::Name), QStringLiteral("Board"));
    // The highlights are the graphic's children.
    QList<QObject *> children;
    for (int i = 0; i < image->childCount(); ++i)
        children << image->child(i)->object();
    // Only the highlights are children of the graphic, in board order; the panel is not among
    // them.
    QCOMPARE(children, (QList<QObject *>{b.first, b.second, b.memory}));
}

void TestAccessibility::popupIsADialogReadTopDown()
{
    KeyboardBoard b;
    QTRY_VERIFY(b.ready());
    // The pointer opens the popup without the keyboard, which is enough to read its structure.
    enter(b.first);
    TPopupForm *popup = b.popup();
    QVERIFY(popup);
    QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(popup);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("DIO Headers"));
    QList<QObject *> order;
    for (int i = 0; i < dialog->childCount(); ++i) {
        QAccessibleInterface *child = dialog->child(i);
        order << child->object();
        // indexOfChild must be the inverse of child for every index.
        QCOMPARE(dialog->indexOfChild(child), i);
        QCOMPARE(child->parent()->object(), popup);
    }
    QCOMPARE(order, (QList<QObject *>{b.panel, popup->statusMemo(), popup->previousButton(), popup->nextButton(),
                                      popup->doneButton(), popup->PopupStatus}));
    // Indices out of range, on either side, give no child.
    QVERIFY(!dialog->child(-1) && !dialog->child(order.size()));
}

void TestAccessibility::checkedMenuItemIsAnnounced()
{
    KeyboardBoard b;
    QTRY_VERIFY(b.ready());
    TMenuItem *item = b.item();
    QMenu *options = nullptr;
    // Finds the Options menu by its caption among the menu bar's items.
    for (int i = 0; i < b.form.menu->count(); ++i) {
        if (b.form.menu->item(i)->caption() == QStringLiteral("&Options"))
            options = b.form.menu->item(i)->menu<QMenu *>();
    }
    QVERIFY(options);
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(options);
    // Looks the item up among the menu's accessible children at each call; when it is not found,
    // an empty State reads as not checked.
    const auto itemState = [menu, item] {
        for (int i = 0; i < menu->childCount(); ++i) {
            if (menu->child(i)->object() == item)
                return menu->child(i)->state();
        }
        return QAccessible::State();
    };
    QVERIFY(!itemState().checked);
    b.first->click();
    QVERIFY(item->isMarked());
    QVERIFY(itemState().checkable);
    QVERIFY(itemState().checked);
    // Closing the popup unmarks the item, and the announced state follows it.
    b.popup()->close();
    QVERIFY(!itemState().checked);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
